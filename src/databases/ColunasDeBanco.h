#pragma once

namespace zuna {

class Rotulo;

// A wrapped note counts one line towards its screen's minimum height: it
// takes the lines it needs where the width allows, and a narrow window
// (1280x720 with the sidebar open) is never made taller by a note measured
// at a width it never has.
void notaDeUmaLinhaNoMinimo(Rotulo* nota);

} // namespace zuna
