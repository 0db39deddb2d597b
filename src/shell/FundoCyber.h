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

    // Draws the grid for the current size and theme on a pool thread; the
    // grid shown so far stays until it comes (gradeRefeita).
    void refazerGrade();

    // Scroll position in pixels, 0 to below 30 (for tests).
    double deslocamento() const { return deslocamentoAtual; }
    const QPixmap& grade() const { return gradeAtual; }
    // The grid shown is the one of the current size and theme.
    bool gradeEmDia() const;
    bool animacaoRodando() const { return idDoTimer != 0; }

signals:
    void gradeRefeita();

protected:
    void timerEvent(QTimerEvent* evento) override;
    void paintEvent(QPaintEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    void hideEvent(QHideEvent* evento) override;

private:
    // What a grid is drawn for: its size in logical pixels, colour and pixel ratio.
    struct MedidaDaGrade {
        QSize tamanho;
        QRgb cor = 0;
        qreal escala = 0;
        bool operator==(const MedidaDaGrade&) const = default;
    };
    MedidaDaGrade medidaAtual() const;

    void ajustarTimer();
    void copiarCamada(QPainter& p, const QRegion& regiao, const QPixmap& camada, const QPoint& origem) const;

    QPixmap gradeAtual;
    MedidaDaGrade medidaDaGrade;
    // At most one grid is drawn at a time; a resize meanwhile (a drag) asks
    // for the last size only, once that one is done.
    bool preparando = false;
    double deslocamentoAtual = 0.0;
    int idDoTimer = 0;

    // The grid already laid on the background colour (opaque, so it is copied
    // rather than blended) and the vignette, both kept between frames.
    QPixmap camadaGrade;
    QPixmap camadaVinheta;
};

} // namespace zuna
