// What only the "pppoe-servidor" group has: its servers and active sessions.

#include "simulador/ferramentas/ppp/ApoioPpp.h"

namespace zuna::sim::ppp {

void acrescentarServidorPppoe(Tabela&) {}

void sementeDoServidorPppoe(QJsonObject&) {}

} // namespace zuna::sim::ppp
