#include "shell/PainelCyber.h"

#include "shell/Acessibilidade.h"
#include "shell/Compasso.h"
#include "shell/Efeitos.h"
#include "shell/Tema.h"

#include <QHideEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QShowEvent>
#include <QTimerEvent>
#include <QVBoxLayout>

#include <cmath>

namespace zuna {

namespace {

constexpr int tempoDoVarrimento = 60; // ms

Compasso* compasso()
{
    return Compasso::de("PainelCyber", tempoDoVarrimento);
}

QRectF molduraDe(const QWidget* w)
{
    return QRectF(1.5, 1.5, w->width() - 3, w->height() - 3);
}

} // namespace

PainelCyber::PainelCyber(QWidget* pai) : PainelCyber(QString(), pai)
{
}

PainelCyber::PainelCyber(const QString& titulo, QWidget* pai) : QWidget(pai), tituloAtual(titulo)
{
    acessibilidade::instalar();
    connect(Tema::instancia(), &Tema::mudou, this, [this] {
        camadaMoldura = QPixmap();
        camadaTitulo = QPixmap();
        ajustarTimer();
        update();
    });
    ajustarTimer();
}

PainelCyber::~PainelCyber()
{
    if (rodando)
        compasso()->sair(this);
}

void PainelCyber::definirAnimado(bool valor)
{
    animacaoLigada = valor;
    ajustarTimer();
}

int PainelCyber::margemDoTopo() const
{
    return tituloAtual.isEmpty() ? 16 : 62;
}

QRect PainelCyber::areaConteudo() const
{
    const int topo = margemDoTopo();
    return QRect(16, topo, width() - 32, height() - 16 - topo);
}

void PainelCyber::definirConteudo(QWidget* conteudo)
{
    if (!conteudo)
        return;
    delete layout();
    auto* disposicao = new QVBoxLayout(this);
    disposicao->setContentsMargins(16, margemDoTopo(), 16, 16);
    disposicao->setSpacing(0);
    conteudo->setParent(this);
    disposicao->addWidget(conteudo);
    conteudo->show();
}

// The sweep only shows in neon and only on screen; elsewhere the timer is off
// and the phase waits where it stopped.
void PainelCyber::ajustarTimer()
{
    const bool rodar = animacaoLigada && isVisible() && Tema::instancia()->efeitosVivos();
    if (rodar && !rodando) {
        rodando = true;
        compasso()->entrar(this, [this] { avancar(); });
    } else if (!rodar && rodando) {
        rodando = false;
        compasso()->sair(this);
    }
}

void PainelCyber::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    ajustarTimer();
}

void PainelCyber::hideEvent(QHideEvent* evento)
{
    QWidget::hideEvent(evento);
    if (rodando) {
        rodando = false;
        compasso()->sair(this);
    }
    // A hidden panel (a screen left for another) keeps no picture of its
    // frame: every screen visited would otherwise hold one per panel. They
    // are drawn again on the next paint.
    camadaMoldura = QPixmap();
    camadaTitulo = QPixmap();
}

void PainelCyber::resizeEvent(QResizeEvent* evento)
{
    camadaMoldura = QPixmap();
    camadaTitulo = QPixmap();
    QWidget::resizeEvent(evento);
}

void PainelCyber::timerEvent(QTimerEvent* evento)
{
    QWidget::timerEvent(evento);
}

// One tick of the sweep (60 ms): the cycle lasts 100 ticks.
void PainelCyber::avancar()
{
    faseAtual += 0.01;
    if (faseAtual >= 1.0)
        faseAtual = 0.0;
    if (faseAtual <= 0.22) {
        // Only the pixels the band covers now and covered before change.
        const double nova = faseAtual <= 0.2 ? faseAtual / 0.2 : -1.0;
        const QRegion sujo = areaDaFaixa(nova, posicaoAnterior);
        posicaoAnterior = nova;
        if (!sujo.isEmpty())
            update(sujo);
    }
}

