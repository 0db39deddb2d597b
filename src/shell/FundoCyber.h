#pragma once

#include <QPixmap>
#include <QWidget>

class QPainter;
class QRegion;

namespace zuna {

// Animated backdrop of the top-level windows: the theme's background colour
// and, in neon, a perspective grid that scrolls slowly upward under a
// vignette. The scroll timer runs only while the grid is shown.
class FundoCyber : public QWidget {
    Q_OBJECT
public:
    explicit FundoCyber(QWidget* pai = nullptr);

    void refazerGrade();

    // Scroll position in pixels, 0 to below 30 (for tests).
    double deslocamento() const { return deslocamentoAtual; }
    const QPixmap& grade() const { return gradeAtual; }
    bool animacaoRodando() const { return idDoTimer != 0; }

protected:
    void timerEvent(QTimerEvent* evento) override;
    void paintEvent(QPaintEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    void hideEvent(QHideEvent* evento) override;

private:
    void ajustarTimer();
    void copiarCamada(QPainter& p, const QRegion& regiao, const QPixmap& camada, const QPoint& origem) const;

    QPixmap gradeAtual;
    double deslocamentoAtual = 0.0;
    int idDoTimer = 0;

    // The grid already laid on the background colour (opaque, so it is copied
    // rather than blended) and the vignette, both kept between frames.
    QPixmap camadaGrade;
    QPixmap camadaVinheta;
};

} // namespace zuna
