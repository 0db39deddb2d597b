#include "core/RitmoDoElo.h"

#include <algorithm>

namespace zuna {

void RitmoDoElo::recebeu(qint64 n, qint64 agoraMs)
{
    if (n <= 0)
        return;
    const qint64 fatia = agoraMs / kFatiaMs;
    if (primeiraFatia < 0)
        primeiraFatia = fatia;
    const auto i = std::size_t(fatia % kFatias);
    if (numero[i] != fatia) {
        numero[i] = fatia;
        bytes[i] = 0;
    }
    bytes[i] += n;
}

qint64 RitmoDoElo::bytesPorSegundo(qint64 agoraMs) const
{
    if (primeiraFatia < 0)
        return 0;
    const qint64 fatia = agoraMs / kFatiaMs;
    qint64 soma = 0;
    for (std::size_t i = 0; i < std::size_t(kFatias); ++i) {
        if (numero[i] > fatia - kFatias && numero[i] <= fatia)
            soma += bytes[i];
    }
    // Only the time the link has been counted: a link met a moment ago is
    // not taken for a slow one. The slice under way counts as a whole one.
    const qint64 fatias = std::clamp<qint64>(fatia - primeiraFatia + 1, 1, kFatias);
    return soma * 1000 / (fatias * kFatiaMs);
}

qint64 RitmoDoElo::msPara(qint64 n, qint64 agoraMs) const
{
    if (n <= 0)
        return 0;
    const qint64 ritmo = bytesPorSegundo(agoraMs);
    if (ritmo <= 0)
        return -1;
    return n * 1000 / ritmo;
}

} // namespace zuna
