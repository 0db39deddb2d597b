// The links area's large cases: 100 000 watchdog monitors, failover rules
// and bandwidth queues.
#include "grandes/Casos.h"

#include "apoio/EquipamentoSimulado.h"

#include <QJsonArray>
#include <QJsonObject>

namespace zuna::bancada {
namespace {

constexpr int kElementosDeLinks = 100000;

void trocarListaDeLinks(teste::EquipamentoSimulado& eq, const QString& ferramenta, const QString& chave,
                        const QJsonArray& lista)
{
    QJsonObject estado = eq.estado(ferramenta);
    estado.insert(chave, lista);
    eq.definirEstado(ferramenta, estado);
}

} // namespace

QList<CasoGrande> casosDeLinks()
{
    CasoGrande watchdog;
    watchdog.nome = QStringLiteral("WatchDog: 100 000 monitores");
    watchdog.tela = QStringLiteral("watchdog");
    watchdog.semear = [](teste::EquipamentoSimulado& eq) {
        QJsonArray lista;
        for (int i = 0; i < kElementosDeLinks; ++i)
            lista.append(
                QJsonObject{{QStringLiteral("id"), QStringLiteral("m%1").arg(i)},
                            {QStringLiteral("name"), QStringLiteral("monitor %1").arg(i)},
                            {QStringLiteral("target"), QStringLiteral("10.%1.%2.1").arg(i / 250 % 250).arg(i % 250)},
                            {QStringLiteral("protocol"), QStringLiteral("icmp")},
                            {QStringLiteral("port"), 0},
                            {QStringLiteral("check_interval"), 5},
                            {QStringLiteral("num_tests"), 3},
                            {QStringLiteral("action"), QStringLiteral("log")},
                            {QStringLiteral("enabled"), true},
                            {QStringLiteral("status"), QStringLiteral("up")}});
        trocarListaDeLinks(eq, QStringLiteral("WatchDog"), QStringLiteral("monitores"), lista);
    };

    CasoGrande failover;
    failover.nome = QStringLiteral("FailOver: 100 000 regras");
    failover.tela = QStringLiteral("failover");
    failover.semear = [](teste::EquipamentoSimulado& eq) {
        QJsonArray lista;
        for (int i = 0; i < kElementosDeLinks; ++i)
            lista.append(QJsonObject{
                {QStringLiteral("id"), QStringLiteral("g%1").arg(i)},
                {QStringLiteral("name"), QStringLiteral("regra %1").arg(i)},
                {QStringLiteral("destination"), QStringLiteral("10.%1.%2.0/24").arg(i / 250 % 250).arg(i % 250)},
                {QStringLiteral("primary_gw"), QStringLiteral("192.168.0.1")},
                {QStringLiteral("backup_gw"), QStringLiteral("192.168.0.2")},
                {QStringLiteral("check_target"), QString()},
                {QStringLiteral("check_interval"), 10},
                {QStringLiteral("fail_threshold"), 3},
                {QStringLiteral("enabled"), i % 2 == 0}});
        trocarListaDeLinks(eq, QStringLiteral("failover"), QStringLiteral("regras"), lista);
    };

    CasoGrande banda;
    banda.nome = QStringLiteral("Banda: 100 000 filas");
    banda.tela = QStringLiteral("banda");
    banda.semear = [](teste::EquipamentoSimulado& eq) {
        QJsonArray lista;
        for (int i = 1; i <= kElementosDeLinks; ++i)
            lista.append(
                QJsonObject{{QStringLiteral("id"), i},
                            {QStringLiteral("order"), i},
                            {QStringLiteral("name"), QStringLiteral("fila %1").arg(i)},
                            {QStringLiteral("target"), QStringLiteral("10.%1.%2.0/24").arg(i / 250 % 250).arg(i % 250)},
                            {QStringLiteral("interface"), QStringLiteral("em1")},
                            {QStringLiteral("max_limit_up"), QStringLiteral("2M")},
                            {QStringLiteral("max_limit_down"), QStringLiteral("10M")},
                            {QStringLiteral("priority"), 4},
                            {QStringLiteral("queue_size"), 50},
                            {QStringLiteral("comment"), QString()},
                            {QStringLiteral("enabled"), true}});
        trocarListaDeLinks(eq, QStringLiteral("controle_de_banda"), QStringLiteral("filas"), lista);
    };
    return {watchdog, failover, banda};
}

} // namespace zuna::bancada
