#include "core/Leitura.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include "principal/RegistroDeTestes.h"

#include <limits>

namespace le = zuna::dominio::leitura;

namespace {

// {"v": <json>}, or {} when the row leaves the key out.
QJsonObject comLeitura(const QByteArray& valorJson)
{
    if (valorJson.isEmpty())
        return {};
    const QJsonDocument d = QJsonDocument::fromJson("{\"v\":" + valorJson + "}");
    Q_ASSERT(d.isObject());
    return d.object();
}

constexpr qint64 kMax64 = std::numeric_limits<qint64>::max();
constexpr qint64 kMin64 = std::numeric_limits<qint64>::min();
constexpr int kMax32 = std::numeric_limits<int>::max();
constexpr int kMin32 = std::numeric_limits<int>::min();

} // namespace

class TesteLeitura : public QObject {
    Q_OBJECT
private slots:
    // Every reading rule over the same kinds of value. Defaults are chosen so
    // they show where they apply: inteiro 42, inteiroTruncado -9, decimal 7.5,
    // booleano true.
    void regras_data()
    {
        QTest::addColumn<QString>("regra");
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QVariant>("esperado");
        QTest::addColumn<bool>("tem");
        const auto linha = [](const char* nome, const char* regra, const char* json, const QVariant& esperado,
                              bool tem) {
            QTest::newRow(nome) << QString::fromLatin1(regra) << QByteArray(json) << esperado << tem;
        };

        linha("texto: string", "texto", "\"eth0 <b>\"", QStringLiteral("eth0 <b>"), true);
        linha("texto: string vazia", "texto", "\"\"", QString(), true);
        linha("texto: ausente", "texto", "", QString(), false);
        linha("texto: número não vira texto", "texto", "12", QString(), false);
        linha("texto: booleano", "texto", "true", QString(), false);
        linha("texto: null", "texto", "null", QString(), false);

        linha("booleano: true", "booleano", "true", true, true);
        linha("booleano: false", "booleano", "false", false, true);
        linha("booleano: ausente dá o padrão", "booleano", "", true, false);
        linha("booleano: 0 é false", "booleano", "0", false, true);
        linha("booleano: 1 é true", "booleano", "1", true, true);
        linha("booleano: texto false", "booleano", "\"false\"", false, true);
        linha("booleano: NÃO", "booleano", "\"NÃO\"", false, true);
        linha("booleano: sim", "booleano", "\" Sim \"", true, true);
        linha("booleano: off", "booleano", "\"OFF\"", false, true);
        linha("booleano: yes", "booleano", "\"yes\"", true, true);
        linha("booleano: texto 0", "booleano", "\"0\"", false, true);
        linha("booleano: outra palavra dá o padrão", "booleano", "\"talvez\"", true, false);
        linha("booleano: 2 dá o padrão", "booleano", "2", true, false);
        linha("booleano: null", "booleano", "null", true, false);

        linha("inteiro: inteiro", "inteiro", "3", 3, true);
        linha("inteiro: negativo", "inteiro", "-17", -17, true);
        linha("inteiro: zero", "inteiro", "0", 0, true);
        linha("inteiro: 12.0 é inteiro", "inteiro", "12.0", 12, true);
        linha("inteiro: limite de cima", "inteiro", "2147483647", kMax32, true);
        linha("inteiro: limite de baixo", "inteiro", "-2147483648", kMin32, true);
        linha("inteiro: um acima do limite", "inteiro", "2147483648", 42, false);
        linha("inteiro: um abaixo do limite", "inteiro", "-2147483649", 42, false);
        linha("inteiro: fração", "inteiro", "12.5", 42, false);
        linha("inteiro: texto numérico", "inteiro", "\"12\"", 42, false);
        linha("inteiro: ausente", "inteiro", "", 42, false);
        linha("inteiro: enorme", "inteiro", "1e30", 42, false);

        linha("longo: inteiro", "inteiroLongo", "5000000000", qint64(5000000000LL), true);
        linha("longo: trunca para zero", "inteiroLongo", "3600.7", qint64(3600), true);
        linha("longo: negativo trunca para zero", "inteiroLongo", "-3600.7", qint64(-3600), true);
        linha("longo: 2^53", "inteiroLongo", "9007199254740992", qint64(9007199254740992LL), true);
        linha("longo: além de 64 bits satura", "inteiroLongo", "1e30", kMax64, true);
        linha("longo: 2^63 satura", "inteiroLongo", "9223372036854775808", kMax64, true);
        linha("longo: abaixo de 64 bits satura", "inteiroLongo", "-1e30", kMin64, true);
        linha("longo: -2^63 cabe", "inteiroLongo", "-9223372036854775808", kMin64, true);
        linha("longo: texto", "inteiroLongo", "\"12\"", qint64(0), false);
        linha("longo: ausente", "inteiroLongo", "", qint64(0), false);
        linha("longo: booleano", "inteiroLongo", "true", qint64(0), false);

        linha("truncado: fração", "inteiroTruncado", "99.9", 99, true);
        linha("truncado: negativo", "inteiroTruncado", "-99.9", -99, true);
        linha("truncado: acima de 32 bits satura", "inteiroTruncado", "3000000000", kMax32, true);
        linha("truncado: abaixo de 32 bits satura", "inteiroTruncado", "-3000000000", kMin32, true);
        linha("truncado: enorme satura", "inteiroTruncado", "1e300", kMax32, true);
        linha("truncado: texto dá o padrão", "inteiroTruncado", "\"5\"", -9, false);
        linha("truncado: ausente dá o padrão", "inteiroTruncado", "", -9, false);

        linha("decimal: fração", "decimal", "0.25", 0.25, true);
        linha("decimal: inteiro", "decimal", "-4", -4.0, true);
        linha("decimal: texto dá o padrão", "decimal", "\"0.25\"", 7.5, false);
        linha("decimal: ausente dá o padrão", "decimal", "", 7.5, false);
        linha("decimal: null dá o padrão", "decimal", "null", 7.5, false);
    }
    void regras()
    {
        QFETCH(QString, regra);
        QFETCH(QByteArray, json);
        QFETCH(QVariant, esperado);
        QFETCH(bool, tem);
        const QJsonObject o = comLeitura(json);
        bool achou = !tem;   // every reader must write it
        QVariant lido;
        if (regra == QLatin1String("texto"))
            lido = le::texto(o, "v", &achou);
        else if (regra == QLatin1String("booleano"))
            lido = le::booleano(o, "v", true, &achou);
        else if (regra == QLatin1String("inteiro"))
            lido = le::inteiro(o, "v", 42, &achou);
        else if (regra == QLatin1String("inteiroLongo"))
            lido = le::inteiroLongo(o, "v", &achou);
        else if (regra == QLatin1String("inteiroTruncado"))
            lido = le::inteiroTruncado(o, "v", -9, &achou);
        else if (regra == QLatin1String("decimal"))
            lido = le::decimal(o, "v", 7.5, &achou);
        else
            QFAIL("regra desconhecida");
        QCOMPARE(lido, esperado);
        QCOMPARE(achou, tem);

        // The value readers agree with the object readers.
        const QJsonValue v = le::valor(o, "v");
        if (regra == QLatin1String("inteiro"))
            QCOMPARE(le::inteiro(v, 42), esperado.toInt());
        else if (regra == QLatin1String("inteiroLongo"))
            QCOMPARE(le::inteiroLongo(v), esperado.toLongLong());
        else if (regra == QLatin1String("decimal"))
            QCOMPARE(le::decimal(v, 7.5), esperado.toDouble());
    }

