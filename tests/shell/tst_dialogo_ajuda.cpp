#include "apoio_gui/Captura.h"
#include "apoio_gui/UsuarioDeDialogos.h"

#include "shell/Ajuda.h"
#include "shell/DialogoAjuda.h"
#include "shell/Rotulo.h"
#include "shell/Tema.h"

#include <QApplication>
#include <QImage>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include "principal/RegistroDeTestes.h"
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>

using namespace zuna;
using zuna::teste::DialogoAberto;
using zuna::teste::UsuarioDeDialogos;

class TesteDialogoAjuda : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { Tema::instancia()->definirVariante(Tema::Neon); }

    void tamanhoSegueATela()
    {
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        DialogoAjuda d(QStringLiteral("Título"), QStringLiteral("<p>x</p>"), nullptr);
        const QSize esperado(std::min(int(area.width() * 0.9), 900), std::min(int(area.height() * 0.9), 700));
        QCOMPARE(d.size(), esperado);
        if (area.size() == QSize(800, 600))   // the offscreen platform's screen
            QCOMPARE(d.size(), QSize(720, 540));
    }

    void mostraTituloETextoEFechaComEntendi()
    {
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& a) {
            QCOMPARE(a.titulo(), ajuda::tituloWatchdog());
            auto* titulo = a.dialogo()->findChild<Rotulo*>(QStringLiteral("tituloDoDialogo"));
            QVERIFY(titulo);
            QCOMPARE(titulo->texto(), ajuda::tituloWatchdog());
            QVERIFY(a.textoDaAjuda().startsWith(QStringLiteral("O watchdog vigia um alvo")));
            QVERIFY(a.confirmar());   // "ENTENDI"
        });
        DialogoAjuda::mostrar(nullptr, ajuda::tituloWatchdog(), ajuda::corpoWatchdog());
        QCOMPARE(usuario.vistos().size(), 1);
        QVERIFY(usuario.vistos().at(0).aceito);
        QCOMPARE(usuario.pendentes(), 0);
    }

    void escFecha()
    {
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& a) { a.apertarEsc(); });
        DialogoAjuda d(QStringLiteral("T"), QStringLiteral("<p>x</p>"), nullptr);
        QCOMPARE(d.exec(), int(QDialog::Rejected));
        QVERIFY(!d.isVisible());
    }

    void naoSegueLinks()
    {
        DialogoAjuda d(QStringLiteral("T"),
                       QStringLiteral("<p><a href=\"https://exemplo.invalid/x\">fora</a> "
                                      "<a href=\"file:///etc/passwd\">local</a></p>"),
                       nullptr);
        auto* navegador = d.findChild<QTextBrowser*>(QStringLiteral("navegador"));
        QVERIFY(navegador);
        QVERIFY(!navegador->openLinks());
        QVERIFY(!navegador->openExternalLinks());
        navegador->show();
        // Activating a link by keyboard leaves the page where it is.
        navegador->setFocus();
        QTest::keyClick(navegador, Qt::Key_Tab);
        QTest::keyClick(navegador, Qt::Key_Return);
        QVERIFY(navegador->source().isEmpty());
        QVERIFY(navegador->toPlainText().contains(QLatin1String("fora")));
    }

    void naoCarregaRecursos_data()
    {
        QTest::addColumn<bool>("deArquivo");
        QTest::newRow("arquivo local") << true;
        QTest::newRow("qrc") << false;
    }

    void naoCarregaRecursos()
    {
        QFETCH(bool, deArquivo);
        QTemporaryDir pasta;
        QVERIFY(pasta.isValid());
        const QString caminho = pasta.filePath(QStringLiteral("imagem.png"));
        QImage imagem(8, 8, QImage::Format_RGB32);
        imagem.fill(Qt::red);
        QVERIFY(imagem.save(caminho));
        const QUrl url = deArquivo ? QUrl::fromLocalFile(caminho) : QUrl(QStringLiteral("qrc:/qt-project.org/styles/commonstyle/images/standardbutton-ok-16.png"));
        const QString html = QStringLiteral("<p>antes <img src=\"%1\"> depois</p>").arg(url.toString());

        // Control: a plain viewer does read the local file, so the check below means something.
        if (deArquivo) {
            QTextBrowser comum;
            comum.setHtml(html);
            QVERIFY(!comum.document()->resource(QTextDocument::ImageResource, url).isNull());
        }

        DialogoAjuda d(QStringLiteral("T"), html, nullptr);
        auto* navegador = d.findChild<QTextBrowser*>(QStringLiteral("navegador"));
        QVERIFY(navegador);
        QVERIFY(navegador->document()->resource(QTextDocument::ImageResource, url).isNull());
    }

    void capturas_data() { teste::Captura::temas(); }

    // Writes images to look at when ZUNA_CAPTURAS names a folder.
    void capturas()
    {
        if (teste::Captura::pasta().isEmpty())
            QSKIP("ZUNA_CAPTURAS não definida");
        QFETCH(int, variante);
        const teste::Captura captura(variante);
        UsuarioDeDialogos usuario;
        usuario.responder([&](DialogoAberto& a) {
            QVERIFY(a.dialogo()->grab().save(captura.arquivo(QStringLiteral("ajuda"))));
        });
        DialogoAjuda::mostrar(nullptr, ajuda::tituloZfs(), ajuda::corpoZfs());
    }
};

ZUNA_TESTE_MAIN(tst_dialogo_ajuda, TesteDialogoAjuda)
#include "tst_dialogo_ajuda.moc"
