#pragma once

#include <QString>

class QAccessibleEvent;
class QWidget;

namespace zuna::acessibilidade {

// Installs, once per process, the interfaces through which screen readers and
// automation see the kit's painted widgets: buttons of any painted kind (named
// by their accessible name or their text, and by their table row), the tab
// row of Abas as a tab list with one named tab per page, sidebar entries,
// labels, badges and panels named by what they show. The kit's widgets call
// it from their constructors; calling it again does nothing.
void instalar();

// The name of the table row `controle` sits in, for telling apart the same
// action on different rows: the name given to its cell (kPropriedadeNomeDaLinha), or
// else the first text of the row's other cells. Empty outside a table.
QString nomeDaLinha(const QWidget* controle);

// `acao` followed by the row's name in parentheses, or `acao` alone when the
// row has no name or the action already names it.
QString comLinha(const QString& acao, const QString& linha);

// Ties a painted label to the field it names: the label is reported to
// assistive technology as that field's label (a field that takes its name
// from its value, a selector on Linux, is found by it).
void rotular(QWidget* rotulo, QWidget* campo);

// Gives every field, selector and text-less check box under `raiz` that has
// no name yet the name a sighted user reads for it: the label beside it or
// above it in its layout (a form row, a grid cell, a box item), else its
// own hint (placeholder; a selector's tooltip), else the heading of the panel
// it sits in (shared by every field of the panel). A check box in a table cell
// adds its row. Screens run it when shown; running it again changes nothing.
void nomearCampos(QWidget* raiz);

// Property of a cell widget that holds the name of its row.
inline constexpr char kPropriedadeNomeDaLinha[] = "zunaNomeDaLinha";

// Says what a label shows now to assistive technology, as a screen reader
// says an alert: the label is an alert message from then on and the alert is
// raised now. Call it once for each thing to be said (an outcome), never
// at a repaint.
void anunciar(QWidget* rotulo);

// Makes a label that will say outcomes (anunciar) an alert message from its
// creation on: call it before the label is first shown, so a plain label
// (QLabel) is seen as one by assistive technology too.
void definirComoAlerta(QWidget* rotulo);

// Tells assistive technology that `w`, named by what it shows (a label, a
// badge, a table's message), shows something else now: a screen reader's
// copy of its name is the new one from then on, and a word that changed (a
// state, a count) is heard changing. A widget with a name of its own set
// (setAccessibleName) says nothing.
void nomeMudou(QWidget* w);

// How many times the user acted since the program began: a key or a mouse
// button pressed in any of its windows, or an action a screen reader made.
// An outcome shown again with the same words is said again when the user
// acted meanwhile (it answers a new press), not when a re-read repeats it.
quint64 atosDoUsuario();

// Whoever hears the alerts besides the platform's assistive technology (a
// test: Qt hands events to its own handler only while a screen reader is
// active). Returns the one it replaces; nullptr: none.
using OuvinteDeAlertas = void (*)(QAccessibleEvent* alerta);
OuvinteDeAlertas definirOuvinteDeAlertas(OuvinteDeAlertas ouvinte);

} // namespace zuna::acessibilidade

namespace zuna {

// "<acao>: sua sessão é somente leitura." — the hint of an action that a
// read-only session cannot use, naming the action.
QString recusaSomenteLeitura(const QString& acao);

// Makes `controle` unavailable and says which action and why, in its tooltip
// and to assistive technology: "<acao>: <motivo>" (plain text). While an
// order in flight holds the control (Tela::comecarOrdem), this is what it
// becomes when the order ends. To make it available again the screen sets it
// enabled and gives it back its own tooltip.
void desabilitarComMotivo(QWidget* controle, const QString& acao, const QString& motivo);

} // namespace zuna
