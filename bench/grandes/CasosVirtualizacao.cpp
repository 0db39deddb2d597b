// The virtual machine screen with the machines, boot order and virtual
// networks of a large virtualization host.
#include "grandes/Casos.h"

#include "apoio/EquipamentoSimulado.h"
#include "shell/Abas.h"
#include "shell/Tela.h"

#include <QJsonArray>
#include <QJsonObject>

namespace zuna::bancada {

namespace {

const QString kVirtualizacaoGrande = QStringLiteral("/opt/zuna/bin/Virtualizacao");

// `maquinas` machines (a third running, every other one with a remote
// screen), the first tenth of them in the boot order, and `redes` networks.
void semearVirtualizacao(teste::EquipamentoSimulado& eq, int maquinas, int redes)
{
    QJsonObject estado = eq.estado(kVirtualizacaoGrande);
    QJsonArray lista;
    QJsonArray ordem;
    for (int i = 0; i < maquinas; ++i) {
        const QString nome = QStringLiteral("vm-cliente-%1").arg(i, 6, 10, QLatin1Char('0'));
        const bool ligada = i % 3 == 0;
        lista.append(QJsonObject{
            {QStringLiteral("name"), nome},
            {QStringLiteral("datastore"), QStringLiteral("default")},
            {QStringLiteral("loader"), QStringLiteral("uefi")},
            {QStringLiteral("memory"), i % 2 ? QStringLiteral("2G") : QStringLiteral("4096M")},
            {QStringLiteral("state"), ligada ? QStringLiteral("running") : QStringLiteral("stopped")},
            {QStringLiteral("vnc"), i % 2 ? QString() : QStringLiteral("0.0.0.0:%1").arg(5900 + i % 10000)},
            {QStringLiteral("cpu"), 1 + i % 8},
            {QStringLiteral("pid"), ligada ? 10000 + i : 0},
            {QStringLiteral("template"), QStringLiteral("linux")},
            {QStringLiteral("discos"),
             QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("disk0.img")},
                                    {QStringLiteral("type"), QStringLiteral("virtio-blk")},
                                    {QStringLiteral("size_gb"), 20},
                                    {QStringLiteral("opts"), QString()}}}},
            {QStringLiteral("placas"),
             QJsonArray{QJsonObject{{QStringLiteral("type"), QStringLiteral("virtio-net")},
                                    {QStringLiteral("switch"), QStringLiteral("public")},
                                    {QStringLiteral("mac"), QStringLiteral("auto")}}}},
        });
        if (i < maquinas / 10)
            ordem.append(nome);
    }
    estado.insert(QStringLiteral("maquinas"), lista);
    estado.insert(QStringLiteral("ordem"), ordem);
    QJsonArray switches = estado.value(QStringLiteral("switches")).toArray();
    for (int i = 0; i < redes; ++i)
        switches.append(
            QJsonObject{{QStringLiteral("name"), QStringLiteral("vlan-cliente-%1").arg(i)},
                        {QStringLiteral("type"), QStringLiteral("standard")},
                        {QStringLiteral("iface"), i % 2 ? QStringLiteral("em0") : QString()},
                        {QStringLiteral("ports"), QStringLiteral("tap%1").arg(i)},
                        {QStringLiteral("subnet"), QStringLiteral("10.%1.%2.0/24").arg(i / 256).arg(i % 256)},
                        {QStringLiteral("nat"), i % 2 == 0}});
    estado.insert(QStringLiteral("switches"), switches);
    eq.definirEstado(kVirtualizacaoGrande, estado);
}

void mostrarRedes(Tela* tela)
{
    if (Abas* abas = tela->findChild<Abas*>())
        abas->mostrar(QStringLiteral("redes"));
}

} // namespace

QList<CasoGrande> casosDeVirtualizacao()
{
    return {
        {QStringLiteral("Virtualização: 20000 máquinas"), QStringLiteral("virtualizacao"),
         [](teste::EquipamentoSimulado& eq) { semearVirtualizacao(eq, 20000, 0); }},
        {QStringLiteral("Virtualização: 100000 máquinas"), QStringLiteral("virtualizacao"),
         [](teste::EquipamentoSimulado& eq) { semearVirtualizacao(eq, 100000, 0); }},
        {QStringLiteral("Virtualização: 20000 redes virtuais"), QStringLiteral("virtualizacao"),
         [](teste::EquipamentoSimulado& eq) { semearVirtualizacao(eq, 0, 20000); }, mostrarRedes},
        {QStringLiteral("Virtualização: 100000 redes virtuais"), QStringLiteral("virtualizacao"),
         [](teste::EquipamentoSimulado& eq) { semearVirtualizacao(eq, 0, 100000); }, mostrarRedes},
        // The machine table filled while hidden behind the networks tab.
        {QStringLiteral("Virtualização: 100000 máquinas atrás das redes"), QStringLiteral("virtualizacao"),
         [](teste::EquipamentoSimulado& eq) { semearVirtualizacao(eq, 100000, 2000); },
         [](Tela* tela) {
             mostrarRedes(tela);
             tela->recarregar();
         }},
    };
}

} // namespace zuna::bancada
