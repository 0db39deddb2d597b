#include "shell/MolduraDeDialogo.h"

#include "shell/Efeitos.h"
#include "shell/Foco.h"
#include "shell/Rotulo.h"
#include "shell/Tema.h"
#include "shell/TextoSeguro.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QShowEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace zuna {

namespace {

// Each time a dialog opens it stands at the middle of the window it belongs
// to (its parent's; else the active one; else the screen's), inside that
// screen, as a position of its own: a plain window manager (one that puts a
// window without a position at a corner) keeps it. It acts as the dialog is
// shown, once the dialog took its size for the screen (its own showEvent),
// before the window system maps it.
class CentroAoAbrir : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* alvo, QEvent* evento) override
    {
        auto* dialogo = qobject_cast<QWidget*>(alvo);
        if (!dialogo || evento->type() != QEvent::Show || evento->spontaneous())
            return false;
        static_cast<QObject*>(dialogo)->event(evento);
        centrar(dialogo);
        return true;
    }

private:
    static void centrar(QWidget* dialogo)
    {
        const QWidget* dono =
            dialogo->parentWidget() ? dialogo->parentWidget()->window() : QApplication::activeWindow();
        if (dono == dialogo || (dono && !dono->isVisible()))
            dono = nullptr;
        const QScreen* tela = dono ? dono->screen() : dialogo->screen();
        const QRect area = tela ? tela->availableGeometry() : QRect();
        const QRect alvo = dono ? dono->frameGeometry() : area;
        if (!alvo.isValid())
            return;
        QRect geometria(QPoint(), dialogo->frameGeometry().size());
        geometria.moveCenter(alvo.center());
        if (area.isValid()) {
            // Inside the screen; its title in view when it is taller.
            geometria.moveRight(std::min(geometria.right(), area.right()));
            geometria.moveBottom(std::min(geometria.bottom(), area.bottom()));
            geometria.moveLeft(std::max(geometria.left(), area.left()));
            geometria.moveTop(std::max(geometria.top(), area.top()));
        }
        dialogo->move(geometria.topLeft());
    }
};

} // namespace

MolduraDeDialogo::MolduraDeDialogo(const QString& titulo, double opacidade, QWidget* pai)
    : QDialog(pai, Qt::Dialog | Qt::FramelessWindowHint), opacidadeDoFundo(opacidade)
{
    // A title quotes names ("Remover o registro <nome>?"): cleaned, so none
    // turns the words after it around or breaks the title's line.
    const QString tituloLimpo = textoLimpo(titulo);
    setWindowTitle(tituloLimpo);
    setModal(true);
    setAttribute(Qt::WA_TranslucentBackground);
    installEventFilter(new CentroAoAbrir(this));
    foco::instalar();

    layoutRaiz = new QVBoxLayout(this);
    layoutRaiz->setContentsMargins(22, 22, 22, 22);
    layoutRaiz->setSpacing(10);

    auto* rotuloTitulo = new Rotulo(tituloLimpo, 18, Rotulo::Ciano, this);
    rotuloTitulo->setObjectName(QStringLiteral("tituloDoDialogo"));
    rotuloTitulo->definirNegrito(true);
    rotuloTitulo->definirBrilho(true);
    // A title carrying a long outside name (a card, a connection) is cut with an
    // ellipsis instead of widening the dialog past the screen; the whole title
    // stays in the tooltip.
    rotuloTitulo->definirCorte(true);
    definirDicaSimples(rotuloTitulo, titulo);
    layoutRaiz->addWidget(rotuloTitulo);
}

void MolduraDeDialogo::mousePressEvent(QMouseEvent* evento)
{
    if (evento->button() == Qt::LeftButton)
        origemDoArraste = evento->globalPosition().toPoint() - frameGeometry().topLeft();
    QDialog::mousePressEvent(evento);
}

void MolduraDeDialogo::mouseMoveEvent(QMouseEvent* evento)
{
    if ((evento->buttons() & Qt::LeftButton) && !origemDoArraste.isNull())
        move(evento->globalPosition().toPoint() - origemDoArraste);
    QDialog::mouseMoveEvent(evento);
}

void MolduraDeDialogo::paintEvent(QPaintEvent*)
{
    const Tema* t = Tema::instancia();
    QColor preenchimento = t->painel();
    preenchimento.setAlphaF(float(opacidadeDoFundo));
    const QRgb borda = t->bordaGlow().rgba();
    const bool brilho = t->efeitosVivos();
    if (efeitos::camadaVencida(camadaDaMoldura, this) || preenchimentoDaCamada != preenchimento.rgba()
        || bordaDaCamada != borda || brilhoDaCamada != brilho) {
        camadaDaMoldura = efeitos::camadaDe(this);
        efeitos::molduraComGlow(camadaDaMoldura, 15, preenchimento, t->bordaGlow(), brilho);
        preenchimentoDaCamada = preenchimento.rgba();
        bordaDaCamada = borda;
        brilhoDaCamada = brilho;
    }
    QPainter p(this);
    p.drawPixmap(0, 0, camadaDaMoldura);
}

} // namespace zuna
