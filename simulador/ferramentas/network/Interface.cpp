// "/opt/zuna/bin/interface": the network cards. Its state is the whole
// network model (ModeloDeRede.h), which the ip, ponte and rotas tools share.
//
// Verbs: "listar"; "ativar <placa>", "desativar <placa>".
// Refusals: "nao_encontrada" (unknown card), "argumento" (no card named).

#include "simulador/Ferramenta.h"
#include "simulador/ferramentas/network/ModeloDeRede.h"

#include <QJsonDocument>

namespace zuna::sim {
namespace {

Resposta semPlaca()
{
    return falha(QStringLiteral("Informe a placa."), QStringLiteral("argumento"));
}

class Interface : public Ferramenta {
public:
    Interface() : Ferramenta(rede::kFerramentaDoModelo, rede::textoDaSemente())
    {
        verboDeLeitura(QStringLiteral("listar"), [](const Pedido&, QJsonObject& modelo) {
            QJsonArray lista;
            for (const QJsonValue& v : modelo.value(QLatin1String("placas")).toArray())
                lista.append(rede::placaListada(v.toObject()));
            return ok({{QStringLiteral("interfaces"), lista}});
        });

        const auto ligar = [](bool ativa) {
            return [ativa](const Pedido& p, QJsonObject& modelo) {
                const QString nome = p.argumento(0);
                if (nome.isEmpty())
                    return semPlaca();
                QJsonObject placa = rede::placa(modelo, nome);
                if (placa.isEmpty())
                    return rede::placaDesconhecida(nome);
                placa.insert(QLatin1String("ativa"), ativa);
                placa.insert(QLatin1String("status"), ativa ? QStringLiteral("active") : QStringLiteral("down"));
                rede::gravarPlaca(modelo, placa);
                return ok({{QStringLiteral("mensagem"),
                            ativa ? QStringLiteral("Placa %1 ativada.").arg(nome)
                                  : QStringLiteral("Placa %1 desativada.").arg(nome)}});
            };
        };
        verboDeAlteracao(QStringLiteral("ativar"), ligar(true));
        verboDeAlteracao(QStringLiteral("desativar"), ligar(false));
    }
};

} // namespace
ZUNA_FABRICA_DE_FERRAMENTA(Interface)
} // namespace zuna::sim
