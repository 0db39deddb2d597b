#include "shell/DelegadoDaTabela.h"

#include "shell/BotaoCyber.h"
#include "shell/BotaoDeAcao.h"
#include "shell/CaixaPintada.h"
#include "shell/ModeloDaTabela.h"
#include "shell/TextoSeguro.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>

namespace zuna {

namespace {

// Cells that hold badges or actions lay them out where the kit's action
// cell placed its widgets (inside the item padding of 6, then a margin of 3),
// 3 pixels apart, left-aligned, vertically centred in the row.
constexpr int kMargemDaCelula = 6 + 3;
constexpr int kEspacoNaCelula = 3;
// A switch takes the room of a text-less QCheckBox under the theme's style
// sheet: its box at the left of 22 pixels.
constexpr int kLarguraDaCaixa = 22;
// What a compact badge gives up of zuna::Selo's side padding (8 + 8).
constexpr int kFolgaDoSeloCompacto = 8;

QSize tamanhoDaAcao(const AcaoDaLinha& acao)
{
    switch (acao.forma) {
    case AcaoDaLinha::Forma::Icone: return QSize(BotaoDeAcao::kLado, BotaoDeAcao::kLado);
    case AcaoDaLinha::Forma::Texto: return BotaoCyber::tamanhoPara(acao.texto, true);
    case AcaoDaLinha::Forma::Caixa: return QSize(kLarguraDaCaixa, caixaPintada::tamanho().height());
    }
    return QSize();
}

// Places items of `tamanhos` in `celula` from `inicio` on (a cell's left
// margin when 0).
QList<QRect> disporNaCelula(const QRect& celula, const QList<QSize>& tamanhos, int inicio = 0)
{
    QList<QRect> saida;
    saida.reserve(tamanhos.size());
    int x = celula.left() + (inicio > 0 ? inicio : kMargemDaCelula);
    for (const QSize& t : tamanhos) {
        saida.append(QRect(x, celula.top() + (celula.height() - t.height()) / 2, t.width(), t.height()));
        x += t.width() + kEspacoNaCelula;
    }
    return saida;
}

QSize tamanhoDaFileira(const QList<QSize>& tamanhos, int inicio = 0)
{
    int largura = inicio > 0 ? inicio : kMargemDaCelula;
    int altura = 0;
    for (const QSize& t : tamanhos) {
        largura += t.width() + kEspacoNaCelula;
        altura = qMax(altura, t.height());
    }
    if (!tamanhos.isEmpty())
        largura -= kEspacoNaCelula;
    return QSize(largura + kMargemDaCelula, altura + 4);
}

QList<QSize> tamanhosDasAcoes(const QList<AcaoDaLinha>& acoes)
{
    QList<QSize> saida;
    saida.reserve(acoes.size());
    for (const AcaoDaLinha& a : acoes)
        saida.append(tamanhoDaAcao(a));
    return saida;
}

QList<QSize> tamanhosDosSelos(const QList<SeloDaCelula>& selos)
{
    QList<QSize> saida;
    saida.reserve(selos.size());
    for (const SeloDaCelula& s : selos)
        saida.append(Selo::tamanhoPara(s.texto) - QSize(s.compacto ? kFolgaDoSeloCompacto : 0, 0));
    return saida;
}

// The badges keep their whole row (after the text's gap) and the cell's
// right margin; the text is what gives way.
int espacoDosSelos(const QList<QSize>& tamanhos)
{
    if (tamanhos.isEmpty())
        return 0;
    return tamanhoDaFileira(tamanhos).width() - kMargemDaCelula + DelegadoDaTabela::kRecuoDaNotaX;
}

// Where the badges of a cell start: after its text, when it has one.
int inicioDosSelos(const QFontMetrics& medida, const QString& texto)
{
    return texto.isEmpty() ? 0 : medida.horizontalAdvance(texto) + 2 * DelegadoDaTabela::kRecuoDaNotaX;
}

} // namespace

DelegadoDaTabela::DelegadoDaTabela(TabelaCyber* tabela) : QStyledItemDelegate(tabela), tabela(tabela)
{
}

int DelegadoDaTabela::larguraDosSelos(const QList<SeloDaCelula>& selos)
{
    return espacoDosSelos(tamanhosDosSelos(selos));
}

int DelegadoDaTabela::larguraDasAcoes(const QList<AcaoDaLinha>& acoes)
{
    return tamanhoDaFileira(tamanhosDasAcoes(acoes)).width();
}

int DelegadoDaTabela::larguraComSelos(int larguraDoTexto, const QList<SeloDaCelula>& selos)
{
    const int inicio = larguraDoTexto > 0 ? larguraDoTexto + 2 * kRecuoDaNotaX : 0;
    if (selos.isEmpty())
        return inicio;
    return tamanhoDaFileira(tamanhosDosSelos(selos), inicio).width();
}

QList<QRect> DelegadoDaTabela::lugaresDasAcoes(const QRect& celula, const QList<AcaoDaLinha>& acoes)
{
    return disporNaCelula(celula, tamanhosDasAcoes(acoes));
}

DisposicaoDaCelula DelegadoDaTabela::disporTextoESelos(const QRect& celula, const QFontMetrics& medida,
                                                       const QString& texto, const QList<SeloDaCelula>& selos,
                                                       Qt::TextElideMode corte, int diferenca, int comumNoFim)
{
    const QList<QSize> tamanhos = tamanhosDosSelos(selos);
    DisposicaoDaCelula saida;
    saida.areaDoTexto = celula.adjusted(kRecuoDaNotaX, 0, 0, 0);
    if (!tamanhos.isEmpty())
        saida.areaDoTexto.setWidth(qMax(0, celula.width() - kRecuoDaNotaX - espacoDosSelos(tamanhos)));
    // A cell is one line: a text of several (a name the appliance sent
    // with a line feed) shows its first, cut short, as the cells without
    // badges do. A long text is bounded before it is measured.
    const QString mostrado = textoLimpo(texto, true);
    const QString primeira = mostrado.section(QLatin1Char('\n'), 0, 0);
    const bool variasLinhas = primeira.size() != mostrado.size();
    saida.texto = primeira;
    if (variasLinhas || (!mostrado.isEmpty() && medida.horizontalAdvance(primeira) > saida.areaDoTexto.width())) {
        saida.texto = !variasLinhas && corte == Qt::ElideLeft && diferenca >= 0
            ? cortarOndeDifere(medida, primeira, saida.areaDoTexto.width(), diferenca, comumNoFim)
            : medida.elidedText(variasLinhas ? primeira + QChar(0x2026) : primeira,
                                variasLinhas ? Qt::ElideRight : corte, saida.areaDoTexto.width());
        saida.cortado = true;
    }
    saida.selos = disporNaCelula(celula, tamanhos, inicioDosSelos(medida, saida.texto));
    return saida;
}

void DelegadoDaTabela::paint(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const
{
    QStyleOptionViewItem o = opcao;
    // The selected row shows where the keyboard is; no dotted frame.
    o.state &= ~QStyle::State_HasFocus;
    const ModeloDaTabela* m = tabela->modelo;
    const int linha = indice.row();
    const int coluna = indice.column();
    const bool nota = m->nota(linha);
    const bool temAcoes = m->acoes.contains(coluna);
    const bool temSelos = m->selos.contains(coluna);
    if (!nota && !temAcoes && !temSelos) {
        QStyledItemDelegate::paint(p, o, indice);
        return;
    }
    initStyleOption(&o, indice);
    const QString texto = textoMostrado(m->texto(linha, coluna));
    o.text.clear();
    const QWidget* vista = o.widget;
    QStyle* estilo = vista ? vista->style() : QApplication::style();
    estilo->drawControl(QStyle::CE_ItemViewItem, &o, p, vista);

    const QColor corDoTexto = o.palette.color(QPalette::Text);
    if (nota) {
        p->save();
        p->setFont(o.font);
        p->setPen(corDoTexto);
        p->drawText(areaDaNota(o.rect), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, texto);
        p->restore();
        return;
    }
    if (temAcoes) {
        const QList<AcaoDaLinha> acoes = m->acoesDe(linha, coluna);
        const QList<QRect> lugares = lugaresDasAcoes(o.rect, acoes);
        for (int i = 0; i < acoes.size(); ++i) {
            const TabelaCyber::PosicaoDaAcao aqui{linha, coluna, i};
            const bool sobre = tabela->sobre == aqui;
            const bool pressionada = tabela->pressionada == aqui && tabela->dentroDaPressionada;
            pintarAcao(*p, lugares.at(i), acoes.at(i), sobre, pressionada);
        }
        // A row with no action there shows the cell's own text instead
        // ("é o dono", "—").
        if (!acoes.isEmpty())
            return;
    }
    const QList<SeloDaCelula> selos = m->selosDe(linha, coluna);
    const ModeloDaTabela::Diferenca diferenca = tabela->tipoDaColuna(coluna) == TipoDeColuna::Caminho
        ? m->diferencaDe(linha, coluna)
        : ModeloDaTabela::Diferenca{};
    const DisposicaoDaCelula disposicao =
        disporTextoESelos(o.rect, QFontMetrics(o.font), texto, selos, cortePara(tabela->tipoDaColuna(coluna)),
                          diferenca.inicio, diferenca.comumNoFim);
    p->save();
    p->setClipRect(o.rect, Qt::IntersectClip);
    if (!disposicao.texto.isEmpty()) {
        p->setFont(o.font);
        p->setPen(corDoTexto);
        p->drawText(disposicao.areaDoTexto, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                    textoIsolado(disposicao.texto));
    }
    for (int i = 0; i < selos.size(); ++i)
        Selo::pintar(*p, disposicao.selos.at(i), selos.at(i).texto, selos.at(i).tom);
    p->restore();
}

QSize DelegadoDaTabela::sizeHint(const QStyleOptionViewItem& opcao, const QModelIndex& indice) const
{
    const ModeloDaTabela* m = tabela->modelo;
    const int linha = indice.row();
    const int coluna = indice.column();
    // A note spans every column: it never widens the column it starts in.
    if (m->nota(linha))
        return QSize(0, kAlturaDaLinha);
    if (m->acoes.contains(coluna)) {
        const QList<AcaoDaLinha> acoes = m->acoesDe(linha, coluna);
        if (!acoes.isEmpty() || m->texto(linha, coluna).isEmpty())
            return tamanhoDaFileira(tamanhosDasAcoes(acoes));
    }
    if (m->selos.contains(coluna)) {
        const QFontMetrics medida(opcao.font);
        const QString texto = textoLimpo(m->texto(linha, coluna), true).section(QLatin1Char('\n'), 0, 0);
        const int inicio = inicioDosSelos(medida, texto);
        const QList<SeloDaCelula> selos = m->selosDe(linha, coluna);
        if (selos.isEmpty())
            return QSize(inicio, kAlturaDaLinha);
        return tamanhoDaFileira(tamanhosDosSelos(selos), inicio);
    }
    return QStyledItemDelegate::sizeHint(opcao, indice);
}

QRect DelegadoDaTabela::areaDaNota(const QRect& celula) const
{
    QRect area = celula;
    area.setWidth(qMin(celula.width(), tabela->viewport()->width()));
    return area.adjusted(kRecuoDaNotaX, kRecuoDaNotaY, -kRecuoDaNotaX, -kRecuoDaNotaY);
}

QString DelegadoDaTabela::cortarOndeDifere(const QFontMetrics& medida, const QString& texto, int largura, int diferenca,
                                           int comumNoFim)
{
    const QString noComeco = medida.elidedText(texto, Qt::ElideLeft, largura);
    // Cut at its start, its end is its own: no other text ends so.
    if (noComeco == texto || diferenca < 0 || diferenca >= texto.size() || noComeco.size() - 1 > comumNoFim)
        return noComeco;
    const auto separa = [](QChar c) { return c == QLatin1Char('/') || c == QLatin1Char('@'); };
    const QChar reticencias(0x2026);
    qsizetype fimDaParte = diferenca;
    while (fimDaParte < texto.size() && !separa(texto.at(fimDaParte)))
        ++fimDaParte;
    const QString parte = texto.left(fimDaParte);
    const QString resto = texto.mid(fimDaParte);
    const int paraOResto = qMin(medida.horizontalAdvance(resto), largura / 2);
    QString primeira = medida.elidedText(parte, Qt::ElideLeft, largura - paraOResto);
    // Even its own component cut at its start loses the difference: from the
    // difference on.
    if (primeira != parte && parte.size() - (primeira.size() - 1) > diferenca)
        primeira = medida.elidedText(reticencias + parte.mid(diferenca), Qt::ElideRight, largura - paraOResto);
    const int sobra = largura - medida.horizontalAdvance(primeira);
    if (resto.isEmpty() || sobra <= 0)
        return primeira;
    QString segunda = medida.elidedText(resto, Qt::ElideLeft, sobra);
    // "…" after a part that already ends in one says it once.
    if (primeira.endsWith(reticencias) && segunda.startsWith(reticencias))
        segunda.remove(0, 1);
    return primeira + segunda;
}

void DelegadoDaTabela::initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const
{
    QStyledItemDelegate::initStyleOption(opcao, indice);
    // Cut where rows differ: an address in the middle, a path at its start
    // or where it differs from the column's other paths.
    const TipoDeColuna tipo = tabela->tipoDaColuna(indice.column());
    opcao->textElideMode = cortePara(tipo);
    if (tipo == TipoDeColuna::Caminho && !opcao->text.isEmpty() && opcao->rect.width() > 0) {
        const QWidget* vista = opcao->widget;
        const QStyle* estilo = vista ? vista->style() : QApplication::style();
        const int margem = estilo->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, vista) + 1;
        const int largura = estilo->subElementRect(QStyle::SE_ItemViewItemText, opcao, vista).width() - 2 * margem;
        const QString mostrado = textoMostrado(opcao->text);
        if (largura > 0 && !mostrado.contains(QLatin1Char('\n'))
            && opcao->fontMetrics.horizontalAdvance(mostrado) > largura)
        {
            const ModeloDaTabela::Diferenca d = tabela->modelo->diferencaDe(indice.row(), indice.column());
            opcao->text = cortarOndeDifere(opcao->fontMetrics, mostrado, largura, d.inicio, d.comumNoFim);
        }
    }
    // What the cell shows of its text: bounded before Qt measures or cuts
    // it, cleaned of direction controls and isolated from the ellipsis.
    if (!opcao->text.isEmpty())
        opcao->text = textoIsolado(opcao->text, true);
    // A kit tone is the current theme's colour of that tone, asked at
    // paint time: a change of theme recolours every row for free.
    const QVariant tom = indice.data(TabelaCyber::kPapelDoTom);
    if (tom.isValid())
        opcao->palette.setBrush(QPalette::Text, ModeloDaTabela::corDoTom(tom.toInt()));
}

void DelegadoDaTabela::pintarAcao(QPainter& p, const QRect& lugar, const AcaoDaLinha& a, bool sobre, bool pressionada)
{
    switch (a.forma) {
    case AcaoDaLinha::Forma::Icone:
        BotaoDeAcao::pintar(p, lugar, a.chave, BotaoDeAcao::Variante(a.variante), a.habilitada, sobre, pressionada);
        break;
    case AcaoDaLinha::Forma::Texto:
        BotaoCyber::pintar(p, lugar, a.texto, BotaoCyber::Variante(a.variante), a.habilitada, sobre, pressionada);
        break;
    case AcaoDaLinha::Forma::Caixa:
        caixaPintada::pintar(p, QRect(lugar.left(), lugar.top(), caixaPintada::tamanho().width(), lugar.height()),
                             a.marcada, a.habilitada);
        break;
    }
}

} // namespace zuna
