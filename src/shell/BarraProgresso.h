#pragma once

#include <QColor>
#include <QPixmap>
#include <QWidget>

class QPainter;

namespace zuna {

// Thin horizontal bar showing a percentage; the fill eases toward each new value.
class BarraProgresso : public QWidget {
    Q_OBJECT
public:
    enum Estilo : int { Padrao = 0, Magenta = 1, Quente = 2, PorLimiar = 3 };

    explicit BarraProgresso(BarraProgresso::Estilo estilo = Padrao, QWidget* pai = nullptr);
    ~BarraProgresso() override;

    void definirAltura(int altura);
    // Level colour of a percentage: danger above 84, cyan below 60, warning between.
    static QColor corDoLimiar(int percentual);
    void definirValor(int valor);
    // From now on every value shows at once.
    void congelarAnimacao();

    int valor() const { return valorAlvo; }
    double mostrado() const { return valorMostrado; }
    bool animando() const { return emCompasso; }

protected:
    void timerEvent(QTimerEvent* evento) override;
    void paintEvent(QPaintEvent* evento) override;
    void hideEvent(QHideEvent* evento) override;

private:
    void iniciarSuavizacao();
    void pararSuavizacao();
    void suavizar();
    void desenhar(QPainter& p) const;
    // What a value looks like on screen: the filled length in whole device
    // pixels, -1 for an empty track.
    int comprimentoVisivel(double valor) const;

    Estilo estilo;
    int valorAlvo = 0;
    double valorMostrado = 0.0;
    // Easing: a step every 30 ms on the timer all moving bars share.
    bool emCompasso = false;
    bool animado = true;

    // The bar as last drawn, with the values it was drawn for: whatever
    // moves beneath a bar at rest repaints it from this picture. Dropped with
    // a theme change and while hidden.
    QPixmap imagem;
    double valorDaImagem = -1.0;
    int alvoDaImagem = -1;
    // What the last paint put on screen: an easing step that leaves it as it
    // is asks for no frame.
    int comprimentoPintado = -2;
    QSize tamanhoPintado;
};

} // namespace zuna
