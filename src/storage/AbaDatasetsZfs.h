#pragma once

#include "shell/PaginaDeAba.h"

namespace zuna {

// The "datasets" tab of the ZFS panel ("Datasets"). Not built yet: an empty page
// that asks the appliance nothing.
class AbaDatasetsZfs : public PaginaDeAba {
    Q_OBJECT
public:
    explicit AbaDatasetsZfs(QWidget* pai = nullptr);
};

} // namespace zuna
