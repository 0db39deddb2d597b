#include "databases/ColunasDeBanco.h"

#include "shell/Rotulo.h"
#include "shell/TabelaCyber.h"

#include <QHeaderView>

#include <algorithm>

namespace zuna {

void notaDeUmaLinhaNoMinimo(Rotulo* nota)
{
    nota->setMinimumHeight(nota->heightForWidth(100000));
}

void soltarColunasDeAcoes(TabelaCyber* tabela, const QList<int>& deAcoes)
{
    for (const int coluna : deAcoes)
        if (coluna < tabela->columnCount())
            tabela->horizontalHeader()->setSectionResizeMode(coluna, QHeaderView::Interactive);
}

void ajustarColunasDeBanco(TabelaCyber* tabela, const QList<int>& colunas, const QList<int>& deAcoes, int maxima,
                           int amostra)
{
    QHeaderView* cabecalho = tabela->horizontalHeader();
    const int linhas = std::min(tabela->rowCount(), amostra);
    for (const int coluna : colunas + deAcoes) {
        if (coluna >= tabela->columnCount())
            continue;
        int largura = cabecalho->sectionSizeHint(coluna);
        for (int linha = 0; linha < linhas; ++linha)
            largura = std::max(largura, tabela->sizeHintForIndex(tabela->model()->index(linha, coluna)).width());
        if (!deAcoes.contains(coluna))
            largura = std::min(largura, maxima);
        cabecalho->setSectionResizeMode(coluna, QHeaderView::Interactive);
        cabecalho->resizeSection(coluna, largura);
    }
    // A long text (a name the appliance sent) never pushes the actions out of view.
    tabela->cederLargurasMedidas(colunas);
}

} // namespace zuna
