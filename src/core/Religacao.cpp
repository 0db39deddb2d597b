// The transport's new connection in place of the one in use: when the
// appliance closed it while idle, and when what given-up requests still send
// on it would hold the next request up for long on a slow link.
#include "core/TransporteSsh.h"

#include <libssh2.h>

#include <algorithm>

#include <poll.h>

namespace zuna {

namespace {

// About what the appliance sends while a new connection is made: its banner
// and key exchange, the login's answers, the first channel's opening.
constexpr qint64 kBytesDeUmaConexao = 4096;

} // namespace

QString TransporteSsh::mensagemDeReligacao()
{
    return QStringLiteral("A conexão com o equipamento foi refeita.");
}

bool TransporteSsh::fechadaPeloEquipamento() const
{
    if (soquete < 0)
        return false;
    pollfd p{soquete, POLLRDHUP, 0};
    return ::poll(&p, 1, 0) > 0 && (p.revents & (POLLRDHUP | POLLHUP | POLLERR | POLLNVAL));
}

qint64 TransporteSsh::aCaminhoNoElo(const CanalDesistido& c)
{
    // What the window still lets the appliance send.
    unsigned long chegou = 0;
    const qint64 aberta = qint64(libssh2_channel_window_read_ex(c.canal, &chegou, nullptr));
    return std::max<qint64>(aberta - qint64(chegou), 0) * c.milesimosNoElo / 1000;
}

bool TransporteSsh::esperaPorDesistidosLonga() const
{
    if (!sessaoSsh || !login.guardado())
        return false;
    // Only what is coming now: a command given up while it was silent may
    // still send what its window allows, or nothing ever; whether it does
    // is told by the link's silence (esvaziarCanais).
    const qint64 agora = relogioDaConexao.elapsed();
    qint64 bytes = 0;
    for (const CanalDesistido& c : canaisDesistidos) {
        if (c.esperado && c.trouxe)
            bytes += aCaminhoNoElo(c);
    }
    // A link that brought nothing of late has no pace to go by either.
    const qint64 espera = ritmo.msPara(bytes, agora);
    if (espera <= kMaiorEsperaPorDesistidosMs)
        return false;
    // The new connection crosses the same link: worth it only when it is in
    // well before the wait would be over, and well within its own deadline.
    const qint64 novaConexao = ritmo.msPara(kBytesDeUmaConexao, agora);
    return novaConexao >= 0 && 2 * novaConexao < espera && 3 * novaConexao < limites.prazoDeConexaoMs;
}

bool TransporteSsh::religar(QString* erro)
{
    // Copies: conectarAte lets go of the current connection and its login
    // first, and keeps them again once the new one is in.
    const QString equipamento = login.equipamento();
    const QString usuario = login.usuario();
    const int porta = login.porta();
    QString senha = login.senha();
    QString motivo;
    const bool ok = porta > 0
        && conectarAte(equipamento, porta, usuario, senha, &motivo, QDeadlineTimer(ajustes().prazoDeConexaoMs));
    LoginDaConexao::apagarTexto(senha);
    if (ok) {
        religou = true;
        return true;
    }
    if (foiInterrompido()) {
        *erro = motivo;
        return false;
    }
    // The session cannot go on without a connection: lost, as when the
    // link fails (the user sees why at the next login).
    perdida = true;
    *erro = mensagemDePerda();
    return false;
}

} // namespace zuna
