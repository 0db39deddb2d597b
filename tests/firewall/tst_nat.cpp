// The NAT module's pure side: reading the tool's replies, the word tables,
// the checks and the self-diversion predicate.

#include "firewall/Nat.h"

#include <QJsonDocument>
#include <QTest>
#include "principal/RegistroDeTestes.h"

using namespace zuna::dominio::nat;

namespace {

QJsonObject json(const QByteArray& texto)
{
    return QJsonDocument::fromJson(texto).object();
}

Regra desvio()
{
    Regra r;
    r.enabled = true;
    r.chain = QStringLiteral("dstnat");
    r.action = QStringLiteral("dst-nat");
    r.protocol = QStringLiteral("tcp");
    r.dst_address = QStringLiteral("any");
    r.dst_port = QStringLiteral("20-25");
    return r;
}

} // namespace

Q_DECLARE_METATYPE(Regra)

class TesteNat : public QObject {
    Q_OBJECT
private slots:
    void lerQuadro_data()
    {
        QTest::addColumn<QByteArray>("dados");
        QTest::addColumn<bool>("valido");
        QTest::addColumn<int>("config");
        QTest::addColumn<int>("regras");
        QTest::newRow("ausente") << QByteArray(R"({"regras": [{"id": 1}]})") << true << -1 << 1;
        QTest::newRow("false") << QByteArray(R"({"config_aplicada": false, "regras": []})") << true << 0 << 0;
        QTest::newRow("número 1") << QByteArray(R"({"config_aplicada": 1, "regras": []})") << true << 1 << 0;
        QTest::newRow("true") << QByteArray(R"({"config_aplicada": true, "regras": []})") << true << 1 << 0;
        QTest::newRow("sem regras") << QByteArray(R"({"config_aplicada": true})") << false << 1 << 0;
        QTest::newRow("ids ruins") << QByteArray(R"({"regras": [{"name": "x"}, {"id": 0}, {"id": "7"}, 3, {"id": 2}]})")
                                   << true << -1 << 2;
    }
    void lerQuadro()
    {
        QFETCH(QByteArray, dados);
        QFETCH(bool, valido);
        QFETCH(int, config);
        QFETCH(int, regras);
        const Quadro q = zuna::dominio::nat::lerQuadro(json(dados));
        QCOMPARE(q.valido, valido);
        QCOMPARE(q.config_aplicada, config);
        QCOMPARE(q.regras.size(), regras);
    }

    void lerRegra()
    {
        const Regra r = zuna::dominio::nat::lerRegra(json(
            R"({"id": 4, "rule_id": 30100, "rule_id_fim": 30102, "to_port": 8080, "to_address": "10.0.0.5",
                "only_fragments": "sim", "log": "true"})"));
        QCOMPARE(r.rule_id_fim, 30102);
        QCOMPARE(r.to_port, QStringLiteral("8080")); // a port given as a number is shown
        QCOMPARE(r.to_address, QStringLiteral("10.0.0.5"));
        QVERIFY(!r.enabled); // absent
        QVERIFY(r.only_fragments);
        QVERIFY(r.log);
        QVERIFY(Regra{}.enabled);
    }

    void objetoTem20Chaves()
    {
        const QJsonObject o = objetoDaRegra(Regra{});
        QCOMPARE(o.size(), 20);
        for (const char* k : {"order", "rule_id", "rule_id_fim", "no_kernel"})
            QVERIFY(!o.contains(QLatin1String(k)));
        QVERIFY(o.value("id").isDouble());
        QVERIFY(o.value("days_mask").isDouble());
        QVERIFY(o.value("only_fragments").isBool());
        QVERIFY(o.value("enabled").toBool());
        QVERIFY(o.value("to_port").isString());
    }

    void tabelas()
    {
        QCOMPARE(protocolos().size(), 10);
        QCOMPARE(acoesDaCadeia("srcnat").first(), QStringLiteral("masquerade"));
        QCOMPARE(acoesDaCadeia("qualquer"), acoesDaCadeia("dstnat"));
        QCOMPARE(textoDaAcao("netmap"), QStringLiteral("traduz uma rede inteira, endereço a endereço"));
        QCOMPARE(textoDaAcao("Masquerade"), QString());
    }

