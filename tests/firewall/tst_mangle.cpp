// The mangle module's pure side: reading, the key sets, the tables, the value
// field of each action, the checks and the routing-table predicate.

#include "firewall/Mangle.h"

#include "principal/RegistroDeTestes.h"
#include <QJsonDocument>
#include <QTest>

using namespace zuna::dominio::mangle;

Q_DECLARE_METATYPE(Regra)

class TesteMangle : public QObject {
    Q_OBJECT
private slots:
    void leitura()
    {
        const Quadro q = lerQuadro(QJsonDocument::fromJson(R"({"config_aplicada": false, "regras": [
            {"id": 1, "mark_value": 10, "dscp_value": "46", "enabled": "true", "log": 1, "days_mask": 3},
            {"id": 0}, {"name": "sem id"}]})")
                                       .object());
        QVERIFY(q.valido);
        QCOMPARE(q.config_aplicada, 0);
        QCOMPARE(q.regras.size(), 1);
        const Regra& r = q.regras.first();
        QCOMPARE(r.mark_value, QStringLiteral("10")); // a mark given as a number is shown
        QCOMPARE(r.dscp_value, QStringLiteral("46"));
        QVERIFY(r.enabled); // "true" and 1 say what they say
        QVERIFY(r.log);
        QCOMPARE(objetoDaRegra(r).value("mark_value").toString(), QStringLiteral("10"));
        QVERIFY(objetoDaRegra(r).value("mark_value").isString());
        QCOMPARE(r.lido.value("mark_value"), QJsonValue(10)); // kept as listed, for an untouched save
        QVERIFY(!lerQuadro(QJsonObject{}).valido);
    }

    void chaves()
    {
        Regra r;
        r.action = "change-ttl";
        r.ttl_value = "64";
        const QJsonObject salvar = objetoDaRegra(r);
        QCOMPARE(salvar.size(), 26);
        for (const char* k : {"order", "rule_id", "no_kernel"})
            QVERIFY(!salvar.contains(QLatin1String(k)));
        const QJsonObject previa = objetoDaPrevia(r);
        QCOMPARE(previa.keys(),
                 (QStringList{"action", "chain", "comment", "dst_address", "dst_port", "enabled", "id", "mark_value",
                              "name", "protocol", "src_address"}));
        QVERIFY(!previa.contains("ttl_value"));
    }

    void valorDaAcao()
    {
        Regra r;
        r.mark_value = "10";
        definirValorDaAcao(r, "change-dscp", "46");
        QCOMPARE(zuna::dominio::mangle::valorDaAcao(r, "change-dscp"), QStringLiteral("46"));
        QCOMPARE(zuna::dominio::mangle::valorDaAcao(r, "mark-packet"), QStringLiteral("10"));
        QCOMPARE(objetoDaRegra(r).value("dscp_value").toString(), QStringLiteral("46"));
        QCOMPARE(objetoDaRegra(r).value("mark_value").toString(), QStringLiteral("10"));
        definirValorDaAcao(r, "mark-routing", "2");
        QCOMPARE(r.routing_table, QStringLiteral("2"));
        definirValorDaAcao(r, "passthrough", "7");
        QCOMPARE(r.mark_value, QStringLiteral("7"));
        QCOMPARE(rotuloDoValor("change-ttl"), QStringLiteral("valor TTL (1 a 255) — vale para a MÁQUINA inteira"));
        QCOMPARE(rotuloDoValor("qualquer"), QStringLiteral("valor da marca (1 a 65534)"));
    }

    void acoesDaCadeia_data()
    {
        QTest::addColumn<QString>("cadeia");
        QTest::addColumn<bool>("roteia");
        QTest::newRow("prerouting") << "prerouting" << true;
        QTest::newRow("output") << "output" << true;
        QTest::newRow("postrouting") << "postrouting" << false;
        QTest::newRow("forward") << "forward" << false;
        QTest::newRow("input") << "input" << false;
        QTest::newRow("vazia") << "" << false;
    }
    void acoesDaCadeia()
    {
        QFETCH(QString, cadeia);
        QFETCH(bool, roteia);
        const QStringList a = zuna::dominio::mangle::acoesDaCadeia(cadeia);
        QCOMPARE(a.size(), roteia ? 8 : 7);
        QCOMPARE(a.indexOf("mark-routing"), roteia ? 2 : -1);
        QCOMPARE(protocolos().size(), 11);
    }

    void validarAcao()
    {
        QCOMPARE(zuna::dominio::mangle::validarAcao("mark-routing", "forward"),
                 QStringLiteral("\"mark-routing\" só existe em prerouting e output — é onde o sistema ainda pode "
                                "escolher o caminho."));
        QCOMPARE(zuna::dominio::mangle::validarAcao("masquerade", "forward"),
                 QStringLiteral("A ação \"masquerade\" não vale em forward."));
        QCOMPARE(zuna::dominio::mangle::validarAcao("mark-packet", "qualquer"), QString());
        QCOMPARE(zuna::dominio::mangle::validarAcao("mark-routing", "output"), QString());
    }

    void validarValor_data()
    {
        QTest::addColumn<QString>("acao");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("esperado");
        const QString dscp = QStringLiteral("O DSCP vai de 0 a 63.");
        const QString ttl = QStringLiteral("O TTL vai de 1 a 255.");
        const QString marca = QStringLiteral("A marca vai de 1 a 65534.");
        const QString numero = QStringLiteral("O valor da marca é um número.");
        QTest::newRow("dscp 0") << "change-dscp"
                                << "0" << QString();
        QTest::newRow("dscp 63") << "change-dscp"
                                 << "63" << QString();
        QTest::newRow("dscp 64") << "change-dscp"
                                 << "64" << dscp;
        QTest::newRow("dscp vinte dígitos") << "change-dscp"
                                            << "12345678901234567890" << dscp;
        QTest::newRow("ttl 0") << "change-ttl"
                               << "0" << ttl;
        QTest::newRow("ttl 256") << "change-ttl"
                                 << "256" << ttl;
        QTest::newRow("ttl 6 4") << "change-ttl"
                                 << "6 4" << numero;
        QTest::newRow("ttl brancos") << "change-ttl"
                                     << "   "
                                     << "A ação \"change-ttl\" precisa de um valor.";
        QTest::newRow("marca 0") << "mark-packet"
                                 << "0" << marca;
        QTest::newRow("marca 65535") << "mark-packet"
                                     << "65535" << marca;
        QTest::newRow("marca 1") << "mark-packet"
                                 << " 1 " << QString();
        QTest::newRow("marca 65534") << "mark-packet"
                                     << "65534" << QString();
        QTest::newRow("rota 0") << "mark-routing"
                                << "0" << marca;
        QTest::newRow("conexão 100") << "mark-connection"
                                     << "100" << QString();
        QTest::newRow("passthrough vazio") << "passthrough"
                                           << "" << QString();
        QTest::newRow("log qualquer") << "log"
                                      << "abc" << QString();
        QTest::newRow("marca vazia") << "mark-packet"
                                     << ""
                                     << "A ação \"mark-packet\" precisa de um valor.";
    }
    void validarValor()
    {
        QFETCH(QString, acao);
        QFETCH(QString, valor);
        QFETCH(QString, esperado);
        QCOMPARE(zuna::dominio::mangle::validarValor(acao, valor), esperado);
    }

    void afetaAdministracao_data()
    {
        QTest::addColumn<Regra>("regra");
        QTest::addColumn<int>("porta");
        QTest::addColumn<bool>("afeta");
        Regra base;
        base.action = "mark-routing";
        base.chain = "forward"; // chain plays no part
        base.protocol = "udp";  // neither does the protocol
        base.src_address = "192.168.1.0/24";
        base.dst_address = "8.8.8.8";
        Regra r;
        QTest::newRow("origem na rede") << base << 22 << true;
        r = base;
        r.dst_port = "443";
        QTest::newRow("porta 443") << r << 22 << false;
        QTest::newRow("porta 0 vale 22") << base << 0 << true;
        r = base;
        r.enabled = false;
        QTest::newRow("desligada") << r << 22 << false;
        r = base;
        r.action = "mark-packet";
        QTest::newRow("mark-packet") << r << 22 << false;
        r = base;
        r.src_address = "10.0.0.0/8";
        r.dst_address = "192.168.1.1";
        QTest::newRow("pelo destino") << r << 22 << true;
        r = base;
        r.src_address = "10.0.0.0/8";
        QTest::newRow("nenhum endereço") << r << 22 << false;
    }
    void afetaAdministracao()
    {
        QFETCH(Regra, regra);
        QFETCH(int, porta);
        QFETCH(bool, afeta);
        QCOMPARE(zuna::dominio::mangle::afetaAdministracao(regra, "192.168.1.1", porta), afeta);
    }

    // A size, a range or a list of those, as the rule module reads "packet_size".
    void validarTamanhoDoPacote_data()
    {
        QTest::addColumn<QString>("tamanho");
        QTest::addColumn<QString>("erro");
        const QString formato =
            QStringLiteral("Tamanho do pacote: use um número, uma faixa (1024-1500) ou uma lista (64,128).");
        const QString faixa = QStringLiteral("Tamanho do pacote fora da faixa: vai de 1 a 65535.");
        QTest::newRow("vazio") << ""
                               << "";
        QTest::newRow("número") << "1500"
                                << "";
        QTest::newRow("faixa") << "1024-1500"
                               << "";
        QTest::newRow("lista") << "64,128"
                               << "";
        QTest::newRow("lista com faixa e espaços") << " 64, 128-256 "
                                                   << "";
        QTest::newRow("extremos") << "1-65535"
                                  << "";
        QTest::newRow("zero") << "0" << faixa;
        QTest::newRow("acima") << "1024-65536" << faixa;
        QTest::newRow("faixa invertida") << "1500-1024"
                                         << QStringLiteral(
                                                "Tamanho do pacote: a faixa 1500-1024 começa depois de onde termina.");
        QTest::newRow("letras") << "grande" << formato;
        QTest::newRow("três pontas") << "1-2-3" << formato;
        QTest::newRow("item vazio") << "64,,128" << formato;
        QTest::newRow("negativo") << "-5" << formato;
        QTest::newRow("número enorme") << "99999999999" << formato;
    }
    void validarTamanhoDoPacote()
    {
        QFETCH(QString, tamanho);
        QFETCH(QString, erro);
        QCOMPARE(zuna::dominio::mangle::validarTamanhoDoPacote(tamanho), erro);
    }
};

ZUNA_TESTE_APPLESS_MAIN(tst_mangle, TesteMangle)
#include "tst_mangle.moc"
