#include "databases/BancosTabelas.h"
#include "databases/PedidosDeBanco.h"

#include <QJsonObject>

namespace zuna::dominio::bancos {

OpcoesDeTexto momentosDeGatilho()
{
    return {
        {QStringLiteral("BEFORE"), QStringLiteral("ANTES da gravação")},
        {QStringLiteral("AFTER"), QStringLiteral("DEPOIS da gravação")},
    };
}

OpcoesDeTexto eventosDeGatilho()
{
    return {
        {QStringLiteral("INSERT"), QStringLiteral("ao INSERIR")},
        {QStringLiteral("UPDATE"), QStringLiteral("ao ALTERAR")},
        {QStringLiteral("DELETE"), QStringLiteral("ao APAGAR")},
    };
}

void criarVisao(const QObject* contexto, Motor motor, const QString& base, const QString& nome, const QString& sql,
                AoAlterar aoAlterar)
{
    const Sessao::Mudanca oQue(QStringLiteral("Visão %1 criada em %2").arg(nome, base));
    const QJsonObject argumentos{
        {QStringLiteral("db"), base},
        {QStringLiteral("name"), nome},
        {QStringLiteral("sql"), sql},
    };
    detalhe::despachar(contexto, motor, QStringLiteral("view-criar"), argumentos, std::move(aoAlterar),
                       QStringLiteral("Visão criada."));
}

void criarProcedimento(const QObject* contexto, Motor motor, const QString& base, const QString& nome,
                       const QString& sql, AoAlterar aoAlterar)
{
    const Sessao::Mudanca oQue(QStringLiteral("Procedimento %1 criado em %2").arg(nome, base));
    const QJsonObject argumentos{
        {QStringLiteral("db"), base},
        {QStringLiteral("name"), nome},
        {QStringLiteral("sql"), sql},
    };
    detalhe::despachar(contexto, motor, QStringLiteral("procedure-criar"), argumentos, std::move(aoAlterar),
                       QStringLiteral("Procedimento criado."));
}

void criarGatilho(const QObject* contexto, Motor motor, const QString& base, const QString& nome, const QString& tabela,
                  const QString& momento, const QString& evento, const QString& sql, AoAlterar aoAlterar)
{
    const Sessao::Mudanca oQue(QStringLiteral("Gatilho %1 criado em %2.%3").arg(nome, base, tabela));
    const QJsonObject argumentos{
        {QStringLiteral("db"), base},        {QStringLiteral("name"), nome},    {QStringLiteral("table"), tabela},
        {QStringLiteral("timing"), momento}, {QStringLiteral("event"), evento}, {QStringLiteral("sql"), sql},
    };
    detalhe::despachar(contexto, motor, QStringLiteral("trigger-criar"), argumentos, std::move(aoAlterar),
                       QStringLiteral("Gatilho criado."));
}

void removerObjeto(const QObject* contexto, Motor motor, const QString& base, const QString& tipo, const QString& nome,
                   AoAlterar aoAlterar)
{
    const Sessao::Mudanca oQue(QStringLiteral("Objeto %1 removido de %2").arg(nome, base));
    const QJsonObject argumentos{
        {QStringLiteral("db"), base},
        {QStringLiteral("kind"), tipo},
        {QStringLiteral("name"), nome},
    };
    detalhe::despachar(contexto, motor, QStringLiteral("objeto-dropar"), argumentos, std::move(aoAlterar),
                       QStringLiteral("Objeto removido."));
}

} // namespace zuna::dominio::bancos
