// The traffic monitor's module without the appliance: validators, the
// description of a target, the two formatters, the comparison of targets,
// the readers of a sample and of the card list, and the command lines.

#include "tools/ZunaTraf.h"

#include "principal/RegistroDeTestes.h"
#include <QJsonDocument>
#include <QTest>

namespace zt = zuna::dominio::zunatraf;

namespace {

QJsonObject jsonDoTrafego(const char* texto)
{
    return QJsonDocument::fromJson(QByteArray(texto)).object();
}

const QString kPortasSoNumeros = QStringLiteral("Nas portas, use só números separados por vírgula (ex.: 80,443).");

} // namespace

class TesteZunaTrafChecagens : public QObject {
    Q_OBJECT
private slots:
    void portas_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("erro");
        QTest::newRow("vazio") << "  "
                               << "";
        QTest::newRow("80") << "80"
                            << "";
        QTest::newRow("80,443") << " 80,443 "
                                << "";
        QTest::newRow("vírgulas sobrando") << ",80,,"
                                           << "";
        QTest::newRow("com branco") << "80, 443" << kPortasSoNumeros;
        QTest::newRow("faixa") << "80-90" << kPortasSoNumeros;
        QTest::newRow("só vírgula") << "," << kPortasSoNumeros;
        QTest::newRow("letras") << "http" << kPortasSoNumeros;
        QTest::newRow("0") << "0"
                           << "A porta vai de 1 a 65535.";
        QTest::newRow("65536") << "80,65536"
                               << "A porta vai de 1 a 65535.";
        QTest::newRow("enorme") << "99999999999"
                                << "A porta vai de 1 a 65535.";
    }
    void portas()
    {
        QFETCH(QString, texto);
        QFETCH(QString, erro);
        QCOMPARE(zt::validarPortas(texto), erro);
    }

    void equipamentoEPlaca_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("valido");
        QTest::newRow("vazio") << "" << true;
        QTest::newRow("ipv4 com brancos") << "  10.0.0.5 " << true;
        QTest::newRow("ipv6 loopback") << "::1" << false;
        QTest::newRow("nome") << "nas.lan" << false;
        QTest::newRow("parte acima de 255") << "10.0.0.256" << false;
    }
    void equipamentoEPlaca()
    {
        QFETCH(QString, host);
        QFETCH(bool, valido);
        QCOMPARE(zt::validarEquipamento(host),
                 valido ? QString()
                        : QStringLiteral("No filtro por equipamento, informe um endereço IPv4 (ex.: 192.168.1.50)."));
        QCOMPARE(zt::validarPlaca(QStringLiteral("  ")), QStringLiteral("Escolha a placa a monitorar."));
        QCOMPARE(zt::validarPlaca(QStringLiteral("eth0")), QString());
    }

    void descricao_data()
    {
        QTest::addColumn<QString>("proto");
        QTest::addColumn<QString>("ports");
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("texto");
        QTest::newRow("udp e portas") << "udp"
                                      << " 53 "
                                      << ""
                                      << "tudo que passa pela em0, só UDP (vídeo, jogos, DNS), nas portas 53";
        QTest::newRow("all") << "all"
                             << ""
                             << ""
                             << "tudo que passa pela em0";
        QTest::newRow("vazio") << ""
                               << ""
                               << ""
                               << "tudo que passa pela em0";
        QTest::newRow("desconhecido") << "gre"
                                      << ""
                                      << " 10.0.0.5 "
                                      << "tudo que passa pela em0, só gre, de ou para 10.0.0.5";
        QTest::newRow("TCP maiúsculo não casa") << "TCP"
                                                << ""
                                                << ""
                                                << "tudo que passa pela em0, só TCP";
        QTest::newRow("tcp") << "tcp"
                             << "80,443"
                             << ""
                             << "tudo que passa pela em0, só TCP (a maioria do tráfego), nas portas 80,443";
    }
    void descricao()
    {
        QFETCH(QString, proto);
        QFETCH(QString, ports);
        QFETCH(QString, host);
        QFETCH(QString, texto);
        zt::Alvo a;
        a.iface = QStringLiteral("em0");
        a.proto = proto;
        a.ports = ports;
        a.host = host;
        QCOMPARE(zt::descreverFiltro(a), texto);
    }

    void taxa_data()
    {
        QTest::addColumn<qint64>("valor");
        QTest::addColumn<QString>("texto");
        QTest::newRow("0") << qint64(0) << "0 b/s";
        QTest::newRow("999") << qint64(999) << "999 b/s";
        QTest::newRow("1000") << qint64(1000) << "1.0 kb/s";
        QTest::newRow("999999") << qint64(999999) << "1000.0 kb/s";
        QTest::newRow("1500000") << qint64(1500000) << "1.50 Mb/s";
        QTest::newRow("2500000000") << qint64(2500000000) << "2.50 Gb/s";
        QTest::newRow("-5") << qint64(-5) << "-5 b/s";
    }
    void taxa()
    {
        QFETCH(qint64, valor);
        QFETCH(QString, texto);
        QCOMPARE(zt::formatarTaxa(valor), texto);
    }

    void tamanho_data()
    {
        QTest::addColumn<qint64>("valor");
        QTest::addColumn<QString>("texto");
        QTest::newRow("1023") << qint64(1023) << "1023 B";
        QTest::newRow("-1") << qint64(-1) << "-1 B";
        QTest::newRow("1024") << qint64(1024) << "1.0 KB";
        QTest::newRow("1048576") << qint64(1048576) << "1.0 MB";
        QTest::newRow("1073741824") << qint64(1073741824) << "1.00 GB";
        QTest::newRow("5 TB em GB") << qint64(5) * 1024 * 1024 * 1024 * 1024 << "5120.00 GB";
    }
    void tamanho()
    {
        QFETCH(qint64, valor);
        QFETCH(QString, texto);
        QCOMPARE(zt::formatarTamanho(valor), texto);
    }

    void mesmoAlvo_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<bool>("mesmo");
        QTest::newRow("segundos") << "segundos" << true;
        QTest::newRow("max_linhas") << "max_linhas" << true;
        QTest::newRow("iface") << "iface" << false;
        QTest::newRow("proto") << "proto" << false;
        QTest::newRow("ports com branco") << "ports" << false;
        QTest::newRow("host") << "host" << false;
    }
    void mesmoAlvo()
    {
        QFETCH(QString, campo);
        QFETCH(bool, mesmo);
        zt::Alvo a{
            QStringLiteral("eth0"), QStringLiteral("tcp"), QStringLiteral("80"), QStringLiteral("10.0.0.1"), 2, 40};
        zt::Alvo b = a;
        if (campo == QLatin1String("segundos"))
            b.segundos = 3;
        else if (campo == QLatin1String("max_linhas"))
            b.max_linhas = 10;
        else if (campo == QLatin1String("iface"))
            b.iface = QStringLiteral("eth1");
        else if (campo == QLatin1String("proto"))
            b.proto = QStringLiteral("udp");
        else if (campo == QLatin1String("ports"))
            b.ports = QStringLiteral("80 ");
        else
            b.host = QStringLiteral("10.0.0.2");
        QCOMPARE(zt::mesmoAlvo(a, b), mesmo);
    }

    void protocolos()
    {
        const auto p = zt::protocolos();
        QCOMPARE(p.size(), 4);
        QCOMPARE(p[0], qMakePair(QStringLiteral("all"), QStringLiteral("Todos")));
        QCOMPARE(p[3], qMakePair(QStringLiteral("icmp"), QStringLiteral("ICMP (ping)")));
    }

    void amostra()
    {
        const zt::Amostra a = zt::lerAmostra(jsonDoTrafego(R"({
            "aquecendo": false, "iface": "eth1", "filtro": "ip", "proto": "all", "janela_s": 2.5, "bloco": 7.9,
            "conexoes": [
                {"origem":"10.0.0.1","porta_o":"*","destino":"8.8.8.8","porta_d":"53","proto":"udp",
                 "tx_bps":12.9,"rx_bps":"300","acum_tx":-4.7,"acum_rx":1e12},
                "não é objeto"
            ],
            "total_tx_bps": 1500000.99, "total_rx_bps": "9", "pico_tx_bps": 3e9, "pico_rx_bps": null,
            "acum_tx_bytes": 1024, "acum_rx_bytes": 2048
        })"));
        QVERIFY(a.valido);
        QVERIFY(!a.aquecendo);
        QCOMPARE(a.iface, QStringLiteral("eth1"));
        QCOMPARE(a.filtro, QStringLiteral("ip"));
        QCOMPARE(a.janela_s, 2); // not whole: the default
        QCOMPARE(a.bloco, qint64(7));
        QCOMPARE(a.conexoes.size(), 1); // every object; one that is not is counted, for the screen to say
        QCOMPARE(a.ilegiveis, qsizetype(1));
        QCOMPARE(a.conexoes[0].porta_o, QStringLiteral("*"));
        QCOMPARE(a.conexoes[0].tx_bps, qint64(12));
        QCOMPARE(a.conexoes[0].rx_bps, qint64(0)); // a number as text reads 0
        QCOMPARE(a.conexoes[0].acum_tx, qint64(-4));
        QCOMPARE(a.conexoes[0].acum_rx, qint64(1000000000000));
        QCOMPARE(a.total_tx_bps, qint64(1500000));
        QCOMPARE(a.total_rx_bps, qint64(0));
        QCOMPARE(a.pico_tx_bps, qint64(3000000000));
        QCOMPARE(a.pico_rx_bps, qint64(0));
        QCOMPARE(a.acum_rx_bytes, qint64(2048));

        // Connections, none readable: no sample, never "no connection".
        QVERIFY(!zt::lerAmostra(jsonDoTrafego(R"({"iface":"eth0","conexoes":[7,null]})")).valido);

        const zt::Amostra naoLista = zt::lerAmostra(jsonDoTrafego(R"({"iface":"eth0","conexoes":{}})"));
        QVERIFY(naoLista.valido);
        QVERIFY(naoLista.conexoes.isEmpty());

        const zt::Amostra aquecendo = zt::lerAmostra(jsonDoTrafego(R"({"aquecendo":true,"iface":"eth0"})"));
        QVERIFY(!aquecendo.valido);
        QVERIFY(!aquecendo.aquecendo); // nothing read from a reply without "conexoes"
        QCOMPARE(aquecendo.janela_s, 2);

        const zt::Amostra aquecendoValida =
            zt::lerAmostra(jsonDoTrafego(R"({"aquecendo":true,"iface":"eth0","conexoes":[]})"));
        QVERIFY(aquecendoValida.valido);
        QVERIFY(aquecendoValida.aquecendo);
    }

    void placas()
    {
        bool tem = false;
        const QList<zt::Placa> p = zt::lerPlacas(jsonDoTrafego(R"({"interfaces":[
            {"nome":"eth0","primary":false},{"nome":""},{"primary":true},{"nome":"eth1","primary":"true"},
            {"nome":"wlan0","primary":true},7]})"),
                                                 &tem);
        QVERIFY(tem);
        QCOMPARE(p.size(), 3);
        QCOMPARE(p[0].nome, QStringLiteral("eth0"));
        QCOMPARE(p[1].nome, QStringLiteral("eth1"));
        QVERIFY(p[1].primary); // "true" as the tool may write it
        QVERIFY(p[2].primary);
        zt::lerPlacas(jsonDoTrafego(R"({"placas":[]})"), &tem);
        QVERIFY(!tem);
    }

    void linhas()
    {
        zt::Alvo a;
        a.iface = QStringLiteral("eth0");
        QCOMPARE(
            zt::montarLinha(QStringLiteral("monitor"), a),
            QStringLiteral(
                "'/opt/zuna/bin/ZunaTraf' 'monitor' "
                "'{\"host\":\"\",\"iface\":\"eth0\",\"max_linhas\":40,\"ports\":\"\",\"proto\":\"\",\"segundos\":2}'"));
        a = {
            QStringLiteral("eth1"), QStringLiteral("tcp"), QStringLiteral("80,443"), QStringLiteral("10.0.0.9"), 3, 40};
        QCOMPARE(zt::montarLinha(QStringLiteral("monitor-parar"), a),
                 QStringLiteral("'/opt/zuna/bin/ZunaTraf' 'monitor-parar' '{\"host\":\"10.0.0.9\",\"iface\":\"eth1\","
                                "\"max_linhas\":40,\"ports\":\"80,443\",\"proto\":\"tcp\",\"segundos\":3}'"));
    }
};

ZUNA_TESTE_APPLESS_MAIN(tst_zunatraf_checagens, TesteZunaTrafChecagens)
#include "tst_zunatraf_checagens.moc"
