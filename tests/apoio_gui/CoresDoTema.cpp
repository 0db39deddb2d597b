#include "apoio_gui/CoresDoTema.h"

#include "shell/Tema.h"

namespace zuna::teste {

QColor corDoPapel(const QString& papel)
{
    const Tema* t = Tema::instancia();
    if (papel == QLatin1String("ciano"))
        return t->ciano();
    if (papel == QLatin1String("magenta"))
        return t->magenta();
    if (papel == QLatin1String("roxo"))
        return t->roxo();
    if (papel == QLatin1String("texto"))
        return t->texto();
    if (papel == QLatin1String("fraco"))
        return t->textoFraco();
    if (papel == QLatin1String("ok"))
        return t->ok();
    if (papel == QLatin1String("atencao"))
        return t->atencao();
    if (papel == QLatin1String("perigo"))
        return t->perigo();
    return QColor();
}

} // namespace zuna::teste
