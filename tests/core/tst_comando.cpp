#include "core/Comando.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTest>
#include "principal/RegistroDeTestes.h"

namespace cmd = zuna::comando;

namespace {

// Runs the line the way the appliance does: the transport wraps it once more
// as `sh -c '<line>'`, and that is handed to a shell.
QStringList palavrasRecebidas(const QString& linha)
{
    QProcess sh;
    sh.start(QStringLiteral("/bin/sh"),
             {QStringLiteral("-c"), QStringLiteral("sh -c ") + cmd::citarArgumento(linha)});
    if (!sh.waitForFinished(10000) || sh.exitCode() != 0)
        return {QStringLiteral("<falhou: %1>").arg(QString::fromUtf8(sh.readAllStandardError()))};
    QStringList palavras;
    for (const QJsonValue& v : QJsonDocument::fromJson(sh.readAllStandardOutput()).array())
        palavras << v.toString();
    return palavras;
}

} // namespace

class TesteComando : public QObject {
    Q_OBJECT
private slots:
    void citarArgumento_data()
    {
        QTest::addColumn<QString>("palavra");
        QTest::addColumn<QString>("citada");
        QTest::newRow("vazia") << "" << "''";
        QTest::newRow("simples") << "resumo" << "'resumo'";
        QTest::newRow("apostrofo") << "it's" << "'it'\\''s'";
        QTest::newRow("espacos e especiais") << "a b;$c" << "'a b;$c'";
        QTest::newRow("barra invertida") << "a\\b" << "'a\\b'";
        QTest::newRow("so apostrofos") << "''" << "''\\'''\\'''";
    }
    void citarArgumento()
    {
        QFETCH(QString, palavra);
        QFETCH(QString, citada);
        QCOMPARE(cmd::citarArgumento(palavra), citada);
    }

    void formasDasLinhas()
    {
        QCOMPARE(cmd::montar(QStringLiteral("/opt/zuna/bin/Logs"), QStringLiteral("lista")),
                 QStringLiteral("'/opt/zuna/bin/Logs' 'lista'"));
        QCOMPARE(cmd::montar(QStringLiteral("/p"), QStringLiteral("v"), QStringLiteral("{\"a\":1}")),
                 QStringLiteral("'/p' 'v' '{\"a\":1}'"));
        QCOMPARE(cmd::montarVarios(QStringLiteral("/p"), QStringLiteral("v"), {QStringLiteral("x"), QString()}),
                 QStringLiteral("'/p' 'v' 'x' ''"));
        QCOMPARE(cmd::montarComEntrada(QStringLiteral("/p"), QStringLiteral("v")), QStringLiteral("'/p' 'v' -"));
        QCOMPARE(cmd::montarVariosComEntrada(QStringLiteral("/p"), {QStringLiteral("a"), QStringLiteral("b c")}),
                 QStringLiteral("'/p' 'a' 'b c' -"));
        QCOMPARE(cmd::montarVariosComEntrada(QStringLiteral("/p"), {}), QStringLiteral("'/p' -"));
    }

    // Every word reaches the program unchanged through two shells.
    void palavrasChegamIntactas_data()
    {
        QTest::addColumn<QStringList>("palavras");
        QTest::newRow("apostrofos") << QStringList{QStringLiteral("it's"), QStringLiteral("'"), QStringLiteral("''a''")};
        QTest::newRow("espacos") << QStringList{QStringLiteral("a b"), QStringLiteral("  "), QStringLiteral(" x ")};
        QTest::newRow("dolar e crase") << QStringList{QStringLiteral("$HOME"), QStringLiteral("$(id)"), QStringLiteral("`id`")};
        QTest::newRow("ponto e virgula e pipe") << QStringList{QStringLiteral("a;b"), QStringLiteral("|"), QStringLiteral("&&")};
        QTest::newRow("barras invertidas") << QStringList{QStringLiteral("\\"), QStringLiteral("a\\'b"), QStringLiteral("\\n")};
        QTest::newRow("quebras de linha") << QStringList{QStringLiteral("a\nb"), QStringLiteral("\n")};
        QTest::newRow("palavras vazias") << QStringList{QString(), QStringLiteral("x"), QString()};
        QTest::newRow("nao ASCII") << QStringList{QStringLiteral("ação"), QStringLiteral("日本"), QStringLiteral("😀")};
        QTest::newRow("JSON") << QStringList{QStringLiteral("{\"nome\":\"o'brien\",\"n\":1,\"s\":\"a b\"}")};
        QTest::newRow("glob e redirecao") << QStringList{QStringLiteral("*"), QStringLiteral(">x"), QStringLiteral("2>/dev/null")};
    }
    void palavrasChegamIntactas()
    {
        QFETCH(QStringList, palavras);
        const QString prog = QStringLiteral(IMPRIMIR_ARGUMENTOS);
        QCOMPARE(palavrasRecebidas(cmd::montarVarios(prog, QStringLiteral("verbo"), palavras)),
                 QStringList{QStringLiteral("verbo")} + palavras);
        QCOMPARE(palavrasRecebidas(cmd::montarVariosComEntrada(prog, palavras)), palavras + QStringList{QStringLiteral("-")});
        if (!palavras.isEmpty())
            QCOMPARE(palavrasRecebidas(cmd::montar(prog, QStringLiteral("v"), palavras.join(QLatin1Char(' ')))).value(1),
                     palavras.join(QLatin1Char(' ')).isEmpty() ? QString() : palavras.join(QLatin1Char(' ')));
    }

    void caractereNuloEhDetectado()
    {
        const QString comNulo = QStringLiteral("a") + QChar(u'\0') + QStringLiteral("b");
        QVERIFY(cmd::temCaractereNulo(cmd::montar(QStringLiteral("/p"), QStringLiteral("v"), comNulo)));
        QVERIFY(!cmd::temCaractereNulo(cmd::montar(QStringLiteral("/p"), QStringLiteral("v"), QStringLiteral("ab"))));
    }
};

ZUNA_TESTE_GUILESS_MAIN(tst_comando, TesteComando)
#include "tst_comando.moc"
