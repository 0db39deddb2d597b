#pragma once

#include <QString>

class QApplication;

namespace zuna {

// Sets the process-wide theme at start-up: the name given on the command line
// when there is one (empty when not given), else the stored `interface/tema`
// ("neon" by default). Applies the global style sheet, and from then on
// re-applies it and stores the theme's name on every change.
void prepararTema(QApplication& app, const QString& nomeDaLinhaDeComando);

} // namespace zuna
