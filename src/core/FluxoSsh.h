// The lines of a stream, as its output comes in pieces of any size.
#pragma once

#include "core/Transporte.h"

#include <QByteArray>

namespace zuna::ssh {

// Takes every complete line out of `pendente` and hands each non-empty one,
// without its line feed and one trailing carriage return, to `aoLinha`; an
// unfinished line stays in `pendente` for the next piece.
void entregarLinhas(QByteArray& pendente, const Transporte::AoLinha& aoLinha);

} // namespace zuna::ssh
