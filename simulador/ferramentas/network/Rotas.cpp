// "/opt/zuna/bin/rotas": static routes and routing tables, over the shared
// network model (ModeloDeRede.h): "rotas" holds the stored and system routes
// ({"destino", "gateway", "netif", "flags", "tipo", "fib", "mtu", "weight",
// "expire", "sistema", "persistente", "ativa", "tunel"}), "fib_count" the
// number of tables. A route is named by its destino and fib.
//
// Verbs: "listar", "interfaces" (the model's card names and "fib_count");
// "adicionar", "editar" and "remover" with one JSON argument (the card under
// "interface"); "reaplicar" (stored routes whose card exists again become
// active) and "limpar-inativas" (stored routes not in force are deleted).
// Refusals: "existe" (a route with that destino in that table),
// "nao_encontrada" (unknown route or card), "argumento" (no destino, a table
// out of range).

#include "simulador/Ferramenta.h"
#include "simulador/ferramentas/network/ModeloDeRede.h"

#include <QJsonArray>

namespace zuna::sim {
namespace {

int indiceDaRota(const QJsonArray& rotas, const QString& destino, int fib)
{
    for (int i = 0; i < rotas.size(); ++i) {
        const QJsonObject r = rotas.at(i).toObject();
        if (r.value(QLatin1String("destino")).toString() == destino && r.value(QLatin1String("fib")).toInt() == fib)
            return i;
    }
    return -1;
}

bool placaNoAr(const QJsonObject& modelo, const QString& nome)
{
    const QJsonObject p = rede::placa(modelo, nome);
    return !p.isEmpty() && p.value(QLatin1String("ativa")).toBool() && p.value(QLatin1String("existe")).toBool(true);
}

// Checks an adicionar/editar argument and gives the stored route; `erro` set on a refusal.
QJsonObject rotaDoArgumento(const Pedido& p, const QJsonObject& modelo, Resposta* erro)
{
    const QJsonObject a = p.argumentoJson();
    const QString destino = a.value(QLatin1String("destino")).toString();
    const int fib = a.value(QLatin1String("fib")).toInt();
    const int tabelas = modelo.value(QLatin1String("fib_count")).toInt(1);
    if (destino.isEmpty()) {
        *erro = falha(QStringLiteral("Informe o destino."), QStringLiteral("argumento"));
        return {};
    }
    if (fib < 0 || fib >= tabelas) {
        *erro = falha(QStringLiteral("A tabela %1 não existe (há %2).").arg(QString::number(fib), QString::number(tabelas)),
                      QStringLiteral("argumento"));
        return {};
    }
    const QString placa = a.value(QLatin1String("interface")).toString();
    if (!placa.isEmpty() && rede::indiceDaPlaca(modelo, placa) < 0) {
        *erro = rede::placaDesconhecida(placa);
        return {};
    }
    const QString gateway = a.value(QLatin1String("gateway")).toString();
    return {{QStringLiteral("destino"), destino},
            {QStringLiteral("gateway"), gateway},
            {QStringLiteral("netif"), placa},
            {QStringLiteral("flags"), gateway.isEmpty() ? QStringLiteral("US") : QStringLiteral("UGS")},
            {QStringLiteral("tipo"), a.value(QLatin1String("tipo")).toString(QStringLiteral("estatica"))},
            {QStringLiteral("fib"), fib},
            // An MTU sent as text is kept as written.
            {QStringLiteral("mtu"), a.value(QLatin1String("mtu")).isString() ? a.value(QLatin1String("mtu"))
                                                                             : QJsonValue(a.value(QLatin1String("mtu")).toInt())},
            {QStringLiteral("weight"), a.value(QLatin1String("weight")).toInt()},
            {QStringLiteral("expire"), a.value(QLatin1String("expire")).toInt()},
            {QStringLiteral("sistema"), false},
            {QStringLiteral("persistente"), true},
            {QStringLiteral("ativa"), placa.isEmpty() || placaNoAr(modelo, placa)},
            {QStringLiteral("tunel"), false}};
}

Resposta mensagem(const QString& texto)
{
    return ok({{QStringLiteral("mensagem"), texto}});
}

class Rotas : public Ferramenta {
public:
    Rotas() : Ferramenta(QStringLiteral("/opt/zuna/bin/rotas"), nullptr)
    {
        verboDeLeitura(QStringLiteral("listar"), [](const Pedido& p, QJsonObject&) {
            return rede::comModelo(p, [](QJsonObject& modelo) {
                return ok({{QStringLiteral("rotas"), modelo.value(QLatin1String("rotas")).toArray()}});
            });
        });
        verboDeLeitura(QStringLiteral("interfaces"), [](const Pedido& p, QJsonObject&) {
            return rede::comModelo(p, [](QJsonObject& modelo) {
                QJsonArray nomes;
                for (const QJsonValue& v : modelo.value(QLatin1String("placas")).toArray()) {
                    const QJsonObject c = v.toObject();
                    if (c.value(QLatin1String("existe")).toBool(true))
                        nomes.append(c.value(QLatin1String("nome")));
                }
                return ok({{QStringLiteral("interfaces"), nomes},
                           {QStringLiteral("fib_count"), modelo.value(QLatin1String("fib_count")).toInt(1)}});
            });
        });
        verboDeAlteracao(QStringLiteral("adicionar"), [](const Pedido& p, QJsonObject&) {
            return rede::comModelo(p, [&](QJsonObject& modelo) {
                Resposta erro;
                const QJsonObject rota = rotaDoArgumento(p, modelo, &erro);
                if (rota.isEmpty())
                    return erro;
                QJsonArray rotas = modelo.value(QLatin1String("rotas")).toArray();
                const QString destino = rota.value(QLatin1String("destino")).toString();
                const int fib = rota.value(QLatin1String("fib")).toInt();
                if (indiceDaRota(rotas, destino, fib) >= 0)
                    return falha(QStringLiteral("Já existe uma rota para %1 na tabela %2.")
                                     .arg(destino, QString::number(fib)),
                                 QStringLiteral("existe"));
                rotas.append(rota);
                modelo.insert(QLatin1String("rotas"), rotas);
                return mensagem(QStringLiteral("Rota para %1 adicionada.").arg(destino));
            });
        });
        verboDeAlteracao(QStringLiteral("editar"), [](const Pedido& p, QJsonObject&) {
            return rede::comModelo(p, [&](QJsonObject& modelo) {
                Resposta erro;
                const QJsonObject rota = rotaDoArgumento(p, modelo, &erro);
                if (rota.isEmpty())
                    return erro;
                QJsonArray rotas = modelo.value(QLatin1String("rotas")).toArray();
                const QString destino = rota.value(QLatin1String("destino")).toString();
                const int i = indiceDaRota(rotas, destino, rota.value(QLatin1String("fib")).toInt());
                if (i < 0 || rotas.at(i).toObject().value(QLatin1String("sistema")).toBool())
                    return falha(QStringLiteral("Não há rota para %1 nessa tabela.").arg(destino),
                                 QStringLiteral("nao_encontrada"));
                rotas.replace(i, rota);
                modelo.insert(QLatin1String("rotas"), rotas);
                return mensagem(QStringLiteral("Rota para %1 alterada.").arg(destino));
            });
        });
        verboDeAlteracao(QStringLiteral("remover"), [](const Pedido& p, QJsonObject&) {
            return rede::comModelo(p, [&](QJsonObject& modelo) {
                const QJsonObject a = p.argumentoJson();
                const QString destino = a.value(QLatin1String("destino")).toString();
                QJsonArray rotas = modelo.value(QLatin1String("rotas")).toArray();
                const int i = indiceDaRota(rotas, destino, a.value(QLatin1String("fib")).toInt());
                if (i < 0 || rotas.at(i).toObject().value(QLatin1String("sistema")).toBool())
                    return falha(QStringLiteral("Não há rota para %1 nessa tabela.").arg(destino),
                                 QStringLiteral("nao_encontrada"));
                rotas.removeAt(i);
                modelo.insert(QLatin1String("rotas"), rotas);
                return mensagem(QStringLiteral("Rota para %1 removida.").arg(destino));
            });
        });
        verboDeAlteracao(QStringLiteral("reaplicar"), [](const Pedido& p, QJsonObject&) {
            return rede::comModelo(p, [](QJsonObject& modelo) {
                QJsonArray rotas = modelo.value(QLatin1String("rotas")).toArray();
                int voltaram = 0;
                for (int i = 0; i < rotas.size(); ++i) {
                    QJsonObject r = rotas.at(i).toObject();
                    const QString placa = r.value(QLatin1String("netif")).toString();
                    if (r.value(QLatin1String("ativa")).toBool() || r.value(QLatin1String("sistema")).toBool())
                        continue;
                    if (placa.isEmpty() || placaNoAr(modelo, placa)) {
                        r.insert(QLatin1String("ativa"), true);
                        rotas.replace(i, r);
                        ++voltaram;
                    }
                }
                modelo.insert(QLatin1String("rotas"), rotas);
                return mensagem(QStringLiteral("%1 rota(s) voltaram a valer.").arg(voltaram));
            });
        });
        verboDeAlteracao(QStringLiteral("limpar-inativas"), [](const Pedido& p, QJsonObject&) {
            return rede::comModelo(p, [](QJsonObject& modelo) {
                QJsonArray restantes;
                int removidas = 0;
                for (const QJsonValue& v : modelo.value(QLatin1String("rotas")).toArray()) {
                    const QJsonObject r = v.toObject();
                    if (!r.value(QLatin1String("ativa")).toBool() && !r.value(QLatin1String("sistema")).toBool())
                        ++removidas;
                    else
                        restantes.append(r);
                }
                modelo.insert(QLatin1String("rotas"), restantes);
                return mensagem(QStringLiteral("%1 rota(s) inativa(s) removida(s).").arg(removidas));
            });
        });
    }
};

} // namespace
ZUNA_FABRICA_DE_FERRAMENTA(Rotas)
} // namespace zuna::sim
