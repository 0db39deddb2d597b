#pragma once

#include <QColor>
#include <QList>
#include <QPair>
#include <QPixmap>
#include <QWidget>

class QPainter;

namespace zuna {

// Small running line chart of two series: the last 60 samples, scaled
// smoothly to their maximum, the newest at the right edge.
class Grafico : public QWidget {
    Q_OBJECT
public:
    explicit Grafico(QWidget* pai = nullptr);

    void acrescentarPonto(double a, double b);
    void limpar();
    void desenharSerie(QPainter& p, bool primeira, const QColor& cor) const;

    const QList<QPair<double, double>>& amostras() const { return pontos; }
    double escala() const { return escalaAtual; }

protected:
    void paintEvent(QPaintEvent* evento) override;
    void hideEvent(QHideEvent* evento) override;

private:
    void desenharGrade(QPainter& p) const;

    QList<QPair<double, double>> pontos;
    // The grid lines, drawn once per size, theme and pixel ratio on a
    // transparent picture: laid on the widget, it gives the same pixels as
    // drawing the lines there, without stroking them on every repaint.
    QPixmap camadaGrade;
    int maximoDeAmostras = 60;
    double escalaAtual = 10.0;
};

} // namespace zuna
