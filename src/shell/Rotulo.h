#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <array>
#include <utility>

class QPainter;
class QTextLayout;

namespace zuna {

// The kit's painted text label: one line or word-wrapped, in the kit's
// fixed-pitch font, in one of eight theme colours. Text is always plain.
class Rotulo : public QWidget {
    Q_OBJECT
public:
    enum Cor : int { Ciano = 0, Magenta = 1, Roxo = 2, Texto = 3, Fraco = 4, Ok = 5, Atencao = 6, Perigo = 7 };

    // The most lines a wrapped label shows unless told otherwise
    // (definirLinhasMaximas): a status, a summary or a description the
    // appliance sends takes no more of the screen than this, whatever its
    // length, while the client's own notes and explanations fit in it.
    static constexpr int kLinhasMaximas = 5;

    Rotulo(const QString& texto, int tamanho, Rotulo::Cor cor, QWidget* pai = nullptr);

    // The text as given, shown cleaned (textoLimpo): bounded, a long one cut,
    // with no direction control to turn the words around and no control
    // character; line feeds break lines only in a wrapped label
    // (definirQuebraDeLinha), the place for text of several lines, and are
    // spaces on one line. It is measured and painted so, while texto() keeps
    // it whole.
    void definirTexto(const QString& texto);
    QString texto() const { return textoAtual; }
    // What the label lays out and paints: its text, cut at its width when it
    // cuts (definirCorte).
    QString textoDesenhado() const;
    void definirCor(Rotulo::Cor cor);
    void definirNegrito(bool negrito);
    void definirBrilho(bool brilho);
    void definirAlinhamento(int alinhamento);
    void definirCorte(bool corte);
    void definirEspacamento(double espacamento);
    void definirQuebraDeLinha(bool quebra);
    // A wrapped label shows at most `linhas` lines (kLinhasMaximas until
    // told; 0: as many as its text takes); the last one shown ends in "…"
    // when the text goes on, and the text reads whole in its tooltip.
    // Outside text then never makes the window taller than the screen.
    void definirLinhasMaximas(int linhas);
    // Whether the wrapped text goes on past the lines shown at the label's
    // width (the tooltip then reads it whole).
    bool deixaLinhas() const;

    QColor corAtual() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int w) const override;
    bool hasHeightForWidth() const override;

protected:
    bool event(QEvent* evento) override;
    void paintEvent(QPaintEvent* evento) override;
    void hideEvent(QHideEvent* evento) override;

private:
    QFont fonte() const;
    int larguraDeReferencia(int padrao) const;
    void esquecerAlturas();
    void desenhar(QPainter& p) const;
    // The wrapped text laid out at `largura`, at most linhasMaximas lines;
    // true when lines were left out.
    bool disporLinhas(QTextLayout& disposicao, int largura) const;
    void redesenhar();

    QString textoAtual;
    QString mostrado; // textoAtual bounded: what is measured and painted
    int tamanho;
    Cor cor;
    bool negrito = false;
    bool brilho = false;
    bool corte = false;
    bool quebraDeLinha = false;
    int linhasMaximas = kLinhasMaximas;
    double espacamento = 0.0;
    int alinhamento = Qt::AlignLeft | Qt::AlignVCenter;

    // The label as last drawn (text, halo and all) on a transparent picture
    // of the widget's size: a label repaints far more often than it changes
    // (whatever moves beneath it repaints it), and laying the picture costs a
    // fraction of shaping and drawing the text again, nine times with a halo.
    // Dropped on every change and while hidden.
    QPixmap imagem;

    // Heights of the wrapped text measured last, by width: one layout pass
    // asks for the same few widths many times over, and laying out a long
    // text is what a screen full of notes spent its time on. Forgotten on
    // every change that moves the lines.
    mutable std::array<std::pair<int, int>, 4> alturas{};
    mutable int proximaAltura = 0;
    // The text cut at the width it was last cut for: a label repainted at
    // the same width (a new picture after a theme change, a show) cuts it
    // once.
    mutable QString cortado;
    mutable int larguraDoCortado = -1;
};

} // namespace zuna
