#pragma once

#include <QString>
#include <QWidget>

namespace zuna {

// Base of every screen of the main window. The main window is the only caller
// of the virtual operations:
//  - aoEntrar: the screen has just become the shown one (also right after it
//    was built). Load data, start timers and live streams here.
//  - aoSair: the screen is being left, or the session ends while it is shown.
//    Stop timers and live streams here.
//  - ativarModoVitrine: the screen shows fixed sample data instead of asking
//    the appliance (screens that support it override it).
// A screen lives in the window's cache between visits and is deleted when the
// session ends.
class Tela : public QWidget {
    Q_OBJECT
public:
    Tela(const QString& id, const QString& titulo, QWidget* pai);

    virtual void aoEntrar();
    virtual void aoSair();
    virtual void ativarModoVitrine();

    const QString& idDaTela() const { return id; }
    const QString& tituloDaTela() const { return titulo; }

private:
    const QString id;
    const QString titulo;
};

} // namespace zuna
