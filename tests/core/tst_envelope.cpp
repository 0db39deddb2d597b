#include "core/Envelope.h"
#include "core/Formatos.h"

#include <QJsonDocument>
#include <QTest>
#include "principal/RegistroDeTestes.h"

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
        // An error is only shown: a long one is cut where it is read.
        const QString erroLongo = QStringLiteral("falhou ").repeated(20000);
        QTest::newRow("erro de 140 mil caracteres")
            << QStringLiteral("{\"ok\":false,\"erro\":\"%1\",\"codigo\":\"x\"}").arg(erroLongo) << false
            << erroLongo.left(zuna::dominio::kLetrasNoTexto - 1) + QChar(0x2026) << "x" << "{}";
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
        // A shell that sets the terminal's title (or colours) without a line
        // feed before the tool's answer.
        QTest::newRow("titulo do terminal sem quebra")
            << "\x1b]0;root@zuna: ~\x07{\"ok\":true,\"dados\":{\"a\":1}}" << true << "" << "" << "{\"a\":1}";
        QTest::newRow("titulo terminado por ESC barra e cores")
            << "\x1b]2;caixa\x1b\\ \x1b[1;32m{\"ok\":false,\"erro\":\"x\",\"codigo\":\"c\"}\x1b[0m\n"
               "\x1b]0;t\x07{\"ok\":false,\"erro\":\"y\",\"codigo\":\"d\"}"
            << false << "y" << "d" << "{}";
        QTest::newRow("titulo depois de um aviso")
            << "aviso\n\x1b]0;t\x07{\"ok\":true,\"dados\":{\"b\":2}}\n" << true << "" << "" << "{\"b\":2}";
        QTest::newRow("caractere de controle solto antes") << "\x0f\x07{\"ok\":true}" << true << "" << "" << "{}";
        QTest::newRow("titulo que nao termina") << "\x1b]0;{\"ok\":true}" << false
                                               << "Resposta inválida do equipamento: \x1b]0;{\"ok\":true}" << "parse"
                                               << "{}";
        QTest::newRow("sequencia depois do objeto nao e tirada")
            << "{\"ok\":true}\x1b[0m" << false << "Resposta inválida do equipamento: {\"ok\":true}\x1b[0m" << "parse"
            << "{}";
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

    // The byte parser answers the whole table exactly like the text parser.
    void deSaidaEmBytes_data() { deSaidaCrua_data(); }
    void deSaidaEmBytes()
    {
        QFETCH(QString, saida);
        QFETCH(bool, ok);
        QFETCH(QString, erro);
        QFETCH(QString, codigo);
        QFETCH(QString, dados);

        const Envelope e = Envelope::deSaidaEmBytes(saida.toUtf8());
        QCOMPARE(e.ok, ok);
        QCOMPARE(e.erro, erro);
        QCOMPARE(e.codigo, codigo);
        QCOMPARE(QString::fromUtf8(QJsonDocument(e.dados).toJson(QJsonDocument::Compact)), dados);
    }

    // Outputs where bytes and decoded text differ: white space outside ASCII,
    // malformed UTF-8, a byte order mark, NUL, quotes cut inside a character.
    void bytesComoTexto_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray ok = "{\"ok\":true,\"dados\":{\"v\":\"x\"}}";
        const QByteArray outro = "{\"ok\":true,\"dados\":{\"v\":\"outro\"}}";
        const QByteArray nbsp = "\xC2\xA0";
        const QByteArray ideografico = "\xE3\x80\x80"; // U+3000
        const QByteArray separador = "\xE2\x80\xA8";   // U+2028, not a line feed
        const QByteArray bom = "\xEF\xBB\xBF";

        QTest::newRow("nbsp em volta") << nbsp + ok + nbsp;
        QTest::newRow("espaco ideografico antes da linha") << "aviso\n" + ideografico + ok;
        QTest::newRow("nbsp so na linha mais nova") << outro + "\n" + nbsp + ok + nbsp + "\n";
        QTest::newRow("so espacos unicode") << nbsp + "\n " + ideografico + separador;
        QTest::newRow("separador de linha unicode entre objetos") << outro + separador + ok;
        QTest::newRow("separador de linha no fim") << ok + separador;
        QTest::newRow("bom no inicio") << bom + ok;
        QTest::newRow("bom no inicio e aviso") << bom + "aviso\n" + ok;
        QTest::newRow("bom antes de espacos e texto") << bom + "  nao e json";
        QTest::newRow("bom na linha") << outro + "\n" + bom + ok;
        QTest::newRow("bom no meio do texto") << "a" + bom + "b";
        QTest::newRow("utf-8 invalido no valor") << QByteArray("{\"ok\":true,\"dados\":{\"v\":\"a") + "\xFF" + "b\"}}";
        QTest::newRow("utf-8 invalido em outra linha") << "aviso \xC3\n" + ok;
        QTest::newRow("sequencia cortada antes da quebra") << outro + "\n\xE2\x82\n" + ok + "\n\xF0\x9F";
        QTest::newRow("substituto codificado") << QByteArray("{\"ok\":true,\"dados\":{\"v\":\"") + "\xED\xA0\x80\"}}";
        QTest::newRow("forma longa demais") << QByteArray("\xC0\xAF") + ok;
        QTest::newRow("acima de U+10FFFF") << QByteArray("{\"ok\":false,\"erro\":\"") + "\xF4\x90\x80\x80\"}";
        QTest::newRow("nao caractere U+FFFE") << QByteArray("{\"ok\":false,\"erro\":\"a") + "\xEF\xBF\xBE\"}";
        QTest::newRow("nul dentro do valor") << QByteArray("{\"ok\":false,\"erro\":\"a") + QByteArray(1, '\0') + "b\"}";
        QTest::newRow("nul fora do JSON") << QByteArray(1, '\0') + ok;
        QTest::newRow("cr lf") << "aviso\r\n" + ok + "\r\n";
        QTest::newRow("titulo com acentos") << "\x1b]0;Zuna \xE2\x80\x94 caixa\x07" + ok;
        QTest::newRow("esc antes de caractere de 2 bytes") << "\x1b\xC3\xA9" + ok;
        QTest::newRow("esc parenteses antes de acento") << "\x1b(\xC3\xA9" + ok;
        QTest::newRow("espaco unicode entre sequencias") << "\x1b[0m" + nbsp + "\x1b]0;t\x07" + ok;
        QTest::newRow("tabulacao e avanco de pagina") << "\t\v\f" + ok + "\f";
        QTest::newRow("objeto com lixo depois na mesma linha") << ok + " x\n";
        QTest::newRow("ultima linha so um abre-chaves") << ok + "\n{";
        QTest::newRow("lista no topo") << QByteArray("[") + ok + "]";
        QTest::newRow("vazio") << QByteArray();
        QTest::newRow("uma quebra") << QByteArray("\n");
        QTest::newRow("citacao com acentos")
            << QString(170, QChar(u'ç')).toUtf8() + "\n" + QString(40, QChar(u'z')).toUtf8();
        QTest::newRow("citacao com caracteres de 4 bytes")
            << QStringLiteral("x").repeated(3).toUtf8() + QByteArray("\xF0\x9F\x98\x80").repeated(100);
        QTest::newRow("citacao cortada em caractere de 3 bytes")
            << QByteArray("ab") + QByteArray("\xE2\x82\xAC").repeated(200);
        QTest::newRow("citacao curta com espaco unicode no fim") << QByteArray("nao e json") + nbsp;
    }
    void bytesComoTexto()
    {
        QFETCH(QByteArray, bytes);
        const Envelope esperado = Envelope::deSaidaCrua(QString::fromUtf8(bytes));
        const Envelope e = Envelope::deSaidaEmBytes(bytes);
        QCOMPARE(e.ok, esperado.ok);
        QCOMPARE(e.erro, esperado.erro);
        QCOMPARE(e.codigo, esperado.codigo);
        QCOMPARE(e.dados, esperado.dados);
    }

    void bytesDeRespostaGrande_data()
    {
        QTest::addColumn<QByteArray>("antes");
        QTest::addColumn<QByteArray>("depois");
        QTest::addColumn<bool>("ok");
        QTest::newRow("so o JSON") << QByteArray() << QByteArray("\n") << true;
        QTest::newRow("aviso antes") << QByteArray("aviso: algo\n") << QByteArray("\n") << true;
        QTest::newRow("aviso depois") << QByteArray() << QByteArray("\naviso: fim\n") << true;
        QTest::newRow("JSON cortado") << QByteArray() << QByteArray("x") << false;
    }
    void bytesDeRespostaGrande()
    {
        QFETCH(QByteArray, antes);
        QFETCH(QByteArray, depois);
        QFETCH(bool, ok);
        const QByteArray valor(3 * 1024 * 1024, 'a');
        QByteArray json = "{\"ok\":true,\"dados\":{\"texto\":\"" + valor + "\"}}";
        if (!ok)
            json.chop(1);
        const QByteArray bytes = antes + json + depois;
        const Envelope e = Envelope::deSaidaEmBytes(bytes);
        QCOMPARE(e.ok, ok);
        if (ok)
            QCOMPARE(e.texto(QStringLiteral("texto")).size(), valor.size());
        const Envelope esperado = Envelope::deSaidaCrua(QString::fromUtf8(bytes));
        QCOMPARE(e.erro, esperado.erro);
        QCOMPARE(e.dados, esperado.dados);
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

ZUNA_TESTE_GUILESS_MAIN(tst_envelope, TesteEnvelope)
#include "tst_envelope.moc"
