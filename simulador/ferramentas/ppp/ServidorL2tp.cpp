// What only the "l2tp-servidor" group has: the server's configuration, state
// and sessions.

#include "simulador/ferramentas/ppp/ApoioPpp.h"

namespace zuna::sim::ppp {

void acrescentarServidorL2tp(Tabela&) {}

void sementeDoServidorL2tp(QJsonObject&) {}

} // namespace zuna::sim::ppp
