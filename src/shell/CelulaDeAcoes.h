#pragma once

#include <QList>

class QWidget;

namespace zuna {

// The one table cell that holds a row's switch and action buttons: margins
// 3/2/3/2, spacing 3, each widget at its own fixed size, left-aligned,
// centred or right-aligned. The cell takes the widgets over.
enum class AlinhamentoDaCelula { Esquerda, Centro, Direita };
QWidget* celulaDeAcoes(const QList<QWidget*>& widgets, AlinhamentoDaCelula alinhamento = AlinhamentoDaCelula::Esquerda);

} // namespace zuna
