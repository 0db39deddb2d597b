// Table maintenance of the simulated database tools: the tables of a base
// with their sizes, and check / analyze / optimize / repair over some or all.
#include "simulador/ferramentas/databases/FerramentaDeBanco.h"

#include <QJsonArray>
#include <QThread>

namespace zuna::sim {

namespace {

// The index of the base `nome` in the state, or -1.
qsizetype indiceDaBaseSimulada(const QJsonObject& estado, const QString& nome)
{
    const QJsonArray bases = estado.value(QLatin1String("bases")).toArray();
    for (qsizetype i = 0; i < bases.size(); ++i)
        if (bases.at(i).toObject().value(QLatin1String("nome")).toString() == nome)
            return i;
    return -1;
}

} // namespace

void FerramentaDeBanco::registrarManutencao()
{
    verboDeLeitura(QStringLiteral("manutencao-tabelas"), [this](const Pedido& p, QJsonObject& estado) {
        Resposta recusa;
        if (!servidorAcessivel(estado, &recusa))
            return recusa;
        const QString nome = p.argumentoJson().value(QLatin1String("db")).toString();
        const qsizetype i = indiceDaBaseSimulada(estado, nome);
        if (i < 0)
            return baseDesconhecida(nome);
        const QJsonObject base = estado.value(QLatin1String("bases")).toArray().at(i).toObject();
        // A base whose tables the server cannot open.
        if (base.contains(QLatin1String("falha_nas_tabelas")))
            return falha(base.value(QLatin1String("falha_nas_tabelas")).toString(),
                         QStringLiteral("tabela_corrompida"));
        QJsonArray saida;
        const QJsonArray tabelas = base.value(QLatin1String("tabelas")).toArray();
        for (const QJsonValue& v : tabelas) {
            const QJsonObject t = v.toObject();
            QJsonObject e{
                {QStringLiteral("name"), t.value(QLatin1String("nome"))},
                {QStringLiteral("engine"), t.value(QLatin1String("motor"))},
                {QStringLiteral("size"), t.value(QLatin1String("tamanho"))},
                {QStringLiteral("rows_count"), t.value(QLatin1String("linhas"))},
            };
            if (t.contains(QLatin1String("livre")))
                e.insert(QStringLiteral("data_free"), t.value(QLatin1String("livre")));
            saida.append(e);
        }
        return ok({{QStringLiteral("tabelas"), saida}});
    });

    verboDeAlteracao(QStringLiteral("manutencao-op"), [this](const Pedido& p, QJsonObject& estado) {
        Resposta recusa;
        if (!servidorAcessivel(estado, &recusa))
            return recusa;
        const QJsonObject arg = p.argumentoJson();
        const QString acao = arg.value(QLatin1String("action")).toString();
        static const QStringList conhecidas{QStringLiteral("check"), QStringLiteral("analyze"),
                                            QStringLiteral("optimize"), QStringLiteral("repair")};
        if (!conhecidas.contains(acao))
            return falha(QStringLiteral("Operação desconhecida: \"%1\".").arg(acao), QStringLiteral("validacao"));
        const QString nome = arg.value(QLatin1String("db")).toString();
        const qsizetype i = indiceDaBaseSimulada(estado, nome);
        if (i < 0)
            return baseDesconhecida(nome);
        QStringList existentes;
        const QJsonArray tabelas =
            estado.value(QLatin1String("bases")).toArray().at(i).toObject().value(QLatin1String("tabelas")).toArray();
        for (const QJsonValue& v : tabelas)
            existentes << v.toObject().value(QLatin1String("nome")).toString();
        QStringList pedidas;
        for (const QJsonValue& v : arg.value(QLatin1String("tables")).toArray())
            pedidas << v.toString();
        for (const QString& t : pedidas)
            if (!existentes.contains(t))
                return falha(QStringLiteral("Não existe a tabela \"%1\" em %2.").arg(t, nome),
                             QStringLiteral("nao_encontrado"));
        const QStringList alvo = pedidas.isEmpty() ? existentes : pedidas;
        // Compacting and repairing take a while, as on a real server.
        if (acao == QLatin1String("optimize") || acao == QLatin1String("repair"))
            QThread::msleep(300);
        QJsonArray resultados;
        for (const QString& t : alvo)
            resultados.append(
                QJsonObject{{QStringLiteral("table"), t}, {QStringLiteral("msg_text"), QStringLiteral("OK")}});
        return sucesso(estado, p.verbo,
                       {{QStringLiteral("resultados"), resultados},
                        {QStringLiteral("mensagem"),
                         QStringLiteral("%1 em %2 tabela(s) de %3: OK.").arg(acao).arg(alvo.size()).arg(nome)}});
    });
}

} // namespace zuna::sim
