#include "shell/Selo.h"

#include "shell/Acessibilidade.h"
#include "shell/Tema.h"

#include <QFontMetrics>
#include <QPainter>

namespace zuna {

Selo::Selo(const QString& texto, Selo::Tom tom, QWidget* pai) : QWidget(pai), textoAtual(texto), tom(tom)
{
    acessibilidade::instalar();
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(Tema::instancia(), &Tema::mudou, this, qOverload<>(&QWidget::update));
}

void Selo::definirTexto(const QString& texto)
{
    textoAtual = texto;
    updateGeometry();
    update();
}

void Selo::definirTom(Selo::Tom novo)
{
    if (novo == tom)
        return;
    tom = novo;
    update();
}

QColor Selo::cor() const
{
    const Tema* t = Tema::instancia();
    switch (tom) {
    case Ok:
        return t->ok();
    case Atencao:
        return t->atencao();
    case Perigo:
        return t->perigo();
    case Ciano:
        return t->ciano();
    case Fraco:
        return t->textoFraco();
    }
    return t->textoFraco();
}

QSize Selo::sizeHint() const
{
    const QFontMetrics m(Tema::instancia()->fonteMono(10, true));
    return QSize(m.horizontalAdvance(textoAtual) + 16, 19);
}

void Selo::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor c = cor();
    QColor tinta = c;
    tinta.setAlpha(38);
    p.setPen(Qt::NoPen);
    p.setBrush(tinta);
    p.drawRoundedRect(QRectF(0.5, 0.5, width() - 1, height() - 1), 4, 4);
    p.setPen(c);
    p.setFont(Tema::instancia()->fonteMono(10, true));
    p.drawText(rect(), Qt::AlignCenter, textoAtual);
}

} // namespace zuna
