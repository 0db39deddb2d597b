// The DHCP and DNS screens with thousands of leases, reservations, cache
// entries and local records.
#include "grandes/Casos.h"

#include "apoio/EquipamentoSimulado.h"
#include "shell/Abas.h"
#include "shell/Tela.h"

#include <QJsonArray>
#include <QJsonObject>

namespace zuna::bancada {

namespace {

const QString kDhcpGrande = QStringLiteral("DHCP_Server");
const QString kDnsGrande = QStringLiteral("dns");

// An address in 10.0.0.0/8 for element `i`.
QString enderecoGrande(int i)
{
    return QStringLiteral("10.%1.%2.%3").arg((i >> 16) & 255).arg((i >> 8) & 255).arg(i & 255);
}

QString macGrande(int i)
{
    return QStringLiteral("02:00:00:%1:%2:%3")
        .arg((i >> 16) & 255, 2, 16, QLatin1Char('0'))
        .arg((i >> 8) & 255, 2, 16, QLatin1Char('0'))
        .arg(i & 255, 2, 16, QLatin1Char('0'))
        .toUpper();
}

void semearAlugueis(teste::EquipamentoSimulado& eq, int quantos)
{
    QJsonArray lista;
    for (int i = 0; i < quantos; ++i)
        lista.append(QJsonObject{{QStringLiteral("ip"), enderecoGrande(i)},
                                 {QStringLiteral("mac"), macGrande(i)},
                                 {QStringLiteral("hostname"), QStringLiteral("maquina-%1").arg(i)},
                                 {QStringLiteral("starts"), QStringLiteral("2026/12/13 08:02:11")},
                                 {QStringLiteral("ends"), QStringLiteral("2026/12/14 08:02:11")},
                                 {QStringLiteral("state"), QStringLiteral("active")}});
    QJsonObject estado = eq.estado(kDhcpGrande);
    estado.insert(QStringLiteral("leases"), lista);
    eq.definirEstado(kDhcpGrande, estado);
}

void semearReservas(teste::EquipamentoSimulado& eq, int quantas)
{
    QJsonArray lista;
    for (int i = 0; i < quantas; ++i)
        lista.append(QJsonObject{{QStringLiteral("id"), i + 1},
                                 {QStringLiteral("hostname"), QStringLiteral("fixa-%1").arg(i)},
                                 {QStringLiteral("mac"), macGrande(i)},
                                 {QStringLiteral("ip"), enderecoGrande(i)},
                                 {QStringLiteral("interface"), QStringLiteral("em1")},
                                 {QStringLiteral("enabled"), true},
                                 {QStringLiteral("comment"), QString()}});
    QJsonObject estado = eq.estado(kDhcpGrande);
    estado.insert(QStringLiteral("reservas"), lista);
    eq.definirEstado(kDhcpGrande, estado);
}

void semearFaixas(teste::EquipamentoSimulado& eq, int quantas)
{
    QJsonArray lista;
    for (int i = 0; i < quantas; ++i)
        lista.append(QJsonObject{{QStringLiteral("interface"), QStringLiteral("vlan%1").arg(i)},
                                 {QStringLiteral("network"), QStringLiteral("10.%1.%2.0").arg((i >> 8) & 255).arg(i & 255)},
                                 {QStringLiteral("netmask"), QStringLiteral("255.255.255.0")},
                                 {QStringLiteral("range_start"), QStringLiteral("10.%1.%2.100").arg((i >> 8) & 255).arg(i & 255)},
                                 {QStringLiteral("range_end"), QStringLiteral("10.%1.%2.200").arg((i >> 8) & 255).arg(i & 255)},
                                 {QStringLiteral("gateway"), QStringLiteral("10.%1.%2.1").arg((i >> 8) & 255).arg(i & 255)},
                                 {QStringLiteral("dns_primary"), QStringLiteral("10.%1.%2.1").arg((i >> 8) & 255).arg(i & 255)},
                                 {QStringLiteral("enabled"), i % 3 != 0},
                                 {QStringLiteral("comment"), QStringLiteral("rede do andar %1").arg(i)}});
    QJsonObject estado = eq.estado(kDhcpGrande);
    estado.insert(QStringLiteral("subnets"), lista);
    eq.definirEstado(kDhcpGrande, estado);
}

void semearCache(teste::EquipamentoSimulado& eq, int quantas)
{
    QJsonArray lista;
    for (int i = 0; i < quantas; ++i)
        lista.append(QJsonObject{{QStringLiteral("name"), QStringLiteral("host%1.exemplo.com.br").arg(i)},
                                 {QStringLiteral("type"), QStringLiteral("A")},
                                 {QStringLiteral("data"), enderecoGrande(i)},
                                 {QStringLiteral("ttl_base"), 3600.0}});
    QJsonObject estado = eq.estado(kDnsGrande);
    estado.insert(QStringLiteral("cache"), lista);
    eq.definirEstado(kDnsGrande, estado);
}

void semearRegistrosDns(teste::EquipamentoSimulado& eq, int quantos)
{
    QJsonArray lista;
    for (int i = 0; i < quantos; ++i)
        lista.append(QJsonObject{{QStringLiteral("id"), i + 1},
                                 {QStringLiteral("name"), QStringLiteral("servidor%1.empresa.lan").arg(i)},
                                 {QStringLiteral("type"), QStringLiteral("A")},
                                 {QStringLiteral("address"), enderecoGrande(i)},
                                 {QStringLiteral("comment"), QStringLiteral("registro %1").arg(i)},
                                 {QStringLiteral("enabled"), true}});
    QJsonObject estado = eq.estado(kDnsGrande);
    estado.insert(QStringLiteral("registros"), lista);
    eq.definirEstado(kDnsGrande, estado);
}

std::function<void(Tela*)> mostrarAbaGrande(const QString& id)
{
    return [id](Tela* tela) {
        if (auto* abas = tela->findChild<Abas*>())
            abas->mostrar(id);
    };
}

} // namespace

QList<CasoGrande> casosDeDhcpDns()
{
    QList<CasoGrande> casos;
    for (const int n : {10000, 100000})
        casos.append({QStringLiteral("DHCP: %1 concessões").arg(n), QStringLiteral("dhcp"),
                      [n](teste::EquipamentoSimulado& eq) { semearAlugueis(eq, n); },
                      mostrarAbaGrande(QStringLiteral("emuso"))});
    casos.append({QStringLiteral("DHCP: 1000 faixas"), QStringLiteral("dhcp"),
                  [](teste::EquipamentoSimulado& eq) { semearFaixas(eq, 1000); },
                  mostrarAbaGrande(QStringLiteral("faixas"))});
    casos.append({QStringLiteral("DHCP: 100000 reservas"), QStringLiteral("dhcp"),
                  [](teste::EquipamentoSimulado& eq) { semearReservas(eq, 100000); },
                  mostrarAbaGrande(QStringLiteral("reservas"))});
    for (const int n : {20000, 200000})
        casos.append({QStringLiteral("DNS: %1 no cache").arg(n), QStringLiteral("dns"),
                      [n](teste::EquipamentoSimulado& eq) { semearCache(eq, n); },
                      mostrarAbaGrande(QStringLiteral("cache"))});
    for (const int n : {20000, 100000})
        casos.append({QStringLiteral("DNS: %1 registros locais").arg(n), QStringLiteral("dns"),
                      [n](teste::EquipamentoSimulado& eq) { semearRegistrosDns(eq, n); },
                      mostrarAbaGrande(QStringLiteral("estaticos"))});
    return casos;
}

} // namespace zuna::bancada
