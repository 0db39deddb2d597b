#include "shell/DialogoAjuda.h"

#include "shell/BotaoCyber.h"
#include "shell/Dialogo.h"
#include "shell/Tema.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>

namespace zuna {

namespace {

// A document that resolves no resource at all: no images, no style sheets,
// nothing from disk, from Qt resources or from the network. Without this the
// document falls back to reading local files named in the HTML.
class DocumentoSemRecursos : public QTextDocument {
public:
    using QTextDocument::QTextDocument;

protected:
    QVariant loadResource(int, const QUrl&) override { return QVariant(); }
};

} // namespace

DialogoAjuda::DialogoAjuda(const QString& titulo, const QString& html, QWidget* pai)
    : MolduraDeDialogo(titulo, 0.985, pai)
{
    QSize tamanho(900, 700);
    if (const QScreen* tela = QGuiApplication::primaryScreen()) {
        const QRect area = tela->availableGeometry();
        tamanho = QSize(std::min(int(area.width() * 0.9), 900), std::min(int(area.height() * 0.9), 700));
    }
    resize(tamanho);

    const Tema* t = Tema::instancia();
    QVBoxLayout* raiz = this->raiz();

    auto* navegador = new QTextBrowser(this);
    navegador->setObjectName(QStringLiteral("navegador"));
    navegador->setOpenLinks(false);
    navegador->setOpenExternalLinks(false);
    navegador->setDocument(new DocumentoSemRecursos(navegador));
    navegador->setFrameShape(QFrame::NoFrame);
    navegador->setFont(t->fonteMono(12, false));
    navegador->setStyleSheet(QStringLiteral("QTextBrowser { background: transparent; color: %1; border: none; }")
                                 .arg(Tema::qss(t->texto())));
    navegador->setHtml(html);
    // The text is what the dialog is: it opens on it, named by the dialog's
    // title, so a screen reader says what it reads and the keys scroll it.
    navegador->setAccessibleName(windowTitle());
    navegador->setFocus(Qt::OtherFocusReason);
    raiz->addWidget(navegador, 1);

    auto* linha = new QHBoxLayout();
    linha->addStretch(1);
    auto* entendi = new BotaoCyber(QStringLiteral("ENTENDI"), BotaoCyber::Primaria, this);
    entendi->setObjectName(QStringLiteral("botaoEntendi"));
    linha->addWidget(entendi);
    raiz->addLayout(linha);
    connect(entendi, &QAbstractButton::clicked, this, &QDialog::accept);
}

void DialogoAjuda::mostrar(QWidget* pai, const QString& titulo, const QString& html)
{
    DialogoAjuda dialogo(titulo, html, pai);
    dialogo.exec();
}

int DialogoAjuda::exec()
{
    return Dialogo::executarModal(this);
}

} // namespace zuna
