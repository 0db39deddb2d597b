#include "core/Leitores.h"
#include "core/Preservacao.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include "principal/RegistroDeTestes.h"

using namespace zuna::dominio;

namespace {
// {"v": <json>} so each row can give any JSON value, or {} when empty.
QJsonObject com(const QByteArray& valorJson)
{
    if (valorJson.isEmpty())
        return {};
    return QJsonDocument::fromJson("{\"v\":" + valorJson + "}").object();
}
} // namespace

class TesteLeitores : public QObject {
    Q_OBJECT
private slots:
    void lerInteiro_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("esperado");
        // padrao is always 42 so it shows where it applies.
        QTest::newRow("ausente") << QByteArray() << 42;
        QTest::newRow("null") << QByteArray("null") << 42;
        QTest::newRow("inteiro") << QByteArray("3") << 3;
        QTest::newRow("negativo") << QByteArray("-17") << -17;
        QTest::newRow("fracionario") << QByteArray("2.5") << 0;
        QTest::newRow("acima de 32 bits") << QByteArray("3000000000") << 0;
        QTest::newRow("limite de 32 bits") << QByteArray("2147483647") << 2147483647;
        QTest::newRow("texto com espacos e letras") << QByteArray("\" 12abc\"") << 12;
        QTest::newRow("texto negativo e palavra") << QByteArray("\"-7 graus\"") << -7;
        QTest::newRow("texto de letras") << QByteArray("\"abc\"") << 42;
        QTest::newRow("hifen sozinho") << QByteArray("\"-\"") << 42;
        QTest::newRow("onze noves") << QByteArray("\"99999999999\"") << 42;
        QTest::newRow("texto vazio") << QByteArray("\"  \"") << 42;
        QTest::newRow("sinal de mais") << QByteArray("\"+5\"") << 42;
        // A number that goes on past its first digits in a form not read
        // whole is a failed read, never its first digits.
        QTest::newRow("expoente") << QByteArray("\"1e3\"") << 42;
        QTest::newRow("expoente com sinal") << QByteArray("\"2E+2\"") << 42;
        QTest::newRow("hexadecimal") << QByteArray("\"0x10\"") << 42;
        QTest::newRow("fracao em texto") << QByteArray("\"2.5\"") << 42;
        QTest::newRow("virgula decimal") << QByteArray("\"1,5\"") << 42;
        QTest::newRow("fracao de zeros") << QByteArray("\"10.000000\"") << 10;
        QTest::newRow("unidade depois") << QByteArray("\"12 MB\"") << 12;
        QTest::newRow("letra e depois de palavra") << QByteArray("\"3ecos\"") << 3;
        QTest::newRow("booleano") << QByteArray("true") << 42;
        QTest::newRow("lista") << QByteArray("[1]") << 42;
        QTest::newRow("objeto") << QByteArray("{}") << 42;
    }
    void lerInteiro()
    {
        QFETCH(QByteArray, json);
        QFETCH(int, esperado);
        QCOMPARE(zuna::dominio::lerInteiro(com(json), "v", 42), esperado);
    }

    void lerBooleano_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("padrao");
        QTest::addColumn<bool>("esperado");
        QTest::newRow("ausente") << QByteArray() << true << true;
        QTest::newRow("null") << QByteArray("null") << true << true;
        QTest::newRow("true") << QByteArray("true") << false << true;
        QTest::newRow("false") << QByteArray("false") << true << false;
        QTest::newRow("numero 0.0") << QByteArray("0.0") << true << false;
        QTest::newRow("numero 2") << QByteArray("2") << false << true;
        QTest::newRow("YES entre espacos") << QByteArray("\"  YES \"") << false << true;
        QTest::newRow("Não") << QByteArray("\"Não\"") << true << false;
        QTest::newRow("nao") << QByteArray("\"nao\"") << true << false;
        QTest::newRow("sim") << QByteArray("\"sim\"") << false << true;
        QTest::newRow("enabled") << QByteArray("\"enabled\"") << false << true;
        QTest::newRow("disabled") << QByteArray("\"Disabled\"") << true << false;
        QTest::newRow("on") << QByteArray("\"on\"") << false << true;
        QTest::newRow("off") << QByteArray("\"off\"") << true << false;
        QTest::newRow("texto 1") << QByteArray("\"1\"") << false << true;
        QTest::newRow("texto 0") << QByteArray("\"0\"") << true << false;
        QTest::newRow("outra palavra") << QByteArray("\"talvez\"") << true << true;
        QTest::newRow("texto vazio") << QByteArray("\"\"") << false << false;
        QTest::newRow("lista") << QByteArray("[true]") << false << false;
    }
    void lerBooleano()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, padrao);
        QFETCH(bool, esperado);
        QCOMPARE(zuna::dominio::lerBooleano(com(json), "v", padrao), esperado);
    }

    void talvezNumero_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("tem");
        QTest::addColumn<double>("valor");
        QTest::newRow("numero") << QByteArray("12.5") << true << 12.5;
        QTest::newRow("zero") << QByteArray("0") << true << 0.0;
        QTest::newRow("ausente") << QByteArray() << false << 0.0;
        QTest::newRow("null") << QByteArray("null") << false << 0.0;
        QTest::newRow("texto numerico") << QByteArray("\"12\"") << false << 0.0;
        QTest::newRow("booleano") << QByteArray("true") << false << 0.0;
    }
    void talvezNumero()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, tem);
        QFETCH(double, valor);
        const TalvezNumero n = TalvezNumero::doJson(com(json), "v");
        QCOMPARE(n.tem, tem);
        QCOMPARE(n.valor, valor);
    }

    // A value as an appliance may write it, read whole in the type a contract
    // names: "-" where that reading says nothing.
    void valoresTolerantes_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("inteiro");
        QTest::addColumn<QString>("booleano");
        QTest::newRow("numero") << QByteArray("151") << "151" << "151" << "-";
        QTest::newRow("texto de numero") << QByteArray("\"151\"") << "151" << "151" << "-";
        QTest::newRow("texto com brancos e sinal") << QByteArray("\" -1 \"") << "-1" << "-1" << "-";
        QTest::newRow("texto fracionario") << QByteArray("\"10.000000\"") << "10" << "10" << "-";
        QTest::newRow("fracao") << QByteArray("0.5") << "0.5" << "-" << "-";
        QTest::newRow("acima de 32 bits") << QByteArray("\"3000000000\"") << "3000000000" << "-" << "-";
        QTest::newRow("unidade") << QByteArray("\"1G\"") << "-" << "-" << "-";
        QTest::newRow("hexadecimal") << QByteArray("\"0x10\"") << "-" << "-" << "-";
        QTest::newRow("expoente") << QByteArray("\"1e3\"") << "-" << "-" << "-";
        QTest::newRow("ponto sozinho") << QByteArray("\"5.\"") << "-" << "-" << "-";
        QTest::newRow("texto vazio") << QByteArray("\"\"") << "-" << "-" << "-";
        QTest::newRow("um") << QByteArray("1") << "1" << "1" << "true";
        QTest::newRow("zero em texto") << QByteArray("\"0\"") << "0" << "0" << "false";
        QTest::newRow("dois") << QByteArray("2") << "2" << "2" << "-";
        QTest::newRow("OFF") << QByteArray("\"OFF\"") << "-" << "-" << "false";
        QTest::newRow("On com brancos") << QByteArray("\" On \"") << "-" << "-" << "true";
        QTest::newRow("YES") << QByteArray("\"YES\"") << "-" << "-" << "true";
        QTest::newRow("Não") << QByteArray("\"Não\"") << "-" << "-" << "false";
        QTest::newRow("true") << QByteArray("true") << "-" << "-" << "true";
        QTest::newRow("talvez") << QByteArray("\"talvez\"") << "-" << "-" << "-";
        QTest::newRow("null") << QByteArray("null") << "-" << "-" << "-";
        QTest::newRow("lista") << QByteArray("[1]") << "-" << "-" << "-";
    }
    void valoresTolerantes()
    {
        QFETCH(QByteArray, json);
        const QJsonValue v = com(json).value(QLatin1String("v"));
        const std::optional<double> n = numeroTolerante(v);
        QTEST(n ? QString::number(*n, 'g', 12) : QStringLiteral("-"), "numero");
        const std::optional<int> i = inteiroTolerante(v);
        QTEST(i ? QString::number(*i) : QStringLiteral("-"), "inteiro");
        const std::optional<bool> b = booleanoTolerante(v);
        QTEST(b ? QString::fromLatin1(*b ? "true" : "false") : QStringLiteral("-"), "booleano");
    }

    // A save of settings read with values of other types: what the reader
    // understood goes in the reader's type, what it could not goes back as
    // read unless edited.
    void preservarNaoEntendidos_data()
    {
        QTest::addColumn<QByteArray>("lido");
        QTest::addColumn<QByteArray>("semEdicao");
        QTest::addColumn<QByteArray>("enviado");
        QTest::addColumn<QByteArray>("esperado");
        QTest::newRow("numero em texto entendido")
            << QByteArray("151") << QByteArray("\"151\"") << QByteArray("151") << QByteArray("151");
        QTest::newRow("palavra de booleano entendida")
            << QByteArray("\"OFF\"") << QByteArray("false") << QByteArray("false") << QByteArray("false");
        QTest::newRow("1 como booleano")
            << QByteArray("1") << QByteArray("true") << QByteArray("true") << QByteArray("true");
        QTest::newRow("numero em campo de texto")
            << QByteArray("22") << QByteArray("\"22\"") << QByteArray("\"22\"") << QByteArray("\"22\"");
        QTest::newRow("numero que o texto escreve de outro jeito")
            << QByteArray("664") << QByteArray("\"0664\"") << QByteArray("\"0664\"") << QByteArray("664");
        QTest::newRow("texto ilegivel volta")
            << QByteArray("\"1G\"") << QByteArray("0") << QByteArray("0") << QByteArray("\"1G\"");
        QTest::newRow("numero lido em parte volta")
            << QByteArray("\"151abc\"") << QByteArray("151") << QByteArray("151") << QByteArray("\"151abc\"");
        QTest::newRow("palavra desconhecida volta")
            << QByteArray("\"talvez\"") << QByteArray("false") << QByteArray("false") << QByteArray("\"talvez\"");
        QTest::newRow("booleano num campo de numero volta")
            << QByteArray("true") << QByteArray("1") << QByteArray("1") << QByteArray("true");
        QTest::newRow("editado vai como digitado")
            << QByteArray("\"1G\"") << QByteArray("0") << QByteArray("512") << QByteArray("512");
        QTest::newRow("mesmo tipo vai como montado")
            << QByteArray("5") << QByteArray("5") << QByteArray("7") << QByteArray("7");
    }
    void preservarNaoEntendidos()
    {
        QFETCH(QByteArray, lido);
        QFETCH(QByteArray, semEdicao);
        QFETCH(QByteArray, enviado);
        QFETCH(QByteArray, esperado);
        const QJsonObject l = com(lido);
        const QJsonObject r = zuna::dominio::preservarNaoEntendidos(com(enviado), l, com(semEdicao));
        QCOMPARE(r.value(QLatin1String("v")), com(esperado).value(QLatin1String("v")));
        // A key the read did not carry goes as built.
        const QJsonObject sem = zuna::dominio::preservarNaoEntendidos(com(enviado), QJsonObject(), com(semEdicao));
        QCOMPARE(sem.value(QLatin1String("v")), com(enviado).value(QLatin1String("v")));
        // One untouched field at a time, for a form that knows which field was edited.
        if (enviado == semEdicao)
            QCOMPARE(valorIntocado(l.value(QLatin1String("v")), com(semEdicao).value(QLatin1String("v"))),
                     com(esperado).value(QLatin1String("v")));
    }

    void chaveNulaLeChaveVazia()
    {
        const QJsonObject o = QJsonDocument::fromJson(R"({"": 5})").object();
        QCOMPARE(zuna::dominio::lerInteiro(o, nullptr, 1), 5);
    }

    void formatarBytes_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("zero") << qint64(0) << "0 B";
        QTest::newRow("1023") << qint64(1023) << "1023 B";
        QTest::newRow("negativo") << qint64(-5) << "0 B";
        QTest::newRow("1024") << qint64(1024) << "1.0 KB";
        QTest::newRow("1536") << qint64(1536) << "1.5 KB";
        QTest::newRow("1 MiB") << qint64(1048576) << "1.0 MB";
        // Rounded to one decimal it would read "1024.0 KB": the next unit says it.
        QTest::newRow("quase 1 MiB") << qint64(1048575) << "1.0 MB";
        QTest::newRow("5 GiB") << qint64(5) * 1024 * 1024 * 1024 << "5.0 GB";
        QTest::newRow("1 TiB") << (qint64(1) << 40) << "1.0 TB";
        QTest::newRow("2048 PiB fica em PB") << (qint64(1) << 61) << "2048.0 PB";
    }
    void formatarBytes()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, esperado);
        QCOMPARE(zuna::dominio::formatarBytes(bytes), esperado);
    }
};

ZUNA_TESTE_GUILESS_MAIN(tst_leitores, TesteLeitores)
#include "tst_leitores.moc"
