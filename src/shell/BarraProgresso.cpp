#include "shell/BarraProgresso.h"

#include "shell/Efeitos.h"

#include "shell/Compasso.h"
#include "shell/Tema.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTimerEvent>

#include <cmath>

namespace zuna {

namespace {

constexpr int tempoDaSuavizacao = 30; // ms

Compasso* compasso()
{
    return Compasso::de("BarraProgresso", tempoDaSuavizacao);
}

} // namespace

BarraProgresso::BarraProgresso(BarraProgresso::Estilo estilo, QWidget* pai) : QWidget(pai), estilo(estilo)
{
    setFixedHeight(8);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(Tema::instancia(), &Tema::mudou, this, [this] {
        imagem = QPixmap();
        update();
    });
}

BarraProgresso::~BarraProgresso()
{
    pararSuavizacao();
}

void BarraProgresso::iniciarSuavizacao()
{
    if (emCompasso)
        return;
    emCompasso = true;
    compasso()->entrar(this, [this] { suavizar(); });
}

void BarraProgresso::pararSuavizacao()
{
    if (!emCompasso)
        return;
    emCompasso = false;
    compasso()->sair(this);
}

void BarraProgresso::definirAltura(int altura)
{
    setFixedHeight(altura < 4 ? 3 : altura);
}

QColor BarraProgresso::corDoLimiar(int percentual)
{
    const Tema* t = Tema::instancia();
    if (percentual > 84)
        return t->perigo();
    if (percentual < 60)
        return t->ciano();
    return t->atencao();
}

void BarraProgresso::definirValor(int valor)
{
    valorAlvo = qBound(0, valor, 100);
    if (!animado) {
        if (valorMostrado != valorAlvo) {
            valorMostrado = valorAlvo;
            update();
        }
        return;
    }
    if (emCompasso)
        return;
    if (qFuzzyCompare(valorMostrado + 1.0, valorAlvo + 1.0))
        return;
    // A bar that is not on screen has nothing to ease: it takes the value at once.
    if (!isVisible()) {
        valorMostrado = valorAlvo;
        update();
        return;
    }
    iniciarSuavizacao();
}

void BarraProgresso::congelarAnimacao()
{
    animado = false;
    pararSuavizacao();
    valorMostrado = valorAlvo;
    update();
}

void BarraProgresso::hideEvent(QHideEvent* evento)
{
    QWidget::hideEvent(evento);
    imagem = QPixmap();
    if (emCompasso) {
        pararSuavizacao();
        valorMostrado = valorAlvo;
    }
}

void BarraProgresso::timerEvent(QTimerEvent* evento)
{
    QWidget::timerEvent(evento);
}

void BarraProgresso::suavizar()
{
    const double d = valorAlvo - valorMostrado;
    if (std::abs(d) < 0.5) {
        valorMostrado = valorAlvo;
        pararSuavizacao();
        update();   // the exact end value, whatever the steps before showed
        return;
    }
    valorMostrado += d * 0.22;
    // A step that moves the end of the fill by less than a device pixel, with
    // the colour it had, would repaint the same picture: the bar waits for a
    // step that shows.
    const bool outraCor = estilo == PorLimiar && corDoLimiar(valorAlvo) != corDoLimiar(alvoDaImagem);
    if (outraCor || size() != tamanhoPintado || comprimentoVisivel(valorMostrado) != comprimentoPintado)
        update();
}

int BarraProgresso::comprimentoVisivel(double valor) const
{
    if (valor <= 0.01)
        return -1;
    const double preenchido = qMax(width() * valor / 100.0, double(height()));
    return qRound(preenchido * devicePixelRatioF());
}

void BarraProgresso::paintEvent(QPaintEvent*)
{
    const bool outroTamanho = efeitos::camadaVencida(imagem, this);
    if (outroTamanho || valorDaImagem != valorMostrado || alvoDaImagem != valorAlvo) {
        if (outroTamanho)
            imagem = efeitos::camadaDe(this);
        else
            imagem.fill(Qt::transparent);   // easing redraws the same picture on every step
        QPainter c(&imagem);
        desenhar(c);
        valorDaImagem = valorMostrado;
        alvoDaImagem = valorAlvo;
    }
    comprimentoPintado = comprimentoVisivel(valorMostrado);
    tamanhoPintado = size();
    QPainter p(this);
    p.drawPixmap(0, 0, imagem);
}

void BarraProgresso::desenhar(QPainter& p) const
{
    const Tema* t = Tema::instancia();
    const double w = width();
    const double h = height();
    const double r = h / 2.0;
    p.setRenderHint(QPainter::Antialiasing);

    QColor trilho = t->varianteAtual() == Tema::Claro ? t->texto() : QColor(255, 255, 255);
    trilho.setAlpha(t->varianteAtual() == Tema::Claro ? 30 : 26);
    p.setPen(Qt::NoPen);
    p.setBrush(trilho);
    p.drawRoundedRect(QRectF(0, 0, w, h), r, r);

    if (valorMostrado <= 0.01)
        return;

    const double preenchido = qMax(w * valorMostrado / 100.0, h);
    QPainterPath forma;
    forma.addRoundedRect(QRectF(0, 0, preenchido, h), r, r);

    QColor inicio;
    QColor fim;
    QColor brilho;
    switch (estilo) {
    case Magenta:
        inicio = t->magenta();
        fim = t->roxo();
        brilho = t->magenta();
        break;
    case Quente:
        inicio = t->atencao();
        fim = QColor(253, 126, 20);
        brilho = t->atencao();
        break;
    case PorLimiar:
        inicio = fim = brilho = corDoLimiar(valorAlvo);
        break;
    case Padrao:
    default:
        inicio = t->roxo();
        fim = t->ciano();
        brilho = t->ciano();
        break;
    }
    QLinearGradient gradiente(QPointF(0, 0), QPointF(preenchido, 0));
    gradiente.setColorAt(0.0, inicio);
    gradiente.setColorAt(1.0, fim);

    if (t->efeitosVivos()) {
        brilho.setAlpha(45);
        p.setPen(QPen(brilho, 4));
        p.setBrush(Qt::NoBrush);
        p.drawPath(forma);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(gradiente);
    p.drawPath(forma);
}

} // namespace zuna
