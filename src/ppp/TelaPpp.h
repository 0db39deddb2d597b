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
#include "ppp/ServidorL2tp.h"
#include "ppp/ServidoresPppoe.h"
#include "shell/Rotulo.h"
#include "shell/Tela.h"

#include <QList>
#include <QMap>
#include <QString>

class QCheckBox;
class QComboBox;

namespace zuna {

class Abas;
class CampoCyber;
class Selo;
class BotaoCyber;
class TabelaCyber;

class TelaPpp : public Tela {
    Q_OBJECT
public:
    explicit TelaPpp(QWidget* pai = nullptr);

    void aoEntrar() override;
    // Forgets what was typed into secret fields and not saved.
    void aoSair() override;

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
    friend class TesteTelaPpp;

    void montar();
    QWidget* montarAbaPppoe();
    QWidget* montarAbaL2tp();
    // True unless the session is read-only; evaluated afresh on every call.
    static bool podeAlterar();
    // A read-only session: says so on the status line and returns true.
    bool recusarSomenteLeitura();
    // The reply of every change sent from the screen: message or error on the
    // status line, then the reload.
    dominio::ppp::AoConcluir aoConcluirAlteracao();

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

    TabelaCyber* tabelaPppoe = nullptr;
    BotaoCyber* botaoNovaPppoe = nullptr;
    TabelaCyber* tabelaL2tp = nullptr;
    BotaoCyber* botaoNovaL2tp = nullptr;

    // ---- objetos (pools, profiles and dial-in users of both families) ----
public:
    // What the screen last read of one family (empty until the first successful
    // read, replaced whole by each later one) and whether such a read happened.
    // The server editors take their profile choices from perfisDaFamilia.
    const QList<dominio::ppp::PoolDeEnderecos>& poolsDaFamilia(dominio::ppp::Familia familia) const;
    const QList<dominio::ppp::PerfilDeAcesso>& perfisDaFamilia(dominio::ppp::Familia familia) const;
    const QList<dominio::ppp::UsuarioQueDisca>& usuariosDaFamilia(dominio::ppp::Familia familia) const;
    bool poolsForamLidos(dominio::ppp::Familia familia) const;
    bool perfisForamLidos(dominio::ppp::Familia familia) const;
    bool usuariosForamLidos(dominio::ppp::Familia familia) const;

private:
    QWidget* montarAbaPools(dominio::ppp::Familia familia);
    QWidget* montarAbaPerfis(dominio::ppp::Familia familia);
    QWidget* montarAbaUsuarios(dominio::ppp::Familia familia);
    void recarregarPools(dominio::ppp::Familia familia);
    void recarregarPerfis(dominio::ppp::Familia familia);
    void recarregarUsuarios(dominio::ppp::Familia familia);
    void aplicarPools(dominio::ppp::Familia familia, const QList<dominio::ppp::PoolDeEnderecos>& lista);
    void aplicarPerfis(dominio::ppp::Familia familia, const QList<dominio::ppp::PerfilDeAcesso>& lista);
    void aplicarUsuarios(dominio::ppp::Familia familia, const QList<dominio::ppp::UsuarioQueDisca>& lista);
    void abrirPool(dominio::ppp::Familia familia, const dominio::ppp::PoolDeEnderecos& pool, bool novo);
    void abrirPerfil(dominio::ppp::Familia familia, const dominio::ppp::PerfilDeAcesso& perfil, bool novo);
    void abrirUsuarioQueDisca(dominio::ppp::Familia familia, const dominio::ppp::UsuarioQueDisca& usuario, bool novo);
    void confirmarRemocaoDoPool(dominio::ppp::Familia familia, const dominio::ppp::PoolDeEnderecos& pool);
    void confirmarRemocaoDoPerfil(dominio::ppp::Familia familia, const dominio::ppp::PerfilDeAcesso& perfil);
    void confirmarRemocaoDoUsuario(dominio::ppp::Familia familia, const dominio::ppp::UsuarioQueDisca& usuario);

