#include "core/TransporteSsh.h"

#include "core/AlgoritmosSsh.h"
#include "core/Comando.h"
#include "core/Formatos.h"
#include "core/JanelaDeRecepcao.h"
#include "core/MotivosDoLogin.h"

#include <QCoreApplication>
#include <QMutexLocker>
#include <QTimer>

#include <libssh2.h>
#include <openssl/crypto.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace zuna {

namespace {

// The window a channel is opened with. From then on the client grants the
// window itself (see Recepcao), as JanelaDeRecepcao steers it.
constexpr qsizetype kJanelaInicial = 4096;
constexpr int kPacoteDoCanal = 32768;
// A command's read size also follows what has arrived so far: a short answer
// is read in small pieces, a large one in pieces as large as the window,
// far fewer calls into libssh2 (each of which first drains the socket).
constexpr qsizetype kBlocoComandoMinimo = 4096;
// The largest read buffer kept between commands.
constexpr qsizetype kReservaMaxima = 32 * 1024 * 1024;
constexpr qsizetype kReservaFolgada = 4 * 1024 * 1024;
constexpr qsizetype kLinhaMaxima = 1024 * 1024;
// Output that came this recently when its command was given up was still
// coming: more of it is on its way.
constexpr qint64 kSaidaChegandoMs = 1000;
constexpr int kEsperaDoFluxoMs = 200;
// More bytes than the answers to keep-alives make in a command's silence
// limit: a reply is on its way.
constexpr qint64 kAndamentoMinimo = 1024;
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
// How long the goodbye may take when disconnecting.
constexpr int kDespedidaMs = 2000;
constexpr qsizetype kMiB = 1024 * 1024;
// The shortest time between two keep-alives libssh2 sends.
constexpr int kIntervaloDoLembreteMs = 2000;

QString semConexao() { return QStringLiteral("Sem conexão com o equipamento."); }
QString encerrada() { return QStringLiteral("A conexão com o equipamento foi encerrada."); }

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

// Whether a failed libssh2 call means the SSH connection itself is gone
// (rather than one channel having failed).
bool falhaDaConexao(int rc)
{
    switch (rc) {
    case LIBSSH2_ERROR_CHANNEL_OUTOFORDER:
    case LIBSSH2_ERROR_CHANNEL_FAILURE:
    case LIBSSH2_ERROR_CHANNEL_REQUEST_DENIED:
    case LIBSSH2_ERROR_CHANNEL_UNKNOWN:
    case LIBSSH2_ERROR_CHANNEL_WINDOW_EXCEEDED:
    case LIBSSH2_ERROR_CHANNEL_PACKET_EXCEEDED:
    case LIBSSH2_ERROR_CHANNEL_CLOSED:
    case LIBSSH2_ERROR_CHANNEL_EOF_SENT:
    case LIBSSH2_ERROR_CHANNEL_WINDOW_FULL:
    case LIBSSH2_ERROR_EAGAIN:
    // libssh2 gave up its own wait for an answer: its fixed limit ran out, or
    // (older releases, as -1) a packet of another kind came first. Not yet,
    // rather than gone: the keep-alives decide whether the link still lives.
    case LIBSSH2_ERROR_TIMEOUT:
    case LIBSSH2_ERROR_SOCKET_NONE:
        return false;
    default:
        return rc < 0;
    }
}

QString tamanhoLegivel(qsizetype bytes)
{
    if (bytes % kMiB == 0)
        return QStringLiteral("%1 MiB").arg(QString::number(bytes / kMiB));
    return QStringLiteral("%1 bytes").arg(QString::number(bytes));
}

QString segundos(qint64 ms)
{
    return QString::number((ms + 999) / 1000);
}

// Bytes on the link per byte of a channel's output (thousandths), from what
// came on the link while `saida` bytes of it were read: an SSH packet adds
// some 50 bytes to what it carries, as much as a short line. Too little
// output says nothing yet.
qint64 milesimosNoElo(qint64 noElo, qint64 saida)
{
    constexpr qint64 kSaidaQueDiz = 8192;
    if (saida < kSaidaQueDiz)
        return 1000;
    return std::clamp<qint64>(noElo * 1000 / saida, 1000, 3000);
}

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

// Reads what the channel holds on `fluxo` straight into the end of
// `destino`, which grows geometrically up to `teto` bytes, at most
// `maiorBloco` bytes at a time.
ssize_t lerNoFim(const Recepcao& recepcao, int fluxo, QByteArray& destino, qsizetype teto, qsizetype maiorBloco)
{
    const qsizetype tamanho = destino.size();
    const qsizetype bloco = std::clamp(tamanho, kBlocoComandoMinimo, std::max(maiorBloco, kBlocoComandoMinimo));
    if (destino.capacity() - tamanho < bloco)
        destino.reserve(std::max(std::min(2 * destino.capacity(), teto + bloco), tamanho + bloco));
    destino.resize(tamanho + bloco); // within the capacity: nothing is allocated or written
    const ssize_t n = recepcao.ler(fluxo, destino.data() + tamanho, bloco);
    destino.resize(tamanho + std::max<ssize_t>(n, 0));
    return n;
}

// Appends with geometric growth: a long line may arrive in many pieces.
void anexar(QByteArray& destino, const char* dados, qsizetype n)
{
    if (destino.capacity() < destino.size() + n)
        destino.reserve(std::max<qsizetype>(2 * destino.capacity(), destino.size() + n + 65536));
    destino.append(dados, n);
}

// Takes every complete line out of `pendente` and hands each non-empty one,
// without its line feed and one trailing carriage return, to `aoLinha`.
void entregarLinhas(QByteArray& pendente, const Transporte::AoLinha& aoLinha)
{
    qsizetype inicio = 0;
    for (;;) {
        const qsizetype fim = pendente.indexOf('\n', inicio);
        if (fim < 0)
            break;
        qsizetype tamanho = fim - inicio;
        if (tamanho > 0 && pendente.at(fim - 1) == '\r')
            --tamanho;
        if (tamanho > 0 && aoLinha)
            aoLinha(QString::fromUtf8(pendente.constData() + inicio, tamanho));
        inicio = fim + 1;
    }
    if (inicio > 0)
        pendente.remove(0, inicio);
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

// A round of keyboard-interactive questions: the password answers the
// hidden one (see responderNoLogin). libssh2 frees each answer with its
// default allocator (free).
LIBSSH2_USERAUTH_KBDINT_RESPONSE_FUNC(responderPerguntas)
{
    auto* transporte = static_cast<TransporteSsh*>(*abstract);
    if (name && name_len > 0)
        transporte->falarNoLogin(QByteArray(name, name_len));
    if (instruction && instruction_len > 0)
        transporte->falarNoLogin(QByteArray(instruction, instruction_len));
    for (int i = 0; i < num_prompts; ++i) {
        const QByteArray pergunta(prompts[i].text, qsizetype(prompts[i].length));
        const QByteArray resposta = transporte->responderNoLogin(pergunta, prompts[i].echo == 0);
        responses[i].text = static_cast<char*>(std::malloc(size_t(std::max<qsizetype>(resposta.size(), 1))));
        responses[i].length = 0;
        if (responses[i].text && !resposta.isEmpty()) {
            std::memcpy(responses[i].text, resposta.constData(), size_t(resposta.size()));
            responses[i].length = unsigned(resposta.size());
        }
    }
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

namespace {

// A large reply passes through three blocks of its size or more: the bytes
// read, the parsed document and, when the caller reads it, the decoded text
// (twice the bytes). By default the C library maps each such block afresh and
// unmaps it when freed, so every large reply first faults in every page of
// each block again; on a virtual machine those faults cost ten times the
// copying itself. Blocks of up to 128 MiB are therefore taken from the heap.
//
// How much free memory the top of each heap keeps follows the replies. At
// rest, up to 32 MiB stays with the process and the rest goes back to the
// system at once. While replies of 6 MiB and more keep coming, it keeps up to
// six times the largest of them (at most 128 MiB): a 16 MiB reply whose text
// is read frees 64 MiB or more at once (the text alone is 32 MiB, and the
// C library puts a worker's large blocks in the main heap when the worker's
// own heap is full), and memory given back was faulted in again by the next
// such reply, two thirds of its time on a virtual machine. The bound falls
// back, and what it kept goes back, once no large reply has come for a while,
// or as soon as the program lets go of a long list (a screen was left): a
// screen that reads large lists every few seconds keeps its memory, a tour of
// many screens does not pile it up.
//
// The threads share four heaps. By default each worker thread gets a heap of
// its own, and the free memory at its top (up to that bound) goes back only
// when a large block is freed there, which a worker that turned a list into
// records may never do again: eight such heaps held hundreds of MiB of
// nothing after a tour of the largest lists. One heap for every thread is
// worse the other way: its lock goes to whichever thread takes it most often,
// and while a worker turned 100 000 rules into records the GUI thread waited
// 50 to 100 ms for memory.
constexpr size_t kGuardaEmRepouso = 32 * 1024 * 1024;
constexpr size_t kGuardaMaxima = 128 * 1024 * 1024;
constexpr size_t kGuardaPorResposta = 6;

std::mutex& travaDaGuarda()
{
    static std::mutex trava;
    return trava;
}
size_t guardaAtual = kGuardaEmRepouso; // under travaDaGuarda

void guardarMemoriaDeRespostas()
{
#if defined(__GLIBC__)
    static std::once_flag feito;
    std::call_once(feito, [] {
        mallopt(M_MMAP_THRESHOLD, int(kGuardaMaxima));
        mallopt(M_TRIM_THRESHOLD, int(kGuardaEmRepouso));
        mallopt(M_ARENA_MAX, 4);
    });
#endif
}

// Sets how much free memory the top of each heap keeps; with `soSubindo`, a
// larger bound already set stays.
void guardarAte(size_t bytes, bool soSubindo = false)
{
    std::lock_guard<std::mutex> trava(travaDaGuarda());
    if (bytes == guardaAtual || (soSubindo && bytes < guardaAtual))
        return;
    guardaAtual = bytes;
#if defined(__GLIBC__)
    mallopt(M_TRIM_THRESHOLD, int(bytes));
#endif
}

// What the heaps keep free goes back to the system once no large reply has
// come for a while. The trim runs on a pool thread: it takes tens of
// milliseconds and holds each heap's lock only while it walks that heap (the
// GUI thread waits a few milliseconds at most).
// Replies in quick succession keep the heap, and their speed.
constexpr qsizetype kRespostaGrande = 1024 * 1024;
constexpr qint64 kOciosoMs = 10000;
std::atomic<qint64> ultimaRespostaGrande{0};
std::atomic<bool> devolucaoMarcada{false};
// Set when the freed memory went back: the connection lets go of its read
// buffers (up to 32 MiB kept from the last large reply) before its next
// command, and their memory goes back in turn.
std::atomic<bool> reservasOciosas{false};

qint64 agoraMs()
{
    return TransporteSsh::agoraMs();
}

void marcarDevolucao(qint64 ms);

void devolver()
{
#if defined(__GLIBC__)
    // On a thread of its own that ends with the trim: a pool thread is
    // joined at exit by Qt's own means, which race checkers cannot see.
    try {
        std::thread([] { malloc_trim(0); }).detach();
    } catch (const std::system_error&) {
        // No thread now: the memory goes back with the next trim.
    }
#endif
}

void devolverSeOcioso()
{
    const qint64 agora = agoraMs();
    const qint64 passou = agora - ultimaRespostaGrande.load();
    if (passou < kOciosoMs) {
        // Not while large replies keep coming (a screen that reads thousands
        // of elements every few seconds): the walk holds each heap's lock in
        // turn, the GUI thread's among them, for as long as that heap is big.
        marcarDevolucao(kOciosoMs - passou);
        return;
    }
    devolucaoMarcada = false;
    reservasOciosas = true;
    guardarAte(kGuardaEmRepouso);
    devolver();
}

// The check runs on the application's thread (any thread may call this).
void marcarDevolucao(qint64 ms)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) {
        devolucaoMarcada = false;
        return;
    }
    QMetaObject::invokeMethod(
        app, [app, ms] { QTimer::singleShot(std::chrono::milliseconds(ms), app, &devolverSeOcioso); },
        Qt::QueuedConnection);
}

void lembrarRespostaGrande(qsizetype bytes)
{
    if (bytes < kRespostaGrande)
        return;
    ultimaRespostaGrande = agoraMs();
    // The heaps keep what its blocks will free for the next one.
    guardarAte(std::min(kGuardaMaxima, kGuardaPorResposta * size_t(bytes)), true);
    if (!devolucaoMarcada.exchange(true))
        marcarDevolucao(kOciosoMs);
}

} // namespace

void devolverMemoriaQuandoOcioso()
{
    // What the list frees from now on goes back as it is freed, as at rest.
    guardarAte(kGuardaEmRepouso);
    // A short wait lets the worker threads finish freeing the list first.
    constexpr qint64 kDepoisDeSoltarMs = 1500;
    if (!devolucaoMarcada.exchange(true))
        marcarDevolucao(kDepoisDeSoltarMs);
}

std::size_t memoriaLivreGuardada()
{
    std::lock_guard<std::mutex> trava(travaDaGuarda());
    return guardaAtual;
}

TransporteSsh::TransporteSsh()
{
    guardarMemoriaDeRespostas();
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
                    ? encerrada()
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
            .arg(segundos(limites.prazoDeConexaoMs));
    auto falhar = [&](const QString& mensagem) {
        prazoDaConexao = QDeadlineTimer(QDeadlineTimer::Forever);
        desconectar();
        if (erro) *erro = foiInterrompido() ? encerrada() : prazo.hasExpired() ? foraDoPrazo : mensagem;
        return false;
    };
    if (foiInterrompido())
        return falhar(encerrada());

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
    ultimoEnvioDeLembrete = -kIntervaloDoLembreteMs;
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

bool TransporteSsh::autenticar(const QString& usuario, const QString& senha, const QDeadlineTimer& prazo, QString* erro)
{
    const QByteArray u = usuario.toUtf8();
    // What is seen of a login that does not get in, for its message.
    auto desfecho = [&](login::Etapa etapa) {
        login::Desfecho d;
        d.etapa = etapa;
        d.despedida = despedidaDoEquipamento;
        d.fechadaPeloEquipamento = soqueteFechadoPeloEquipamento();
        d.eraUmServidorSsh = true;
        d.msDesdeAConexao = relogioDaConexao.elapsed();
        return d;
    };
    // The ways in the appliance takes for this account now; null when it
    // gave none (or the connection ended).
    auto metodosAceitos = [&]() -> char* {
        char* lista = nullptr;
        while (!(lista = libssh2_userauth_list(sessaoSsh, u.constData(), unsigned(u.size())))
               && libssh2_session_last_errno(sessaoSsh) == LIBSSH2_ERROR_EAGAIN) {
            if (esperar(prazo, false) != Espera::Pronta)
                break;
        }
        return lista;
    };
    auto separados = [](const char* lista) {
        return QString::fromLatin1(lista).split(QLatin1Char(','), Qt::SkipEmptyParts);
    };
    char* lista = metodosAceitos();
    if (!lista) {
        // An account that needs nothing to come in.
        if (libssh2_userauth_authenticated(sessaoSsh))
            return true;
        *erro = login::mensagem(desfecho(login::Etapa::Metodos));
        return false;
    }
    const QStringList metodos = separados(lista);

    // A refusal of the password is told apart from a password the appliance
    // took while it also asks for another way in (it then no longer lists
    // the way just used), and from a connection it closed after the password:
    // OpenSSH does that when its account check fails (with PAM: /etc/nologin
    // during maintenance, a locked or expired account), after a notice that
    // libssh2 1.10 does not hand over.
    auto recusa = [&](int rc, const QString& metodo, const QString& falas) {
        login::Desfecho d = desfecho(login::Etapa::Senha);
        d.metodoUsado = metodo;
        d.falas = falas;
        d.recusada = rc == LIBSSH2_ERROR_AUTHENTICATION_FAILED;
        d.senhaExpirada = rc == LIBSSH2_ERROR_PASSWORD_EXPIRED;
        if (d.recusada && !foiInterrompido() && !prazo.hasExpired()) {
#if LIBSSH2_VERSION_NUM < 0x010b00
            // libssh2 1.10 keeps the list it gave in the session and frees
            // only the last one it gave: the first is freed here, as the
            // next question is about to take its place.
            libssh2_free(sessaoSsh, lista);
            lista = nullptr;
#endif
            if (const char* depois = metodosAceitos()) {
                d.metodosDepoisLidos = true;
                d.metodosDepois = separados(depois);
            } else {
                // The question may have ended the connection (too many tries).
                d.despedida = despedidaDoEquipamento;
            }
        }
        return login::mensagem(d);
    };
    const QByteArray s = senha.toUtf8();
    int rc = LIBSSH2_ERROR_AUTHENTICATION_FAILED;
    if (metodos.contains(QLatin1String("password"))) {
        while ((rc = libssh2_userauth_password_ex(sessaoSsh, u.constData(), unsigned(u.size()), s.constData(),
                                                  unsigned(s.size()), nullptr))
               == LIBSSH2_ERROR_EAGAIN) {
            if (esperar(prazo, false) != Espera::Pronta)
                break;
        }
        if (rc != 0)
            *erro = recusa(rc, QStringLiteral("password"), QString());
        return rc == 0;
    }
    if (metodos.contains(QLatin1String("keyboard-interactive"))) {
        // The questions are answered by responderPerguntas, with the password.
        senhaDoLogin = &s;
        senhaDada = false;
        falasDoLogin.clear();
        while ((rc = libssh2_userauth_keyboard_interactive_ex(sessaoSsh, u.constData(), unsigned(u.size()),
                                                              &responderPerguntas))
               == LIBSSH2_ERROR_EAGAIN) {
            if (esperar(prazo, false) != Espera::Pronta)
                break;
        }
        senhaDoLogin = nullptr;
        const QString falas = falasDoLogin.join(QLatin1Char('\n'));
        falasDoLogin.clear();
        if (rc == 0)
            return true;
        *erro = recusa(rc, QStringLiteral("keyboard-interactive"), falas);
        return false;
    }
    QStringList nomes;
    for (const QString& m : dominio::itensLimitados(metodos))
        nomes << dominio::textoSemControles(dominio::textoLimitado(m, 64));
    *erro = QStringLiteral("O equipamento não aceita entrar com senha: os métodos que ele aceita são %1. "
                           "Este programa entra só com usuário e senha; habilite no equipamento o login por senha "
                           "(password ou keyboard-interactive).")
                .arg(nomes.join(QStringLiteral(", ")));
    return false;
}

QByteArray TransporteSsh::responderNoLogin(const QByteArray& pergunta, bool oculta)
{
    if (oculta && senhaDoLogin && !senhaDada) {
        senhaDada = true;
        return *senhaDoLogin;
    }
    falarNoLogin(pergunta);
    return {};
}

void TransporteSsh::falarNoLogin(const QByteArray& fala)
{
    // Bounded however many rounds the appliance asks.
    constexpr qsizetype kMaiorFala = 4096;
    const QString texto = QString::fromUtf8(fala.left(kMaiorFala)).trimmed();
    if (!texto.isEmpty() && falasDoLogin.size() < 16)
        falasDoLogin << texto;
}

void TransporteSsh::guardarDespedida(const QByteArray& descricao)
{
    constexpr qsizetype kMaiorDespedida = 4096;
    despedidaDoEquipamento = QString::fromUtf8(descricao.left(kMaiorDespedida));
}

QString TransporteSsh::falaDoEquipamento(const QString& texto)
{
    return login::falaDoEquipamento(texto);
}

bool TransporteSsh::soqueteFechadoPeloEquipamento() const
{
    if (soquete < 0)
        return false;
    char c = 0;
    const ssize_t n = ::recv(soquete, &c, 1, MSG_PEEK | MSG_DONTWAIT);
    return n == 0 || (n < 0 && (errno == ECONNRESET || errno == EPIPE));
}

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

bool TransporteSsh::vigiar()
{
    if (perdida || !sessaoSsh)
        return false;
    const qint64 agora = relogioDaConexao.elapsed();
    const qint64 calado = agora - ultimoSinal;
    // Dead: a keep-alive went unanswered for its whole limit, or (when none
    // could even be sent) nothing came for both periods together.
    if ((lembreteSemResposta() && agora - ultimoLembrete >= limites.limiteDeVidaMs)
        || calado >= limites.intervaloDeVidaMs + limites.limiteDeVidaMs) {
        perder();
        return false;
    }
    // libssh2 sends at most one keep-alive per its interval (2 s, counted in
    // whole seconds): none is asked for before that, so that every one asked
    // for really goes out.
    if ((calado >= limites.intervaloDeVidaMs || exigirSinal) && !lembreteSemResposta()
        && agora - ultimoEnvioDeLembrete >= kIntervaloDoLembreteMs && podeMandarLembrete()) {
        // A global request that asks for a reply: the appliance answers it
        // even while a command stays silent, and the loops read that answer.
        libssh2_keepalive_config(sessaoSsh, 1, kIntervaloDoLembreteMs / 1000);
        int proximo = 0;
        if (libssh2_keepalive_send(sessaoSsh, &proximo) == LIBSSH2_ERROR_SOCKET_SEND) {
            perder();
            return false;
        }
        ultimoLembrete = agora;
        ultimoEnvioDeLembrete = agora;
        lembretePendente = true;
    }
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
    if ((falhaDaConexao(rc) || largou) && rc != LIBSSH2_ERROR_CHANNEL_FAILURE) {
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
        if (sondando && !esperarNoSoquete(kEsperaDoFluxoMs)) {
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
    const int ms = resta < 0 ? kEsperaDoFluxoMs : int(std::min<qint64>(resta, kEsperaDoFluxoMs));
    if (!esperarNoSoquete(ms)) {
        perder();
        return Espera::Perdida;
    }
    if (foiInterrompido())
        return Espera::Abandonada;
    return Espera::Pronta;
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
            const bool largou = rc == LIBSSH2_ERROR_TIMEOUT || rc == LIBSSH2_ERROR_SOCKET_NONE;
            if (largou && relogioDaConexao.elapsed() - ultimoByte < limites.intervaloDeVidaMs) {
                // libssh2 gave the opening up (its own 60 s, or -1 when the
                // answer to an opening it gave up earlier came meanwhile)
                // while the link still brings bytes, whatever channel they
                // are for: slow, not lost. The answer to this opening still
                // comes and would cut a new opening short, so it is waited
                // out first: until the link falls quiet for longer than its
                // own pauses, taking in what comes meanwhile (a shorter wait
                // sends the next opening ahead of that answer, which then
                // cuts it short, and so on); then the opening goes out again,
                // for as long as the link keeps delivering. Whether it still
                // lives is judged meanwhile by its last byte and the
                // keep-alives (vigiar).
                const qint64 quietoMs = quietoAlem(2000);
                while (relogioDaConexao.elapsed() - ultimoByte < quietoMs) {
                    if (desistiu()) {
                        *erro = mensagemDeDesistencia();
                        return nullptr;
                    }
                    const Espera e = esperar(QDeadlineTimer(kEsperaDoFluxoMs));
                    if (e == Espera::Abandonada || e == Espera::Perdida) {
                        *erro = e == Espera::Abandonada ? encerrada() : mensagemDePerda();
                        return nullptr;
                    }
                }
                continue;
            }
            // libssh2 gave up the opening itself on a link that has brought
            // nothing for a while: gone.
            if ((falhaDaConexao(rc) || largou) && rc != LIBSSH2_ERROR_CHANNEL_FAILURE) {
                perder();
                *erro = mensagemDePerda();
                return nullptr;
            }
            const bool fechando = !canaisPorFechar.empty() || !canaisDesistidos.empty()
                || (ultimoFechamento >= 0 && relogioDaConexao.elapsed() - ultimoFechamento < kInsistenciaDeSessaoMs);
            if (rc == LIBSSH2_ERROR_CHANNEL_FAILURE && insistir && fechando && !insistencia.hasExpired()) {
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
                        *erro = e == Espera::Abandonada ? encerrada() : mensagemDePerda();
                        return nullptr;
                    }
                }
                continue;
            }
            *erro = QStringLiteral("O equipamento não abriu o canal de comando.");
            return nullptr;
        }
        const Espera e = esperar(sempre);
        if (e != Espera::Pronta) {
            *erro = e == Espera::Abandonada ? encerrada() : mensagemDePerda();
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
        *erro = encerrada();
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
            *erro = foiInterrompido() ? encerrada() : mensagemDePerda();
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
            : foiInterrompido()       ? encerrada()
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
    auto interrompida = [&](Espera e) { *erro = e == Espera::Abandonada ? encerrada() : mensagemDePerda(); };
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
            *erro = encerrada();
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
        if (falhaDaConexao(rc) && rc != LIBSSH2_ERROR_CHANNEL_REQUEST_DENIED) {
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
    Recepcao recepcao(canal, ajustePendente);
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
        Recepcao recepcao(c, it->ajustePendente);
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
        const Espera e = esperar(QDeadlineTimer(kEsperaDoFluxoMs));
        if (e == Espera::Abandonada || e == Espera::Perdida)
            return false;
        recolherCanais();
    }
    return sessaoSsh != nullptr;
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

QByteArray ResultadoBruto::saida() const
{
    if (saidaErro.isEmpty())
        return saidaPadrao;
    if (saidaPadrao.isEmpty())
        return saidaErro;
    const QByteArray* fluxos[2] = {&saidaPadrao, &saidaErro};
    QByteArray junto;
    junto.reserve(saidaPadrao.size() + saidaErro.size());
    qsizetype posicao[2] = {0, 0};
    for (const auto& [i, n] : ordem) {
        junto.append(fluxos[i]->constData() + posicao[i], n);
        posicao[i] += n;
    }
    return junto;
}

Resultado ResultadoBruto::decodificado() const
{
    Resultado r;
    r.executou = executou;
    r.iniciou = iniciou;
    r.codigo = codigo;
    r.expirou = expirou;
    r.erro = erro;
    r.saidaPadrao = QString::fromUtf8(saidaPadrao);
    r.saidaErro = QString::fromUtf8(saidaErro);
    if (saidaErro.isEmpty())
        r.saida = r.saidaPadrao;
    else if (saidaPadrao.isEmpty())
        r.saida = r.saidaErro;
    else
        r.saida = QString::fromUtf8(saida());
    return r;
}

Resultado TransporteSsh::executar(const QString& comando, int limiteDeSilencioMs, int limiteTotalMs)
{
    return rodar(comando, nullptr, limiteDeSilencioMs, limiteTotalMs).decodificado();
}

Resultado TransporteSsh::executarComEntrada(const QString& comando, const QString& entrada, int limiteDeSilencioMs,
                                            int limiteTotalMs)
{
    return rodar(comando, &entrada, limiteDeSilencioMs, limiteTotalMs).decodificado();
}

ResultadoBruto TransporteSsh::executarBruto(const QString& comando, const QString* entrada, int limiteDeSilencioMs,
                                            int limiteTotalMs, DeveParar desistir)
{
    return rodar(comando, entrada, limiteDeSilencioMs, limiteTotalMs, desistir);
}

QString TransporteSsh::mensagemDeDesistencia()
{
    return QStringLiteral("A leitura foi deixada de lado: a tela que a pediu foi fechada.");
}

ResultadoBruto TransporteSsh::rodar(const QString& comando, const QString* entrada, int limiteDeSilencioMs,
                                    int limiteTotalMs, const DeveParar& desistir)
{
    ResultadoBruto r;
    struct Desistencia {
        const DeveParar*& atual;
        ~Desistencia() { atual = nullptr; }
    } desistencia{desistirAgora};
    if (desistir)
        desistirAgora = &desistir;
    if (desistiu()) {
        r.erro = mensagemDeDesistencia();
        return r;
    }
    LIBSSH2_CHANNEL* canal = abrirCanal(comando, &r.erro, &r.iniciou);
    if (!canal)
        return r;

    const qint64 silencio = limiteDeSilencioMs > 0 ? limiteDeSilencioMs : kSilencioPadraoMs;
    const QDeadlineTimer prazoTotal(limiteTotalMs > 0 ? limiteTotalMs : kLimiteTotalPadraoMs);
    const QString demorou =
        QStringLiteral("O equipamento demorou demais para responder; a operação pode ter continuado nele.");
    const QString passouDoTempo = QStringLiteral("O equipamento passou do tempo máximo desta operação (%1 s); "
                                                 "ela pode ter continuado nele.")
                                      .arg(segundos(limiteTotalMs > 0 ? limiteTotalMs : kLimiteTotalPadraoMs));
    enum class Fim { Normal, Caiu, Perdida, Encerrada, Silencio, Tempo, Grande, Desistida };
    Fim fim = Fim::Normal;
    auto porEspera = [](Espera e) {
        return e == Espera::Abandonada ? Fim::Encerrada : e == Espera::Perdida ? Fim::Perdida : Fim::Tempo;
    };

    if (entrada && !entrada->isEmpty()) {
        const QByteArray bytes = entrada->toUtf8();
        qsizetype posicao = 0;
        QDeadlineTimer semAndar(silencio);
        while (posicao < bytes.size()) {
            const ssize_t n = libssh2_channel_write_ex(canal, 0, bytes.constData() + posicao,
                                                       size_t(bytes.size() - posicao));
            if (n > 0) {
                posicao += n;
                semAndar.setRemainingTime(silencio);
                continue;
            }
            if (n != LIBSSH2_ERROR_EAGAIN) {
                if (falhaDaConexao(int(n)))
                    perder();
                break;
            }
            if (semAndar.hasExpired() || esperar(prazoTotal) != Espera::Pronta)
                break;
        }
        if (posicao < bytes.size()) {
            fecharCanal(canal, &r.codigo);
            r.codigo = -1;
            r.erro = foiInterrompido() ? encerrada()
                                       : QStringLiteral("A conexão caiu no meio do envio; nada foi alterado.");
            return r;
        }
    }
    int rc;
    while ((rc = libssh2_channel_send_eof(canal)) == LIBSSH2_ERROR_EAGAIN) {
        const Espera e = esperar(prazoTotal);
        if (e != Espera::Pronta) {
            fim = porEspera(e);
            break;
        }
    }
    const bool eofFalhou = rc < 0 && rc != LIBSSH2_ERROR_EAGAIN && falhaDaConexao(rc);

    // Both streams are read without blocking, each into its own buffer; the
    // order of arrival is noted so that the combined text can be rebuilt.
    // The silence limit counts from the last byte, the overall limit from the
    // start; the reply as a whole is capped.
    if (reservasOciosas.exchange(false)) {
        qsizetype soltos = 0;
        for (QByteArray& reserva : reservas) {
            soltos += reserva.capacity();
            reserva = QByteArray();
        }
        if (soltos >= kRespostaGrande)
            devolverMemoriaQuandoOcioso();
    }
    for (QByteArray& reserva : reservas)
        reserva.resize(0); // keeps the memory, unless an earlier result still shares it
    QByteArray* fluxos[2] = {&reservas[0], &reservas[1]};
    const int ids[2] = {0, SSH_EXTENDED_DATA_STDERR};
    bool terminou[2] = {false, false};
    const qsizetype teto = std::max<qsizetype>(limites.maiorResposta, 1);
    JanelaDeRecepcao janela;
    Recepcao recepcao(canal);
    auto ler = [&](int i) {
        const ssize_t n = lerNoFim(recepcao, ids[i], *fluxos[i], teto, janela.tamanho());
        if (n > 0) {
            janela.tomou(n, agoraMs());
            if (!r.ordem.empty() && r.ordem.back().first == i)
                r.ordem.back().second += n;
            else
                r.ordem.emplace_back(i, n);
            if (fluxos[0]->size() + fluxos[1]->size() > teto)
                fim = Fim::Grande;
        }
        return n;
    };
    // The link broke. libssh2 reports the socket's failure before it hands
    // out the packets it had already read: the command's last words, maybe
    // its whole answer, which came right before the close. They are taken
    // in first; then the connection counts as lost.
    auto caiu = [&] {
        deixarOSoquete();
        for (bool veio = true; veio && fim != Fim::Grande;) {
            veio = false;
            // The grant goes nowhere now; it only lets libssh2 hand out what it holds.
            recepcao.conceder(sessaoSsh, janela.tamanho());
            for (int i = 0; i < 2 && fim != Fim::Grande; ++i)
                veio = ler(i) > 0 || veio;
        }
        perder();
        if (fim == Fim::Normal)
            fim = Fim::Caiu;
    };
    if (eofFalhou)
        caiu();
    QElapsedTimer relogio;
    relogio.start();
    qint64 ultimoDado = 0;
    qint64 bytesNoUltimoDado = bytesRecebidos;
    const qint64 noEloNoInicio = bytesRecebidos;
    while (fim == Fim::Normal && !(terminou[0] && terminou[1])) {
        if (desistiu()) {
            fim = Fim::Desistida;
            break;
        }
        bool dados = false;
        recepcao.conceder(sessaoSsh, janela.tamanho());
        for (int i = 0; i < 2 && fim == Fim::Normal; ++i) {
            if (terminou[i])
                continue;
            const ssize_t n = ler(i);
            if (n > 0) {
                dados = true;
            } else if (n == 0) {
                // Nothing now; the stream is over only at its end of file.
                terminou[i] = libssh2_channel_eof(canal) != 0;
            } else if (n != LIBSSH2_ERROR_EAGAIN) {
                terminou[i] = true;
                if (falhaDaConexao(int(n)))
                    caiu();
            }
        }
        if (fim != Fim::Normal)
            break;
        if (dados) {
            ultimoDado = relogio.elapsed();
            bytesNoUltimoDado = bytesRecebidos;
            exigirSinal = false;
            if (prazoTotal.hasExpired())
                fim = Fim::Tempo;
            continue;
        }
        if (terminou[0] && terminou[1])
            break;
        qint64 resta = silencio - (relogio.elapsed() - ultimoDado);
        if (resta <= 0 && bytesRecebidos - bytesNoUltimoDado > kAndamentoMinimo) {
            // Not silent: more has come than keep-alive answers make, a
            // packet of this reply still on its way over a slow link (libssh2
            // hands a packet's data out only once the whole packet is in).
            ultimoDado = relogio.elapsed();
            bytesNoUltimoDado = bytesRecebidos;
            resta = silencio;
        }
        if (resta <= 0) {
            // Slow, or gone? When the appliance answered a keep-alive of
            // this command lately, the command is slow. Otherwise a
            // keep-alive decides: answered, the command is slow; unanswered
            // within its limit, the connection is lost (see vigiar).
            if (ultimoLembrete >= 0 && !lembreteSemResposta()
                && relogioDaConexao.elapsed() - ultimoSinal < limites.intervaloDeVidaMs) {
                fim = Fim::Silencio;
                break;
            }
            exigirSinal = true;
            resta = kEsperaDoFluxoMs;
        }
        QDeadlineTimer espera(std::min(resta, std::max<qint64>(prazoTotal.remainingTime(), 0)));
        const Espera e = esperar(espera);
        if (e == Espera::Prazo) {
            if (prazoTotal.hasExpired())
                fim = Fim::Tempo;
            continue; // the silence limit is checked above
        }
        if (e != Espera::Pronta)
            fim = porEspera(e);
    }

    exigirSinal = false;
    if (fim == Fim::Normal || fim == Fim::Caiu || fim == Fim::Perdida)
        fecharCanal(canal, &r.codigo, recepcao.pendente);
    else
        desistirDoCanal(canal, recepcao.pendente, // what it still sends is dropped before the next opening
                        milesimosNoElo(bytesRecebidos - noEloNoInicio, fluxos[0]->size() + fluxos[1]->size()),
                        !r.ordem.empty() && relogio.elapsed() - ultimoDado < kSaidaChegandoMs);
    lembrarRespostaGrande(reservas[0].size() + reservas[1].size());
    for (int i = 0; i < 2; ++i) {
        QByteArray& reserva = reservas[i];
        QByteArray& saida = i == 0 ? r.saidaPadrao : r.saidaErro;
        // Nor is a buffer grown by one long list kept while the replies need
        // less than half of it (a dashboard read every few seconds); the
        // result takes it, cut to its size.
        const bool folgada = reserva.capacity() > kReservaFolgada && reserva.capacity() > 2 * reserva.size();
        if (!perdida && reserva.capacity() <= kReservaMaxima && !folgada) {
            if (!reserva.isEmpty())
                saida = reserva;
            continue;
        }
        if (!reserva.isEmpty()) {
            saida = std::exchange(reserva, QByteArray());
            saida.squeeze();
        }
        reserva = QByteArray();
    }
    if (foiInterrompido())
        fim = Fim::Encerrada;
    switch (fim) {
    case Fim::Normal:
        r.executou = true;
        break;
    case Fim::Encerrada:
        r.erro = encerrada();
        break;
    case Fim::Silencio:
        r.expirou = true;
        r.erro = demorou;
        break;
    case Fim::Tempo:
        r.expirou = true;
        r.erro = passouDoTempo;
        break;
    case Fim::Grande:
        // What was read is no answer: nothing of it is kept.
        r.saidaPadrao.clear();
        r.saidaErro.clear();
        r.ordem.clear();
        r.erro = QStringLiteral("O equipamento mandou uma resposta grande demais (mais de %1); "
                                "a leitura foi interrompida.")
                     .arg(tamanhoLegivel(teto));
        break;
    case Fim::Desistida:
        r.saidaPadrao.clear();
        r.saidaErro.clear();
        r.ordem.clear();
        r.erro = mensagemDeDesistencia();
        break;
    case Fim::Caiu:
        r.erro = QStringLiteral("A conexão com o equipamento caiu antes do fim da resposta. "
                                "Entre de novo para continuar.");
        break;
    case Fim::Perdida:
        r.erro = mensagemDePerda();
        break;
    }
    if (!r.executou)
        r.codigo = -1;
    return r;
}

Resultado TransporteSsh::executarEmFluxo(const QString& comando, AoLinha aoLinha, DeveParar deveParar)
{
    Resultado r;
    // With a channel kept for what follows: the stop of a stream whose output
    // outruns the link goes out at once, not behind that output.
    LIBSSH2_CHANNEL* canal = abrirCanal(comando, &r.erro, &r.iniciou, true);
    if (!canal)
        return r;
    const QDeadlineTimer sempre(QDeadlineTimer::Forever);
    bool parou = false, caiu = false, perdeu = false;
    while (libssh2_channel_send_eof(canal) == LIBSSH2_ERROR_EAGAIN) {
        const Espera e = esperar(sempre);
        if (e != Espera::Pronta) {
            caiu = true;
            perdeu = e == Espera::Perdida;
            break;
        }
    }

    // One pending buffer per stream, so that a line of one never splices
    // into an unfinished line of the other.
    QByteArray pendentes[2];
    bool fim[2] = {false, false};
    const int fluxos[2] = {0, SSH_EXTENDED_DATA_STDERR};
    JanelaDeRecepcao janela;
    Recepcao recepcao(canal);
    QByteArray bloco;
    int grandeDemais = -1;
    const qint64 noEloNoInicio = bytesRecebidos;
    qint64 saida = 0;
    qint64 ultimaSaidaMs = 0;
    while (!caiu) {
        if (deveParar && deveParar()) {
            parou = true;
            break;
        }
        bool dados = false;
        recepcao.conceder(sessaoSsh, janela.tamanho());
        if (bloco.size() != janela.tamanho())
            bloco.resize(janela.tamanho());
        for (int i = 0; i < 2; ++i) {
            if (fim[i])
                continue;
            const ssize_t n = recepcao.ler(fluxos[i], bloco.data(), bloco.size());
            if (n > 0) {
                anexar(pendentes[i], bloco.constData(), n);
                ultimaSaidaMs = agoraMs();
                janela.tomou(n, ultimaSaidaMs);
                saida += n;
                dados = true;
            } else if (n == 0) {
                fim[i] = libssh2_channel_eof(canal) != 0;
            } else if (n != LIBSSH2_ERROR_EAGAIN) {
                fim[i] = true;
                if (falhaDaConexao(int(n))) {
                    // What libssh2 had already read before the socket failed
                    // comes first (see rodar).
                    deixarOSoquete();
                    for (bool veio = true; veio;) {
                        veio = false;
                        recepcao.conceder(sessaoSsh, janela.tamanho());
                        for (int j = 0; j < 2; ++j) {
                            const ssize_t m = recepcao.ler(fluxos[j], bloco.data(), bloco.size());
                            if (m > 0) {
                                anexar(pendentes[j], bloco.constData(), m);
                                veio = true;
                            }
                        }
                    }
                    perder();
                    caiu = true;
                }
            }
        }
        if (caiu) {
            for (QByteArray& p : pendentes)
                entregarLinhas(p, aoLinha);
            break;
        }
        // Complete lines first: only an unfinished line counts for the limit.
        for (int i = 0; i < 2; ++i) {
            entregarLinhas(pendentes[i], aoLinha);
            if (pendentes[i].size() > kLinhaMaxima)
                grandeDemais = i;
        }
        if (grandeDemais >= 0) {
            r.erro = QStringLiteral("O equipamento mandou uma linha maior do que o esperado; "
                                    "o acompanhamento foi encerrado.");
            // The oversized piece is no line: it is not delivered.
            pendentes[grandeDemais].clear();
            break;
        }
        if (fim[0] && fim[1])
            break;
        if (dados)
            continue;
        const Espera e = esperar(sempre);
        if (e != Espera::Pronta) {
            caiu = true;
            perdeu = e == Espera::Perdida;
        }
    }
    if (caiu && deveParar && deveParar()) {
        // Stopped on purpose (a logout shuts the connection down too).
        caiu = false;
        parou = true;
    }
    if (!parou) {
        // What is left is one unfinished line per stream; it is delivered whole.
        for (QByteArray& p : pendentes) {
            if (!p.isEmpty() && aoLinha)
                aoLinha(QString::fromUtf8(p));
        }
        if (caiu && r.erro.isEmpty()) {
            r.erro = foiInterrompido() ? encerrada()
                     : perdeu          ? mensagemDePerda()
                                       : QStringLiteral("A conexão com o equipamento caiu durante o acompanhamento. "
                                                        "Entre de novo para continuar.");
        }
    }
    if (fim[0] && fim[1])
        fecharCanal(canal, &r.codigo, recepcao.pendente);
    else
        desistirDoCanal(canal, recepcao.pendente, // stopped: its unread output is dropped as it comes
                        milesimosNoElo(bytesRecebidos - noEloNoInicio, saida),
                        saida > 0 && agoraMs() - ultimaSaidaMs < kSaidaChegandoMs);
    r.executou = r.erro.isEmpty();
    return r;
}

} // namespace zuna
