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
    if (texto == textoAtual)
        return;
    textoAtual = texto;
    updateGeometry();
    update();
    // A badge is named by its word: NO AR becoming PARADO is heard.
    acessibilidade::nomeMudou(this);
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
    return corDoTom(tom);
}

QColor Selo::corDoTom(Selo::Tom tom)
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

QSize Selo::tamanhoPara(const QString& texto)
{
    const QFontMetrics m(Tema::instancia()->fonteMono(10, true));
    return QSize(m.horizontalAdvance(texto) + 16, 19);
}

QSize Selo::sizeHint() const
{
    return tamanhoPara(textoAtual);
}

void Selo::pintar(QPainter& p, const QRect& area, const QString& texto, Selo::Tom tom)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QColor c = corDoTom(tom);
    QColor tinta = c;
    tinta.setAlpha(38);
    p.setPen(Qt::NoPen);
    p.setBrush(tinta);
    p.drawRoundedRect(QRectF(area).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    p.setPen(c);
    p.setFont(Tema::instancia()->fonteMono(10, true));
    p.drawText(area, Qt::AlignCenter, texto);
    p.restore();
}

void Selo::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    pintar(p, rect(), textoAtual, tom);
}

} // namespace zuna
