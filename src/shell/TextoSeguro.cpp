#include "shell/TextoSeguro.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTextDocument>
#include <QTextLayout>
#include <QToolTip>
#include <QWidget>

#include <algorithm>

namespace zuna {

namespace {

bool controleDeDirecao(char16_t c)
{
    return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0x200E || c == 0x200F || c == 0x061C;
}

// What a tooltip's lines may take of the screen's width: the screen less the
// tooltip's frame and padding on both sides.
int larguraDaDica()
{
    const QScreen* tela = QGuiApplication::primaryScreen();
    const int largura = tela ? tela->availableGeometry().width() : 1280;
    return qMax(120, largura - 40);
}

// `linha` (no line feed) broken into lines of at most `largura` pixels in
// `fonte`: between words, or anywhere in a word longer than a line.
QStringList quebrarLinha(const QString& linha, const QFont& fonte, int largura)
{
    QTextLayout disposicao(linha, fonte);
    QTextOption opcao;
    opcao.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    disposicao.setTextOption(opcao);
    QStringList saida;
    disposicao.beginLayout();
    for (QTextLine l = disposicao.createLine(); l.isValid(); l = disposicao.createLine()) {
        l.setLineWidth(largura);
        // The spaces a line breaks at end it (they take no room there): the
        // lines joined again are the text as it came.
        saida << linha.mid(l.textStart(), l.textLength());
    }
    disposicao.endLayout();
    return saida;
}

} // namespace

QString textoMostrado(const QString& texto)
{
    return dominio::textoLimitado(texto, kLetrasMostradas);
}

QString textoComPontas(const QString& texto, int maximo)
{
    maximo = qMax(3, maximo);
    if (texto.size() <= maximo)
        return texto;
    // The end is what tells apart names that share a long start (a series
    // of volumes, of rules): it keeps a third.
    qsizetype fim = maximo / 3;
    qsizetype inicio = maximo - fim - 1;
    if (texto.at(inicio - 1).isHighSurrogate())
        --inicio;
    if (texto.at(texto.size() - fim).isLowSurrogate())
        --fim;
    return texto.left(inicio) + QChar(0x2026) + texto.right(fim);
}

QString textoLimpo(const QString& texto, bool variasLinhas, int maximo)
{
    QString saida = dominio::textoLimitado(texto, maximo);
    saida.removeIf([](QChar c) { return controleDeDirecao(c.unicode()); });
    for (QChar& c : saida) {
        if (variasLinhas && c == QLatin1Char('\n'))
            continue;
        switch (c.category()) {
        case QChar::Other_Control:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph: c = QLatin1Char(' '); break;
        default: break;
        }
    }
    return saida;
}

QString textoIsolado(const QString& texto, bool variasLinhas)
{
    const QString limpo = textoLimpo(texto, variasLinhas);
    const bool daDireita = std::any_of(limpo.cbegin(), limpo.cend(), [](QChar c) {
        const QChar::Direction d = c.direction();
        return d == QChar::DirR || d == QChar::DirAL || d == QChar::DirAN;
    });
    return daDireita ? QChar(0x2068) + limpo + QChar(0x2069) : limpo;
}

QString dicaEmTextoSimples(const QString& texto)
{
    const QString limpo = textoLimpo(texto, true, kLetrasNaDica);
    const QFont fonte = QToolTip::font();
    const QFontMetrics medida(fonte);
    const int largura = larguraDaDica();
    const QStringList linhas = limpo.split(QLatin1Char('\n'));
    QStringList quebradas;
    bool quebrou = false;
    for (const QString& linha : linhas) {
        if (medida.horizontalAdvance(linha) <= largura) {
            quebradas << linha;
            continue;
        }
        quebradas << quebrarLinha(linha, fonte, largura);
        quebrou = true;
    }
    const QString dica = quebrou ? quebradas.join(QLatin1Char('\n')) : limpo;
    if (!Qt::mightBeRichText(dica))
        return dica;
    return Qt::convertFromPlainText(dica, Qt::WhiteSpaceNormal);
}

void definirDicaSimples(QWidget* widget, const QString& texto)
{
    if (widget)
        widget->setToolTip(dicaEmTextoSimples(texto));
}

} // namespace zuna
