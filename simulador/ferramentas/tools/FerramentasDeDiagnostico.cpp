// "/opt/zuna/bin/Ping", "Traceroute", "Whois" and "ScannerPortas": one-shot
// runs ("executar" with the client's JSON word) that answer, after the time
// the client estimates, with a made-up text in "saida" (Whois: "raw"). The
// text names the run's "target" and counts; nothing leaves the machine.
// Ping and Traceroute also stream ("transmitir"): one JSON event per line,
// every "intervaloMs"; "ruido" true mixes in the lines a real tool's output
// may carry (blank, plain text, an array, objects without "tipo", a warning
// and an error). The port scanner's "todasAbertas" true lists every port of
// the range as open. See FerramentaDeRede.h for the shared state keys and verbs.

#include "simulador/ferramentas/tools/FerramentaDeRede.h"

#include <QJsonArray>
#include <QJsonDocument>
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

// Writes one JSON event line; false once the client went away.
bool escreverEvento(Canal& canal, const QJsonObject& evento)
{
    return canal.escrever(QJsonDocument(evento).toJson(QJsonDocument::Compact) + '\n');
}

// Lines a live run may carry besides its events: the client drops all but
// the tool's warning and error.
bool escreverRuido(Canal& canal)
{
    return canal.escrever("\n   \nPING sem JSON nesta linha\n[{\"tipo\":\"fim\"}]\n{\"seq\":1}\n{\"tipo\":\"\"}\n")
        && escreverEvento(canal,
                          {{QStringLiteral("tipo"), QStringLiteral("aviso")},
                           {QStringLiteral("mensagem"), QStringLiteral("rota lenta até o destino")}})
        && escreverEvento(canal,
                          {{QStringLiteral("tipo"), QStringLiteral("erro")},
                           {QStringLiteral("mensagem"), QStringLiteral("a interface respondeu com erro")}});
}

int intervaloDe(const QJsonObject& estado)
{
    return std::max(1, estado.value(QLatin1String("intervaloMs")).toInt(1000));
}

constexpr const char* kSementePing =
    R"json({"instalado": true, "ferramenta": "ping", "caminho": "/usr/bin/ping", "msPorSegundo": 250,
    "intervaloMs": 1000})json";
