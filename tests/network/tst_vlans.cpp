// VLANs and VXLAN tunnels: the checks as tables, the list readers, the words
// of a new tunnel as the simulated appliance receives them, and each change
// read back.
#include "ApoioDeRede.h"

#include "apoio/SessaoDeTeste.h"
#include "core/Comando.h"
#include "network/Vlans.h"

#include <QJsonDocument>
#include "principal/RegistroDeTestes.h"

namespace ifs = zuna::dominio::interfaces;
using zuna::teste::EquipamentoSimulado;
using namespace zuna::teste::rede;

namespace zuna::sim {
std::unique_ptr<Ferramenta> criarInterface();
}

class TesteVlans : public QObject {
    Q_OBJECT
    zuna::teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;
    QObject contexto;

    Leitura<QList<ifs::Vlan>> lerVlans()
    {
        return esperarLeitura<QList<ifs::Vlan>>([&](auto cb) { ifs::pedirVlans(&contexto, cb); });
    }
    Leitura<QList<ifs::Vxlan>> lerVxlans()
    {
        return esperarLeitura<QList<ifs::Vxlan>>([&](auto cb) { ifs::pedirVxlans(&contexto, cb); });
    }
    void comRespostaFixa(const char* verbo, const QByteArray& dados)
    {
        auto fixa = std::make_unique<FerramentaFixa>(QStringLiteral("/opt/zuna/bin/interface"),
                                                     QStringList{QString::fromLatin1(verbo)});
        fixa->definirEstado({{QString::fromLatin1(verbo),
                              QJsonObject{{"ok", true}, {"dados", QJsonDocument::fromJson(dados).object()}}}});
        eq.equipamento().registrar(std::move(fixa));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(chavesDoTeste.valida());
        QVERIFY(zuna::teste::rede::iniciarComoAdmin(eq, zuna::teste::rede::Contas::SoAdmin));
    }
    void cleanupTestCase() { zuna::Sessao::instancia()->encerrar(); }
    void init()
    {
        eq.equipamento().registrar(zuna::sim::criarInterface());
        eq.limparComandos();
    }

