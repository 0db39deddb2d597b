#pragma once

#include "shell/Rotulo.h"

#include <QString>

namespace zuna::armazenamento {

// The section title of the disks screen's tabs: "> texto", size 13, bold,
// with the neon halo.
Rotulo* tituloDeSecao(const QString& texto, Rotulo::Cor cor);

} // namespace zuna::armazenamento
