#include "shell/CampoCyber.h"

#include "core/Formatos.h"
#include "shell/Tema.h"
#include "shell/TextoSeguro.h"

#include <QPainter>
#include <QPainterPath>
#include <QVariant>

namespace zuna {

CampoCyber::CampoCyber(const QString& dica, QWidget* pai) : QLineEdit(pai)
{
    // The hint is laid out and elided at each caret blink: bounded and on one
    // clean line, whoever gives it.
    setPlaceholderText(textoLimpo(dica));
    setFrame(false);
    setTextMargins(10, 0, 10, 0);
    setMinimumHeight(32);
    aplicarEstilo();
    connect(Tema::instancia(), &Tema::mudou, this, [this] {
        aplicarEstilo();
        update();
    });
}

void CampoCyber::aplicarEstilo()
{
    const Tema* t = Tema::instancia();
    setFont(t->fonteMono(12, false));
    setStyleSheet(QStringLiteral("QLineEdit { background: transparent; color: %1; selection-background-color: %2; }")
                      .arg(t->texto().name(), t->ciano().name()));
}

void CampoCyber::manterDicaVisivel(bool manter)
{
    manterDica = manter;
    update();
}

void CampoCyber::paintEvent(QPaintEvent* evento)
{
    {
        const Tema* t = Tema::instancia();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath contorno;
        contorno.addRoundedRect(QRectF(1, 1, width() - 2, height() - 2), 6, 6);

        QColor fundo = t->fundo();
        fundo.setAlpha(200);
        p.setPen(Qt::NoPen);
        p.setBrush(fundo);
        p.drawPath(contorno);

        const bool foco = hasFocus();
        p.setBrush(Qt::NoBrush);
        if (foco && t->efeitosVivos()) {
            static const int alfas[4] = {3, 7, 10, 14};
            static const int larguras[4] = {8, 6, 4, 2};
            for (int i = 0; i < 4; ++i) {
                QColor c = t->ciano();
                c.setAlpha(alfas[i]);
                p.setPen(QPen(c, larguras[i]));
                p.drawPath(contorno);
            }
        }
        // The focus shows in every theme: a border twice as wide in the accent.
        p.setPen(QPen(foco ? t->ciano() : t->bordaGlow(), foco ? 2 : 1));
        p.drawPath(contorno);
    }
    QLineEdit::paintEvent(evento);
    if (!manterDica || text().isEmpty() || placeholderText().isEmpty())
        return;
    // The hint after the text, never over it: what the text leaves free of
    // the field's width, elided when the hint is longer.
    const QMargins margens = textMargins();
    const QFontMetrics medida(font());
    const int textoOcupa = echoMode() == QLineEdit::Normal ? medida.horizontalAdvance(displayText()) : width();
    const int inicio = margens.left() + textoOcupa + 2 * medida.horizontalAdvance(QLatin1Char(' '));
    const QRect livre(inicio, 0, width() - margens.right() - inicio, height());
    if (livre.width() < medida.horizontalAdvance(QStringLiteral("xxxx")))
        return;
    QPainter p(this);
    QColor cor = Tema::instancia()->textoFraco();
    cor.setAlpha(170);
    p.setPen(cor);
    p.setFont(font());
    p.drawText(livre, Qt::AlignRight | Qt::AlignVCenter, medida.elidedText(placeholderText(), Qt::ElideRight, livre.width()));
}

void CampoCyber::definirValor(const QString& valor)
{
    // The field's own tooltip, kept while it says the value is cut.
    static constexpr char kDicaPropria[] = "zunaDicaPropria";
    const bool dizia = !guardadoCortado.isNull();
    setText(valor);
    if (text() == valor) {
        if (dizia) { // the note on the value cut before goes
            setToolTip(property(kDicaPropria).toString());
            setProperty(kDicaPropria, QVariant());
        }
        guardado.clear();
        guardadoCortado.clear();
        return;
    }
    if (!dizia)
        setProperty(kDicaPropria, toolTip());
    guardado = valor;
    guardadoCortado = text();
    definirDicaSimples(this,
                       QStringLiteral("O valor guardado tem %1 caracteres, mais do que este campo mostra. Sem "
                                      "edição aqui, ele fica como está.")
                           .arg(dominio::formatarInteiro(valor.size())));
}

QString CampoCyber::valor() const
{
    return !guardadoCortado.isNull() && text() == guardadoCortado ? guardado : text();
}

} // namespace zuna
