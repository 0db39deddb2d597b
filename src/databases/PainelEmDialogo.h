#pragma once

#include <QString>

class QWidget;

namespace zuna {

// Shows `painel` (a hidden panel of an engine page) inside a modal dialog
// titled `titulo` with the single button "Fechar". When the dialog closes
// the panel goes back to the parent it had, hidden, so the same panel serves
// the next time. A null panel does nothing.
void abrirPainelEmDialogo(QWidget* painel, const QString& titulo, QWidget* pai);

} // namespace zuna
