#pragma once

// The simulated "/opt/zuna/bin/Painel": the dashboard summary ("resumo").
//
// The summary is the machine's (simulador/Maquina.h): its name, uptime and
// clock, readings, processes, mounted volumes, the network model's cards and
// the services, so the dashboard agrees with the resources and logs tools and
// with the network and storage screens.
//
// Its state (a JSON object, see Ferramenta::estado):
//
//   {"movimento": true,       // with a stored "resumo": the numbers move with time
//    "sem_hostname": false,   // the answer leaves out sistema.hostname
//    "sem_uptime": false,     // the answer leaves out sistema.uptime_sec
//    "resumo": {...}}         // optional: an answer's "dados" that replaces the machine's
//
// With a stored "resumo" and "movimento" false the answer is "resumo" exactly
// as stored, so a test can put any shape there (wrong types included) and know
// what the client got. A slow reply and a failure are the scenario's faults for
// this tool, e.g.
//   equipamento.definirFalha("Painel", "resumo", Falha::atraso(7000));
//   equipamento.definirFalha("Painel", "resumo", Falha::okFalso("falha", "Leitura falhou."));

#include <QJsonObject>

namespace zuna::sim {
class Maquina;
}

namespace zuna::sim::painel {

// The machine's summary as the tool answers it ("dados").
QJsonObject resumoDaMaquina(const Maquina& m);

// The state the tool starts with: the machine's summary, nothing stored.
QJsonObject estadoInicial();

// A stored, still summary: the seeded machine standing still (its clock and
// uptime at their seed values), as resumoDaMaquina answers it.
QJsonObject estadoDeTeste();

// Just that still summary ("dados" of an answer).
QJsonObject resumoInicial();

} // namespace zuna::sim::painel
