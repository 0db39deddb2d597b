// The channels of requests given up (a command too slow or too large, a
// stream stopped): what the appliance still sends on them is taken in and
// dropped until each one's end comes, and what is still to come of them is
// counted, ahead of the answer to any later request.
#include "core/TransporteSsh.h"

#include "core/CanaisDesistidos.h"
#include "core/TransporteSshComum.h"

#include <QMutexLocker>

#include <libssh2.h>

#include <algorithm>

namespace zuna {

qint64 ssh::milesimosNoElo(qint64 noElo, qint64 saida)
{
    constexpr qint64 kSaidaQueDiz = 8192;
    if (saida < kSaidaQueDiz)
        return 1000;
    return std::clamp<qint64>(noElo * 1000 / saida, 1000, 3000);
}

qint64 ssh::aCaminhoNoElo(qint64 aberta, qint64 chegou, qint64 milesimosNoElo)
{
    return std::max<qint64>(aberta - chegou, 0) * milesimosNoElo / 1000;
}

qint64 TransporteSsh::aCaminhoNoElo(const CanalDesistido& c)
{
    // What the window still lets the appliance send.
    unsigned long chegou = 0;
    const qint64 aberta = qint64(libssh2_channel_window_read_ex(c.canal, &chegou, nullptr));
    return ssh::aCaminhoNoElo(aberta, qint64(chegou), c.milesimosNoElo);
}

bool ssh::religarCompensa(qint64 esperaMs, qint64 novaConexaoMs, qint64 maiorEsperaMs, qint64 prazoDeConexaoMs)
{
    // A link that brought nothing of late has no pace to go by.
    if (esperaMs <= maiorEsperaMs)
        return false;
    return novaConexaoMs >= 0 && 2 * novaConexaoMs < esperaMs && 3 * novaConexaoMs < prazoDeConexaoMs;
}

RestoDesistido TransporteSsh::restoDesistido() const
{
    QMutexLocker trava(&travaDoResto);
    return resto;
}

void TransporteSsh::anotarResto()
{
    const RestoDesistido r =
        ssh::restoDe(canaisDesistidos, relogioDaConexao.elapsed(), quietoAlem(500), &aCaminhoNoElo);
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
