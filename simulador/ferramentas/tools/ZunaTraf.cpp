// "/opt/zuna/bin/ZunaTraf": the traffic monitor. "interfaces" lists the
// cards (one marked primary); "amostra" answers one complete sample of the
// target; "monitor" keeps one capture per target (card, protocol, ports,
// host) between calls: it warms up for "aquecimentos" calls ("aquecendo"
// true), then answers moving numbers and connections; "monitor-parar" ends
// the target's capture. Nothing is captured: the numbers are made up from
// the call count.
//
// State: "interfaces", "aquecimentos", "semAquecer" (cards that never warm
// up), "capturas" (the running captures by target, which tests read),
// "instalado", "ferramenta", "caminho", "conexoesGeradas" (that many more
// connections in every sample, whatever "max_linhas" asks: a tool that sends
// far more than asked). Failures and slow replies come from
// the scenario's fault switches.

#include "simulador/Ferramenta.h"

#include <QJsonArray>

#include <optional>

namespace zuna::sim {
namespace {

constexpr const char* kSementeZunaTraf = R"json({
  "instalado": true, "ferramenta": "iftop", "caminho": "/usr/sbin/iftop",
  "interfaces": [{"nome": "eth0", "primary": false}, {"nome": "eth1", "primary": true}, {"nome": "wlan0"}],
  "aquecimentos": 2,
  "semAquecer": ["wlan0"],
  "capturas": {}
})json";

QString chaveDaCaptura(const QJsonObject& alvo)
{
    return QStringList{alvo.value(QLatin1String("iface")).toString(), alvo.value(QLatin1String("proto")).toString(),
                       alvo.value(QLatin1String("ports")).toString(), alvo.value(QLatin1String("host")).toString()}
        .join(QLatin1Char('|'));
}

bool portasValidas(const QString& portas)
{
    if (portas.isEmpty())
        return true;
    for (const QChar c : portas)
        if (!c.isDigit() && c != QLatin1Char(','))
            return false;
    for (const QString& p : portas.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int n = p.toInt(&ok);
        if (!ok || n < 1 || n > 65535)
            return false;
    }
    return true;
}

