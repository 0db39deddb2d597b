#pragma once

#include <QList>

class QWidget;

namespace zuna {

// The cell of every row-buttons column of the database screen (bases,
// accounts, running queries, a base's objects): the buttons left-aligned at
// their own size. The table takes the cell over.
QWidget* montarCelulaDeAcoes(const QList<QWidget*>& botoes);

} // namespace zuna
