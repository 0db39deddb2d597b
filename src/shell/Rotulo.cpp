#include "shell/Rotulo.h"

#include "shell/Acessibilidade.h"
#include "shell/Efeitos.h"
#include "shell/Tema.h"
#include "shell/TextoSeguro.h"

#include <QFontMetrics>
#include <QHelpEvent>
#include <QPainter>
#include <QTextLayout>
#include <QToolTip>
#include <QtMath>

namespace zuna {

namespace {

// A wrapped label breaks its lines between words, and inside a word only
// when the word is longer than a line: its text stays as written (no
// character is put in to let it break), so what is read aloud or compared is
// what was given.
QTextOption opcaoDeQuebra(int alinhamento)
{
    QTextOption opcao{Qt::Alignment(alinhamento)};
    opcao.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return opcao;
}

} // namespace

Rotulo::Rotulo(const QString& texto, int tamanho, Rotulo::Cor cor, QWidget* pai)
    : QWidget(pai), textoAtual(texto), mostrado(textoLimpo(texto)), tamanho(tamanho), cor(cor)
{
    acessibilidade::instalar();
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    connect(Tema::instancia(), &Tema::mudou, this, [this] {
        esquecerAlturas();
        updateGeometry();
        redesenhar();
    });
}

void Rotulo::definirTexto(const QString& texto)
{
    if (texto == textoAtual)
        return;
    // A new text of the same size (a clock, a counter, a cut label) leaves the
    // layout alone: only the label repaints.
    const QSize antes = quebraDeLinha ? QSize() : sizeHint();
    textoAtual = texto;
    mostrado = textoLimpo(texto, quebraDeLinha);
    esquecerAlturas();
    if (quebraDeLinha || sizeHint() != antes)
        updateGeometry();
    redesenhar();
    // A label is named by its text: a state word or a count that changes is
    // heard changing, and a line shown again is heard with its new words.
    acessibilidade::nomeMudou(this);
}

void Rotulo::definirCor(Rotulo::Cor novaCor)
{
    cor = novaCor;
    redesenhar();
}

void Rotulo::definirNegrito(bool valor)
{
    negrito = valor;
    esquecerAlturas();
    updateGeometry();
    redesenhar();
}

void Rotulo::definirBrilho(bool valor)
{
    brilho = valor;
    redesenhar();
}

void Rotulo::definirAlinhamento(int valor)
{
    alinhamento = valor;
    esquecerAlturas();
    redesenhar();
}

void Rotulo::definirCorte(bool valor)
{
    corte = valor;
    setSizePolicy(valor ? QSizePolicy::Ignored : QSizePolicy::Preferred, sizePolicy().verticalPolicy());
    updateGeometry();
    redesenhar();
}

void Rotulo::definirEspacamento(double valor)
{
    espacamento = valor;
    esquecerAlturas();
    updateGeometry();
    redesenhar();
}

void Rotulo::definirQuebraDeLinha(bool valor)
{
    if (valor == quebraDeLinha)
        return;
    quebraDeLinha = valor;
    mostrado = textoLimpo(textoAtual, quebraDeLinha);
    cortado.clear();
    larguraDoCortado = -1;
    esquecerAlturas();
    setSizePolicy(QSizePolicy::Preferred, valor ? QSizePolicy::MinimumExpanding : QSizePolicy::Fixed);
    updateGeometry();
    redesenhar();
}

void Rotulo::definirLinhasMaximas(int linhas)
{
    linhasMaximas = qMax(0, linhas);
    esquecerAlturas();
    updateGeometry();
    redesenhar();
}

QColor Rotulo::corAtual() const
{
    const Tema* t = Tema::instancia();
    switch (cor) {
    case Ciano:
        return t->ciano();
    case Magenta:
        return t->magenta();
    case Roxo:
        return t->roxo();
    case Texto:
        return t->texto();
    case Fraco:
        return t->textoFraco();
    case Ok:
        return t->ok();
    case Atencao:
        return t->atencao();
    case Perigo:
        return t->perigo();
    }
    return t->texto();
}

QFont Rotulo::fonte() const
{
    QFont f = Tema::instancia()->fonteMono(tamanho, negrito);
    if (espacamento > 0.0)
        f.setLetterSpacing(QFont::AbsoluteSpacing, espacamento);
    return f;
}

int Rotulo::larguraDeReferencia(int padrao) const
{
    // A widget that was never given a size has no width of its own yet.
    return (testAttribute(Qt::WA_Resized) && width() > 0) ? width() : padrao;
}

QSize Rotulo::sizeHint() const
{
    if (quebraDeLinha) {
        const int w = larguraDeReferencia(600);
        return QSize(w, heightForWidth(w));
    }
    const QFontMetrics m(fonte());
    return QSize(m.horizontalAdvance(mostrado) + 2, qMax(m.height(), tamanho + 6));
}

QSize Rotulo::minimumSizeHint() const
{
    if (quebraDeLinha)
        return QSize(120, heightForWidth(larguraDeReferencia(240)));
    if (corte) {
        const QFontMetrics m(fonte());
        return QSize(m.horizontalAdvance(QStringLiteral("…")) + 2, qMax(m.height(), tamanho + 6));
    }
    return sizeHint();
}

int Rotulo::heightForWidth(int w) const
{
    if (!quebraDeLinha || w <= 0 || mostrado.isEmpty())
        return tamanho + 6;
    for (const auto& [largura, altura] : alturas) {
        if (largura == w)
            return altura;
    }
    QTextLayout disposicao;
    disporLinhas(disposicao, w);
    qreal total = 0;
    for (int i = 0; i < disposicao.lineCount(); ++i)
        total += disposicao.lineAt(i).height();
    const int altura = qCeil(total) + 4;
    alturas[proximaAltura] = {w, altura};
    proximaAltura = (proximaAltura + 1) % int(alturas.size());
    return altura;
}

bool Rotulo::disporLinhas(QTextLayout& disposicao, int largura) const
{
    // Laid out as it is painted: between words, and anywhere inside a word
    // longer than the line (a fingerprint, a path, a name without spaces).
    QString texto = mostrado;
    texto.replace(QLatin1Char('\n'), QChar::LineSeparator);
    disposicao.setText(texto);
    disposicao.setFont(fonte());
    disposicao.setTextOption(opcaoDeQuebra(alinhamento));
    qreal total = 0;
    bool deixadas = false;
    disposicao.beginLayout();
    for (QTextLine linha = disposicao.createLine(); linha.isValid(); linha = disposicao.createLine()) {
        linha.setLineWidth(largura);
        linha.setPosition(QPointF(0, total));
        total += linha.height();
        if (linhasMaximas > 0 && disposicao.lineCount() == linhasMaximas) {
            deixadas = linha.textStart() + linha.textLength() < texto.size();
            break;
        }
    }
    disposicao.endLayout();
    return deixadas;
}

void Rotulo::esquecerAlturas()
{
    alturas.fill({0, 0});
    larguraDoCortado = -1;
}

bool Rotulo::deixaLinhas() const
{
    if (!quebraDeLinha || linhasMaximas <= 0 || mostrado.isEmpty() || width() <= 0)
        return false;
    QTextLayout disposicao;
    return disporLinhas(disposicao, width());
}

bool Rotulo::hasHeightForWidth() const
{
    return quebraDeLinha;
}

void Rotulo::redesenhar()
{
    imagem = QPixmap();
    update();
}

void Rotulo::hideEvent(QHideEvent* evento)
{
    QWidget::hideEvent(evento);
    imagem = QPixmap();   // a screen left for another keeps no pictures
}

void Rotulo::desenhar(QPainter& p) const
{
    p.setRenderHint(QPainter::Antialiasing);
    const QFont f = fonte();
    p.setFont(f);
    if (quebraDeLinha) {
        p.setPen(corAtual());
        QTextLayout disposicao;
        if (linhasMaximas <= 0 || !disporLinhas(disposicao, width())) {
            p.drawText(QRectF(rect()), mostrado, opcaoDeQuebra(alinhamento));
            return;
        }
        // The lines that fit, the last of them cut where the text goes on.
        const int ultima = disposicao.lineCount() - 1;
        for (int i = 0; i < ultima; ++i)
            disposicao.lineAt(i).draw(&p, QPointF(0, 0));
        const QTextLine linha = disposicao.lineAt(ultima);
        QString resto = disposicao.text().mid(linha.textStart());
        resto.replace(QChar::LineSeparator, QLatin1Char(' '));
        const QString cortada = QFontMetrics(f).elidedText(resto, Qt::ElideRight, width());
        p.drawText(QRectF(0, linha.y(), width(), linha.height()), Qt::AlignLeft | Qt::AlignVCenter, cortada);
        return;
    }
    efeitos::textoComBrilho(p, QRectF(0, 0, width(), height()), alinhamento, textoDesenhado(), corAtual(),
                            brilho && Tema::instancia()->efeitosVivos(), 1);
}

QString Rotulo::textoDesenhado() const
{
    if (!corte)
        return mostrado;
    if (larguraDoCortado != width()) {
        cortado = QFontMetrics(fonte()).elidedText(mostrado, Qt::ElideRight, width());
        larguraDoCortado = width();
    }
    return cortado;
}

bool Rotulo::event(QEvent* evento)
{
    // A text cut to its lines reads whole where the pointer rests (a
    // tooltip of the screen's own stays as it is).
    if (evento->type() == QEvent::ToolTip && toolTip().isEmpty() && deixaLinhas()) {
        QToolTip::showText(static_cast<QHelpEvent*>(evento)->globalPos(), dicaEmTextoSimples(textoAtual), this);
        return true;
    }
    return QWidget::event(evento);
}

void Rotulo::paintEvent(QPaintEvent*)
{
    if (textoAtual.isEmpty())
        return;
    if (efeitos::camadaVencida(imagem, this)) {
        imagem = efeitos::camadaDe(this);
        QPainter c(&imagem);
        desenhar(c);
    }
    QPainter p(this);
    p.drawPixmap(0, 0, imagem);
}

} // namespace zuna
