#pragma once

#include "core/Html.h"

#include <QString>

class QWidget;

// Text that comes from the appliance or from the user is never taken for markup.
namespace zuna {

// escaparHtml (core/Html.h): the value HTML-escaped for a rich-text template.

// A tooltip text that Qt shows exactly as written: plain text that Qt would
// not take for rich text is returned unchanged, anything else is escaped and
// wrapped as rich text that shows the original characters.
QString dicaEmTextoSimples(const QString& texto);

// Sets the widget's tooltip to `texto` shown as plain text.
void definirDicaSimples(QWidget* widget, const QString& texto);

} // namespace zuna
