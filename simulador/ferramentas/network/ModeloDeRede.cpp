#include "simulador/ferramentas/network/ModeloDeRede.h"

#include "simulador/Equipamento.h"

#include <QJsonDocument>
#include <QStringList>

namespace zuna::sim::rede {

namespace {

constexpr const char* kSemente = R"json({
  "placas": [
    {"nome": "lo0", "tipo": "loopback", "status": "active", "mac": "", "mtu": 16384, "descricao": "",
     "ativa": true, "flags": "UP,LOOPBACK,RUNNING,MULTICAST", "parent": "", "vlan_id": 0,
     "rx_bytes": 52431, "tx_bytes": 52431, "rx_packets": 611, "tx_packets": 611, "enderecos": []},
    {"nome": "em0", "tipo": "ethernet", "status": "active", "mac": "00:1b:21:3a:4f:10", "mtu": 1500,
     "descricao": "LAN da administração", "ativa": true,
     "hardware": {"fabricante": "Intel Corporation", "dispositivo": "82574L Gigabit Network Connection"}, "flags": "UP,BROADCAST,RUNNING,SIMPLEX,MULTICAST",
     "parent": "", "vlan_id": 0, "rx_bytes": 1843200, "tx_bytes": 921600, "rx_packets": 15320, "tx_packets": 9811,
     "enderecos": [{"ip": "127.0.0.1", "mascara": "255.0.0.0", "primario": true}]},
    {"nome": "em1", "tipo": "ethernet", "status": "active", "mac": "00:1b:21:3a:4f:11", "mtu": 9000,
     "descricao": "Link da operadora", "ativa": true, "midia": "1000baseT", "midia_opcoes": "full-duplex",
     "hardware": {"fabricante": "Intel Corporation", "dispositivo": "I350 Gigabit Network Connection"}, "flags": "UP,BROADCAST,RUNNING,SIMPLEX,MULTICAST",
     "parent": "", "vlan_id": 0, "rx_bytes": 5368709120, "tx_bytes": 1073741824, "rx_packets": 4200000,
     "tx_packets": 3100000,
     "enderecos": [{"ip": "192.168.10.1", "mascara": "255.255.255.0", "primario": true},
                   {"ip": "192.168.10.2", "mascara": "255.255.255.0", "primario": false},
                   {"ip": "10.20.0.1", "mascara": "255.255.0.0", "primario": false}]},
    {"nome": "em2", "tipo": "ethernet", "status": "no carrier", "mac": "00:1b:21:3a:4f:12", "mtu": 1500,
     "descricao": "", "ativa": true, "flags": "UP,BROADCAST,SIMPLEX,MULTICAST", "parent": "", "vlan_id": 0,
     "rx_bytes": 0, "tx_bytes": 0, "rx_packets": 0, "tx_packets": 0, "enderecos": []},
    {"nome": "em3", "tipo": "ethernet", "status": "down", "mac": "00:1b:21:3a:4f:13", "mtu": 1500,
     "descricao": "Reserva", "ativa": false, "flags": "BROADCAST,SIMPLEX,MULTICAST", "parent": "", "vlan_id": 0,
     "rx_bytes": 1024, "tx_bytes": 2048, "rx_packets": 8, "tx_packets": 16,
     "enderecos": [{"ip": "172.16.0.1", "mascara": "255.255.255.0", "primario": true}]},
    {"nome": "vlan10", "tipo": "vlan", "status": "active", "mac": "00:1b:21:3a:4f:11", "mtu": 1500,
     "descricao": "Câmeras", "ativa": true, "flags": "UP,BROADCAST,RUNNING,MULTICAST", "parent": "em1",
     "vlan_id": 10, "rx_bytes": 40960, "tx_bytes": 20480, "rx_packets": 300, "tx_packets": 150,
     "enderecos": [{"ip": "10.10.10.1", "mascara": "255.255.255.0", "primario": true}]},
    {"nome": "vlan20", "tipo": "vlan", "status": "active", "mac": "00:1b:21:3a:4f:10", "mtu": 1500,
     "descricao": "", "ativa": true, "flags": "UP,BROADCAST,RUNNING,MULTICAST", "parent": "em0",
     "vlan_id": 20, "rx_bytes": 0, "tx_bytes": 0, "rx_packets": 0, "tx_packets": 0,
     "existe": true, "persistida": false, "enderecos": []},
    {"nome": "vlan30", "tipo": "vlan", "status": "", "mac": "", "mtu": 1500, "descricao": "", "ativa": false,
     "flags": "", "parent": "em1", "vlan_id": 30, "existe": false, "persistida": true, "enderecos": []},
    {"nome": "vlan40", "tipo": "vlan", "status": "down", "mac": "00:1b:21:3a:4f:13", "mtu": 1500,
     "descricao": "", "ativa": false, "flags": "BROADCAST,MULTICAST", "parent": "em3", "vlan_id": 40,
     "rx_bytes": 0, "tx_bytes": 0, "rx_packets": 0, "tx_packets": 0, "existe": true, "persistida": true,
     "enderecos": []},
    {"nome": "vxlan0", "tipo": "vxlan", "status": "active", "mac": "02:5a:7e:00:00:01", "mtu": 1450,
     "descricao": "Filial", "ativa": true, "flags": "UP,BROADCAST,RUNNING,MULTICAST", "parent": "", "vlan_id": 0,
     "rx_bytes": 8192, "tx_bytes": 4096, "rx_packets": 40, "tx_packets": 20,
     "vxlan": {"mode": "unicast", "local": "127.0.0.1", "remote": "203.0.113.9", "vni": 100,
               "local_port": 4789, "remote_port": 8472},
     "enderecos": [{"ip": "172.31.0.1", "mascara": "255.255.255.252", "primario": true}]},
    {"nome": "vxlan1", "tipo": "vxlan", "status": "active", "mac": "02:5a:7e:00:00:02", "mtu": 1450,
     "descricao": "", "ativa": true, "flags": "UP,BROADCAST,RUNNING,MULTICAST", "parent": "em1", "vlan_id": 0,
     "rx_bytes": 0, "tx_bytes": 0, "rx_packets": 0, "tx_packets": 0,
     "vxlan": {"mode": "multicast", "local": "192.168.10.1", "remote": "239.1.1.1", "vni": 200,
               "local_port": 0, "remote_port": 0},
     "enderecos": []},
    {"nome": "vxlan2", "tipo": "vxlan", "status": "down", "mac": "02:5a:7e:00:00:03", "mtu": 1500,
     "descricao": "", "ativa": false, "flags": "BROADCAST,MULTICAST", "parent": "", "vlan_id": 0,
     "rx_bytes": 0, "tx_bytes": 0, "rx_packets": 0, "tx_packets": 0,
     "vxlan": {"mode": "", "local": "", "remote": "", "vni": 300, "local_port": 0, "remote_port": 0},
     "enderecos": []},
    {"nome": "bridge0", "tipo": "bridge", "status": "active", "mac": "02:5a:7e:00:01:00", "mtu": 1500,
     "descricao": "Rede dos convidados", "ativa": true, "flags": "UP,BROADCAST,RUNNING,SIMPLEX,MULTICAST",
     "parent": "", "vlan_id": 0, "rx_bytes": 7340032, "tx_bytes": 3145728, "rx_packets": 5200, "tx_packets": 4100,
     "membros": [{"nome": "em2", "flags": "LEARNING,DISCOVER,AUTOEDGE,AUTOPTP"}],
     "enderecos": [{"ip": "10.30.0.1", "mascara": "255.255.255.0", "primario": true}]},
    {"nome": "pppoe0", "tipo": "ppp", "status": "active", "mac": "", "mtu": 1492, "descricao": "PPPoE provedor-a",
     "ativa": true, "flags": "UP,POINTOPOINT,RUNNING,MULTICAST", "parent": "", "vlan_id": 0,
     "rx_bytes": 2097152, "tx_bytes": 524288, "rx_packets": 1800, "tx_packets": 900,
     "enderecos": [{"ip": "177.34.12.9", "mascara": "255.255.255.255", "primario": true}]},
    {"nome": "pppoe2", "tipo": "ppp", "status": "down", "mac": "", "mtu": 1492, "descricao": "PPPoE reserva",
     "ativa": false, "flags": "POINTOPOINT,MULTICAST", "parent": "", "vlan_id": 0,
     "rx_bytes": 0, "tx_bytes": 0, "rx_packets": 0, "tx_packets": 0,
     "enderecos": []},
    {"nome": "pppoe3", "tipo": "ppp", "status": "active", "mac": "", "mtu": 1492, "descricao": "PPPoE antigo",
     "ativa": true, "flags": "UP,POINTOPOINT,RUNNING,MULTICAST", "parent": "", "vlan_id": 0,
     "rx_bytes": 2097152, "tx_bytes": 524288, "rx_packets": 1800, "tx_packets": 900,
     "enderecos": [{"ip": "189.50.7.21", "mascara": "255.255.255.255", "primario": true}]},
    {"nome": "ppp0", "tipo": "ppp", "status": "active", "mac": "", "mtu": 1400, "descricao": "L2TP matriz",
     "ativa": true, "flags": "UP,POINTOPOINT,RUNNING,MULTICAST", "parent": "", "vlan_id": 0,
     "rx_bytes": 2097152, "tx_bytes": 524288, "rx_packets": 1800, "tx_packets": 900,
     "enderecos": [{"ip": "172.30.0.2", "mascara": "255.255.255.255", "primario": true}]},
    {"nome": "ng0", "tipo": "ppp", "status": "active", "mac": "", "mtu": 1480, "descricao": "PPPoE ana.silva",
     "ativa": true, "flags": "UP,POINTOPOINT,RUNNING,MULTICAST", "parent": "", "vlan_id": 0,
     "rx_bytes": 2097152, "tx_bytes": 524288, "rx_packets": 1800, "tx_packets": 900,
     "enderecos": [{"ip": "10.10.0.1", "mascara": "255.255.255.255", "primario": true}]},
    {"nome": "ng1", "tipo": "ppp", "status": "active", "mac": "", "mtu": 1480, "descricao": "PPPoE bruno",
     "ativa": true, "flags": "UP,POINTOPOINT,RUNNING,MULTICAST", "parent": "", "vlan_id": 0,
     "rx_bytes": 2097152, "tx_bytes": 524288, "rx_packets": 1800, "tx_packets": 900,
     "enderecos": [{"ip": "10.10.0.1", "mascara": "255.255.255.255", "primario": true}]},
    {"nome": "ng2", "tipo": "ppp", "status": "active", "mac": "", "mtu": 1400, "descricao": "L2TP",
     "ativa": true, "flags": "UP,POINTOPOINT,RUNNING,MULTICAST", "parent": "", "vlan_id": 0,
     "rx_bytes": 2097152, "tx_bytes": 524288, "rx_packets": 1800, "tx_packets": 900,
     "enderecos": [{"ip": "10.20.50.1", "mascara": "255.255.255.255", "primario": true}]},
    {"nome": "ng3", "tipo": "ppp", "status": "active", "mac": "", "mtu": 1400, "descricao": "L2TP",
     "ativa": true, "flags": "UP,POINTOPOINT,RUNNING,MULTICAST", "parent": "", "vlan_id": 0,
     "rx_bytes": 2097152, "tx_bytes": 524288, "rx_packets": 1800, "tx_packets": 900,
     "enderecos": [{"ip": "10.20.50.1", "mascara": "255.255.255.255", "primario": true}]}
  ],
  "rotas": [
    {"destino": "default", "gateway": "192.168.10.254", "netif": "em1", "flags": "UGS", "tipo": "estatica",
     "fib": 0, "mtu": 0, "weight": 0, "expire": 0, "sistema": false, "persistente": true, "ativa": true,
     "tunel": false},
    {"destino": "10.50.0.0/16", "gateway": "192.168.10.253", "netif": "em1", "flags": "UGS", "tipo": "estatica",
     "fib": 1, "mtu": 1400, "sistema": false, "persistente": true, "ativa": true},
    {"destino": "127.0.0.0/8", "gateway": "", "netif": "em0", "flags": "US", "tipo": "estatica", "fib": 0,
     "sistema": false, "persistente": true, "ativa": true},
    {"destino": "172.20.0.0/16", "gateway": "172.16.0.254", "netif": "em3", "flags": "UGS", "tipo": "estatica",
     "fib": 0, "sistema": false, "persistente": true, "ativa": false},
    {"destino": "10.60.0.0/16", "gateway": "", "netif": "em7", "flags": "US", "tipo": "estatica", "fib": 2,
     "sistema": false, "persistente": true, "ativa": false},
    {"destino": "192.168.10.0/24", "gateway": "", "netif": "em1", "flags": "U", "tipo": "conectada", "fib": 0,
     "sistema": true, "persistente": false, "ativa": true},
    {"destino": "127.0.0.1", "gateway": "", "netif": "lo0", "flags": "UH", "tipo": "conectada", "fib": 0,
     "sistema": true, "persistente": false, "ativa": true}
  ],
  "fib_count": 2,
  "servidor_dhcp": {"rede": "10.99.0.", "proximo": 10}
})json";

} // namespace

