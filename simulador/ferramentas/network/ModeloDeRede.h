#pragma once

// The simulated appliance's network: one model of cards (with their
// addresses, VLAN tags and tunnel settings), bridges and routes, kept as the
// state of the "/opt/zuna/bin/interface" tool. The "ip", "ponte" and "rotas"
// tools read and change that same state (through comModelo), so an address
// added through "ip" shows in "interface listar", a bridge made through
// "ponte" is a card there, and a card that goes away leaves its routes
// inactive.
//
// Tests replace the whole model with eq.definirEstado("interface", ...)
// (start from estadoInicial() and change what the case needs). The other
// three tools keep no state of their own.
//
// Shape of the model (keys as the tools answer them, where they answer them):
//
//   "placas": [{"nome", "tipo" ("ethernet", "loopback", "vlan", "vxlan",
//               "bridge"), "status", "mac", "mtu", "descricao", "ativa",
//               "flags", "parent", "vlan_id", "rx_bytes", "tx_bytes",
//               "rx_packets", "tx_packets",
//               "enderecos": [{"ip", "mascara", "primario", "resgate"}],
//               "dhcp", "dhcp_opcoes": {"dns", "rota", "manter"},
//               "membros": [{"nome", "flags"}] (bridges only),
//               "existe", "persistida" (VLANs; a card with "existe" false is only
//               in the saved configuration and is not listed as a card),
//               "hardware": {"fabricante", "dispositivo"}, "midia",
//               "midia_opcoes", "promiscuo", "midias_disponiveis" (settings and
//               details; an ethernet card without the list offers the usual
//               media words),
//               "vxlan": {"mode", "local", "remote", "vni", "local_port",
//                         "remote_port", "ttl"} (tunnels only)}]
//     A card's "ip_primario", "ip_cidr", "cidr" and "qtd_ips" are worked
//     out from "enderecos" when it is listed. An address with "resgate"
//     true is the appliance's rescue address (it sits on its card beside the
//     others, so "definir" and "dhcp" without "manter" take it away too).
//   "rotas": [...], "fib_count": n   the routes tool's state (see Rotas.cpp); the
//     seed has "default" and 127.0.0.0/8 (which cover the test address), a
//     route in table 1, an inactive one (its card em3 is off), one whose
//     card em7 is gone (table 2, beyond the 2 tables) and two system routes.
//   "servidor_dhcp": {"rede": "10.99.0.", "proximo": 10}
//     the simulated DHCP server that hands out addresses to "ip dhcp".
//
// Any network tool may take over another verb of the "ip" tool's family
// through FerramentaIp::acrescentarVerbo (see FerramentaIp.h).

#include "simulador/Ferramenta.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <functional>

namespace zuna::sim::rede {

inline const QString kFerramentaDoModelo = QStringLiteral("/opt/zuna/bin/interface");

// The seeded appliance: lo0 (loopback, no IPv4 address), em0 (its primary
// address 127.0.0.1, the address tests connect to), em1 (three addresses),
// em2 (no address) and em3 (switched off); VLANs vlan10 (on em1, with an
// address, no existe/persistida keys), vlan20 (on em0, not saved), vlan30
// (only in the saved configuration) and vlan40 (down); tunnels vxlan0
// (point to point, ports 4789 -> 8472), vxlan1 (group 239.1.1.1 by em1,
// default ports) and vxlan2 (down, empty local and remote); bridge0 (em2 its
// member, the guests' network 10.30.0.1/24); and the PPP links' cards (kind
// "ppp"): the PPPoE clients' pppoe0, pppoe2 (down) and pppoe3, the L2TP
// client's ppp0, the PPPoE server's sessions ng0 and ng1 and the L2TP
// server's ng2 and ng3 (the ppp tool keeps them in step, ApoioPpp.h).
QJsonObject estadoInicial();
const char* textoDaSemente();   // the same as JSON text (the interface tool's seed)

// Runs `mudar` on the model under the interface tool's lock and returns what
// it returns. For the other network tools (never called by the interface
// tool itself, whose verbs get the model directly).
Resposta comModelo(const Pedido& p, const std::function<Resposta(QJsonObject& modelo)>& mudar);

// The index of the card named `nome` in "placas", or -1.
int indiceDaPlaca(const QJsonObject& modelo, const QString& nome);
QJsonObject placa(const QJsonObject& modelo, const QString& nome);
void gravarPlaca(QJsonObject& modelo, const QJsonObject& placa);   // replaces the card with that name

// A card as "interface listar" answers it (the derived address keys added).
QJsonObject placaListada(const QJsonObject& placa);

// Masks: dotted text to prefix length (-1 when not a contiguous dotted mask)
// and back.
int prefixoDaMascara(const QString& mascara);
QString mascaraDoPrefixo(int prefixo);

// "Placa %1 não encontrada." with code "nao_encontrada".
Resposta placaDesconhecida(const QString& nome);

} // namespace zuna::sim::rede
