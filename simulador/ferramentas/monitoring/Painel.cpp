// /opt/zuna/bin/Painel: the appliance's health in one answer. See Painel.h.
#include "simulador/ferramentas/monitoring/Painel.h"

#include "simulador/Ferramenta.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <cmath>

namespace zuna::sim {

namespace painel {

namespace {

constexpr const char* kResumo = R"json({
  "sistema": {
    "hostname": "zuna-borda-01",
    "modelo": "Zuna Box Z4 (4x 2.5GbE)",
    "arch": "amd64",
    "data_hora": "13/12/2026 08:00:00",
    "gateway": "200.189.40.1",
    "kernel": "2.8.1",
    "ncpu": 4,
    "uptime_sec": 1299600,
    "so": {"tipo": "FreeBSD", "release": "14.1-RELEASE-p5"}
  },
  "cpu": {"pct": 33, "ncpu": 4, "por_nucleo": [31, 18, 67, 16], "load_avg": [0.84, 0.77, 0.69],
          "temp_c": 46.5, "freq_mhz": 2400},
  "memoria": {"total_b": 8589934592, "used_b": 3521873920, "pct": 41},
  "swap": {"total_b": 4294967296, "used_b": 268435456, "pct": 6},
  "processos": {
    "total": 168,
    "top_cpu": [
      {"pid": 1204, "comando": "suricata", "cpu_pct": 9.4},
      {"pid": 877, "comando": "unbound", "cpu_pct": 3.1},
      {"pid": 1533, "comando": "mpd5", "cpu_pct": 2.2},
      {"pid": 2011, "comando": "nginx", "cpu_pct": 1.3},
      {"pid": 640, "comando": "dhcpd", "cpu_pct": 0.4}
    ],
    "top_mem": [
      {"pid": 1877, "comando": "mariadbd", "mem_pct": 11.8},
      {"pid": 1204, "comando": "suricata", "mem_pct": 7.6},
      {"pid": 2330, "comando": "smbd", "mem_pct": 2.9},
      {"pid": 877, "comando": "unbound", "mem_pct": 1.7},
      {"pid": 2011, "comando": "nginx", "mem_pct": 0.9}
    ]
  },
  "io": {"read_kbs": 184.0, "write_kbs": 612.5},
  "discos": [
    {"montagem": "/", "fs": "zfs", "total_b": 107374182400, "usado_b": 20401094656, "pct": 19, "volumes": 1},
    {"montagem": "/var/log", "fs": "zfs", "total_b": 21474836480, "usado_b": 9663676416, "pct": 45, "volumes": 1},
    {"montagem": "/dados", "fs": "zfs", "total_b": 3298534883328, "usado_b": 2308974418329, "pct": 70, "volumes": 3},
    {"montagem": "/backup", "fs": "ufs", "total_b": 1000204886016, "usado_b": 880180299694, "pct": 88, "volumes": 1}
  ],
  "rede": {
    "interfaces": [
      {"iface": "igb0", "ip": "200.189.40.22/24", "mac": "a0:36:9f:12:34:50", "status": "active",
       "rx_kbs": 4210.0, "tx_kbs": 880.0, "rx_b": 918273645123, "tx_b": 123456789012},
      {"iface": "igb1", "ip": "192.168.10.1/24", "mac": "a0:36:9f:12:34:51", "status": "active",
       "rx_kbs": 760.0, "tx_kbs": 3890.0, "rx_b": 112233445566, "tx_b": 889900112233},
      {"iface": "igb2", "ip": "", "mac": "a0:36:9f:12:34:52", "status": "no carrier",
       "rx_kbs": 0.0, "tx_kbs": 0.0, "rx_b": 0, "tx_b": 0},
      {"iface": "vlan20", "ip": "10.20.0.1/24", "mac": "a0:36:9f:12:34:51", "status": "active",
       "rx_kbs": 95.0, "tx_kbs": 140.0, "rx_b": 5566778899, "tx_b": 6677889900}
    ],
    "total": {"rx_kbs": 5065.0, "tx_kbs": 4910.0}
  },
  "conectividade": {
    "internet": true, "latencia_gw_ms": 1.4, "latencia_inet_ms": 18.6,
    "conexoes": {"total": 412, "tcp_estabelecidas": 188, "tcp_escutando": 23, "udp": 201}
  },
  "servicos": [
    {"nome": "dhcpd", "rotulo": "Servidor DHCP", "ativo": true},
    {"nome": "unbound", "rotulo": "DNS local", "ativo": true},
    {"nome": "mpd5", "rotulo": "PPPoE / L2TP", "ativo": true},
    {"nome": "failover", "rotulo": "Failover de links", "ativo": true},
    {"nome": "watchdog", "rotulo": "WatchDog", "ativo": true},
    {"nome": "samba", "rotulo": "Servidor de arquivos", "ativo": false},
    {"nome": "nginx", "rotulo": "Servidor web", "ativo": true},
    {"nome": "mariadb", "rotulo": "MariaDB", "ativo": true},
    {"nome": "ftpd", "rotulo": "Servidor FTP", "ativo": false}
  ]
})json";

int limitar(double v, int minimo, int maximo)
{
    return std::clamp(static_cast<int>(std::lround(v)), minimo, maximo);
}

// A smooth wobble between -1 and 1 made of two slow waves.
double onda(double t, double fase)
{
    return 0.7 * std::sin(t / 7.0 + fase) + 0.3 * std::sin(t / 2.3 + 2.0 * fase);
}

QJsonObject sub(const QJsonObject& o, const char* chave)
{
    return o.value(QLatin1String(chave)).toObject();
}

double num(const QJsonObject& o, const char* chave)
{
    return o.value(QLatin1String(chave)).toDouble();
}

// The stored summary as it looks `t` seconds after the tool started.
QJsonObject emMovimento(QJsonObject r, double t)
{
    QJsonObject sistema = sub(r, "sistema");
    sistema.insert(QStringLiteral("uptime_sec"), std::floor(num(sistema, "uptime_sec") + t));
    sistema.insert(QStringLiteral("data_hora"),
                   QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
    r.insert(QStringLiteral("sistema"), sistema);

    QJsonObject cpu = sub(r, "cpu");
    QJsonArray nucleos;
    double soma = 0;
    const QJsonArray base = cpu.value(QLatin1String("por_nucleo")).toArray();
    for (qsizetype i = 0; i < base.size(); ++i) {
        const double b = base.at(i).toDouble();
        const int v = limitar(b + (6.0 + 0.6 * b) * onda(t, 1.3 * static_cast<double>(i)), 1, 100);
        nucleos.append(v);
        soma += v;
    }
    cpu.insert(QStringLiteral("por_nucleo"), nucleos);
    if (!nucleos.isEmpty())
        cpu.insert(QStringLiteral("pct"), limitar(soma / static_cast<double>(nucleos.size()), 0, 100));
    QJsonArray carga;
    for (const QJsonValue& v : cpu.value(QLatin1String("load_avg")).toArray())
        carga.append(std::round(std::max(0.0, v.toDouble() * (1.0 + 0.35 * onda(t, 0.4))) * 100.0) / 100.0);
    cpu.insert(QStringLiteral("load_avg"), carga);
    if (cpu.value(QLatin1String("temp_c")).isDouble())
        cpu.insert(QStringLiteral("temp_c"), std::round((num(cpu, "temp_c") + 4.0 * onda(t, 2.0)) * 10.0) / 10.0);
    r.insert(QStringLiteral("cpu"), cpu);

    QJsonObject memoria = sub(r, "memoria");
    const double total = num(memoria, "total_b");
    const double fracao = std::clamp(num(memoria, "used_b") / std::max(total, 1.0) + 0.06 * onda(t, 0.9), 0.0, 1.0);
    memoria.insert(QStringLiteral("used_b"), std::floor(total * fracao));
    memoria.insert(QStringLiteral("pct"), limitar(fracao * 100.0, 0, 100));
    r.insert(QStringLiteral("memoria"), memoria);

    QJsonObject io = sub(r, "io");
    io.insert(QStringLiteral("read_kbs"), std::round(num(io, "read_kbs") * (1.0 + 0.8 * onda(t, 3.1)) * 10.0) / 10.0);
    io.insert(QStringLiteral("write_kbs"), std::round(num(io, "write_kbs") * (1.0 + 0.8 * onda(t, 4.2)) * 10.0) / 10.0);
    r.insert(QStringLiteral("io"), io);

    QJsonObject rede = sub(r, "rede");
    QJsonArray interfaces;
    double rxTotal = 0;
    double txTotal = 0;
    int i = 0;
    for (const QJsonValue& v : rede.value(QLatin1String("interfaces")).toArray()) {
        QJsonObject itf = v.toObject();
        const double rx = std::max(0.0, num(itf, "rx_kbs") * (1.0 + 0.6 * onda(t, 0.7 * i)));
        const double tx = std::max(0.0, num(itf, "tx_kbs") * (1.0 + 0.6 * onda(t, 0.7 * i + 1.9)));
        itf.insert(QStringLiteral("rx_kbs"), std::round(rx * 10.0) / 10.0);
        itf.insert(QStringLiteral("tx_kbs"), std::round(tx * 10.0) / 10.0);
        itf.insert(QStringLiteral("rx_b"), std::floor(num(itf, "rx_b") + rx * 1024.0 * t));
        itf.insert(QStringLiteral("tx_b"), std::floor(num(itf, "tx_b") + tx * 1024.0 * t));
        rxTotal += rx;
        txTotal += tx;
        interfaces.append(itf);
        ++i;
    }
    rede.insert(QStringLiteral("interfaces"), interfaces);
    rede.insert(QStringLiteral("total"), QJsonObject{{QStringLiteral("rx_kbs"), std::round(rxTotal * 10.0) / 10.0},
                                                     {QStringLiteral("tx_kbs"), std::round(txTotal * 10.0) / 10.0}});
    r.insert(QStringLiteral("rede"), rede);

    QJsonObject conectividade = sub(r, "conectividade");
    QJsonObject conexoes = sub(conectividade, "conexoes");
    const int estab = limitar(num(conexoes, "tcp_estabelecidas") * (1.0 + 0.2 * onda(t, 5.0)), 0, 1 << 30);
    const int udp = limitar(num(conexoes, "udp") * (1.0 + 0.2 * onda(t, 6.0)), 0, 1 << 30);
    const int escutando = limitar(num(conexoes, "tcp_escutando"), 0, 1 << 30);
    conexoes.insert(QStringLiteral("tcp_estabelecidas"), estab);
    conexoes.insert(QStringLiteral("udp"), udp);
    conexoes.insert(QStringLiteral("total"), estab + udp + escutando);
    conectividade.insert(QStringLiteral("conexoes"), conexoes);
    if (conectividade.value(QLatin1String("latencia_inet_ms")).isDouble())
        conectividade.insert(QStringLiteral("latencia_inet_ms"),
                             std::round(std::max(1.0, num(conectividade, "latencia_inet_ms") + 6.0 * onda(t, 2.7)) * 10.0)
                                 / 10.0);
    r.insert(QStringLiteral("conectividade"), conectividade);

    QJsonObject processos = sub(r, "processos");
    QJsonArray topCpu;
    int k = 0;
    for (const QJsonValue& v : processos.value(QLatin1String("top_cpu")).toArray()) {
        QJsonObject p = v.toObject();
        p.insert(QStringLiteral("cpu_pct"),
                 std::round(std::max(0.0, num(p, "cpu_pct") * (1.0 + 0.5 * onda(t, 0.9 * k))) * 10.0) / 10.0);
        topCpu.append(p);
        ++k;
    }
    processos.insert(QStringLiteral("top_cpu"), topCpu);
    r.insert(QStringLiteral("processos"), processos);
    return r;
}

} // namespace

QJsonObject resumoInicial()
{
    return QJsonDocument::fromJson(kResumo).object();
}

QJsonObject estadoInicial()
{
    return {{QStringLiteral("movimento"), true},
            {QStringLiteral("sem_hostname"), false},
            {QStringLiteral("sem_uptime"), false},
            {QStringLiteral("resumo"), resumoInicial()}};
}

QJsonObject estadoDeTeste()
{
    QJsonObject e = estadoInicial();
    e.insert(QStringLiteral("movimento"), false);
    return e;
}

} // namespace painel

