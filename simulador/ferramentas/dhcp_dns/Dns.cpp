// The appliance's DNS tool: the resolver it uses itself, its local caching
// server (unbound), the local records that server answers with, and its cache.
//
//   resolver-listar   -> {"nameservers":[...], "domain", "search"}
//   unbound-status    -> {"enabled", "running", "allow_remote", "max_ttl", "num_threads", "cache_size"}
//   estaticos-listar  -> {"registros":[{"id","name","type","address","comment","enabled"}]}
//   cache-listar      -> {"entradas":[{"name","type","data","ttl"}]}   (ttl: fractional seconds left)
//   resolver-salvar   {"nameservers":[...], "domain"}   (the search domain follows the saved domain)
//   unbound-salvar    {"enable", "allow_remote", "max_ttl", "num_threads", "cache_size"}
//   estaticos-salvar  {"id" (0: new), "name", "type", "address", "comment"}   (stored verbatim)
//   estaticos-remover {"id"}
//   cache-flush
//
// The server runs exactly while it is enabled. Cache entries count down from
// "ttl_base" since "cache_inicio_ms" (set on the first listing), so each
// listing shows smaller, fractional TTLs. "respostas_fixas" {"verbo": {...}}
// makes a verb answer ok with exactly that data (odd shapes for tests).
#include "simulador/Ferramenta.h"

#include <QDateTime>
#include <QVariant>

namespace zuna::sim {

namespace {

constexpr const char* kSemente = R"({
  "resolver": {"nameservers": ["1.1.1.1", "8.8.8.8"], "domain": "", "search": "empresa.lan"},
  "servidor": {"enabled": true, "running": true, "allow_remote": false, "max_ttl": 86400,
               "num_threads": 2, "cache_size": 64},
  "registros": [
    {"id": 1, "name": "nas.empresa.lan", "type": "A", "address": "192.168.10.30",
     "comment": "Arquivos do escritório", "enabled": true},
    {"id": 2, "name": "intranet.empresa.lan", "type": "CNAME", "address": "nas.empresa.lan",
     "comment": "", "enabled": true},
    {"id": 3, "name": "empresa.lan", "type": "mx", "address": "10 mail.empresa.lan",
     "comment": "gravado por outra ferramenta", "enabled": true},
    {"id": 4, "name": "empresa.lan", "type": "TXT", "address": "v=spf1 mx -all", "comment": "", "enabled": false}
  ],
  "cache": [
    {"name": "www.google.com", "type": "A", "data": "142.250.79.36", "ttl_base": 299.6},
    {"name": "pool.ntp.org", "type": "A", "data": "200.160.7.186", "ttl_base": 59.9},
    {"name": "pkg.freebsd.org", "type": "AAAA", "data": "2610:1c1:1:606c::50:15", "ttl_base": 7199.2},
    {"name": "expirado.exemplo", "type": "A", "data": "10.0.0.1", "ttl_base": 0.4}
  ],
  "cache_inicio_ms": 0
})";

const QLatin1String kResolver("resolver");
const QLatin1String kServidor("servidor");
const QLatin1String kRegistros("registros");
const QLatin1String kCache("cache");

Resposta invalido(const QString& erro)
{
    return falha(erro, QStringLiteral("validacao"));
}