    // The warnings about who uses a pool or a profile rest on a fresh read:
    // the family's profiles (or users) are read again, stored, and `seguir`
    // runs afterwards (outside the reply) with whether the read succeeded.
    void conferirPerfis(dominio::ppp::Familia familia, std::function<void(bool lidos, const QString& erro)> seguir);
    void conferirUsuarios(dominio::ppp::Familia familia, std::function<void(bool lidos, const QString& erro)> seguir);
    void renomearPool(dominio::ppp::Familia familia, const QString& nomeAntigo,
                      const dominio::ppp::PoolDeEnderecos& pool);
    // Starts the fresh read before a removal warning: false (nothing to do)
    // for a read-only session or while another check of the family is on its way.
    bool comecarConferencia(dominio::ppp::Familia familia);
    void removerPoolConferido(dominio::ppp::Familia familia, const dominio::ppp::PoolDeEnderecos& pool, bool lidos,
                              const QString& erro);
    void removerPerfilConferido(dominio::ppp::Familia familia, const dominio::ppp::PerfilDeAcesso& perfil, bool lidos,
                                const QString& erro);

    struct ObjetosDaFamilia {
        TabelaCyber* tabelaPools = nullptr;
        Rotulo* contagemPools = nullptr;
        BotaoCyber* botaoNovaPool = nullptr;
        TabelaCyber* tabelaPerfis = nullptr;
        Rotulo* contagemPerfis = nullptr;
        BotaoCyber* botaoNovoPerfil = nullptr;
        TabelaCyber* tabelaUsuarios = nullptr;
        Rotulo* contagemUsuarios = nullptr;
        BotaoCyber* botaoNovoUsuario = nullptr;
        QList<dominio::ppp::PoolDeEnderecos> pools;
        QList<dominio::ppp::PerfilDeAcesso> perfis;
        QList<dominio::ppp::UsuarioQueDisca> usuariosQueDiscam;
        bool poolsLidos = false;
        bool perfisLidos = false;
        bool usuariosLidos = false;
        bool conferindo = false; // a removal waits for its fresh read
    };
    ObjetosDaFamilia objetosPppoe;
    ObjetosDaFamilia objetosL2tp;
    ObjetosDaFamilia& objetosDe(dominio::ppp::Familia familia);
    const ObjetosDaFamilia& objetosDe(dominio::ppp::Familia familia) const;
    // Rows a table shows at most; the count line says how many were left out.
    static constexpr int kLimiteDeObjetos = 500;

    // ---- servidor PPPoE (strip, "Servidores" sub-tab) ----
    // Builds the PPPoE server page and assigns abasServidorPppoe.
    QWidget* montarServidorPppoe();
    QWidget* montarAbaServidores();

public:
    // Stores the list in servidoresPppoe and shows it (reloads of "psrv-servers" and "psrv-active").
    void aplicarServidoresPppoe(const QList<dominio::ppp::ServidorPppoe>& servidores);

private:
    // The editor; `novo` for the add button. Saves after its checks and warnings.
    void abrirServidorPppoe(const dominio::ppp::ServidorPppoe& servidor, bool novo);
    void confirmarLimparServidor(const dominio::ppp::ServidorPppoe& servidor);
    void confirmarRemocaoDoServidor(const dominio::ppp::ServidorPppoe& servidor);
    // Row buttons 1 and 2: switch on or off, apply again. No confirmation.
    void alternarServidorPppoe(const dominio::ppp::ServidorPppoe& servidor);
    void reaplicarServidorPppoe(const dominio::ppp::ServidorPppoe& servidor);

    QList<dominio::ppp::ServidorPppoe> servidoresPppoe;
    TabelaCyber* tabelaServidores = nullptr;
    Rotulo* contagemServidores = nullptr;
    BotaoCyber* botaoNovoServidor = nullptr;

    // ---- sessoes ("Conexões" sub-tabs of both families) ----
public:
    // "psrv-active": the servers (aplicarServidoresPppoe), then the first
    // server's sessions; no server, no session read.
    void recarregarConexoesPppoe();
    // Refills the family's sessions table and count line. `placa` is the card
    // the PPPoE list was read for; each row's drop names it (empty: placaDasSessoes).
    void aplicarSessoes(dominio::ppp::Familia familia, const QList<dominio::ppp::SessaoAtiva>& sessoes,
                        const QString& placa = QString());
    // A failed session read: the family's table empties, its count line and
    // the status line say so.
    void mostrarErroDeSessoes(dominio::ppp::Familia familia, const QString& erro);

private:
    QWidget* montarAbaSessoes(dominio::ppp::Familia familia);
    // Asks and drops one PPPoE session of the card its row was read for.
    void confirmarDesconexao(const dominio::ppp::SessaoAtiva& sessao, const QString& placa);

