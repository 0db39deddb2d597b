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
// The screen only assembles: every leaf is a page of its own (AbaPpp...),
// the four inner pages are GrupoDeAbasPpp, and the frame (Tela) owns the
// notice line, the read-only refusal, a change's completion and the reload
// of the page shown. The pools, profiles, dial-in users and PPPoE servers of
// each family are one ListasDaFamiliaPpp, handed to the pages that need them.
//
// Every page carries its tab id as object name, so tests find a sub-tab's
// widgets by id. The members and methods below past the frame's own are the
// names the screen's parts go by: pointers to the pages' widgets and
// one-line forwards to the page that does the work.

#include "network/Interfaces.h"
#include "ppp/AbaPppClientesL2tp.h"
#include "ppp/AbaPppClientesPppoe.h"
#include "ppp/AbaPppPerfis.h"
#include "ppp/AbaPppPools.h"
#include "ppp/AbaPppServidorL2tp.h"
#include "ppp/AbaPppServidoresPppoe.h"
#include "ppp/AbaPppSessoes.h"
#include "ppp/AbaPppUsuarios.h"
#include "ppp/ListasDaFamiliaPpp.h"
#include "ppp/Ppp.h"
#include "ppp/ServidorL2tp.h"
#include "ppp/ServidoresPppoe.h"
#include "shell/Rotulo.h"
#include "shell/Tela.h"

#include <QList>
#include <QString>

namespace zuna {

class Abas;
class BotaoCyber;
class LinhaDeAviso;
class Selo;
class TabelaCyber;

class TelaPpp : public Tela {
    Q_OBJECT
public:
    explicit TelaPpp(QWidget* pai = nullptr);

    // Clears the notice line, then loads what the visible tab shows.
    void aoEntrar() override;

    // The notice line (the frame's) with a tone.
    void mostrarStatus(const QString& texto, Rotulo::Cor cor) { mostrarAviso(texto, cor); }
    // The key of the visible tab ("pppoe-client", "l2tp-client", a "psrv-" or
    // "lsrv-" id), empty when none.
    QString chaveVisivel() const;

    // What the screen last read of one family (empty until the first
    // successful read, replaced whole by each later one) and whether such a
    // read happened. The server editors take their profile choices from perfisDaFamilia.
    ListasDaFamiliaPpp* listasDaFamilia(dominio::ppp::Familia f) const
    {
        return f == dominio::ppp::Pppoe ? listasPppoe : listasL2tp;
    }
    const QList<dominio::ppp::PoolDeEnderecos>& poolsDaFamilia(dominio::ppp::Familia f) const
    {
        return listasDaFamilia(f)->pools();
    }
    const QList<dominio::ppp::PerfilDeAcesso>& perfisDaFamilia(dominio::ppp::Familia f) const
    {
        return listasDaFamilia(f)->perfis();
    }
    const QList<dominio::ppp::UsuarioQueDisca>& usuariosDaFamilia(dominio::ppp::Familia f) const
    {
        return listasDaFamilia(f)->usuarios();
    }
    bool poolsForamLidos(dominio::ppp::Familia f) const { return listasDaFamilia(f)->poolsLidos(); }
    bool perfisForamLidos(dominio::ppp::Familia f) const { return listasDaFamilia(f)->perfisLidos(); }
    bool usuariosForamLidos(dominio::ppp::Familia f) const { return listasDaFamilia(f)->usuariosLidos(); }

    // Stores the PPPoE servers and shows them.
    void aplicarServidoresPppoe(const QList<dominio::ppp::ServidorPppoe>& s) { listasPppoe->guardarServidores(s); }
    // "psrv-active": the servers, then the first server's sessions.
    void recarregarConexoesPppoe() { sessoesPppoe->recarregar(); }
    // Refills the family's sessions table; `placa` as AbaPppSessoes::aplicarSessoes.
    void aplicarSessoes(dominio::ppp::Familia f, const QList<dominio::ppp::SessaoAtiva>& s,
                        const QString& placa = QString())
    {
        sessoesDe(f)->aplicarSessoes(s, placa);
    }
    // A failed session read of the family.
    void mostrarErroDeSessoes(dominio::ppp::Familia f, const QString& erro) { sessoesDe(f)->mostrarErro(erro); }

