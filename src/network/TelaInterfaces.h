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
class PaginaDeAba;

// "interfaces": the appliance's network cards, VLANs and VXLAN tunnels in
// three tabs. The card list is read on every reload, whichever tab is shown
// (the other tabs read it), and first, so it is fresh when the shown tab's
// own list arrives.
class TelaInterfaces : public Tela {
    Q_OBJECT
public:
    explicit TelaInterfaces(QWidget* pai = nullptr);

    void aoEntrar() override;

    // Reads what the screen shows: the cards, then the shown tab's own list.
    void recarregar();

    const QList<dominio::interfaces::Placa>& placasMostradas() const { return placas; }
    LinhaDeAviso* linhaDeAviso() const { return situacao; }

    // The card details and configuration dialogs (the cards tab's row buttons).
    void abrirDetalhes(const dominio::interfaces::Placa& placa) { dialogosDePlaca.abrirDetalhes(placa); }
    void abrirConfiguracao(const dominio::interfaces::Placa& placa) { dialogosDePlaca.abrirConfiguracao(placa); }

    // The end of every change of the screen's tabs: the message or the error
    // on the notice line (hidden when empty), then a reload.
    void concluirAlteracao(bool ok, const QString& mensagem, const QString& erro);

private:
    void montar();
    void preencherPlacas(const QList<dominio::interfaces::Placa>& lista);
    void alternarPlaca(const dominio::interfaces::Placa& placa);
    void mostrarFalha(const QString& erro);

    Abas* abas = nullptr;
    AbaPlacas* abaPlacas = nullptr;
    AbaVlans* abaVlans = nullptr;
    AbaVxlans* abaVxlans = nullptr;
    LinhaDeAviso* situacao = nullptr;
    QList<dominio::interfaces::Placa> placas;
    DialogosDePlaca dialogosDePlaca{*this};
};

} // namespace zuna
