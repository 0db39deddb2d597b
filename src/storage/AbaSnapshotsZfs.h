#pragma once

#include "shell/PaginaDeAba.h"

namespace zuna {

// The "snapshots" tab of the ZFS panel ("Snapshots"). Not built yet: an empty page
// that asks the appliance nothing.
class AbaSnapshotsZfs : public PaginaDeAba {
    Q_OBJECT
public:
    explicit AbaSnapshotsZfs(QWidget* pai = nullptr);
};

} // namespace zuna
