#include "shell/DialogoAjuda.h"

#include "shell/BotaoCyber.h"
#include "shell/Dialogo.h"
#include "shell/Efeitos.h"
#include "shell/Rotulo.h"
#include "shell/Tema.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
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
    : QDialog(pai, Qt::Dialog | Qt::FramelessWindowHint)
{
    setWindowTitle(titulo);
    setModal(true);
    setAttribute(Qt::WA_TranslucentBackground);

    QSize tamanho(900, 700);
    if (const QScreen* tela = QGuiApplication::primaryScreen()) {
        const QRect area = tela->availableGeometry();
        tamanho = QSize(std::min(int(area.width() * 0.9), 900), std::min(int(area.height() * 0.9), 700));
    }
    resize(tamanho);

    const Tema* t = Tema::instancia();
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(22, 22, 22, 22);
    raiz->setSpacing(10);

    auto* rotuloTitulo = new Rotulo(titulo, 18, Rotulo::Ciano, this);
    rotuloTitulo->setObjectName(QStringLiteral("tituloDoDialogo"));
    rotuloTitulo->definirNegrito(true);
    rotuloTitulo->definirBrilho(true);
    raiz->addWidget(rotuloTitulo);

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

void DialogoAjuda::mousePressEvent(QMouseEvent* evento)
{
    if (evento->button() == Qt::LeftButton)
        origemDoArraste = evento->globalPosition().toPoint() - frameGeometry().topLeft();
    QDialog::mousePressEvent(evento);
}

void DialogoAjuda::mouseMoveEvent(QMouseEvent* evento)
{
    if ((evento->buttons() & Qt::LeftButton) && !origemDoArraste.isNull())
        move(evento->globalPosition().toPoint() - origemDoArraste);
    QDialog::mouseMoveEvent(evento);
}

void DialogoAjuda::paintEvent(QPaintEvent*)
{
    const Tema* t = Tema::instancia();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor preenchimento = t->painel();
    preenchimento.setAlphaF(0.985f);
    efeitos::painelComGlow(p, QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), 15, preenchimento, t->bordaGlow(),
                           t->efeitosVivos());
}

} // namespace zuna
