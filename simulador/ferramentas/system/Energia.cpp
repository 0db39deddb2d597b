// "/opt/zuna/bin/Reiniciar" and "/opt/zuna/bin/Desligar": restart and
// power-off. "status" answers {acao, pendente}; "executar" orders it and, by
// the state's "cenario", answers ("ok", or "ok_sem_mensagem"), drops the
// connection without a byte ("queda"), stays silent until the client gives up
// ("silencio"), or refuses with ok:false ("recusa").
// After an order that went out the appliance refuses every login: a restart
// for Equipamento::tempoDeReinicio() (then it is back), a power-off for good
// (until Equipamento::religar()).

#include "simulador/Equipamento.h"
#include "simulador/Ferramenta.h"

#include <QDateTime>
#include <QJsonDocument>

namespace zuna::sim {
namespace {

class Energia : public Ferramenta {
public:
    Energia(const QString& caminho, const char* semente, QString palavra)
        : Ferramenta(caminho, semente), acao(std::move(palavra))
    {
        verboDeLeitura(QStringLiteral("status"), [this](const Pedido&, QJsonObject& estado) {
            return ok({{QStringLiteral("acao"), acao},
                       {QStringLiteral("pendente"), estado.value(QLatin1String("pendente")).toBool()}});
        });
        verboEmFluxo(
            QStringLiteral("executar"),
            [this](const Pedido& p, Canal& canal) {
                const QString cenario = estado().value(QLatin1String("cenario")).toString();
                auto* terminal = dynamic_cast<Terminal*>(&canal);
                if (cenario == QLatin1String("recusa")) {
                    canal.escrever(
                        QJsonDocument(
                            QJsonObject{{QStringLiteral("ok"), false},
                                        {QStringLiteral("erro"),
                                         QStringLiteral("Há uma cópia de segurança em andamento; tente depois.")},
                                        {QStringLiteral("codigo"), QStringLiteral("ocupado")}})
                            .toJson(QJsonDocument::Compact)
                        + '\n');
                    canal.definirStatus(1);
                    return;
                }
                alterarEstado([](QJsonObject& e) { e.insert(QStringLiteral("pendente"), true); });
                if (p.equipamento) {
                    auto* equipamento = const_cast<Equipamento*>(p.equipamento);
                    const qint64 agora = QDateTime::currentMSecsSinceEpoch();
                    equipamento->foraDoAr(
                        agora, acao == QLatin1String("desligar") ? -1 : agora + equipamento->tempoDeReinicio());
                }
                if (cenario == QLatin1String("silencio")) {
                    while (canal.esperar(200)) {
                    }
                    return;
                }
                if (cenario == QLatin1String("queda")) {
                    if (terminal)
                        terminal->derrubarConexao();
                    return;
                }
                QJsonObject dados;
                if (cenario != QLatin1String("ok_sem_mensagem"))
                    dados.insert(QStringLiteral("mensagem"),
                                 QStringLiteral("Pedido aceito: o equipamento vai %1.").arg(acao));
                canal.escrever(
                    QJsonDocument(QJsonObject{{QStringLiteral("ok"), true}, {QStringLiteral("dados"), dados}})
                        .toJson(QJsonDocument::Compact)
                    + '\n');
                canal.definirStatus(0);
            },
            true);
    }

private:
    const QString acao;
};

constexpr const char* kSemente = R"json({"pendente": false, "cenario": "ok"})json";

class Reiniciar : public Energia {
public:
    Reiniciar() : Energia(QStringLiteral("/opt/zuna/bin/Reiniciar"), kSemente, QStringLiteral("reiniciar")) { }
};

class Desligar : public Energia {
public:
    Desligar() : Energia(QStringLiteral("/opt/zuna/bin/Desligar"), kSemente, QStringLiteral("desligar")) { }
};

} // namespace
ZUNA_FABRICA_DE_FERRAMENTA(Reiniciar)
ZUNA_FABRICA_DE_FERRAMENTA(Desligar)
} // namespace zuna::sim
