#include "simulador/ferramentas/tools/FerramentaDeRede.h"

#include <algorithm>

namespace zuna::sim {

FerramentaDeRede::FerramentaDeRede(const QString& caminho, const char* semente) : Ferramenta(caminho, semente)
{
    verboDeLeitura(QStringLiteral("verificar"), [](const Pedido&, QJsonObject& estado) {
        return ok({{QStringLiteral("disponivel"), instalado(estado)},
                   {QStringLiteral("ferramenta"), estado.value(QLatin1String("ferramenta")).toString()},
                   {QStringLiteral("caminho"), estado.value(QLatin1String("caminho")).toString()}});
    });
    verboDeAlteracao(QStringLiteral("parar"), [](const Pedido&, QJsonObject& estado) {
        if (!instalado(estado))
            return ausente(estado);
        const QJsonValue m = estado.value(QLatin1String("mensagemDeParada"));
        if (m.isUndefined())
            return ok({{QStringLiteral("mensagem"), QStringLiteral("Nada mais em execução.")}});
        return ok(m.isNull() ? QJsonObject() : QJsonObject{{QStringLiteral("mensagem"), m}});
    });
}

void FerramentaDeRede::verboDeExecucao(const QString& nome,
                                       std::function<double(const Pedido&, const QJsonObject&)> segundos,
                                       Execucao responder)
{
    verboEmFluxo(
        nome,
        [this, segundos = std::move(segundos), responder = std::move(responder)](const Pedido& p, Canal& canal) {
            const QJsonObject inicio = estado();
            if (!instalado(inicio)) {
                escrever(canal, ausente(inicio));
                return;
            }
            if (!esperarSegundos(canal, segundos(p, inicio), inicio))
                return;
            escrever(canal, responder(p, estado()));
        },
        true);
}

bool FerramentaDeRede::instalado(const QJsonObject& estado)
{
    return estado.value(QLatin1String("instalado")).toBool(true);
}

Resposta FerramentaDeRede::ausente(const QJsonObject& estado)
{
    return falha(QStringLiteral("%1 não está instalado neste equipamento.")
                     .arg(estado.value(QLatin1String("ferramenta")).toString()),
                 QStringLiteral("ferramenta_ausente"));
}

void FerramentaDeRede::escrever(Canal& canal, const Resposta& r)
{
    if (!r.erro.isEmpty())
        canal.escreverErro(r.erro);
    if (!r.saida.isEmpty())
        canal.escrever(r.saida);
    canal.definirStatus(r.status);
}

bool FerramentaDeRede::esperarSegundos(Canal& canal, double segundos, const QJsonObject& estado)
{
    const double msPorSegundo = estado.value(QLatin1String("msPorSegundo")).toDouble(0);
    qint64 restante = qint64(std::max(0.0, segundos * msPorSegundo));
    while (restante > 0) {
        const int fatia = int(std::min<qint64>(restante, 100));
        if (!canal.esperar(fatia))
            return false;
        restante -= fatia;
    }
    return canal.aberto();
}

} // namespace zuna::sim
