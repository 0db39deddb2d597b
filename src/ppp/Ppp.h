#pragma once

// The appliance's PPP tool ("/opt/zuna/bin/ppp"): the PPPoE and L2TP client
// connections, and the address pools, access profiles and dial-in users of
// both server families. Every call sends one command line through
// zuna::Sessao with the caller as context object and answers once, on the GUI
// thread, while the context lives. Nothing is checked here: callers run the
// checks of ppp/Checagens.h before they send.
//
// Reading rules of every record here: texts only from a JSON string, whole
// numbers from a JSON number holding an integer within 32 bits (or a JSON
// string holding only such a decimal number, as some tools write them), flags
// only from JSON true/false; anything else gives the field's default.
//
// Every list is of records acted on by their id: an element that is no
// object, or whose id is no whole number of 1 or more ("3" is 3), is left
// out and counted in the list's `ilegiveis`; a list that came with elements
// and none readable is a failed read, never an empty list.
//
// Every record keeps the object it was read from (`lido`). A save of a record
// that was read sends back, exactly as read, each value the user left as it
// was (a number stored as text stays text) and each key the record does not
// know; a record made from scratch (empty `lido`) sends only its fields.
//
// Saves that carry a password or a secret (clients, dial-in users) send their
// JSON document on standard input behind the bare word -; every other JSON
// argument is one quoted word of the command line.

#include "core/Leitura.h"
#include "core/Pedidos.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

