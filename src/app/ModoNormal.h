#pragma once

class QApplication;

namespace zuna {

// Normal start-up: the connect screen and the main window; runs the event loop
// and closes the session when it ends. Returns the loop's exit code.
int executarModoNormal(QApplication& app);

} // namespace zuna
