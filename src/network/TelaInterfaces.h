#pragma once

#include "network/DialogosDePlaca.h"
#include "network/Interfaces.h"
#include "shell/Tela.h"

#include <QList>

namespace zuna {

class Abas;
class AbaPlacas;
class AbaVlans;
class AbaVxlans;
class LinhaDeAviso;

// "interfaces": the appliance's network cards, VLANs and VXLAN tunnels in
// three tabs, each a page of its own. The card list is read on every reload,
// whichever tab is shown, and first, so it is fresh when the shown tab's own
// list arrives; the screen hands it to the VLAN and VXLAN tabs, which read
// it. Every tab change reloads.
class TelaInterfaces : public Tela {
    Q_OBJECT
public:
    explicit TelaInterfaces(QWidget* pai = nullptr);

    void aoEntrar() override;

    // Reads what the screen shows: the cards, then the shown tab's own list.
    void recarregar() override;

    const QList<dominio::interfaces::Placa>& placasMostradas() const { return placas; }

    // The card details and configuration dialogs (the cards tab's row buttons).
    void abrirDetalhes(const dominio::interfaces::Placa& placa) { dialogosDePlaca.abrirDetalhes(placa); }
    void abrirConfiguracao(const dominio::interfaces::Placa& placa) { dialogosDePlaca.abrirConfiguracao(placa); }

private:
    void montar();
    void preencherPlacas(const QList<dominio::interfaces::Placa>& lista);
    void alternarPlaca(const dominio::interfaces::Placa& placa);

    Abas* abas = nullptr;
    AbaPlacas* abaPlacas = nullptr;
    AbaVlans* abaVlans = nullptr;
    AbaVxlans* abaVxlans = nullptr;
    LinhaDeAviso* situacao = nullptr; // the frame's notice line, shared by the tabs and the card dialogs
    QList<dominio::interfaces::Placa> placas;
    int solturas = 0; // the long card list let go; a read asked before shows nothing
    DialogosDePlaca dialogosDePlaca{*this};
};

} // namespace zuna
