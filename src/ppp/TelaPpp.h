#pragma once

// The PPP screen ("ppp"): the appliance's PPPoE and L2TP client connections
// and its two servers (PPPoE and L2TP) with their address pools, access
// profiles, dial-in users and active sessions, under one tab tree:
//
//   "pppoe" -> "pppoe-client" | "pppoe-server" -> "psrv-servers", "psrv-profiles",
//                                                 "psrv-secrets", "psrv-pools", "psrv-active"
//   "l2tp"  -> "l2tp-client"  | "l2tp-server"  -> "lsrv-config", "lsrv-profiles",
//                                                 "lsrv-secrets", "lsrv-pools", "lsrv-active"
//
// One class whose methods live in several sources, one per group:
//   TelaPpp.cpp               frame: construction, tab tree, reload, status line
//   TelaPppClientes.cpp       PPPoE and L2TP client sub-tabs
//   TelaPppObjetos.cpp        pools, profiles and dial-in users of both families
//   TelaPppServidorPppoe.cpp  PPPoE server page and its "Servidores" sub-tab
//   TelaPppSessoes.cpp        the "Conexões" (active sessions) sub-tabs
//   TelaPppServidorL2tp.cpp   L2TP server page: status, configuration, stuck tunnels
// Each group keeps its members in its own section below.
//
// Every page added to a strip carries its tab id as object name (acrescentarAba),
// so tests find a sub-tab's widgets by id.

#include "network/Interfaces.h"
#include "ppp/Ppp.h"
#include "shell/Rotulo.h"
#include "shell/Tela.h"

#include <QList>
#include <QMap>
#include <QString>

namespace zuna {

class Abas;
class BotaoCyber;
class TabelaCyber;

class TelaPpp : public Tela {
    Q_OBJECT
public:
    explicit TelaPpp(QWidget* pai = nullptr);

    void aoEntrar() override;

    // Loads what the visible tab shows (see the key rule in TelaPpp.cpp).
    void recarregar();
    // The status line: text and Rotulo tone (5 ok, 7 perigo); shown only when not empty.
    void mostrarStatus(const QString& texto, int tom);
    // A new widget holding `widgets` side by side at its left: a table's actions cell.
    static QWidget* celulaDeWidgets(const QList<QWidget*>& widgets);

    // ---- frame ----
    // The key of the visible tab ("pppoe-client", "l2tp-client", a "psrv-" or
    // "lsrv-" id), empty when none.
    QString chaveVisivel() const;
    // A descriptive label of the screen: word wrap on when longer than 48 characters.
    static Rotulo* rotuloDaTela(const QString& texto, int tamanho, Rotulo::Cor cor);
    // Adds a tab and names its page after the tab id.
    static void acrescentarAba(Abas* abas, const QString& id, const QString& titulo, QWidget* pagina);

private:
    void montar();
    QWidget* montarAbaPppoe();
    QWidget* montarAbaL2tp();
    // True unless the session is read-only; evaluated afresh on every call.
    static bool podeAlterar();

    Rotulo* status = nullptr;
    Abas* abas = nullptr;
    Abas* abasPppoe = nullptr;
    Abas* abasL2tp = nullptr;
    Abas* abasServidorPppoe = nullptr; // assigned by montarServidorPppoe
    Abas* abasServidorL2tp = nullptr;  // assigned by montarServidorL2tp
    QList<dominio::interfaces::Placa> placas;

    // ---- clientes (PPPoE and L2TP client sub-tabs) ----
    QWidget* montarAbaClientesPppoe();
    void aplicarClientesPppoe(const QList<dominio::ppp::ClientePppoe>& clientes);
    void abrirPppoe(const dominio::ppp::ClientePppoe& cliente, bool novo);
    void alternarPppoe(const dominio::ppp::ClientePppoe& cliente);
    void confirmarRemoverPppoe(const dominio::ppp::ClientePppoe& cliente);

    QWidget* montarAbaClientesL2tp();
    void aplicarClientesL2tp(const QList<dominio::ppp::ClienteL2tp>& clientes);
    void abrirL2tp(const dominio::ppp::ClienteL2tp& cliente, bool novo);
    void alternarL2tp(const dominio::ppp::ClienteL2tp& cliente);
    void confirmarRemoverL2tp(const dominio::ppp::ClienteL2tp& cliente);

    // The reply of every client change: message or error on the status line, then the reload.
    void concluirAlteracaoDeCliente(bool ok, const QString& mensagem, const QString& erro);

    TabelaCyber* tabelaPppoe = nullptr;
    BotaoCyber* botaoNovaPppoe = nullptr;
    TabelaCyber* tabelaL2tp = nullptr;
    BotaoCyber* botaoNovaL2tp = nullptr;

    // ---- objetos (pools, profiles and dial-in users of both families) ----
    QWidget* montarAbaPools(dominio::ppp::Familia familia);
    QWidget* montarAbaPerfis(dominio::ppp::Familia familia);
    QWidget* montarAbaUsuarios(dominio::ppp::Familia familia);
    void recarregarPools(dominio::ppp::Familia familia);
    void recarregarPerfis(dominio::ppp::Familia familia);
    void recarregarUsuarios(dominio::ppp::Familia familia);

    // ---- servidor PPPoE (strip, "Servidores" sub-tab) ----
    // Builds the PPPoE server page and assigns abasServidorPppoe.
    QWidget* montarServidorPppoe();

    // ---- sessoes ("Conexões" sub-tabs of both families) ----
    QWidget* montarAbaSessoes(dominio::ppp::Familia familia);
    void mostrarErroDeSessoes(dominio::ppp::Familia familia, const QString& erro);
    QString placaDasSessoes;

    // ---- servidor L2TP (strip, status, configuration, stuck tunnels) ----
    // Builds the L2TP server page and assigns abasServidorL2tp.
    QWidget* montarServidorL2tp();
};

} // namespace zuna
