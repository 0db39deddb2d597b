#pragma once

#include <QString>

namespace zuna::dominio {

// Whether the text holds a control character (Unicode category Cc: line
// feed, carriage return, tab, NUL...): such a text does not fit on one line
// of a configuration file the appliance writes.
bool temCaractereDeControle(const QString& texto);

} // namespace zuna::dominio
