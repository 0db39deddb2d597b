// "/opt/zuna/bin/Atualizador": the appliance's update tool.
//
// State: "atual" and "ultima" (with the tool's "vercao" spelling), the flags
// and "pacotes_pendentes" answered by "verificar", "novidades" (the text
// "novidades" answers; "verificar" carries it only when "novidades_no_verificar"
// is true), and the job: "trabalho" {estado, fase, log} as "status" answers it
// while no job runs.
//
// A started job ("atualizar-iniciar", or the older tool's "atualizar-liberado")
// runs on a time scale of "escala_ms" per step, from "iniciado_em_ms":
//   step 0 executando/zuna, step 1 executando/pacotes (its second half: "status"
//   fails with ok:false, the connection stays up), step 2 executando/vms,
//   step 3 reiniciando/reinicio ("status" drops the SSH connection), then
//   "concluido", or "erro" with "terminar_com_erro". The log grows a line per
//   half step. Switches: "ferramenta_antiga" (the start verb is unknown),
//   "nunca_comeca" (the start answers success and starts nothing).
// During the restart step the appliance refuses logins (Equipamento::foraDoAr)
// and takes them again when the step ends.

#include "simulador/Equipamento.h"
#include "simulador/Ferramenta.h"

#include <QDateTime>
#include <QJsonDocument>

namespace zuna::sim {
namespace {

constexpr const char* kSemente = R"json({
  "atual": {"codigo": 41, "vercao": "4.1", "descricao": "Versão de setembro"},
  "ultima": {"codigo": 42, "vercao": "4.2", "descricao": "Correções do firewall e do DHCP"},
  "tem_atualizacao": true,
  "liberado": true,
  "nivel": "estavel",
  "observacao": "",
  "liberado_zuna": true,
  "liberado_pacotes": true,
  "zuna_pendente": true,
  "pacotes_pendentes": 7,
  "novidades": "Versão 4.2\n- Regras de firewall com comentários\n- DHCP: reservas por nome\n",
  "novidades_no_verificar": false,
  "trabalho": {"estado": "parado", "fase": "", "log": ""},
  "escala_ms": 1000
})json";

const char* const kPassos[] = {"Baixando o Zuna 4.2…",          "Instalando o Zuna 4.2…",
                               "Atualizando pacotes (1/7)…",    "Atualizando pacotes (7/7)…",
                               "Parando as máquinas virtuais…", "Máquinas paradas.",
                               "Reiniciando o equipamento…",    "Reiniciando…"};

qint64 agoraMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

// The job's state now; `cair` tells the caller to drop the connection, `falhar` to answer ok:false.
QJsonObject trabalhoAgora(const QJsonObject& estado, bool* cair, bool* falhar)
{
    *cair = false;
    *falhar = false;
    if (!estado.contains(QLatin1String("iniciado_em_ms")))
        return estado.value(QLatin1String("trabalho")).toObject();
    const double escala = std::max(1.0, estado.value(QLatin1String("escala_ms")).toDouble());
    const double passo = double(agoraMs() - qint64(estado.value(QLatin1String("iniciado_em_ms")).toDouble())) / escala;
    QStringList log;
    for (int i = 0; i < 8 && i <= int(passo * 2); ++i)
        log << QString::fromUtf8(kPassos[i]);
    QString estadoDoTrabalho = QStringLiteral("executando");
    QString fase = QStringLiteral("zuna");
    if (passo >= 4) {
        const bool erro = estado.value(QLatin1String("terminar_com_erro")).toBool();
        estadoDoTrabalho = erro ? QStringLiteral("erro") : QStringLiteral("concluido");
        fase = QString();
        log << (erro ? QStringLiteral("ERRO: o pacote zuna-firewall não instalou.") : QStringLiteral("Concluído."));
    } else if (passo >= 3) {
        estadoDoTrabalho = QStringLiteral("reiniciando");
        fase = QStringLiteral("reinicio");
        *cair = true;
    } else if (passo >= 2) {
        fase = QStringLiteral("vms");
    } else if (passo >= 1) {
        fase = QStringLiteral("pacotes");
        *falhar = passo >= 1.5;
    }
    return {{QStringLiteral("estado"), estadoDoTrabalho},
            {QStringLiteral("fase"), fase},
            {QStringLiteral("log"), log.join(QLatin1Char('\n'))},
            {QStringLiteral("reiniciando"), estadoDoTrabalho == QLatin1String("reiniciando")}};
}

// The job's restart step, when the appliance refuses logins (Equipamento::foraDoAr).
void marcarReinicio(const Pedido& p, const QJsonObject& estado)
{
    if (!p.equipamento || !estado.contains(QLatin1String("iniciado_em_ms")))
        return;
    const double escala = std::max(1.0, estado.value(QLatin1String("escala_ms")).toDouble());
    const auto inicio = qint64(estado.value(QLatin1String("iniciado_em_ms")).toDouble());
    const_cast<Equipamento*>(p.equipamento)->foraDoAr(inicio + qint64(3 * escala), inicio + qint64(4 * escala));
}

