#include "shell/TabelaEmLote.h"

#include <QHeaderView>

namespace zuna::tabelaEmLote {

namespace {

// The rows a column's width is taken from.
constexpr int kLinhasMedidas = 40;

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
    QHeaderView* cabecalho = tabela->horizontalHeader();
    for (int c = 0; c < tabela->columnCount(); ++c) {
        if (c == esticada)
            continue;
        bool deAcoes = false;
        // The header's title with the header's own margins.
        int largura =
            cabecalho->fontMetrics().horizontalAdvance(tabela->model()->headerData(c, Qt::Horizontal).toString())
            + 28;
        for (const int l : std::as_const(medidas)) {
            deAcoes = deAcoes || !tabela->acoes(l, c).isEmpty();
            largura = qMax(largura, tabela->sizeHintForIndex(tabela->model()->index(l, c)).width());
        }
        cabecalho->resizeSection(c, deAcoes ? largura : qMin(largura, tabela->larguraMaxima(c)));
    }
}

} // namespace zuna::tabelaEmLote
