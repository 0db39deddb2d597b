#pragma once

#include <QList>

class QWidget;

namespace zuna {

// Wraps widgets (a row's switch, its action buttons) into one table cell:
// margins 3/2/3/2, spacing 3, each widget at its own size, left-aligned or
// centred.
QWidget* montarCelula(const QList<QWidget*>& widgets, bool centrar);

} // namespace zuna
