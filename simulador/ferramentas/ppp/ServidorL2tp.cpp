// What only the "l2tp-servidor" group has: the server's state, its one
// configuration, its sessions with the stuck-tunnel diagnosis, and the release
// of stuck tunnels.
//
//   status          {"running", "xl2tpd", "mpd5", "ipsec", "stats"} of "servico"
//   config-ler      {"config": {...}} (the secret included, as the appliance keeps it)
//   config-salvar - the JSON document on standard input replaces the whole
//                   record; every one of the 22 keys must be there
//   aplicar         rewrites the files: stops the service (and the sessions)
//                   when the configuration is not "enabled", else restarts it
//   iniciar         refused with "desligado" when the configuration is not "enabled"
//   parar           stops the service and its three daemons; the sessions drop
//   ativos          {"sessions": [...], "diagnostico": {...}}
//   limpar-orfaos   {"liberados": n, "restantes": m, "mensagem": "..."}: every
//                   stuck tunnel goes except those named in "orfaos_teimosos"
//
// Group state keys: "config", "servico", "sessions", "diagnostico",
// "orfaos_teimosos" (stuck tunnels that do not go), "liberados_como_texto"
// (true: "liberados" comes as a JSON string, as old tools wrote it).

#include "simulador/ferramentas/ppp/ApoioPpp.h"

#include <QStringList>

namespace zuna::sim::ppp {
namespace {

constexpr const char* kSementeL2tp = R"({
  "config": {"enabled": true, "load_on_boot": true, "listen_address": "", "listen_port": 1701,
             "default_profile": "remoto", "max_sessions": 100, "mtu": 1460, "mru": 1460,
             "auth_pap": false, "auth_chap": true, "auth_mschap": true, "auth_mschapv2": true,
             "keepalive": 30, "dns_primary": "172.16.50.1", "dns_secondary": "",
             "proxy_arp": true, "tcp_mss_fix": true, "l2tp_hello_interval": 60,
             "l2tp_length_bit": false, "l2tp_hidden_avps": false,
             "ipsec_enabled": true, "ipsec_psk": "segredo-do-servidor-l2tp"},
  "servico": {"running": true, "xl2tpd": true, "mpd5": true, "ipsec": true, "stats": "2 túneis, 2 sessões"},
  "sessions": [
    {"ip": "172.16.50.20", "usuario": "tecnico", "bundle": "B1", "from": "198.51.100.23",
     "mac": "", "interface": "ng2", "link": "L1", "uptime": 3725},
    {"ip": "172.16.50.21", "usuario": "gerente", "bundle": "B2", "from": "203.0.113.99",
     "mac": "", "interface": "ng3", "link": "L2", "uptime": 95}],
  "diagnostico": {"orfaos": ["203.0.113.50"], "orfaos_erro": false, "ipsec_sem_resposta": []},
  "orfaos_teimosos": []
})";

const QStringList kChavesDaConfig{QStringLiteral("enabled"),
                                  QStringLiteral("load_on_boot"),
                                  QStringLiteral("listen_address"),
                                  QStringLiteral("listen_port"),
                                  QStringLiteral("default_profile"),
                                  QStringLiteral("max_sessions"),
                                  QStringLiteral("mtu"),
                                  QStringLiteral("mru"),
                                  QStringLiteral("auth_pap"),
                                  QStringLiteral("auth_chap"),
                                  QStringLiteral("auth_mschap"),
                                  QStringLiteral("auth_mschapv2"),
                                  QStringLiteral("keepalive"),
                                  QStringLiteral("dns_primary"),
                                  QStringLiteral("dns_secondary"),
                                  QStringLiteral("proxy_arp"),
                                  QStringLiteral("tcp_mss_fix"),
                                  QStringLiteral("l2tp_hello_interval"),
                                  QStringLiteral("l2tp_length_bit"),
                                  QStringLiteral("l2tp_hidden_avps"),
                                  QStringLiteral("ipsec_enabled"),
                                  QStringLiteral("ipsec_psk")};

bool configL2tpLigada(const QJsonObject& g)
{
    return g.value(QLatin1String("config")).toObject().value(QLatin1String("enabled")).toBool();
}

// The service and its three daemons up (IPsec only when the configuration asks
// for it) or all down; stopping drops every session.
void definirServicoL2tp(QJsonObject& g, bool ligar)
{
    QJsonObject s = g.value(QLatin1String("servico")).toObject();
    const bool ipsec = g.value(QLatin1String("config")).toObject().value(QLatin1String("ipsec_enabled")).toBool();
    s.insert(QStringLiteral("running"), ligar);
    s.insert(QStringLiteral("xl2tpd"), ligar);
    s.insert(QStringLiteral("mpd5"), ligar);
    s.insert(QStringLiteral("ipsec"), ligar && ipsec);
    g.insert(QStringLiteral("servico"), s);
    if (!ligar)
        g.insert(QStringLiteral("sessions"), QJsonArray());
}

Resposta statusL2tp(const Pedido&, QJsonObject& g, const QJsonObject&)
{
    const QJsonObject s = g.value(QLatin1String("servico")).toObject();
    QJsonObject dados;
    for (const char* c : {"running", "xl2tpd", "mpd5", "ipsec", "stats"})
        if (s.contains(QLatin1String(c)))
            dados.insert(QLatin1String(c), s.value(QLatin1String(c)));
    return ok(dados);
}

