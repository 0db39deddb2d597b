#include "core/Html.h"

namespace zuna {

QString escaparHtml(const QString& valor)
{
    QString escapado = valor.toHtmlEscaped(); // &, <, > and "
    escapado.replace(QLatin1Char('\''), QLatin1String("&#39;"));
    return escapado;
}

} // namespace zuna
