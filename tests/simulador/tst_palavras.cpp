// The shell word splitter of the simulated appliance: what the appliance's
// shell makes of the command lines the client and a person send.
#include "simulador/Palavras.h"

#include <QProcess>
#include <QTest>
#include "principal/RegistroDeTestes.h"

using zuna::sim::Palavra;

namespace {

// Words as text; operators and redirections in angle brackets, so a quoted
// '&&' and the operator && do not look alike.
QStringList emTexto(const QList<Palavra>& palavras)
{
    QStringList l;
    for (const Palavra& p : palavras)
        l << (p.tipo == Palavra::Tipo::Palavra ? p.texto : QStringLiteral("<%1>").arg(p.texto));
    return l;
}

// The words /bin/sh itself makes of the line (through printf, one NUL after each).
QStringList palavrasDoSh(const QString& linha)
{
    QProcess sh;
    sh.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("printf '%s\\0' ") + linha});
    if (!sh.waitForFinished(10000))
        return {QStringLiteral("<sh não terminou>")};
    QStringList l = QString::fromUtf8(sh.readAllStandardOutput()).split(QChar(u'\0'));
    l.removeLast();
    return l;
}

} // namespace

class TestePalavras : public QObject {
    Q_OBJECT
private slots:
    void dividir_data()
    {
        QTest::addColumn<QString>("linha");
        QTest::addColumn<QStringList>("palavras");

        QTest::newRow("palavras citadas") << "'/opt/zuna/bin/Logs' 'ler'" << QStringList{"/opt/zuna/bin/Logs", "ler"};
        QTest::newRow("palavras nuas") << "/opt/zuna/bin/Painel resumo" << QStringList{"/opt/zuna/bin/Painel", "resumo"};
        QTest::newRow("apostrofo por '\\''") << "'it'\\''s'" << QStringList{"it's"};
        QTest::newRow("so apostrofos") << "''\\'''\\'''" << QStringList{"''"};
        QTest::newRow("palavras vazias") << "'a' '' 'b' ''" << QStringList{"a", "", "b", ""};
        QTest::newRow("json com aspas e espacos")
            << "'/p' 'v' '{\"nome\":\"a  b\",\"x\":\"c'\\''d\",\"y\":\"\\\\n\"}'"
            << QStringList{"/p", "v", "{\"nome\":\"a  b\",\"x\":\"c'd\",\"y\":\"\\\\n\"}"};
        QTest::newRow("texto nao ascii") << "'/p' 'ação' 'São Paulo ✓ 日本'"
                                         << QStringList{"/p", "ação", "São Paulo ✓ 日本"};
        QTest::newRow("linha quebrada dentro de aspas") << "'a\nb'" << QStringList{"a\nb"};
        QTest::newRow("hifen final") << "'/p' 'v' -" << QStringList{"/p", "v", "-"};
        QTest::newRow("hifen citado") << "'/p' '-'" << QStringList{"/p", "-"};
        QTest::newRow("login com 2>/dev/null")
            << "/opt/zuna/bin/Autenticacao login - 2>/dev/null"
            << QStringList{"/opt/zuna/bin/Autenticacao", "login", "-", "<2>/dev/null>"};
        QTest::newRow("redirecao com espaco") << "a 2> /dev/null >/dev/null"
                                             << QStringList{"a", "<2>/dev/null>", "<>/dev/null>"};
        QTest::newRow("2>&1") << "a 2>&1" << QStringList{"a", "<2>&1>"};
        QTest::newRow("digito citado nao e descritor") << "'2'>x" << QStringList{"2", "<>x>"};
        QTest::newRow("sonda")
            << "test -x /opt/zuna/bin/Autenticacao && echo __TEM__ || echo __NAO_TEM__"
            << QStringList{"test", "-x", "/opt/zuna/bin/Autenticacao", "<&&>", "echo", "__TEM__", "<||>", "echo",
                           "__NAO_TEM__"};
        QTest::newRow("operador citado e palavra") << "'&&' a;b" << QStringList{"&&", "a", "<;>", "b"};
        QTest::newRow("aspas duplas") << "\"a \\\"b\\\" \\\\ c\" \"d'e\"" << QStringList{"a \"b\" \\ c", "d'e"};
        QTest::newRow("barra fora de aspas") << "a\\ b c\\'d" << QStringList{"a b", "c'd"};
        QTest::newRow("partes juntas") << "ab'c d'\"e\"f" << QStringList{"abc def"};
        QTest::newRow("brancos e tabulacoes") << "  a \t b  " << QStringList{"a", "b"};
        QTest::newRow("vazia") << "" << QStringList{};
        QTest::newRow("comentario") << "a # b c" << QStringList{"a"};
    }
    void dividir()
    {
        QFETCH(QString, linha);
        QFETCH(QStringList, palavras);
        const zuna::sim::Divisao d = zuna::sim::dividirPalavras(linha);
        QVERIFY2(d.ok(), qPrintable(d.erro));
        QCOMPARE(emTexto(d.palavras), palavras);

        // Plain word lists must match what a real shell makes of them.
        const bool soPalavras = std::all_of(d.palavras.cbegin(), d.palavras.cend(),
                                            [](const Palavra& p) { return p.tipo == Palavra::Tipo::Palavra; });
        if (soPalavras && !palavras.isEmpty())
            QCOMPARE(palavrasDoSh(linha), palavras);
    }

    // What the appliance's shell would not run as sent is refused, never
    // passed on as something else.
    void recusar_data()
    {
        QTest::addColumn<QString>("linha");
        QTest::newRow("apostrofo aberto") << "'/p' 'v";
        QTest::newRow("aspas duplas abertas") << "\"abc";
        QTest::newRow("variavel") << "echo $HOME";
        QTest::newRow("variavel em aspas duplas") << "echo \"$HOME\"";
        QTest::newRow("crase") << "echo `id`";
        QTest::newRow("subshell") << "(echo a)";
        QTest::newRow("redirecao sem destino") << "a 2>";
    }
    void recusar()
    {
        QFETCH(QString, linha);
        const zuna::sim::Divisao d = zuna::sim::dividirPalavras(linha);
        QVERIFY(!d.ok());
        QVERIFY(d.palavras.isEmpty());
    }

    void desembrulhar_data()
    {
        QTest::addColumn<QString>("pedido");
        QTest::addColumn<QString>("linha");
        QTest::newRow("como o cliente manda")
            << "sh -c ''\\''/opt/zuna/bin/Logs'\\'' '\\''ler'\\'' '\\''{\"a\":\"it'\\''\\'\\'''\\''s\"}'\\'''"
            << "'/opt/zuna/bin/Logs' 'ler' '{\"a\":\"it'\\''s\"}'";
        QTest::newRow("sonda") << "sh -c 'test -x /opt/zuna/bin/Autenticacao && echo __TEM__ || echo __NAO_TEM__'"
                               << "test -x /opt/zuna/bin/Autenticacao && echo __TEM__ || echo __NAO_TEM__";
        QTest::newRow("sem sh -c") << "/opt/zuna/bin/Painel resumo" << "/opt/zuna/bin/Painel resumo";
        QTest::newRow("sh -c com palavras demais") << "sh -c a b" << "sh -c a b";
        QTest::newRow("sh -c com operador") << "sh -c a && b" << "sh -c a && b";
    }
    void desembrulhar()
    {
        QFETCH(QString, pedido);
        QFETCH(QString, linha);
        QCOMPARE(zuna::sim::desembrulhar(pedido), linha);
    }
};

ZUNA_TESTE_GUILESS_MAIN(tst_palavras, TestePalavras)
#include "tst_palavras.moc"
