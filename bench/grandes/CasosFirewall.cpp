// The firewall's large cases: tens of thousands of rules, a thousand address
// lists counted against them, and the tabs that draw them.
#include "grandes/Casos.h"

#include "apoio/EquipamentoSimulado.h"
#include "firewall/TelaFirewall.h"
#include "shell/Abas.h"

#include <QJsonArray>
#include <QJsonObject>

namespace zuna::bancada {

namespace {

QJsonObject regraDeFiltro(int i)
{
    return QJsonObject{
        {QStringLiteral("id"), i},
        {QStringLiteral("name"), QStringLiteral("Regra %1 de um appliance grande com nome comprido").arg(i)},
        {QStringLiteral("chain"), i % 2 ? QStringLiteral("forward") : QStringLiteral("input")},
        {QStringLiteral("action"), i % 3 ? QStringLiteral("allow") : QStringLiteral("deny")},
        {QStringLiteral("protocol"), QStringLiteral("tcp")},
        {QStringLiteral("src_address"), QStringLiteral("list:lista_%1").arg(i % 1000)},
        {QStringLiteral("dst_address"), QStringLiteral("10.%1.%2.0/24").arg(i / 256 % 256).arg(i % 256)},
        {QStringLiteral("src_port"), QString()},
        {QStringLiteral("dst_port"), QStringLiteral("80,443")},
        {QStringLiteral("in_interface"), QStringLiteral("any")},
        {QStringLiteral("out_interface"), QStringLiteral("any")},
        {QStringLiteral("comment"), QStringLiteral("comentário %1").arg(i)},
        {QStringLiteral("tcp_state"), QStringLiteral("any")},
        {QStringLiteral("action_target"), QString()},
        {QStringLiteral("log"), false},
        {QStringLiteral("enabled"), i % 5 != 0},
        {QStringLiteral("keep_state"), false},
        {QStringLiteral("log_prefix"), QString()},
        {QStringLiteral("icmp_types"), QString()},
        {QStringLiteral("time_start"), QString()},
        {QStringLiteral("time_end"), QString()},
        {QStringLiteral("limit_src"), 0},
        {QStringLiteral("days_mask"), 0},
        {QStringLiteral("only_fragments"), false},
        {QStringLiteral("_peso"), 0},
    };
}

void semearFiltros(teste::EquipamentoSimulado& eq, int regras, int externas)
{
    QJsonArray lista;
    for (int i = 1; i <= regras; ++i)
        lista.append(regraDeFiltro(i));
    QJsonArray fora;
    for (int i = 1; i <= externas; ++i)
        fora.append(QJsonObject{{QStringLiteral("num"), 100 + i},
                                {QStringLiteral("set"), 0},
                                {QStringLiteral("texto"),
                                 QStringLiteral("%1 allow ip from 10.0.%2.0/24 to any "
                                                "via em0 keep-state // regra externa longa")
                                     .arg(100 + i)
                                     .arg(i % 256)}});
    eq.definirEstado(QStringLiteral("firewall_filtros"),
                     QJsonObject{{QStringLiteral("config_aplicada"), true},
                                 {QStringLiteral("regras"), lista},
                                 {QStringLiteral("externas"), fora}});
}

void semearMangle(teste::EquipamentoSimulado& eq, int regras)
{
    QJsonArray lista;
    for (int i = 1; i <= regras; ++i)
        lista.append(QJsonObject{{QStringLiteral("id"), i},
                                 {QStringLiteral("name"), QStringLiteral("Marca %1").arg(i)},
                                 {QStringLiteral("chain"), QStringLiteral("prerouting")},
                                 {QStringLiteral("action"), QStringLiteral("mark-packet")},
                                 {QStringLiteral("protocol"), QStringLiteral("any")},
                                 {QStringLiteral("src_address"), QStringLiteral("list:lista_%1").arg(i % 1000)},
                                 {QStringLiteral("dst_address"), QStringLiteral("any")},
                                 {QStringLiteral("mark_value"), i % 65534 + 1},
                                 {QStringLiteral("enabled"), true},
                                 {QStringLiteral("_peso"), 0}});
    eq.definirEstado(QStringLiteral("firewall_mangle"),
                     QJsonObject{{QStringLiteral("config_aplicada"), true}, {QStringLiteral("regras"), lista}});
}

void semearNat(teste::EquipamentoSimulado& eq, int regras)
{
    QJsonArray lista;
    for (int i = 1; i <= regras; ++i)
        lista.append(QJsonObject{{QStringLiteral("id"), i},
                                 {QStringLiteral("name"), QStringLiteral("Porta %1 para o servidor interno").arg(i)},
                                 {QStringLiteral("chain"), i % 2 ? QStringLiteral("dstnat") : QStringLiteral("srcnat")},
                                 {QStringLiteral("action"), i % 2 ? QStringLiteral("dst-nat") : QStringLiteral("masquerade")},
                                 {QStringLiteral("protocol"), QStringLiteral("tcp")},
                                 {QStringLiteral("src_address"), QStringLiteral("list:lista_%1").arg(i % 1000)},
                                 {QStringLiteral("dst_address"), QStringLiteral("200.1.%1.%2").arg(i / 256 % 256).arg(i % 256)},
                                 {QStringLiteral("dst_port"), QString::number(1024 + i % 60000)},
                                 {QStringLiteral("to_address"), QStringLiteral("10.0.%1.%2").arg(i / 256 % 256).arg(i % 256)},
                                 {QStringLiteral("to_port"), QStringLiteral("80")},
                                 {QStringLiteral("enabled"), i % 7 != 0},
                                 {QStringLiteral("_peso"), 0}});
    eq.definirEstado(QStringLiteral("firewall_nat"),
                     QJsonObject{{QStringLiteral("config_aplicada"), true}, {QStringLiteral("regras"), lista}});
}

void semearListas(teste::EquipamentoSimulado& eq, int quantas)
{
    QJsonArray listas;
    for (int i = 0; i < quantas; ++i) {
        QJsonArray entradas;
        for (int e = 0; e < 20; ++e)
            entradas.append(QJsonObject{{QStringLiteral("address"), QStringLiteral("10.%1.%2.1").arg(i % 256).arg(e)},
                                        {QStringLiteral("comment"), QString()}});
        listas.append(QJsonObject{{QStringLiteral("id"), i + 1},
                                  {QStringLiteral("name"), QStringLiteral("lista_%1").arg(i)},
                                  {QStringLiteral("comment"), QString()},
                                  {QStringLiteral("updated_at"), QStringLiteral("2026-12-01 10:15")},
                                  {QStringLiteral("entries"), entradas}});
    }
    eq.definirEstado(
        QStringLiteral("FireWall_ListaEnderecos"),
        QJsonObject{{QStringLiteral("limits"),
                     QJsonObject{{QStringLiteral("max_lists"), 5000}, {QStringLiteral("max_entries_per_list"), 200}}},
                    {QStringLiteral("proximo_id"), quantas + 1},
                    {QStringLiteral("listas"), listas}});
}

std::function<void(Tela*)> mostrarAba(const QString& id)
{
    return [id](Tela* tela) {
        if (auto* firewall = qobject_cast<TelaFirewall*>(tela))
            firewall->abasDaTela()->mostrar(id);
    };
}

} // namespace

QList<CasoGrande> casosDeFirewall()
{
    CasoGrande filtros;
    filtros.nome = QStringLiteral("Firewall: 20 000 regras de filtro, 60 externas");
    filtros.tela = QStringLiteral("firewall");
    filtros.semear = [](teste::EquipamentoSimulado& eq) { semearFiltros(eq, 20000, 60); };

    CasoGrande cem = filtros;
    cem.nome = QStringLiteral("Firewall: 100 000 regras de filtro");
    cem.semear = [](teste::EquipamentoSimulado& eq) { semearFiltros(eq, 100000, 0); };

    CasoGrande mangle;
    mangle.nome = QStringLiteral("Firewall: 20 000 regras de mangle (aba Mangle)");
    mangle.tela = QStringLiteral("firewall");
    mangle.semear = [](teste::EquipamentoSimulado& eq) { semearMangle(eq, 20000); };
    mangle.agir = mostrarAba(QStringLiteral("mangle"));

    CasoGrande listas;
    listas.nome = QStringLiteral("Firewall: 1000 listas x 20 000 regras (aba Listas)");
    listas.tela = QStringLiteral("firewall");
    listas.semear = [](teste::EquipamentoSimulado& eq) {
        semearFiltros(eq, 20000, 0);
        semearMangle(eq, 20000);
        semearListas(eq, 1000);
    };
    listas.agir = mostrarAba(QStringLiteral("listas"));

    CasoGrande nat;
    nat.nome = QStringLiteral("Firewall: 100 000 regras de NAT (aba NAT)");
    nat.tela = QStringLiteral("firewall");
    nat.semear = [](teste::EquipamentoSimulado& eq) { semearNat(eq, 100000); };
    nat.agir = mostrarAba(QStringLiteral("nat"));

    CasoGrande mangleCem = mangle;
    mangleCem.nome = QStringLiteral("Firewall: 100 000 regras de mangle (aba Mangle)");
    mangleCem.semear = [](teste::EquipamentoSimulado& eq) { semearMangle(eq, 100000); };

    // The appliance's own limit on lists, each counted against every rule table.
    CasoGrande muitasListas = listas;
    muitasListas.nome = QStringLiteral("Firewall: 5000 listas x 100 000 regras (aba Listas)");
    muitasListas.semear = [](teste::EquipamentoSimulado& eq) {
        semearFiltros(eq, 100000, 0);
        semearNat(eq, 20000);
        semearMangle(eq, 20000);
        semearListas(eq, 5000);
    };

    return {filtros, cem, nat, mangle, mangleCem, listas, muitasListas};
}

} // namespace zuna::bancada
