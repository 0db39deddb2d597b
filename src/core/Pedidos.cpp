#include "core/Pedidos.h"

#include <QJsonValue>

namespace zuna::dominio {

namespace detalhe {

Sessao::Continuacao continuacaoDeAlteracao(AoAlterar aoAlterar, const QString& textoDeSucesso)
{
    return [aoAlterar = std::move(aoAlterar), textoDeSucesso](Envelope e) {
        if (!aoAlterar)
            return;
        if (!e.ok) {
            aoAlterar(false, QString(), e.erro);
            return;
        }
        const QJsonValue mensagem = e.dados.value(QLatin1String("mensagem"));
        const QString texto = mensagem.isString() ? mensagem.toString() : QString();
        aoAlterar(true, texto.isEmpty() ? textoDeSucesso : texto, QString());
    };
}

} // namespace detalhe

void pedirAlteracao(const QString& linha, const QObject* contexto, AoAlterar aoAlterar,
                    const QString& textoDeSucesso, int limiteDeSilencioMs)
{
    Sessao::instancia()->executar(linha, contexto,
                                  detalhe::continuacaoDeAlteracao(std::move(aoAlterar), textoDeSucesso),
                                  limiteDeSilencioMs);
}

void pedirAlteracaoComEntrada(const QString& linha, const QString& entrada, const QObject* contexto,
                              AoAlterar aoAlterar, const QString& textoDeSucesso, int limiteDeSilencioMs)
{
    Sessao::instancia()->executarComEntrada(linha, entrada, contexto,
                                            detalhe::continuacaoDeAlteracao(std::move(aoAlterar), textoDeSucesso),
                                            limiteDeSilencioMs);
}

} // namespace zuna::dominio
