#include "core/Pedidos.h"

#include "core/Formatos.h"
#include "core/MudancaPedida.h"

#include <QJsonValue>

namespace zuna::dominio {

ResultadoDeAlteracao lerAlteracao(const Envelope& e, const QString& textoDeSucesso)
{
    ResultadoDeAlteracao r;
    r.ok = e.ok;
    r.comandoIniciado = e.comandoIniciado;
    if (!e.ok) {
        r.erro = e.erro;
        r.codigo = e.codigo;
        return r;
    }
    // The tool's own message wins whenever it is a JSON string, even an
    // empty one (the screen then shows nothing).
    const QJsonValue mensagem = e.dados.value(QLatin1String("mensagem"));
    // Like an error, a message is only ever shown: cut here, once.
    r.mensagem = mensagem.isString() ? textoLimitado(mensagem.toString()) : textoDeSucesso;
    return r;
}

QString textoDoDesfecho(const ResultadoDeAlteracao& r)
{
    if (r.ok) {
        const QString mensagem = r.mensagem.trimmed();
        return mensagem.isEmpty()
                   ? QStringLiteral("Antes de a conexão cair, o equipamento confirmou a última alteração pedida.")
                   : QStringLiteral("Antes de a conexão cair, o equipamento confirmou: %1").arg(mensagem);
    }
    return QStringLiteral("Antes de a conexão cair, o equipamento recusou a última alteração pedida: %1")
        .arg(r.erro);
}

namespace {

ExecutorDeLeituras& executorDeLeituras()
{
    static ExecutorDeLeituras executor;
    return executor;
}

} // namespace

void definirExecutorDeLeituras(ExecutorDeLeituras executor)
{
    executorDeLeituras() = std::move(executor);
}

namespace detalhe {

void lerForaDaJanela(std::function<void()> tarefa)
{
    if (const ExecutorDeLeituras& executor = executorDeLeituras())
        executor(std::move(tarefa));
    else
        QThreadPool::globalInstance()->start(std::move(tarefa));
}

Sessao::Continuacao continuacaoDeAlteracao(AoAlterar aoAlterar, const QString& textoDeSucesso)
{
    // Named as it is sent: the caller's words for it are current only now.
    QString mudanca = mudancaPedidaAgora();
    if (mudanca.isEmpty())
        mudanca = Sessao::nomeDaMudanca(textoDeSucesso);
    while (mudanca.endsWith(QLatin1Char('.')))
        mudanca.chop(1);
    return [aoAlterar = std::move(aoAlterar), textoDeSucesso, mudanca](Envelope e) {
        if (!aoAlterar)
            return;
        ResultadoDeAlteracao r = lerAlteracao(e, textoDeSucesso);
        r.mudanca = mudanca;
        aoAlterar(r);
    };
}

} // namespace detalhe

void pedirAlteracao(const QString& linha, const QObject* contexto, AoAlterar aoAlterar, const QString& textoDeSucesso,
                    int limiteDeSilencioMs, int limiteTotalMs)
{
    Sessao::instancia()->executarAlteracao(linha, contexto,
                                           detalhe::continuacaoDeAlteracao(std::move(aoAlterar), textoDeSucesso),
                                           textoDeSucesso, limiteDeSilencioMs, limiteTotalMs);
}

void pedirAlteracaoComEntrada(const QString& linha, const QString& entrada, const QObject* contexto,
                              AoAlterar aoAlterar, const QString& textoDeSucesso, int limiteDeSilencioMs,
                              int limiteTotalMs)
{
    Sessao::instancia()->executarAlteracaoComEntrada(
        linha, entrada, contexto, detalhe::continuacaoDeAlteracao(std::move(aoAlterar), textoDeSucesso), textoDeSucesso,
        limiteDeSilencioMs, limiteTotalMs);
}

} // namespace zuna::dominio
