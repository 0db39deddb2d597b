// The channels of requests given up (a command too slow or too large, a
// stream stopped): what the appliance still sends on them is taken in and
// dropped until each one's end comes, and what is still to come of them is
// counted, ahead of the answer to any later request.
#include "core/TransporteSsh.h"

#include "core/TransporteSshComum.h"

#include <QMutexLocker>

#include <libssh2.h>

#include <algorithm>

namespace zuna {

RestoDesistido TransporteSsh::restoDesistido() const
{
    QMutexLocker trava(&travaDoResto);
    return resto;
}

void TransporteSsh::anotarResto()
{
    // Only what still comes: a channel whose end never comes (an appliance
    // that keeps it open) holds nothing up once it fell quiet.
    RestoDesistido r;
    const qint64 quieto = quietoAlem(500);
    for (const CanalDesistido& c : canaisDesistidos) {
        if (!c.esperado || relogioDaConexao.elapsed() - c.ultimoDado >= quieto)
            continue;
        if (!r.bilhete)
            r.bilhete = c.bilhete;
        r.bytes += aCaminhoNoElo(c);
    }
    QMutexLocker trava(&travaDoResto);
    resto = r;
}
void TransporteSsh::desistirDoCanal(LIBSSH2_CHANNEL* canal, unsigned long ajustePendente, qint64 milesimosNoElo,
                                    bool chegando)
{
    if (!sessaoSsh)
        return; // the connection went away and took the channel with it
    canaisDesistidos.push_back(
        {canal, false, true, pedidoAtual, relogioDaConexao.elapsed(), ajustePendente, 0, milesimosNoElo, chegando});
    descartarDesistidos();
}

void TransporteSsh::descartarDesistidos()
{
    // Never while a packet of another operation is half sent: libssh2 would
    // finish that one in place of what is asked here.
    if (!sessaoSsh || canaisDesistidos.empty()
        || (libssh2_session_block_directions(sessaoSsh) & LIBSSH2_SESSION_BLOCK_OUTBOUND)) {
        anotarResto();
        return;
    }
    // Nothing more is granted on them: the appliance sends at most what the
    // window still let it when the request was given up. What comes is read
    // as far as libssh2 hands it out without granting more; the rest goes
    // with the channel.
    char lixo[16384];
    for (auto it = canaisDesistidos.begin(); it != canaisDesistidos.end();) {
        LIBSSH2_CHANNEL* c = it->canal;
        // A grant libssh2 has not sent whole yet goes first (see Recepcao).
        ssh::Recepcao recepcao(c, it->ajustePendente);
        recepcao.conceder(sessaoSsh, 0);
        it->ajustePendente = recepcao.pendente;
        if (!it->fechamentoEnviado && !it->ajustePendente) {
            // The close goes out once; libssh2 counts it as done at the next
            // packet of any channel, so its end is watched here instead.
            const int rc = libssh2_channel_close(c);
            it->fechamentoEnviado = rc != LIBSSH2_ERROR_EAGAIN;
        }
        for (const int fluxo : {0, int(SSH_EXTENDED_DATA_STDERR)}) {
            while (recepcao.ler(fluxo, lixo, sizeof lixo) > 0) {
                it->ultimoDado = relogioDaConexao.elapsed();
                it->trouxe = true;
            }
        }
        // What came and could not be read counts as having come too.
        unsigned long naFila = 0;
        libssh2_channel_window_read_ex(c, &naFila, nullptr);
        if (qint64(naFila) > it->naFila) {
            it->ultimoDado = relogioDaConexao.elapsed();
            it->trouxe = true;
        }
        it->naFila = qint64(naFila);
        // Its end came (the appliance's end of file or close): everything it
        // sent before is in, nothing more of it is on its way. What libssh2
        // still holds of it goes with the channel.
        if (it->fechamentoEnviado && (libssh2_channel_eof(c) != 0 || libssh2_channel_wait_eof(c) == 0)) {
            if (libssh2_channel_free(c) == LIBSSH2_ERROR_EAGAIN)
                canaisPorFechar.push_back(c);
            ultimoFechamento = relogioDaConexao.elapsed();
            it = canaisDesistidos.erase(it);
            continue;
        }
        ++it;
    }
    anotarResto();
}

bool TransporteSsh::esvaziarCanais(QString* erro)
{
    // For as long as the appliance sends, however slowly: an opening sent
    // behind the rest of a given-up reply would wait for all of it. The link
    // counts as quiet after a pause well beyond those it has been making
    // between its bytes (a few tenths of a second on a good link, seconds on
    // a slow one). A channel whose end has not come by then (an appliance
    // that keeps it open while its command runs on in silence) is waited
    // for once, never again.
    const qint64 quietoMs = quietoAlem(500);
    recolherCanais();
    descartarDesistidos();
    auto esperando = [this] {
        return std::any_of(canaisDesistidos.begin(), canaisDesistidos.end(),
                           [](const CanalDesistido& c) { return c.esperado; });
    };
    while (sessaoSsh && esperando()) {
        if (desistiu())
            return false;
        // The link slowed down meanwhile: as in abrirCanal.
        if (esperaPorDesistidosLonga())
            return religar(erro);
        if (relogioDaConexao.elapsed() - ultimoByte >= quietoMs) {
            for (CanalDesistido& c : canaisDesistidos)
                c.esperado = false;
            anotarResto();
            break;
        }
        const Espera e = esperar(QDeadlineTimer(ssh::kEsperaDoFluxoMs));
        if (e == Espera::Abandonada || e == Espera::Perdida)
            return false;
        recolherCanais();
    }
    return sessaoSsh != nullptr;
}

} // namespace zuna
