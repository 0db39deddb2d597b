#include "core/Html.h"

#include "core/Formatos.h"

namespace zuna {

QString escaparHtml(const QString& valor)
{
    // A value in a template is only ever shown: a long one is cut first, so
    // no dialog or notice lays out its whole length.
    // It stands among the template's words: nothing in it may turn them
    // around (a trailing U+202E read "existir" as "ritsixe"), so it goes in
    // without direction controls and, when it reads right to left, isolated.
    QString escapado = dominio::textoEntreIsolantes(dominio::textoSemControles(dominio::textoLimitado(valor), true))
                           .toHtmlEscaped(); // &, <, > and "
    escapado.replace(QLatin1Char('\''), QLatin1String("&#39;"));
    return escapado;
}

} // namespace zuna
