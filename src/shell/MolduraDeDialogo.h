#pragma once

#include <QDialog>
#include <QPixmap>
#include <QPoint>
#include <QRgb>
#include <QString>

class QVBoxLayout;

namespace zuna {

// The frame the system's modal dialogs share (Dialogo, DialogoAjuda): no
// window decoration, drawn as a glowing panel of the theme with `opacidade`
// (0..1) on its fill, dragged by any free spot with the left button, and a
// vertical layout that already holds the title (object name "tituloDoDialogo").
// The dialog puts its content below the title in `raiz()`.
class MolduraDeDialogo : public QDialog {
    Q_OBJECT
protected:
    MolduraDeDialogo(const QString& titulo, double opacidade, QWidget* pai);

    QVBoxLayout* raiz() const { return layoutRaiz; }

    void mousePressEvent(QMouseEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;
    void paintEvent(QPaintEvent* evento) override;

private:
    QVBoxLayout* layoutRaiz = nullptr;
    double opacidadeDoFundo;
    QPoint origemDoArraste;
    // The frame as last drawn, and the look it was drawn for: a dialog's
    // paints (a table scrolled, a line typed) blit it instead of stroking
    // the glow around the whole dialog again.
    QPixmap camadaDaMoldura;
    QRgb preenchimentoDaCamada = 0;
    QRgb bordaDaCamada = 0;
    bool brilhoDaCamada = false;
};

} // namespace zuna
