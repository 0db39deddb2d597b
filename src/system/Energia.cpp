#include "system/Energia.h"

#include "core/Comando.h"
#include "core/Leitura.h"

namespace zuna::dominio::energia {

QString ferramentaDa(Acao acao)
{
    return acao == Acao::Desligar ? QStringLiteral("/opt/zuna/bin/Desligar")
                                  : QStringLiteral("/opt/zuna/bin/Reiniciar");
}

QString verboDa(Acao acao)
{
    return acao == Acao::Desligar ? QStringLiteral("desligar") : QStringLiteral("reiniciar");
}

Estado lerEstado(const QJsonObject& dados)
{
    Estado e;
    // Whether a shutdown waits: a word that says neither is no answer.
    if (!leitura::contem(dados, "acao") || leitura::booleanoIlegivel(dados, "pendente"))
        return e;
    e.acao = leitura::texto(dados, "acao");
    e.pendente = leitura::booleano(dados, "pendente");
    e.valido = true;
    return e;
}

ResultadoDeAlteracao lerResposta(Acao acao, const ResultadoDeAlteracao& e)
{
    ResultadoDeAlteracao r;
    r.comandoIniciado = e.comandoIniciado;
    r.codigo = e.codigo;
    if (e.ok) {
        // An empty "mensagem" would leave a success without a word on screen.
        r.ok = true;
        r.mensagem =
            e.mensagem.isEmpty() ? QStringLiteral("O equipamento vai %1 agora.").arg(verboDa(acao)) : e.mensagem;
        return r;
    }
    if (e.codigo == QLatin1String("sem_sessao")) {
        r.erro = QStringLiteral("Não há conexão com o equipamento — o comando NÃO foi enviado. Entre de novo e tente "
                                "outra vez.");
        return r;
    }
    // The command started and its reply was lost: the appliance going down cut the link.
    const bool respostaPerdida = e.codigo == QLatin1String("vazio") || e.codigo == QLatin1String("parse")
        || e.codigo == QLatin1String("transporte");
    if (e.comandoIniciado && respostaPerdida) {
        r.ok = true;
        r.mensagem = QStringLiteral("A conexão caiu logo depois do comando — é o esperado: o equipamento está %1.")
                         .arg(acao == Acao::Desligar ? QStringLiteral("desligando") : QStringLiteral("reiniciando"));
        return r;
    }
    r.erro = e.erro;
    return r;
}

void pedirEstado(const QObject* contexto, Acao acao, AoLer<Estado> aoLer)
{
    pedirLeitura<Estado>(
        comando::montar(ferramentaDa(acao), QStringLiteral("status")), contexto,
        [](const QJsonObject& dados, Estado& e) {
            e = lerEstado(dados);
            return e.valido;
        },
        [aoLer = std::move(aoLer)](bool ok, const Estado& e, const QString& erro) {
            if (aoLer)
                aoLer(ok, ok ? e : Estado{}, erro);
        },
        QStringLiteral("Não consegui ler o estado do equipamento."));
}

void executar(const QObject* contexto, Acao acao, AoAlterar aoAlterar, int limiteDeSilencioMs)
{
    const Sessao::Mudanca oQue((acao == Acao::Desligar ? QStringLiteral("Desligamento do equipamento pedido")
                                                       : QStringLiteral("Reinício do equipamento pedido")));
    pedirAlteracao(
        comando::montar(ferramentaDa(acao), QStringLiteral("executar")), contexto,
        [acao, aoAlterar = std::move(aoAlterar)](const ResultadoDeAlteracao& r) { aoAlterar(lerResposta(acao, r)); },
        QString(), limiteDeSilencioMs);
}

} // namespace zuna::dominio::energia
