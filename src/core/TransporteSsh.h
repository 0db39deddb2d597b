#pragma once

#include "core/ChavesConhecidas.h"
#include "core/LoginDaConexao.h"
#include "core/RitmoDoElo.h"
#include "core/Transporte.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QMutex>
#include <QStringList>

#include <algorithm>

#include <atomic>
#include <cstddef>
#include <utility>
#include <vector>

typedef struct _LIBSSH2_SESSION LIBSSH2_SESSION;
typedef struct _LIBSSH2_CHANNEL LIBSSH2_CHANNEL;

namespace zuna {

// A command's outcome with its output still as the bytes that arrived. The
// worker parses these bytes directly, so a reply of many megabytes is never
// decoded into text on its way to the envelope.
struct ResultadoBruto {
    bool executou = false;
    bool iniciou = false;
    int codigo = -1;
    QByteArray saidaPadrao;
    QByteArray saidaErro;
    bool expirou = false;
    QString erro;
    // How the pieces of the two streams arrived: (0 for standard output, 1
    // for standard error; bytes), consecutive pieces of one stream merged.
    std::vector<std::pair<int, qsizetype>> ordem;

    // Both streams together, in the order they arrived.
    QByteArray saida() const;
    // The same outcome with its output decoded as UTF-8.
    Resultado decodificado() const;
};

// Limits of the transport. The defaults serve the application; tests set
// shorter ones (before connecting) so that a slow or dead peer shows quickly.
struct AjustesDoTransporte {
    // The largest reply (standard output and error together) a command may
    // send; past it the reading stops and the request fails.
    qsizetype maiorResposta = qsizetype(64) * 1024 * 1024;
    // The whole connect: TCP, banner, key exchange, password, login tool.
    int prazoDeConexaoMs = 30000;
    // Keep-alives, idle or during a command: after this long without a byte
    // from the appliance one is sent that the appliance must answer; when
    // `limiteDeVidaMs` more pass without any byte, the connection is taken
    // for lost. A command silent past its own limit while the link is silent
    // too is told apart the same way: slow when the appliance answers, lost
    // when it does not.
    int intervaloDeVidaMs = 10000;
    int limiteDeVidaMs = 20000;
};

// What is still to come of the requests given up (a stream stopped, a read
// left), ahead of the answer to whatever runs now: the ticket of the oldest
// of them and at most how many bytes (what the appliance may still send on
// their channels). `bilhete` 0: nothing holds the next answer up.
struct RestoDesistido {
    quint64 bilhete = 0;
    qint64 bytes = 0;
};

// The program let go of a long list (a screen was left): the freed memory
// goes back to the system once no large reply has come for a while, as it
// does after large replies. Any thread may call it.
void devolverMemoriaQuandoOcioso();

// How much free memory the top of each heap keeps for the next reply now:
// more while replies of 6 MiB and more keep coming, 32 MiB at rest.
std::size_t memoriaLivreGuardada();

// The command transport over libssh2: one TCP connection, one SSH connection
// with password authentication after the appliance's host key was checked
// against the known-hosts file, one exec channel per command line. After the
// handshake the SSH connection is never left blocked in libssh2: every wait is
// a wait on the socket that also watches the time limits, keep-alives and an
// abandonment.
//
// Every operation runs on the worker thread, except `interromper` and
// `abandonar`, which the GUI thread may call at any moment.
class TransporteSsh : public Transporte {
public:
    static AjustesDoTransporte ajustes();
    static void definirAjustes(const AjustesDoTransporte& a);

    TransporteSsh();
    ~TransporteSsh() override;

    TransporteSsh(const TransporteSsh&) = delete;
    TransporteSsh& operator=(const TransporteSsh&) = delete;

    bool conectado() const override;
    bool conectar(const QString& equipamento, int porta, const QString& usuario, const QString& senha,
                  QString* erro) override;
    void desconectar() override;
    Resultado executar(const QString& comando, int limiteDeSilencioMs = kSilencioPadraoMs,
                       int limiteTotalMs = kLimiteTotalPadraoMs) override;
    Resultado executarComEntrada(const QString& comando, const QString& entrada,
                                 int limiteDeSilencioMs = kSilencioPadraoMs,
                                 int limiteTotalMs = kLimiteTotalPadraoMs) override;
    Resultado executarEmFluxo(const QString& comando, AoLinha aoLinha, DeveParar deveParar) override;

