#include "shell/FundoCyber.h"

#include "shell/Efeitos.h"
#include "shell/TabelaEmLote.h"
#include "shell/Tema.h"

#include <QPaintEvent>
#include <QPainter>
#include <QTimerEvent>

#include <cmath>

namespace zuna {

namespace {

// The grid climbs 2 pixels a second: 0.1 pixel every 50 ms. It is drawn on
// whole pixels, so the timer only wakes when the picture moves: a whole
// pixel every tenth 50 ms step (500 ms).
constexpr int passosPorPixel = 10;
constexpr int tempoDaRolagem = 50 * passosPorPixel; // ms

} // namespace

FundoCyber::FundoCyber(QWidget* pai) : QWidget(pai)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(Tema::instancia(), &Tema::mudou, this, [this] {
        refazerGrade();
        camadaGrade = QPixmap();
        camadaVinheta = QPixmap();
        ajustarTimer();
        update();
    });
    ajustarTimer();
}

FundoCyber::MedidaDaGrade FundoCyber::medidaAtual() const
{
    QColor cor = Tema::instancia()->ciano();
    cor.setAlpha(13);
    return {QSize(width(), height() + 60), cor.rgba(), devicePixelRatioF()};
}

bool FundoCyber::gradeEmDia() const
{
    return !gradeAtual.isNull() && medidaDaGrade == medidaAtual();
}

void FundoCyber::refazerGrade()
{
    if (width() <= 0 || height() <= 0 || preparando || gradeEmDia())
        return;
    preparando = true;
    const MedidaDaGrade medida = medidaAtual();
    tabelaEmLote::montarEmSegundoPlano<QImage>(
        this,
        [medida] { return efeitos::gradePerspectiva(medida.tamanho, QColor::fromRgba(medida.cor), medida.escala); },
        [this, medida](QImage& imagem) {
            preparando = false;
            gradeAtual = QPixmap::fromImage(std::move(imagem));
            medidaDaGrade = medida;
            camadaGrade = QPixmap();
            update();
            // The widget changed size or theme while this one was drawn.
            refazerGrade();
            if (!preparando)
                emit gradeRefeita();
        });
}

void FundoCyber::resizeEvent(QResizeEvent* evento)
{
    QWidget::resizeEvent(evento);
    refazerGrade();
    camadaVinheta = QPixmap();
}

// The grid moves a whole pixel on every tick; without the grid nothing moves.
void FundoCyber::ajustarTimer()
{
    const bool rodar = isVisible() && Tema::instancia()->efeitosVivos();
    if (rodar && idDoTimer == 0) {
        idDoTimer = startTimer(tempoDaRolagem, Qt::CoarseTimer);
    } else if (!rodar && idDoTimer != 0) {
        killTimer(idDoTimer);
        idDoTimer = 0;
    }
}

void FundoCyber::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    ajustarTimer();
}

void FundoCyber::hideEvent(QHideEvent* evento)
{
    QWidget::hideEvent(evento);
    if (idDoTimer != 0) {
        killTimer(idDoTimer);
        idDoTimer = 0;
    }
}

void FundoCyber::timerEvent(QTimerEvent* evento)
{
    if (evento->timerId() != idDoTimer || idDoTimer == 0) {
        QWidget::timerEvent(evento);
        return;
    }
    const int antes = int(deslocamentoAtual);
    deslocamentoAtual += 0.1 * passosPorPixel;
    if (deslocamentoAtual >= 30.0)
        deslocamentoAtual = 0.0;
    const int agora = int(deslocamentoAtual);
    if (agora == antes)
        return;
    // The grid's first line lies at 30 % of the pixmap's height, so above it
    // (less the scroll and the antialiased pen) nothing moves.
    const int topo = qMax(0, int(std::floor(0.3 * (height() + 60) - 0.5)) - qMax(antes, agora) - 2);
    update(QRect(0, topo, width(), height() - topo));
}

// Copies `camada` (drawn with its top-left corner at `origem`) onto the parts
// of the widget that `regiao` holds, rectangle by rectangle and a few rows at
// a time: a clipped or tall copy is handed by the raster engine to its thread
// pool, whose wake-ups cost more than these small copies.
void FundoCyber::copiarCamada(QPainter& p, const QRegion& regiao, const QPixmap& camada, const QPoint& origem) const
{
    constexpr int linhasPorFatia = 48;
    const qreal escala = camada.devicePixelRatio();
    const QRect limite = QRect(origem, camada.deviceIndependentSize().toSize());
    for (const QRect& parte : regiao) {
        const QRect alvo = parte.intersected(limite);
        for (int y = alvo.top(); y <= alvo.bottom(); y += linhasPorFatia) {
            const QRect fatia(alvo.left(), y, alvo.width(), qMin(linhasPorFatia, alvo.bottom() + 1 - y));
            const QRectF fonte(QPointF(fatia.topLeft() - origem) * escala, QSizeF(fatia.size()) * escala);
            p.drawPixmap(QRectF(fatia), camada, fonte);
        }
    }
}

void FundoCyber::paintEvent(QPaintEvent* evento)
{
    const Tema* t = Tema::instancia();
    QPainter p(this);
    const QRegion regiao = evento->region().intersected(rect());
    const auto pintarFundo = [&] {
        for (const QRect& parte : regiao)
            p.fillRect(parte, t->fundo());
    };
    if (!t->efeitosVivos()) {
        pintarFundo();
        return;
    }
    refazerGrade();
    if (camadaGrade.isNull() && !gradeAtual.isNull()) {
        camadaGrade = QPixmap(gradeAtual.size());
        camadaGrade.setDevicePixelRatio(gradeAtual.devicePixelRatio());
        camadaGrade.fill(t->fundo());
        QPainter g(&camadaGrade);
        g.drawPixmap(0, 0, gradeAtual);
    }
    // The grid layer is opaque and taller than the widget by more than the
    // scroll: where it covers the widget, filling the colour first would be
    // overwritten pixel for pixel.
    const QPoint origem(0, -int(deslocamentoAtual));
    if (camadaGrade.isNull() || !QRect(origem, camadaGrade.deviceIndependentSize().toSize()).contains(rect()))
        pintarFundo();
    if (!camadaGrade.isNull())
        copiarCamada(p, regiao, camadaGrade, origem);

    if (efeitos::camadaVencida(camadaVinheta, this)) {
        camadaVinheta = efeitos::camadaDe(this);
        QPainter v(&camadaVinheta);
        efeitos::vinheta(v, QRectF(0, 0, width(), height()), t->fundo());
    }
    copiarCamada(p, regiao, camadaVinheta, QPoint(0, 0));
}

} // namespace zuna
