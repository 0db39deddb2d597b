#pragma once

// One case of zuna-grandes: a screen opened against the simulated appliance
// seeded with a large state. Each area lists its cases in a file of its own
// (CasosDe<Area>.cpp) and one line of Grandes.cpp gathers them.

#include <QList>
#include <QString>

#include <functional>

namespace zuna {
class Tela;
namespace teste {
class EquipamentoSimulado;
}
} // namespace zuna

namespace zuna::bancada {

struct CasoGrande {
    QString nome; // what the table shows, e.g. "DHCP: 100 000 concessões"
    QString tela; // the menu id of the screen to open
    // Replaces tool states with the large data (eq.definirEstado(...)); runs
    // before the screen is opened. The same case without it is the default seed.
    std::function<void(teste::EquipamentoSimulado&)> semear;
    // Optional: what a user does on the opened screen once its reads came back
    // (choose a tab, open a dialog...). Its stall is measured as well.
    std::function<void(Tela*)> agir = {};
};

// Lets the event loop run for `ms`: a screen's own timers fire meanwhile.
void deixarCorrer(int ms);

// Each area's list (bench/grandes/Casos<Area>.cpp).
QList<CasoGrande> casosDeExemplo();
QList<CasoGrande> casosDePpp();
QList<CasoGrande> casosDeLinks();
QList<CasoGrande> casosDeSistema();
QList<CasoGrande> casosDeFirewall();
QList<CasoGrande> casosDeDhcpDns();
QList<CasoGrande> casosDeRede();
QList<CasoGrande> casosDeDiscos();
QList<CasoGrande> casosDeServicos();
QList<CasoGrande> casosDeFerramentas();
QList<CasoGrande> casosDoAssistente();
QList<CasoGrande> casosDeVirtualizacao();
QList<CasoGrande> casosDeBancos();
QList<CasoGrande> casosDeTextos();

} // namespace zuna::bancada
