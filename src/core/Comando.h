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

// The longest exec text, in bytes, that one request can carry to the
// appliance: the line as the transport sends it, sh -c '<line>' in UTF-8
// (see tamanhoNoEnvio). A longer line is refused before anything is sent.
// libssh2 caps one outgoing packet; with curve25519, aes128-ctr and
// hmac-sha2-256 the largest exec text that still goes out is 34725 bytes,
// and other ciphers and MACs cost a little more framing, hence the margin.
// Long lists and histories must be split or sent on standard input.
inline constexpr qsizetype kMaiorLinhaDeComando = 32768;

// The size in bytes of `linha` once wrapped for sending; compare it with
// kMaiorLinhaDeComando.
inline qsizetype tamanhoNoEnvio(const QString& linha)
{
    return 6 + citarArgumento(linha).toUtf8().size(); // "sh -c " + the quoted line
}

// Whether a line of `letras` characters may still fit: each character takes
// a byte at least, so a longer one never does, and finding that out costs
// nothing (a value of megabytes is neither quoted nor encoded to know it).
inline bool podeCaber(qsizetype letras)
{
    return letras <= kMaiorLinhaDeComando;
}

// What a line over kMaiorLinhaDeComando is refused with: its size in bytes,
// or a size it exceeds (`aoMenos`) when it was refused by podeCaber.
QString motivoDaLinhaGrande(qsizetype bytes, bool aoMenos = false);

// Whether `linha` can be sent as one request.
inline bool cabeNumaLinha(const QString& linha)
{
    return !temCaractereNulo(linha) && tamanhoNoEnvio(linha) <= kMaiorLinhaDeComando;
}

} // namespace zuna::comando
