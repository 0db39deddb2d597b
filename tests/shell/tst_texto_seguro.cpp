#include "shell/TextoSeguro.h"

#include <QTest>
#include "principal/RegistroDeTestes.h"
#include <QTextDocument>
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
};

ZUNA_TESTE_MAIN(tst_texto_seguro, TstTextoSeguro)
#include "tst_texto_seguro.moc"
