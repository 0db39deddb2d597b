#pragma once

#include "shell/TabelaCyber.h"

#include <QComboBox>
#include <QString>
#include <QVariant>

namespace zuna {

// A chooser filled from a list the screen reads again each time it is shown
// (the appliance's cards, say) lets go of its choices while the screen is
// left, from TabelaCyber::kListaLonga of them on: thousands of items hold
// tens of megabytes. Returns the choice made (its data, or its text when it
// has none) for the refill to select again; an empty text when the chooser
// was kept as it was.
inline QString soltarEscolhaLonga(QComboBox* escolha)
{
    if (escolha->count() < TabelaCyber::kListaLonga)
        return {};
    const QVariant dado = escolha->currentData();
    const QString escolhida = dado.isValid() ? dado.toString() : escolha->currentText();
    const bool bloqueada = escolha->blockSignals(true);
    escolha->clear();
    escolha->blockSignals(bloqueada);
    return escolhida;
}

} // namespace zuna
