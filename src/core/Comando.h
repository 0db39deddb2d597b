#pragma once

#include <QString>
#include <QStringList>

// Command-line builders: every word reaches the appliance's tool unchanged,
// however it is spelled. The appliance's shell parses the line itself.
namespace zuna::comando {

// POSIX single-quoting of one word: '' for the empty word, each ' becomes '\''.
QString citarArgumento(const QString& palavra);

// programa verbo [argumento] — the argument is left out when empty.
QString montar(const QString& programa, const QString& verbo, const QString& argumento = {});

// programa verbo palavra... — empty words stay as ''.
QString montarVarios(const QString& programa, const QString& verbo, const QStringList& argumentos);

// programa verbo - — the JSON document then travels on standard input.
QString montarComEntrada(const QString& programa, const QString& verbo);

// programa palavra... -
QString montarVariosComEntrada(const QString& programa, const QStringList& palavras);

// A line holding a NUL character cannot travel in an exec request without
// being cut short there; the transport refuses such a line instead of
// sending a shorter command than the one built.
bool temCaractereNulo(const QString& linha);

} // namespace zuna::comando
