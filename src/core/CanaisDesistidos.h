// The channels of requests given up, as the transport keeps them, and what
// is still to come on them; the counting apart from libssh2, so that it can
// be tried on any numbers.
#pragma once

#include <QtGlobal>

#include <vector>

typedef struct _LIBSSH2_CHANNEL LIBSSH2_CHANNEL;

namespace zuna {

// What is still to come of the requests given up (a stream stopped, a read
// left), ahead of the answer to whatever runs now: the ticket of the oldest
// of them and at most how many bytes (what the appliance may still send on
// their channels). `bilhete` 0: nothing holds the next answer up.
struct RestoDesistido {
    quint64 bilhete = 0;
    qint64 bytes = 0;
};

// A channel of a command given up, until the appliance's end of it comes.
// Everything the appliance sent on one before that end is ahead of the
// answer to any later request, so a channel opening waits until then:
// libssh2 before 1.11 gives an opening up after 60 s and the connection's
// channels are then out of step for good. `esperado` is false once one
// was waited for until the link fell quiet without its end: an appliance
// that never ends it holds no later request up.
struct CanalDesistido {
    LIBSSH2_CHANNEL* canal = nullptr;
    bool fechamentoEnviado = false;
    bool esperado = true;
    quint64 bilhete = 0;              // whose request it was (marcarPedido)
    qint64 ultimoDado = 0;            // when it was given up, or its last byte came (relogioDaConexao)
    unsigned long ajustePendente = 0; // a grant of window libssh2 has not sent whole yet
    qint64 naFila = 0;                // its bytes libssh2 held unread at the last look
    // Bytes on the link per byte of output (thousandths), as its reading
    // found: short lines arrive in packets of their own and weigh about
    // twice their size on the link.
    qint64 milesimosNoElo = 1000;
    bool trouxe = false;              // its output was coming when it was given up, or came after
};

namespace ssh {

// Bytes on the link per byte of a channel's output (thousandths), from what
// came on the link while `saida` bytes of it were read: an SSH packet adds
// some 50 bytes to what it carries, as much as a short line. Too little
// output says nothing yet.
qint64 milesimosNoElo(qint64 noElo, qint64 saida);

// What a channel's window still lets the appliance send (`aberta` granted,
// `chegou` of it already in but not read), in bytes on the link at
// `milesimosNoElo` bytes on the link per byte of output.
qint64 aCaminhoNoElo(qint64 aberta, qint64 chegou, qint64 milesimosNoElo);

// What is still to come of `canais` at `agora`: of each one still waited for
// whose last byte came less than `quietoMs` ago, what `aCaminho(canal)` says
// it may still send; and the ticket of the first of them. A channel whose end
// never comes (an appliance that keeps it open) holds nothing up once it fell
// quiet.
template <typename ACaminho>
RestoDesistido restoDe(const std::vector<CanalDesistido>& canais, qint64 agora, qint64 quietoMs, ACaminho aCaminho)
{
    RestoDesistido r;
    for (const CanalDesistido& c : canais) {
        if (!c.esperado || agora - c.ultimoDado >= quietoMs)
            continue;
        if (!r.bilhete)
            r.bilhete = c.bilhete;
        r.bytes += aCaminho(c);
    }
    return r;
}

// What the channels given up whose output is coming now may still send, by
// `aCaminho`: only those still waited for that brought output. A command
// given up while it was silent may still send what its window allows, or
// nothing ever; whether it does is told by the link's silence.
template <typename ACaminho>
qint64 chegandoDe(const std::vector<CanalDesistido>& canais, ACaminho aCaminho)
{
    qint64 bytes = 0;
    for (const CanalDesistido& c : canais) {
        if (c.esperado && c.trouxe)
            bytes += aCaminho(c);
    }
    return bytes;
}

// Whether a new connection should take the place of the one in use rather
// than the next request waiting `esperaMs` for what the requests given up
// still send on it: only past `maiorEsperaMs`, and when the new connection,
// which crosses the same link (`novaConexaoMs` at its pace, -1 when the pace
// is unknown), is in well before that wait would be over and well within its
// own deadline.
bool religarCompensa(qint64 esperaMs, qint64 novaConexaoMs, qint64 maiorEsperaMs, qint64 prazoDeConexaoMs);

} // namespace ssh

} // namespace zuna
