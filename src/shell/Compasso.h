#pragma once

#include <QBasicTimer>
#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

namespace zuna {

// One coarse timer shared by every widget of a kind that animates at the same
// pace (the panels' sweep, the bars' easing): all of them take their step in
// the same turn of the event loop, so the process wakes once per frame and
// their repaints go to the screen together, instead of one wake-up and one
// repaint per widget at scattered moments. The timer runs only while some
// widget takes part. GUI thread only.
class Compasso : public QObject {
public:
    // The shared pace of `intervaloMs` for the widgets of one kind (`tipo`
    // tells kinds with the same interval apart). Owned by the application.
    static Compasso* de(const char* tipo, int intervaloMs);

    // `membro` takes `passo` on every tick from now on (a second call only
    // replaces the step); sair ends it. A member that is destroyed must
    // leave first.
    void entrar(const QObject* membro, std::function<void()> passo);
    void sair(const QObject* membro);
    bool participa(const QObject* membro) const;

protected:
    void timerEvent(QTimerEvent* evento) override;

private:
    Compasso(const char* tipo, int intervaloMs, QObject* pai);

    struct Membro {
        const QObject* objeto;
        std::function<void()> passo;
    };
    const char* tipo;
    int intervalo;
    QBasicTimer timer;
    QList<Membro> membros;
};

} // namespace zuna