    void validarNomeEAcao()
    {
        QCOMPARE(validarNome("  "), QStringLiteral("Informe um nome para a regra."));
        QCOMPARE(validarNome(QString(500, 'n')), QString());
        QCOMPARE(validarAcao("masquerade", "srcnat"), QString());
        QCOMPARE(validarAcao("masquerade", "dstnat"),
                 QStringLiteral("A ação \"masquerade\" não existe em entrada (dstnat). Em entrada (dstnat) valem: "
                                "dst-nat, redirect, netmap, accept, log, passthrough."));
        QCOMPARE(validarAcao("redirect", "srcnat"),
                 QStringLiteral("A ação \"redirect\" não existe em saída (srcnat). Em saída (srcnat) valem: "
                                "masquerade, src-nat, netmap, accept, log, passthrough."));
    }

    void validarTraducao_data()
    {
        QTest::addColumn<QString>("acao");
        QTest::addColumn<QString>("endereco");
        QTest::addColumn<QString>("porta");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("dst-nat com brancos") << "dst-nat" << " 10.0.0.50 " << "" << QString();
        QTest::newRow("faixa") << "dst-nat" << "10.0.0.50" << "8080-8090" << "A porta de tradução é um número.";
        QTest::newRow("0") << "dst-nat" << "10.0.0.50" << "0" << "A porta de tradução vai de 1 a 65535.";
        QTest::newRow("70000") << "src-nat" << "10.0.0.50" << "70000" << "A porta de tradução vai de 1 a 65535.";
        QTest::newRow("enorme") << "src-nat" << "10.0.0.50" << "99999999999" << "A porta de tradução vai de 1 a 65535.";
        QTest::newRow("netmap rede") << "netmap" << "200.100.50.0/24" << "" << QString();
        QTest::newRow("netmap barra letras") << "netmap" << "200.100.50.0/abc" << "" << QString();
        QTest::newRow("netmap curto") << "netmap" << "200.100.50/24" << ""
                                      << "O endereço de tradução precisa ser um endereço válido.";
        QTest::newRow("sem endereço") << "dst-nat" << " " << "80"
                                      << "A ação \"dst-nat\" precisa do endereço para onde traduzir.";
        QTest::newRow("redirect vazio") << "redirect" << "" << "" << QString();
        QTest::newRow("masquerade") << "masquerade" << "lixo" << "lixo" << QString();
    }
    void validarTraducao()
    {
        QFETCH(QString, acao);
        QFETCH(QString, endereco);
        QFETCH(QString, porta);
        QFETCH(QString, esperado);
        QCOMPARE(zuna::dominio::nat::validarTraducao(acao, endereco, porta), esperado);
    }

    void afetaAdministracao_data()
    {
        QTest::addColumn<Regra>("regra");
        QTest::addColumn<int>("porta");
        QTest::addColumn<bool>("afeta");
        const Regra base = desvio();
        Regra r;
        QTest::newRow("desvia") << base << 22 << true;
        QTest::newRow("porta 0 vale 22") << base << 0 << true;
        r = base; r.enabled = false;
        QTest::newRow("desligada") << r << 22 << false;
        r = base; r.protocol = "udp";
        QTest::newRow("udp") << r << 22 << false;
        r = base; r.dst_port = "80";
        QTest::newRow("porta 80") << r << 22 << false;
        r = base; r.chain = "srcnat";
        QTest::newRow("srcnat") << r << 22 << false;
        r = base; r.action = "masquerade";
        QTest::newRow("masquerade") << r << 22 << false;
        r = base; r.action = "redirect"; r.dst_address = "192.168.1.1";
        QTest::newRow("redirect no endereço") << r << 22 << true;
        r = base; r.action = "netmap"; r.dst_address = "192.168.1.0/24"; r.protocol = "";
        QTest::newRow("netmap na rede") << r << 22 << true;
        r = base; r.dst_address = "10.0.0.1";
        QTest::newRow("outro endereço") << r << 22 << false;
        r = base; r.dst_address = "me";
        QTest::newRow("me") << r << 22 << true;
    }
    void afetaAdministracao()
    {
        QFETCH(Regra, regra);
        QFETCH(int, porta);
        QFETCH(bool, afeta);
        QCOMPARE(zuna::dominio::nat::afetaAdministracao(regra, QStringLiteral("192.168.1.1"), porta), afeta);
        QVERIFY(!zuna::dominio::nat::afetaAdministracao(regra, QStringLiteral("  "), porta));
    }
};

ZUNA_TESTE_APPLESS_MAIN(tst_nat, TesteNat)
#include "tst_nat.moc"