    // The pages.
    AbaPppClientesPppoe* abaClientesPppoe = nullptr;
    AbaPppClientesL2tp* abaClientesL2tp = nullptr;
    AbaPppServidoresPppoe* abaServidoresPppoe = nullptr;
    AbaPppServidorL2tp* abaServidorL2tp = nullptr;
    AbaPppPools* poolsPppoe = nullptr;
    AbaPppPools* poolsL2tp = nullptr;
    AbaPppPerfis* perfisPppoe = nullptr;
    AbaPppPerfis* perfisL2tp = nullptr;
    AbaPppUsuarios* usuariosPppoe = nullptr;
    AbaPppUsuarios* usuariosL2tp = nullptr;
    AbaPppSessoes* sessoesPppoe = nullptr;
    AbaPppSessoes* sessoesL2tp = nullptr;

private:
    friend class TesteTelaPpp;

    void montar();
    QWidget* montarAbaPppoe();
    QWidget* montarAbaL2tp();
    QWidget* montarAbaClientesPppoe();
    QWidget* montarAbaClientesL2tp();
    QWidget* montarServidorPppoe();
    QWidget* montarAbaServidores();
    QWidget* montarServidorL2tp();
    QWidget* montarAbaConfigL2tp();
    QWidget* montarAbaPools(dominio::ppp::Familia familia);
    QWidget* montarAbaPerfis(dominio::ppp::Familia familia);
    QWidget* montarAbaUsuarios(dominio::ppp::Familia familia);
    QWidget* montarAbaSessoes(dominio::ppp::Familia familia);

    AbaPppPools* poolsDe(dominio::ppp::Familia f) const { return f == dominio::ppp::Pppoe ? poolsPppoe : poolsL2tp; }
    AbaPppPerfis* perfisDe(dominio::ppp::Familia f) const
    {
        return f == dominio::ppp::Pppoe ? perfisPppoe : perfisL2tp;
    }
    AbaPppUsuarios* usuariosDe(dominio::ppp::Familia f) const
    {
        return f == dominio::ppp::Pppoe ? usuariosPppoe : usuariosL2tp;
    }
    AbaPppSessoes* sessoesDe(dominio::ppp::Familia f) const
    {
        return f == dominio::ppp::Pppoe ? sessoesPppoe : sessoesL2tp;
    }

    // ---- the client sub-tabs
    void aplicarClientesPppoe(const QList<dominio::ppp::ClientePppoe>& c) { abaClientesPppoe->aplicarClientes(c); }
    void abrirPppoe(const dominio::ppp::ClientePppoe& c, bool novo) { abaClientesPppoe->abrir(c, novo); }
    void alternarPppoe(const dominio::ppp::ClientePppoe& c) { abaClientesPppoe->alternar(c); }
    void confirmarRemoverPppoe(const dominio::ppp::ClientePppoe& c) { abaClientesPppoe->confirmarRemover(c); }
    const QList<AbaPppClientesPppoe::PlacaDoEditor>& placas() const { return abaClientesPppoe->placas(); }
    void aplicarClientesL2tp(const QList<dominio::ppp::ClienteL2tp>& c) { abaClientesL2tp->aplicarClientes(c); }
    void abrirL2tp(const dominio::ppp::ClienteL2tp& c, bool novo) { abaClientesL2tp->abrir(c, novo); }
    void alternarL2tp(const dominio::ppp::ClienteL2tp& c) { abaClientesL2tp->alternar(c); }
    void confirmarRemoverL2tp(const dominio::ppp::ClienteL2tp& c) { abaClientesL2tp->confirmarRemover(c); }

    // ---- pools, profiles and dial-in users of both families
    void recarregarPools(dominio::ppp::Familia f);
    void recarregarPerfis(dominio::ppp::Familia f);
    void recarregarUsuarios(dominio::ppp::Familia f);
    void aplicarPools(dominio::ppp::Familia f, const QList<dominio::ppp::PoolDeEnderecos>& l)
    {
        listasDaFamilia(f)->guardarPools(l);
    }
    void aplicarPerfis(dominio::ppp::Familia f, const QList<dominio::ppp::PerfilDeAcesso>& l)
    {
        listasDaFamilia(f)->guardarPerfis(l);
    }
    void aplicarUsuarios(dominio::ppp::Familia f, const QList<dominio::ppp::UsuarioQueDisca>& l)
    {
        listasDaFamilia(f)->guardarUsuarios(l);
    }
    void abrirPool(dominio::ppp::Familia f, const dominio::ppp::PoolDeEnderecos& p, bool novo)
    {
        poolsDe(f)->abrir(p, novo);
    }
    void confirmarRemocaoDoPool(dominio::ppp::Familia f, const dominio::ppp::PoolDeEnderecos& p)
    {
        poolsDe(f)->confirmarRemocao(p);
    }
    void abrirPerfil(dominio::ppp::Familia f, const dominio::ppp::PerfilDeAcesso& p, bool novo)
    {
        perfisDe(f)->abrir(p, novo);
    }
    void confirmarRemocaoDoPerfil(dominio::ppp::Familia f, const dominio::ppp::PerfilDeAcesso& p)
    {
        perfisDe(f)->confirmarRemocao(p);
    }
    void abrirUsuarioQueDisca(dominio::ppp::Familia f, const dominio::ppp::UsuarioQueDisca& u, bool novo)
    {
        usuariosDe(f)->abrir(u, novo);
    }
    void confirmarRemocaoDoUsuario(dominio::ppp::Familia f, const dominio::ppp::UsuarioQueDisca& u)
    {
        usuariosDe(f)->confirmarRemocao(u);
    }

