// The disks screen with large seeds: 100 000 disks on the disks tab and on
// the S.M.A.R.T. tab, and, on the ZFS tab, each of its lists at the size a
// large storage appliance reaches (100 000 datasets, snapshots, policies and
// replication targets; thousands of pools and boot environments).
#include "grandes/Casos.h"

#include "apoio/EquipamentoSimulado.h"
#include "shell/Abas.h"
#include "shell/Tela.h"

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

// The storage model's list `chave` replaced by `quantos` elements made by `fazer`.
void semearLista(teste::EquipamentoSimulado& eq, const QString& chave, int quantos,
                 const std::function<QJsonObject(int)>& fazer)
{
    QJsonArray lista;
    for (int i = 0; i < quantos; ++i)
        lista.append(fazer(i));
    QJsonObject estado = eq.estado(kDiscosGrande);
    estado.insert(chave, lista);
    eq.definirEstado(kDiscosGrande, estado);
}

QString nomeDoDataset(int i)
{
    return QStringLiteral("dados/clientes/c%1").arg(i);
}

QJsonObject dataset(int i)
{
    return {{QStringLiteral("name"), nomeDoDataset(i)},
            {QStringLiteral("mountpoint"), QLatin1Char('/') + nomeDoDataset(i)},
            {QStringLiteral("compression"), i % 3 == 0 ? QStringLiteral("zstd") : QStringLiteral("lz4")},
            {QStringLiteral("quota"), i % 5 == 0 ? QStringLiteral("50G") : QStringLiteral("none")},
            {QStringLiteral("compressratio"), QStringLiteral("1.%1x").arg(i % 90 + 10)},
            {QStringLiteral("used"), double(1073741824LL + i * 4096LL)},
            {QStringLiteral("avail"), 1992864825344.0},
            {QStringLiteral("refer"), double(1073741824LL + i * 4096LL)}};
}

void semearDatasets(teste::EquipamentoSimulado& eq, int quantos)
{
    semearLista(eq, QStringLiteral("datasets"), quantos, dataset);
}

void semearSnapshots(teste::EquipamentoSimulado& eq, int quantos)
{
    semearLista(eq, QStringLiteral("snapshots"), quantos, [](int i) {
        const QString ds = nomeDoDataset(i / 24);
        const QString nome = QStringLiteral("auto-2026-12-%1-%2h").arg(i / 24 % 28 + 1).arg(i % 24);
        return QJsonObject{
            {QStringLiteral("name"), ds + QLatin1Char('@') + nome},
            {QStringLiteral("dataset"), ds},
            {QStringLiteral("snapname"), nome},
            {QStringLiteral("creation"), QStringLiteral("%1/12/2026 %2:00").arg(i / 24 % 28 + 1).arg(i % 24)},
            {QStringLiteral("used"), double(i % 1000 * 65536LL)},
            {QStringLiteral("refer"), 1073741824.0}};
    });
}

void semearPools(teste::EquipamentoSimulado& eq, int quantos)
{
    semearLista(eq, QStringLiteral("pools"), quantos, [](int i) {
        return QJsonObject{
            {QStringLiteral("name"), QStringLiteral("tank%1").arg(i)},
            {QStringLiteral("health"), i % 50 == 0 ? QStringLiteral("DEGRADED") : QStringLiteral("ONLINE")},
            {QStringLiteral("scrub"), QStringLiteral("verificado em 01/12/2026, 0 erros")},
            {QStringLiteral("dedup"), QStringLiteral("1.00x")},
            {QStringLiteral("size"), 3985729650688.0},
            {QStringLiteral("alloc"), double(i % 100) * 39857296506.0},
            {QStringLiteral("free"), double(100 - i % 100) * 39857296506.0},
            {QStringLiteral("frag"), i % 40},
            {QStringLiteral("cap"), i % 100},
            {QStringLiteral("type"), QStringLiteral("mirror")},
            {QStringLiteral("disks"),
             QJsonArray{QStringLiteral("da%1").arg(2 * i), QStringLiteral("da%1").arg(2 * i + 1)}}};
    });
}

void semearPoliticas(teste::EquipamentoSimulado& eq, int quantos)
{
    semearDatasets(eq, quantos);
    semearLista(eq, QStringLiteral("politicas"), quantos, [](int i) {
        return QJsonObject{{QStringLiteral("dataset"), nomeDoDataset(i)},
                           {QStringLiteral("enabled"), i % 7 != 0},
                           {QStringLiteral("recursive"), false},
                           {QStringLiteral("keep_frequent"), 4},
                           {QStringLiteral("keep_hourly"), 24},
                           {QStringLiteral("keep_daily"), 7},
                           {QStringLiteral("keep_weekly"), 4},
                           {QStringLiteral("keep_monthly"), 12},
                           {QStringLiteral("comment"), QStringLiteral("cliente %1").arg(i)}};
    });
}