class Dns : public Ferramenta {
public:
    Dns() : Ferramenta(QStringLiteral("/opt/zuna/bin/dns"), kSemente)
    {
        ligarServico(QStringLiteral("unbound"), {QStringLiteral("servidor"), QStringLiteral("running")});
        verboComRespostaFixa(QStringLiteral("resolver-listar"), false,
                             [](const Pedido&, QJsonObject& estado) { return ok(estado.value(kResolver).toObject()); });
        verboComRespostaFixa(QStringLiteral("unbound-status"), false,
                             [](const Pedido&, QJsonObject& estado) { return ok(estado.value(kServidor).toObject()); });
        verboComRespostaFixa(QStringLiteral("estaticos-listar"), false, [](const Pedido&, QJsonObject& estado) {
            return ok({{QStringLiteral("registros"), estado.value(kRegistros).toArray()}});
        });
        verboComRespostaFixa(QStringLiteral("cache-listar"), false, [](const Pedido&, QJsonObject& estado) {
            const qint64 agora = QDateTime::currentMSecsSinceEpoch();
            qint64 inicio = qint64(estado.value(QLatin1String("cache_inicio_ms")).toDouble(0));
            if (inicio == 0) {
                inicio = agora;
                estado.insert(QStringLiteral("cache_inicio_ms"), double(agora));
            }
            const double passou = double(agora - inicio) / 1000.0;
            QJsonArray entradas;
            for (const QJsonValue& v : estado.value(kCache).toArray()) {
                const QJsonObject e = v.toObject();
                entradas.append(
                    QJsonObject{{QStringLiteral("name"), e.value(QLatin1String("name"))},
                                {QStringLiteral("type"), e.value(QLatin1String("type"))},
                                {QStringLiteral("data"), e.value(QLatin1String("data"))},
                                {QStringLiteral("ttl"), e.value(QLatin1String("ttl_base")).toDouble() - passou}});
            }
            return ok({{QStringLiteral("entradas"), entradas}});
        });

        verboComRespostaFixa(QStringLiteral("resolver-salvar"), true, [](const Pedido& p, QJsonObject& estado) {
            const QJsonObject arg = p.argumentoJson();
            const QJsonValue servidores = arg.value(QLatin1String("nameservers"));
            if (!servidores.isArray() || servidores.toArray().isEmpty())
                return invalido(QStringLiteral("Informe ao menos um servidor."));
            const QString dominio = arg.value(QLatin1String("domain")).toString();
            estado.insert(kResolver,
                          QJsonObject{{QStringLiteral("nameservers"), servidores},
                                      {QStringLiteral("domain"), dominio},
                                      {QStringLiteral("search"), dominio}});
            return ok({{QStringLiteral("mensagem"), QStringLiteral("resolv.conf atualizado.")}});
        });
        verboComRespostaFixa(QStringLiteral("unbound-salvar"), true, [](const Pedido& p, QJsonObject& estado) {
            const QJsonObject arg = p.argumentoJson();
            if (!arg.value(QLatin1String("enable")).isBool())
                return invalido(QStringLiteral("Informe \"enable\" como true ou false."));
            // A number or its digits in text; stored as sent (the file holds it as written).
            const auto numero = [&arg](const char* chave) {
                bool ok = false;
                const int n = arg.value(QLatin1String(chave)).toVariant().toString().toInt(&ok);
                return ok ? n : -1;
            };
            if (numero("max_ttl") < 60 || numero("num_threads") < 1 || numero("cache_size") < 1)
                return invalido(QStringLiteral("Valores fora da faixa."));
            const bool ligar = arg.value(QLatin1String("enable")).toBool();
            estado.insert(kServidor, QJsonObject{{QStringLiteral("enabled"), ligar},
                                                 {QStringLiteral("running"), ligar},
                                                 {QStringLiteral("allow_remote"),
                                                  arg.value(QLatin1String("allow_remote")).toBool(false)},
                                                 {QStringLiteral("max_ttl"), arg.value(QLatin1String("max_ttl"))},
                                                 {QStringLiteral("num_threads"), arg.value(QLatin1String("num_threads"))},
                                                 {QStringLiteral("cache_size"), arg.value(QLatin1String("cache_size"))}});
            return ok({{QStringLiteral("mensagem"), ligar ? QStringLiteral("unbound reconfigurado.")
                                                          : QStringLiteral("unbound parado.")}});
        });
        verboComRespostaFixa(QStringLiteral("estaticos-salvar"), true, [](const Pedido& p, QJsonObject& estado) {
            const QJsonObject arg = p.argumentoJson();
            if (arg.value(QLatin1String("name")).toString().isEmpty())
                return invalido(QStringLiteral("Informe o nome."));
            QJsonArray lista = estado.value(kRegistros).toArray();
            const int id = arg.value(QLatin1String("id")).toInt(0);
            QJsonObject r{{QStringLiteral("name"), arg.value(QLatin1String("name"))},
                          {QStringLiteral("type"), arg.value(QLatin1String("type"))},
                          {QStringLiteral("address"), arg.value(QLatin1String("address"))},
                          {QStringLiteral("comment"), arg.value(QLatin1String("comment"))},
                          {QStringLiteral("enabled"), true}};
            if (id == 0) {
                int maior = 0;
                for (const QJsonValue& v : lista)
                    maior = qMax(maior, v.toObject().value(QLatin1String("id")).toInt());
                r.insert(QStringLiteral("id"), maior + 1);
                lista.append(r);
            } else {
                int i = 0;
                while (i < lista.size() && lista[i].toObject().value(QLatin1String("id")).toInt() != id)
                    ++i;
                if (i == lista.size())
                    return falha(QStringLiteral("Não existe registro com o número %1.").arg(id),
                                 QStringLiteral("nao_encontrado"));
                r.insert(QStringLiteral("id"), id);
                r.insert(QStringLiteral("enabled"), lista[i].toObject().value(QLatin1String("enabled")).toBool(true));
                lista[i] = r;
            }
            estado.insert(kRegistros, lista);
            return ok();
        });
        verboComRespostaFixa(QStringLiteral("estaticos-remover"), true, [](const Pedido& p, QJsonObject& estado) {
            const int id = p.argumentoJson().value(QLatin1String("id")).toInt(0);
            QJsonArray lista = estado.value(kRegistros).toArray();
            for (int i = 0; i < lista.size(); ++i) {
                if (lista[i].toObject().value(QLatin1String("id")).toInt() == id) {
                    lista.removeAt(i);
                    estado.insert(kRegistros, lista);
                    return ok();
                }
            }
            return falha(QStringLiteral("Não existe registro com o número %1.").arg(id),
                         QStringLiteral("nao_encontrado"));
        });
        verboComRespostaFixa(QStringLiteral("cache-flush"), true, [](const Pedido&, QJsonObject& estado) {
            estado.insert(kCache, QJsonArray());
            return ok({{QStringLiteral("mensagem"), QStringLiteral("Cache esvaziado.")}});
        });
    }
};

} // namespace

ZUNA_FABRICA_DE_FERRAMENTA(Dns)

} // namespace zuna::sim
