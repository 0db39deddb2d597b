#pragma once

#include "ppp/Ppp.h"
#include "shell/PaginaDeAba.h"

#include <QList>

namespace zuna {

class BotaoCyber;
class Rotulo;
class TabelaCyber;
struct LinhaDaTabela;

// The PPP screen's sub-tab "l2tp-client": the L2TP VPN connections by which
// the appliance joins a remote network, with the editor, activation and removal.
class AbaPppClientesL2tp : public PaginaDeAba {
    Q_OBJECT
public:
    explicit AbaPppClientesL2tp(QWidget* pai = nullptr);

    enum Coluna { ColNome, ColServidor, ColUsuario, ColIpsec, ColSituacao, ColAcoes, NumColunas };

    void aoEntrar() override;
    void recarregar() override;

    // Refills the table with every connection (a long list's rows are built
    // on a pool thread).
    // `ilegiveis`: the elements of the list read that no row shows, said
    // under the table.
    void aplicarClientes(const QList<dominio::ppp::ClienteL2tp>& clientes, qsizetype ilegiveis = 0);
    // The editor; `novo` for "NOVA CONEXÃO" (with the default record).
    void abrir(const dominio::ppp::ClienteL2tp& cliente, bool novo);
    void alternar(const dominio::ppp::ClienteL2tp& cliente);
    void confirmarRemover(const dominio::ppp::ClienteL2tp& cliente);

    TabelaCyber* tabelaL2tp = nullptr;
    Rotulo* resumoClientesL2tp = nullptr; // under the table: the connections no row shows
    BotaoCyber* botaoNovaL2tp = nullptr;

private:
    // The editor on `mostrado`: the connection as read, or what was typed
    // when the appliance refused it (`recusa`, the reason shown).
    void editar(const dominio::ppp::ClienteL2tp& cliente, bool novo, const dominio::ppp::ClienteL2tp& mostrado,
                const dominio::ResultadoDeAlteracao& recusa);
    void mostrar(const QList<dominio::ppp::ClienteL2tp>& clientes, QList<LinhaDaTabela>& linhas);

    int geracaoDasLinhas = 0;
    QList<dominio::ppp::ClienteL2tp> mostrados; // what the table shows (its functions captured them)
    qsizetype ilegiveisMostrados = 0;           // elements of the list shown that no row shows
    int ultimaLeitura = 0;                      // the connection list read last asked for
};

} // namespace zuna
