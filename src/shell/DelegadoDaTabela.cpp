#include "shell/DelegadoDaTabela.h"

#include "shell/BotaoCyber.h"
#include "shell/BotaoDeAcao.h"
#include "shell/CaixaPintada.h"
#include "shell/ModeloDaTabela.h"
#include "shell/TextoSeguro.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>

#include <utility>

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

namespace {

// A cell's text as it is shown: cleaned and bounded (a long text is bounded
// before it is measured), its first line, and whether more lines follow.
std::pair<QString, bool> primeiraLinha(const QString& texto)
{
    const QString mostrado = textoLimpo(texto, true);
    const qsizetype fim = mostrado.indexOf(QLatin1Char('\n'));
    if (fim < 0)
        return {mostrado, false};
    return {mostrado.left(fim), true};
}

// The text of a cell in `saida.areaDoTexto`: one line (a text of several
// shows its first, cut short), cut where it tells its row apart. A mark
// after it (`sinal`) is no part of the text: it stays whole after the cut.
void cortarNaArea(DisposicaoDaCelula& saida, const QFontMetrics& medida, const QString& texto, TipoDeColuna tipo,
                  const corte::Diferenca& diferenca, const QString& sinal = {})
{
    const auto [primeira, maisLinhas] = primeiraLinha(texto);
    const int largura = saida.areaDoTexto.width();
    saida.texto = primeira;
    if (maisLinhas) {
        // Whole when it has the advance the column was measured by.
        const QString comAMarca = primeira + QChar(0x2026);
        saida.texto = medida.horizontalAdvance(comAMarca) <= largura
            ? comAMarca
            : medida.elidedText(comAMarca, Qt::ElideRight, largura);
        saida.cortado = true;
    } else if (!primeira.isEmpty() && medida.horizontalAdvance(primeira) > largura) {
        const bool marcada = !sinal.isEmpty() && primeira.size() > sinal.size() && primeira.endsWith(sinal);
        const QString semSinal = marcada ? primeira.chopped(sinal.size()) : primeira;
        const int doSinal = marcada ? medida.horizontalAdvance(sinal) : 0;
        saida.texto = corte::cortar(semSinal, qMax(0, largura - doSinal), tipo, diferenca,
                                    [&medida](const QString& t) { return medida.horizontalAdvance(t); })
            + (marcada ? sinal : QString());
        saida.cortado = true;
    }
}

} // namespace

QString DelegadoDaTabela::linhaDaCelula(const QString& texto)
{
    const auto [primeira, maisLinhas] = primeiraLinha(texto);
    return maisLinhas ? primeira + QChar(0x2026) : primeira;
}

DisposicaoDaCelula DelegadoDaTabela::disporTextoESelos(const QRect& celula, const QFontMetrics& medida,
                                                       const QString& texto, const QList<SeloDaCelula>& selos,
                                                       TipoDeColuna tipo, const corte::Diferenca& diferenca,
                                                       const QString& sinal)
{
    const QList<QSize> tamanhos = tamanhosDosSelos(selos);
    DisposicaoDaCelula saida;
    saida.areaDoTexto = celula.adjusted(kRecuoDaNotaX, 0, 0, 0);
    if (!tamanhos.isEmpty())
        saida.areaDoTexto.setWidth(qMax(0, celula.width() - kRecuoDaNotaX - espacoDosSelos(tamanhos)));
    cortarNaArea(saida, medida, texto, tipo, diferenca, sinal);
    saida.selos = disporNaCelula(celula, tamanhos, inicioDosSelos(medida, saida.texto));
    return saida;
}

DisposicaoDaCelula DelegadoDaTabela::disporCelula(const QStyleOptionViewItem& opcao, int linha, int coluna) const
{
    const ModeloDaTabela* m = tabela->modelo;
    const QString texto = m->texto(linha, coluna);
    const TipoDeColuna tipo = tabela->tipoDaColuna(coluna);
    const QFontMetrics medida(opcao.font);
    if (m->selos.contains(coluna) || m->acoes.contains(coluna))
        return disporTextoESelos(opcao.rect, medida, texto, m->selosDe(linha, coluna), tipo,
                                 texto.isEmpty() ? corte::Diferenca{} : m->diferencaDe(linha, coluna),
                                 m->sinalDe(linha, coluna));
    // Where the style lays a cell's text, inside its margins.
    QStyleOptionViewItem comTexto = opcao;
    comTexto.features |= QStyleOptionViewItem::HasDisplay;
    const QWidget* vista = opcao.widget;
    const QStyle* estilo = vista ? vista->style() : QApplication::style();
    const int margem = estilo->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, vista) + 1;
    DisposicaoDaCelula saida;
    saida.areaDoTexto =
        estilo->subElementRect(QStyle::SE_ItemViewItemText, &comTexto, vista).adjusted(margem, 0, -margem, 0);
    if (!texto.isEmpty())
        cortarNaArea(saida, medida, texto, tipo, m->diferencaDe(linha, coluna), m->sinalDe(linha, coluna));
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
    initStyleOption(&o, indice);
    const QString texto = nota ? textoMostrado(m->texto(linha, coluna)) : QString();
    // The text, its badges and its actions are painted here, each where the
    // one measure of the cell puts it; the style paints the cell's ground.
    const DisposicaoDaCelula disposicao = nota || (temAcoes && !m->acoesDe(linha, coluna).isEmpty())
        ? DisposicaoDaCelula{}
        : disporCelula(o, linha, coluna);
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
    const QList<SeloDaCelula> selos = temSelos ? m->selosDe(linha, coluna) : QList<SeloDaCelula>{};
    p->save();
    p->setClipRect(o.rect, Qt::IntersectClip);
    if (!disposicao.texto.isEmpty()) {
        p->setFont(o.font);
        p->setPen(corDoTexto);
        p->drawText(disposicao.areaDoTexto, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                    textoIsolado(disposicao.texto));
    }
    for (int i = 0; i < selos.size() && i < disposicao.selos.size(); ++i)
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
        const QString texto = linhaDaCelula(m->texto(linha, coluna));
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

void DelegadoDaTabela::initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const
{
    QStyledItemDelegate::initStyleOption(opcao, indice);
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
