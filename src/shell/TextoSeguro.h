#pragma once

#include "core/Formatos.h"
#include "core/Html.h"

#include <QString>

#include <utility>

class QWidget;

// Text that comes from the appliance or from the user is never taken for
// markup, never stalls the window by its length and never reorders what
// stands beside it.
namespace zuna {

// escaparHtml (core/Html.h): the value HTML-escaped for a rich-text template.

// The most characters of an outside text the kit lays out or paints in one
// place (a label, a cell, a table's message, a notice, a dialog's text); the
// rest shows as "…" (dominio::kLetrasNoTexto says why this many).
inline constexpr int kLetrasMostradas = dominio::kLetrasNoTexto;
// The most characters of a tooltip, where a cut text is read whole: wrapped
// at the screen's width they still fit a 1280×720 screen.
inline constexpr int kLetrasNaDica = 4000;

// `texto` as the kit shows it: at most kLetrasMostradas characters, the last
// of them "…" when it was longer. What goes back to the appliance is the
// text as read, never this.
QString textoMostrado(const QString& texto);

// `texto` cut to at most `maximo` characters keeping its start and its end
// ("começo…fim"): a name cut so tells rows apart by either end.
QString textoComPontas(const QString& texto, int maximo);

// textoComPontas(texto, maximo) cleaned (textoLimpo, one line): a name in a
// place that is short by design (a chooser's entry, a column's title).
QString textoCurto(const QString& texto, int maximo);

// The most characters of a column's title: a name the appliance gives a
// column (a query's result) is as long as a database lets one be.
inline constexpr int kLetrasDoTitulo = 64;
// A column's title as every table shows it: one clean line of at most
// kLetrasDoTitulo characters, both ends kept (textoCurto).
QString tituloDeColuna(const QString& titulo);

// The one cleaning of an outside text for the places that show it among the
// client's own words or on one line (tooltips, menu entries, accessible
// names, strips, titles, notices): at most `maximo` characters; the
// direction controls (U+202A–202E, U+2066–2069, U+200E, U+200F, U+061C)
// removed, so the text cannot turn around what follows it (an isolate
// U+2068 … U+2069 closed on its line stays: it turns nothing, and it is how
// textoIsolado sets a value apart); control
// characters (tab, line feed, carriage return…) made spaces, line feeds kept
// where `variasLinhas`.
QString textoLimpo(const QString& texto, bool variasLinhas = false, int maximo = kLetrasMostradas);

// textoLimpo(texto, variasLinhas) for a value placed among other words
// ("usuario@host", the window title, a table cell beside its ellipsis and
// badges): one with right-to-left letters or Arabic digits is set between
// U+2068 and U+2069 (first strong isolate … pop directional isolate), so it
// keeps its own direction and cannot carry the words beside it along; one
// without them has nothing that could, and is returned clean as it is.
QString textoIsolado(const QString& texto, bool variasLinhas = false);

// `texto` with every character that shows nothing or moves what stands
// around it written out as "⟨U+202E⟩": controls (line feeds and tabs too),
// direction controls and other format characters, line and paragraph
// separators, spaces other than the plain one, right-to-left letters and
// Arabic digits (laid out right to left, they turn figures and words around). What a person approves to
// run (a proposed command) reads as it will be sent. Not bounded: whoever
// shows it decides what to do with one too long to read.
QString textoComControlesVisiveis(const QString& texto);

// `texto` as a copy of a cell carries it: whole, with what the cell does not
// show as it is written out: controls (line feeds, tabs, the escape that
// starts a terminal's codes), line and paragraph separators and the
// direction controls the kit removes, each as "⟨U+000A⟩". Pasted anywhere
// (a terminal too), it is one line that runs nothing and turns nothing
// around; every other letter stays as read.
QString textoParaCopiar(const QString& texto);

// The most characters of one line a plain-text box lays out: a box shapes a
// whole line at every repaint, so one of megabytes stalled the window for
// seconds at each caret blink. 2000 characters run far past the widest
// screen.
inline constexpr int kLetrasPorLinha = kLetrasMostradas;
// What a cut line ends with in a box.
inline constexpr auto kFimDeLinhaCortada = u"… [linha cortada]";

// `texto` as a plain-text box shows it: cleaned (textoLimpo's rule, line
// feeds kept, no bound on the whole), each line longer than kLetrasPorLinha
// cut to its start followed by kFimDeLinhaCortada.
QString textoEmLinhasLimitadas(const QString& texto);

// The same for a text that arrives in pieces (an answer streamed, a
// command's output): each piece costs its own length, never the whole text
// again, and texto() is always textoEmLinhasLimitadas of all the pieces.
class TextoEmLinhasLimitadas {
public:
    void acrescentar(const QString& pedaco);
    void limpar();
    const QString& texto() const { return mostrado; }
    // What texto() holds, handed over and emptied, while the line the pieces
    // reached goes on being counted: a box that takes the text as it comes
    // keeps no second copy of it.
    QString retirar() { return std::exchange(mostrado, QString()); }
    // Characters of the pieces that cut lines left out (the rest of each line
    // past kLetrasPorLinha).
    qsizetype letrasDeixadas() const { return deixadas; }

private:
    QString mostrado;
    qsizetype letrasNaLinha = 0; // characters of the last line, as it came
    qsizetype deixadas = 0;
    QString metade;              // the first half of a pair the last piece ended with
};

// A tooltip text that Qt shows exactly as written: cleaned (textoLimpo, line
// feeds kept) and bounded to kLetrasNaDica; lines wider than the screen are
// broken at its width (between words, or anywhere in a word longer than a
// line); plain text that Qt would not take for rich text is returned as
// such, anything else is escaped and wrapped as rich text that shows the
// original characters.
QString dicaEmTextoSimples(const QString& texto);

// Sets the widget's tooltip to `texto` shown as plain text.
void definirDicaSimples(QWidget* widget, const QString& texto);

} // namespace zuna
