// "/opt/zuna/bin/FireWall_ListaEnderecos": the firewall's named address lists.
//
//   listar                      -> {"listas": [...], "limits": {"max_lists", "max_entries_per_list"}}
//   salvar '{"id","name","comment","entries"}'   id 0 creates; a name another list has, more lists or
//                                                 entries than the limits allow, are refused
//   remover '{"id"[, "force": true]}'            a list a filter, NAT or mangle rule cites ("list:NOME" in its
//                                                 source or destination) is refused unless "force" is true
//   aplicar
//
// Seed: "bloqueados" (cited by the filter seed), "rede_interna" (cited by the
// NAT seed), "telefones" (cited only by a mangle rule) and "clientes" (cited by
// nothing, no update time).

#include "simulador/Equipamento.h"
#include "simulador/Ferramenta.h"

#include <QDateTime>
#include <QJsonArray>

namespace zuna::sim {
namespace {

constexpr const char* kSemente = R"json({
  "limits": {"max_lists": 8, "max_entries_per_list": 200},
  "proximo_id": 5,
  "listas": [
    {"id": 1, "name": "bloqueados", "comment": "tentativas de invasão", "updated_at": "2026-12-01 10:15",
     "entries": [{"address": "200.1.2.3", "comment": "tentou invadir"}, {"address": "45.33.0.0/16", "comment": ""}]},
    {"id": 2, "name": "rede_interna", "comment": "", "updated_at": "2026-11-20 08:00",
     "entries": [{"address": "10.10.0.0/24", "comment": "escritório"}, {"address": "10.20.0.0/24", "comment": "filial"}]},
    {"id": 3, "name": "telefones", "comment": "ramais SIP", "updated_at": "2026-10-02 17:45",
     "entries": [{"address": "10.10.0.101", "comment": ""}, {"address": "10.10.0.102", "comment": ""}]},
    {"id": 4, "name": "clientes", "comment": "", "updated_at": "",
     "entries": [{"address": "177.10.0.0/24", "comment": "cliente A"}]}
  ]
})json";

int inteiro(const QJsonValue& v, int padrao)
{
    return v.isDouble() && v.toDouble() == double(v.toInt()) ? v.toInt() : padrao;
}

// Whether a filter, NAT or mangle rule of the appliance cites "list:<nome>".
bool citada(const Pedido& p, const QString& nome)
{
    if (!p.equipamento)
        return false;
    const QString chave = QStringLiteral("list:") + nome;
    for (const char* ferramenta : {"firewall_filtros", "firewall_nat", "firewall_mangle"}) {
        const Ferramenta* f = p.equipamento->ferramenta(QString::fromLatin1(ferramenta));
        if (!f)
            continue;
        for (const QJsonValue& v : f->estado().value(QLatin1String("regras")).toArray()) {
            const QJsonObject r = v.toObject();
            if (r.value(QLatin1String("src_address")).toString() == chave
                || r.value(QLatin1String("dst_address")).toString() == chave)
                return true;
        }
    }
    return false;
}

