#pragma once

#include <QList>
#include <Qt>

namespace zuna {

// What a table's column is. A screen says it (TabelaCyber::definirTipoDaColuna)
// and the kit decides its width and how its text is cut from it alone: every
// text where its row differs from the others (corte::cortar), the rest of
// the room given as its kind reads.
enum class TipoDeColuna {
    Texto,      // a short word, a state, a date ("ativo", "tcp"): read from its start
    Nome,       // what the row is called
    Endereco,   // an address, a network, a MAC, a range: both ends kept, the end first
    Caminho,    // a path: its last components kept
    Comentario, // a comment, a description, a list of users: gives way first, takes what is left
    Numero,     // a number with its unit: never cut
    Selos,      // badges (whole, always)
    Acoes,      // row buttons (whole, always)
};

// The texts that tell rows apart: served first, given up last.
bool identifica(TipoDeColuna tipo);

// A column at its floor shows this many letters beside the "…"; a part of a
// cut text this long reads even when it is not whole words.
inline constexpr int kLetrasDoPiso = 14;

// How a table shares its view among its columns, from what each column is
// and what its rows need. A pure function: no widget, no font.
class PlanoDeLarguras {
public:
    struct Coluna {
        TipoDeColuna tipo = TipoDeColuna::Texto;
        bool oculta = false;
        // A width kept as is (a column sized by hand); -1: the plan's.
        int fixa = -1;
        // Not narrower than this (a text the floor's letters beside its
        // badges; badges and actions whole) while the others give way...
        int piso = 0;
        // ... and when even the floors do not fit, a text column gives way
        // down to this (its title and its badges whole; 0: its floor), so
        // the table fits its view. Numbers, badges and actions never do.
        int titulo = 0;
        // A readable width, given before any column is served more.
        int minimo = 0;
        // What its widest cell needs, up to its cap: one long text never
        // claims more.
        int precisa = 0;
        // What its widest cell needs whole, past its cap (0: no more than
        // its need): from what no column needs, a column still cut gets up
        // to this before the one that stretches takes the rest, so no text
        // is cut beside blank room.
        int inteira = 0;
        // What its cells need whole, its title wrapped (-1: not known):
        // a column wider than this gives the room past it to a column
        // whose text is cut, before the text is cut inside a word beside
        // blank room.
        int justa = -1;
        // It takes what no column needs (one per table; none: the view's
        // rest is left blank).
        bool estica = false;
    };

    // Each column's width for a view `vista` pixels wide (the view left once
    // the scroll bars show); hidden columns get 0, kept ones their width.
    static QList<int> planejar(const QList<Coluna>& colunas, int vista);

    // Which column takes what is left: the first comment, else the last
    // name, address or path, else the last short text; -1 when every column
    // is actions, numbers or badges.
    static int colunaQueEstica(const QList<TipoDeColuna>& tipos, const QList<bool>& ocultas);
};

} // namespace zuna
