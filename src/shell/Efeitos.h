#pragma once

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QRectF>
#include <QSize>
#include <QString>

class QPainter;
class QWidget;

// Free painting routines that give the interface its look. They take every
// colour as an argument and read nothing from the theme themselves.
namespace zuna::efeitos {

// Widgets that repaint more often than they change keep a picture of
// themselves: a transparent pixmap of the widget's size at its device pixel
// ratio (`altura` < 0: the widget's height).
QPixmap camadaDe(const QWidget* w, int altura = -1);
// Whether `camada` no longer fits `w`: none yet, another size or pixel ratio.
bool camadaVencida(const QPixmap& camada, const QWidget* w);

// `c` with alpha `alfa` (0 to 255).
QColor comAlfa(QColor c, int alfa);

// Transparent image of `tamanho` logical pixels (device pixel ratio `escala`)
// holding the perspective floor grid. A window-sized one takes longer than a
// frame to draw: it is safe on any thread.
QImage gradePerspectiva(const QSize& tamanho, const QColor& cor, double escala);

// Fades the edges of `area` into `cor`, leaving the centre clear.
void vinheta(QPainter& p, const QRectF& area, const QColor& cor);

// Rounded filled rectangle with a 1 px border; with `brilho`, outer and inner glow.
void painelComGlow(QPainter& p, const QRectF& area, int raio, const QColor& preenchimento, const QColor& borda,
                   bool brilho);

// painelComGlow over the whole of `camada` (a fresh, transparent layer), the
// rectangle 1.5 px inside its edges. Past the corners every row and column
// of that frame is alike: layers of any size are stretched from one small
// picture per look, the same pixels for a fraction of the drawing.
void molduraComGlow(QPixmap& camada, int raio, const QColor& preenchimento, const QColor& borda, bool brilho);

// One frame of the light band that sweeps across a panel; `fase` from 0 to 1.
void brilhoPassante(QPainter& p, const QRectF& area, int raio, double fase, const QColor& cor);

// Text aligned in `area`, with a halo when `brilho` is set and `raio` >= 1.
// Leaves the pen set to `cor`.
void textoComBrilho(QPainter& p, const QRectF& area, int alinhamento, const QString& texto, const QColor& cor,
                    bool brilho, int raio);

} // namespace zuna::efeitos
