// The appliance's gateway failover tool.
//
//   listar          -> {"daemon_running", "regras":[{id (text), name, destination, primary_gw, backup_gw,
//                       check_target, check_interval, fail_threshold, enabled, created_at, active_gateway,
//                       primary_status, backup_status, last_check, switches}]}
//   salvar          {id ("" for a new rule), name, destination, primary_gw, backup_gw, check_target,
//                    check_interval, fail_threshold, enabled}
//   remover {id}    ativar {id, enabled}    daemon-iniciar    daemon-parar
//
// Scenario switch: the state's "caidos" lists rule ids whose primary path is down. While the daemon runs,
// every listing moves each switched-on rule to the gateway it should use (the backup while its id is in
// "caidos", else back to the primary), counting a switch each time the gateway changes; with the daemon
// stopped nothing moves. Every verb but "listar" is a change verb.
//
// The rules' gateways are the routes model's: a switch rewrites the gateway
// of the route to the rule's destination (added when there is none), so the
// routes tool shows the gateway in use, and "salvar" refuses a gateway that
// is one of the appliance's own addresses. The daemon is the machine's
// "failover" service.
#include "simulador/Ferramenta.h"
#include "simulador/ferramentas/network/ModeloDeRede.h"

#include <QHash>
#include <QSet>

#include <utility>

namespace zuna::sim {

namespace {

constexpr const char* kSemente = R"json({
  "daemon_running": true,
  "caidos": ["f2"],
  "regras": [
    {"id": "f1", "name": "Link da operadora A", "destination": "default", "primary_gw": "192.168.10.254",
     "backup_gw": "192.168.10.250", "check_target": "8.8.8.8", "check_interval": 10, "fail_threshold": 3,
     "enabled": true, "created_at": "2026-11-01 10:00:00", "active_gateway": "192.168.10.254",
     "primary_status": "up", "backup_status": "up", "last_check": "2026-12-13 12:40:00", "switches": 0},
    {"id": "f2", "name": "Filial (MPLS)", "destination": "10.50.0.0/16", "primary_gw": "192.168.10.253",
     "backup_gw": "192.168.10.252", "check_target": "", "check_interval": 5, "fail_threshold": 2,
     "enabled": true, "created_at": "2026-11-02 10:00:00", "active_gateway": "192.168.10.253",
     "primary_status": "down", "backup_status": "up", "last_check": "2026-12-13 12:40:05", "switches": 2},
    {"id": "f3", "name": "Backup antigo", "destination": "172.20.0.0/16", "primary_gw": "172.16.0.254",
     "backup_gw": "172.16.0.253", "check_target": "", "check_interval": 30, "fail_threshold": 5,
     "enabled": false, "created_at": "2026-11-03 10:00:00", "active_gateway": "", "primary_status": "",
     "backup_status": "", "last_check": "", "switches": 0}
  ]
})json";

const QLatin1String kRegras("regras");

int acharRegra(const QJsonArray& lista, const QString& id)
{
    for (int i = 0; i < lista.size(); ++i)
        if (lista[i].toObject().value(QLatin1String("id")).toString() == id)
            return i;
    return -1;
}

Resposta naoEncontrada(const QString& id)
{
    return falha(QStringLiteral("Não existe regra \"%1\".").arg(id), QStringLiteral("nao_encontrado"));
}

