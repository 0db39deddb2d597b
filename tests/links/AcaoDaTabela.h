#pragma once

// A row action of a links table as the screen tests handle it: its state,
// and a click on it where it is painted. One the row does not have is
// disabled and its click does nothing.

#include "apoio_gui/AcoesNaTabela.h"
#include "shell/TabelaCyber.h"

namespace zuna::teste::links {

using zuna::teste::AcaoNaTabela;

// The action `qual` (from 0, left to right) of the row's actions in `coluna`.
inline AcaoNaTabela acaoDaLinha(TabelaCyber* tabela, int linha, int coluna, int qual)
{
    const QList<AcaoDaLinha> acoes = tabela ? tabela->acoes(linha, coluna) : QList<AcaoDaLinha>();
    if (qual < 0 || qual >= acoes.size())
        return AcaoNaTabela{tabela, linha, {}, false};
    return AcaoNaTabela{tabela, linha, acoes.at(qual), true};
}

// The tooltip of a cell, as the table gives it.
inline QString dicaDaCelula(const TabelaCyber* tabela, int linha, int coluna)
{
    return tabela->model()->index(linha, coluna).data(Qt::ToolTipRole).toString();
}

} // namespace zuna::teste::links
