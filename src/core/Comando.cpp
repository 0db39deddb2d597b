#include "core/Comando.h"

namespace zuna::comando {

QString citarArgumento(const QString& palavra)
{
    if (palavra.isEmpty())
        return QStringLiteral("''");
    QString saida;
    saida.reserve(palavra.size() + 2);
    saida += QLatin1Char('\'');
    // The runs between quotes go in whole: a word of megabytes (a name the
    // appliance listed) is copied once, not letter by letter.
    const QStringView texto(palavra);
    qsizetype inicio = 0;
    for (qsizetype aspa = texto.indexOf(QLatin1Char('\'')); aspa >= 0;
         aspa = texto.indexOf(QLatin1Char('\''), inicio)) {
        saida += texto.sliced(inicio, aspa - inicio);
        saida += QLatin1String("'\\''");
        inicio = aspa + 1;
    }
    saida += texto.sliced(inicio);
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

QString motivoDaLinhaGrande(qsizetype bytes, bool aoMenos)
{
    return QStringLiteral("O comando ficou grande demais para ser enviado ao equipamento "
                          "(%1%2 bytes; o limite é %3). Nada foi enviado.")
        .arg(aoMenos ? QStringLiteral("mais de ") : QString(), QString::number(bytes),
             QString::number(kMaiorLinhaDeComando));
}

bool temCaractereNulo(const QString& linha)
{
    return linha.contains(QChar(u'\0'));
}

} // namespace zuna::comando
