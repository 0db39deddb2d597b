#include "core/Preservacao.h"

#include "core/Leitores.h"

namespace zuna::dominio {

QJsonObject preservarNaoEntendidos(QJsonObject enviado, const QJsonObject& lido, const QJsonObject& semEdicao)
{
    for (auto it = enviado.begin(); it != enviado.end(); ++it) {
        const QJsonValue comoLido = lido.value(it.key());
        if (comoLido.isUndefined() || comoLido.type() == it.value().type())
            continue;
        const QJsonValue entendido = semEdicao.value(it.key());
        if (it.value() == entendido && !lidoDizOMesmo(comoLido, entendido))
            it.value() = comoLido;
    }
    return enviado;
}

QJsonValue valorIntocado(const QJsonValue& lido, const QJsonValue& doFormulario)
{
    if (lido.isUndefined() || lidoDizOMesmo(lido, doFormulario))
        return doFormulario;
    return lido;
}

void CamposPreenchidos::lembrar(const QString& campo, const QVariant& valor)
{
    lembrados.insert(campo, valor);
}

void CamposPreenchidos::esquecer()
{
    lembrados.clear();
}

bool CamposPreenchidos::editado(const QString& campo, const QVariant& agora) const
{
    const auto it = lembrados.constFind(campo);
    return it == lembrados.constEnd() || *it != agora;
}

} // namespace zuna::dominio
