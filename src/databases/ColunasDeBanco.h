#pragma once

#include <QList>

namespace zuna {

class Rotulo;
class TabelaCyber;

// A wrapped note counts one line towards its screen's minimum height: it
// takes the lines it needs where the width allows, and a narrow window
// (1280x720 with the sidebar open) is never made taller by a note measured
// at a width it never has.
void notaDeUmaLinhaNoMinimo(Rotulo* nota);

// Sizes the columns `colunas` of `tabela` to their contents, as widths the
// user may still drag: the header and the first `amostra` rows measured,
// never every row. (Sized to contents by the header itself, a table that is
// filled while hidden — a tab not shown, a panel shown only in a dialog —
// measures all its rows, which holds the window for seconds at thousands.)
// A column is at most `maxima` wide, except the action columns, which take
// what their actions need. Run after each fill.
// Before a fill: the table's action columns (definirAcoes makes them sized to
// contents) back to widths this module sets, so the fill measures nothing.
void soltarColunasDeAcoes(TabelaCyber* tabela, const QList<int>& deAcoes);

void ajustarColunasDeBanco(TabelaCyber* tabela, const QList<int>& colunas, const QList<int>& deAcoes,
                           int maxima = 360, int amostra = 100);

} // namespace zuna
