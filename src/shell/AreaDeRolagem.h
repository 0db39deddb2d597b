#pragma once

#include <QMargins>
#include <QScrollArea>
#include <QVBoxLayout>

// A part of a screen or dialog that scrolls up and down over the theme's
// background: no frame, no horizontal bar (the content is laid out to the
// area's width, and at least to its height), and neither the area nor its
// content paints a background of its own.
namespace zuna::areaDeRolagem {

// The area, empty: the caller gives it its content (setWidget) and places it.
QScrollArea* criar(QWidget* pai = nullptr);

// A page that scrolls as a whole: the area, an empty content in it and the
// column the page is built in (`margens` and `espaco` those of the column).
struct Pagina {
    QScrollArea* area = nullptr;
    QWidget* conteudo = nullptr;
    QVBoxLayout* coluna = nullptr;
};
Pagina pagina(QWidget* pai, const QMargins& margens, int espaco);

} // namespace zuna::areaDeRolagem
