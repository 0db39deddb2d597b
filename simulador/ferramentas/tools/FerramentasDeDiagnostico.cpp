// "/opt/zuna/bin/Ping", "Traceroute", "Whois" and "ScannerPortas": one-shot
// runs ("executar" with the client's JSON word) that answer, after the time
// the client estimates, with a made-up text in "saida" (Whois: "raw"). The
// text names the run's "target" and counts; nothing leaves the machine.
// See FerramentaDeRede.h for the shared state keys and verbs.

#include "simulador/ferramentas/tools/FerramentaDeRede.h"

#include <QJsonValue>
#include <QStringList>

namespace zuna::sim {
namespace {

QString alvoDe(const Pedido& p)
{
    const QString alvo = p.argumentoJson().value(QLatin1String("target")).toString().trimmed();
    return alvo.isEmpty() ? QStringLiteral("destino") : alvo;
}

// A whole JSON number, else `padrao`.
int numeroDe(const QJsonObject& o, const char* chave, int padrao)
{
    const QJsonValue v = o.value(QLatin1String(chave));
    return v.isDouble() && v.toDouble() == double(v.toInt()) ? v.toInt() : padrao;
}

int pacotesDe(const Pedido& p)
{
    return std::clamp(numeroDe(p.argumentoJson(), "count", 4), 0, 1000);
}

// The first and last port of "a-b" or "a" ("" : the tool's own few).
std::pair<int, int> faixaDe(const Pedido& p)
{
    const QString t = p.argumentoJson().value(QLatin1String("ports")).toString();
    if (t.isEmpty())
        return {1, 1000};
    const QStringList partes = t.split(QLatin1Char('-'));
    const int a = partes.value(0).toInt();
    const int b = partes.size() > 1 ? partes.value(1).toInt() : a;
    return {a, b};
}

constexpr const char* kSementePing =
    R"json({"instalado": true, "ferramenta": "ping", "caminho": "/usr/bin/ping", "msPorSegundo": 250})json";
constexpr const char* kSementeTraceroute = R"json({"instalado": true, "ferramenta": "traceroute",
    "caminho": "/usr/sbin/traceroute", "msPorSegundo": 50})json";
constexpr const char* kSementeWhois =
    R"json({"instalado": true, "ferramenta": "whois", "caminho": "/usr/bin/whois", "msPorSegundo": 200})json";
constexpr const char* kSementeScanner =
    R"json({"instalado": true, "ferramenta": "nmap", "caminho": "/usr/bin/nmap", "msPorSegundo": 50})json";

class Ping : public FerramentaDeRede {
public:
    Ping() : FerramentaDeRede(QStringLiteral("/opt/zuna/bin/Ping"), kSementePing)
    {
        verboDeExecucao(
            QStringLiteral("executar"), [](const Pedido& p, const QJsonObject&) { return pacotesDe(p); },
            [](const Pedido& p, const QJsonObject&) {
                const QString alvo = alvoDe(p);
                const int n = pacotesDe(p);
                QStringList linhas{QStringLiteral("PING %1 56(84) bytes of data.").arg(alvo)};
                for (int i = 1; i <= n; ++i)
                    linhas << QStringLiteral("64 bytes from %1: icmp_seq=%2 ttl=57 time=%3 ms")
                                  .arg(alvo)
                                  .arg(i)
                                  .arg(11.0 + (i % 4) * 0.7, 0, 'f', 1);
                linhas << QString() << QStringLiteral("--- %1 ping statistics ---").arg(alvo)
                       << QStringLiteral("%1 packets transmitted, %1 received, 0% packet loss").arg(n);
                return ok({{QStringLiteral("saida"), linhas.join(QLatin1Char('\n'))}});
            });
    }
};

class Traceroute : public FerramentaDeRede {
public:
    Traceroute() : FerramentaDeRede(QStringLiteral("/opt/zuna/bin/Traceroute"), kSementeTraceroute)
    {
        verboDeExecucao(
            QStringLiteral("executar"), [](const Pedido&, const QJsonObject&) { return 30.0; },
            [](const Pedido& p, const QJsonObject&) {
                const QString alvo = alvoDe(p);
                const QStringList linhas{
                    QStringLiteral("traceroute to %1, 30 hops max, 60 byte packets").arg(alvo),
                    QStringLiteral(" 1  192.168.1.1  0.512 ms  0.488 ms  0.471 ms"),
                    QStringLiteral(" 2  100.64.0.1  4.120 ms  4.310 ms  4.002 ms"),
                    QStringLiteral(" 3  * * *"),
                    QStringLiteral(" 4  %1  12.904 ms  12.711 ms  12.650 ms").arg(alvo),
                };
                return ok({{QStringLiteral("saida"), linhas.join(QLatin1Char('\n'))}});
            });
    }
};

class Whois : public FerramentaDeRede {
public:
    Whois() : FerramentaDeRede(QStringLiteral("/opt/zuna/bin/Whois"), kSementeWhois)
    {
        verboDeExecucao(
            QStringLiteral("executar"), [](const Pedido&, const QJsonObject&) { return 1.0; },
            [](const Pedido& p, const QJsonObject&) {
                const QString alvo = alvoDe(p);
                const QStringList linhas{
                    QStringLiteral("domain:      %1").arg(alvo),
                    QStringLiteral("owner:       Empresa Exemplo Ltda"),
                    QStringLiteral("nserver:     ns1.%1").arg(alvo),
                    QStringLiteral("nserver:     ns2.%1").arg(alvo),
                    QStringLiteral("created:     20120315"),
                    QStringLiteral("status:      published"),
                };
                return ok({{QStringLiteral("raw"), linhas.join(QLatin1Char('\n'))}});
            });
    }
};

class ScannerPortas : public FerramentaDeRede {
public:
    ScannerPortas() : FerramentaDeRede(QStringLiteral("/opt/zuna/bin/ScannerPortas"), kSementeScanner)
    {
        verboDeExecucao(
            QStringLiteral("executar"),
            [](const Pedido& p, const QJsonObject&) {
                const auto [a, b] = faixaDe(p);
                return b < a ? 15.0 : double((b - a + 1) / 50 + 5);
            },
            [](const Pedido& p, const QJsonObject&) {
                const auto [a, b] = faixaDe(p);
                QStringList linhas{QStringLiteral("Varrendo %1, portas %2-%3").arg(alvoDe(p)).arg(a).arg(b),
                                   QStringLiteral("PORT     STATE    SERVICE")};
                const QList<std::pair<int, QString>> conhecidas{
                    {22, QStringLiteral("open     ssh")},     {53, QStringLiteral("open     domain")},
                    {80, QStringLiteral("open     http")},    {443, QStringLiteral("open     https")},
                    {3306, QStringLiteral("filtered mysql")}, {8080, QStringLiteral("closed   http-proxy")},
                };
                for (const auto& [porta, texto] : conhecidas)
                    if (porta >= a && porta <= b)
                        linhas << QStringLiteral("%1 %2").arg(QStringLiteral("%1/tcp").arg(porta), -8).arg(texto);
                return ok({{QStringLiteral("saida"), linhas.join(QLatin1Char('\n'))}});
            });
    }
};

} // namespace
ZUNA_FABRICA_DE_FERRAMENTA(Ping)
ZUNA_FABRICA_DE_FERRAMENTA(Traceroute)
ZUNA_FABRICA_DE_FERRAMENTA(Whois)
ZUNA_FABRICA_DE_FERRAMENTA(ScannerPortas)
} // namespace zuna::sim
