#pragma once

#include "shell/PaginaDeAba.h"

namespace zuna {

class TelaFirewall;

// One tab of the firewall screen. The screen calls recarregar when the tab is
// the visible one and must be read again (entry, tab change, after a change).
class AbaDoFirewall : public PaginaDeAba {
    Q_OBJECT
public:
    explicit AbaDoFirewall(TelaFirewall* tela);

    virtual void recarregar() {}

protected:
    TelaFirewall* tela;
};

} // namespace zuna
