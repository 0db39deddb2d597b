#include "shell/TabelaEmLote.h"

#include <QHeaderView>

namespace zuna::tabelaEmLote {

namespace {

// The rows a column's width is taken from.
constexpr int kLinhasMedidas = 40;
// Set on a table once a fill with rows sized its columns: later fills keep
// the widths it has (the user's own too).
constexpr char kColunasMedidas[] = "zuna_tabelaEmLote_medidas";

// The header's title with the header's own margins.
int larguraDoTitulo(TabelaCyber* tabela, int coluna)
{
    return tabela->horizontalHeader()->fontMetrics().horizontalAdvance(
               tabela->model()->headerData(coluna, Qt::Horizontal).toString())
        + 28;
}

void fixarColunas(TabelaCyber* tabela, int esticada)
{
    QHeaderView* cabecalho = tabela->horizontalHeader();
    for (int c = 0; c < tabela->columnCount(); ++c)
        cabecalho->setSectionResizeMode(c, c == esticada ? QHeaderView::Stretch : QHeaderView::Interactive);
}

} // namespace

void formatar(TabelaCyber* tabela, const QStringList& cabecalhos, int esticada, int alturaDaLinha)
{
    tabela->setColumnCount(int(cabecalhos.size()));
    tabela->setHorizontalHeaderLabels(cabecalhos);
    if (alturaDaLinha > 0)
        tabela->verticalHeader()->setDefaultSectionSize(alturaDaLinha);
    fixarColunas(tabela, esticada);
    // Titles read whole while the first read is on its way.
    QHeaderView* cabecalho = tabela->horizontalHeader();
    for (int c = 0; c < tabela->columnCount(); ++c)
        if (c != esticada && cabecalho->sectionSize(c) < larguraDoTitulo(tabela, c))
            cabecalho->resizeSection(c, larguraDoTitulo(tabela, c));
}

void preencher(TabelaCyber* tabela, QList<LinhaDaTabela> linhas, int esticada)
{
    // The first rows that are not notes (a note's text spans the table and
    // says nothing of a column).
    QList<int> medidas;
    for (int l = 0; l < linhas.size() && medidas.size() < kLinhasMedidas; ++l)
        if (!linhas.at(l).nota)
            medidas.append(l);
    fixarColunas(tabela, esticada);
    tabela->preencherEmLote(std::move(linhas));
    if (medidas.isEmpty())
        return;
    // The text columns are sized by the first fill with rows only; the
    // action columns grow to their actions at every fill.
    const bool jaMedidas = tabela->property(kColunasMedidas).toBool();
    tabela->setProperty(kColunasMedidas, true);
    QHeaderView* cabecalho = tabela->horizontalHeader();
    for (int c = 0; c < tabela->columnCount(); ++c) {
        if (c == esticada)
            continue;
        bool deAcoes = false;
        int largura = larguraDoTitulo(tabela, c);
        for (const int l : std::as_const(medidas)) {
            deAcoes = deAcoes || !tabela->acoes(l, c).isEmpty();
            largura = qMax(largura, tabela->sizeHintForIndex(tabela->model()->index(l, c)).width());
        }
        if (!deAcoes && jaMedidas)
            continue;
        if (deAcoes && jaMedidas)
            largura = qMax(largura, cabecalho->sectionSize(c));
        cabecalho->resizeSection(c, deAcoes ? largura : qMin(largura, tabela->larguraMaxima(c)));
    }
    // A long text (a name the appliance sent) never pushes the actions out of view.
    QList<int> medidasAqui;
    for (int c = 0; c < tabela->columnCount(); ++c)
        if (c != esticada)
            medidasAqui.append(c);
    tabela->cederLargurasMedidas(medidasAqui);
}

} // namespace zuna::tabelaEmLote
