#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

typedef struct _LIBSSH2_SESSION LIBSSH2_SESSION;

namespace zuna::algoritmos {

// What the client offers in the key exchange is what OpenSSH's own client
// offers by default, as far as libssh2 has it: no Diffie-Hellman group 1 nor
// SHA-1 key exchange, no CBC, 3DES, Blowfish, CAST or RC4 cipher, no MD5 or
// RIPEMD MAC, no SHA-1 host-key signature (ssh-rsa, ssh-dss). Host-key
// certificates are left out too: the key is checked against the known-hosts
// file, which holds plain keys.
//
// Sets those lists on `sessao` before the handshake. The host-key types go in
// this order: the types in `tiposConhecidos` first (those kept for the
// address and port in the known-hosts file: an appliance that also has a key
// of another type keeps showing the one the user trusted), then Ed25519, then
// ECDSA. False when libssh2 refused a list.
bool preferir(LIBSSH2_SESSION* sessao, const QStringList& tiposConhecidos);

// The kinds of algorithm agreed in the key exchange.
enum class Tipo { TrocaDeChaves, ChaveDoEquipamento, Cifra, Mac };

// The algorithms of one kind this client offers (after `preferir`, in its order).
QStringList oferecidos(LIBSSH2_SESSION* sessao, Tipo tipo);

// The lists of a server's key-exchange opening (SSH_MSG_KEXINIT). Ciphers and
// MACs are those of both directions together.
struct OfertaDoServidor {
    bool lida = false;
    QStringList trocaDeChaves;
    QStringList chaves;
    QStringList cifrasParaOServidor, cifrasDoServidor;
    QStringList macsParaOServidor, macsDoServidor;
};

// Reads the server's opening from the first bytes it sent (optional lines,
// its version line, its first packet). `lida` stays false when they do not
// hold one whole.
OfertaDoServidor ofertaRecebida(const QByteArray& inicio);

// When the server's lists and what `sessao` offers share no algorithm of
// some kind: the Portuguese sentence that says which kind and what each side
// has (or, when all the server would use is weak, which weak algorithm it
// insisted on), and, when no host-key type is shared, that the appliance
// needs an Ed25519 or ECDSA key. Empty when every kind has one in common.
QString semAcordo(LIBSSH2_SESSION* sessao, const OfertaDoServidor& servidor);

} // namespace zuna::algoritmos
