#pragma once

#include <QString>

namespace zuna {

// What a change asked right now on the GUI thread is called in the notice
// of a loss that follows it (the innermost Sessao::Mudanca alive, bounded
// and cleaned); empty when no change names itself now. Checks read it as a
// change is sent, so a change function that does not say what it changes
// is found.
QString mudancaPedidaAgora();

} // namespace zuna
