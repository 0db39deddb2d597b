// The SSH transport's channels: a channel's opening, the openings that go
// out again (a refusal while channels close, libssh2 giving up on a slow
// link), the start of its command, and its close.
#include "core/TransporteSsh.h"

#include "core/CanaisSsh.h"
#include "core/Comando.h"
#include "core/TransporteSshComum.h"

#include <libssh2.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace zuna {

namespace {

// The window a channel is opened with. From then on the client grants the
// window itself (see Recepcao), as JanelaDeRecepcao steers it.
constexpr qsizetype kJanelaInicial = 4096;
constexpr int kPacoteDoCanal = 32768;
// How long closing a channel waits for the appliance to confirm.
constexpr int kFechamentoMs = 250;
// A refused channel opening while channels are closing: the first pause
// before it goes out again (each next one twice as long, up to the longest),
// and for how long after the last close it is tried. OpenSSH lets the
// session go right after it took the close in: an opening that reaches it
// later is served.
constexpr qint64 kPrimeiraPausaDeSessaoMs = 5;
constexpr qint64 kMaiorPausaDeSessaoMs = 500;
constexpr qint64 kInsistenciaDeSessaoMs = 3000;

QString semConexao() { return QStringLiteral("Sem conexão com o equipamento."); }

// Validates the line before anything is sent.
bool linhaAceitavel(const QString& comando, QString* erro)
{
    if (comando::temCaractereNulo(comando)) {
        *erro = QStringLiteral("O comando tem um caractere nulo e não pode ser enviado ao equipamento.");
        return false;
    }
    const qsizetype tamanho = comando::tamanhoNoEnvio(comando);
    if (tamanho > comando::kMaiorLinhaDeComando) {
        *erro = comando::motivoDaLinhaGrande(tamanho);
        return false;
    }
    return true;
}

} // namespace

ssh::Reabertura ssh::decidirReabertura(const AberturaFalhou& f)
{
    const bool largou = f.rc == LIBSSH2_ERROR_TIMEOUT || f.rc == LIBSSH2_ERROR_SOCKET_NONE;
    // libssh2 gave the opening up (its own 60 s, or -1 when the answer to an
    // opening it gave up earlier came meanwhile) while the link still brings
    // bytes, whatever channel they are for: slow, not lost.
    if (largou && f.msDesdeOUltimoByte < f.intervaloDeVidaMs)
        return Reabertura::DepoisDoSilencio;
    // libssh2 gave up the opening itself on a link that has brought nothing
    // for a while: gone.
    if ((falhaDaConexao(f.rc) || largou) && f.rc != LIBSSH2_ERROR_CHANNEL_FAILURE)
        return Reabertura::Perdida;
    const bool fechando = f.canaisFechando
        || (f.msDesdeOUltimoFechamento >= 0 && f.msDesdeOUltimoFechamento < kInsistenciaDeSessaoMs);
    if (f.rc == LIBSSH2_ERROR_CHANNEL_FAILURE && f.insistir && fechando && !f.insistenciaAcabou)
        return Reabertura::DepoisDaPausa;
    return Reabertura::Recusada;
}

