#include "services/Checagens.h"

#include <QStringList>

namespace zuna::dominio::servicos {

QString resolverCaminho(const QString& caminho)
{
    if (caminho.isEmpty())
        return QString();
    const bool absoluto = caminho.startsWith(QLatin1Char('/'));
    QStringList partes;
    int subidasPresas = 0; // ".." of a relative path that nothing before it can take back
    for (const QString& parte : caminho.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (parte == QLatin1String("."))
            continue;
        if (parte == QLatin1String("..")) {
            if (!partes.isEmpty())
                partes.removeLast();
            else if (!absoluto)
                ++subidasPresas;
            continue;
        }
        partes.append(parte);
    }
    for (int i = 0; i < subidasPresas; ++i)
        partes.prepend(QStringLiteral(".."));
    const QString juntas = partes.join(QLatin1Char('/'));
    if (absoluto)
        return QLatin1Char('/') + juntas;
    return juntas.isEmpty() ? QStringLiteral(".") : juntas;
}

} // namespace zuna::dominio::servicos