    struct SessoesDaFamilia {
        TabelaCyber* tabela = nullptr;
        Rotulo* contagem = nullptr;
        BotaoCyber* botaoAtualizar = nullptr;
    };
    SessoesDaFamilia sessoesPppoe;
    SessoesDaFamilia sessoesL2tp;
    SessoesDaFamilia& sessoesDe(dominio::ppp::Familia familia);
    // The card whose PPPoE sessions were last requested; never cleared.
    QString placaDasSessoes;

    // ---- servidor L2TP (strip, status, configuration, stuck tunnels) ----
    // Builds the L2TP server page and assigns abasServidorL2tp.
    QWidget* montarServidorL2tp();
    // The "Configuração" page: the status row over the form, SALVAR and APLICAR AGORA.
    QWidget* montarAbaConfigL2tp();
    // Badge, sentence, start/stop button and the daemons line.
    void mostrarEstadoL2tp(const dominio::ppp::EstadoDoServidorL2tp& estado);
    void alternarServidorL2tp();
    // Stores the configuration and fills the form (never the secret field).
    void mostrarConfigL2tp(const dominio::ppp::ServidorL2tp& config);
    // The record the form describes, on top of configL2tp.
    dominio::ppp::ServidorL2tp lerConfigL2tp() const;
    void salvarConfigL2tp();
    void aplicarConfigL2tp();
    // The stuck-tunnel notices of the L2TP "Conexões" sub-tab; nothing before they are built.
    void mostrarDiagnosticoL2tp(const dominio::ppp::DiagnosticoL2tp& diagnostico);
    void liberarTuneisPresos();
    // Re-applies the form's style sheets and fonts after a theme change.
    void aplicarTemaDoFormL2tp();
    // Empties the IPsec secret field (a secret typed and not saved); for the screen's aoSair.
    void esquecerSegredoDigitadoL2tp();

    dominio::ppp::EstadoDoServidorL2tp estadoL2tp;
    dominio::ppp::ServidorL2tp configL2tp;
    bool configL2tpLida = false; // SALVAR only after a successful read
    bool liberandoTuneis = false;

    Selo* seloL2tp = nullptr;
    Rotulo* resumoL2tp = nullptr;
    BotaoCyber* botaoServidorL2tp = nullptr;
    Rotulo* linhaDosServicosL2tp = nullptr;
    BotaoCyber* botaoSalvarL2tp = nullptr;
    BotaoCyber* botaoAplicarL2tp = nullptr;
    QWidget* formL2tp = nullptr;
    QCheckBox* caixaLigadoL2tp = nullptr;
    QCheckBox* caixaBootL2tp = nullptr;
    CampoCyber* campoEnderecoL2tp = nullptr;
    CampoCyber* campoPortaL2tp = nullptr;
    QComboBox* seletorPerfilL2tp = nullptr;
    CampoCyber* campoMaximoL2tp = nullptr;
    CampoCyber* campoMtuL2tp = nullptr;
    CampoCyber* campoMruL2tp = nullptr;
    CampoCyber* campoDnsPrimarioL2tp = nullptr;
    CampoCyber* campoDnsSecundarioL2tp = nullptr;
    QCheckBox* caixaPapL2tp = nullptr;
    QCheckBox* caixaChapL2tp = nullptr;
    QCheckBox* caixaMschapL2tp = nullptr;
    QCheckBox* caixaMschapV2L2tp = nullptr;
    QCheckBox* caixaIpsecL2tp = nullptr;
    CampoCyber* campoSegredoL2tp = nullptr;
    CampoCyber* campoKeepaliveL2tp = nullptr;
    QCheckBox* caixaProxyArpL2tp = nullptr;
    QCheckBox* caixaMssL2tp = nullptr;
    QCheckBox* caixaBitDeTamanhoL2tp = nullptr;
    QCheckBox* caixaAvpsL2tp = nullptr;

    // Built (hidden) by montarAbaSessoes(Familia::L2tp); filled by mostrarDiagnosticoL2tp.
    Rotulo* avisoChecagemL2tp = nullptr;
    QWidget* linhaTuneisPresos = nullptr;
    Rotulo* avisoTuneisPresos = nullptr;
    BotaoCyber* botaoLiberar = nullptr;
    Rotulo* avisoIpsecSemResposta = nullptr;
};

} // namespace zuna
