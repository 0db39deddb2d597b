#pragma once

#include <QColor>
#include <QList>
#include <QPair>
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

private:
    QList<QPair<double, double>> pontos;
    int maximoDeAmostras = 60;
    double escalaAtual = 10.0;
};

} // namespace zuna
