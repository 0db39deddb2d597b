#pragma once

#include "shell/PaginaDeAba.h"

namespace zuna {

// The "be" tab of the ZFS panel ("Boot Env."). Not built yet: an empty page
// that asks the appliance nothing.
class AbaBesZfs : public PaginaDeAba {
    Q_OBJECT
public:
    explicit AbaBesZfs(QWidget* pai = nullptr);
};

} // namespace zuna
