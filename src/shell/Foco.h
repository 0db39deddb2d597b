#pragma once

#include <QRectF>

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
// (a click, Tab, a shortcut; not a dialog opening on it); otherwise the wheel
// goes to the scrolling area around it and the control stays as it is. Such
// controls take the focus by click and Tab only, never by the wheel. With it
// come the other rules of the focus: every scrolling area shows the focused
// control inside it however the focus arrived; no push button in a dialog
// is default or auto-default; a drop-down list opens with every item up to
// the screen's height. The main window, every screen and every kit dialog
// call it; calling it again does nothing.
void instalar();

// Gives `w` the focus a form opens on: drawn as the keyboard's (as Tab
// gives it), but not chosen by the user, so the wheel leaves it as it is
// until the user clicks or tabs into it.
void focarSemEscolha(QWidget* w);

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
