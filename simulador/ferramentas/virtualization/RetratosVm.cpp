// The simulated tool's snapshots: each keeps what a restore brings back (the
// machine's configuration and disks).
#include "simulador/Maquina.h"
#include "simulador/ferramentas/virtualization/ModeloDeVirtualizacao.h"

#include <QRegularExpression>

namespace zuna::sim::vm {

namespace {

const QLatin1String kRetratosVm("retratos");

// What a snapshot keeps of a machine.
QJsonObject conteudoDoRetratoVm(const QJsonObject& m)
{
    QJsonObject c;
    for (const char* chave : {"cpu", "memory", "loader", "graphics_res", "vnc", "discos", "placas"})
        c.insert(QLatin1String(chave), m.value(QLatin1String(chave)));
    return c;
}

int acharRetratoVm(const QJsonArray& retratos, const QString& snap)
{
    for (int i = 0; i < retratos.size(); ++i)
        if (textoVm(retratos.at(i).toObject(), "snap") == snap)
            return i;
    return -1;
}

Resposta semRetratoVm(const QString& maquina, const QString& snap)
{
    return falha(QStringLiteral("A máquina \"%1\" não tem o retrato \"%2\".").arg(maquina, snap),
                 QStringLiteral("nao_encontrado"));
}

} // namespace

Resposta listarRetratosVm(const Pedido& p, QJsonObject& estado)
{
    const QString nome = textoVm(p.argumentoJson(), "nome");
    const QJsonArray maquinas = estado.value(kMaquinasVm).toArray();
    const int i = acharMaquinaVm(maquinas, nome);
    if (i < 0)
        return semMaquinaVm(nome);
    QJsonArray lista;
    for (const QJsonValue& v : maquinas.at(i).toObject().value(kRetratosVm).toArray()) {
        QJsonObject r = v.toObject();
        r.remove(QStringLiteral("maquina"));
        lista.append(r);
    }
    return ok({{QStringLiteral("snapshots"), lista}});
}

Resposta criarRetratoVm(const Pedido& p, QJsonObject& estado)
{
    const QJsonObject arg = p.argumentoJson();
    const QDateTime agora = Maquina::de(p).relogio();
    return naMaquinaParada(arg, estado, [&](QJsonObject& m, QJsonObject&) -> std::optional<Resposta> {
        QString snap = textoVm(arg, "snap");
        if (!arg.contains(QLatin1String("snap")))
            snap = agora.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss"));
        static const QRegularExpression aceito(QStringLiteral("^[A-Za-z0-9_-]{1,32}$"));
        if (!aceito.match(snap).hasMatch())
            return falha(QStringLiteral("Nome de retrato inválido."), QStringLiteral("validacao"));
        QJsonArray retratos = m.value(kRetratosVm).toArray();
        if (acharRetratoVm(retratos, snap) >= 0)
            return falha(QStringLiteral("Já existe o retrato \"%1\".").arg(snap), QStringLiteral("existe"));
        int gb = 0;
        for (const QJsonValue& d : m.value(QLatin1String("discos")).toArray())
            gb += d.toObject().value(QLatin1String("size_gb")).toInt();
        retratos.append(QJsonObject{{QStringLiteral("snap"), snap},
                                    {QStringLiteral("descricao"), textoVm(arg, "descricao")},
                                    {QStringLiteral("criado_em"), double(agora.toSecsSinceEpoch())},
                                    {QStringLiteral("tamanho_mb"), gb * 12},
                                    {QStringLiteral("maquina"), conteudoDoRetratoVm(m)}});
        m.insert(kRetratosVm, retratos);
        return std::nullopt;
    });
}

Resposta restaurarRetratoVm(const Pedido& p, QJsonObject& estado)
{
    const QJsonObject arg = p.argumentoJson();
    if (arg.value(QLatin1String("confirmar")) != QJsonValue(true))
        return falha(QStringLiteral("Restaurar apaga o estado atual da máquina: confirme."),
                     QStringLiteral("precisa_confirmar"));
    return naMaquinaParada(arg, estado, [&](QJsonObject& m, QJsonObject&) -> std::optional<Resposta> {
        const QJsonArray retratos = m.value(kRetratosVm).toArray();
        const int i = acharRetratoVm(retratos, textoVm(arg, "snap"));
        if (i < 0)
            return semRetratoVm(textoVm(m, "name"), textoVm(arg, "snap"));
        const QJsonObject conteudo = retratos.at(i).toObject().value(QLatin1String("maquina")).toObject();
        for (auto it = conteudo.constBegin(); it != conteudo.constEnd(); ++it)
            m.insert(it.key(), it.value());
        return std::nullopt;
    });
}

Resposta removerRetratoVm(const Pedido& p, QJsonObject& estado)
{
    const QJsonObject arg = p.argumentoJson();
    const QString nome = textoVm(arg, "nome");
    QJsonArray maquinas = estado.value(kMaquinasVm).toArray();
    const int i = acharMaquinaVm(maquinas, nome);
    if (i < 0)
        return semMaquinaVm(nome);
    QJsonObject m = maquinas.at(i).toObject();
    QJsonArray retratos = m.value(kRetratosVm).toArray();
    const int r = acharRetratoVm(retratos, textoVm(arg, "snap"));
    if (r < 0)
        return semRetratoVm(nome, textoVm(arg, "snap"));
    retratos.removeAt(r);
    m.insert(kRetratosVm, retratos);
    maquinas[i] = m;
    estado.insert(kMaquinasVm, maquinas);
    return ok();
}

} // namespace zuna::sim::vm
