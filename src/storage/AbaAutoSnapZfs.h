#pragma once

#include "shell/PaginaDeAba.h"

namespace zuna {

// The "autosnap" tab of the ZFS panel ("Auto-Snap"). Not built yet: an empty page
// that asks the appliance nothing.
class AbaAutoSnapZfs : public PaginaDeAba {
    Q_OBJECT
public:
    explicit AbaAutoSnapZfs(QWidget* pai = nullptr);
};

} // namespace zuna
