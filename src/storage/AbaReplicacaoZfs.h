#pragma once

#include "shell/PaginaDeAba.h"

namespace zuna {

// The "repl" tab of the ZFS panel ("Replicação"). Not built yet: an empty page
// that asks the appliance nothing.
class AbaReplicacaoZfs : public PaginaDeAba {
    Q_OBJECT
public:
    explicit AbaReplicacaoZfs(QWidget* pai = nullptr);
};

} // namespace zuna
