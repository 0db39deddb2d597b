#include "dhcp_dns/TabelaEmLote.h"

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

void formatar(TabelaCyber* tabela, const QStringList& cabecalhos, int esticada)
{
    tabela->setColumnCount(int(cabecalhos.size()));
    tabela->setHorizontalHeaderLabels(cabecalhos);
    tabela->verticalHeader()->setDefaultSectionSize(34);
    fixarColunas(tabela, esticada);
}

void preencher(TabelaCyber* tabela, QList<LinhaDaTabela> linhas, int esticada)
{
    const int medidas = int(qMin<qsizetype>(linhas.size(), kLinhasMedidas));
    fixarColunas(tabela, esticada);
    tabela->preencherEmLote(std::move(linhas));
    QHeaderView* cabecalho = tabela->horizontalHeader();
    for (int c = 0; c < tabela->columnCount(); ++c) {
        if (c == esticada)
            continue;
        bool deAcoes = false;
        int largura =
            cabecalho->fontMetrics().horizontalAdvance(tabela->model()->headerData(c, Qt::Horizontal).toString())
            + 28;
        for (int l = 0; l < medidas; ++l) {
            deAcoes = deAcoes || !tabela->acoes(l, c).isEmpty();
            largura = qMax(largura, tabela->sizeHintForIndex(tabela->model()->index(l, c)).width());
        }
        cabecalho->resizeSection(c, deAcoes ? largura : qMin(largura, TabelaCyber::kLarguraMaximaPadrao));
    }
}

} // namespace zuna::tabelaEmLote
