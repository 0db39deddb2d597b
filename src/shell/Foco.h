#pragma once

#include <QRectF>

#include <QStringList>

class QKeyEvent;
class QAbstractButton;
class QPainter;
class QWidget;

// The keyboard rules every screen and dialog shares: where the focus shows,
// what Enter does on a painted button, and what the mouse wheel may change.
namespace zuna::foco {

// Installs, once per process, the application-wide rule for the mouse wheel:
// a chooser, spin box or slider (not a scroll bar) changes its value on the
// wheel only while it has the keyboard focus and the user chose to focus it
// (a click, Tab or Shift+Tab; not a shortcut nor a dialog opening on it,
// which only bring it into view); otherwise the wheel
// goes to the scrolling area around it and the control stays as it is. Such
// controls take the focus by click and Tab only, never by the wheel. With it
// come the other rules of the focus: every scrolling area shows the focused
// control inside it however the focus arrived; no push button in a dialog
// is default or auto-default; a drop-down list opens with every item up to
// the screen's height; a control made unavailable while it holds the focus
// (definirDisponivel, an order, a parent disabled, anything) hands it to no
// other control: the focus waits where keys change nothing (the screen it
// is on, else its dialog or window) and comes back to it once it is
// available again, unless the user moved the focus meanwhile. The main
// window, every screen and every kit dialog call it; calling it again does
// nothing.
void instalar();

// Gives `w` the focus a form opens on: drawn as the keyboard's (as Tab
// gives it), but not chosen by the user, so the wheel leaves it as it is
// until the user clicks or tabs into it.
void focarSemEscolha(QWidget* w);

// The one way a screen makes a button (or any control) available or
// unavailable: a push button is never disabled with a plain setEnabled
// outside the kit. The focus it held waits and comes back as described
// above (instalar), also when its window is behind a dialog.
void definirDisponivel(QWidget* controle, bool disponivel);

// Marks `w` (a screen) as the place where the focus waits while the control
// it was on inside `w` is unavailable.
void definirLugarDeEspera(QWidget* w);

// The push buttons disabled outside the kit (a plain setEnabled(false) or
// setDisabled(true) by a screen) since the process started, each as its
// window's title and its own name or text: a fault the tests look for.
QStringList desabilitadosForaDoKit();

// Whether `w` is where a user types: an editable line, text box, number box
// or editable chooser (not the line inside a chooser or a number box, a
// check box, a choice from a list, nor a read-only text).
bool ehLugarDeDigitar(const QWidget* w);

// Whether the keyboard focus is on `w` or inside it (a spin box's editor).
bool temFoco(const QWidget* w);

// The focus mark of a painted control: a ring in the theme's accent, two
// pixels wide, inset into `area`, with rounded corners of `raio`.
void pintarMarca(QPainter& p, const QRectF& area, qreal raio);

// Puts `w` right before `depoisDele` in the Tab chain (a control laid out
// above a table, though made after it). Nothing changes when `depoisDele`
// is the first control of its parent.
void porAntes(QWidget* w, QWidget* depoisDele);

// Enter and Return press a focused painted button as Space does. Returns
// whether the key was taken.
bool pressionarComEnter(QAbstractButton* botao, QKeyEvent* evento);

} // namespace zuna::foco