    // The ticket of the request about to run (the worker's), kept with its
    // channel when it is given up (restoDesistido).
    void marcarPedido(quint64 bilhete) { pedidoAtual = bilhete; }
    // Thread-safe: what is still to come of the requests given up.
    RestoDesistido restoDesistido() const;
    // Thread-safe: when the last byte from the appliance arrived on this
    // connection (any channel, keep-alive answers too), on the clock set by
    // definirRelogio; 0 before the first one.
    qint64 ultimoByteRecebidoMs() const { return ultimoByteMs.load(std::memory_order_relaxed); }
    // The clock of ultimoByteRecebidoMs, in milliseconds (agoraMs unless
    // set): the session sets its own, so that the time of the last byte reads
    // like its other times. Thread-safe.
    using Relogio = qint64 (*)();
    static void definirRelogio(Relogio relogio);
    // Milliseconds of the steady clock (std::chrono::steady_clock).
    static qint64 agoraMs();

    // conectar bounded by `prazo` (the worker's deadline for the whole login).
    bool conectarAte(const QString& equipamento, int porta, const QString& usuario, const QString& senha,
                     QString* erro, QDeadlineTimer prazo);

    // As executarComEntrada (or executar, when `entrada` is null), with the
    // output left in bytes. While it waits (for the link, for the reply),
    // `desistir` is asked about every 200 ms; true gives the command up
    // (erro: mensagemDeDesistencia): what it still sends is dropped.
    ResultadoBruto executarBruto(const QString& comando, const QString* entrada = nullptr,
                                 int limiteDeSilencioMs = kSilencioPadraoMs, int limiteTotalMs = kLimiteTotalPadraoMs,
                                 DeveParar desistir = {});
    static QString mensagemDeDesistencia();

    // The connection was found gone (dropped, reset, silent despite
    // keep-alives), or a new one could not take its place. Every later
    // operation fails at once with `mensagemDePerda` until the next conectar
    // or desconectar.
    bool conexaoPerdida() const { return perdida; }
    static QString mensagemDePerda();

    // Whether a new connection, with the login of the last conectar, took
    // the place of the one in use since the last call: the appliance had
    // closed it while nothing was on its way, or what requests given up
    // still sent on it would have held the next one up longer than
    // kMaiorEsperaPorDesistidosMs at the link's pace. Said once.
    bool tomarReligacao() { return std::exchange(religou, false); }
    static QString mensagemDeReligacao();
    // How long the next request may wait for what given-up requests still
    // send before a new connection is opened instead.
    static constexpr qint64 kMaiorEsperaPorDesistidosMs = 3000;

    // Frees what the cryptography library keeps for the calling thread (its
    // random generators, above all). Called last on a thread that used SSH
    // before it ends: left to the library's own thread-exit handler, that state
    // is freed after the thread already counts as finished, so a process that
    // waits for the thread and then exits may end before it is freed.
    static void liberarEstadoDoFio();

    // While idle (called about once a second): answers the appliance's
    // keep-alives, notices a connection closed or reset by the peer (the
    // next operation then opens a new one with the same login), and one
    // that stopped answering the keep-alives; keeps the connection alive.
    // Returns false when it is (now) lost.
    bool vigiarOcioso();

    // The host key of the last `conectar` that got past the handshake. When
    // `conectar` failed because the key is not trusted, its situation is
    // Desconhecida or Mudou; nothing was authenticated then.
    ChaveDoEquipamento chaveApresentada() const { return chave; }

    // Thread-safe: shuts the socket down so that whatever waits on it returns
    // at once, and makes every later operation fail. For process exit.
    void interromper();

    // Thread-safe: gives up the current connection and whatever it is doing
    // (a command, a stream, a connect in progress): its socket is shut down
    // and every operation fails at once, until `retomar` with the number
    // returned here. Logging out and cancelling a connect use it, so a new
    // login never waits for the old connection.
    quint64 abandonar();
    // On the worker thread, once the abandoned connection is closed: later
    // operations work again.
    void retomar(quint64 abandono);

    // The exec text for a command line: sh -c '<line>' in UTF-8.
    static QByteArray textoRemoto(const QString& comando);

    // How long ago the appliance's last byte came (worker thread).
    qint64 msDesdeOUltimoByte() const
    {
        return relogioDaConexao.isValid() ? relogioDaConexao.elapsed() - ultimoByte : 0;
    }