const char* textoDaSemente()
{
    return kSemente;
}

QJsonObject estadoInicial()
{
    return QJsonDocument::fromJson(QByteArray(kSemente)).object();
}

Resposta comModelo(const Pedido& p, const std::function<Resposta(QJsonObject& modelo)>& mudar)
{
    Ferramenta* f = p.equipamento ? p.equipamento->ferramenta(kFerramentaDoModelo) : nullptr;
    if (!f)
        return falha(QStringLiteral("A ferramenta de interfaces não está instalada."), QStringLiteral("sem_modelo"));
    Resposta r;
    f->alterarEstado([&](QJsonObject& modelo) { r = mudar(modelo); });
    return r;
}

int indiceDaPlaca(const QJsonObject& modelo, const QString& nome)
{
    const QJsonArray placas = modelo.value(QLatin1String("placas")).toArray();
    for (int i = 0; i < placas.size(); ++i) {
        if (placas.at(i).toObject().value(QLatin1String("nome")).toString() == nome)
            return i;
    }
    return -1;
}

QJsonObject placa(const QJsonObject& modelo, const QString& nome)
{
    const int i = indiceDaPlaca(modelo, nome);
    return i < 0 ? QJsonObject() : modelo.value(QLatin1String("placas")).toArray().at(i).toObject();
}