namespace zuna::dominio::ppp {

inline const QString kFerramenta = QStringLiteral("/opt/zuna/bin/ppp");

// The two server families: the group of every pool, profile and dial-in user
// call. 0 is "pppoe-servidor"; any other value is "l2tp-servidor".
enum Familia : int { Pppoe = 0, L2tp = 1 };

// A list as read: the records, and how many elements the reader could not
// take (`ilegiveis`), for the screen to say beside its table.
template <typename T> using AoLerLista = AoLer<leitura::ListaLida<T>>;
using AoConcluir = AoAlterar;

struct ClientePppoe {
    int id = 0;
    QString nome;
    QString placa;
    QString usuario;
    QString senha;
    QString nomeDoServico;
    int mtu = 1492;
    int mru = 1492;
    bool usarDnsDoProvedor = true;
    bool rotaPadrao = true;
    bool reconectar = true;
    QString status;
    QString interfaceAtiva;
    bool temConectado = false; // the appliance reported the link state
    bool conectado = false;
    QJsonObject lido; // the object as read; empty for a new record
};

struct ClienteL2tp {
    int id = 0;
    QString nome;
    QString servidor;
    QString usuario;
    QString senha;
    QString segredoIpsec; // empty: no IPsec
    bool rotaPadrao = true;
    QString status;
    QString interfaceAtiva;
    QJsonObject lido; // the object as read; empty for a new record
};

struct PoolDeEnderecos {
    int id = 0;
    QString nome;
    QString inicio;
    QString fim;
    QString comentario;
    QJsonObject lido; // the object as read; empty for a new record
};

struct PerfilDeAcesso {
    int id = 0;
    QString nome;
    QString enderecoLocal;
    QString faixa; // a pool's name; empty: the server's default
    QString dnsPrimario;
    QString dnsSecundario;
    QString limiteDeSubida;
    QString limiteDeDescida;
    int tempoDeSessao = 0; // seconds; 0: no limit
    int tempoOcioso = 0;   // seconds; 0: no limit
    QString comentario;
    QJsonObject lido; // the object as read; empty for a new record
};

struct UsuarioQueDisca {
    int id = 0;
    QString usuario;
    QString senha;
    QString perfil; // a profile's name; empty: the server's default
    QString enderecoRemoto;
    QString idDoChamador;
    QString comentario;
    bool desativado = false;
    QJsonObject lido; // the object as read; empty for a new record
};

// The readers of the lists below, as their reads use them: false when the
// list cannot be read (a client list without "clientes", elements none
// readable); a server-side list whose key is missing is an empty list.
bool lerClientesPppoe(const QJsonObject& dados, leitura::ListaLida<ClientePppoe>& lista);
bool lerClientesL2tp(const QJsonObject& dados, leitura::ListaLida<ClienteL2tp>& lista);
bool lerPools(const QJsonObject& dados, leitura::ListaLida<PoolDeEnderecos>& lista);
bool lerPerfis(const QJsonObject& dados, leitura::ListaLida<PerfilDeAcesso>& lista);
bool lerUsuariosQueDiscam(const QJsonObject& dados, leitura::ListaLida<UsuarioQueDisca>& lista);

// How many names a sentence lists before it says "+N".
inline constexpr int kNomesNumaFrase = 10;
// The first `primeiros` names joined by ", ", then " +N" for the rest: a
// list of any length fits in a sentence.
QString resumirNomes(const QStringList& nomes, int primeiros = kNomesNumaFrase);

// State of a client connection (exact, case-sensitive comparisons).
// rodando: "status" is exactly "running".
bool rodando(const ClientePppoe& c);
// 2 connected, 1 service up but the link still dialling, 0 down.
int situacao(const ClientePppoe& c);
// "status" is not "stopped" and there is an active interface.
bool conectado(const ClienteL2tp& c);

// Client connections. A list without its "clientes" array is a failure.
void pedirClientesPppoe(const QObject* contexto, AoLerLista<ClientePppoe> aoLer);
void salvarClientePppoe(const QObject* contexto, const ClientePppoe& cliente, AoConcluir aoConcluir);
void removerClientePppoe(const QObject* contexto, int id, AoConcluir aoConcluir);
void ativarClientePppoe(const QObject* contexto, int id, bool ativar, AoConcluir aoConcluir);

void pedirClientesL2tp(const QObject* contexto, AoLerLista<ClienteL2tp> aoLer);
void salvarClienteL2tp(const QObject* contexto, const ClienteL2tp& cliente, AoConcluir aoConcluir);
void removerClienteL2tp(const QObject* contexto, int id, AoConcluir aoConcluir);
void ativarClienteL2tp(const QObject* contexto, int id, bool ativar, AoConcluir aoConcluir);

// Pools, profiles and dial-in users of one server family. A reply without
// its list key reads as an empty list.
void pedirPools(const QObject* contexto, Familia familia, AoLerLista<PoolDeEnderecos> aoLer);
void salvarPool(const QObject* contexto, Familia familia, const PoolDeEnderecos& pool, AoConcluir aoConcluir);
void removerPool(const QObject* contexto, Familia familia, int id, AoConcluir aoConcluir);

void pedirPerfis(const QObject* contexto, Familia familia, AoLerLista<PerfilDeAcesso> aoLer);
void salvarPerfil(const QObject* contexto, Familia familia, const PerfilDeAcesso& perfil, AoConcluir aoConcluir);
void removerPerfil(const QObject* contexto, Familia familia, int id, AoConcluir aoConcluir);

void pedirUsuariosQueDiscam(const QObject* contexto, Familia familia, AoLerLista<UsuarioQueDisca> aoLer);
void salvarUsuarioQueDisca(const QObject* contexto, Familia familia, const UsuarioQueDisca& usuario,
                           AoConcluir aoConcluir);
void removerUsuarioQueDisca(const QObject* contexto, Familia familia, int id, AoConcluir aoConcluir);

// Whether a record an editor gives back is the one it was read as (its
// `lido`): its save would write what the untouched record writes, numbers
// read as text compared as the numbers they are, a password as typed
// compared with the stored one (an empty one keeps it). False for a record
// never read.
bool semMudanca(const ClientePppoe& cliente);
bool semMudanca(const ClienteL2tp& cliente);
bool semMudanca(const PoolDeEnderecos& pool);
bool semMudanca(const PerfilDeAcesso& perfil);
bool semMudanca(const UsuarioQueDisca& usuario);

// Whether `lista`, read after a save whose answer never came, holds the
// record as it was sent: every value the editor sets, on the record of its
// id (a new one: on any). A dial-in user's password is never listed, so it
// is not compared.
bool salvoNaLista(const QList<ClientePppoe>& lista, const ClientePppoe& salvo);
bool salvoNaLista(const QList<ClienteL2tp>& lista, const ClienteL2tp& salvo);
bool salvoNaLista(const QList<PoolDeEnderecos>& lista, const PoolDeEnderecos& salvo);
bool salvoNaLista(const QList<PerfilDeAcesso>& lista, const PerfilDeAcesso& salvo);
bool salvoNaLista(const QList<UsuarioQueDisca>& lista, const UsuarioQueDisca& salvo);

} // namespace zuna::dominio::ppp
