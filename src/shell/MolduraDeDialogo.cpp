#include "shell/MolduraDeDialogo.h"

#include "shell/Efeitos.h"
#include "shell/Foco.h"
#include "shell/Rotulo.h"
#include "shell/Tema.h"
#include "shell/TextoSeguro.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace zuna {

MolduraDeDialogo::MolduraDeDialogo(const QString& titulo, double opacidade, QWidget* pai)
    : QDialog(pai, Qt::Dialog | Qt::FramelessWindowHint), opacidadeDoFundo(opacidade)
{
    // A title quotes names ("Remover o registro <nome>?"): cleaned, so none
    // turns the words after it around or breaks the title's line.
    const QString tituloLimpo = textoLimpo(titulo);
    setWindowTitle(tituloLimpo);
    setModal(true);
    setAttribute(Qt::WA_TranslucentBackground);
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