// Each route to a destination of `novas` goes through its gateway (a new
// static route where the routes model has none to that destination), in one
// pass over the model: a watch over thousands of rules stays linear.
void rotasPor(const Pedido& p, const QList<std::pair<QString, QString>>& novas)
{
    if (novas.isEmpty())
        return;
    rede::comModelo(p, [&](QJsonObject& modelo) {
        QJsonArray rotas = modelo.value(QLatin1String("rotas")).toArray();
        QHash<QString, qsizetype> porDestino;
        for (qsizetype i = 0; i < rotas.size(); ++i) {
            const QJsonObject r = rotas.at(i).toObject();
            const QString destino = r.value(QLatin1String("destino")).toString();
            if (!r.value(QLatin1String("sistema")).toBool() && !porDestino.contains(destino))
                porDestino.insert(destino, i);
        }
        for (const auto& [destino, gateway] : novas) {
            const auto achada = porDestino.constFind(destino);
            if (achada != porDestino.constEnd()) {
                QJsonObject r = rotas.at(*achada).toObject();
                r.insert(QStringLiteral("gateway"), gateway);
                rotas.replace(*achada, r);
                continue;
            }
            porDestino.insert(destino, rotas.size());
            rotas.append(QJsonObject{{QStringLiteral("destino"), destino},
                                     {QStringLiteral("gateway"), gateway},
                                     {QStringLiteral("netif"), QString()},
                                     {QStringLiteral("flags"), QStringLiteral("UGS")},
                                     {QStringLiteral("tipo"), QStringLiteral("estatica")},
                                     {QStringLiteral("fib"), 0},
                                     {QStringLiteral("sistema"), false},
                                     {QStringLiteral("persistente"), false},
                                     {QStringLiteral("ativa"), true}});
        }
        modelo.insert(QStringLiteral("rotas"), rotas);
        return ok();
    });
}

// Whether `ip` is one of the appliance's own addresses.
bool enderecoProprio(const Pedido& p, const QString& ip)
{
    bool proprio = false;
    rede::comModelo(p, [&](QJsonObject& modelo) {
        for (const QJsonValue& placa : modelo.value(QLatin1String("placas")).toArray())
            for (const QJsonValue& e : placa.toObject().value(QLatin1String("enderecos")).toArray())
                proprio = proprio || e.toObject().value(QLatin1String("ip")).toString() == ip;
        return ok();
    });
    return proprio;
}

// The daemon's work since the last look: each watched rule on the gateway it
// should use, its route moved with it.
void vigiar(const Pedido& p, QJsonObject& estado)
{
    if (!estado.value(QLatin1String("daemon_running")).toBool(false))
        return;
    QStringList caidos;
    for (const QJsonValue& v : estado.value(QLatin1String("caidos")).toArray())
        caidos << v.toString();
    const QSet<QString> caidosJa(caidos.cbegin(), caidos.cend());
    QList<std::pair<QString, QString>> rotasMovidas;
    QJsonArray lista = estado.value(kRegras).toArray();
    for (int i = 0; i < lista.size(); ++i) {
        QJsonObject r = lista[i].toObject();
        if (!r.value(QLatin1String("enabled")).toBool(false))
            continue;
        const bool caido = caidosJa.contains(r.value(QLatin1String("id")).toString());
        const QString desejado = r.value(QLatin1String(caido ? "backup_gw" : "primary_gw")).toString();
        const QString atual = r.value(QLatin1String("active_gateway")).toString();
        if (atual != desejado) {
            if (!atual.isEmpty())
                r.insert(QStringLiteral("switches"), r.value(QLatin1String("switches")).toInt() + 1);
            r.insert(QStringLiteral("active_gateway"), desejado);
            rotasMovidas.append({r.value(QLatin1String("destination")).toString(), desejado});
        }
        r.insert(QStringLiteral("primary_status"), caido ? QStringLiteral("down") : QStringLiteral("up"));
        r.insert(QStringLiteral("last_check"), QStringLiteral("2026-12-13 12:41:00"));
        lista[i] = r;
    }
    estado.insert(kRegras, lista);
    rotasPor(p, rotasMovidas);
}

