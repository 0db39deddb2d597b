#pragma once

// What the simulated network tools (Ping, Traceroute, Whois, ScannerPortas,
// IPScan) share. They send no packet: every answer is made up from the
// tool's state.
//
// State keys every one of them reads:
//   "instalado"      false: the program behind the tool is missing ("verificar"
//                    says so, every run fails with codigo "ferramenta_ausente")
//   "ferramenta", "caminho"   the program's name and where it is looked for
//   "msPorSegundo"   how many milliseconds one second of a run lasts here
//                    (runs take what the client estimates; 0: at once)
//
// Verbs: "verificar" reads; "parar" and every run are changes (a read-only
// account is refused). Runs are written as live verbs, so they wait without
// the tool's lock and end as soon as the client goes away.

#include "simulador/Ferramenta.h"

#include <QJsonObject>
#include <QString>

namespace zuna::sim {

class FerramentaDeRede : public Ferramenta {
public:
    FerramentaDeRede(const QString& caminho, const char* semente);

protected:
    using Execucao = std::function<Resposta(const Pedido&, const QJsonObject& estado)>;
    // A run that lasts `segundos(pedido, estado)` seconds (scaled by
    // "msPorSegundo"), then answers with `responder`. A missing program
    // answers at once.
    void verboDeExecucao(const QString& nome, std::function<double(const Pedido&, const QJsonObject&)> segundos,
                         Execucao responder);

    static bool instalado(const QJsonObject& estado);
    static Resposta ausente(const QJsonObject& estado);
    static void escrever(Canal& canal, const Resposta& r);
    // Waits `segundos` of this tool's time; false when the client went away.
    static bool esperarSegundos(Canal& canal, double segundos, const QJsonObject& estado);
};

} // namespace zuna::sim