    // For the recv callback. `recebeu` is false when the bytes before the
    // key exchange ended passed their bound: the peer is no SSH server.
    bool leituraSuspensa() const;
    bool recebeu(qsizetype bytes)
    {
        ultimoSinal = relogioDaConexao.elapsed();
        // The pauses of a link that is delivering (shorter than the
        // keep-alive interval), the longest of late, slowly forgotten.
        const qint64 pausa = ultimoSinal - ultimoByte;
        if (pausa <= limites.intervaloDeVidaMs)
            pausaDoElo = std::max(pausa, pausaDoElo - pausaDoElo / 8);
        ultimoByte = ultimoSinal;
        ultimoByteMs.store(agoraNoRelogio(), std::memory_order_relaxed);
        bytesRecebidos += bytes;
        ritmo.recebeu(bytes, ultimoSinal);
        lembretePendente = false;
        if (orcamentoDeEntrada < 0)
            return true;
        orcamentoDeEntrada -= std::min(bytes, orcamentoDeEntrada);
        return orcamentoDeEntrada > 0;
    }

    // For the recv callback: the appliance closed its end of the socket.
    void fimDoOutroLado() { equipamentoFechou = true; }

    // The most a peer may send before the key exchange is over (banner,
    // lines before it, the key exchange itself).
    static constexpr qsizetype kMaiorEntradaAntesDaChave = 64 * 1024;

    // For the recv callback: the bytes that came before the key exchange
    // ended (the server's opening, read again when no algorithm was agreed).
    void guardarAntesDaChave(const char* dados, qsizetype bytes)
    {
        if (orcamentoDeEntrada >= 0)
            entradaAntesDaChave.append(dados, std::min(bytes, kMaiorEntradaAntesDaChave - entradaAntesDaChave.size()));
    }

    // For the keyboard-interactive callback: the answer to one question of
    // the login. The password answers the first question asked with hidden
    // input; any other gets an empty answer, and its text, like the name and
    // instruction of each round (`falarNoLogin`), is kept to tell the user
    // what the appliance asked or said when the login fails.
    QByteArray responderNoLogin(const QByteArray& pergunta, bool oculta);
    void falarNoLogin(const QByteArray& fala);
    // For the disconnect callback: the words of the appliance's SSH
    // disconnect message ("Too many authentication failures"), kept to tell
    // the user why a login ended.
    void guardarDespedida(const QByteArray& descricao);

    // The appliance's own words (a message its server or shell printed), as
    // they go into one of the client's messages: lines joined, terminal codes
    // and controls removed, at most a few hundred characters, set apart when
    // they run right to left.
    static QString falaDoEquipamento(const QString& texto);

private:
    enum class Espera { Pronta, Abandonada, Perdida, Prazo };
    static qint64 agoraNoRelogio();

