// The appliance's bandwidth queue tool.
//
//   listar    -> {"config_aplicada", "filas":[queues with all 25 keys, in order]}
//   trafego   {id} -> {"upload_bytes", "download_bytes"}: counters that grow at each reading (64-bit
//                numbers); a queue listed in "sem_trafego" stays at zero
//   salvar    {21 members; id 0: new}   remover {id}   alternar {id, enabled}   aplicar   reordenar {ordem:[ids]}
//
// "salvar" stores the queue and applies it (new rule numbers); "aplicar" gives every switched-on queue new
// rule numbers and sets "config_aplicada" true; "reordenar" sets it false until the next "aplicar".
// The state's "mensagem_de_salvar" (when set) is the "mensagem" of every successful save or switch, so a
// test can make it say "falhou" or "aviso"; "mensagem_de_aplicar" does the same for "aplicar". The five
// changes are change verbs.
#include "simulador/Ferramenta.h"

namespace zuna::sim {

namespace {

constexpr const char* kSemente = R"json({
  "config_aplicada": true,
  "proxima_regra": 1300,
  "sem_trafego": [3],
  "filas": [
    {"id": 1, "order": 1, "rule_id_up": 1200, "rule_id_down": 1201, "no_kernel": false, "name": "Recepção",
     "target": "192.168.10.50", "interface": "em1", "max_limit_up": "2M", "max_limit_down": "10M",
     "limit_at_up": "", "limit_at_down": "", "burst_limit_up": "", "burst_limit_down": "", "priority": 4,
     "queue_type_up": "fifo", "queue_type_down": "fifo", "packet_mark": "", "src_address": "", "dst_address": "",
     "delay": 0, "plr": 0, "queue_size": 50, "comment": "", "enabled": true},
    {"id": 2, "order": 2, "rule_id_up": 1210, "rule_id_down": 1211, "no_kernel": true, "name": "Convidados",
     "target": "10.20.0.0/24", "interface": "em2", "max_limit_up": "1M", "max_limit_down": "5M",
     "limit_at_up": "512K", "limit_at_down": "", "burst_limit_up": "", "burst_limit_down": "2M", "priority": 9,
     "queue_type_up": "fifo", "queue_type_down": "red", "packet_mark": "", "src_address": "10.20.0.0/24",
     "dst_address": "", "delay": 5, "plr": "0.001", "queue_size": 100, "comment": "wifi", "enabled": true},
    {"id": 3, "order": 3, "rule_id_up": 0, "rule_id_down": 0, "no_kernel": false, "name": "Marcados VoIP",
     "target": "", "interface": "", "max_limit_up": "512K", "max_limit_down": "512K", "limit_at_up": "",
     "limit_at_down": "", "burst_limit_up": "", "burst_limit_down": "", "priority": 1, "queue_type_up": "",
     "queue_type_down": "", "packet_mark": "7", "src_address": "", "dst_address": "", "delay": 0, "plr": 0.5,
     "queue_size": 50, "comment": "", "enabled": false}
  ],
  "trafego": {}
})json";

const QLatin1String kFilas("filas");

int acharFila(const QJsonArray& lista, int id)
{
    for (int i = 0; i < lista.size(); ++i)
        if (lista[i].toObject().value(QLatin1String("id")).toInt() == id)
            return i;
    return -1;
}

Resposta naoEncontrada(int id)
{
    return falha(QStringLiteral("Não existe fila %1.").arg(id), QStringLiteral("nao_encontrado"));
}

QJsonObject comRegras(QJsonObject f, QJsonObject& estado)
{
    const int proxima = estado.value(QLatin1String("proxima_regra")).toInt(1300);
    f.insert(QStringLiteral("rule_id_up"), proxima);
    f.insert(QStringLiteral("rule_id_down"), proxima + 1);
    estado.insert(QStringLiteral("proxima_regra"), proxima + 10);
    return f;
}

Resposta okComMensagem(const QJsonObject& estado)
{
    const QJsonValue m = estado.value(QLatin1String("mensagem_de_salvar"));
    return m.isString() ? ok({{QStringLiteral("mensagem"), m}}) : ok();
}

