// The network screens with thousands of routes.
#include "grandes/Casos.h"

#include "apoio/EquipamentoSimulado.h"

#include <QJsonArray>
#include <QJsonObject>

namespace zuna::bancada {

namespace {

const QString kModeloDeRedeGrande = QStringLiteral("/opt/zuna/bin/interface");

void semearRotas(teste::EquipamentoSimulado& eq, int quantas)
{
    QJsonObject modelo = eq.estado(kModeloDeRedeGrande);
    QJsonArray rotas = modelo.value(QStringLiteral("rotas")).toArray();
    for (int i = 0; i < quantas; ++i)
        rotas.append(QJsonObject{{QStringLiteral("destino"), QStringLiteral("10.%1.%2.0/24").arg(i / 256).arg(i % 256)},
                                 {QStringLiteral("gateway"), QStringLiteral("192.168.10.253")},
                                 {QStringLiteral("netif"), QStringLiteral("em1")},
                                 {QStringLiteral("flags"), QStringLiteral("UGS")},
                                 {QStringLiteral("tipo"), QStringLiteral("estatica")},
                                 {QStringLiteral("fib"), i % 4},
                                 {QStringLiteral("mtu"), 0},
                                 {QStringLiteral("sistema"), false},
                                 {QStringLiteral("persistente"), true},
                                 {QStringLiteral("ativa"), true}});
    modelo.insert(QStringLiteral("rotas"), rotas);
    modelo.insert(QStringLiteral("fib_count"), 65536);
    eq.definirEstado(kModeloDeRedeGrande, modelo);
}

} // namespace

QList<CasoGrande> casosDeRede()
{
    QList<CasoGrande> casos;
    for (const int n : {2000, 20000})
        casos.append({QStringLiteral("Rotas: %1 rotas").arg(n), QStringLiteral("rotas"),
                      [n](teste::EquipamentoSimulado& eq) { semearRotas(eq, n); }});
    return casos;
}

} // namespace zuna::bancada