    void validarVlanId_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("erro");
        const QString faixa = QStringLiteral("O número da VLAN vai de 1 a 4094.");
        QTest::newRow("4094") << "4094" << "";
        QTest::newRow("1") << "1" << "";
        QTest::newRow("7 com brancos") << "  7 " << "";
        QTest::newRow("4095") << "4095" << faixa;
        QTest::newRow("0") << "0" << faixa;
        QTest::newRow("12a") << "12a" << faixa;
        QTest::newRow("sinal") << "+7" << faixa;
        QTest::newRow("enorme") << "99999999999" << faixa;
        QTest::newRow("vazio") << " " << "Informe o número da VLAN.";
    }
    void validarVlanId()
    {
        QFETCH(QString, texto);
        QFETCH(QString, erro);
        QCOMPARE(ifs::validarVlanId(texto), erro);
    }

    void validarVni_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("erro");
        const QString faixa = QStringLiteral("O VNI vai de 1 a 16777214.");
        QTest::newRow("16777214") << "16777214" << "";
        QTest::newRow("16777215") << "16777215" << faixa;
        QTest::newRow("0") << "0" << faixa;
        QTest::newRow("30 digitos") << QString(30, QLatin1Char('9')) << faixa;
        QTest::newRow("letras") << "1x" << faixa;
        QTest::newRow("vazio") << "" << "Informe o VNI do túnel.";
    }
    void validarVni()
    {
        QFETCH(QString, texto);
        QFETCH(QString, erro);
        QCOMPARE(ifs::validarVni(texto), erro);
    }

    void validarMtuDoTunel_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("erro");
        const QString faixa = QStringLiteral(
            "No túnel o MTU vai de 576 a 9000 (o comum é 1450, porque o cabeçalho do túnel come parte do quadro).");
        QTest::newRow("vazio") << "" << "";
        QTest::newRow("1450") << "1450" << "";
        QTest::newRow("576") << "576" << "";
        QTest::newRow("9000") << "9000" << "";
        QTest::newRow("575") << "575" << faixa;
        QTest::newRow("9001") << "9001" << faixa;
        QTest::newRow("14.5") << "14.5" << "O MTU é um número inteiro.";
        QTest::newRow("negativo") << "-1500" << "O MTU é um número inteiro.";
    }
    void validarMtuDoTunel()
    {
        QFETCH(QString, texto);
        QFETCH(QString, erro);
        QCOMPARE(ifs::validarMtuDoTunel(texto), erro);
    }

    void validarPortaDoTunel_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("erro");
        const QString faixa = QStringLiteral("A porta vai de 1 a 65535 (ou vazia para usar a padrão, 4789).");
        QTest::newRow("vazio") << "" << "";
        QTest::newRow("4789") << "4789" << "";
        QTest::newRow("65535") << "65535" << "";
        QTest::newRow("0") << "0" << faixa;
        QTest::newRow("65536") << "65536" << faixa;
        QTest::newRow("letras") << "porta" << faixa;
    }
    void validarPortaDoTunel()
    {
        QFETCH(QString, texto);
        QFETCH(QString, erro);
        QCOMPARE(ifs::validarPortaDoTunel(texto), erro);
    }

    void validarEnderecoDoTunel_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("erro");
        const QString invalido = QStringLiteral("O endereço do outro lado precisa ser um IP válido.");
        QTest::newRow("ipv4") << " 203.0.113.9 " << "";
        QTest::newRow("tres partes") << "10.0.1" << invalido;
        QTest::newRow("parte vazia") << "10..0.1" << invalido;
        QTest::newRow("ipv6") << "::1" << "";
        QTest::newRow("ipv6 com escopo") << "fe80::1%em0" << invalido;
        QTest::newRow("nome") << "filial.exemplo" << invalido;
        QTest::newRow("vazio") << "  " << "Informe o endereço do outro lado do túnel.";
    }
    void validarEnderecoDoTunel()
    {
        QFETCH(QString, texto);
        QFETCH(QString, erro);
        QCOMPARE(ifs::validarEnderecoDoTunel(texto, QStringLiteral("do outro lado")), erro);
    }

    void leitores()
    {
        const ifs::Vlan semChaves = ifs::lerVlan(QJsonObject{{"nome", "vlan10"}});
        QVERIFY(semChaves.existe && semChaves.persistida);
        const ifs::Vlan textos = ifs::lerVlan(QJsonDocument::fromJson(
            R"({"nome": "v", "existe": "true", "persistida": 1, "vlan_id": "10", "mtu": 1500.5, "ip": 3})").object());
        QVERIFY(textos.existe && textos.persistida); // words and 1 say yes
        QCOMPARE(textos.vlanId, 0);
        QCOMPARE(textos.mtu, 0);
        QVERIFY(textos.ip.isEmpty());
        const ifs::Vlan nulo = ifs::lerVlan(QJsonDocument::fromJson(R"({"existe": null, "persistida": false})").object());
        QVERIFY(!nulo.existe && !nulo.persistida);
        const ifs::Vxlan t = ifs::lerVxlan(QJsonDocument::fromJson(
            R"({"nome": "vxlan0", "mode": "unicast", "local": "1.1.1.1", "remote": "2.2.2.2", "vni": 100,
                "local_port": 4789, "remote_port": "8472", "mtu": 1450, "parent": "em1"})").object());
        QCOMPARE(t.mode, QStringLiteral("unicast"));
        QCOMPARE(t.localPort, 4789);
        QCOMPARE(t.remotePort, 0);
        QCOMPARE(t.vni, 100);
        QCOMPARE(t.parent, QStringLiteral("em1"));
    }

    void formaDasListas_data()
    {
        QTest::addColumn<QByteArray>("verbo");
        QTest::addColumn<QByteArray>("dados");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("quantas");
        QTest::addColumn<QString>("erro");
        QTest::newRow("vlans vazia") << QByteArray("vlan-listar") << QByteArray(R"({"vlans": []})") << true << 0 << "";
        QTest::newRow("vlans ausente") << QByteArray("vlan-listar") << QByteArray(R"({})") << false << 0
                                       << "Não consegui ler as VLANs.";
        QTest::newRow("vlans sem nome") << QByteArray("vlan-listar")
                                        << QByteArray(R"({"vlans": [{"nome": ""}, 4, {"nome": "v1"}]})") << true << 1
                                        << "";
        QTest::newRow("vxlans objeto") << QByteArray("vxlan-listar") << QByteArray(R"({"vxlans": {"nome": "x"}})")
                                       << false << 0 << "Não consegui ler as VXLANs.";
        QTest::newRow("vxlans vazia") << QByteArray("vxlan-listar") << QByteArray(R"({"vxlans": []})") << true << 0
                                      << "";
    }
    void formaDasListas()
    {
        QFETCH(QByteArray, verbo);
        QFETCH(QByteArray, dados);
        QFETCH(bool, ok);
        QFETCH(int, quantas);
        QFETCH(QString, erro);
        comRespostaFixa(verbo.constData(), dados);
        if (verbo == "vlan-listar") {
            const auto r = lerVlans();
            QCOMPARE(r.ok, ok);
            QCOMPARE(r.registro.size(), quantas);
            QCOMPARE(r.erro, erro);
        } else {
            const auto r = lerVxlans();
            QCOMPARE(r.ok, ok);
            QCOMPARE(r.registro.size(), quantas);
            QCOMPARE(r.erro, erro);
        }
    }

    void listasDoEquipamento()
    {
        const auto v = lerVlans();
        QVERIFY(v.ok);
        QStringList nomes;
        for (const ifs::Vlan& x : v.registro)
            nomes << QStringLiteral("%1:%2:%3%4").arg(x.nome, x.parent, x.existe ? "E" : "-", x.persistida ? "P" : "-");
        QCOMPARE(nomes, (QStringList{"vlan10:em1:EP", "vlan20:em0:E-", "vlan30:em1:-P", "vlan40:em3:EP"}));
        QCOMPARE(v.registro.at(0).ip, QStringLiteral("10.10.10.1/24"));
        QCOMPARE(eq.linhas(), QStringList{"'/opt/zuna/bin/interface' 'vlan-listar'"});
        const auto t = lerVxlans();
        QVERIFY(t.ok);
        QCOMPARE(t.registro.size(), 3);
        QCOMPARE(t.registro.at(0).remotePort, 8472);
        QCOMPARE(t.registro.at(1).remote, QStringLiteral("239.1.1.1"));
    }

    void palavrasDaVxlan_data()
    {
        QTest::addColumn<bool>("grupo");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QList<int>>("numeros");   // portaLocal, portaRemota, mtu, ttl
        QTest::addColumn<QString>("linha");
        const QString inicio = QStringLiteral("'/opt/zuna/bin/interface' 'vxlan-criar' 'vni=500' 'local=10.0.0.1' ");
        QTest::newRow("so o obrigatorio") << false << "  " << QList<int>{0, 0, 0, 0}
                                          << inicio + "'remote=203.0.113.50'";
        QTest::newRow("grupo") << true << "" << QList<int>{0, 0, 0, 0} << inicio + "'group=239.5.5.5'";
        QTest::newRow("tudo") << false << " em1 " << QList<int>{4790, 8472, 1450, 16}
                              << inicio + "'remote=203.0.113.50' 'parent=em1' 'lport=4790' 'rport=8472' 'mtu=1450' "
                                          "'ttl=16'";
        QTest::newRow("ttl negativo") << false << "" << QList<int>{-1, 0, 0, -5} << inicio + "'remote=203.0.113.50'";
    }
    void palavrasDaVxlan()
    {
        QFETCH(bool, grupo);
        QFETCH(QString, parent);
        QFETCH(QList<int>, numeros);
        QFETCH(QString, linha);
        const auto r = esperarAlteracao([&](auto cb) {
            ifs::criarVxlan(&contexto, 500, QStringLiteral(" 10.0.0.1 "),
                            grupo ? QStringLiteral("239.5.5.5 ") : QStringLiteral("203.0.113.50"), grupo, parent,
                            numeros[0], numeros[1], numeros[2], numeros[3], cb);
        });
        QVERIFY2(r.ok, qPrintable(r.erro));
        QCOMPARE(eq.linhas(), QStringList{linha});
        const auto t = lerVxlans();
        QCOMPARE(t.registro.last().vni, 500);
        QCOMPARE(t.registro.last().nome, QStringLiteral("vxlan3"));
    }

    void mudancasLidasDeVolta()
    {
        auto r = esperarAlteracao([&](auto cb) { ifs::criarVlan(&contexto, 10, QStringLiteral("em2"), cb); });
        QVERIFY(r.ok);
        QCOMPARE(r.mensagem, QStringLiteral("VLAN em2.10 criada em em2."));
        QCOMPARE(eq.linhas().first(), QStringLiteral("'/opt/zuna/bin/interface' 'vlan-criar' '10' 'em2'"));
        QCOMPARE(lerVlans().registro.last().nome, QStringLiteral("em2.10"));
        r = esperarAlteracao([&](auto cb) { ifs::removerVlan(&contexto, QStringLiteral("em2.10"), cb); });
        QVERIFY(r.ok);
        QCOMPARE(lerVlans().registro.size(), 4);
        r = esperarAlteracao([&](auto cb) { ifs::removerVxlan(&contexto, QStringLiteral("vxlan2"), cb); });
        QVERIFY(r.ok);
        QCOMPARE(lerVxlans().registro.size(), 2);
        QCOMPARE(eq.linhas().last(), QStringLiteral("'/opt/zuna/bin/interface' 'vxlan-listar'"));
    }

    void recusas_data()
    {
        QTest::addColumn<QStringList>("palavras");
        QTest::addColumn<QString>("erro");
        QTest::newRow("etiqueta repetida") << QStringList{"vlan-criar", "10", "em1"} << "A VLAN 10 já existe em em1.";
        QTest::newRow("pai desconhecido") << QStringList{"vlan-criar", "11", "em9"} << "Placa em9 não encontrada.";
        QTest::newRow("vlan desconhecida") << QStringList{"vlan-remover", "vlan99"}
                                           << "vlan99 não é uma VLAN deste equipamento.";
        QTest::newRow("chave desconhecida") << QStringList{"vxlan-criar", "vni=5", "local=", "remote=1.1.1.1", "x=1"}
                                            << "Opção desconhecida: x=1.";
        QTest::newRow("sem vni") << QStringList{"vxlan-criar", "local=", "remote=1.1.1.1"} << "Informe o vni.";
        QTest::newRow("sem local") << QStringList{"vxlan-criar", "vni=5", "remote=1.1.1.1"}
                                   << "Informe o endereço local.";
        QTest::newRow("sem remoto") << QStringList{"vxlan-criar", "vni=5", "local=1.1.1.1"}
                                    << "Informe o endereço remoto ou o grupo.";
        QTest::newRow("vni em uso") << QStringList{"vxlan-criar", "vni=200", "local=", "group=239.1.1.2"}
                                    << "O VNI 200 já está em uso em vxlan1.";
        QTest::newRow("tunel desconhecido") << QStringList{"vxlan-remover", "vlan10"}
                                            << "vlan10 não é uma VXLAN deste equipamento.";
    }
    void recusas()
    {
        QFETCH(QStringList, palavras);
        QFETCH(QString, erro);
        const QString verbo = palavras.takeFirst();
        const QString linha = zuna::comando::montarVarios(QStringLiteral("/opt/zuna/bin/interface"), verbo, palavras);
        const QJsonObject antes = eq.estado(QStringLiteral("interface"));
        Leitura<QJsonObject> r;
        // A line written by hand, not by a domain function: it says what it changes itself.
        const zuna::Sessao::Mudanca oQue(linha);
        zuna::Sessao::instancia()->executarAlteracao(linha, &contexto, [&](zuna::Envelope e) {
            r = {e.ok, e.dados, e.erro, true};
        });
        QTRY_VERIFY_WITH_TIMEOUT(r.chegou, 10000);
        QVERIFY(!r.ok);
        QCOMPARE(r.erro, erro);
        QCOMPARE(eq.estado(QStringLiteral("interface")), antes);
    }
};

ZUNA_TESTE_GUILESS_MAIN(tst_vlans, TesteVlans)
#include "tst_vlans.moc"
