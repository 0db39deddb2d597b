#pragma once

#include "core/Leitura.h"
#include "core/Pedidos.h"

#include <QList>
#include <QString>

class QObject;

// The appliance's network cards ("/opt/zuna/bin/interface"): the card list
// that every card choice of the client reads, switching a card on and off,
// and whether a card carries this client's own connection.
namespace zuna::dominio::interfaces {

// One card as listed. A default card has empty texts, false and zeros.
// Texts only from JSON strings; `ativa` only from JSON true; the 32-bit
// fields only from whole numbers that fit; counters from any JSON number,
// truncated toward zero.
struct Placa {
    QString nome;
    QString tipo; // "loopback" marks the loopback card
    QString status;
    QString ipPrimario;
    QString ipCidr;
    QString mac;
    QString flags;
    QString descricao;
    QString parent; // the card a VLAN is built on
    bool ativa = false;
    int cidr = 0;
    int qtdIps = 0;
    int mtu = 0;
    int vlanId = 0;
    qint64 rxBytes = 0;
    qint64 txBytes = 0;
    qint64 rxPackets = 0;
    qint64 txPackets = 0;
};

// The cards of one "interfaces" array, in order; elements without a name
// (or whose name is not a string) are left out. False when `dados` holds no
// such array.
bool lerPlacas(const QJsonObject& dados, QList<Placa>& placas, leitura::ContagemDaLista* contagem = nullptr);

// Reads the card list. The callback runs once, on the GUI thread, while
// `contexto` lives.
void pedirPlacas(const QObject* contexto, AoLer<leitura::ListaLida<Placa>> aoTerminar);

// Switches a card on or off ("Placa ativada." / "Placa desativada." unless the
// tool says otherwise). The caller checks the session's level first.
void definirAtiva(const QObject* contexto, const QString& placa, bool ativa, AoAlterar aoTerminar);

// True when the card's primary address is, character for character, the
// appliance address this session reached (trimmed, a ":port" dropped). A host
// name or a secondary address makes every card answer false.
bool ehPlacaDaConexao(const Placa& placa, const QString& equipamento);

} // namespace zuna::dominio::interfaces
