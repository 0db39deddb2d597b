// The SSH transport's waits and signs of life: a wait on the socket that
// watches the time limits, the keep-alives and an abandonment; the
// keep-alives during an operation; and the idle watch, which answers the
// appliance's own keep-alives, notices a connection the appliance closed and
// probes one that fell silent.
#include "core/TransporteSsh.h"

#include "core/TransporteSshComum.h"
#include "core/VigiaDaConexao.h"

#include <libssh2.h>

#include <algorithm>
#include <cerrno>

#include <poll.h>

namespace zuna {

bool TransporteSsh::esperarNoSoquete(int ms)
{
    if (soquete < 0)
        return false;
    short eventos = 0;
    if (!sessaoSsh) {
        eventos = POLLIN;
    } else {
        const int direcoes = libssh2_session_block_directions(sessaoSsh);
        if (direcoes != LIBSSH2_SESSION_BLOCK_OUTBOUND)
            eventos |= POLLIN;
        if (direcoes & LIBSSH2_SESSION_BLOCK_OUTBOUND)
            eventos |= POLLOUT;
    }
    pollfd p{soquete, eventos, 0};
    const int n = ::poll(&p, 1, ms);
    if (n < 0)
        return errno == EINTR;
    return true;
}

bool TransporteSsh::podeMandarLembrete() const
{
    // A keep-alive must go out whole: libssh2 refuses the next packet while a
    // previous one is half sent. Only when the socket takes data at once.
    if (libssh2_session_block_directions(sessaoSsh) & LIBSSH2_SESSION_BLOCK_OUTBOUND)
        return false;
    pollfd p{soquete, POLLOUT, 0};
    return ::poll(&p, 1, 0) > 0 && (p.revents & POLLOUT);
}

ssh::Lembrete ssh::decidirLembrete(const SinaisDaConexao& s)
{
    const qint64 calado = s.agora - s.ultimoSinal;
    // Dead: a keep-alive went unanswered for its whole limit, or (when none
    // could even be sent) nothing came for both periods together.
    if ((s.lembretePendente && s.agora - s.ultimoLembrete >= s.limiteDeVidaMs)
        || calado >= s.intervaloDeVidaMs + s.limiteDeVidaMs)
        return Lembrete::Perdida;
    // libssh2 sends at most one keep-alive per its interval (2 s, counted in
    // whole seconds): none is asked for before that, so that every one asked
    // for really goes out.
    if ((calado >= s.intervaloDeVidaMs || s.exigirSinal) && !s.lembretePendente
        && s.agora - s.ultimoEnvioDeLembrete >= kIntervaloDoLembreteMs)
        return Lembrete::Mandar;
    return Lembrete::Nenhum;
}

bool TransporteSsh::vigiar()
{
    if (perdida || !sessaoSsh)
        return false;
    const qint64 agora = relogioDaConexao.elapsed();
    ssh::SinaisDaConexao sinais;
    sinais.agora = agora;
    sinais.ultimoSinal = ultimoSinal;
    sinais.ultimoLembrete = ultimoLembrete;
    sinais.ultimoEnvioDeLembrete = ultimoEnvioDeLembrete;
    sinais.lembretePendente = lembreteSemResposta();
    sinais.exigirSinal = exigirSinal;
    sinais.intervaloDeVidaMs = limites.intervaloDeVidaMs;
    sinais.limiteDeVidaMs = limites.limiteDeVidaMs;
    switch (ssh::decidirLembrete(sinais)) {
    case ssh::Lembrete::Perdida:
        perder();
        return false;
    case ssh::Lembrete::Nenhum:
        return true;
    case ssh::Lembrete::Mandar:
        break;
    }
    if (!podeMandarLembrete())
        return true;
    // A global request that asks for a reply: the appliance answers it even
    // while a command stays silent, and the loops read that answer.
    libssh2_keepalive_config(sessaoSsh, 1, ssh::kIntervaloDoLembreteMs / 1000);
    int proximo = 0;
    if (libssh2_keepalive_send(sessaoSsh, &proximo) == LIBSSH2_ERROR_SOCKET_SEND) {
        perder();
        return false;
    }
    ultimoLembrete = agora;
    ultimoEnvioDeLembrete = agora;
    lembretePendente = true;
    return true;
}

namespace {
// A channel kind no server offers: asking for it is a request the appliance
// must answer (with a refusal), and nothing runs on the appliance.
constexpr char kCanalDeSondagem[] = "sonda@zunabox";
} // namespace

bool TransporteSsh::sondar()
{
    if (!sondando) {
        if (!podeMandarLembrete())
            return true;
        sondando = true;
        ultimoLembrete = relogioDaConexao.elapsed();
        lembretePendente = true; // any byte from the appliance clears it
    }
    LIBSSH2_CHANNEL* canal =
        libssh2_channel_open_ex(sessaoSsh, kCanalDeSondagem, sizeof kCanalDeSondagem - 1,
                                LIBSSH2_CHANNEL_WINDOW_DEFAULT, LIBSSH2_CHANNEL_PACKET_DEFAULT, nullptr, 0);
    if (canal) {
        // Answered, by an appliance that even opened it: closed again at once.
        sondando = false;
        if (libssh2_channel_free(canal) == LIBSSH2_ERROR_EAGAIN)
            canaisPorFechar.push_back(canal);
        return true;
    }
    const int rc = libssh2_session_last_errno(sessaoSsh);
    if (rc == LIBSSH2_ERROR_EAGAIN) {
        // Lost only when the appliance stayed silent: nothing since the probe
        // went out, or nothing at all for the keep-alive limit. A link that
        // trickles is slow, and its answer still comes.
        const qint64 agora = relogioDaConexao.elapsed();
        if ((lembretePendente && agora - ultimoLembrete >= limites.limiteDeVidaMs)
            || agora - ultimoSinal >= limites.limiteDeVidaMs) {
            perder();
            return false;
        }
        return true;
    }
    sondando = false;
    const bool largou = rc == LIBSSH2_ERROR_TIMEOUT || rc == LIBSSH2_ERROR_SOCKET_NONE;
    // Given up by libssh2 itself while the link still brings bytes: slow, not
    // lost (as in abrirSessao); the next probe goes out later.
    if (largou && relogioDaConexao.elapsed() - ultimoByte < limites.intervaloDeVidaMs)
        return true;
    if ((ssh::falhaDaConexao(rc) || largou) && rc != LIBSSH2_ERROR_CHANNEL_FAILURE) {
        perder();
        return false;
    }
    return true; // refused: the appliance is there
}

bool TransporteSsh::concluirSondagem()
{
    while (sondando) {
        if (foiInterrompido())
            return false;
        if (!sondar())
            return false;
        if (sondando && !esperarNoSoquete(ssh::kEsperaDoFluxoMs)) {
            perder();
            return false;
        }
    }
    return true;
}

bool TransporteSsh::vigiarOcioso()
{
    if (perdida)
        return false;
    if (!sessaoSsh || soquete < 0 || foiInterrompido())
        return true;
    pollfd p{soquete, POLLIN | POLLRDHUP, 0};
    if (::poll(&p, 1, 0) > 0 && (p.revents & (POLLRDHUP | POLLHUP | POLLERR | POLLNVAL))) {
        // Closed by the appliance while nothing was asked of it (a server
        // ends a connection that stays without channels for a while): the
        // next request goes on a new connection with the same login, unless
        // the appliance takes no connection at all now (it went down).
        if (login.guardado()) {
            largar();
            if (aceitaConexoes()) {
                religarNoProximo = true;
                return true;
            }
            perdida = true;
            return false;
        }
        perder();
        return false;
    }
    // A reply given up earlier may still be on its way (a slow link): its
    // channel is read here, and so long as it keeps coming the link lives.
    // No probe goes out behind it: the probe's answer would come only after
    // the rest of that reply, and libssh2 before 1.11 gives up such a wait
    // after 60 s (the channels of the connection are then out of step). The
    // keep-alives, which libssh2 does not wait for, tell a frozen link.
    if (!sondando && (!canaisPorFechar.empty() || !canaisDesistidos.empty())) {
        recolherCanais();
        descartarDesistidos();
        if (!canaisPorFechar.empty() || !canaisDesistidos.empty())
            return vigiar();
    }
    // While idle nobody reads the socket otherwise: the probe reads its own
    // answer. It goes out after a period of silence and must be answered
    // within the keep-alive limit, so a frozen appliance is known before the
    // next request rather than by it. It goes out too as soon as the
    // appliance sent something: a server that asks for a sign of life (its
    // own keep-alive) ends the connection when the answer does not come
    // within its interval, and libssh2 answers only what it reads.
    if (sondando || (p.revents & POLLIN) || relogioDaConexao.elapsed() - ultimoSinal >= limites.intervaloDeVidaMs)
        return sondar();
    return true;
}

TransporteSsh::Espera TransporteSsh::esperar(const QDeadlineTimer& prazo, bool vigiando)
{
    if (foiInterrompido())
        return Espera::Abandonada;
    if (prazo.hasExpired())
        return Espera::Prazo;
    if (vigiando && !vigiar())
        return Espera::Perdida;
    // Whatever waits, what arrives for the channels given up is dropped as
    // it comes rather than piling up inside libssh2.
    const qint64 antes = bytesRecebidos;
    descartarDesistidos();
    if (bytesRecebidos != antes && !foiInterrompido())
        return Espera::Pronta; // read just now: what came for the caller waits inside libssh2
    const qint64 resta = prazo.remainingTime();
    const int ms = resta < 0 ? ssh::kEsperaDoFluxoMs : int(std::min<qint64>(resta, ssh::kEsperaDoFluxoMs));
    if (!esperarNoSoquete(ms)) {
        perder();
        return Espera::Perdida;
    }
    if (foiInterrompido())
        return Espera::Abandonada;
    return Espera::Pronta;
}

} // namespace zuna
