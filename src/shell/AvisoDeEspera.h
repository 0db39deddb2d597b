#pragma once

#include "core/Sessao.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

namespace zuna {

class Tela;

// The frame's watcher of requests that wait behind another one. The worker
// runs one request at a time: while a long one runs (a database export, a
// machine's clone, a port scan), every later read waits. When a request has
// waited longer than limiarMs() behind the one running, the screen that asked
// (the request's context is the screen, a page of it or a widget or dialog
// under it) says so on its informational line, what runs in the user's words
// and for how long: "Esperando o equipamento terminar: cópia de loja (há 2
// min)", updated while it waits, and says nothing once no request of it waits
// any more (its own turn has come and its answer is due). The notice line,
// with a change's outcome or an error, is never touched. What runs is named
// by its caller's words (Sessao::Descricao), else by the job in flight of the
// screen that asked it (Tela::comecarTrabalho), else by that screen's title
// ("um pedido da tela Descoberta"); never by its tool and verb. While what
// runs waits itself for the rest of a stream stopped or a read left, still on
// its way over a slow link, that rest is what is named, and the screen of
// what runs is told too.
//
// One per process, installed by the first screen. GUI thread only.
class AvisoDeEspera : public QObject {
    Q_OBJECT
public:
    static void instalar();

    // How long a request waits before its screen says so (5000 ms). Tests
    // make it short; 0 or less restores the default.
    static void definirLimiarMs(int ms);
    static int limiarMs();

    // "Esperando o equipamento terminar: <oQue> (há N s)", or "(há N min)"
    // from one minute on.
    static QString texto(const QString& oQue, qint64 haMs);
    // What runs, in the user's words: the rest of a stream stopped or a read
    // left while it holds what runs up ("os dados do acompanhamento parado
    // na tela Ping, faltam até 8.0 KB"), else the caller's words, else the
    // job of the screen that asked it, else that screen's name.
    static QString oQueRoda(const Sessao::EmCurso& curso);

private:
    AvisoDeEspera();
    void agendar(int ms);
    void avaliar();

    QTimer relogio;
    QList<QPointer<Tela>> avisadas;
};

} // namespace zuna
