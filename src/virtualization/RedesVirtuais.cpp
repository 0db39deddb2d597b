// The virtual networks into which the machines' cards are plugged.
#include "virtualization/Virtualizacao.h"

#include "core/Leitura.h"

#include <QJsonArray>

namespace zuna::dominio::virtualizacao {

namespace ltr = zuna::dominio::leitura;

RedeVirtual lerRedeVirtual(const QJsonObject& o)
{
    RedeVirtual r;
    r.nome = ltr::texto(o, "name");
    r.tipo = ltr::texto(o, "type");
    r.interface = ltr::texto(o, "iface");
    r.portas = ltr::texto(o, "ports");
    r.subrede = ltr::texto(o, "subnet");
    r.nat = ltr::booleano(o, "nat", false);
    return r;
}

void pedirRedes(const QObject* contexto, AoLerRedes aoLer)
{
    struct Redes {
        QList<RedeVirtual> redes;
        QList<QString> placas;
    };
    pedirLeitura<Redes>(
        detalhe::linha(QStringLiteral("switch-listar")), contexto,
        [](const QJsonObject& dados, Redes& r) {
            for (const QJsonValue& v : ltr::lista(dados, "switches")) {
                RedeVirtual rede = lerRedeVirtual(v.toObject());
                if (!rede.nome.isEmpty())
                    r.redes.append(std::move(rede));
            }
            for (const QJsonValue& v : ltr::lista(dados, "host_nics"))
                r.placas.append(ltr::texto(v.toObject(), "name"));
            return true;
        },
        [aoLer = std::move(aoLer)](bool ok, const Redes& r, const QString& erro) {
            if (aoLer)
                aoLer(ok, r.redes, r.placas, erro);
        });
}

} // namespace zuna::dominio::virtualizacao
