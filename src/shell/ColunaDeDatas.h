#pragma once

#include "shell/TabelaCyber.h"

#include <QList>

namespace zuna::tabelaEmLote {

// The dates of column `coluna` said in the client's one form
// (dominio::datasComoOCliente), whichever ways the tool wrote them; a text
// that is no date stays. Pure: it runs where the rows are built.
void datasNumaForma(QList<LinhaDaTabela>& linhas, int coluna);

} // namespace zuna::tabelaEmLote
