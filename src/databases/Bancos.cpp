#include "databases/Bancos.h"

#include "core/Comando.h"
#include "core/Leitura.h"
#include "core/Sessao.h"
#include "databases/PedidosDeBanco.h"

namespace zuna::dominio::bancos {

QString caminhoDaFerramenta(Motor motor)
{
    switch (motor) {
    case PostgreSQL: return QStringLiteral("/opt/zuna/bin/ServidorPostgre");
    case Firebird: return QStringLiteral("/opt/zuna/bin/ServidorFirebird");
    default: return QStringLiteral("/opt/zuna/bin/ServidorMariaDB");
    }
}

QString nomeDoServidor(Motor motor)
{
    switch (motor) {
    case PostgreSQL: return QStringLiteral("PostgreSQL");
    case Firebird: return QStringLiteral("Firebird");
    default: return QStringLiteral("MariaDB");
    }
}

bool permiteRedefinirAdministrador(Motor motor)
{
    return motor != PostgreSQL;
}

QString validarSenha(const QString& senha)
{
    if (senha.isEmpty())
        return QStringLiteral("Informe a senha.");
    for (const QChar c : senha)
        if (c.unicode() < 32 || c.unicode() == 127)
            return QStringLiteral("A senha tem um caractere de controle que não serve.");
    return QString();
}

namespace detalhe {

QString textoJson(const QJsonObject& objeto)
{
    return leitura::jsonCompacto(objeto);
}

void despachar(const QObject* contexto, Motor motor, const QString& verbo, const QJsonObject& argumentos,
               AoAlterar aoAlterar, const QString& textoDeSucesso, int limiteDeSilencioMs)
{
    pedirAlteracao(comando::montar(caminhoDaFerramenta(motor), verbo, textoJson(argumentos)), contexto,
                   std::move(aoAlterar), textoDeSucesso, limiteDeSilencioMs);
}

void despacharComSenha(const QObject* contexto, const QString& linha, const QString& entrada, AoAlterar aoAlterar,
                       const QString& textoDeSucesso, int limiteDeSilencioMs)
{
    pedirAlteracaoComEntrada(linha, entrada, contexto, std::move(aoAlterar), textoDeSucesso, limiteDeSilencioMs);
}

} // namespace detalhe

} // namespace zuna::dominio::bancos
