#pragma once

// Splits a command line into words the way a POSIX shell does, for the part
// of the shell language the client and a person at a terminal send: blanks,
// single quotes (with the '\'' joins), double quotes, backslashes, the list
// operators && || ; and the redirections (2>/dev/null, >/dev/null, 2>&1).
// Expansions ($, `, globbing into files) are not done; $ and ` outside single
// quotes are refused rather than passed on unexpanded.

#include <QList>
#include <QString>
#include <QStringList>

namespace zuna::sim {

struct Palavra {
    enum class Tipo { Palavra, Operador, Redirecao };
    Tipo tipo = Tipo::Palavra;
    QString texto;   // the word; the operator ("&&"); the redirection ("2>/dev/null", "2>&1")

    bool operator==(const Palavra&) const = default;
};

struct Divisao {
    QList<Palavra> palavras;
    QString erro;   // empty when the whole line was understood
    bool ok() const { return erro.isEmpty(); }
};

Divisao dividirPalavras(const QString& linha);

// The command line inside an exec request: X for the request "sh -c X"
// (X being one shell word, however quoted); the request itself otherwise,
// as a login shell would run it.
QString desembrulhar(const QString& comando);

} // namespace zuna::sim