    // Values built in code can hold what JSON text cannot.
    void naoFinitos()
    {
        QCOMPARE(le::inteiroLongo(QJsonValue(qQNaN())), qint64(0));
        QCOMPARE(le::inteiroLongo(QJsonValue(qInf())), kMax64);
        QCOMPARE(le::inteiroLongo(QJsonValue(-qInf())), kMin64);
        QCOMPARE(le::inteiro(QJsonValue(qQNaN()), 42), 42);
        QCOMPARE(le::inteiro(QJsonValue(qInf()), 42), 42);
        const QJsonObject o{{QStringLiteral("v"), qInf()}};
        QCOMPARE(le::inteiroTruncado(o, "v"), kMax32);
    }

    // The readers without `tem` and with a null key.
    void semTemEChaveNula()
    {
        const QJsonObject o{{QStringLiteral(""), 5}, {QStringLiteral("t"), QStringLiteral("x")}};
        QCOMPARE(le::inteiro(o, nullptr), 5);
        QCOMPARE(le::texto(o, "t"), QStringLiteral("x"));
        QCOMPARE(le::booleano(o, "t"), false);
        QCOMPARE(le::inteiro(o, "t"), 0);
        QCOMPARE(le::decimal(o, "t"), 0.0);
    }

    void estruturas()
    {
        const QJsonObject o = QJsonDocument::fromJson(
                                  R"({"o":{"a":1},"l":[1,"x",null,"y",{"b":2},true],"s":"texto","n":3})")
                                  .object();
        QCOMPARE(le::objeto(o, "o").value(QStringLiteral("a")).toInt(), 1);
        QVERIFY(le::objeto(o, "l").isEmpty());
        QVERIFY(le::objeto(o, "s").isEmpty());
        QVERIFY(le::objeto(o, "faltando").isEmpty());
        QCOMPARE(le::lista(o, "l").size(), 6);
        QVERIFY(le::lista(o, "o").isEmpty());
        QVERIFY(le::lista(o, "faltando").isEmpty());
        QCOMPARE(le::textos(o, "l"), (QStringList{QStringLiteral("x"), QStringLiteral("y")}));
        QVERIFY(le::textos(o, "s").isEmpty());
        QVERIFY(le::textos(o, "faltando").isEmpty());
    }

