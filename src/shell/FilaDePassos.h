#pragma once

// Work a widget leaves for the event loop in steps (a table measuring
// 100 000 rows, the heights of its notes). Every such step of the GUI
// thread runs from one queue, and each turn of the loop gives the queue one
// slice, shared by every step waiting: two tables filled at once, each
// measuring its rows and its notes, hold the loop no longer than one step
// would. (Each with a timer of its own, one turn ran every step that was
// due, a slice each.)

#include <QDeadlineTimer>
#include <QObject>

#include <functional>

namespace zuna::filaDePassos {

// The slice of one turn of the event loop.
inline constexpr int kFatiaMs = 8;

// `passo` runs once the event loop is back, given the turn's deadline; it
// stops at a point where it can go on later once `prazo` has expired, and
// calls agendar again for the rest. A step of the same `dono` and `tipo`
// still waiting is replaced, keeping its place. Nothing runs once `dono`
// is gone. GUI thread only.
void agendar(QObject* dono, int tipo, std::function<void(const QDeadlineTimer& prazo)> passo);

} // namespace zuna::filaDePassos
