#include "shell/CaixaPintada.h"

#include "shell/Tema.h"

#include <QPainter>
#include <QPainterPath>

namespace zuna::caixaPintada {

QSize tamanho()
{
    return QSize(16, 16);
}

void pintarMarca(QPainter& p, const QRectF& area, const QColor& cor)
{
    // Drawn in a 24 x 24 design space.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(area.topLeft());
    p.scale(area.width() / 24.0, area.height() / 24.0);
    p.setPen(QPen(cor, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    QPainterPath marca;
    marca.moveTo(5, 12.5);
    marca.lineTo(10, 17.5);
    marca.lineTo(19, 6.5);
    p.drawPath(marca);
    p.restore();
}

void pintar(QPainter& p, const QRect& area, bool marcada, bool habilitada)
{
    const Tema* t = Tema::instancia();
    QRect caixa(QPoint(0, 0), tamanho());
    caixa.moveCenter(area.center());
    // As the style sheet: unchecked, the background with a faint border
    // (plain grey when disabled); checked, filled in the "ok" colour (grey
    // when disabled) with the tick in the background colour.
    QColor borda = t->bordaGlow();
    QColor fundo = t->fundo();
    if (marcada) {
        borda = habilitada ? t->ok() : t->textoFraco();
        fundo = borda;
    } else if (!habilitada) {
        borda = t->textoFraco();
    }
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(borda, 1));
    p.setBrush(fundo);
    p.drawRoundedRect(QRectF(caixa).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    if (marcada)
        pintarMarca(p, QRectF(caixa.adjusted(1, 1, -1, -1)), t->fundo());
    p.restore();
}

} // namespace zuna::caixaPintada
