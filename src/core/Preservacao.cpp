#include "core/Preservacao.h"

namespace zuna::dominio {

QJsonObject preservarIlegiveis(QJsonObject enviado, const QJsonObject& lido, const QJsonObject& semEdicao)
{
    for (auto it = enviado.begin(); it != enviado.end(); ++it) {
        const QJsonValue comoLido = lido.value(it.key());
        if (comoLido.isUndefined() || comoLido.type() == it.value().type())
            continue;
        if (it.value() == semEdicao.value(it.key()))
            it.value() = comoLido;
    }
    return enviado;
}

} // namespace zuna::dominio