LIBSSH2_CHANNEL* TransporteSsh::abrirSessao(QString* erro, bool insistir)
{
    const QDeadlineTimer sempre(QDeadlineTimer::Forever);
    // A server that allows few sessions at a time (MaxSessions) lets a
    // closed one go only a moment after the close: an opening in that
    // moment is refused. While channels of this connection are closing, or
    // were closed a moment ago, a refused opening waits a little (a little
    // longer each time) and goes out again.
    qint64 pausaMs = kPrimeiraPausaDeSessaoMs;
    QDeadlineTimer insistencia(kInsistenciaDeSessaoMs);
    for (;;) {
        LIBSSH2_CHANNEL* canal =
            libssh2_channel_open_ex(sessaoSsh, "session", 7, kJanelaInicial, kPacoteDoCanal, nullptr, 0);
        if (canal)
            return canal;
        const int rc = libssh2_session_last_errno(sessaoSsh);
        if (rc != LIBSSH2_ERROR_EAGAIN) {
            ssh::AberturaFalhou falha;
            falha.rc = rc;
            falha.msDesdeOUltimoByte = relogioDaConexao.elapsed() - ultimoByte;
            falha.intervaloDeVidaMs = limites.intervaloDeVidaMs;
            falha.canaisFechando = !canaisPorFechar.empty() || !canaisDesistidos.empty();
            falha.msDesdeOUltimoFechamento = ultimoFechamento >= 0 ? relogioDaConexao.elapsed() - ultimoFechamento : -1;
            falha.insistir = insistir;
            falha.insistenciaAcabou = insistencia.hasExpired();
            switch (ssh::decidirReabertura(falha)) {
            case ssh::Reabertura::DepoisDoSilencio: {
                // The answer to this opening still comes and would cut a new
                // opening short, so it is waited out first: until the link
                // falls quiet for longer than its own pauses, taking in what
                // comes meanwhile (a shorter wait sends the next opening ahead
                // of that answer, which then cuts it short, and so on); then
                // the opening goes out again, for as long as the link keeps
                // delivering. Whether it still lives is judged meanwhile by
                // its last byte and the keep-alives (vigiar).
                const qint64 quietoMs = quietoAlem(2000);
                while (relogioDaConexao.elapsed() - ultimoByte < quietoMs) {
                    if (desistiu()) {
                        *erro = mensagemDeDesistencia();
                        return nullptr;
                    }
                    const Espera e = esperar(QDeadlineTimer(ssh::kEsperaDoFluxoMs));
                    if (e == Espera::Abandonada || e == Espera::Perdida) {
                        *erro = e == Espera::Abandonada ? ssh::encerrada() : mensagemDePerda();
                        return nullptr;
                    }
                }
                continue;
            }
            case ssh::Reabertura::Perdida:
                perder();
                *erro = mensagemDePerda();
                return nullptr;
            case ssh::Reabertura::DepoisDaPausa: {
                const QDeadlineTimer pausa(pausaMs);
                pausaMs = std::min(2 * pausaMs, kMaiorPausaDeSessaoMs);
                while (!pausa.hasExpired()) {
                    if (desistiu()) {
                        *erro = mensagemDeDesistencia();
                        return nullptr;
                    }
                    recolherCanais();
                    const Espera e = esperar(pausa);
                    if (e == Espera::Abandonada || e == Espera::Perdida) {
                        *erro = e == Espera::Abandonada ? ssh::encerrada() : mensagemDePerda();
                        return nullptr;
                    }
                }
                continue;
            }
            case ssh::Reabertura::Recusada:
                break;
            }
            *erro = QStringLiteral("O equipamento não abriu o canal de comando.");
            return nullptr;
        }
        const Espera e = esperar(sempre);
        if (e != Espera::Pronta) {
            *erro = e == Espera::Abandonada ? ssh::encerrada() : mensagemDePerda();
            return nullptr;
        }
    }
}

LIBSSH2_CHANNEL* TransporteSsh::abrirCanal(const QString& comando, QString* erro, bool* iniciou, bool reservarOutro)
{
    *iniciou = false;
    if (!linhaAceitavel(comando, erro))
        return nullptr;
    if (perdida) {
        *erro = mensagemDePerda();
        return nullptr;
    }
    if (!sessaoSsh && !religarNoProximo) {
        *erro = semConexao();
        return nullptr;
    }
    if (foiInterrompido()) {
        *erro = ssh::encerrada();
        return nullptr;
    }
    // The appliance closed the connection while nothing was asked of it
    // (found now, or by the idle watch): a new one, with the same login.
    if (sessaoSsh && !sondando && login.guardado() && fechadaPeloEquipamento()) {
        largar();
        religarNoProximo = true;
    }
    if (!sessaoSsh && !religar(erro))
        return nullptr;
    if (!concluirSondagem() && !(fechadaAoAbrir() && religar(erro))) {
        if (erro->isEmpty())
            *erro = foiInterrompido() ? ssh::encerrada() : mensagemDePerda();
        return nullptr;
    }
    // What requests given up still send would hold this one up for long
    // (a link that slowed down while a stream ran): a new connection is
    // quicker than waiting behind it, and the old one goes with all of it.
    recolherCanais();
    descartarDesistidos();
    if (esperaPorDesistidosLonga() && !religar(erro))
        return nullptr;
    // A channel opened in advance goes first: its command goes out at once,
    // whatever is still on its way ahead of it.
    LIBSSH2_CHANNEL* canal = std::exchange(canalDeReserva, nullptr);
    // Otherwise what the appliance still sends on channels given up earlier
    // (a slow command's reply, a stopped stream's output) is taken in first:
    // a channel opening waited behind it, past libssh2's own limit, would be
    // given up by libssh2.
    QString semReligar;
    if (!canal && !esvaziarCanais(&semReligar)) {
        *erro = !semReligar.isEmpty() ? semReligar
            : foiInterrompido()       ? ssh::encerrada()
            : perdida || !sessaoSsh   ? mensagemDePerda()
                                      : mensagemDeDesistencia();
        return nullptr;
    }
    // The appliance's silence counts from the start of each operation; a
    // keep-alive still unanswered keeps counting.
    if (!lembreteSemResposta()) {
        ultimoSinal = relogioDaConexao.elapsed();
        ultimoLembrete = -1;
    }
    exigirSinal = false;
    const QDeadlineTimer sempre(QDeadlineTimer::Forever);
    auto interrompida = [&](Espera e) { *erro = e == Espera::Abandonada ? ssh::encerrada() : mensagemDePerda(); };
    if (!canal) {
        canal = abrirSessao(erro);
        if (!canal && fechadaAoAbrir()) {
            erro->clear();
            if (!religar(erro))
                return nullptr;
            canal = abrirSessao(erro);
        }
        if (!canal)
            return nullptr;
    }
    if (reservarOutro && !canalDeReserva) {
        // Opened before the command starts, while nothing of it is on its
        // way yet. Without it (the appliance refused a second channel) the
        // command runs all the same.
        QString semReserva;
        canalDeReserva = abrirSessao(&semReserva, false);
        if (!canalDeReserva && !sessaoSsh) {
            *erro = semReserva;
            return nullptr;
        }
        if (!canalDeReserva && foiInterrompido()) {
            *erro = ssh::encerrada();
            canaisPorFechar.push_back(canal);
            return nullptr;
        }
    }
    const QByteArray texto = textoRemoto(comando);
    // Once the exec request has left (libssh2 then waits to read the
    // appliance's word, not to write), the appliance may run the command
    // even if its word never comes: a session closed or a link lost from
    // here says the command may have started.
    bool pedidoEnviado = false;
    int rc;
    while ((rc = libssh2_channel_process_startup(canal, "exec", 4, texto.constData(), unsigned(texto.size())))
           == LIBSSH2_ERROR_EAGAIN) {
        if (!(libssh2_session_block_directions(sessaoSsh) & LIBSSH2_SESSION_BLOCK_OUTBOUND))
            pedidoEnviado = true;
        const Espera e = esperar(sempre);
        if (e != Espera::Pronta) {
            interrompida(e);
            *iniciou = pedidoEnviado;
            if (sessaoSsh)
                canaisPorFechar.push_back(canal);
            return nullptr;
        }
    }
    // libssh2 stopped waiting for the appliance's word on the exec request
    // (its own limit) on a link that may be merely slow: the command may well
    // run, so its channel is read like any other; the keep-alives and the
    // command's limits decide from here.
    if (rc == LIBSSH2_ERROR_TIMEOUT || rc == LIBSSH2_ERROR_SOCKET_NONE)
        rc = 0;
    if (rc != 0) {
        if (ssh::falhaDaConexao(rc) && rc != LIBSSH2_ERROR_CHANNEL_REQUEST_DENIED) {
            perder();
            *erro = mensagemDePerda();
            *iniciou = pedidoEnviado;
            return nullptr;
        }
        if (libssh2_channel_free(canal) == LIBSSH2_ERROR_EAGAIN)
            canaisPorFechar.push_back(canal);
        *erro = QStringLiteral("O equipamento recusou o comando.");
        return nullptr;
    }
    *iniciou = true;
    return canal;
}