namespace {

class Painel : public Ferramenta {
public:
    Painel() : Ferramenta(QStringLiteral("/opt/zuna/bin/Painel"), semente())
    {
        inicio.start();
        verboDeLeitura(QStringLiteral("resumo"), [this](const Pedido&, QJsonObject& estado) {
            QJsonObject dados = estado.value(QLatin1String("resumo")).toObject();
            if (estado.value(QLatin1String("movimento")).toBool())
                dados = painel::emMovimento(dados, static_cast<double>(inicio.elapsed()) / 1000.0);
            const bool semHostname = estado.value(QLatin1String("sem_hostname")).toBool();
            const bool semUptime = estado.value(QLatin1String("sem_uptime")).toBool();
            if (semHostname || semUptime) {
                QJsonObject sistema = dados.value(QLatin1String("sistema")).toObject();
                if (semHostname)
                    sistema.remove(QStringLiteral("hostname"));
                if (semUptime)
                    sistema.remove(QStringLiteral("uptime_sec"));
                dados.insert(QStringLiteral("sistema"), sistema);
            }
            return ok(dados);
        });
    }

private:
    static const char* semente()
    {
        static const QByteArray texto = QJsonDocument(painel::estadoInicial()).toJson(QJsonDocument::Compact);
        return texto.constData();
    }

    QElapsedTimer inicio;
};

} // namespace
ZUNA_FABRICA_DE_FERRAMENTA(Painel)
} // namespace zuna::sim
