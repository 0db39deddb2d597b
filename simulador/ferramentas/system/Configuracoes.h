#pragma once

// The settings screen's side of the simulated appliance:
//  - "/opt/zuna/bin/ServicoPainel" (its own tool, in the registration list);
//  - "/opt/zuna/bin/Autenticacao" with the panel-access verbs "listar",
//    "permitir" and "revogar" beside the login tool's own verbs (the
//    registration list's AutenticacaoDoPainel replaces the plain login tool);
//  - the rescue-address verbs "resgate" and "interfaces" of the "ip" tool,
//    added to the network area's tool once it is registered:
//        acrescentarResgate(e);   // after the network tools

namespace zuna::sim {

class Equipamento;

// Adds "ip resgate" (read without a word; "resgate <placa>" and
// "resgate desligar" are changes, refused for read-only logins) and
// "ip interfaces" to the registered ip tool; does nothing without it.
void acrescentarResgate(Equipamento& e);

} // namespace zuna::sim