    void textoOuNumero_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("tem");
        QTest::newRow("texto") << QByteArray("\"1.5G\"") << "1.5G" << true;
        QTest::newRow("texto vazio") << QByteArray("\"\"") << "" << true;
        QTest::newRow("inteiro") << QByteArray("42") << "42" << true;
        QTest::newRow("inteiro grande") << QByteArray("3000000000") << "3000000000" << true;
        QTest::newRow("um milhão, sem notação científica") << QByteArray("1000000") << "1000000" << true;
        QTest::newRow("negativo") << QByteArray("-7") << "-7" << true;
        QTest::newRow("fração") << QByteArray("12.5") << "12.5" << true;
        QTest::newRow("fração longa") << QByteArray("0.1") << "0.1" << true;
        QTest::newRow("enorme") << QByteArray("1e300") << "1e+300" << true;
        QTest::newRow("booleano") << QByteArray("true") << "" << false;
        QTest::newRow("nulo") << QByteArray("null") << "" << false;
        QTest::newRow("lista") << QByteArray("[1]") << "" << false;
        QTest::newRow("sem chave") << QByteArray() << "" << false;
    }
    void textoOuNumero()
    {
        QFETCH(QByteArray, json);
        bool tem = !json.isEmpty() && json == "true";   // always written
        QTEST(le::textoOuNumero(comLeitura(json), "v", &tem), "texto");
        QTEST(tem, "tem");
    }

    // The "%g" form some tools' screens show: texts unchanged, numbers cut to
    // the significant digits asked for.
    void textoOuNumeroComAlgarismos_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("tem");
        QTest::newRow("texto") << QByteArray("\"1234567\"") << "1234567" << true;
        QTest::newRow("inteiro curto") << QByteArray("42") << "42" << true;
        QTest::newRow("fração") << QByteArray("1.5") << "1.5" << true;
        QTest::newRow("sete algarismos") << QByteArray("1234567") << "1.23457e+06" << true;
        QTest::newRow("tamanho de disco") << QByteArray("500107862016") << "5.00108e+11" << true;
        QTest::newRow("booleano") << QByteArray("false") << "" << false;
        QTest::newRow("sem chave") << QByteArray() << "" << false;
    }
    void textoOuNumeroComAlgarismos()
    {
        QFETCH(QByteArray, json);
        bool tem = true;   // always written
        QTEST(le::textoOuNumero(comLeitura(json), "v", 6, &tem), "texto");
        QTEST(tem, "tem");
    }

    // Objects of a list, each through the caller's reader; the rest skipped
    // or read as empty objects.
    void objetosDeUmaLista()
    {
        const QJsonObject o = QJsonDocument::fromJson(
                                  R"({"l":[{"n":1},"x",null,{"n":2},[3],{"m":4}],"s":"texto"})")
                                  .object();
        const auto lerN = [](const QJsonObject& item) { return le::inteiro(item, "n", -1); };
        bool tem = false;
        QCOMPARE(le::objetos(o, "l", lerN, &tem), (QList<int>{1, 2, -1}));
        QVERIFY(tem);
        QVERIFY(le::objetos(o, "s", lerN, &tem).isEmpty());
        QVERIFY(!tem);
        tem = true;
        QVERIFY(le::objetos(o, "faltando", lerN, &tem).isEmpty());
        QVERIFY(!tem);
        QVERIFY(le::objetos(o, "l", lerN).size() == 3);

        // Or every element, the ones that are not objects read as {}.
        QCOMPARE(le::objetos(o, "l", lerN, &tem, le::ForaDeObjeto::ComoVazio), (QList<int>{1, -1, -1, 2, -1, -1}));
        QVERIFY(tem);
        QVERIFY(le::objetos(o, "s", lerN, &tem, le::ForaDeObjeto::ComoVazio).isEmpty());
        QVERIFY(!tem);
    }

    // A key is found in another letter case when the object holds it in no
    // exact one; the exact one wins.
    void chavesEmOutraCaixa()
    {
        const QJsonObject o = QJsonDocument::fromJson(R"({"Nome":"ana","NOME":"x","nome":"bia","UID":7,"Ativo":"sim"})")
                                  .object();
        QCOMPARE(le::texto(o, "nome"), QStringLiteral("bia"));
        const QJsonObject so = QJsonDocument::fromJson(R"({"NOME":"ana","Uid":7,"ATIVO":"sim"})").object();
        QCOMPARE(le::texto(so, "nome"), QStringLiteral("ana"));
        QCOMPARE(le::inteiro(so, "uid"), 7);
        QVERIFY(le::booleano(so, "ativo"));
        QVERIFY(le::contem(so, "uid"));
        QVERIFY(!le::contem(so, "gid"));
    }

    // A flag that says neither yes nor no is unreadable; one that is missing
    // or null is not.
    void booleanoIlegivel_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("ilegivel");
        QTest::newRow("ausente") << QByteArray() << false;
        QTest::newRow("null") << QByteArray("null") << false;
        QTest::newRow("true") << QByteArray("true") << false;
        QTest::newRow("não") << QByteArray("\"não\"") << false;
        QTest::newRow("talvez") << QByteArray("\"talvez\"") << true;
        QTest::newRow("texto vazio") << QByteArray("\"\"") << true;
        QTest::newRow("2") << QByteArray("2") << true;
        QTest::newRow("lista") << QByteArray("[true]") << true;
    }
    void booleanoIlegivel()
    {
        QFETCH(QByteArray, json);
        QTEST(le::booleanoIlegivel(comLeitura(json), "v"), "ilegivel");
    }

    // A list may come as an object of records keyed by their ids: read as
    // those records, each given its key as its id when it lacks one. An
    // object that holds anything but records, or a text, is no list.
    void listaComoObjeto()
    {
        const QJsonObject o = QJsonDocument::fromJson(
                                  R"({"l":{"m1":{"nome":"a"},"m2":{"id":"x9","nome":"b"}},"vazio":{},)"
                                  R"("misto":{"m1":{"nome":"a"},"m2":3},"s":"texto","a":[1]})")
                                  .object();
        bool tem = false;
        const QJsonArray l = le::lista(o, {"l", "id"}, &tem);
        QVERIFY(tem);
        QCOMPARE(l.size(), 2);
        QCOMPARE(l.at(0).toObject().value(QStringLiteral("id")).toString(), QStringLiteral("m1"));
        QCOMPARE(l.at(1).toObject().value(QStringLiteral("id")).toString(), QStringLiteral("x9"));
        // Without an id field, the records as they came.
        QVERIFY(!le::lista(o, "l").at(0).toObject().contains(QStringLiteral("id")));
        QCOMPARE(le::lista(o, "vazio", &tem).size(), 0);
        QVERIFY(tem);
        QVERIFY(le::lista(o, "misto", &tem).isEmpty());
        QVERIFY(!tem);
        QVERIFY(le::lista(o, "s", &tem).isEmpty());
        QVERIFY(!tem);
        QCOMPARE(le::lista(o, "a", &tem).size(), 1);
        QVERIFY(tem);

        // A reader that counts: something that is no list is one element it
        // could not read, a missing key none.
        le::ContagemDaLista texto;
        QVERIFY(le::elementosContados(o, "s", texto).isEmpty());
        QVERIFY(texto.nenhumLegivel());
        le::ContagemDaLista faltando;
        QVERIFY(le::elementosContados(o, "faltando", faltando).isEmpty());
        QCOMPARE(faltando.elementos, qsizetype(0));
        // A list the reply must hold: its missing key fails the read.
        le::ContagemDaLista exigida;
        QVERIFY(le::elementosContados(o, "faltando", exigida, le::SemAChave::Falha).isEmpty());
        QVERIFY(exigida.nenhumLegivel());
        le::ContagemDaLista presente;
        QCOMPARE(le::elementosContados(o, "a", presente, le::SemAChave::Falha).size(), 1);
        QCOMPARE(presente.elementos, qsizetype(0));

        le::ListaLida<QString> nomes;
        QVERIFY(le::lerLista(
            o, {"l", "id"}, [](const QJsonObject& r) { return le::texto(r, "id"); },
            [](const QString& id) { return !id.isEmpty(); }, nomes));
        QCOMPARE(nomes, (QList<QString>{QStringLiteral("m1"), QStringLiteral("x9")}));
        le::ListaLida<QString> deTexto;
        QVERIFY(!le::lerLista(
            o, "s", [](const QJsonObject& r) { return le::texto(r, "id"); }, [](const QString&) { return true; },
            deTexto));
    }

    // One argument word: no blanks, keys sorted, text escaped as JSON.
    void jsonCompacto()
    {
        const QJsonObject o{{QStringLiteral("zeta"), 1},
                            {QStringLiteral("alfa"), QStringLiteral("a b'c\"")},
                            {QStringLiteral("meio"), QJsonObject{{QStringLiteral("y"), true}, {QStringLiteral("x"), false}}}};
        QCOMPARE(le::jsonCompacto(o), QStringLiteral("{\"alfa\":\"a b'c\\\"\",\"meio\":{\"x\":false,\"y\":true},\"zeta\":1}"));
        QCOMPARE(le::jsonCompacto({}), QStringLiteral("{}"));
    }
};

ZUNA_TESTE_GUILESS_MAIN(tst_leitura, TesteLeitura)
#include "tst_leitura.moc"
