#include "core/Comando.h"

namespace zuna::comando {

QString citarArgumento(const QString& palavra)
{
    if (palavra.isEmpty())
        return QStringLiteral("''");
    QString saida;
    saida.reserve(palavra.size() + 2);
    saida += QLatin1Char('\'');
    for (const QChar c : palavra) {
        if (c == QLatin1Char('\''))
            saida += QLatin1String("'\\''");
        else
            saida += c;
    }
    saida += QLatin1Char('\'');
    return saida;
}

QString montar(const QString& programa, const QString& verbo, const QString& argumento)
{
    QString linha = citarArgumento(programa) + QLatin1Char(' ') + citarArgumento(verbo);
    if (!argumento.isEmpty())
        linha += QLatin1Char(' ') + citarArgumento(argumento);
    return linha;
}

QString montarVarios(const QString& programa, const QString& verbo, const QStringList& argumentos)
{
    QString linha = citarArgumento(programa) + QLatin1Char(' ') + citarArgumento(verbo);
    for (const QString& a : argumentos)
        linha += QLatin1Char(' ') + citarArgumento(a);
    return linha;
}

QString montarComEntrada(const QString& programa, const QString& verbo)
{
    return citarArgumento(programa) + QLatin1Char(' ') + citarArgumento(verbo) + QLatin1String(" -");
}

QString montarVariosComEntrada(const QString& programa, const QStringList& palavras)
{
    QString linha = citarArgumento(programa);
    for (const QString& p : palavras)
        linha += QLatin1Char(' ') + citarArgumento(p);
    return linha + QLatin1String(" -");
}

bool temCaractereNulo(const QString& linha)
{
    return linha.contains(QChar(u'\0'));
}

} // namespace zuna::comando
