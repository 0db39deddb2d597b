#include "shell/Grafico.h"

#include "shell/Efeitos.h"

#include "shell/Tema.h"

#include <QPainter>
#include <QPolygonF>

#include <cmath>

namespace zuna {

Grafico::Grafico(QWidget* pai) : QWidget(pai)
{
    setMinimumHeight(50);
    connect(Tema::instancia(), &Tema::mudou, this, [this] {
        camadaGrade = QPixmap();
        update();
    });
}

void Grafico::acrescentarPonto(double a, double b)
{
    // NaN counts as 0 like any other value below zero.
    const auto limpo = [](double v) { return (v > 0.0 && std::isfinite(v)) ? v : 0.0; };
    pontos.append(qMakePair(limpo(a), limpo(b)));
    while (pontos.size() > maximoDeAmostras)
        pontos.removeFirst();
    double maior = 10.0;
    for (const auto& ponto : std::as_const(pontos))
        maior = qMax(maior, qMax(ponto.first, ponto.second));
    escalaAtual = 0.9 * escalaAtual + 0.1 * maior;
    update();
}

void Grafico::limpar()
{
    pontos.clear();
    escalaAtual = 10.0;
    update();
}

void Grafico::desenharSerie(QPainter& p, bool primeira, const QColor& cor) const
{
    const int n = pontos.size();
    if (n < 2)
        return;
    const double w = width();
    const double h = height();
    const double passo = w / (maximoDeAmostras - 1);
    QPolygonF linha;
    linha.reserve(n);
    for (int i = 0; i < n; ++i) {
        const double valor = primeira ? pontos.at(i).first : pontos.at(i).second;
        linha.append(QPointF(w - (n - 1 - i) * passo, h - (valor / escalaAtual) * h));
    }
    p.setPen(QPen(cor, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(linha);
}

void Grafico::desenharGrade(QPainter& p) const
{
    QColor grade = Tema::instancia()->ciano();
    grade.setAlpha(26);
    p.setPen(QPen(grade, 1));
    const double w = width();
    const double h = height();
    for (int i = 0; i <= 4; ++i) {
        const double y = h * i / 4.0;
        p.drawLine(QPointF(0, y), QPointF(w, y));
    }
}

void Grafico::hideEvent(QHideEvent* evento)
{
    QWidget::hideEvent(evento);
    camadaGrade = QPixmap();   // a screen left for another keeps no picture
}

void Grafico::paintEvent(QPaintEvent*)
{
    const Tema* t = Tema::instancia();
    if (efeitos::camadaVencida(camadaGrade, this)) {
        camadaGrade = efeitos::camadaDe(this);
        QPainter g(&camadaGrade);
        g.setRenderHint(QPainter::Antialiasing);
        desenharGrade(g);
    }
    QPainter p(this);
    p.drawPixmap(0, 0, camadaGrade);
    p.setRenderHint(QPainter::Antialiasing);
    desenharSerie(p, true, t->ciano());
    desenharSerie(p, false, t->magenta());
}

} // namespace zuna
