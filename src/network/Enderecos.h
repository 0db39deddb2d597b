#pragma once

#include "core/Pedidos.h"
#include "network/Ip.h"

#include <QJsonObject>
#include <QList>
#include <QString>

class QObject;

// The IPv4 addresses of one network card ("/opt/zuna/bin/ip"): reading them
// with the card's DHCP settings, and the changes. Masks are sent in dotted
// form (normalizarMascara; an unreadable mask goes as an empty word); every
// other word goes exactly as the caller gives it. The caller validates the
// values and the session's level before a change.
namespace zuna::dominio::ip {

struct Endereco {
    QString ip;
    QString mascara;
    int cidr = 0;
    bool primario = false;
};

// What the card does when it takes its address from DHCP.
struct OpcoesDhcp {
    bool dns = true;     // accept the DNS servers it gives
    bool rota = true;    // accept the default route it gives
    bool manter = false; // keep the card's fixed addresses
};

struct Enderecos {
    bool valido = false; // the reply held the "enderecos" list, and a readable address when it held any
    QString interface;
    bool dhcp = false;
    OpcoesDhcp opcoesDhcp;
    QList<Endereco> enderecos;
    qsizetype ilegiveis = 0; // addresses left out (no "ip"): said beside the table
};

// The reader of a reply's data. Each DHCP choice is read only when its key is
// present, as a whole number (non-zero is true) or a flag's word. Addresses
// without "ip" are left out and counted; "dhcp" that says neither yes nor no
// is a failed read.
Enderecos lerEnderecos(const QJsonObject& dados);

void pedirEnderecos(const QObject* contexto, const QString& placa, AoLer<Enderecos> aoTerminar);

// "adicionar": one more address on the card.
void adicionar(const QObject* contexto, const QString& placa, const QString& ip, const QString& mascara,
               AoAlterar aoTerminar);
// "editar": the address antigo becomes novo with that mask.
void editar(const QObject* contexto, const QString& placa, const QString& antigo, const QString& novo,
            const QString& mascara, AoAlterar aoTerminar);
// "remover": takes one address off the card.
void remover(const QObject* contexto, const QString& placa, const QString& ip, AoAlterar aoTerminar);
// "definir": leaves the card with this address only.
void definir(const QObject* contexto, const QString& placa, const QString& ip, const QString& mascara,
             AoAlterar aoTerminar);
// "dhcp": the card asks its address from the network's DHCP server.
void usarDhcp(const QObject* contexto, const QString& placa, const OpcoesDhcp& opcoes, AoAlterar aoTerminar);

// What a card's addresses, read after a change whose answer never came,
// show of it. `mascara` in any form normalizarMascara reads; the card's in
// its dotted mask or its prefix length.
bool temEndereco(const Enderecos& lidos, const QString& ip, const QString& mascara);
// "editar" made: `novo` with that mask, and `antigo` gone (unless the same).
bool editadoNaPlaca(const Enderecos& lidos, const QString& antigo, const QString& novo, const QString& mascara);
// "definir" made: that address and no other.
bool soComEndereco(const Enderecos& lidos, const QString& ip, const QString& mascara);
// "dhcp" made: the card takes its address from DHCP with these choices.
bool dhcpComo(const Enderecos& lidos, const OpcoesDhcp& opcoes);

// True when one of the card's addresses is the address this session reached
// (trimmed, a ":port" dropped), exactly or in canonical IPv4 form. False for a
// record that is not valid.
bool temEnderecoDaConexao(const Enderecos& enderecos, const QString& equipamento);

} // namespace zuna::dominio::ip
