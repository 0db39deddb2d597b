#pragma once

#include <QList>
#include <QString>

class QWidget;

namespace zuna {

// The one table cell that holds a row's switch and action buttons: margins
// 3/2/3/2, spacing 3, each widget at its own fixed size, left-aligned,
// centred or right-aligned. The cell takes the widgets over. `linha` names the
// row for assistive technology and the row buttons' tooltips ("Editar esta
// regra (Libera_loopback)"); without it the row's first text names it.
enum class AlinhamentoDaCelula { Esquerda, Centro, Direita };
QWidget* celulaDeAcoes(const QList<QWidget*>& widgets, AlinhamentoDaCelula alinhamento = AlinhamentoDaCelula::Esquerda,
                       const QString& linha = QString());

} // namespace zuna
