#pragma once

#include "shell/PaginaDeAba.h"

#include <QString>

namespace zuna {

// One tab of the firewall screen. The screen reloads the tab shown (entry,
// tab change, after a change) through its frame; a tab reaches the screen
// only through that frame, and what it takes from it is handed to it.
class AbaDoFirewall : public PaginaDeAba {
    Q_OBJECT
public:
    explicit AbaDoFirewall(QWidget* pai = nullptr);

protected:
    // ATUALIZAR: what the screen reloads (the cards while none are known,
    // then the tab shown); this tab alone while it is on no screen.
    void recarregarATela();
    // The parent of the tab's dialogs: its screen, or the tab while it is on none.
    QWidget* donoDosDialogos();
    // The session's appliance address and SSH port, as the lockout checks take them.
    static QString enderecoDaSessao();
    static int portaDaSessao();
};

} // namespace zuna
