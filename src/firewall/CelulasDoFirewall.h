#pragma once

// The cells the firewall's rule tables share: the "#" text, the traffic
// columns from a counters map and a byte count in few characters.

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

class QTableWidget;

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

// Runs `mudar` (a batch fill, items' texts and tooltips) with the table's
// automatic column sizing and its painting off, then puts them back: each
// item change would otherwise measure whole columns again.
void mudarSemMedir(QTableWidget* tabela, const std::function<void()>& mudar);

// The first and last rows in view with a margin of ten around them (the first
// forty while the table has no size yet), within the table; (0, -1) when empty.
// Row widgets are built for these only, and for the others as they scroll in.
std::pair<int, int> linhasEmVista(const QTableWidget* tabela);

// The row widgets of one table built on demand: after montar(), the rows in
// view get theirs at once and every other row when it scrolls in (or the
// table grows), each once. A new montar() drops what the previous fill asked.
class WidgetsEmVista : public QObject {
public:
    explicit WidgetsEmVista(QTableWidget* tabela); // owned by the table
    void montar(std::function<void(int linha)> montarLinha);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void garantir();

    QTableWidget* tabela;
    QObject* vista;
    std::function<void(int)> montarLinha;
    QList<bool> montadas;
};

} // namespace zuna
