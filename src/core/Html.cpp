#include "core/Html.h"

#include "core/Formatos.h"

namespace zuna {

QString escaparHtml(const QString& valor)
{
    // A value in a template is only ever shown: a long one is cut first, so
    // no dialog or notice lays out its whole length.
    QString escapado = dominio::textoLimitado(valor).toHtmlEscaped(); // &, <, > and "
    escapado.replace(QLatin1Char('\''), QLatin1String("&#39;"));
    return escapado;
}

} // namespace zuna