bool emAndamento(const QJsonObject& trabalho)
{
    const QString e = trabalho.value(QLatin1String("estado")).toString();
    return e == QLatin1String("executando") || e == QLatin1String("reiniciando");
}

class Atualizador : public Ferramenta {
public:
    Atualizador() : Ferramenta(QStringLiteral("/opt/zuna/bin/Atualizador"), kSemente)
    {
        verboDeLeitura(QStringLiteral("verificar"), [](const Pedido&, QJsonObject& estado) {
            QJsonObject dados;
            for (const char* chave : {"atual", "ultima", "tem_atualizacao", "liberado", "nivel", "observacao",
                                      "liberado_zuna", "liberado_pacotes", "zuna_pendente", "pacotes_pendentes"})
                if (estado.contains(QLatin1String(chave)))
                    dados.insert(QLatin1String(chave), estado.value(QLatin1String(chave)));
            if (estado.value(QLatin1String("novidades_no_verificar")).toBool())
                dados.insert(QStringLiteral("novidades"), estado.value(QLatin1String("novidades")));
            return ok(dados);
        });
        verboDeLeitura(QStringLiteral("novidades"), [](const Pedido&, QJsonObject& estado) {
            return ok({{QStringLiteral("novidades"), estado.value(QLatin1String("novidades"))}});
        });
        verboEmFluxo(QStringLiteral("status"), [this](const Pedido& p, Canal& canal) {
            bool cair = false;
            bool falhar = false;
            const QJsonObject agora = estado();
            const QJsonObject trabalho = trabalhoAgora(agora, &cair, &falhar);
            if (cair) {
                marcarReinicio(p, agora);
                if (auto* terminal = dynamic_cast<Terminal*>(&canal))
                    terminal->derrubarConexao();
                return;
            }
            const QJsonObject resposta = falhar
                ? QJsonObject{{QStringLiteral("ok"), false},
                              {QStringLiteral("erro"),
                               QStringLiteral("O serviço de atualização está sendo substituído.")},
                              {QStringLiteral("codigo"), QStringLiteral("indisponivel")}}
                : QJsonObject{{QStringLiteral("ok"), true}, {QStringLiteral("dados"), trabalho}};
            canal.escrever(QJsonDocument(resposta).toJson(QJsonDocument::Compact) + '\n');
            canal.definirStatus(falhar ? 1 : 0);
        });
        verboDeAlteracao(QStringLiteral("atualizar-iniciar"), [](const Pedido& p, QJsonObject& estado) {
            if (estado.value(QLatin1String("ferramenta_antiga")).toBool())
                return falha(QStringLiteral("Verbo desconhecido: atualizar-iniciar"),
                             QStringLiteral("verbo_desconhecido"));
            if (estado.value(QLatin1String("nunca_comeca")).toBool())
                return ok({{QStringLiteral("iniciado"), true}});
            return iniciar(p, estado);
        });
        verboDeAlteracao(QStringLiteral("atualizar-liberado"), [](const Pedido& p, QJsonObject& estado) {
            if (estado.value(QLatin1String("nunca_comeca")).toBool())
                return ok({{QStringLiteral("iniciado"), true}});
            return iniciar(p, estado);
        });
        verboDeAlteracao(QStringLiteral("limpar"), [](const Pedido&, QJsonObject& estado) {
            bool cair = false;
            bool falhar = false;
            if (emAndamento(trabalhoAgora(estado, &cair, &falhar)))
                return falha(QStringLiteral("A atualização ainda está rodando."), QStringLiteral("em_andamento"));
            estado.remove(QStringLiteral("iniciado_em_ms"));
            estado.insert(QStringLiteral("trabalho"),
                          QJsonObject{{QStringLiteral("estado"), QStringLiteral("parado")},
                                      {QStringLiteral("fase"), QString()},
                                      {QStringLiteral("log"), QString()}});
            return ok({{QStringLiteral("mensagem"), QStringLiteral("Registro apagado.")}});
        });
    }

private:
    static Resposta iniciar(const Pedido& p, QJsonObject& estado)
    {
        bool cair = false;
        bool falhar = false;
        if (emAndamento(trabalhoAgora(estado, &cair, &falhar)))
            return falha(QStringLiteral("Já existe uma atualização rodando."), QStringLiteral("em_andamento"));
        estado.insert(QStringLiteral("iniciado_em_ms"), double(agoraMs()));
        marcarReinicio(p, estado);
        return ok({{QStringLiteral("iniciado"), true}, {QStringLiteral("mensagem"), QStringLiteral("Começou.")}});
    }
};

} // namespace
ZUNA_FABRICA_DE_FERRAMENTA(Atualizador)
} // namespace zuna::sim
