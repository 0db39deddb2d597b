#pragma once

#include <QtGlobal>

#include <array>

namespace zuna {

// How fast the link brings the appliance's bytes now: the bytes of the last
// two seconds over that time, counted in slices of a quarter second. From it
// the transport tells how long what is still on its way takes to come.
// Times come from the caller (the steady clock, in milliseconds), so that the
// rule can be tried at any pace.
class RitmoDoElo {
public:
    static constexpr qint64 kFatiaMs = 250;
    static constexpr int kFatias = 8;

    // `bytes` came from the link at `agoraMs`.
    void recebeu(qint64 bytes, qint64 agoraMs);
    // Bytes a second over the last kFatias slices up to `agoraMs`; 0 when
    // nothing came in them.
    qint64 bytesPorSegundo(qint64 agoraMs) const;
    // How long `bytes` take to come at the pace of now; -1 when nothing came
    // lately (the pace is unknown).
    qint64 msPara(qint64 bytes, qint64 agoraMs) const;
    // Forgets what came (a new connection).
    void zerar() { *this = RitmoDoElo(); }

private:
    // bytes[i]: the bytes of slice numero[i] (agoraMs / kFatiaMs).
    std::array<qint64, kFatias> bytes{};
    std::array<qint64, kFatias> numero{};
    qint64 primeiraFatia = -1; // the slice of the first byte counted
};

} // namespace zuna
