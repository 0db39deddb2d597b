// "/opt/zuna/bin/ponte": the bridges, over the shared network model
// (ModeloDeRede.h). A bridge is a card of kind "bridge" with a "membros" array
// ([{"nome", "flags"}]), so it is listed by "interface listar" too.
//
// Verbs: "listar"; "criar <nome>", "remover <nome>",
// "membro-adicionar <ponte> <placa>", "membro-remover <ponte> <placa>".
// Refusals: "existe" (a card with that name), "nao_encontrada" (unknown bridge
// or card, or a card that is not a member), "em_uso" (the card is already in a
// bridge, or is itself a bridge), "argumento" (words missing).

#include "simulador/Ferramenta.h"
#include "simulador/ferramentas/network/ModeloDeRede.h"

#include <QJsonArray>

namespace zuna::sim {
namespace {

const QString kBridge = QStringLiteral("bridge");

bool ehPonte(const QJsonObject& placa)
{
    return placa.value(QLatin1String("tipo")).toString() == kBridge;
}

Resposta semArgumentos()
{
    return falha(QStringLiteral("Faltam argumentos."), QStringLiteral("argumento"));
}

Resposta ponteDesconhecida(const QString& nome)
{
    return falha(QStringLiteral("Ponte %1 não encontrada.").arg(nome), QStringLiteral("nao_encontrada"));
}

// The bridge a card is a member of, or empty.
QString ponteDe(const QJsonObject& modelo, const QString& placa)
{
    for (const QJsonValue& v : modelo.value(QLatin1String("placas")).toArray()) {
        const QJsonObject p = v.toObject();
        if (!ehPonte(p))
            continue;
        for (const QJsonValue& m : p.value(QLatin1String("membros")).toArray()) {
            if (m.toObject().value(QLatin1String("nome")).toString() == placa)
                return p.value(QLatin1String("nome")).toString();
        }
    }
    return QString();
}

Resposta mensagem(const QString& texto)
{
    return ok({{QStringLiteral("mensagem"), texto}});
}

class Ponte : public Ferramenta {
public:
    Ponte() : Ferramenta(QStringLiteral("/opt/zuna/bin/ponte"), nullptr)
    {
        verboDeLeitura(QStringLiteral("listar"), [](const Pedido& p, QJsonObject&) {
            return rede::comModelo(p, [](QJsonObject& modelo) {
                QJsonArray pontes;
                for (const QJsonValue& v : modelo.value(QLatin1String("placas")).toArray()) {
                    const QJsonObject c = v.toObject();
                    if (!ehPonte(c))
                        continue;
                    pontes.append(QJsonObject{{QStringLiteral("nome"), c.value(QLatin1String("nome"))},
                                              {QStringLiteral("status"), c.value(QLatin1String("status"))},
                                              {QStringLiteral("mac"), c.value(QLatin1String("mac"))},
                                              {QStringLiteral("descricao"), c.value(QLatin1String("descricao"))},
                                              {QStringLiteral("mtu"), c.value(QLatin1String("mtu"))},
                                              {QStringLiteral("membros"), c.value(QLatin1String("membros"))}});
                }
                return ok({{QStringLiteral("pontes"), pontes}});
            });
        });

        verboDeAlteracao(QStringLiteral("criar"), [](const Pedido& p, QJsonObject&) {
            const QString nome = p.argumento(0);
            if (nome.isEmpty())
                return semArgumentos();
            return rede::comModelo(p, [&](QJsonObject& modelo) {
                if (rede::indiceDaPlaca(modelo, nome) >= 0)
                    return falha(QStringLiteral("Já existe uma placa chamada %1.").arg(nome), QStringLiteral("existe"));
                int n = 0;
                for (const QJsonValue& v : modelo.value(QLatin1String("placas")).toArray())
                    n += ehPonte(v.toObject()) ? 1 : 0;
                rede::gravarPlaca(modelo, QJsonObject{
                    {QStringLiteral("nome"), nome}, {QStringLiteral("tipo"), kBridge},
                    {QStringLiteral("status"), QStringLiteral("active")},
                    {QStringLiteral("mac"), QStringLiteral("02:5a:00:00:00:%1").arg(n + 1, 2, 10, QLatin1Char('0'))},
                    {QStringLiteral("mtu"), 1500}, {QStringLiteral("descricao"), QString()},
                    {QStringLiteral("ativa"), true}, {QStringLiteral("flags"), QStringLiteral("UP,BROADCAST,RUNNING")},
                    {QStringLiteral("parent"), QString()}, {QStringLiteral("vlan_id"), 0},
                    {QStringLiteral("rx_bytes"), 0}, {QStringLiteral("tx_bytes"), 0},
                    {QStringLiteral("rx_packets"), 0}, {QStringLiteral("tx_packets"), 0},
                    {QStringLiteral("enderecos"), QJsonArray()}, {QStringLiteral("membros"), QJsonArray()}});
                return mensagem(QStringLiteral("Ponte %1 criada.").arg(nome));
            });
        });

        verboDeAlteracao(QStringLiteral("remover"), [](const Pedido& p, QJsonObject&) {
            const QString nome = p.argumento(0);
            return rede::comModelo(p, [&](QJsonObject& modelo) {
                const int i = rede::indiceDaPlaca(modelo, nome);
                QJsonArray placas = modelo.value(QLatin1String("placas")).toArray();
                if (i < 0 || !ehPonte(placas.at(i).toObject()))
                    return ponteDesconhecida(nome);
                placas.removeAt(i);
                modelo.insert(QLatin1String("placas"), placas);
                return mensagem(QStringLiteral("Ponte %1 removida.").arg(nome));
            });
        });

        verboDeAlteracao(QStringLiteral("membro-adicionar"), [](const Pedido& p, QJsonObject&) {
            if (p.argumentos.size() < 2)
                return semArgumentos();
            return rede::comModelo(p, [&](QJsonObject& modelo) {
                QJsonObject ponte = rede::placa(modelo, p.argumento(0));
                if (!ehPonte(ponte))
                    return ponteDesconhecida(p.argumento(0));
                const QJsonObject placa = rede::placa(modelo, p.argumento(1));
                if (placa.isEmpty())
                    return rede::placaDesconhecida(p.argumento(1));
                if (ehPonte(placa))
                    return falha(QStringLiteral("%1 é uma ponte e não pode ser membro.").arg(p.argumento(1)),
                                 QStringLiteral("em_uso"));
                const QString atual = ponteDe(modelo, p.argumento(1));
                if (!atual.isEmpty())
                    return falha(QStringLiteral("A placa %1 já está na ponte %2.").arg(p.argumento(1), atual),
                                 QStringLiteral("em_uso"));
                QJsonArray membros = ponte.value(QLatin1String("membros")).toArray();
                membros.append(QJsonObject{{QStringLiteral("nome"), p.argumento(1)},
                                           {QStringLiteral("flags"), QStringLiteral("LEARNING,DISCOVER")}});
                ponte.insert(QLatin1String("membros"), membros);
                rede::gravarPlaca(modelo, ponte);
                return mensagem(QStringLiteral("%1 entrou na ponte %2.").arg(p.argumento(1), p.argumento(0)));
            });
        });

        verboDeAlteracao(QStringLiteral("membro-remover"), [](const Pedido& p, QJsonObject&) {
            if (p.argumentos.size() < 2)
                return semArgumentos();
            return rede::comModelo(p, [&](QJsonObject& modelo) {
                QJsonObject ponte = rede::placa(modelo, p.argumento(0));
                if (!ehPonte(ponte))
                    return ponteDesconhecida(p.argumento(0));
                QJsonArray membros = ponte.value(QLatin1String("membros")).toArray();
                for (int i = 0; i < membros.size(); ++i) {
                    if (membros.at(i).toObject().value(QLatin1String("nome")).toString() == p.argumento(1)) {
                        membros.removeAt(i);
                        ponte.insert(QLatin1String("membros"), membros);
                        rede::gravarPlaca(modelo, ponte);
                        return mensagem(QStringLiteral("%1 saiu da ponte %2.").arg(p.argumento(1), p.argumento(0)));
                    }
                }
                return falha(QStringLiteral("A placa %1 não está na ponte %2.").arg(p.argumento(1), p.argumento(0)),
                             QStringLiteral("nao_encontrada"));
            });
        });
    }
};

} // namespace
ZUNA_FABRICA_DE_FERRAMENTA(Ponte)
} // namespace zuna::sim
