#pragma once

#include <QtGlobal>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

// A TCP relay on 127.0.0.1 in front of a server, for tests of a link that
// misbehaves: each client relayed on a thread of its own. The client's bytes
// always pass as they come; the server's bytes pass as they come, or trickle
// (a slow link: each connection at that pace), or pass up to a point right
// behind which the link is closed.
class Intermediario {
public:
    explicit Intermediario(quint16 portaDoServidor);
    ~Intermediario();

    Intermediario(const Intermediario&) = delete;
    Intermediario& operator=(const Intermediario&) = delete;

    // 0 when it could not listen.
    quint16 porta() const { return portaLocal; }

    // The server's bytes reach the client `bytes` at a time, one piece every
    // `intervaloMs` ms; 0 bytes: as they come.
    void gotejar(int bytes, int intervaloMs);
    // Once `bytes` more bytes of the server passed, what the server sends
    // right behind them (within a few milliseconds) passes too, and the link
    // is closed at once: the client finds that last piece and the closed
    // socket together.
    void fecharAtrasDe(qint64 bytes);
    // Whether the link was closed by fecharAtrasDe.
    bool fechou() const { return fechado.load(); }
    // Bytes of the server that reached the clients so far.
    qint64 entregues() const { return entregue.load(); }
    // Clients accepted so far.
    int conexoes() const { return aceitas.load(); }
    // With `sim`, a new client is accepted and its link closed at once (the
    // server is never reached); those relayed already go on.
    void recusarNovas(bool sim) { recusando = sim; }

private:
    void rodar();
    void atender(int cliente);

    int escuta = -1;
    quint16 portaDestino = 0;
    quint16 portaLocal = 0;
    std::atomic<bool> parando{false};
    std::atomic<bool> fechado{false};
    std::atomic<qint64> entregue{0};
    std::atomic<int> aceitas{0};
    std::atomic<bool> recusando{false};
    std::mutex trava; // the settings below
    int pedaco = 0;
    int intervalo = 0;
    qint64 fecharApos = -1; // bytes still to pass before the close; -1: never
    std::thread fio;
    std::vector<std::thread> atendentes; // one per client, on fio
};
