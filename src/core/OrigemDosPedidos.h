#pragma once

#include <QObject>
#include <QPointer>
#include <QtGlobal>

namespace zuna {

// Who asked a read, carried to its answer. A screen's frame marks the reads
// it asks itself (those of entering the screen, the reload after a change):
// the session takes the mark current when a read is asked and makes it
// current again while its answer is handled, so a read asked from that
// answer carries it too. A change's answer carries none. GUI thread only.
//
//     {
//         OrigemDosPedidos marca(this);
//         recarregar();          // every read asked here carries `this`
//     }
//     ... later, in one of their answers: OrigemDosPedidos::atual() == this
class OrigemDosPedidos {
public:
    explicit OrigemDosPedidos(const QObject* origem);
    ~OrigemDosPedidos();
    OrigemDosPedidos(const OrigemDosPedidos&) = delete;
    OrigemDosPedidos& operator=(const OrigemDosPedidos&) = delete;

    // The mark current now (nullptr: none, or its object is gone).
    static const QObject* atual();

private:
    QPointer<const QObject> anterior;
};

// Which of the user's intentions an answer belongs to, in the order they
// were asked: the ticket of the request (Sessao), or, for a request asked
// while another's answer was handled, that answer's turn (a read a reply
// asks to go on is the same intention, however late it is sent). The
// session makes a request's turn current while its answer is handled, and
// a record read on a pool thread comes back under it (pedirLeituraEmSegundoPlano),
// so answers that reach the GUI thread out of order still say which was
// asked first. 0: no answer is being handled. GUI thread only.
//
//     const quint64 vez = VezDoPedido::atual();   // in an answer: its turn
class VezDoPedido {
public:
    explicit VezDoPedido(quint64 vez);
    ~VezDoPedido();
    VezDoPedido(const VezDoPedido&) = delete;
    VezDoPedido& operator=(const VezDoPedido&) = delete;

    static quint64 atual();

private:
    quint64 anterior;
};

} // namespace zuna
