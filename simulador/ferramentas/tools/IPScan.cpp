// "/opt/zuna/bin/IPScan": the sweep of a network ("descobrir" {"rede"}) and
// the inspection of one host ("detalhes" {"ip"}), each after the time the
// client estimates (40 s and 120 s of this tool's time, see "msPorSegundo").
//
// State: "hosts" (what every sweep finds, whatever the network; the network
// is echoed in "rede"), "detalhes" (the inspection per address; an address
// not listed there did not answer), plus the keys of FerramentaDeRede.h.

#include "simulador/ferramentas/tools/FerramentaDeRede.h"

namespace zuna::sim {
namespace {

constexpr const char* kSementeIpScan = R"json({
  "instalado": true, "ferramenta": "nmap", "caminho": "/usr/bin/nmap", "msPorSegundo": 50,
  "hosts": [
    {"ip": "192.168.1.1", "mac": "00:1A:2B:3C:4D:01", "vendor": "Zuna Redes", "hostname": "gateway.lan"},
    {"ip": "192.168.1.10", "mac": "B8:27:EB:12:34:56", "vendor": "Raspberry Pi Foundation", "hostname": "sensor-estoque"},
    {"ip": "192.168.1.23", "mac": "3C:52:82:AA:10:7F", "vendor": "", "hostname": ""},
    {"ip": "192.168.1.40", "mac": "", "vendor": "", "hostname": "impressora.lan"},
    {"ip": "192.168.1.77"}
  ],
  "detalhes": {
    "192.168.1.1": {
      "ip": "192.168.1.1", "state": "up", "hostname": "gateway.lan", "mac": "00:1A:2B:3C:4D:01",
      "vendor": "Zuna Redes", "latency": "0.00041s",
      "os": [{"name": "Linux 5.X", "accuracy": 96}, {"name": "Linux 4.15 - 5.8", "accuracy": 91}],
      "ports": [
        {"port": 22, "protocol": "tcp", "state": "open", "service": "ssh", "product": "OpenSSH", "version": "9.2p1", "extra": "protocol 2.0"},
        {"port": 53, "protocol": "udp", "state": "open|filtered", "service": "domain"},
        {"port": 80, "protocol": "tcp", "state": "open", "service": "http", "product": "nginx", "version": "1.22.1"},
        {"port": 443, "protocol": "tcp", "state": "filtered", "service": "https"},
        {"port": 8080, "protocol": "tcp", "state": "closed", "service": "http-proxy"}
      ],
      "scripts": [
        {"port": 22, "name": "ssh-hostkey", "output": "256 SHA256:q1w2e3r4t5 (ED25519)\n"},
        {"port": 80, "name": "http-title", "output": "  Painel do roteador  "}
      ]
    },
    "192.168.1.10": {
      "ip": "192.168.1.10", "state": "up", "hostname": "sensor-estoque", "latency": "0.012s",
      "ports": [{"port": 1883, "protocol": "tcp", "state": "open", "service": "mqtt", "product": "Mosquitto"}]
    },
    "192.168.1.66": {"erro": "O alvo não é um endereço desta rede."}
  }
})json";

class IPScan : public FerramentaDeRede {
public:
    IPScan() : FerramentaDeRede(QStringLiteral("/opt/zuna/bin/IPScan"), kSementeIpScan)
    {
        verboDeExecucao(
            QStringLiteral("descobrir"), [](const Pedido&, const QJsonObject&) { return 40.0; },
            [](const Pedido& p, const QJsonObject& estado) {
                const QString rede = p.argumentoJson().value(QLatin1String("rede")).toString();
                return ok(
                    {{QStringLiteral("rede"), rede}, {QStringLiteral("hosts"), estado.value(QLatin1String("hosts"))}});
            });
        verboDeExecucao(
            QStringLiteral("detalhes"), [](const Pedido&, const QJsonObject&) { return 120.0; },
            [](const Pedido& p, const QJsonObject& estado) {
                const QString ip = p.argumentoJson().value(QLatin1String("ip")).toString();
                const QJsonObject todos = estado.value(QLatin1String("detalhes")).toObject();
                const QJsonValue d = todos.value(ip);
                if (d.isUndefined())
                    return ok(
                        {{QStringLiteral("detalhes"),
                          QJsonObject{{QStringLiteral("ip"), ip}, {QStringLiteral("state"), QStringLiteral("down")}}}});
                return ok({{QStringLiteral("detalhes"), d}});
            });
    }
};

} // namespace
ZUNA_FABRICA_DE_FERRAMENTA(IPScan)
} // namespace zuna::sim
