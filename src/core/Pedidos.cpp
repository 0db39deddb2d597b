#include "core/Pedidos.h"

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
    r.mensagem = mensagem.isString() ? mensagem.toString() : textoDeSucesso;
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

namespace detalhe {

Sessao::Continuacao continuacaoDeAlteracao(AoAlterar aoAlterar, const QString& textoDeSucesso)
{
    return [aoAlterar = std::move(aoAlterar), textoDeSucesso](Envelope e) {
        const ResultadoDeAlteracao r = lerAlteracao(e, textoDeSucesso);
        // The appliance's word on a change whose connection went right after
        // it is kept for the connect screen, before the screen hears of it
        // (its handler may open a dialog, in which the loss arrives).
        if (e.conexaoPerdidaLogoApos)
            Sessao::instancia()->anotarDesfechoAntesDaQueda(textoDoDesfecho(r));
        if (aoAlterar)
            aoAlterar(r);
    };
}

} // namespace detalhe

void pedirAlteracao(const QString& linha, const QObject* contexto, AoAlterar aoAlterar, const QString& textoDeSucesso,
                    int limiteDeSilencioMs)
{
    const Sessao::Alteracao alteracao;
    Sessao::instancia()->executar(
        linha, contexto, detalhe::continuacaoDeAlteracao(std::move(aoAlterar), textoDeSucesso), limiteDeSilencioMs);
}

void pedirAlteracaoComEntrada(const QString& linha, const QString& entrada, const QObject* contexto,
                              AoAlterar aoAlterar, const QString& textoDeSucesso, int limiteDeSilencioMs)
{
    const Sessao::Alteracao alteracao;
    Sessao::instancia()->executarComEntrada(linha, entrada, contexto,
                                            detalhe::continuacaoDeAlteracao(std::move(aoAlterar), textoDeSucesso),
                                            limiteDeSilencioMs);
}

} // namespace zuna::dominio