// The connections of call `n`, filtered by the target.
QJsonArray conexoesDe(const QJsonObject& alvo, int n, int geradas)
{
    const QList<QJsonObject> todas{
        {{QStringLiteral("origem"), QStringLiteral("192.168.1.10")},
         {QStringLiteral("porta_o"), QStringLiteral("51544")},
         {QStringLiteral("destino"), QStringLiteral("142.250.79.14")},
         {QStringLiteral("porta_d"), QStringLiteral("443")},
         {QStringLiteral("proto"), QStringLiteral("tcp")},
         {QStringLiteral("tx_bps"), 180000 + 9000 * (n % 7)},
         {QStringLiteral("rx_bps"), 2400000 + 130000 * (n % 5)},
         {QStringLiteral("acum_tx"), 52000 * n},
         {QStringLiteral("acum_rx"), 910000 * n}},
        {{QStringLiteral("origem"), QStringLiteral("192.168.1.23")},
         {QStringLiteral("porta_o"), QStringLiteral("40112")},
         {QStringLiteral("destino"), QStringLiteral("8.8.8.8")},
         {QStringLiteral("porta_d"), QStringLiteral("53")},
         {QStringLiteral("proto"), QStringLiteral("udp")},
         {QStringLiteral("tx_bps"), 1200 + 40 * (n % 3)},
         {QStringLiteral("rx_bps"), 2100},
         {QStringLiteral("acum_tx"), 300 * n},
         {QStringLiteral("acum_rx"), 520 * n}},
        {{QStringLiteral("origem"), QStringLiteral("192.168.1.40")},
         {QStringLiteral("porta_o"), QStringLiteral("*")},
         {QStringLiteral("destino"), QStringLiteral("192.168.1.1")},
         {QStringLiteral("porta_d"), QStringLiteral("*")},
         {QStringLiteral("proto"), QStringLiteral("icmp")},
         {QStringLiteral("tx_bps"), 672},
         {QStringLiteral("rx_bps"), 672},
         {QStringLiteral("acum_tx"), 84 * n},
         {QStringLiteral("acum_rx"), 84 * n}},
        {{QStringLiteral("origem"), QStringLiteral("10.8.0.6")},
         {QStringLiteral("porta_o"), QStringLiteral("")},
         {QStringLiteral("destino"), QStringLiteral("192.168.1.77")},
         {QStringLiteral("porta_d"), QStringLiteral("")},
         {QStringLiteral("proto"), QStringLiteral("---")},
         {QStringLiteral("tx_bps"), 96000.7},
         {QStringLiteral("rx_bps"), 12000},
         {QStringLiteral("acum_tx"), 4.5e9},
         {QStringLiteral("acum_rx"), 3000 * n}},
    };
    const QString proto = alvo.value(QLatin1String("proto")).toString();
    const QString host = alvo.value(QLatin1String("host")).toString();
    const QStringList portas =
        alvo.value(QLatin1String("ports")).toString().split(QLatin1Char(','), Qt::SkipEmptyParts);
    QJsonArray saida;
    for (int i = 0; i < geradas; ++i)
        saida.append(QJsonObject{
            {QStringLiteral("origem"), QStringLiteral("10.%1.%2.%3").arg(i / 65536 % 256).arg(i / 256 % 256).arg(i % 256)},
            {QStringLiteral("porta_o"), QString::number(1024 + i % 60000)},
            {QStringLiteral("destino"), QStringLiteral("192.168.1.1")},
            {QStringLiteral("porta_d"), QStringLiteral("443")},
            {QStringLiteral("proto"), QStringLiteral("tcp")},
            {QStringLiteral("tx_bps"), 1000 + (i * 37 + n) % 90000},
            {QStringLiteral("rx_bps"), 2000 + (i * 53 + n) % 900000},
            {QStringLiteral("acum_tx"), 5000 * n},
            {QStringLiteral("acum_rx"), 9000 * n}});
    for (const QJsonObject& c : todas) {
        if (!proto.isEmpty() && proto != QLatin1String("all") && c.value(QLatin1String("proto")).toString() != proto)
            continue;
        if (!host.isEmpty() && c.value(QLatin1String("origem")).toString() != host
            && c.value(QLatin1String("destino")).toString() != host)
            continue;
        if (!portas.isEmpty() && !portas.contains(c.value(QLatin1String("porta_o")).toString())
            && !portas.contains(c.value(QLatin1String("porta_d")).toString()))
            continue;
        saida.append(c);
    }
    return saida;
}

QJsonObject amostraDe(const QJsonObject& alvo, int n, int geradas)
{
    const QJsonArray conexoes = conexoesDe(alvo, n, geradas);
    qint64 tx = 0;
    qint64 rx = 0;
    for (const QJsonValue& v : conexoes) {
        tx += qint64(v.toObject().value(QLatin1String("tx_bps")).toDouble());
        rx += qint64(v.toObject().value(QLatin1String("rx_bps")).toDouble());
    }
    return {{QStringLiteral("aquecendo"), false},
            {QStringLiteral("iface"), alvo.value(QLatin1String("iface"))},
            {QStringLiteral("filtro"),
             alvo.value(QLatin1String("ports")).toString().isEmpty()
                 ? QStringLiteral("ip")
                 : QStringLiteral("port %1").arg(alvo.value(QLatin1String("ports")).toString())},
            {QStringLiteral("proto"), alvo.value(QLatin1String("proto"))},
            {QStringLiteral("janela_s"), 2},
            {QStringLiteral("bloco"), n},
            {QStringLiteral("conexoes"), conexoes},
            {QStringLiteral("total_tx_bps"), tx},
            {QStringLiteral("total_rx_bps"), rx},
            {QStringLiteral("pico_tx_bps"), tx + 25000},
            {QStringLiteral("pico_rx_bps"), rx + 300000},
            {QStringLiteral("acum_tx_bytes"), 61000 * n},
            {QStringLiteral("acum_rx_bytes"), 1'200'000 * n}};
}