// The pixels of the slanted band at positions `a` and `b` (0 to 1; a negative
// position is no band), inside the frame. The shear moves each row left by
// 0.36 y, so the band is a parallelogram: it is given as bands of a few rows,
// each as wide as the band reaches within its rows, rather than as the
// rectangle around it, whose corners (most of a short panel) never change.
QRegion PainelCyber::areaDaFaixa(double a, double b) const
{
    if (a < 0.0 && b < 0.0)
        return {};
    if (a < 0.0)
        a = b;
    if (b < 0.0)
        b = a;
    const QRectF r = molduraDe(this);
    const double largura = r.width() / 2.0;
    const double x0 = r.left() - largura + qMin(a, b) * 2.0 * r.width();
    const double x1 = r.left() - largura + qMax(a, b) * 2.0 * r.width() + largura;
    // Two pixels around for the antialiased edges, as the frame's own rows.
    const QRect dentro = r.toAlignedRect().adjusted(-2, -2, 2, 2);
    constexpr int linhasPorFaixa = 16;
    QRegion regiao;
    for (int y = dentro.top(); y <= dentro.bottom(); y += linhasPorFaixa) {
        const int base = qMin(y + linhasPorFaixa, dentro.bottom() + 1);
        const double esquerda = x0 - 0.36 * base;
        const double direita = x1 - 0.36 * y;
        const int e = qMax(dentro.left(), int(std::floor(esquerda)) - 2);
        const int d = qMin(dentro.right(), int(std::ceil(direita)) + 2);
        if (d >= e)
            regiao += QRect(e, y, d - e + 1, base - y);
    }
    return regiao;
}

void PainelCyber::refazerCamadas()
{
    const Tema* t = Tema::instancia();
    const QRectF r = molduraDe(this);
    const bool vivos = t->efeitosVivos();

    camadaMoldura = efeitos::camadaDe(this, height());
    efeitos::molduraComGlow(camadaMoldura, 15, t->painel(), t->bordaGlow(), vivos);

    // The title row only: the layer is blended on every frame.
    camadaTitulo = efeitos::camadaDe(this, qMin(height(), 64));
    if (!tituloAtual.isEmpty()) {
        QPainter p(&camadaTitulo);
        p.setRenderHint(QPainter::Antialiasing);
        p.setFont(t->fonteTitulo(21));
        efeitos::textoComBrilho(p, QRectF(r.x() + 16, r.y() + 10, r.width() - 32, 38), Qt::AlignLeft | Qt::AlignVCenter,
                                tituloAtual, t->ciano(), vivos, 2);
        p.setPen(QPen(t->bordaGlow(), 1));
        p.drawLine(QPointF(r.x() + 16, r.y() + 46), QPointF(r.x() + r.width() - 16, r.y() + 46));
    }
}

void PainelCyber::paintEvent(QPaintEvent* evento)
{
    if (efeitos::camadaVencida(camadaMoldura, this))
        refazerCamadas();

    const qreal escala = camadaMoldura.devicePixelRatio();
    const Tema* t = Tema::instancia();
    QPainter p(this);
    // The frame is copied over the repainted rectangles a few rows at a time:
    // the raster engine hands a clipped or tall copy to its thread pool, whose
    // wake-ups cost more than the copy itself. Well inside the border and its
    // glow the frame is the panel colour alone, so there the colour is laid
    // directly, which gives the same pixels without reading the picture.
    constexpr int linhasPorFatia = 48;
    const QRect miolo = rect().adjusted(18, 18, -18, -18);
    const QColor preenchimento = t->painel();
    const QRegion regiao = evento->region().intersected(rect());
    for (const QRect& parte : regiao) {
        const QRect dentro = parte.intersected(miolo);
        const QRegion pedacos = dentro.isEmpty() ? QRegion(parte) : QRegion(parte).subtracted(dentro);
        for (const QRect& pedaco : pedacos) {
            for (int y = pedaco.top(); y <= pedaco.bottom(); y += linhasPorFatia) {
                const QRect fatia(pedaco.left(), y, pedaco.width(), qMin(linhasPorFatia, pedaco.bottom() + 1 - y));
                const QRectF fonte(QPointF(fatia.topLeft()) * escala, QSizeF(fatia.size()) * escala);
                p.drawPixmap(QRectF(fatia), camadaMoldura, fonte);
            }
        }
        for (int y = dentro.top(); y <= dentro.bottom(); y += linhasPorFatia)
            p.fillRect(QRect(dentro.left(), y, dentro.width(), qMin(linhasPorFatia, dentro.bottom() + 1 - y)),
                       preenchimento);
    }
    if (t->efeitosVivos() && faseAtual <= 0.2)
        efeitos::brilhoPassante(p, molduraDe(this), 15, faseAtual / 0.2, t->ciano());
    if (!tituloAtual.isEmpty())
        p.drawPixmap(0, 0, camadaTitulo);
}

} // namespace zuna
