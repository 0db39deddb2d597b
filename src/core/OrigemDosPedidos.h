#pragma once

#include <QObject>
#include <QPointer>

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

} // namespace zuna