void gravarPlaca(QJsonObject& modelo, const QJsonObject& nova)
{
    QJsonArray placas = modelo.value(QLatin1String("placas")).toArray();
    const int i = indiceDaPlaca(modelo, nova.value(QLatin1String("nome")).toString());
    if (i < 0)
        placas.append(nova);
    else
        placas.replace(i, nova);
    modelo.insert(QLatin1String("placas"), placas);
}

int prefixoDaMascara(const QString& mascara)
{
    const QStringList partes = mascara.split(QLatin1Char('.'));
    if (partes.size() != 4)
        return -1;
    quint32 valor = 0;
    for (const QString& parte : partes) {
        bool ok = false;
        const uint n = parte.toUInt(&ok);
        if (!ok || n > 255)
            return -1;
        valor = (valor << 8) | n;
    }
    if ((valor | (valor - 1u)) != 0xFFFFFFFFu)
        return -1;
    int bits = 0;
    while (bits < 32 && (valor & (0x80000000u >> bits)))
        ++bits;
    return bits;
}

QString mascaraDoPrefixo(int prefixo)
{
    const quint32 v = prefixo <= 0 ? 0u : (0xFFFFFFFFu << (32 - qMin(prefixo, 32)));
    return QStringLiteral("%1.%2.%3.%4").arg(v >> 24).arg((v >> 16) & 0xFF).arg((v >> 8) & 0xFF).arg(v & 0xFF);
}

