#pragma once

#include "network/Vlans.h"
#include "shell/PaginaDeAba.h"

#include <QList>

namespace zuna {

class BotaoCyber;
class TabelaCyber;
class TelaInterfaces;

// The VXLAN tab of the interfaces screen: the tunnel cards, a new tunnel to
// one appliance or a multicast group, rename and removal. It reads the
// screen's card list and reports through the screen's notice line; every
// change ends in the screen's reload.
class AbaVxlans : public PaginaDeAba {
    Q_OBJECT
public:
    explicit AbaVxlans(TelaInterfaces& tela);

    static constexpr int kMaxVxlans = 512;

    void preencherVxlans(const QList<dominio::interfaces::Vxlan>& lista);
    const QList<dominio::interfaces::Vxlan>& vxlansMostradas() const { return vxlans; }

    void abrirNovaVxlan();
    void renomearVxlan(const dominio::interfaces::Vxlan& tunel);
    void confirmarRemoverVxlan(const dominio::interfaces::Vxlan& tunel);

private:
    bool recusarSeSomenteLeitura();

    TelaInterfaces& tela;
    TabelaCyber* tabelaVxlans = nullptr;
    BotaoCyber* botaoNovoTunel = nullptr;
    QList<dominio::interfaces::Vxlan> vxlans;
};

} // namespace zuna
