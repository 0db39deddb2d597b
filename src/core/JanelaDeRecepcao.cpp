#include "core/JanelaDeRecepcao.h"

#include <algorithm>

namespace zuna {

void JanelaDeRecepcao::tomou(qsizetype bytes, qint64 agoraMs)
{
    if (bytes <= 0)
        return;
    if (naRodada == 0)
        inicio = agoraMs;
    naRodada += bytes;
    const qint64 levou = agoraMs - inicio;
    if (naRodada >= alvo && levou < kRodadaRapidaMs) {
        alvo = std::min(2 * alvo, kMaxima);
        naRodada = 0;
        return;
    }
    if (levou < kRodadaLentaMs) {
        if (naRodada >= alvo)
            naRodada = 0; // a whole window at a pace the window suits: it stays
        return;
    }
    // Two seconds or more for this round: the window follows the pace it
    // showed (never up: only a fast round makes it grow).
    const qint64 umSegundo = qint64(naRodada) * kSegundoDeRitmoMs / std::max<qint64>(levou, 1);
    alvo = std::clamp<qsizetype>(qsizetype(umSegundo), kMinima, alvo);
    naRodada = 0;
}

} // namespace zuna
