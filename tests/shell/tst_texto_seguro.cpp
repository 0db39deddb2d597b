#include "shell/TextoSeguro.h"

#include <QTest>
#include "principal/RegistroDeTestes.h"
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QTextDocument>
#include <QToolTip>
#include <QWidget>

class TstTextoSeguro : public QObject {
    Q_OBJECT
private slots:
    void escaparHtml_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("simples") << "eth0" << "eth0";
        QTest::newRow("tags") << "<b>x</b>" << "&lt;b&gt;x&lt;/b&gt;";
        QTest::newRow("e comercial") << "a & b" << "a &amp; b";
        QTest::newRow("aspas") << R"(say "hi" 'yo')" << "say &quot;hi&quot; &#39;yo&#39;";
        QTest::newRow("entidade") << "&lt;" << "&amp;lt;";
        QTest::newRow("vazio") << "" << "";
    }
    void escaparHtml()
    {
        QFETCH(QString, valor);
        QFETCH(QString, esperado);
        QCOMPARE(zuna::escaparHtml(valor), esperado);
        // Put into a rich-text template, the value reads back exactly.
        QTextDocument doc;
        doc.setHtml(QStringLiteral("<p>%1</p>").arg(zuna::escaparHtml(valor)));
        QCOMPARE(doc.toPlainText(), valor);
    }

    // A name quoted in a rich-text template cannot turn the template's words
    // around: its direction controls go, a right-to-left one is isolated, and
    // its line feeds stay (the template decides the lines).
    void escaparHtmlEntrePalavras_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("override no fim") << QStringLiteral("ABC-DEF\u202E") << QStringLiteral("ABC-DEF");
        QTest::newRow("overrides e isolantes")
            << QStringLiteral("\u202Ea\u2066b\u200Fc\u061C") << QStringLiteral("abc");
        QTest::newRow("árabe isolado") << QStringLiteral("مستخدم") << QStringLiteral("\u2068مستخدم\u2069");
        QTest::newRow("controles") << QStringLiteral("a\tb\rc\x01" "d\ne") << QStringLiteral("a b c d\ne");
    }
    void escaparHtmlEntrePalavras()
    {
        QFETCH(QString, valor);
        QFETCH(QString, esperado);
        QCOMPARE(zuna::escaparHtml(valor), esperado);
        QTextDocument doc;
        doc.setHtml(QStringLiteral("<p>Remover %1?</p>").arg(zuna::escaparHtml(valor)));
        const QString lido = doc.toPlainText();
        QVERIFY(lido.endsWith(QLatin1Char('?')));
        QVERIFY(!lido.contains(QChar(0x202E)));
    }

    // What a person approves reads as what runs: every character that shows
    // nothing or moves its neighbours is written out, the rest stays.
    void controlesVisiveis_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("comum") << QStringLiteral("zuna_svc '{\"acao\":\"restart\"}'")
                               << QStringLiteral("zuna_svc '{\"acao\":\"restart\"}'");
        QTest::newRow("override") << QStringLiteral("rm -rf /x\u202E# ok") << QStringLiteral("rm -rf /x⟨U+202E⟩# ok");
        QTest::newRow("linha e tab") << QStringLiteral("a\nb\tc") << QStringLiteral("a⟨U+000A⟩b⟨U+0009⟩c");
        QTest::newRow("largura zero e nbsp")
            << QStringLiteral("a\u200Bb\u00A0c\u2028") << QStringLiteral("a⟨U+200B⟩b⟨U+00A0⟩c⟨U+2028⟩");
        QTest::newRow("isolantes") << QStringLiteral("\u2066x\u2069") << QStringLiteral("⟨U+2066⟩x⟨U+2069⟩");
        // Right to left, "ב 10 20 ג" reads "ג 20 10 ב" and two quoted words
        // change places: such letters and digits are written out too.
        QTest::newRow("hebraico e números") << QStringLiteral("x '\u05D1 10 20 \u05D2'")
                                            << QStringLiteral("x '⟨U+05D1⟩ 10 20 ⟨U+05D2⟩'");
        QTest::newRow("árabe") << QStringLiteral("\u0645\u0633 \u0663") << QStringLiteral("⟨U+0645⟩⟨U+0633⟩ ⟨U+0663⟩");
        QTest::newRow("fora do plano básico") << QStringLiteral("a \U0001E900 b") << QStringLiteral("a ⟨U+1E900⟩ b");
        QTest::newRow("latinos e emoji ficam") << QStringLiteral("ação 😀") << QStringLiteral("ação 😀");
    }
    void controlesVisiveis()
    {
        QFETCH(QString, texto);
        QTEST(zuna::textoComControlesVisiveis(texto), "esperado");
    }

    // A plain-text box holds lines of bounded length, cleaned, whatever the
    // text; the same comes out when the text arrives in pieces of any size.
    void linhasLimitadas_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("esperado");
        QTest::addColumn<qsizetype>("deixadas");
        const int n = zuna::kLetrasPorLinha;
        const QString corte = QString::fromUtf16(zuna::kFimDeLinhaCortada);
        QTest::newRow("curto") << QStringLiteral("a\nb") << QStringLiteral("a\nb") << qsizetype(0);
        QTest::newRow("limpo") << QStringLiteral("12.5%\u202E normal\r\n\tx\x01")
                               << QStringLiteral("12.5% normal \n\tx ") << qsizetype(0);
        QTest::newRow("no limite") << QString(n, QLatin1Char('a')) << QString(n, QLatin1Char('a')) << qsizetype(0);
        QTest::newRow("longa") << QString(n + 1, QLatin1Char('a')) + QStringLiteral("\nfim")
                               << QString(n, QLatin1Char('a')) + corte + QStringLiteral("\nfim") << qsizetype(1);
        QTest::newRow("enorme no meio") << QStringLiteral("um\n") + QString(3 * n, QLatin1Char('b'))
                + QStringLiteral("\ntres")
                                        << QStringLiteral("um\n") + QString(n, QLatin1Char('b')) + corte
                + QStringLiteral("\ntres") << qsizetype(2 * n);
        QTest::newRow("duas longas") << QString(n + 5, QLatin1Char('d')) + QStringLiteral("\n")
                + QString(n + 7, QLatin1Char('e'))
                                     << QString(n, QLatin1Char('d')) + corte + QStringLiteral("\n")
                + QString(n, QLatin1Char('e')) + corte << qsizetype(12);
        QString par = QString(n - 1, QLatin1Char('c'));
        par += QStringLiteral("😀😀");
        QTest::newRow("par não partido") << par << QString(n - 1, QLatin1Char('c')) + corte << qsizetype(4);
    }
    void linhasLimitadas()
    {
        QFETCH(QString, texto);
        QFETCH(QString, esperado);
        QFETCH(qsizetype, deixadas);
        QCOMPARE(zuna::textoEmLinhasLimitadas(texto), esperado);
        for (const int pedaco : {1, 7, 1000, 4096}) {
            zuna::TextoEmLinhasLimitadas aos;
            for (qsizetype i = 0; i < texto.size(); i += pedaco)
                aos.acrescentar(texto.mid(i, pedaco));
            QCOMPARE(aos.texto(), esperado);
            QCOMPARE(aos.letrasDeixadas(), deixadas);
            // Handed over as it comes, the pieces make the same text.
            zuna::TextoEmLinhasLimitadas retirado;
            QString juntos;
            for (qsizetype i = 0; i < texto.size(); i += pedaco) {
                retirado.acrescentar(texto.mid(i, pedaco));
                juntos += retirado.retirar();
            }
            QCOMPARE(juntos, esperado);
            QCOMPARE(retirado.letrasDeixadas(), deixadas);
        }
    }

    // A line of megabytes costs what is kept of it: the box's text stays
    // small however long the line.
    void linhaEnormeFicaCurta()
    {
        const QString enorme = QString(10 * 1024 * 1024, QChar(0x202E));
        const QString mostrado = zuna::textoEmLinhasLimitadas(QStringLiteral("x") + enorme + QStringLiteral("\ny"));
        QVERIFY(mostrado.size() < zuna::kLetrasPorLinha + 40);
        QVERIFY(!mostrado.contains(QChar(0x202E)));
        QVERIFY(mostrado.endsWith(QStringLiteral("\ny")));
    }

    void dica_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("igual");
        QTest::newRow("simples") << "Editar esta conta" << true;
        QTest::newRow("menor que") << "uso < 80%" << true;
        QTest::newRow("tag") << "<b>root</b>" << false;
        QTest::newRow("img") << "<img src='/etc/passwd'>conta" << false;
        QTest::newRow("link") << "<a href='http://x'>y</a>" << false;
        QTest::newRow("vazio") << "" << true;
    }
    void dica()
    {
        QFETCH(QString, texto);
        QFETCH(bool, igual);
        const QString dica = zuna::dicaEmTextoSimples(texto);
        QCOMPARE(dica == texto, igual);
        if (Qt::mightBeRichText(dica)) {
            QTextDocument doc;
            doc.setHtml(dica);
            QCOMPARE(doc.toPlainText(), texto);
        }
        QWidget w;
        zuna::definirDicaSimples(&w, texto);
        QCOMPARE(w.toolTip(), dica);
        zuna::definirDicaSimples(nullptr, texto); // ignored
    }

    // The one cleaning: direction controls out, control characters made
    // spaces (line feeds kept where the place has several lines), letters of
    // any script as they came.
    void limpeza_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("umaLinha");
        QTest::addColumn<QString>("variasLinhas");
        QTest::newRow("simples") << "admin" << "admin" << "admin";
        QTest::newRow("inversão forçada") << "\u202Eadmin" << "admin" << "admin";
        QTest::newRow("encaixes e retorno") << "a\u202Ab\u202Bc\u202Cd\u202De" << "abcde" << "abcde";
        QTest::newRow("isolamentos") << "x\u2066y\u2067zw\u2069" << "xyzw" << "xyzw";
        // An isolate closed on its line holds its text apart and moves nothing
        // around it: it stays. One left open, or closed on another line, goes.
        QTest::newRow("isolamento fechado") << "a \u2068\u05D0 95.0\u2069 3.0%" << "a \u2068\u05D0 95.0\u2069 3.0%"
                                            << "a \u2068\u05D0 95.0\u2069 3.0%";
        QTest::newRow("isolamento aberto") << "a \u2068\u05D0 95.0 3.0%" << "a \u05D0 95.0 3.0%"
                                           << "a \u05D0 95.0 3.0%";
        QTest::newRow("aninhado, um aberto") << "\u2068a\u2068b\u2069c" << "a\u2068b\u2069c" << "a\u2068b\u2069c";
        QTest::newRow("fechado em outra linha") << "\u2068a\nb\u2069" << "a b" << "a\nb";
        QTest::newRow("marcas de direção") << "a\u200Eb\u200Fc\u061Cd" << "abcd" << "abcd";
        QTest::newRow("controles") << "tab\tlinha\nfim\r\x01" << "tab linha fim  " << "tab linha\nfim  ";
        QTest::newRow("separadores de linha") << "um\u2028dois\u2029tres" << "um dois tres" << "um dois tres";
        QTest::newRow("árabe fica") << "مستخدم_عربي" << "مستخدم_عربي" << "مستخدم_عربي";
        QTest::newRow("vazio") << "" << "" << "";
    }
    void limpeza()
    {
        QFETCH(QString, texto);
        QFETCH(QString, umaLinha);
        QFETCH(QString, variasLinhas);
        QCOMPARE(zuna::textoLimpo(texto), umaLinha);
        QCOMPARE(zuna::textoLimpo(texto, true), variasLinhas);
        // A tooltip is cleaned the same way, lines kept.
        QCOMPARE(zuna::dicaEmTextoSimples(texto), variasLinhas);
    }

    // A value among other words: isolated when its letters could carry the
    // words beside it along, clean as it is when they could not.
    void isolado_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("latino") << "accadmin" << "accadmin";
        QTest::newRow("endereço") << "127.0.0.1" << "127.0.0.1";
        QTest::newRow("inversão forçada") << "\u202Eaccadmin" << "accadmin";
        QTest::newRow("hebraico") << "אבג" << "\u2068אבג\u2069";
        QTest::newRow("árabe com inversão") << "\u202Eمستخدم" << "\u2068مستخدم\u2069";
        QTest::newRow("algarismos arábicos") << "٣٤٥" << "\u2068٣٤٥\u2069";
        QTest::newRow("quebra de linha") << "a\nb" << "a b";
    }
    void isolado()
    {
        QFETCH(QString, texto);
        QFETCH(QString, esperado);
        QCOMPARE(zuna::textoIsolado(texto), esperado);
    }

    // Cut to keep both ends: names that share a long start stay apart.
    void pontas_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("maximo");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("cabe") << "curto" << 10 << "curto";
        QTest::newRow("no limite") << "0123456789" << 10 << "0123456789";
        QTest::newRow("começo e fim") << "0123456789abcdef" << 10 << QStringLiteral("012345\u2026def");
        QTest::newRow("par no começo") << QStringLiteral("01234\U0001F600xyzabcdef") << 10
                                       << QStringLiteral("01234\u2026def");
        QTest::newRow("par no fim") << QStringLiteral("0123456789abcd\U0001F600") << 10
                                    << QStringLiteral("012345\u2026d\U0001F600");
    }
    void pontas()
    {
        QFETCH(QString, texto);
        QFETCH(int, maximo);
        QFETCH(QString, esperado);
        const QString cortado = zuna::textoComPontas(texto, maximo);
        QCOMPARE(cortado, esperado);
        QVERIFY(cortado.size() <= maximo);
    }

    // A tooltip wider than the screen is broken at its width, every
    // character kept, and a long one is bounded.
    void dicaNaLarguraDaTela_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::newRow("200 letras sem espaço") << QStringLiteral("abcdefghij").repeated(20) + QStringLiteral("FIM");
        QTest::newRow("frase longa") << QStringLiteral("palavra comprida ").repeated(40).trimmed();
        QTest::newRow("marcação longa") << QStringLiteral("<b>x</b>").repeated(60);
    }
    void dicaNaLarguraDaTela()
    {
        QFETCH(QString, texto);
        // What the tooltip reads, markup or not.
        const auto lidoDa = [](const QString& dica) {
            if (!Qt::mightBeRichText(dica))
                return dica;
            QTextDocument doc;
            doc.setHtml(dica);
            return doc.toPlainText();
        };
        const QString dica = zuna::dicaEmTextoSimples(texto);
        const int tela = QGuiApplication::primaryScreen()->availableGeometry().width();
        QString lido = lidoDa(dica);
        if (!Qt::mightBeRichText(dica)) {
            const QFontMetrics medida(QToolTip::font());
            for (const QString& linha : dica.split(QLatin1Char('\n')))
                QVERIFY2(medida.horizontalAdvance(linha) < tela,
                         qPrintable(QStringLiteral("%1 >= %2").arg(medida.horizontalAdvance(linha)).arg(tela)));
        }
        QVERIFY(lido.contains(QLatin1Char('\n')) || lido.contains(QChar::LineSeparator));
        lido.remove(QLatin1Char('\n'));
        lido.remove(QChar::LineSeparator);
        QCOMPARE(lido, texto);

        const QString longa = lidoDa(zuna::dicaEmTextoSimples(texto.repeated(1000)));
        QVERIFY2(longa.size() < zuna::kLetrasNaDica + 500, qPrintable(QString::number(longa.size())));
    }

    // A value put into a template is shown, never read back: a long one is
    // cut before it is escaped.
    void escaparHtmlLimitado()
    {
        const QString longo = QStringLiteral("<b>").repeated(100000);
        const QString escapado = zuna::escaparHtml(longo);
        QVERIFY2(escapado.size() <= 4 * zuna::kLetrasMostradas, qPrintable(QString::number(escapado.size())));
        QVERIFY(escapado.startsWith(QStringLiteral("&lt;b&gt;")));
        QVERIFY(escapado.endsWith(QChar(0x2026)));
    }
};

ZUNA_TESTE_MAIN(tst_texto_seguro, TstTextoSeguro)
#include "tst_texto_seguro.moc"