Resposta configSalvarL2tp(const Pedido& p, QJsonObject& g, const QJsonObject& e)
{
    QJsonObject novo;
    if (!p.comEntrada || !lerObjeto(p, &novo))
        return argumentoRuim(QStringLiteral("Esperava a configuração em JSON na entrada."));
    QStringList faltam;
    for (const QString& c : kChavesDaConfig)
        if (!novo.contains(c))
            faltam.append(c);
    if (!faltam.isEmpty())
        return argumentoRuim(
            QStringLiteral("Faltam campos na configuração: %1.").arg(faltam.join(QStringLiteral(", "))));
    g.insert(QStringLiteral("config"), novo);
    return mensagem(e, QStringLiteral("Configuração do servidor L2TP salva. Use APLICAR AGORA para valer no serviço."));
}

Resposta aplicarL2tp(const Pedido&, QJsonObject& g, const QJsonObject& e)
{
    if (!configL2tpLigada(g)) {
        definirServicoL2tp(g, false);
        return mensagem(
            e, QStringLiteral("Configuração aplicada; o servidor está desligado nela, então o serviço parou."));
    }
    definirServicoL2tp(g, false);
    definirServicoL2tp(g, true);
    return mensagem(e, QStringLiteral("Configuração aplicada e serviço L2TP recarregado."));
}

Resposta iniciarL2tp(const Pedido&, QJsonObject& g, const QJsonObject& e)
{
    if (!configL2tpLigada(g))
        return falha(QStringLiteral("O servidor L2TP está desligado na configuração: marque \"Servidor ligado\", "
                                    "salve e aplique antes de iniciar."),
                     QStringLiteral("desligado"));
    definirServicoL2tp(g, true);
    return mensagem(e, QStringLiteral("Servidor L2TP iniciado."));
}

Resposta pararL2tp(const Pedido&, QJsonObject& g, const QJsonObject& e)
{
    definirServicoL2tp(g, false);
    return mensagem(e, QStringLiteral("Servidor L2TP parado."));
}

Resposta ativosL2tp(const Pedido&, QJsonObject& g, const QJsonObject&)
{
    return ok({{QStringLiteral("sessions"), g.value(QLatin1String("sessions"))},
               {QStringLiteral("diagnostico"), g.value(QLatin1String("diagnostico"))}});
}

Resposta limparOrfaosL2tp(const Pedido&, QJsonObject& g, const QJsonObject&)
{
    QJsonObject diagnostico = g.value(QLatin1String("diagnostico")).toObject();
    const QJsonArray orfaos = diagnostico.value(QLatin1String("orfaos")).toArray();
    const QJsonArray teimosos = g.value(QLatin1String("orfaos_teimosos")).toArray();
    QJsonArray ficaram;
    int liberados = 0;
    for (const QJsonValue& o : orfaos) {
        if (teimosos.contains(o))
            ficaram.append(o);
        else
            ++liberados;
    }
    diagnostico.insert(QStringLiteral("orfaos"), ficaram);
    g.insert(QStringLiteral("diagnostico"), diagnostico);
    const int restantes = int(ficaram.size());
    const QString texto = orfaos.isEmpty() ? QStringLiteral("Nenhum túnel preso encontrado.")
                                           : QStringLiteral("%1 de %2 túneis presos liberados.")
                                                 .arg(QString::number(liberados), QString::number(orfaos.size()));
    QJsonObject dados{{QStringLiteral("restantes"), restantes}, {QStringLiteral("mensagem"), texto}};
    if (g.value(QLatin1String("liberados_como_texto")).toBool())
        dados.insert(QStringLiteral("liberados"), QString::number(liberados));
    else
        dados.insert(QStringLiteral("liberados"), liberados);
    return ok(dados);
}

} // namespace

void acrescentarServidorL2tp(Tabela& t)
{
    t.insert(QStringLiteral("status"), {false, &statusL2tp});
    t.insert(QStringLiteral("config-ler"),
             {false, [](const Pedido&, QJsonObject& g, const QJsonObject&) {
                  return ok({{QStringLiteral("config"), g.value(QLatin1String("config"))}});
              }});
    t.insert(QStringLiteral("config-salvar"), {true, &configSalvarL2tp});
    t.insert(QStringLiteral("aplicar"), {true, &aplicarL2tp});
    t.insert(QStringLiteral("iniciar"), {true, &iniciarL2tp});
    t.insert(QStringLiteral("parar"), {true, &pararL2tp});
    t.insert(QStringLiteral("ativos"), {false, &ativosL2tp});
    t.insert(QStringLiteral("limpar-orfaos"), {true, &limparOrfaosL2tp});
}

void sementeDoServidorL2tp(QJsonObject& grupo)
{
    const QJsonObject semente = objetoDoTexto(kSementeL2tp);
    for (auto it = semente.begin(); it != semente.end(); ++it)
        grupo.insert(it.key(), it.value());
}

} // namespace zuna::sim::ppp