QJsonObject placaListada(const QJsonObject& placa)
{
    QJsonObject o = placa;
    const QJsonArray enderecos = placa.value(QLatin1String("enderecos")).toArray();
    o.remove(QLatin1String("enderecos"));
    o.remove(QLatin1String("dhcp_opcoes"));
    o.remove(QLatin1String("membros"));
    o.remove(QLatin1String("vxlan"));
    for (const char* chave : {"hardware", "midia", "midia_opcoes", "midias_disponiveis", "promiscuo"})
        o.remove(QLatin1String(chave));
    o.remove(QLatin1String("existe"));
    o.remove(QLatin1String("persistida"));
    QJsonObject primario;
    for (const QJsonValue& v : enderecos) {
        if (v.toObject().value(QLatin1String("primario")).toBool()) {
            primario = v.toObject();
            break;
        }
    }
    if (primario.isEmpty() && !enderecos.isEmpty())
        primario = enderecos.first().toObject();
    const QString ip = primario.value(QLatin1String("ip")).toString();
    const int cidr = ip.isEmpty() ? 0 : qMax(0, prefixoDaMascara(primario.value(QLatin1String("mascara")).toString()));
    o.insert(QLatin1String("ip_primario"), ip);
    o.insert(QLatin1String("ip_cidr"), ip.isEmpty() ? QString() : QStringLiteral("%1/%2").arg(ip).arg(cidr));
    o.insert(QLatin1String("cidr"), cidr);
    o.insert(QLatin1String("qtd_ips"), int(enderecos.size()));
    return o;
}

Resposta placaDesconhecida(const QString& nome)
{
    return falha(QStringLiteral("Placa %1 não encontrada.").arg(nome), QStringLiteral("nao_encontrada"));
}

} // namespace zuna::sim::rede
