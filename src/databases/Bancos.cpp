#include "databases/Bancos.h"

#include "core/Comando.h"
#include "core/Leitura.h"
#include "core/Sessao.h"
#include "databases/PedidosDeBanco.h"

#include <algorithm>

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

QString contaDeAdministrador(Motor motor)
{
    switch (motor) {
    case PostgreSQL: return QStringLiteral("postgres");
    case Firebird: return QStringLiteral("sysdba");
    default: return QStringLiteral("root");
    }
}

int portaPadrao(Motor motor)
{
    switch (motor) {
    case PostgreSQL: return 5432;
    case Firebird: return 3050;
    default: return 3306;
    }
}

bool permiteRedefinirAdministrador(Motor motor)
{
    return motor != PostgreSQL;
}

namespace detalhe {

QString textoJson(const QJsonObject& objeto)
{
    return leitura::jsonCompacto(objeto);
}

int limiteTotalPara(int limiteDeSilencioMs)
{
    return std::max(kLimiteTotalPadraoMs, limiteDeSilencioMs);
}

void despachar(const QObject* contexto, Motor motor, const QString& verbo, const QJsonObject& argumentos,
               AoAlterar aoAlterar, const QString& textoDeSucesso, int limiteDeSilencioMs)
{
    pedirAlteracao(comando::montar(caminhoDaFerramenta(motor), verbo, textoJson(argumentos)), contexto,
                   std::move(aoAlterar), textoDeSucesso, limiteDeSilencioMs, limiteTotalPara(limiteDeSilencioMs));
}

void despacharComSenha(const QObject* contexto, const QString& linha, const QString& entrada, AoAlterar aoAlterar,
                       const QString& textoDeSucesso, int limiteDeSilencioMs)
{
    pedirAlteracaoComEntrada(linha, entrada, contexto, std::move(aoAlterar), textoDeSucesso, limiteDeSilencioMs,
                             limiteTotalPara(limiteDeSilencioMs));
}

} // namespace detalhe

} // namespace zuna::dominio::bancos
