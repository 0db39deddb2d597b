// The disks screen with a 100 000-element list of disks.
#include "grandes/Casos.h"

#include "apoio/EquipamentoSimulado.h"

#include <QJsonArray>
#include <QJsonObject>

namespace zuna::bancada {

namespace {

const QString kDiscosGrande = QStringLiteral("/opt/zuna/bin/discos");

void semearDiscos(teste::EquipamentoSimulado& eq, int quantos)
{
    QJsonArray lista;
    for (int i = 0; i < quantos; ++i)
        lista.append(QJsonObject{{QStringLiteral("name"), QStringLiteral("da%1").arg(i)},
                                 {QStringLiteral("model"), QStringLiteral("Disco de rede iSCSI LUN %1").arg(i)},
                                 {QStringLiteral("size"), QStringLiteral("2.0T")},
                                 {QStringLiteral("tipo"), QStringLiteral("disco")},
                                 {QStringLiteral("esquema"), QStringLiteral("GPT")},
                                 {QStringLiteral("livre"), QStringLiteral("1.0T")},
                                 {QStringLiteral("particoes"), 1},
                                 {QStringLiteral("montagens"), 0},
                                 {QStringLiteral("em_uso"), false},
                                 {QStringLiteral("pode_particionar"), true}});
    QJsonObject estado = eq.estado(kDiscosGrande);
    QJsonObject respostas = estado.value(QStringLiteral("respostas")).toObject();
    respostas.insert(QStringLiteral("listar"), QJsonObject{{QStringLiteral("discos"), lista}});
    estado.insert(QStringLiteral("respostas"), respostas);
    eq.definirEstado(kDiscosGrande, estado);
}

} // namespace

QList<CasoGrande> casosDeDiscos()
{
    return {{QStringLiteral("Discos: 100000 discos"), QStringLiteral("discos"),
             [](teste::EquipamentoSimulado& eq) { semearDiscos(eq, 100000); }}};
}

} // namespace zuna::bancada
