// The transport's new connection in place of the one in use: when the
// appliance closed it while idle, and when what given-up requests still send
// on it would hold the next request up for long on a slow link.
#include "core/TransporteSsh.h"

#include <QMutexLocker>

#include <libssh2.h>

#include <algorithm>
#include <utility>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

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

bool TransporteSsh::aceitaConexoes()
{
    constexpr int kPrazoMs = 5000;
    if (soquete >= 0 || !login.guardado())
        return false;
    const bool aceitou = conectarSoquete(login.equipamento(), login.porta(), nullptr, QDeadlineTimer(kPrazoMs)) >= 0;
    fecharSoquete();
    return aceitou;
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
    if (!sessaoSsh || !login.guardado() || semReligacao)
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

struct TransporteSsh::ConexaoAParte {
    LIBSSH2_SESSION* sessao = nullptr;
    int soquete = -1;
    ChaveDoEquipamento chave;
    std::vector<LIBSSH2_CHANNEL*> canaisPorFechar;
    std::vector<CanalDesistido> canaisDesistidos;
    LIBSSH2_CHANNEL* canalDeReserva = nullptr;
    AjustesDoTransporte limites;
    QElapsedTimer relogio;
    qint64 ultimoSinal = 0, ultimoByte = 0, pausaDoElo = 0, bytesRecebidos = 0;
    qint64 ultimoFechamento = -1, ultimoLembrete = -1, ultimoEnvioDeLembrete = 0, ultimoByteMs = 0;
    RitmoDoElo ritmo;
    bool lembretePendente = false;
    bool sondando = false;
};

void TransporteSsh::separar(ConexaoAParte& c)
{
    c.sessao = std::exchange(sessaoSsh, nullptr);
    {
        QMutexLocker trava(&travaDoSoquete);
        c.soquete = std::exchange(soquete, -1);
    }
    c.chave = chave;
    c.canaisPorFechar = std::exchange(canaisPorFechar, {});
    c.canaisDesistidos = std::exchange(canaisDesistidos, {});
    c.canalDeReserva = std::exchange(canalDeReserva, nullptr);
    c.limites = limites;
    c.relogio = relogioDaConexao;
    c.ultimoSinal = ultimoSinal;
    c.ultimoByte = ultimoByte;
    c.pausaDoElo = pausaDoElo;
    c.bytesRecebidos = bytesRecebidos;
    c.ultimoFechamento = ultimoFechamento;
    c.ultimoLembrete = ultimoLembrete;
    c.ultimoEnvioDeLembrete = ultimoEnvioDeLembrete;
    c.ultimoByteMs = ultimoByteMs.load(std::memory_order_relaxed);
    c.ritmo = ritmo;
    c.lembretePendente = lembretePendente;
    c.sondando = std::exchange(sondando, false);
}

void TransporteSsh::retomarAParte(ConexaoAParte& c)
{
    sessaoSsh = std::exchange(c.sessao, nullptr);
    {
        QMutexLocker trava(&travaDoSoquete);
        soquete = std::exchange(c.soquete, -1);
        // Given up meanwhile (a logout): this one goes the same way.
        if (soquete >= 0 && foiInterrompido())
            ::shutdown(soquete, SHUT_RDWR);
    }
    chave = c.chave;
    canaisPorFechar = std::move(c.canaisPorFechar);
    canaisDesistidos = std::move(c.canaisDesistidos);
    canalDeReserva = std::exchange(c.canalDeReserva, nullptr);
    limites = c.limites;
    relogioDaConexao = c.relogio;
    ultimoSinal = c.ultimoSinal;
    ultimoByte = c.ultimoByte;
    pausaDoElo = c.pausaDoElo;
    bytesRecebidos = c.bytesRecebidos;
    ultimoFechamento = c.ultimoFechamento;
    ultimoLembrete = c.ultimoLembrete;
    ultimoEnvioDeLembrete = c.ultimoEnvioDeLembrete;
    ultimoByteMs.store(c.ultimoByteMs, std::memory_order_relaxed);
    ritmo = c.ritmo;
    lembretePendente = c.lembretePendente;
    sondando = c.sondando;
    perdida = false;
    religarNoProximo = false;
    prazoDaConexao = QDeadlineTimer(QDeadlineTimer::Forever);
    orcamentoDeEntrada = -1;
    anotarResto();
}

void TransporteSsh::liberarAParte(ConexaoAParte& c)
{
    if (c.sessao) {
        if (c.soquete >= 0)
            ::shutdown(c.soquete, SHUT_RDWR);
        liberarSessaoSsh(std::exchange(c.sessao, nullptr)); // frees its channels too
    }
    if (c.soquete >= 0)
        ::close(std::exchange(c.soquete, -1));
}

bool TransporteSsh::religar(QString* erro)
{
    // Copies: conectarAte lets go of the current login first, and keeps it
    // again once the new connection is in.
    const QString equipamento = login.equipamento();
    const QString usuario = login.usuario();
    const int porta = login.porta();
    QString senha = login.senha();
    // The connection in use, if still there, stays until the new one is in:
    // without a new one, the session goes on over it.
    ConexaoAParte anterior;
    separar(anterior);
    QString motivo;
    const bool ok = porta > 0
        && conectarAte(equipamento, porta, usuario, senha, &motivo, QDeadlineTimer(ajustes().prazoDeConexaoMs));
    if (ok) {
        LoginDaConexao::apagarTexto(senha);
        liberarAParte(anterior);
        religou = true;
        return true;
    }
    if (anterior.sessao) {
        retomarAParte(anterior);
        login.guardar(equipamento, porta, usuario, senha);
        LoginDaConexao::apagarTexto(senha);
        semReligacao = true;
        if (!foiInterrompido())
            return true;
        *erro = motivo;
        return false;
    }
    LoginDaConexao::apagarTexto(senha);
    if (foiInterrompido()) {
        *erro = motivo;
        return false;
    }
    // The appliance had closed the connection, and takes no new one: the
    // session cannot go on (the user sees why at the next login).
    perdida = true;
    *erro = mensagemDePerda();
    return false;
}

} // namespace zuna