class FirewallListaEnderecos : public Ferramenta {
public:
    FirewallListaEnderecos() : Ferramenta(QStringLiteral("/opt/zuna/bin/FireWall_ListaEnderecos"), kSemente)
    {
        verboDeLeitura(QStringLiteral("listar"), [](const Pedido&, QJsonObject& e) {
            return ok({{QStringLiteral("listas"), e.value(QLatin1String("listas"))},
                       {QStringLiteral("limits"), e.value(QLatin1String("limits"))}});
        });
        verboDeAlteracao(QStringLiteral("salvar"), [](const Pedido& p, QJsonObject& e) {
            if (!p.argumentoValido())
                return falha(QStringLiteral("Argumento inválido."), QStringLiteral("argumento"));
            const QJsonObject arg = p.argumentoJson();
            e.insert(QStringLiteral("recebido"), arg);
            const int id = inteiro(arg.value(QLatin1String("id")), -1);
            const QString nome = arg.value(QLatin1String("name")).toString().trimmed();
            const QJsonArray entradas = arg.value(QLatin1String("entries")).toArray();
            if (id < 0 || nome.isEmpty())
                return falha(QStringLiteral("Informe o nome da lista."), QStringLiteral("argumento"));
            const QJsonObject limites = e.value(QLatin1String("limits")).toObject();
            const int maxEntradas = limites.value(QLatin1String("max_entries_per_list")).toInt();
            if (maxEntradas > 0 && entradas.size() > maxEntradas)
                return falha(QStringLiteral("A lista passa do limite de %1 endereços.").arg(maxEntradas),
                             QStringLiteral("limite"));
            QJsonArray listas = e.value(QLatin1String("listas")).toArray();
            int pos = -1;
            for (int i = 0; i < listas.size(); ++i) {
                const QJsonObject l = listas.at(i).toObject();
                if (l.value(QLatin1String("id")).toInt() == id)
                    pos = i;
                else if (l.value(QLatin1String("name")).toString() == nome)
                    return falha(QStringLiteral("Já existe uma lista chamada %1.").arg(nome), QStringLiteral("duplicada"));
            }
            if (id > 0 && pos < 0)
                return falha(QStringLiteral("A lista %1 não existe.").arg(id), QStringLiteral("nao_encontrado"));
            if (id == 0 && listas.size() >= limites.value(QLatin1String("max_lists")).toInt(1 << 30))
                return falha(QStringLiteral("O equipamento já tem o máximo de listas."), QStringLiteral("limite"));
            QJsonObject lista{{QStringLiteral("name"), nome},
                              {QStringLiteral("comment"), arg.value(QLatin1String("comment")).toString()},
                              {QStringLiteral("entries"), entradas},
                              {QStringLiteral("updated_at"),
                               QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"))}};
            if (id == 0) {
                const int novo = e.value(QLatin1String("proximo_id")).toInt(100);
                lista.insert(QStringLiteral("id"), novo);
                e.insert(QStringLiteral("proximo_id"), novo + 1);
                listas.append(lista);
                e.insert(QStringLiteral("listas"), listas);
                return ok({{QStringLiteral("mensagem"), QStringLiteral("Lista %1 criada.").arg(nome)},
                           {QStringLiteral("id"), novo}});
            }
            lista.insert(QStringLiteral("id"), id);
            listas[pos] = lista;
            e.insert(QStringLiteral("listas"), listas);
            return ok();   // without "mensagem"
        });
        verboDeAlteracao(QStringLiteral("remover"), [](const Pedido& p, QJsonObject& e) {
            const QJsonObject arg = p.argumentoJson();
            const int id = inteiro(arg.value(QLatin1String("id")), -1);
            const bool forcar = arg.value(QLatin1String("force")).toBool();
            QJsonArray listas = e.value(QLatin1String("listas")).toArray();
            for (int i = 0; i < listas.size(); ++i) {
                const QJsonObject l = listas.at(i).toObject();
                if (l.value(QLatin1String("id")).toInt() != id)
                    continue;
                const QString nome = l.value(QLatin1String("name")).toString();
                if (!forcar && citada(p, nome))
                    return falha(QStringLiteral("A lista %1 é usada por regras; use force para remover assim mesmo.")
                                     .arg(nome),
                                 QStringLiteral("em_uso"));
                listas.removeAt(i);
                e.insert(QStringLiteral("listas"), listas);
                return ok({{QStringLiteral("mensagem"), QStringLiteral("Lista %1 removida.").arg(nome)}});
            }
            return falha(QStringLiteral("A lista %1 não existe.").arg(id), QStringLiteral("nao_encontrado"));
        });
        verboDeAlteracao(QStringLiteral("aplicar"), [](const Pedido&, QJsonObject&) { return ok(); });
    }
};

} // namespace

ZUNA_FABRICA_DE_FERRAMENTA(FirewallListaEnderecos)

} // namespace zuna::sim