void semearDestinos(teste::EquipamentoSimulado& eq, int quantos)
{
    semearLista(eq, QStringLiteral("destinos"), quantos, [](int i) {
        return QJsonObject{
            {QStringLiteral("id"), i + 1},
            {QStringLiteral("name"), QStringLiteral("filial-%1").arg(i)},
            {QStringLiteral("source_dataset"), nomeDoDataset(i)},
            {QStringLiteral("target_dataset"), QStringLiteral("copias/matriz/c%1").arg(i)},
            {QStringLiteral("remote_user"), QStringLiteral("replica")},
            {QStringLiteral("remote_host"), QStringLiteral("10.%1.%2.20").arg(i / 256 % 256).arg(i % 256)},
            {QStringLiteral("remote_port"), 22},
            {QStringLiteral("remote_pass"), QStringLiteral("segredo")},
            {QStringLiteral("recursive"), true},
            {QStringLiteral("enabled"), true},
            {QStringLiteral("last_run"), QStringLiteral("12/12/2026 02:00")},
            {QStringLiteral("last_status"), i % 20 == 0 ? QStringLiteral("erro") : QStringLiteral("ok")},
            {QStringLiteral("last_message"), QStringLiteral("%1 MB enviados.").arg(i % 900)}};
    });
}

void semearBes(teste::EquipamentoSimulado& eq, int quantos)
{
    semearLista(eq, QStringLiteral("bes"), quantos, [](int i) {
        return QJsonObject{
            {QStringLiteral("name"), i == 0 ? QStringLiteral("default") : QStringLiteral("antes-%1").arg(i)},
            {QStringLiteral("active"), i == 0 ? QStringLiteral("NR") : QStringLiteral("-")},
            {QStringLiteral("mountpoint"), i == 0 ? QStringLiteral("/") : QStringLiteral("-")},
            {QStringLiteral("created"), QStringLiteral("2026-11-%1 21:05").arg(i % 28 + 1)},
            {QStringLiteral("space"), QStringLiteral("%1M").arg(i % 900 + 10)}};
    });
}

void semearSaude(teste::EquipamentoSimulado& eq, int quantos)
{
    semearLista(eq, QStringLiteral("smart"), quantos, [](int i) {
        return QJsonObject{
            {QStringLiteral("device"), QStringLiteral("da%1").arg(i)},
            {QStringLiteral("type"), QStringLiteral("HDD")},
            {QStringLiteral("model"), QStringLiteral("Disco de rede iSCSI LUN %1").arg(i)},
            {QStringLiteral("serial"), QStringLiteral("SN%1").arg(i, 8, 10, QLatin1Char('0'))},
            {QStringLiteral("health"), i % 100 == 0 ? QStringLiteral("FALHOU") : QStringLiteral("PASSOU")},
            {QStringLiteral("severity"), i % 100 == 0 ? 2 : 0},
            {QStringLiteral("temp_c"), 30 + i % 20},
            {QStringLiteral("power_on_hours"), 1000 + i},
            {QStringLiteral("reallocated"), i % 100 == 0 ? 12 : 0},
            {QStringLiteral("pending"), 0},
            {QStringLiteral("wear_level"), -1}};
    });
}

// Shows the disks screen's tab `aba` and then, inside the ZFS panel,
// `subaba`, as a user's two clicks would.
std::function<void(Tela*)> irPara(const QString& aba, const QString& subaba = QString())
{
    return [aba, subaba](Tela* tela) {
        if (!tela)
            return;
        const QList<Abas*> faixas = tela->findChildren<Abas*>();
        for (const QString& id : {aba, subaba})
            for (Abas* a : faixas)
                if (!id.isEmpty())
                    a->mostrar(id);
    };
}

} // namespace

QList<CasoGrande> casosDeDiscos()
{
    const QString discos = QStringLiteral("discos");
    const QString zfs = QStringLiteral("zfs");
    return {
        {QStringLiteral("Discos: 100000 discos"), discos,
         [](teste::EquipamentoSimulado& eq) { semearDiscos(eq, 100000); }},
        // The dashboard's summary names every volume and is read every 3 s.
        {QStringLiteral("Painel: 100000 discos no resumo"), QStringLiteral("painel"),
         [](teste::EquipamentoSimulado& eq) { semearDiscos(eq, 100000); }, [](Tela*) { deixarCorrer(6500); }},
        {QStringLiteral("Discos S.M.A.R.T.: 100000 discos"), discos,
         [](teste::EquipamentoSimulado& eq) { semearSaude(eq, 100000); }, irPara(QStringLiteral("smart"))},
        {QStringLiteral("ZFS pools: 10000 pools"), discos,
         [](teste::EquipamentoSimulado& eq) { semearPools(eq, 10000); }, irPara(zfs, QStringLiteral("pools"))},
        {QStringLiteral("ZFS datasets: 100000 datasets"), discos,
         [](teste::EquipamentoSimulado& eq) { semearDatasets(eq, 100000); }, irPara(zfs, QStringLiteral("datasets"))},
        {QStringLiteral("ZFS snapshots: 100000 snapshots"), discos,
         [](teste::EquipamentoSimulado& eq) { semearSnapshots(eq, 100000); }, irPara(zfs, QStringLiteral("snapshots"))},
        {QStringLiteral("ZFS auto-snap: 100000 políticas"), discos,
         [](teste::EquipamentoSimulado& eq) { semearPoliticas(eq, 100000); }, irPara(zfs, QStringLiteral("autosnap"))},
        {QStringLiteral("ZFS replicação: 100000 destinos"), discos,
         [](teste::EquipamentoSimulado& eq) { semearDestinos(eq, 100000); }, irPara(zfs, QStringLiteral("repl"))},
        {QStringLiteral("ZFS boot env.: 10000 ambientes"), discos,
         [](teste::EquipamentoSimulado& eq) { semearBes(eq, 10000); }, irPara(zfs, QStringLiteral("be"))},
    };
}

} // namespace zuna::bancada
