#include "core/LinhaUnica.h"

namespace zuna::dominio {

bool temCaractereDeControle(const QString& texto)
{
    for (const QChar c : texto)
        if (c.category() == QChar::Other_Control)
            return true;
    return false;
}

} // namespace zuna::dominio
