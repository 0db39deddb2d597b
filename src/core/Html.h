#pragma once

#include <QString>

// Text that comes from the appliance or from the user is never taken for
// markup. Here, in the core, so that domain modules which build rich-text
// warnings escape their values with the same rule as the widgets.
namespace zuna {

// The value HTML-escaped (&, <, >, " and ') for a rich-text template; line
// breaks are kept as they are. A value longer than dominio::kLetrasNoTexto
// characters is cut to them first ("…" last); it goes in cleaned and isolated
// like any outside text among other words (dominio::textoSemControles, line
// feeds kept; dominio::textoEntreIsolantes).
QString escaparHtml(const QString& valor);

} // namespace zuna
