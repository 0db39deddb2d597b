#pragma once

// The cells the firewall's rule tables share: the "#" text, the traffic
// columns from a counters map and a byte count in few characters.

#include <QHash>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace zuna {

// One rule's counts from a counters reading.
struct Trafego {
    qint64 pacotes = 0;
    qint64 bytes = 0;
};

// Rule id to its counts; absent until a counters reading succeeds, and
// absent again after the counters are zeroed.
using MapaDeContadores = std::optional<QHash<int, Trafego>>;

// "3", "3  20010", "3  20010!", "2  5/8".
QString formatarPosicao(int ordem, int numero, bool foraDoKernel, int segundo);
// The tooltip of a "#" cell whose number carries the "!".
QString dicaForaDoKernel();
// "—" without a reading for the rule, else the compact byte count.
QString formatarTrafego(const MapaDeContadores& mapa, int id);
// The traffic cell's tooltip.
QString descreverTrafego(const MapaDeContadores& mapa, int id);
// "0", "1023 B", "1.5 K", "20 M", "1024 T".
QString formatarBytesCompacto(qint64 bytes);

// True when the map holds at least one entry.
inline bool temContadores(const MapaDeContadores& mapa)
{
    return mapa.has_value() && !mapa->isEmpty();
}

} // namespace zuna
