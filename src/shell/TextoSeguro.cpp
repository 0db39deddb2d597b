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

QString textoCurto(const QString& texto, int maximo)
{
    return textoLimpo(textoComPontas(texto, maximo), false, maximo);
}

QString tituloDeColuna(const QString& titulo)
{
    return textoCurto(titulo, kLetrasDoTitulo);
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
    return dominio::textoSemControles(dominio::textoLimitado(texto, maximo), variasLinhas);
}

QString textoIsolado(const QString& texto, bool variasLinhas)
{
    return dominio::textoEntreIsolantes(textoLimpo(texto, variasLinhas));
}

QString textoParaCopiar(const QString& texto)
{
    // Controls (C0, DEL, C1), line and paragraph separators and the
    // direction controls the kit removes.
    const auto escondido = [](char16_t c) {
        if (c < 0x20)
            return true;
        return (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029 || (c >= 0x202A && c <= 0x202E)
            || (c >= 0x2066 && c <= 0x2069) || c == 0x200E || c == 0x200F || c == 0x061C;
    };
    // A text of megabytes with nothing to write out is handed back as it is.
    const auto primeiro = std::find_if(texto.cbegin(), texto.cend(), [&](QChar c) { return escondido(c.unicode()); });
    if (primeiro == texto.cend())
        return texto;
    QString saida;
    saida.reserve(texto.size() + 16);
    saida.append(QStringView(texto).left(primeiro - texto.cbegin()));
    for (auto i = primeiro; i != texto.cend(); ++i) {
        if (escondido(i->unicode()))
            saida += QStringLiteral("⟨U+%1⟩").arg(
                QString::number(i->unicode(), 16).toUpper().rightJustified(4, QLatin1Char('0')));
        else
            saida += *i;
    }
    return saida;
}

QString textoComControlesVisiveis(const QString& texto)
{
    QString saida;
    saida.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        char32_t ponto = texto.at(i).unicode();
        qsizetype largura = 1;
        if (QChar::isHighSurrogate(ponto) && i + 1 < texto.size() && texto.at(i + 1).isLowSurrogate()) {
            ponto = QChar::surrogateToUcs4(texto.at(i), texto.at(i + 1));
            largura = 2;
        }
        bool escondido = false;
        switch (QChar::category(ponto)) {
        case QChar::Other_Control:
        case QChar::Other_Format:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph: escondido = true; break;
        case QChar::Separator_Space: escondido = ponto != U' '; break;
        default: break;
        }
        // Right-to-left letters and Arabic digits are laid out right to left
        // and carry the figures and words beside them along: "ב 10 20 ג"
        // read "ג 20 10 ב". Written out, what is approved reads left to
        // right in the order it runs.
        switch (QChar::direction(ponto)) {
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirAN: escondido = true; break;
        default: break;
        }
        if (escondido)
            saida += QStringLiteral("⟨U+%1⟩").arg(
                QString::number(quint32(ponto), 16).toUpper().rightJustified(4, QLatin1Char('0')));
        else
            saida += QStringView(texto).mid(i, largura);
        i += largura - 1;
    }
    return saida;
}

QString textoEmLinhasLimitadas(const QString& texto)
{
    TextoEmLinhasLimitadas linhas;
    linhas.acrescentar(texto);
    return linhas.texto();
}

void TextoEmLinhasLimitadas::acrescentar(const QString& pedaco)
{
    // A pair of surrogates split between two pieces waits for its second half.
    QString junto;
    QStringView texto(pedaco);
    if (!metade.isNull()) {
        junto = metade + pedaco;
        metade.clear();
        texto = junto;
    }
    if (!texto.isEmpty() && texto.back().isHighSurrogate()) {
        metade = texto.back();
        texto.chop(1);
    }
    // Only what is kept is cleaned: a line of megabytes costs the search for
    // its end.
    qsizetype inicio = 0;
    while (inicio < texto.size()) {
        const qsizetype quebra = texto.indexOf(QLatin1Char('\n'), inicio);
        const qsizetype fim = quebra < 0 ? texto.size() : quebra;
        const qsizetype n = fim - inicio;
        qsizetype k = 0;
        if (letrasNaLinha <= kLetrasPorLinha) {
            k = qMin(n, kLetrasPorLinha - letrasNaLinha);
            if (k < n && k > 0 && texto.at(inicio + k - 1).isHighSurrogate())
                --k;
            // Tabs stay: a box lines up columns with them (a DNS answer's),
            // and they move nothing around.
            const QStringList partes = texto.mid(inicio, k).toString().split(QLatin1Char('\t'));
            for (qsizetype i = 0; i < partes.size(); ++i) {
                if (i > 0)
                    mostrado += QLatin1Char('\t');
                mostrado += dominio::textoSemControles(partes.at(i), false);
            }
            if (k < n)
                mostrado += QStringView(kFimDeLinhaCortada);
        }
        deixadas += n - k;
        letrasNaLinha += n; // past the bound once cut: the rest of the line is left out
        if (quebra < 0)
            break;
        mostrado += QLatin1Char('\n');
        letrasNaLinha = 0;
        inicio = quebra + 1;
    }
}

void TextoEmLinhasLimitadas::limpar()
{
    mostrado.clear();
    metade.clear();
    letrasNaLinha = 0;
    deixadas = 0;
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
    // A line too short to reach the width whatever its letters is not
    // measured: most tooltips (a clock, a figure) set at each refresh.
    const int maisLarga = qMax(1, medida.maxWidth());
    for (const QString& linha : linhas) {
        if (linha.size() <= largura / maisLarga || medida.horizontalAdvance(linha) <= largura) {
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
    if (!widget)
        return;
    // A screen sets the same tooltip again at each refresh: made once (while
    // the widget still shows the one made).
    static constexpr char kFonteDaDica[] = "zunaFonteDaDica";
    static constexpr char kDicaFeita[] = "zunaDicaFeita";
    const QVariant antes = widget->property(kFonteDaDica);
    if (antes.isValid() && antes.toString() == texto && widget->toolTip() == widget->property(kDicaFeita).toString())
        return;
    const QString dica = dicaEmTextoSimples(texto);
    widget->setToolTip(dica);
    widget->setProperty(kFonteDaDica, texto);
    widget->setProperty(kDicaFeita, dica);
}

} // namespace zuna
