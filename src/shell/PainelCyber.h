#pragma once

#include <QPixmap>
#include <QRegion>
#include <QString>
#include <QWidget>

namespace zuna {

// Framed panel that holds each section of a screen: translucent fill, glowing
// border, optional title with a separator and, in neon, a light band that
// sweeps across it every 6 s. The sweep steps only while the panel is
// visible and the theme shows effects; every panel steps on one shared timer.
class PainelCyber : public QWidget {
    Q_OBJECT
public:
    explicit PainelCyber(QWidget* pai = nullptr);
    explicit PainelCyber(const QString& titulo, QWidget* pai = nullptr);
    ~PainelCyber() override;

    void definirAnimado(bool animado);
    bool animado() const { return animacaoLigada; }
    QString titulo() const { return tituloAtual; }

    // The area inside the frame that content may use.
    QRect areaConteudo() const;
    // Lays `conteudo` out inside the frame (a null widget is ignored).
    void definirConteudo(QWidget* conteudo);

    // Position of the sweep cycle, 0 to below 1 (for tests).
    double fase() const { return faseAtual; }
    // Whether the sweep is running now (for tests).
    bool animacaoRodando() const { return rodando; }

protected:
    void timerEvent(QTimerEvent* evento) override;
    void paintEvent(QPaintEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    void hideEvent(QHideEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    int margemDoTopo() const;
    void ajustarTimer();
    void avancar();
    void refazerCamadas();
    QRegion areaDaFaixa(double a, double b) const;

    QString tituloAtual;
    double faseAtual = 0.0;
    bool animacaoLigada = true;
    bool rodando = false;
    // Where the band was drawn last (0 to 1, negative: none), so that the
    // next frame clears it.
    double posicaoAnterior = -1.0;

    // Static layers kept between frames: the frame itself and the title.
    QPixmap camadaMoldura;
    QPixmap camadaTitulo;
};

} // namespace zuna
