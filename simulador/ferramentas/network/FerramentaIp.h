#pragma once

// "/opt/zuna/bin/ip": the IPv4 addresses of a card, over the shared network
// model (ModeloDeRede.h). The class is visible so that another area can give
// the same tool more verbs over the same model, after registration:
//
//   auto* ip = static_cast<zuna::sim::FerramentaIp*>(e.ferramenta("ip"));
//   ip->acrescentarVerbo("resgate", true, [](const Pedido& p, QJsonObject&) {
//       return rede::comModelo(p, [&](QJsonObject& modelo) { ... });
//   });
//
// The rescue address is one of its card's addresses, marked "resgate": true in
// the model; "definir" and "dhcp" without "manter" take it off with the others.
//
// Verbs: "enderecos <placa>"; "adicionar <placa> <ip> <mascara>",
// "editar <placa> <antigo> <novo> <mascara>", "remover <placa> <ip>",
// "definir <placa> <ip> <mascara>", "dhcp <placa> <dns> <rota> <manter>"
// (1 or 0 each). Refusals: "nao_encontrada" (unknown card or address),
// "existe" (the address is already on a card, in any spelling: 010.0.0.1
// is 10.0.0.1), "mascara" (empty or unusable mask), "endereco" (not an
// IPv4 address), "argumento" (words missing).

#include "simulador/Ferramenta.h"

namespace zuna::sim {

class FerramentaIp : public Ferramenta {
public:
    FerramentaIp();

    // Adds (or replaces) a verb; `altera` makes it a change verb (refused for
    // read-only logins). Its handler gets this tool's own (unused) state:
    // reach the network model through rede::comModelo.
    void acrescentarVerbo(const QString& nome, bool altera, Manipulador m);
};

} // namespace zuna::sim