constexpr const char* kSementeTraceroute = R"json({"instalado": true, "ferramenta": "traceroute",
    "caminho": "/usr/sbin/traceroute", "msPorSegundo": 50, "intervaloMs": 400})json";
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
        // Live: "inicio", then one "resposta" or "timeout" per interval (by the
        // state's "sequencia", r or t, cycling) until the client closes the
        // channel; with a count, a "resumo" at the end. "pacotesAoVivo" makes
        // it fall silent after that many packets (the channel stays open);
        // "rajada" packets go out per interval (1 unless set: a flood).
        verboEmFluxo(
            QStringLiteral("transmitir"),
            [this](const Pedido& p, Canal& canal) {
                const QJsonObject e = estado();
                if (!instalado(e)) {
                    escrever(canal, ausente(e));
                    return;
                }
                const int count = pacotesDe(p);
                const QString sequencia = e.value(QLatin1String("sequencia")).toString(QStringLiteral("rrrrrrrrrt"));
                const int limite = e.value(QLatin1String("pacotesAoVivo")).toInt(-1);
                const int rajada = std::max(1, e.value(QLatin1String("rajada")).toInt(1));
                if (e.value(QLatin1String("ruido")).toBool() && !escreverRuido(canal))
                    return;
                if (!escreverEvento(canal,
                                    {{QStringLiteral("tipo"), QStringLiteral("inicio")},
                                     {QStringLiteral("alvo"), alvoDe(p)},
                                     {QStringLiteral("continuo"), count == 0 ? 1 : 0},
                                     {QStringLiteral("count"), count}}))
                    return;
                int recebidos = 0;
                double soma = 0;
                double menor = -1;
                double maior = 0;
                int seq = 1;
                for (; count == 0 || seq <= count; ++seq) {
                    if (limite >= 0 && seq > limite) {
                        while (canal.esperar(100)) {
                        }
                        return;
                    }
                    if ((seq - 1) % rajada == 0 && !canal.esperar(intervaloDe(e)))
                        return;
                    const bool perdido = !sequencia.isEmpty() && sequencia.at((seq - 1) % sequencia.size()) == u't';
                    QJsonObject evento{{QStringLiteral("seq"), seq}};
                    if (perdido) {
                        evento.insert(QStringLiteral("tipo"), QStringLiteral("timeout"));
                    } else {
                        const double tempo = 11.0 + (seq % 4) * 0.7;
                        ++recebidos;
                        soma += tempo;
                        menor = menor < 0 ? tempo : std::min(menor, tempo);
                        maior = std::max(maior, tempo);
                        evento.insert(QStringLiteral("tipo"), QStringLiteral("resposta"));
                        evento.insert(QStringLiteral("bytes"), 64);
                        evento.insert(QStringLiteral("tempo"), tempo);
                        evento.insert(QStringLiteral("ttl"), 57);
                    }
                    if (!escreverEvento(canal, evento))
                        return;
                }
                const int enviados = seq - 1;
                escreverEvento(canal,
                               {{QStringLiteral("tipo"), QStringLiteral("resumo")},
                                {QStringLiteral("enviados"), enviados},
                                {QStringLiteral("recebidos"), recebidos},
                                {QStringLiteral("perda"), enviados ? (enviados - recebidos) * 100.0 / enviados : 0.0},
                                {QStringLiteral("min"), std::max(menor, 0.0)},
                                {QStringLiteral("avg"), recebidos ? soma / recebidos : 0.0},
                                {QStringLiteral("max"), maior}});
                canal.definirStatus(0);
            },
            true);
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
        // Live: "inicio", one "hop" per interval (a ready-made line with "num"
        // 0, one without a host, one with numbers among its times), "fim".
        verboEmFluxo(
            QStringLiteral("transmitir"),
            [this](const Pedido& p, Canal& canal) {
                const QJsonObject e = estado();
                if (!instalado(e)) {
                    escrever(canal, ausente(e));
                    return;
                }
                const QString alvo = alvoDe(p);
                if (e.value(QLatin1String("ruido")).toBool() && !escreverRuido(canal))
                    return;
                auto salto = [](int num, const QString& host, const QJsonArray& tempos) {
                    return QJsonObject{{QStringLiteral("tipo"), QStringLiteral("hop")},
                                       {QStringLiteral("num"), num},
                                       {QStringLiteral("host"), host},
                                       {QStringLiteral("tempos"), tempos}};
                };
                const QList<QJsonObject> eventos{
                    {{QStringLiteral("tipo"), QStringLiteral("inicio")},
                     {QStringLiteral("alvo"), alvo},
                     {QStringLiteral("max_ttl"), 30}},
                    {{QStringLiteral("tipo"), QStringLiteral("hop")},
                     {QStringLiteral("num"), 0},
                     {QStringLiteral("texto"),
                      QStringLiteral("traceroute to %1, 30 hops max, 60 byte packets").arg(alvo)}},
                    salto(1, QStringLiteral("192.168.1.1"),
                          {QStringLiteral("0.512 ms"), QStringLiteral("0.488 ms"), QStringLiteral("0.471 ms")}),
                    salto(2, QString(), {}),
                    salto(3, QStringLiteral("100.64.0.1"), {4.12, QStringLiteral("4.310 ms"), 4.0}),
                    salto(4, alvo,
                          {QStringLiteral("12.904 ms"), QStringLiteral("12.711 ms"), QStringLiteral("12.650 ms")}),
                    {{QStringLiteral("tipo"), QStringLiteral("fim")}},
                };
                for (const QJsonObject& evento : eventos)
                    if (!escreverEvento(canal, evento) || !canal.esperar(intervaloDe(e)))
                        return;
                canal.definirStatus(0);
            },
            true);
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
            [](const Pedido& p, const QJsonObject& estado) {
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
                // A host that answers on every port (a tarpit, a firewall that accepts all).
                if (estado.value(QLatin1String("todasAbertas")).toBool())
                    for (int porta = std::max(1, a); porta <= std::min(b, 65535); ++porta)
                        linhas << QStringLiteral("%1 open     unknown").arg(QStringLiteral("%1/tcp").arg(porta), -8);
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
