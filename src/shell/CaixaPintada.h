#pragma once

#include <QColor>
#include <QRect>
#include <QSize>

class QPainter;

// The look of the kit's check box (a switch in a table row or a form), for
// the places that paint one instead of holding a QCheckBox: the same box,
// fill and tick as the theme's check box style sheet
// (Tema::estiloCaixaDeSelecao), whose tick picture is drawn here too.
namespace zuna::caixaPintada {

// The box with its border: 14 x 14 inside a 1-pixel border.
QSize tamanho();

// The tick of a checked box, drawn to fill `area` in `cor`.
void pintarMarca(QPainter& p, const QRectF& area, const QColor& cor);

// The box drawn centred in `area`, checked or not, enabled or not.
void pintar(QPainter& p, const QRect& area, bool marcada, bool habilitada);

} // namespace zuna::caixaPintada
