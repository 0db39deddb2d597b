// What follows a channel opening that libssh2 ended without a channel, apart
// from libssh2 and the clock so that it can be tried at any pace.
#pragma once

#include <QtGlobal>

namespace zuna::ssh {

enum class Reabertura {
    // libssh2 gave the opening up while the link still brings bytes: slow,
    // not lost. Its answer is waited out, then the opening goes out again.
    DepoisDoSilencio,
    // The connection is gone.
    Perdida,
    // Refused while channels of this connection close, or just closed (a
    // server that allows few sessions at a time): again after a pause.
    DepoisDaPausa,
    // Refused: the appliance does not open the channel.
    Recusada,
};

// What is known of the connection when an opening ended without a channel.
struct AberturaFalhou {
    int rc = 0;                           // libssh2's error (never "try again")
    qint64 msDesdeOUltimoByte = 0;        // since the link last brought a byte
    qint64 intervaloDeVidaMs = 0;         // the keep-alive interval
    bool canaisFechando = false;          // channels of this connection still closing or given up
    qint64 msDesdeOUltimoFechamento = -1; // since a channel was last closed; -1: none was
    bool insistir = true;                 // whether a refusal may go out again at all
    bool insistenciaAcabou = false;       // refusals have gone out again for long enough
};

Reabertura decidirReabertura(const AberturaFalhou& f);

} // namespace zuna::ssh
