#pragma once

#include "shell/PlanoDeLarguras.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// Where a table's text is cut when its cell cannot hold it: where its row
// differs from the others of its column. Two rows whose names share a long
// start keep their ends, two networks that differ in their middle keep the
// part that differs, a path keeps its last components. Pure functions: no
// widget; the width of a text is whatever `Medida` says.
namespace zuna::corte {

// How much a text shares with another of its column: letters at its start
// and at its end.
struct Vizinho {
    int comeco = 0;
    int fim = 0;
    bool operator==(const Vizinho&) const = default;
};

// What tells a text apart from the others of its column: the texts that
// share most with it, each by its start and its end. A cut that keeps, for
// each, more than `comeco` letters of its start or more than `fim` of its
// end, or the letter where it differs, reads apart from them all.
// Texts the same as it tell nothing and are left out; none: any cut reads
// apart (or nothing could).
struct Diferenca {
    QList<Vizinho> vizinhos;
};

// For each text of a column (as shown: first line, bounded), what tells it
// apart from the others. Worked out once per fill: two sorts of the column,
// then a few neighbours per text, whatever its length or the column's.
QList<Diferenca> diferencasDaColuna(const QStringList& textos);

// A cut gives up no letter to fall between parts once it shows this many
// or fewer: a table's floor (TabelaCyber::kLetrasLegiveis) shows them all.
inline constexpr int kLetrasSemAjuste = kLetrasDoPiso;

// The width of a text as painted.
using Medida = std::function<int(const QString&)>;

// `texto` as a cell `largura` wide shows it: whole when it fits; else its
// start and its end around "…", each kept where it tells the row apart
// (`diferenca`) and the rest of the room given by the column's kind: a name,
// a short text or a comment reads from its start, an address and a path
// keep their end (an address its start too; a range "a a b" keeps " a "
// and the end of each address). A cut falls between a value's parts (a
// word, an octet, a component) when that costs few letters.
QString cortar(const QString& texto, int largura, TipoDeColuna tipo, const Diferenca& diferenca, const Medida& medida);

} // namespace zuna::corte
