#pragma once

// The simulated "/opt/zuna/bin/Painel": the dashboard summary ("resumo").
//
// Its state (a JSON object, see Ferramenta::estado):
//
//   {"movimento": true,       // the numbers move with time (CPU, memory, traffic, uptime...)
//    "sem_hostname": false,   // the answer leaves out sistema.hostname
//    "sem_uptime": false,     // the answer leaves out sistema.uptime_sec
//    "resumo": {...}}         // the answer's "dados", in the tool's own key spellings
//
// With "movimento" false the answer is "resumo" exactly as stored, so a test
// can put any shape there (wrong types included) and know what the client got.
// A slow reply and a failure are the scenario's faults for this tool, e.g.
//   equipamento.definirFalha("Painel", "resumo", Falha::atraso(7000));
//   equipamento.definirFalha("Painel", "resumo", Falha::okFalso("falha", "Leitura falhou."));

#include <QJsonObject>

namespace zuna::sim::painel {

// The plausible appliance the tool starts with: 4 cores, several volumes,
// services and interfaces; movement on.
QJsonObject estadoInicial();

// The same appliance, still: every answer is the stored summary.
QJsonObject estadoDeTeste();

// Just the stored summary of estadoInicial() ("dados" of an answer).
QJsonObject resumoInicial();

} // namespace zuna::sim::painel