    // ---- the PPPoE servers and the sessions
    void abrirServidorPppoe(const dominio::ppp::ServidorPppoe& s, bool novo) { abaServidoresPppoe->abrir(s, novo); }
    void confirmarLimparServidor(const dominio::ppp::ServidorPppoe& s) { abaServidoresPppoe->confirmarLimpar(s); }
    void confirmarRemocaoDoServidor(const dominio::ppp::ServidorPppoe& s) { abaServidoresPppoe->confirmarRemocao(s); }
    const QList<dominio::ppp::ServidorPppoe>& servidoresPppoe() const { return listasPppoe->servidores(); }
    void confirmarDesconexao(const dominio::ppp::SessaoAtiva& s)
    {
        sessoesPppoe->confirmarDesconexao(s, placaDasSessoes());
    }
    const QString& placaDasSessoes() const { return sessoesPppoe->placaDasSessoes(); }

    // ---- the L2TP server
    void mostrarEstadoL2tp(const dominio::ppp::EstadoDoServidorL2tp& e) { abaServidorL2tp->mostrarEstado(e); }
    void alternarServidorL2tp() { abaServidorL2tp->alternarServidor(); }
    void mostrarConfigL2tp(const dominio::ppp::ServidorL2tp& c) { abaServidorL2tp->mostrarConfig(c); }
    dominio::ppp::ServidorL2tp lerConfigL2tp() const { return abaServidorL2tp->lerConfig(); }
    void salvarConfigL2tp() { abaServidorL2tp->salvarConfig(); }
    void aplicarConfigL2tp() { abaServidorL2tp->aplicarConfig(); }
    const dominio::ppp::EstadoDoServidorL2tp& estadoL2tp() const { return abaServidorL2tp->estadoDoServidor(); }
    const dominio::ppp::ServidorL2tp& configL2tp() const { return abaServidorL2tp->configuracaoLida(); }
    void mostrarDiagnosticoL2tp(const dominio::ppp::DiagnosticoL2tp& d) { sessoesL2tp->mostrarDiagnostico(d); }
    void liberarTuneisPresos() { sessoesL2tp->liberarTuneisPresos(); }
    bool liberandoTuneis() const { return sessoesL2tp->liberandoTuneis(); }

    // ---- frame
    LinhaDeAviso* status = nullptr; // the frame's notice line
    Abas* abas = nullptr;
    Abas* abasPppoe = nullptr;
    Abas* abasL2tp = nullptr;
    Abas* abasServidorPppoe = nullptr;
    Abas* abasServidorL2tp = nullptr;
    ListasDaFamiliaPpp* listasPppoe = nullptr;
    ListasDaFamiliaPpp* listasL2tp = nullptr;

    // ---- widgets of the pages, by their parts' names
    TabelaCyber* tabelaPppoe = nullptr;
    BotaoCyber* botaoNovaPppoe = nullptr;
    TabelaCyber* tabelaL2tp = nullptr;
    BotaoCyber* botaoNovaL2tp = nullptr;
    Selo* seloL2tp = nullptr;
    Rotulo* resumoL2tp = nullptr;
    BotaoCyber* botaoServidorL2tp = nullptr;
    Rotulo* linhaDosServicosL2tp = nullptr;
    Rotulo* avisoChecagemL2tp = nullptr;
    QWidget* linhaTuneisPresos = nullptr;
    Rotulo* avisoTuneisPresos = nullptr;
    BotaoCyber* botaoLiberar = nullptr;
    Rotulo* avisoIpsecSemResposta = nullptr;
};

} // namespace zuna
