#include "shell/PainelCyber.h"

#include "shell/Compasso.h"
#include "shell/Efeitos.h"
#include "shell/Tema.h"

#include <QHideEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QShowEvent>
#include <QTimerEvent>
#include <QVBoxLayout>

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

PainelCyber::PainelCyber(QWidget* pai) : PainelCyber(QString(), pai) {}

PainelCyber::PainelCyber(const QString& titulo, QWidget* pai) : QWidget(pai), tituloAtual(titulo)
{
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
        // Only the strip the band covers now and covered before changes.
        const QRect nova = faseAtual <= 0.2 ? areaDaFaixa(faseAtual / 0.2) : QRect();
        const QRect sujo = nova | faixaAnterior;
        faixaAnterior = nova;
        if (!sujo.isEmpty())
            update(sujo);
    }
}

// Bounding box of the slanted band at `posicao` (0 to 1), inside the frame.
QRect PainelCyber::areaDaFaixa(double posicao) const
{
    const QRectF r = molduraDe(this);
    const double b = r.width() / 2.0;
    const double x = r.left() - b + posicao * 2.0 * r.width();
    // The shear moves each row left by 0.36 y.
    const double esquerda = x - 0.36 * r.bottom();
    const double direita = x + b - 0.36 * r.top();
    const QRectF faixa(QPointF(esquerda, r.top()), QPointF(direita, r.bottom()));
    return faixa.intersected(r).toAlignedRect().adjusted(-2, -2, 2, 2);
}

void PainelCyber::refazerCamadas()
{
    const Tema* t = Tema::instancia();
    const QRectF r = molduraDe(this);
    const bool vivos = t->efeitosVivos();

    camadaMoldura = efeitos::camadaDe(this, height());
    {
        QPainter p(&camadaMoldura);
        efeitos::painelComGlow(p, r, 15, t->painel(), t->bordaGlow(), vivos);
    }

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
    QPainter p(this);
    // The frame is copied over the repainted rectangles a few rows at a time:
    // the raster engine hands a clipped or tall copy to its thread pool, whose
    // wake-ups cost more than the copy itself.
    constexpr int linhasPorFatia = 48;
    const QRegion regiao = evento->region().intersected(rect());
    for (const QRect& parte : regiao) {
        for (int y = parte.top(); y <= parte.bottom(); y += linhasPorFatia) {
            const QRect fatia(parte.left(), y, parte.width(), qMin(linhasPorFatia, parte.bottom() + 1 - y));
            const QRectF fonte(QPointF(fatia.topLeft()) * escala, QSizeF(fatia.size()) * escala);
            p.drawPixmap(QRectF(fatia), camadaMoldura, fonte);
        }
    }
    const Tema* t = Tema::instancia();
    if (t->efeitosVivos() && faseAtual <= 0.2)
        efeitos::brilhoPassante(p, molduraDe(this), 15, faseAtual / 0.2, t->ciano());
    if (!tituloAtual.isEmpty())
        p.drawPixmap(0, 0, camadaTitulo);
}

} // namespace zuna
