#pragma once

#include "network/Interfaces.h"
#include "network/Vlans.h"
#include "shell/PaginaDeAba.h"

#include <QList>

namespace zuna {

class BotaoCyber;
class TabelaCyber;
struct LinhaDaTabela;

// The VXLAN tab of the interfaces screen: the tunnel cards, a new tunnel to
// one appliance or a multicast group, rename and removal. The screen hands it
// the card list it reads (definirPlacas); notices, the read-only refusal and
// the end of every change go through the screen's frame, whose reload reads
// the cards and then this tab's list again.
class AbaVxlans : public PaginaDeAba {
    Q_OBJECT
public:
    explicit AbaVxlans(QWidget* pai = nullptr);

    // The cards last read by the screen: a new tunnel may leave through one of them.
    void definirPlacas(const QList<dominio::interfaces::Placa>& lista) { placas = lista; }

    // Reads the tunnel list; its reply refills the table.
    void recarregar() override;

    void preencherVxlans(const QList<dominio::interfaces::Vxlan>& lista);
    const QList<dominio::interfaces::Vxlan>& vxlansMostradas() const { return vxlans; }

    // The editors; after a refusal, on what the user typed (`recusada`).
    void abrirNovaVxlan(const avisoNoCampo::EdicaoRecusada& recusada = {});
    void renomearVxlan(const dominio::interfaces::Vxlan& tunel, const avisoNoCampo::EdicaoRecusada& recusada = {});
    void confirmarRemoverVxlan(const dominio::interfaces::Vxlan& tunel);

private:
    enum Coluna { ColEstado, ColNome, ColVni, ColPontas, ColPortas, ColEndereco, ColMtu, ColAcoes, NumColunas };

    void mostrarLinhas(const QList<dominio::interfaces::Vxlan>& lista, QList<LinhaDaTabela>& linhas);

    TabelaCyber* tabelaVxlans = nullptr;
    BotaoCyber* botaoNovoTunel = nullptr;
    QList<dominio::interfaces::Placa> placas;
    QList<dominio::interfaces::Vxlan> vxlans;
    Rotulo* resumoVxlans = nullptr;
    qsizetype ilegiveisLidas = 0;     // of the last list read
    qsizetype ilegiveisMostradas = 0; // of the list whose rows show
    int geracaoDasLinhas = 0; // a build of rows that a later read overtook is dropped
    int solturas = 0;         // long lists let go; a read asked before one shows nothing
};

} // namespace zuna
