// The SSH transport's connection: the TCP socket and its options, the
// handshake and the appliance's host key, the settings and the clock of the
// last byte, and the connection's end (goodbye, loss, abandonment). The login
// is in AutenticacaoSsh.cpp, the waits and keep-alives in VigiaDaConexao.cpp,
// a channel's opening in CanaisSsh.cpp and its drain once given up in
// CanaisDesistidos.cpp, a command's run in ExecucaoSsh.cpp, a stream in
// FluxoSsh.cpp, a new connection in place of this one in Religacao.cpp.
#include "core/TransporteSsh.h"

#include "core/AlgoritmosSsh.h"
#include "core/Comando.h"
#include "core/GuardaDeMemoria.h"
#include "core/MotivosDoLogin.h"
#include "core/TransporteSshComum.h"
#include "core/VigiaDaConexao.h"

#include <QMutexLocker>

#include <libssh2.h>
#include <openssl/crypto.h>

#include <atomic>
#include <cerrno>
#include <chrono>

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

namespace zuna {

namespace {

// How long the goodbye may take when disconnecting.
constexpr int kDespedidaMs = 2000;

QMutex& travaDosAjustes()
{
    static QMutex trava;
    return trava;
}

AjustesDoTransporte& ajustesGuardados()
{
    static AjustesDoTransporte a;
    return a;
}

// libssh2 reads the socket through this, so that the time of the last byte
// from the appliance is known, and so that a connect past its deadline (or
// an abandoned connection) stops reading even while a peer keeps sending.
LIBSSH2_RECV_FUNC(receber)
{
    auto* transporte = static_cast<TransporteSsh*>(*abstract);
    if (transporte->leituraSuspensa())
        return -EAGAIN;
    const ssize_t n = ::recv(socket, buffer, length, flags);
    if (n < 0 && errno == ECONNRESET)
        transporte->fimDoOutroLado(); // closed with bytes of ours unread
    if (n < 0)
        return errno == EINTR ? -EAGAIN : -errno;
    if (n > 0)
        transporte->guardarAntesDaChave(static_cast<const char*>(buffer), n);
    if (n > 0 && !transporte->recebeu(n))
        return -ECONNABORTED;
    if (n == 0 && length > 0)
        transporte->fimDoOutroLado();
    return n;
}

// The appliance's SSH disconnect message: its words say why it ended a login.
LIBSSH2_DISCONNECT_FUNC(ouvirDespedida)
{
    (void)session, (void)reason, (void)language, (void)language_len;
    auto* transporte = static_cast<TransporteSsh*>(*abstract);
    if (message && message_len > 0)
        transporte->guardarDespedida(QByteArray(message, message_len));
}

// While a connection is freed nothing more goes over its socket.
LIBSSH2_RECV_FUNC(naoReceber)
{
    (void)socket, (void)buffer, (void)length, (void)flags, (void)abstract;
    return -ECONNABORTED;
}

LIBSSH2_SEND_FUNC(naoEnviar)
{
    (void)socket, (void)buffer, (void)length, (void)flags, (void)abstract;
    return -EPIPE;
}

// While what libssh2 still holds of a link found broken is taken in: the
// socket has nothing more ("try again"), so libssh2 hands out the packets it
// already read; what it would send meanwhile (a window adjustment) goes
// nowhere and counts as sent, so that it never stands in the way.
LIBSSH2_RECV_FUNC(nadaMaisNoSoquete)
{
    (void)socket, (void)buffer, (void)length, (void)flags, (void)abstract;
    return -EAGAIN;
}

LIBSSH2_SEND_FUNC(descartarEnvio)
{
    (void)socket, (void)buffer, (void)flags, (void)abstract;
    return ssize_t(length);
}

// Frees an SSH connection whole, at once. libssh2 first closes every channel
// still open, and for one whose close the appliance has not confirmed yet it
// waits for that confirmation. That wait must fail at once: when it is cut
// short instead (a read that says "try again", as `receber` does for an
// abandoned or interrupted connection, ends libssh2's wait with a timeout)
// libssh2_session_free returns without freeing anything, and the session and
// its channels stay allocated for good. With every read and write failing,
// libssh2 gives up each close and frees everything in one call.
void liberarSessao(LIBSSH2_SESSION* sessao)
{
    libssh2_session_callback_set(sessao, LIBSSH2_CALLBACK_RECV, reinterpret_cast<void*>(&naoReceber));
    libssh2_session_callback_set(sessao, LIBSSH2_CALLBACK_SEND, reinterpret_cast<void*>(&naoEnviar));
    libssh2_session_set_blocking(sessao, 0);
    libssh2_session_free(sessao); // frees the channels set aside too
}

} // namespace

void TransporteSsh::liberarSessaoSsh(LIBSSH2_SESSION* sessao)
{
    liberarSessao(sessao);
}

qint64 TransporteSsh::agoraMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

namespace {
std::atomic<TransporteSsh::Relogio> relogioDoUltimoByte{&TransporteSsh::agoraMs};
} // namespace

void TransporteSsh::definirRelogio(Relogio relogio)
{
    relogioDoUltimoByte.store(relogio ? relogio : &TransporteSsh::agoraMs);
}

qint64 TransporteSsh::agoraNoRelogio()
{
    return relogioDoUltimoByte.load()();
}
AjustesDoTransporte TransporteSsh::ajustes()
{
    QMutexLocker trava(&travaDosAjustes());
    return ajustesGuardados();
}

void TransporteSsh::definirAjustes(const AjustesDoTransporte& a)
{
    QMutexLocker trava(&travaDosAjustes());
    ajustesGuardados() = a;
}

QString TransporteSsh::mensagemDePerda()
{
    return QStringLiteral("A conexão com o equipamento foi perdida. Entre de novo para continuar.");
}
TransporteSsh::TransporteSsh()
{
    memoria::guardarMemoriaDeRespostas();
    libssh2_init(0);
    limites = ajustes();
}

TransporteSsh::~TransporteSsh()
{
    desconectar();
    libssh2_exit();
}

void TransporteSsh::liberarEstadoDoFio()
{
    OPENSSL_thread_stop();
}

bool TransporteSsh::conectado() const
{
    return sessaoSsh != nullptr || religarNoProximo;
}

QByteArray TransporteSsh::textoRemoto(const QString& comando)
{
    return (QStringLiteral("sh -c ") + comando::citarArgumento(comando)).toUtf8();
}

void TransporteSsh::interromper()
{
    QMutexLocker trava(&travaDoSoquete);
    interrompido.store(1, std::memory_order_relaxed);
    if (soquete >= 0)
        ::shutdown(soquete, SHUT_RDWR);
}

quint64 TransporteSsh::abandonar()
{
    QMutexLocker trava(&travaDoSoquete);
    const quint64 n = abandonoPedido.load(std::memory_order_relaxed) + 1;
    abandonoPedido.store(n, std::memory_order_relaxed);
    if (soquete >= 0)
        ::shutdown(soquete, SHUT_RDWR);
    return n;
}

void TransporteSsh::retomar(quint64 abandono)
{
    desconectar();
    QMutexLocker trava(&travaDoSoquete);
    // A later abandonment (a second logout queued behind) stays in force.
    if (abandonoAtendido.load(std::memory_order_relaxed) < abandono)
        abandonoAtendido.store(abandono, std::memory_order_relaxed);
}

bool TransporteSsh::leituraSuspensa() const
{
    return foiInterrompido() || prazoDaConexao.hasExpired();
}

void TransporteSsh::fecharSoquete()
{
    QMutexLocker trava(&travaDoSoquete);
    if (soquete >= 0) {
        ::close(soquete);
        soquete = -1;
    }
}

void TransporteSsh::desconectar()
{
    if (sessaoSsh) {
        if (!perdida && !foiInterrompido()) {
            // A goodbye, for as long as the appliance takes to accept it.
            libssh2_session_set_blocking(sessaoSsh, 0);
            QDeadlineTimer prazo(kDespedidaMs);
            while (libssh2_session_disconnect_ex(sessaoSsh, SSH_DISCONNECT_BY_APPLICATION, "ate logo", "")
                       == LIBSSH2_ERROR_EAGAIN
                   && !prazo.hasExpired() && esperarNoSoquete(int(std::min<qint64>(prazo.remainingTime(), 100)))) {
            }
        }
        {
            QMutexLocker trava(&travaDoSoquete);
            if (soquete >= 0)
                ::shutdown(soquete, SHUT_RDWR);
        }
        liberarSessao(sessaoSsh);
        sessaoSsh = nullptr;
        canaisPorFechar.clear();
        canaisDesistidos.clear();
        anotarResto();
        canalDeReserva = nullptr;
    }
    sondando = false;
    orcamentoDeEntrada = -1;
    perdida = false;
    religarNoProximo = false;
    login.apagar();
    for (QByteArray& reserva : reservas)
        reserva = QByteArray();
    fecharSoquete();
}

void TransporteSsh::perder()
{
    // An abandoned connection is not lost: it is being closed on purpose.
    if (!sessaoSsh || perdida || foiInterrompido())
        return;
    perdida = true;
    largar();
}

void TransporteSsh::largar()
{
    if (!sessaoSsh)
        return;
    // Nothing more is said to a peer that is gone.
    {
        QMutexLocker trava(&travaDoSoquete);
        if (soquete >= 0)
            ::shutdown(soquete, SHUT_RDWR);
    }
    liberarSessao(sessaoSsh);
    sessaoSsh = nullptr;
    canaisPorFechar.clear();
    canaisDesistidos.clear();
    anotarResto();
    canalDeReserva = nullptr;
    sondando = false;
    // The read buffers stay: the command that found the loss may already hold
    // its whole answer in them. They go with the next conectar or desconectar.
    fecharSoquete();
}

void TransporteSsh::deixarOSoquete()
{
    if (!sessaoSsh)
        return;
    libssh2_session_callback_set(sessaoSsh, LIBSSH2_CALLBACK_RECV, reinterpret_cast<void*>(&nadaMaisNoSoquete));
    libssh2_session_callback_set(sessaoSsh, LIBSSH2_CALLBACK_SEND, reinterpret_cast<void*>(&descartarEnvio));
}

int TransporteSsh::conectarSoquete(const QString& equipamento, int porta, QString* erro, const QDeadlineTimer& prazo)
{
    addrinfo dicas{};
    dicas.ai_socktype = SOCK_STREAM;
    addrinfo* lista = nullptr;
    const QByteArray no = equipamento.toUtf8();
    const QByteArray servico = QByteArray::number(porta);
    if (getaddrinfo(no.constData(), servico.constData(), &dicas, &lista) != 0 || !lista) {
        if (lista)
            freeaddrinfo(lista);
        if (erro) *erro = QStringLiteral("Não encontrei o equipamento \"%1\" na rede.").arg(equipamento);
        return -1;
    }

    int fd = -1;
    for (addrinfo* a = lista; a && !foiInterrompido() && !prazo.hasExpired(); a = a->ai_next) {
        const int s = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
        if (s < 0)
            continue;
        {
            QMutexLocker trava(&travaDoSoquete);
            if (foiInterrompido()) {
                ::close(s);
                break;
            }
            soquete = s;
        }
        // Connect without blocking, so that the wait can be cut short.
        const int flags = ::fcntl(s, F_GETFL, 0);
        ::fcntl(s, F_SETFL, flags | O_NONBLOCK);
        bool ligou = ::connect(s, a->ai_addr, a->ai_addrlen) == 0;
        if (!ligou && errno == EINPROGRESS) {
            QDeadlineTimer limite(kSilencioPadraoMs);
            while (!foiInterrompido() && !limite.hasExpired() && !prazo.hasExpired()) {
                pollfd p{s, POLLOUT, 0};
                const int n = ::poll(&p, 1, 100);
                if (n < 0 && errno != EINTR)
                    break;
                if (n > 0) {
                    int falha = 0;
                    socklen_t t = sizeof falha;
                    ligou = ::getsockopt(s, SOL_SOCKET, SO_ERROR, &falha, &t) == 0 && falha == 0;
                    break;
                }
            }
        }
        if (ligou && !foiInterrompido()) {
            ::fcntl(s, F_SETFL, flags);
            fd = s;
            break;
        }
        fecharSoquete();
    }
    freeaddrinfo(lista);
    if (fd < 0 && erro) {
        *erro = foiInterrompido()
                    ? ssh::encerrada()
                    : QStringLiteral("O equipamento %1 não aceitou a conexão na porta %2.")
                          .arg(equipamento, QString::number(porta));
    }
    return fd;
}

bool TransporteSsh::conectar(const QString& equipamento, int porta, const QString& usuario, const QString& senha,
                             QString* erro)
{
    return conectarAte(equipamento, porta, usuario, senha, erro, QDeadlineTimer(ajustes().prazoDeConexaoMs));
}

bool TransporteSsh::conectarAte(const QString& equipamento, int porta, const QString& usuario,
                                const QString& senha, QString* erro, QDeadlineTimer prazo)
{
    desconectar();
    religou = false;
    semReligacao = false;
    equipamentoFechou = false;
    limites = ajustes();
    chave = ChaveDoEquipamento();
    const int efetiva = (porta >= 1 && porta <= 65535) ? porta : 22;
    const QString foraDoPrazo =
        QStringLiteral("O equipamento não completou a conexão em %1 s. Confira o endereço e a porta e tente de novo.")
            .arg(ssh::segundos(limites.prazoDeConexaoMs));
    auto falhar = [&](const QString& mensagem) {
        prazoDaConexao = QDeadlineTimer(QDeadlineTimer::Forever);
        desconectar();
        if (erro) *erro = foiInterrompido() ? ssh::encerrada() : prazo.hasExpired() ? foraDoPrazo : mensagem;
        return false;
    };
    if (foiInterrompido())
        return falhar(ssh::encerrada());

    QString mensagem;
    if (conectarSoquete(equipamento, efetiva, &mensagem, prazo) < 0)
        return falhar(mensagem);

    const int um = 1;
    ::setsockopt(soquete, IPPROTO_TCP, TCP_NODELAY, &um, sizeof um);
    // The kernel's own probes notice a link that died while the client is idle.
    const int ocioso = 30, intervalo = 10, tentativas = 3;
    ::setsockopt(soquete, SOL_SOCKET, SO_KEEPALIVE, &um, sizeof um);
    ::setsockopt(soquete, IPPROTO_TCP, TCP_KEEPIDLE, &ocioso, sizeof ocioso);
    ::setsockopt(soquete, IPPROTO_TCP, TCP_KEEPINTVL, &intervalo, sizeof intervalo);
    ::setsockopt(soquete, IPPROTO_TCP, TCP_KEEPCNT, &tentativas, sizeof tentativas);

    sessaoSsh = libssh2_session_init_ex(nullptr, nullptr, nullptr, this);
    if (!sessaoSsh)
        return falhar(QStringLiteral("Não consegui iniciar a conversa segura."));
    libssh2_session_callback_set(sessaoSsh, LIBSSH2_CALLBACK_RECV, reinterpret_cast<void*>(&receber));
    despedidaDoEquipamento.clear();
    libssh2_session_callback_set(sessaoSsh, LIBSSH2_CALLBACK_DISCONNECT, reinterpret_cast<void*>(&ouvirDespedida));
    libssh2_session_set_blocking(sessaoSsh, 0);
#if LIBSSH2_VERSION_NUM >= 0x010b00
    // libssh2 never gives up a wait on its own: the keep-alives and each
    // request's limits decide (a day is "never" here).
    libssh2_session_set_read_timeout(sessaoSsh, 24L * 3600);
#endif
    relogioDaConexao.start();
    ritmo.zerar();
    ultimoByteMs.store(0, std::memory_order_relaxed);
    ultimoSinal = 0;
    ultimoFechamento = -1;
    ultimoByte = 0;
    pausaDoElo = 0;
    ultimoLembrete = -1;
    ultimoEnvioDeLembrete = -ssh::kIntervaloDoLembreteMs;
    lembretePendente = false;
    exigirSinal = false;
    sondando = false;
    prazoDaConexao = prazo;

    // The algorithms OpenSSH's client offers, and the host-key types the
    // known-hosts file holds for this address and port first.
    if (!algoritmos::preferir(sessaoSsh, chaves::tiposGuardados(equipamento, efetiva)))
        return falhar(QStringLiteral("Não consegui iniciar a conversa segura."));

    // Banner and key exchange: a peer that keeps sending lines that are not
    // an SSH banner is cut off after a bounded number of bytes (or by the
    // deadline, when it trickles).
    orcamentoDeEntrada = kMaiorEntradaAntesDaChave;
    entradaAntesDaChave.clear();
    int rc;
    while ((rc = libssh2_session_handshake(sessaoSsh, soquete)) == LIBSSH2_ERROR_EAGAIN) {
        if (esperar(prazo, false) != Espera::Pronta)
            break;
    }
    orcamentoDeEntrada = -1;
    if (rc != 0) {
        // A standard server whose lists share nothing with the client's is
        // told as such: which kind, and what each side has.
        const bool cortada = foiInterrompido() || prazo.hasExpired();
        QString motivo =
            cortada ? QString() : algoritmos::semAcordo(sessaoSsh, algoritmos::ofertaRecebida(entradaAntesDaChave));
        // A server that ended the exchange itself: its words, or its login
        // time running out on a slow link.
        if (motivo.isEmpty() && !cortada) {
            login::Desfecho d;
            d.etapa = login::Etapa::Chaves;
            d.despedida = despedidaDoEquipamento;
            d.fechadaPeloEquipamento = soqueteFechadoPeloEquipamento();
            d.eraUmServidorSsh = entradaAntesDaChave.startsWith("SSH-") || entradaAntesDaChave.contains("\nSSH-");
            d.msDesdeAConexao = relogioDaConexao.elapsed();
            motivo = login::mensagem(d);
        }
        entradaAntesDaChave = QByteArray();
        return falhar(motivo.isEmpty() ? QStringLiteral("O equipamento respondeu, mas não é um acesso seguro válido.")
                                       : motivo);
    }
    entradaAntesDaChave = QByteArray();

    // The password goes only to an appliance whose key the user trusts.
    ChaveDoEquipamento apresentada;
    if (!chaves::conferir(sessaoSsh, equipamento, efetiva, &apresentada, &mensagem))
        return falhar(mensagem);
    chave = apresentada;
    if (chave.situacao != ChaveDoEquipamento::Situacao::Confiavel)
        return falhar(chaves::mensagemDaChave(chave));

    if (!autenticar(usuario, senha, prazo, &mensagem))
        return falhar(mensagem);
    prazoDaConexao = QDeadlineTimer(QDeadlineTimer::Forever);
    login.guardar(equipamento, efetiva, usuario, senha);
    return true;
}

} // namespace zuna
