#pragma once

#include <QString>

namespace zuna::dominio {

// Whether the text holds a control character (Unicode category Cc: line
// feed, carriage return, tab, NUL...): such a text does not fit on one line
// of a configuration file the appliance writes.
bool temCaractereDeControle(const QString& texto);

// Empty when `texto` fits on one line of a configuration file; else
// "<rotulo>: sem quebra de linha nem caractere de controle.". Every check of
// a text the appliance writes into a file calls this one.
QString validarLinhaUnica(const QString& rotulo, const QString& texto);

} // namespace zuna::dominio
