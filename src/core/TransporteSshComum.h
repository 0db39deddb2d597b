// What the files of the SSH transport share: the pace of their waits, the
// messages more than one of them gives, how a failed libssh2 call is read,
// and the receive side of a channel (its window grants and reads). Only the
// transport's own files include it.
#pragma once

#include <QString>
#include <QtGlobal>

#include <libssh2.h>

#include <algorithm>

#include <sys/types.h>

namespace zuna::ssh {

// Output that came this recently when its command was given up was still
// coming: more of it is on its way.
constexpr qint64 kSaidaChegandoMs = 1000;
constexpr int kEsperaDoFluxoMs = 200;

QString encerrada();

// Whether a failed libssh2 call means the SSH connection itself is gone
// (rather than one channel having failed).
bool falhaDaConexao(int rc);

QString segundos(qint64 ms);

// What a channel's window grants the appliance is sent by the client itself,
// never by libssh2 within a read. libssh2 1.10 grants more inside
// libssh2_channel_read_ex whenever a read asks for more than the window
// leaves (or leaves less than three quarters of the window the channel was
// opened with); when that grant cannot go out at once (nothing else may
// while the keys are being exchanged again) the next read sends it, but
// counts as granted an amount worked out anew from that read's own size,
// and after a read of another size that amount is below zero: the appliance
// is told it may send some 4 GB more, and OpenSSH drops the connection at
// the next grant ("adjust ... overflows remote window"). So a read never asks
// for more than the window leaves past that margin, and the window is granted
// here, the same amount asked again until libssh2 has sent it.
class Recepcao {
public:
    explicit Recepcao(LIBSSH2_CHANNEL* canal, unsigned long pendente = 0) : canal(canal), pendente(pendente) { }

    // Grants what the window lacks of `alvo` once less than three quarters
    // of it are left; with `alvo` 0 nothing more, but a grant libssh2 could
    // not send whole yet still goes out. Never while another packet is half
    // sent (libssh2 would refuse it).
    void conceder(LIBSSH2_SESSION* sessao, qsizetype alvo)
    {
        if (!pendente) {
            if (alvo <= 0 || (libssh2_session_block_directions(sessao) & LIBSSH2_SESSION_BLOCK_OUTBOUND))
                return;
            const qsizetype aberta = qsizetype(libssh2_channel_window_read_ex(canal, nullptr, nullptr));
            if (aberta >= alvo - alvo / 4)
                return;
            pendente = static_cast<unsigned long>(alvo - aberta);
        }
        // Until it went out, the same amount: libssh2 counts as granted the
        // amount of the call that finally sends it. A failure of the link
        // itself shows in the next read.
        if (libssh2_channel_receive_window_adjust2(canal, pendente, 1, nullptr) == 0)
            pendente = 0;
    }

    // The most a read may ask for without libssh2 granting more by itself.
    qsizetype legivel() const
    {
        unsigned long inicial = 0;
        const unsigned long aberta = libssh2_channel_window_read_ex(canal, nullptr, &inicial);
        return qsizetype(aberta) - qsizetype(inicial / 4 * 3);
    }

    // libssh2_channel_read_ex for at most `n` bytes and at most what
    // `legivel` allows; "try again" when that is nothing (a grant still to
    // go out).
    ssize_t ler(int fluxo, char* destino, qsizetype n) const
    {
        const qsizetype cabe = std::min(n, legivel());
        if (cabe <= 0)
            return LIBSSH2_ERROR_EAGAIN;
        return libssh2_channel_read_ex(canal, fluxo, destino, size_t(cabe));
    }

    LIBSSH2_CHANNEL* canal;
    unsigned long pendente; // a grant libssh2 has not sent yet
};

} // namespace zuna::ssh
