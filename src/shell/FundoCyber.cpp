#include "shell/FundoCyber.h"

#include "shell/Efeitos.h"
#include "shell/Tema.h"

#include <QPaintEvent>
#include <QPainter>
#include <QTimerEvent>

namespace zuna {

namespace {

constexpr int tempoDaRolagem = 50; // ms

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

void FundoCyber::refazerGrade()
{
    if (width() <= 0 || height() <= 0)
        return;
    QColor cor = Tema::instancia()->ciano();
    cor.setAlpha(13);
    gradeAtual = efeitos::gradePerspectiva(QSize(width(), height() + 60), cor, devicePixelRatioF());
    camadaGrade = QPixmap();
}

void FundoCyber::resizeEvent(QResizeEvent* evento)
{
    QWidget::resizeEvent(evento);
    refazerGrade();
    camadaVinheta = QPixmap();
}

// The grid moves a whole pixel every tenth tick; only then does the picture
// change, so only then is it repainted. Without the grid nothing moves.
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
    deslocamentoAtual += 0.1;
    if (deslocamentoAtual >= 30.0)
        deslocamentoAtual = 0.0;
    if (int(deslocamentoAtual) != antes)
        update();
}

void FundoCyber::paintEvent(QPaintEvent* evento)
{
    const Tema* t = Tema::instancia();
    QPainter p(this);
    p.fillRect(evento->rect(), t->fundo());
    if (!t->efeitosVivos())
        return;
    if (gradeAtual.isNull())
        refazerGrade();
    if (camadaGrade.isNull() && !gradeAtual.isNull()) {
        camadaGrade = QPixmap(gradeAtual.size());
        camadaGrade.setDevicePixelRatio(gradeAtual.devicePixelRatio());
        camadaGrade.fill(t->fundo());
        QPainter g(&camadaGrade);
        g.drawPixmap(0, 0, gradeAtual);
    }
    p.drawPixmap(QPointF(0, -int(deslocamentoAtual)), camadaGrade);

    const qreal escala = devicePixelRatioF();
    if (camadaVinheta.isNull() || camadaVinheta.devicePixelRatio() != escala
        || camadaVinheta.deviceIndependentSize().toSize() != size()) {
        camadaVinheta = QPixmap(qMax(1, qRound(width() * escala)), qMax(1, qRound(height() * escala)));
        camadaVinheta.setDevicePixelRatio(escala);
        camadaVinheta.fill(Qt::transparent);
        QPainter v(&camadaVinheta);
        efeitos::vinheta(v, QRectF(0, 0, width(), height()), t->fundo());
    }
    p.drawPixmap(0, 0, camadaVinheta);
}

} // namespace zuna
