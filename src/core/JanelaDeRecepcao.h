#pragma once

#include <QtGlobal>

namespace zuna {

// The receive window of one channel: how much the appliance may send on it
// ahead of what the client has taken. Whatever is on its way when a command
// or a stream is given up still comes, ahead of the answer to any later
// request, so the window follows the pace at which the link brings the bytes
// now: it doubles while a whole window comes in less than half a second, and
// once a round of two seconds has passed without a whole window it falls to
// about one second's worth of that round's pace. A link that slows down
// mid-way thus stops being granted more within a few seconds, and what a
// stop must drain after that is a few seconds' worth at the new pace, not
// what the fast link had earned.
//
// A round starts with its first byte, so a command's silence before it
// answers does not count as a slow link. Times come from the caller (the
// steady clock, in milliseconds), so that the rule can be tried at any pace.
class JanelaDeRecepcao {
public:
    static constexpr qsizetype kMinima = 8192;
    static constexpr qsizetype kMaxima = 2 * 1024 * 1024;
    // A whole window in less than this: the link could take more.
    static constexpr qint64 kRodadaRapidaMs = 500;
    // A round that lasted this long without a whole window: the link brings
    // less than half a window a second, and the window follows its pace.
    static constexpr qint64 kRodadaLentaMs = 2000;
    // How much of the link's pace the window holds after a slow round.
    static constexpr qint64 kSegundoDeRitmoMs = 1000;

    // The window the appliance may have granted now.
    qsizetype tamanho() const { return alvo; }
    // `bytes` were taken from the channel at `agoraMs`.
    void tomou(qsizetype bytes, qint64 agoraMs);

private:
    qsizetype alvo = kMinima;
    qsizetype naRodada = 0;
    qint64 inicio = 0;
};

} // namespace zuna
