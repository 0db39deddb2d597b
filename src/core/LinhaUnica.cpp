#include "core/LinhaUnica.h"

namespace zuna::dominio {

bool temCaractereDeControle(const QString& texto)
{
    for (const QChar c : texto)
        if (c.category() == QChar::Other_Control)
            return true;
    return false;
}

QString validarLinhaUnica(const QString& rotulo, const QString& texto)
{
    if (!temCaractereDeControle(texto))
        return QString();
    return QStringLiteral("%1: sem quebra de linha nem caractere de controle.").arg(rotulo);
}

} // namespace zuna::dominio
