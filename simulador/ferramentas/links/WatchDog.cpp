// The appliance's network watchdog tool.
//
//   listar   -> {"daemon_running", "monitores":[{id (text), name, target, protocol, port, check_interval,
//                num_tests, action, enabled, status, last_check, last_trigger, last_action, created_at,
//                fails, triggers}]}
//   salvar   {id?, name, target, protocol, port, check_interval, num_tests, action, enabled}
//            without "id": a new monitor with a new id; with one: that monitor changes (its state stays)
//   remover  {id}      ativar {id, enabled}
//   testar   {target, protocol, port} -> {"online", "target", "protocol", "port"}; stores nothing.
//            A target answers when it is in the state's "alcancaveis" list. A read verb: read-only
//            sessions may test.
// Seeded monitors cover: up, down, never tested, failures in a run, fired before (with and without
// a time), a destructive action switched off.
#include "simulador/Ferramenta.h"

namespace zuna::sim {

namespace {

constexpr const char* kSemente = R"json({
  "daemon_running": true,
  "alcancaveis": ["192.168.10.1", "8.8.8.8", "intranet"],
  "monitores": [
    {"id": "m1", "name": "Gateway do escritório", "target": "192.168.10.1", "protocol": "icmp", "port": 0,
     "check_interval": 5, "num_tests": 3, "action": "restart_net", "enabled": true, "status": "up",
     "last_check": "2026-12-13 12:00:01", "last_trigger": "2026-12-10 03:14:00", "last_action": "restart_net",
     "created_at": "2026-11-01 10:00:00", "fails": 0, "triggers": 2},
    {"id": "m2", "name": "Internet (Google)", "target": "8.8.8.8", "protocol": "icmp", "port": 0,
     "check_interval": 1, "num_tests": 5, "action": "log", "enabled": true, "status": "down",
     "last_check": "2026-12-13 12:00:30", "last_trigger": "", "last_action": "log",
     "created_at": "2026-11-02 10:00:00", "fails": 4, "triggers": 3},
    {"id": "m3", "name": "Servidor web interno", "target": "intranet", "protocol": "https", "port": 443,
     "check_interval": 10, "num_tests": 2, "action": "reboot", "enabled": false, "status": "",
     "last_check": "", "last_trigger": "", "last_action": "", "created_at": "2026-11-03 10:00:00",
     "fails": 0, "triggers": 0},
    {"id": "m4", "name": "SSH do NAS", "target": "192.168.10.30", "protocol": "tcp", "port": 22,
     "check_interval": 2, "num_tests": 3, "action": "log", "enabled": true, "status": "up",
     "last_check": "2026-12-13 12:00:10", "last_trigger": "", "last_action": "", "created_at": "",
     "fails": 1, "triggers": 0}
  ]
})json";

const QLatin1String kMonitores("monitores");

int acharMonitor(const QJsonArray& lista, const QString& id)
{
    for (int i = 0; i < lista.size(); ++i)
        if (lista[i].toObject().value(QLatin1String("id")).toString() == id)
            return i;
    return -1;
}

Resposta naoEncontrado(const QString& id)
{
    return falha(QStringLiteral("Não existe monitor \"%1\".").arg(id), QStringLiteral("nao_encontrado"));
}

class WatchDog : public Ferramenta {
public:
    WatchDog() : Ferramenta(QStringLiteral("/opt/zuna/bin/WatchDog"), kSemente)
    {
        verboDeLeitura(QStringLiteral("listar"), [](const Pedido&, QJsonObject& estado) {
            return ok({{QStringLiteral("daemon_running"), estado.value(QLatin1String("daemon_running"))},
                       {QStringLiteral("monitores"), estado.value(kMonitores).toArray()}});
        });
        verboDeAlteracao(QStringLiteral("salvar"), [](const Pedido& p, QJsonObject& estado) {
            const QJsonObject arg = p.argumentoJson();
            if (arg.value(QLatin1String("name")).toString().isEmpty())
                return falha(QStringLiteral("Dê um nome ao monitor."), QStringLiteral("validacao"));
            QJsonArray lista = estado.value(kMonitores).toArray();
            QJsonObject m;
            int i = -1;
            if (arg.contains(QLatin1String("id"))) {
                i = acharMonitor(lista, arg.value(QLatin1String("id")).toString());
                if (i < 0)
                    return naoEncontrado(arg.value(QLatin1String("id")).toString());
                m = lista[i].toObject();
            } else {
                int maior = 0;
                for (const QJsonValue& v : lista)
                    maior = qMax(maior, v.toObject().value(QLatin1String("id")).toString().mid(1).toInt());
                m = QJsonObject{{QStringLiteral("id"), QStringLiteral("m%1").arg(maior + 1)},
                                {QStringLiteral("status"), QString()},
                                {QStringLiteral("fails"), 0},
                                {QStringLiteral("triggers"), 0},
                                {QStringLiteral("created_at"), QStringLiteral("2026-12-13 12:30:00")}};
            }
            for (const char* chave : {"name", "target", "protocol", "port", "check_interval", "num_tests", "action",
                                      "enabled"})
                m.insert(QLatin1String(chave), arg.value(QLatin1String(chave)));
            if (i < 0)
                lista.append(m);
            else
                lista[i] = m;
            estado.insert(kMonitores, lista);
            return ok();
        });
        verboDeAlteracao(QStringLiteral("remover"), [](const Pedido& p, QJsonObject& estado) {
            const QString id = p.argumentoJson().value(QLatin1String("id")).toString();
            QJsonArray lista = estado.value(kMonitores).toArray();
            const int i = acharMonitor(lista, id);
            if (i < 0)
                return naoEncontrado(id);
            lista.removeAt(i);
            estado.insert(kMonitores, lista);
            return ok();
        });
        verboDeAlteracao(QStringLiteral("ativar"), [](const Pedido& p, QJsonObject& estado) {
            const QJsonObject arg = p.argumentoJson();
            const QString id = arg.value(QLatin1String("id")).toString();
            QJsonArray lista = estado.value(kMonitores).toArray();
            const int i = acharMonitor(lista, id);
            if (i < 0)
                return naoEncontrado(id);
            QJsonObject m = lista[i].toObject();
            m.insert(QStringLiteral("enabled"), arg.value(QLatin1String("enabled")).toBool());
            lista[i] = m;
            estado.insert(kMonitores, lista);
            return ok();
        });
        verboDeLeitura(QStringLiteral("testar"), [](const Pedido& p, QJsonObject& estado) {
            const QJsonObject arg = p.argumentoJson();
            const QString alvo = arg.value(QLatin1String("target")).toString();
            bool online = false;
            for (const QJsonValue& v : estado.value(QLatin1String("alcancaveis")).toArray())
                online = online || v.toString() == alvo;
            return ok({{QStringLiteral("online"), online},
                       {QStringLiteral("target"), alvo},
                       {QStringLiteral("protocol"), arg.value(QLatin1String("protocol"))},
                       {QStringLiteral("port"), arg.value(QLatin1String("port"))}});
        });
    }
};

} // namespace

ZUNA_FABRICA_DE_FERRAMENTA(WatchDog)

} // namespace zuna::sim