class ZunaTraf : public Ferramenta {
public:
    ZunaTraf() : Ferramenta(QStringLiteral("/opt/zuna/bin/ZunaTraf"), kSementeZunaTraf)
    {
        verboDeLeitura(QStringLiteral("verificar"), [](const Pedido&, QJsonObject& e) {
            return ok({{QStringLiteral("disponivel"), e.value(QLatin1String("instalado")).toBool(true)},
                       {QStringLiteral("ferramenta"), e.value(QLatin1String("ferramenta"))},
                       {QStringLiteral("caminho"), e.value(QLatin1String("caminho"))}});
        });
        verboDeLeitura(QStringLiteral("interfaces"), [](const Pedido&, QJsonObject& e) {
            return ok({{QStringLiteral("interfaces"), e.value(QLatin1String("interfaces"))}});
        });
        verboDeAlteracao(QStringLiteral("amostra"), [](const Pedido& p, QJsonObject& e) {
            if (auto erro = recusar(p, e))
                return *erro;
            return ok(amostraDe(p.argumentoJson(), 1, e.value(QLatin1String("conexoesGeradas")).toInt()));
        });
        verboDeAlteracao(QStringLiteral("monitor"), [](const Pedido& p, QJsonObject& e) {
            if (auto erro = recusar(p, e))
                return *erro;
            const QJsonObject alvo = p.argumentoJson();
            const QString chave = chaveDaCaptura(alvo);
            QJsonObject capturas = e.value(QLatin1String("capturas")).toObject();
            QJsonObject captura = capturas.value(chave).toObject();
            const int n = captura.value(QLatin1String("chamadas")).toInt() + 1;
            captura.insert(QStringLiteral("chamadas"), n);
            captura.insert(QStringLiteral("alvo"), alvo);
            capturas.insert(chave, captura);
            e.insert(QStringLiteral("capturas"), capturas);
            const QString iface = alvo.value(QLatin1String("iface")).toString();
            const bool nunca = e.value(QLatin1String("semAquecer")).toArray().contains(iface);
            if (nunca || n <= e.value(QLatin1String("aquecimentos")).toInt())
                return ok({{QStringLiteral("aquecendo"), true},
                           {QStringLiteral("iface"), iface},
                           {QStringLiteral("conexoes"), QJsonArray()}});
            return ok(amostraDe(alvo, n, e.value(QLatin1String("conexoesGeradas")).toInt()));
        });
        verboDeAlteracao(QStringLiteral("monitor-parar"), [](const Pedido& p, QJsonObject& e) {
            const QJsonObject alvo = p.argumentoJson();
            QJsonObject capturas = e.value(QLatin1String("capturas")).toObject();
            const bool havia = capturas.contains(chaveDaCaptura(alvo));
            capturas.remove(chaveDaCaptura(alvo));
            e.insert(QStringLiteral("capturas"), capturas);
            return ok(
                {{QStringLiteral("mensagem"),
                  havia ? QStringLiteral("Captura na %1 encerrada.").arg(alvo.value(QLatin1String("iface")).toString())
                        : QStringLiteral("Não havia captura nessa placa.")}});
        });
    }

private:
    static std::optional<Resposta> recusar(const Pedido& p, const QJsonObject& e)
    {
        if (!e.value(QLatin1String("instalado")).toBool(true))
            return falha(QStringLiteral("%1 não está instalado neste equipamento.")
                             .arg(e.value(QLatin1String("ferramenta")).toString()),
                         QStringLiteral("ferramenta_ausente"));
        const QJsonObject alvo = p.argumentoJson();
        bool conhecida = false;
        for (const QJsonValue& v : e.value(QLatin1String("interfaces")).toArray())
            conhecida = conhecida || v.toObject().value(QLatin1String("nome")) == alvo.value(QLatin1String("iface"));
        if (!conhecida)
            return falha(QStringLiteral("A placa %1 não existe.").arg(alvo.value(QLatin1String("iface")).toString()),
                         QStringLiteral("placa_desconhecida"));
        if (!portasValidas(alvo.value(QLatin1String("ports")).toString()))
            return falha(
                QStringLiteral("Filtro de portas inválido: %1").arg(alvo.value(QLatin1String("ports")).toString()),
                QStringLiteral("filtro_invalido"));
        return std::nullopt;
    }
};

} // namespace
ZUNA_FABRICA_DE_FERRAMENTA(ZunaTraf)
} // namespace zuna::sim