void TransporteSsh::fecharCanal(LIBSSH2_CHANNEL* canal, int* codigo, unsigned long ajustePendente)
{
    if (!sessaoSsh)
        return; // the connection went away and took the channel with it
    // Ask the appliance to close and wait briefly for its confirmation. A
    // command that is still running (a silent one that outlived its limit,
    // a stopped stream) may keep the appliance from confirming until it ends;
    // such a channel is set aside and freed by a later operation, so that no
    // caller ever waits for it.
    QDeadlineTimer prazo(kFechamentoMs);
    // A grant libssh2 has not sent whole yet goes first: libssh2 sends
    // nothing else before it.
    ssh::Recepcao recepcao(canal, ajustePendente);
    recepcao.conceder(sessaoSsh, 0);
    while (recepcao.pendente && !foiInterrompido() && !prazo.hasExpired()
           && esperarNoSoquete(int(std::max<qint64>(prazo.remainingTime(), 1))))
        recepcao.conceder(sessaoSsh, 0);
    int rc = libssh2_channel_close(canal);
    while (rc == LIBSSH2_ERROR_EAGAIN && !foiInterrompido() && !prazo.hasExpired()) {
        if (!esperarNoSoquete(int(std::max<qint64>(prazo.remainingTime(), 1))))
            break;
        rc = libssh2_channel_close(canal);
    }
    ultimoFechamento = relogioDaConexao.elapsed();
    if (rc == LIBSSH2_ERROR_EAGAIN) {
        canaisPorFechar.push_back(canal);
    } else {
        *codigo = libssh2_channel_get_exit_status(canal);
        if (libssh2_channel_free(canal) == LIBSSH2_ERROR_EAGAIN)
            canaisPorFechar.push_back(canal);
    }
}

void TransporteSsh::recolherCanais()
{
    std::vector<LIBSSH2_CHANNEL*> ainda;
    for (LIBSSH2_CHANNEL* c : canaisPorFechar) {
        if (libssh2_channel_free(c) == LIBSSH2_ERROR_EAGAIN)
            ainda.push_back(c);
    }
    if (ainda.size() != canaisPorFechar.size())
        ultimoFechamento = relogioDaConexao.elapsed();
    canaisPorFechar.swap(ainda);
}

} // namespace zuna