    ResultadoBruto rodar(const QString& comando, const QString* entrada, int limiteDeSilencioMs, int limiteTotalMs,
                         const DeveParar& desistir = {});
    bool desistiu() const { return desistirAgora && (*desistirAgora)(); }
    // Opens a channel and starts `comando` on it. With `reservarOutro`, a
    // second channel is opened before the command starts and kept for the
    // next command (see canalDeReserva).
    LIBSSH2_CHANNEL* abrirCanal(const QString& comando, QString* erro, bool* iniciou, bool reservarOutro = false);
    // Opens a "session" channel, waiting on the socket; null with `erro` set
    // when it failed. With `insistir`, an opening refused while channels of
    // this connection are closing goes out again for a while.
    LIBSSH2_CHANNEL* abrirSessao(QString* erro, bool insistir = true);
    // `ajustePendente`: a grant of window libssh2 has not sent whole yet.
    void fecharCanal(LIBSSH2_CHANNEL* canal, int* codigo, unsigned long ajustePendente = 0);
    // A command given up before its end (too slow, too large, a stream
    // stopped): the appliance is asked to close its channel, and what it
    // still sends on it is taken in and dropped until the appliance's end of
    // that channel comes. Only then is the channel freed.
    // `chegando`: its output was still coming when it was given up.
    void desistirDoCanal(LIBSSH2_CHANNEL* canal, unsigned long ajustePendente = 0, qint64 milesimosNoElo = 1000,
                         bool chegando = false);
    // Takes in and drops what arrived on the channels given up; frees those
    // whose end came.
    void descartarDesistidos();
    void recolherCanais();
    // Before a channel is opened: waits until the end of every channel given
    // up has come, for as long as the appliance keeps sending, unless that
    // would take long at the link's pace (a new connection then takes the
    // place of this one); false when the connection was lost or abandoned
    // meanwhile, or when no new connection could be made (with `erro` set).
    bool esvaziarCanais(QString* erro);
    bool esperarNoSoquete(int ms);
    // One wait of the non-blocking loops: on the socket for at most 200 ms
    // (or until `prazo`), watching keep-alives and an abandonment.
    Espera esperar(const QDeadlineTimer& prazo, bool vigiando = true);
    bool podeMandarLembrete() const;
    // During an operation: keep-alives, and the connection's death when the
    // appliance stays silent past them. With `exigirSinal` set a keep-alive
    // goes out at once unless one is already waiting for its answer. False
    // when it is lost.
    bool vigiar();
    // Whether a keep-alive was sent and nothing has come since.
    bool lembreteSemResposta() const { return lembretePendente; }
    // The idle probe: a request the appliance must answer (the opening of a
    // channel of a kind no server offers, which it refuses); a later call
    // carries on the one under way. False when the connection is lost.
    bool sondar();
    // Before any other operation: waits for the answer to a probe under way
    // (libssh2 takes one channel opening at a time). False when the
    // connection was lost or abandoned meanwhile.
    bool concluirSondagem();
    void perder();
    // Frees the connection at once, saying nothing more on it (perder, and
    // a connection the appliance closed).
    void largar();
    // The appliance closed its end of the connection (or reset it).
    bool fechadaPeloEquipamento() const;
    // The connection was just found lost because the appliance closed it
    // (its rule for idle connections, as an opening went out): nothing was
    // started on it, and a new one may take its place.
    bool fechadaAoAbrir() const { return perdida && equipamentoFechou && login.guardado() && !foiInterrompido(); }
    // Whether the appliance takes a TCP connection on the login's address
    // now (closed again at once).
    bool aceitaConexoes();
    // Puts a new connection, with the login of the last conectar, in place
    // of the current one (or of the one the appliance closed). On failure
    // the connection counts as lost, with `erro` set.
    bool religar(QString* erro);
    // Whether what the requests given up still send would take longer than
    // kMaiorEsperaPorDesistidosMs at the pace the link brings bytes now.
    bool esperaPorDesistidosLonga() const;
    // The connection in use set aside while a new one is made (religar): it
    // is freed once the new one is in, and taken up again when the new one
    // could not be made.
    struct ConexaoAParte;
    void separar(ConexaoAParte& c);
    void retomarAParte(ConexaoAParte& c);
    static void liberarAParte(ConexaoAParte& c);
    // Frees an SSH connection whole, at once (see TransporteSsh.cpp).
    static void liberarSessaoSsh(LIBSSH2_SESSION* sessao);
    // A new connection could not take this one's place: no other is tried
    // for it, and it is waited for as before.
    bool semReligacao = false;
    // The socket failed: libssh2 reads nothing more from it and sends
    // nothing, so that what it already holds can still be taken out.
    void deixarOSoquete();
    int conectarSoquete(const QString& equipamento, int porta, QString* erro, const QDeadlineTimer& prazo);
    void fecharSoquete();
    bool foiInterrompido() const
    {
        return interrompido.load(std::memory_order_relaxed) != 0
            || abandonoPedido.load(std::memory_order_relaxed) != abandonoAtendido.load(std::memory_order_relaxed);
    }
    bool encerradoDeVez() const { return interrompido.load(std::memory_order_relaxed) != 0; }