class Failover : public Ferramenta {
public:
    Failover() : Ferramenta(QStringLiteral("/opt/zuna/bin/failover"), kSemente)
    {
        ligarServico(QStringLiteral("failover"), {QStringLiteral("daemon_running")});
        verboDeLeitura(QStringLiteral("listar"), [](const Pedido& p, QJsonObject& estado) {
            vigiar(p, estado);
            return ok({{QStringLiteral("daemon_running"), estado.value(QLatin1String("daemon_running"))},
                       {QStringLiteral("regras"), estado.value(kRegras).toArray()}});
        });
        verboDeAlteracao(QStringLiteral("salvar"), [](const Pedido& p, QJsonObject& estado) {
            const QJsonObject arg = p.argumentoJson();
            if (!arg.contains(QLatin1String("id")))
                return falha(QStringLiteral("Falta o \"id\" (vazio para uma regra nova)."),
                             QStringLiteral("validacao"));
            for (const char* chave : {"primary_gw", "backup_gw"}) {
                const QString gateway = arg.value(QLatin1String(chave)).toString().trimmed();
                if (!gateway.isEmpty() && enderecoProprio(p, gateway))
                    return falha(QStringLiteral("O gateway %1 é um endereço deste equipamento.").arg(gateway),
                                 QStringLiteral("validacao"));
            }
            QJsonArray lista = estado.value(kRegras).toArray();
            const QString id = arg.value(QLatin1String("id")).toString();
            QJsonObject r;
            int i = -1;
            if (id.isEmpty()) {
                int maior = 0;
                for (const QJsonValue& v : lista)
                    maior = qMax(maior, v.toObject().value(QLatin1String("id")).toString().mid(1).toInt());
                r = QJsonObject{{QStringLiteral("id"), QStringLiteral("f%1").arg(maior + 1)},
                                {QStringLiteral("created_at"), QStringLiteral("2026-12-13 12:45:00")},
                                {QStringLiteral("active_gateway"), QString()},
                                {QStringLiteral("switches"), 0}};
            } else {
                i = acharRegra(lista, id);
                if (i < 0)
                    return naoEncontrada(id);
                r = lista[i].toObject();
            }
            for (const char* chave : {"name", "destination", "primary_gw", "backup_gw", "check_target",
                                      "check_interval", "fail_threshold", "enabled"})
                r.insert(QLatin1String(chave), arg.value(QLatin1String(chave)));
            if (i < 0)
                lista.append(r);
            else
                lista[i] = r;
            estado.insert(kRegras, lista);
            return ok();
        });
        verboDeAlteracao(QStringLiteral("remover"), [](const Pedido& p, QJsonObject& estado) {
            const QString id = p.argumentoJson().value(QLatin1String("id")).toString();
            QJsonArray lista = estado.value(kRegras).toArray();
            const int i = acharRegra(lista, id);
            if (i < 0)
                return naoEncontrada(id);
            lista.removeAt(i);
            estado.insert(kRegras, lista);
            return ok();
        });
        verboDeAlteracao(QStringLiteral("ativar"), [](const Pedido& p, QJsonObject& estado) {
            const QJsonObject arg = p.argumentoJson();
            const QString id = arg.value(QLatin1String("id")).toString();
            QJsonArray lista = estado.value(kRegras).toArray();
            const int i = acharRegra(lista, id);
            if (i < 0)
                return naoEncontrada(id);
            QJsonObject r = lista[i].toObject();
            r.insert(QStringLiteral("enabled"), arg.value(QLatin1String("enabled")).toBool());
            lista[i] = r;
            estado.insert(kRegras, lista);
            return ok();
        });
        verboDeAlteracao(QStringLiteral("daemon-iniciar"), [](const Pedido&, QJsonObject& estado) {
            estado.insert(QStringLiteral("daemon_running"), true);
            return ok();
        });
        verboDeAlteracao(QStringLiteral("daemon-parar"), [](const Pedido&, QJsonObject& estado) {
            estado.insert(QStringLiteral("daemon_running"), false);
            return ok();
        });
    }
};

} // namespace

ZUNA_FABRICA_DE_FERRAMENTA(Failover)

} // namespace zuna::sim
