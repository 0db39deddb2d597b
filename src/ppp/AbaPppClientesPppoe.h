#pragma once

#include "network/Interfaces.h"
#include "ppp/Ppp.h"
#include "shell/PaginaDeAba.h"

#include <QList>

namespace zuna {

class BotaoCyber;
class Rotulo;
class TabelaCyber;
struct LinhaDaTabela;

// The PPP screen's sub-tab "pppoe-client": the appliance's PPPoE client
// connections (how, as a rule, the internet reaches the site), with the
// editor, activation and removal. Its reload reads the card list (for the
// editor) and the connections.
class AbaPppClientesPppoe : public PaginaDeAba {
    Q_OBJECT
public:
    explicit AbaPppClientesPppoe(QWidget* pai = nullptr);

    enum Coluna { ColNome, ColPlaca, ColUsuario, ColSituacao, ColPlacaAtiva, ColAcoes, NumColunas };

    void aoEntrar() override;
    void aoSair() override;
    // The cards (a failed read keeps the last list, silently), then the connections.
    void recarregar() override;

    // Refills the table with every connection (a long list's rows are built
    // on a pool thread).
    // `ilegiveis`: the elements of the list read that no row shows, said
    // under the table.
    void aplicarClientes(const QList<dominio::ppp::ClientePppoe>& clientes, qsizetype ilegiveis = 0);
    // The editor; `novo` for "NOVA CONEXÃO" (with the default record).
    void abrir(const dominio::ppp::ClientePppoe& cliente, bool novo);
    void alternar(const dominio::ppp::ClientePppoe& cliente);
    void confirmarRemover(const dominio::ppp::ClientePppoe& cliente);

    // What the editor offers of a card: its name and its address.
    struct PlacaDoEditor {
        QString nome;
        QString ipCidr;
        bool daConexao = false; // it carries the address this session reached the appliance at
    };
    // The cards of the last successful card read but the loopback one; empty
    // until then.
    const QList<PlacaDoEditor>& placas() const { return placasLidas; }

    TabelaCyber* tabelaPppoe = nullptr;
    Rotulo* resumoClientesPppoe = nullptr; // under the table: the connections no row shows
    BotaoCyber* botaoNovaPppoe = nullptr;

private:
    // The editor on `mostrado`: the connection as read, or what was typed
    // when the appliance refused it (`recusa`, the reason shown).
    void editar(const dominio::ppp::ClientePppoe& cliente, bool novo, const dominio::ppp::ClientePppoe& mostrado,
                const dominio::ResultadoDeAlteracao& recusa);
    void mostrar(const QList<dominio::ppp::ClientePppoe>& clientes, QList<LinhaDaTabela>& linhas);

    int geracaoDasLinhas = 0;
    QList<dominio::ppp::ClientePppoe> mostrados; // what the table shows (its functions captured them)
    qsizetype ilegiveisMostrados = 0;            // elements of the list shown that no row shows
    QList<PlacaDoEditor> placasLidas;
    qsizetype placasIlegiveis = 0; // cards of the last card read the editor cannot offer
    bool leituraDasPlacasFalhou = false; // the last card read failed (else one is under way)
    int ultimaLeitura = 0;         // the connection list read last asked for
};

} // namespace zuna
