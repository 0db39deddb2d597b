// What the keep-alive watch does at one look during an operation, apart from
// libssh2 and the clock so that it can be tried at any pace. Times are on the
// connection's clock, in milliseconds.
#pragma once

#include <QtGlobal>

namespace zuna::ssh {

// libssh2 sends at most one keep-alive per this interval (counted in whole
// seconds).
constexpr int kIntervaloDoLembreteMs = 2000;

enum class Lembrete {
    Nenhum,  // nothing to do now
    Mandar,  // a keep-alive goes out, when the socket takes it at once
    Perdida, // the appliance stayed silent past the keep-alives: the connection is lost
};

struct SinaisDaConexao {
    qint64 agora = 0;
    qint64 ultimoSinal = 0;           // the last byte from the appliance (or the operation's start)
    qint64 ultimoLembrete = -1;       // the last keep-alive sent
    qint64 ultimoEnvioDeLembrete = 0; // when libssh2 last sent one
    bool lembretePendente = false;    // one was sent and nothing has come since
    bool exigirSinal = false;         // one is wanted at once (a command silent past its limit)
    qint64 intervaloDeVidaMs = 0;     // silence before a keep-alive goes out
    qint64 limiteDeVidaMs = 0;        // how long a keep-alive may go unanswered
};

Lembrete decidirLembrete(const SinaisDaConexao& s);

} // namespace zuna::ssh
