// The installation images the appliance keeps.
#include "virtualization/Virtualizacao.h"

#include "core/Leitura.h"

namespace zuna::dominio::virtualizacao {

namespace lts = zuna::dominio::leitura;

void pedirIsos(const QObject* contexto, AoLerIsos aoTerminar)
{
    pedirLeitura<QList<QString>>(
        detalhe::linha(QStringLiteral("iso-listar")), contexto,
        [](const QJsonObject& dados, QList<QString>& isos) {
            isos = lts::textos(dados, "isos");
            return true;
        },
        [aoTerminar = std::move(aoTerminar)](bool ok, const QList<QString>& isos, const QString& erro) {
            if (aoTerminar)
                aoTerminar(ok, isos, erro);
        });
}

} // namespace zuna::dominio::virtualizacao
