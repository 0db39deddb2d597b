#pragma once

#include "network/Interfaces.h"
#include "network/Vlans.h"
#include "shell/PaginaDeAba.h"

#include <QList>
#include <QStringList>

namespace zuna {

class BotaoCyber;
class TabelaCyber;
struct LinhaDaTabela;

// The VLAN tab of the interfaces screen: the VLAN cards with their state
// badges, a new VLAN on a physical card, and removal. The screen hands it the
// card list it reads (definirPlacas); notices, the read-only refusal and the
// end of every change go through the screen's frame, whose reload reads the
// cards and then this tab's list again.
class AbaVlans : public PaginaDeAba {
    Q_OBJECT
public:
    explicit AbaVlans(QWidget* pai = nullptr);

    // The cards last read by the screen: the parents a new VLAN is offered
    // and the badge of a VLAN on the connection card come from them.
    // The card list may come after the VLAN list it goes with: when it moves
    // the connection card, the badges follow.
    void definirPlacas(const QList<dominio::interfaces::Placa>& lista);

    // Reads the VLAN list; its reply refills the table.
    void recarregar() override;

    // Keeps the list and refills the table.
    void preencherVlans(const QList<dominio::interfaces::Vlan>& lista);
    const QList<dominio::interfaces::Vlan>& vlansMostradas() const { return vlans; }

    // The new VLAN editor; after a refusal, on what the user typed.
    void abrirNovaVlan(const avisoNoCampo::EdicaoRecusada& recusada = {});
    void confirmarRemoverVlan(const dominio::interfaces::Vlan& vlan);

private:
    enum Coluna { ColSelos, ColNome, ColPai, ColVlanId, ColEndereco, ColAcoes, NumColunas };

    void mostrarLinhas(const QList<dominio::interfaces::Vlan>& lista, QList<LinhaDaTabela>& linhas);

    TabelaCyber* tabelaVlans = nullptr;
    BotaoCyber* botaoNovaVlan = nullptr;
    QList<dominio::interfaces::Placa> placas;
    QList<dominio::interfaces::Vlan> vlans;
    Rotulo* resumoVlans = nullptr;
    qsizetype ilegiveisLidas = 0;     // of the last list read
    qsizetype ilegiveisMostradas = 0; // of the list whose rows show
    int geracaoDasLinhas = 0; // a build of rows that a later read overtook is dropped
    int solturas = 0;         // long lists let go; a read asked before one shows nothing
    bool vlansLidas = false;
    QStringList placasDaConexao; // the cards the shown rows' "NA SUA PLACA" badges were taken from
};

} // namespace zuna
