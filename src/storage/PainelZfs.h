#pragma once

#include "shell/PaginaDeAba.h"

namespace zuna {

// The page of the disks screen's "zfs" tab. This first form only holds its
// place in the screen: it shows a short note and asks the appliance nothing.
class PainelZfs : public PaginaDeAba {
    Q_OBJECT
public:
    explicit PainelZfs(QWidget* pai = nullptr);

    // Reloads what the panel's current sub-tab shows; the screen calls it
    // whenever it reloads with the "zfs" tab current.
    void recarregar() override;
};

} // namespace zuna
