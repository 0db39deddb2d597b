#pragma once

#include "network/Vlans.h"
#include "shell/PaginaDeAba.h"

#include <QList>

namespace zuna {

class BotaoCyber;
class TabelaCyber;
class TelaInterfaces;

// The VLAN tab of the interfaces screen: the VLAN cards with their state
// badges, a new VLAN on a physical card, and removal. It reads the screen's
// card list and reports through the screen's notice line; every change ends
// in the screen's reload.
class AbaVlans : public PaginaDeAba {
    Q_OBJECT
public:
    explicit AbaVlans(TelaInterfaces& tela);

    static constexpr int kMaxVlans = 512;

    // Keeps the list and refills the table.
    void preencherVlans(const QList<dominio::interfaces::Vlan>& lista);
    const QList<dominio::interfaces::Vlan>& vlansMostradas() const { return vlans; }

    void abrirNovaVlan();
    void confirmarRemoverVlan(const dominio::interfaces::Vlan& vlan);

private:
    TelaInterfaces& tela;
    TabelaCyber* tabelaVlans = nullptr;
    BotaoCyber* botaoNovaVlan = nullptr;
    QList<dominio::interfaces::Vlan> vlans;
};

} // namespace zuna
