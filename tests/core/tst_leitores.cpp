#include "core/Leitores.h"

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
        QTest::newRow("quase 1 MiB") << qint64(1048575) << "1024.0 KB";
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
