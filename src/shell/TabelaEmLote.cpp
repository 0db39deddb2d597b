#include "shell/TabelaEmLote.h"

#include <QHeaderView>

namespace zuna::tabelaEmLote {

namespace {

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
    fixarColunas(tabela, esticada);
    tabela->preencherEmLote(std::move(linhas));
    // The table shares the view out among the other columns from every
    // row: a long text (a name the appliance sent) never pushes the actions
    // out of view, and a column the user widened keeps its width.
    QList<int> medidas;
    for (int c = 0; c < tabela->columnCount(); ++c)
        if (c != esticada)
            medidas.append(c);
    tabela->cederLargurasMedidas(medidas);
}

} // namespace zuna::tabelaEmLote