class ControleDeBanda : public Ferramenta {
public:
    ControleDeBanda() : Ferramenta(QStringLiteral("/opt/zuna/bin/controle_de_banda"), kSemente)
    {
        verboDeLeitura(QStringLiteral("listar"), [](const Pedido&, QJsonObject& estado) {
            return ok({{QStringLiteral("config_aplicada"), estado.value(QLatin1String("config_aplicada"))},
                       {QStringLiteral("filas"), estado.value(kFilas).toArray()}});
        });
        verboDeLeitura(QStringLiteral("trafego"), [](const Pedido& p, QJsonObject& estado) {
            const int id = p.argumentoJson().value(QLatin1String("id")).toInt();
            if (acharFila(estado.value(kFilas).toArray(), id) < 0)
                return naoEncontrada(id);
            for (const QJsonValue& v : estado.value(QLatin1String("sem_trafego")).toArray())
                if (v.toInt() == id)
                    return ok({{QStringLiteral("upload_bytes"), 0}, {QStringLiteral("download_bytes"), 0}});
            QJsonObject trafego = estado.value(QLatin1String("trafego")).toObject();
            const QString chave = QString::number(id);
            // Past 32 bits from the first reading on, growing at each one.
            const double subida = trafego.value(chave).toObject().value(QLatin1String("up")).toDouble(5368709120.0) + 1048576.0;
            const double descida = trafego.value(chave).toObject().value(QLatin1String("down")).toDouble(21474836480.0) + 4194304.0;
            trafego.insert(chave, QJsonObject{{QStringLiteral("up"), subida}, {QStringLiteral("down"), descida}});
            estado.insert(QStringLiteral("trafego"), trafego);
            return ok({{QStringLiteral("upload_bytes"), subida}, {QStringLiteral("download_bytes"), descida}});
        });
        verboDeAlteracao(QStringLiteral("salvar"), [](const Pedido& p, QJsonObject& estado) {
            QJsonObject arg = p.argumentoJson();
            if (arg.value(QLatin1String("name")).toString().trimmed().isEmpty())
                return falha(QStringLiteral("Informe um nome para a fila."), QStringLiteral("validacao"));
            QJsonArray lista = estado.value(kFilas).toArray();
            const int id = arg.value(QLatin1String("id")).toInt();
            int i = -1;
            if (id != 0) {
                i = acharFila(lista, id);
                if (i < 0)
                    return naoEncontrada(id);
            }
            QJsonObject f = i >= 0 ? lista[i].toObject() : QJsonObject{};
            for (auto it = arg.begin(); it != arg.end(); ++it)
                f.insert(it.key(), it.value());
            if (i < 0) {
                int maior = 0;
                for (const QJsonValue& v : lista)
                    maior = qMax(maior, v.toObject().value(QLatin1String("id")).toInt());
                f.insert(QStringLiteral("id"), maior + 1);
                f.insert(QStringLiteral("order"), int(lista.size()) + 1);
                f.insert(QStringLiteral("no_kernel"), false);
            }
            f = comRegras(f, estado);
            if (i < 0)
                lista.append(f);
            else
                lista[i] = f;
            estado.insert(kFilas, lista);
            return okComMensagem(estado);
        });
        verboDeAlteracao(QStringLiteral("remover"), [](const Pedido& p, QJsonObject& estado) {
            const int id = p.argumentoJson().value(QLatin1String("id")).toInt();
            QJsonArray lista = estado.value(kFilas).toArray();
            const int i = acharFila(lista, id);
            if (i < 0)
                return naoEncontrada(id);
            lista.removeAt(i);
            estado.insert(kFilas, lista);
            return ok();
        });
        verboDeAlteracao(QStringLiteral("alternar"), [](const Pedido& p, QJsonObject& estado) {
            const QJsonObject arg = p.argumentoJson();
            const int id = arg.value(QLatin1String("id")).toInt();
            QJsonArray lista = estado.value(kFilas).toArray();
            const int i = acharFila(lista, id);
            if (i < 0)
                return naoEncontrada(id);
            QJsonObject f = lista[i].toObject();
            f.insert(QStringLiteral("enabled"), arg.value(QLatin1String("enabled")).toBool());
            lista[i] = f;
            estado.insert(kFilas, lista);
            return okComMensagem(estado);
        });
        verboDeAlteracao(QStringLiteral("aplicar"), [](const Pedido&, QJsonObject& estado) {
            QJsonArray lista = estado.value(kFilas).toArray();
            for (int i = 0; i < lista.size(); ++i) {
                QJsonObject f = lista[i].toObject();
                if (f.value(QLatin1String("enabled")).toBool())
                    f = comRegras(f, estado);
                f.insert(QStringLiteral("order"), i + 1);
                lista[i] = f;
            }
            estado.insert(kFilas, lista);
            estado.insert(QStringLiteral("config_aplicada"), true);
            const QJsonValue m = estado.value(QLatin1String("mensagem_de_aplicar"));
            return ok({{QStringLiteral("mensagem"),
                        m.isString() ? m.toString() : QStringLiteral("Filas recriadas; reinício reagendado.")}});
        });
        verboDeAlteracao(QStringLiteral("reordenar"), [](const Pedido& p, QJsonObject& estado) {
            const QJsonArray ordem = p.argumentoJson().value(QLatin1String("ordem")).toArray();
            const QJsonArray lista = estado.value(kFilas).toArray();
            if (ordem.size() != lista.size())
                return falha(QStringLiteral("A ordem precisa ter todas as filas."), QStringLiteral("validacao"));
            QJsonArray nova;
            for (const QJsonValue& v : ordem) {
                const int i = acharFila(lista, v.toInt());
                if (i < 0)
                    return naoEncontrada(v.toInt());
                nova.append(lista[i]);
            }
            estado.insert(kFilas, nova);
            estado.insert(QStringLiteral("config_aplicada"), false);
            return ok();
        });
    }
};

} // namespace

ZUNA_FABRICA_DE_FERRAMENTA(ControleDeBanda)

} // namespace zuna::sim
