#pragma once

#include <QSize>

class QApplication;
class QScreen;
class QStackedWidget;

namespace zuna {

class JanelaPrincipal;
class TelaConexao;

// The two pages of the normal mode's top-level window.
struct PaginasDoModoNormal {
    TelaConexao* conexao = nullptr;
    JanelaPrincipal* principal = nullptr;
};

// The size the window opens at: 1280 x 760, never more than the room `tela`
// leaves for windows (its available geometry), so a 1280 x 720 screen keeps
// the status bar in view.
QSize tamanhoInicialDaJanela(const QScreen* tela);

// Fills `janela` (title "Zuna", tamanhoInicialDaJanela of its screen, at the
// top left of the screen's available area) with the connect screen and the
// main window and wires the login and logout: after a login the title names
// the appliance and the main window opens the start screen; after a logout the
// connect screen comes back and every screen is discarded. A lost connection
// ends the session the same way, with the loss said on the connect screen.
PaginasDoModoNormal montarModoNormal(QStackedWidget& janela);

// Normal start-up: the window above shown maximised; runs the event loop and
// closes the session when it ends. Returns the loop's exit code.
int executarModoNormal(QApplication& app);

} // namespace zuna
