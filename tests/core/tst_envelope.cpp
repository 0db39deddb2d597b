#include "core/Envelope.h"

#include <QJsonDocument>
#include <QTest>

using zuna::Envelope;

class TesteEnvelope : public QObject {
    Q_OBJECT
private slots:
    void deSaidaCrua_data()
    {
        QTest::addColumn<QString>("saida");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("erro");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("dados"); // compact JSON of `dados`

        const QString naoJson(200, QLatin1Char('x'));

        QTest::newRow("so espacos") << " \n\t \n" << false << "O equipamento não respondeu nada." << "vazio" << "{}";
        QTest::newRow("aviso antes do JSON")
            << "aviso: algo\n{\"ok\":true,\"dados\":{\"a\":1}}" << true << "" << "" << R"({"a":1})";
        QTest::newRow("duas linhas JSON: a ultima vale")
            << "{\"ok\":true,\"dados\":{\"n\":1}}\n{\"ok\":true,\"dados\":{\"n\":2}}" << true << "" << ""
            << R"({"n":2})";
        QTest::newRow("ultima quebrada: vale a anterior")
            << "{\"ok\":true,\"dados\":{\"n\":1}}\n{\"ok\":true,\"dad" << true << "" << "" << R"({"n":1})";
        QTest::newRow("espacos antes da linha")
            << "ruido\n    {\"ok\":true,\"dados\":{\"b\":true}}\n" << true << "" << "" << R"({"b":true})";
        QTest::newRow("lista no topo") << "[1,2,3]" << false << "Resposta inválida do equipamento: [1,2,3]"
                                       << "parse" << "{}";
        QTest::newRow("JSON identado inteiro")
            << "{\n  \"ok\": true,\n  \"dados\": {\n    \"x\": \"y\"\n  }\n}" << true << "" << "" << R"({"x":"y"})";
        QTest::newRow("JSON identado atras de texto: objeto interno completo")
            << "aviso\n{\n  \"ok\": true,\n  \"dados\":\n  {\"x\": 1}\n}" << false << "Erro desconhecido." << ""
            << "{}";
        QTest::newRow("JSON identado atras de texto sem linha completa")
            << "aviso\n{\n  \"ok\": true\n}" << false
            << QStringLiteral("Resposta inválida do equipamento: aviso\n{\n  \"ok\": true\n}") << "parse" << "{}";
        QTest::newRow("200 caracteres sem JSON")
            << naoJson << false << QStringLiteral("Resposta inválida do equipamento: ") + naoJson.left(160)
            << "parse" << "{}";
        QTest::newRow("ok sem dados") << "{\"ok\":true}" << true << "" << "" << "{}";
        QTest::newRow("ok com dados que nao sao objeto") << "{\"ok\":true,\"dados\":[1]}" << true << "" << "" << "{}";
        QTest::newRow("ok ignora erro e codigo")
            << "{\"ok\":true,\"erro\":\"x\",\"codigo\":\"y\"}" << true << "" << "" << "{}";
        QTest::newRow("falha sem erro") << "{\"ok\":false}" << false << "Erro desconhecido." << "" << "{}";
        QTest::newRow("falha com erro e codigo")
            << "{\"ok\":false,\"erro\":\"Sem permissão.\",\"codigo\":\"negado\",\"dados\":{\"a\":1}}" << false
            << "Sem permissão." << "negado" << "{}";
        QTest::newRow("ok 1 e falha") << "{\"ok\":1,\"dados\":{\"a\":1}}" << false << "Erro desconhecido." << ""
                                      << "{}";
        QTest::newRow("ok ausente e falha") << "{\"dados\":{}}" << false << "Erro desconhecido." << "" << "{}";
        QTest::newRow("erro nao texto") << "{\"ok\":false,\"erro\":5,\"codigo\":7}" << false << "Erro desconhecido."
                                        << "" << "{}";
        QTest::newRow("texto e porcentagem na citacao")
            << "%1 falhou" << false << "Resposta inválida do equipamento: %1 falhou" << "parse" << "{}";
    }
    void deSaidaCrua()
    {
        QFETCH(QString, saida);
        QFETCH(bool, ok);
        QFETCH(QString, erro);
        QFETCH(QString, codigo);
        QFETCH(QString, dados);

        const Envelope e = Envelope::deSaidaCrua(saida);
        QCOMPARE(e.ok, ok);
        QCOMPARE(e.erro, erro);
        QCOMPARE(e.codigo, codigo);
        QCOMPARE(QString::fromUtf8(QJsonDocument(e.dados).toJson(QJsonDocument::Compact)), dados);
        if (!e.ok)
            QVERIFY(!e.erro.isEmpty());
    }

    void comErroNuncaFicaSemMensagem()
    {
        const Envelope vazio = Envelope::comErro(QString(), QStringLiteral("x"));
        QVERIFY(!vazio.ok);
        QCOMPARE(vazio.erro, QStringLiteral("Erro desconhecido."));
        QCOMPARE(vazio.codigo, QStringLiteral("x"));

        const Envelope e = Envelope::comErro(QStringLiteral("Falhou."), QStringLiteral("transporte"));
        QCOMPARE(e.erro, QStringLiteral("Falhou."));
        QVERIFY(e.dados.isEmpty());
    }

    void leitores_data()
    {
        QTest::addColumn<QString>("chave");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("booleano");
        QTest::addColumn<int>("inteiro");
        // Defaults: texto "pad", booleano true, inteiro 7.
        QTest::newRow("texto") << "t" << "valor" << true << 7;
        QTest::newRow("numero texto nao e numero") << "nt" << "12" << true << 7;
        QTest::newRow("inteiro") << "i" << "pad" << true << 3;
        QTest::newRow("fracionario") << "f" << "pad" << true << 0;
        QTest::newRow("grande demais") << "g" << "pad" << true << 0;
        QTest::newRow("negativo") << "n" << "pad" << true << -4;
        QTest::newRow("falso") << "b" << "pad" << false << 7;
        QTest::newRow("um nao e booleano") << "um" << "pad" << true << 1;
        QTest::newRow("ausente") << "nada" << "pad" << true << 7;
        QTest::newRow("null") << "nulo" << "pad" << true << 7;
    }
    void leitores()
    {
        QFETCH(QString, chave);
        QFETCH(QString, texto);
        QFETCH(bool, booleano);
        QFETCH(int, inteiro);
        const Envelope e = Envelope::deSaidaCrua(QStringLiteral(
            R"({"ok":true,"dados":{"t":"valor","nt":"12","i":3,"f":2.5,"g":3000000000,"n":-4,"b":false,"um":1,"nulo":null}})"));
        QVERIFY(e.ok);
        QCOMPARE(e.texto(chave, QStringLiteral("pad")), texto);
        QCOMPARE(e.booleano(chave, true), booleano);
        QCOMPARE(e.inteiro(chave, 7), inteiro);
    }

    void registradoComoMetaTipo()
    {
        Envelope::registrarTipo();
        QCOMPARE(QMetaType::fromName("zuna::Envelope"), QMetaType::fromType<Envelope>());
        Envelope e = Envelope::comErro(QStringLiteral("a"), QStringLiteral("b"));
        const QVariant v = QVariant::fromValue(e);
        QCOMPARE(v.value<Envelope>().erro, QStringLiteral("a"));
    }
};

QTEST_GUILESS_MAIN(TesteEnvelope)
#include "tst_envelope.moc"