    LIBSSH2_SESSION* sessaoSsh = nullptr;
    int soquete = -1;
    ChaveDoEquipamento chave;
    // Channels whose close the appliance has not confirmed yet.
    std::vector<LIBSSH2_CHANNEL*> canaisPorFechar;
    // Channels of commands given up, until the appliance's end of each comes.
    // Everything the appliance sent on one before that end is ahead of the
    // answer to any later request, so a channel opening waits until then:
    // libssh2 before 1.11 gives an opening up after 60 s and the connection's
    // channels are then out of step for good. `esperado` is false once one
    // was waited for until the link fell quiet without its end: an appliance
    // that never ends it holds no later request up.
    struct CanalDesistido {
        LIBSSH2_CHANNEL* canal = nullptr;
        bool fechamentoEnviado = false;
        bool esperado = true;
        quint64 bilhete = 0;      // whose request it was (marcarPedido)
        qint64 ultimoDado = 0;    // when it was given up, or its last byte came (relogioDaConexao)
        unsigned long ajustePendente = 0; // a grant of window libssh2 has not sent whole yet
        qint64 naFila = 0;                // its bytes libssh2 held unread at the last look
        // Bytes on the link per byte of output (thousandths), as its reading
        // found: short lines arrive in packets of their own and weigh about
        // twice their size on the link.
        qint64 milesimosNoElo = 1000;
        bool trouxe = false;              // its output was coming when it was given up, or came after
    };
    std::vector<CanalDesistido> canaisDesistidos;
    // What the channel given up may still send, in bytes on the link.
    static qint64 aCaminhoNoElo(const CanalDesistido& c);
    // Publishes what is still to come of the channels given up and waited for.
    void anotarResto();
    quint64 pedidoAtual = 0;
    mutable QMutex travaDoResto;
    RestoDesistido resto; // under travaDoResto
    std::atomic<qint64> ultimoByteMs{0};
    // A channel opened in advance, while nothing was on its way, for the
    // command after a live stream: the stop of a stream goes out at once,
    // even while the stream's unread output still fills the link ahead of
    // the answer to any new opening.
    LIBSSH2_CHANNEL* canalDeReserva = nullptr;
    // While a command runs: whether its requester gave it up.
    const DeveParar* desistirAgora = nullptr;
    // The read buffers of the last command (standard output, standard error),
    // kept up to a size so that the next large reply lands in memory that is
    // already mapped. A result shares them until it is dropped; while one
    // still does, the next command reads into buffers of its own.
    QByteArray reservas[2];
    // Guards `soquete` between the worker (which opens and closes it) and
    // `interromper` (which only shuts it down).
    QMutex travaDoSoquete;
    std::atomic<int> interrompido{0};
    std::atomic<quint64> abandonoPedido{0};
    std::atomic<quint64> abandonoAtendido{0};

    // Worker thread only.
    AjustesDoTransporte limites;
    bool perdida = false;
    QDeadlineTimer prazoDaConexao{QDeadlineTimer::Forever};
    QElapsedTimer relogioDaConexao;
    qint64 ultimoSinal = 0;            // when the last byte arrived (relogioDaConexao)
    qint64 ultimoByte = 0;             // the same, never moved by the start of an operation
    qint64 pausaDoElo = 0;             // the longest pause between bytes of late (see recebeu)
    // How long the link must stay silent before nothing more counts as on
    // its way: well beyond the pauses it has been making between its bytes,
    // at least `minimo`, at most the keep-alive interval (a pause that long
    // is no pause of a link that delivers).
    qint64 quietoAlem(qint64 minimo) const
    {
        return std::clamp<qint64>(3 * pausaDoElo, minimo, std::max<qint64>(minimo, limites.intervaloDeVidaMs));
    }
    qint64 bytesRecebidos = 0;         // bytes from the appliance on this connection
    RitmoDoElo ritmo;                  // the pace of those bytes of late (relogioDaConexao)
    // The login of the connection in use (see LoginDaConexao).
    LoginDaConexao login;
    bool religarNoProximo = false;     // the appliance closed the idle connection: the next operation opens another
    bool religou = false;              // see tomarReligacao
    bool equipamentoFechou = false;    // the appliance closed its end of this connection
    qint64 ultimoFechamento = -1;      // when a channel was last closed or freed (relogioDaConexao)
    qint64 ultimoLembrete = -1;        // when the last keep-alive was sent
    qint64 ultimoEnvioDeLembrete = 0;  // when libssh2 last sent one
    bool lembretePendente = false;     // a keep-alive was sent and no byte has come since
    bool exigirSinal = false;          // a keep-alive is wanted now (see vigiar)
    bool sondando = false;             // an idle probe waits for its answer
    qsizetype orcamentoDeEntrada = -1; // bytes still allowed before the key exchange ends; -1 = no bound
    QByteArray entradaAntesDaChave;    // what came while orcamentoDeEntrada bounded it (see guardarAntesDaChave)

    // The login by password or keyboard-interactive, once the host key is
    // trusted; false with the message in `erro`.
    bool autenticar(const QString& usuario, const QString& senha, const QDeadlineTimer& prazo, QString* erro);
    // While a keyboard-interactive login runs (responderNoLogin).
    const QByteArray* senhaDoLogin = nullptr;
    bool senhaDada = false;
    QStringList falasDoLogin;
    QString despedidaDoEquipamento; // see guardarDespedida
    // Whether the appliance closed its end of the socket (read as such).
    bool soqueteFechadoPeloEquipamento() const;
};

} // namespace zuna
