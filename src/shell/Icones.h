#pragma once

#include <QColor>
#include <QPixmap>
#include <QRect>
#include <QString>

class QPainter;

// Single-colour icons drawn by code in a 100 x 100 design space and cached
// by name, side, colour and scale. GUI thread only.
namespace zuna::icones {

// The icon `nome`, `lado` logical pixels square, in `cor`, for device pixel
// ratio `escala` (0 or less counts as 1). A side below 1 gives a null pixmap;
// an unknown name gives a transparent one.
QPixmap pixmap(const QString& nome, int lado, const QColor& cor, double escala);

// Draws the icon centred in `area`, as large as the area's shorter side.
void desenhar(QPainter& p, const QRect& area, const QString& nome, const QColor& cor);

// Number of pixmaps held in the cache (for tests).
int tamanhoDoCache();

} // namespace zuna::icones
