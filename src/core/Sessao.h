#pragma once

#include "core/ChavesConhecidas.h"
#include "core/Envelope.h"
#include "core/Transporte.h"

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QStringList>
#include <QPointer>
#include <QString>

#include <functional>
#include <mutex>

class QThread;
class QTimer;

// The process-wide session: the one object through which the GUI thread talks
// to the appliance. Every public operation is for the GUI thread only.
//
// Contract used by every domain module and screen:
//   zuna::Sessao::instancia()->executar(linha, this, [this](zuna::Envelope e) { ... });
//   zuna::Sessao::instancia()->executarComEntrada(linha, jsonCompacto, this, continuacao);
//   zuna::Sessao::instancia()->executarEmFluxo(linha, this, aoLinha, aoTerminar);
//   zuna::Sessao::instancia()->somenteLeitura()
// The continuation runs on the GUI thread, once, and only while `contexto`
// is alive; a null context is never answered.
//
// Host key. Before the password is sent, the appliance's host key is checked
// against the known-hosts file (zuna::chaves::arquivo()). When the key is
// unknown or differs from the stored one, nothing is sent: the session emits
// chaveNaoConfirmada(chave) and then conexaoConcluida(false, mensagem). The
// connect screen shows chave.tipo and chave.impressao ("SHA256:..."), and for
// Situacao::Mudou also chave.tipoGuardado and chave.impressaoGuardada (for
// Desconhecida, those name a kept key of another type, when there is one).
// When the user trusts the key (or explicitly replaces the changed one), it
// calls
//   confiarNaChave(chave, usuario, senha);
// which stores the key (a new one beside the kept keys of other types, a
// replacing one as the only one of that address and port) and logs in again;
// the answer comes as conexaoConcluida as usual.
namespace zuna {

class Trabalhador;

class Sessao : public QObject {
    Q_OBJECT
public:
    using Continuacao = std::function<void(Envelope)>;
    using AoLinha = std::function<void(const QString&)>;
    using AoTerminar = std::function<void(bool ok, const QString& erro)>;

    static Sessao* instancia();
    ~Sessao() override;

    void conectar(const QString& equipamento, int porta, const QString& usuario, const QString& senha);
    void confiarNaChave(const ChaveDoEquipamento& chave, const QString& usuario, const QString& senha);
    // Logs out. Whatever the old connection is doing (a command, a stream, a
    // login in progress) is abandoned at once: requests still queued for it
    // fail, its answers are dropped, and a new login never waits for it.
    void desconectar();
    // Gives up a login in progress, at any point (connection, key exchange,
    // password, login tool): its answer never comes. Emits nothing.
    void cancelarConexao();

    // `limiteDeSilencioMs`: how long the command may stay silent before the
    // request is given up ("O equipamento demorou demais para responder; ...").
    // `limiteTotalMs`: how long it may run in all, however it trickles
    // ("O equipamento passou do tempo máximo desta operação ..."); tools known
    // to take longer pass more.
    // A read: a command that changes nothing on the appliance.
    void executar(const QString& comando, const QObject* contexto, Continuacao aoResponder,
                  int limiteDeSilencioMs = kSilencioPadraoMs, int limiteTotalMs = kLimiteTotalPadraoMs);
    void executarComEntrada(const QString& comando, const QString& entrada, const QObject* contexto,
                            Continuacao aoResponder, int limiteDeSilencioMs = kSilencioPadraoMs,
                            int limiteTotalMs = kLimiteTotalPadraoMs);
    // A change: the only way one is sent. Its answer is the appliance's word
    // on what it did, kept for the notice of a loss that follows it
    // (desfechosAntesDaQueda): ok:true gives the data's "mensagem" when it is
    // a JSON string, else `textoDeSucesso`. Domain modules send changes
    // through dominio::pedirAlteracao and its kin (core/Pedidos.h).
    void executarAlteracao(const QString& comando, const QObject* contexto, Continuacao aoResponder,
                           const QString& textoDeSucesso = QString(), int limiteDeSilencioMs = kSilencioPadraoMs,
                           int limiteTotalMs = kLimiteTotalPadraoMs);
    void executarAlteracaoComEntrada(const QString& comando, const QString& entrada, const QObject* contexto,
                                     Continuacao aoResponder, const QString& textoDeSucesso = QString(),
                                     int limiteDeSilencioMs = kSilencioPadraoMs,
                                     int limiteTotalMs = kLimiteTotalPadraoMs);
    // A screen was left: the reads asked with `dono` (or an object inside it)
    // as context and not answered yet are given up. One still waiting is
    // never sent; the one running stops, and what it still sends is dropped.
    // Each is answered in its turn with the code "desistida". Changes and
    // streams go on.
    void desistirDasLeiturasDe(const QObject* dono);
    // The session, when one was created (the showcase never creates it).
    static Sessao* seCriada();
    // For tests: called with every command line as it is asked, and whether
    // it was sent as a change. An empty function stops it.
    using Observador = std::function<void(const QString& comando, bool alteracao)>;
    void observarPedidos(Observador observador) { observadorDePedidos = std::move(observador); }
    // A live stream. `aoLinha` runs once per line, in order, on the GUI
    // thread; lines come in batches, at most every kIntervaloDoFluxoMs, each
    // batch taking at most about kFatiaDoFluxoMs of the GUI thread and, past
    // its first line, kLetrasPorFatia characters (a line of megabytes comes
    // in a batch of its own, so its work is not added to another's). When the
    // lines come faster than they are shown, at most
    // Trabalhador::kMaisLinhasEsperando wait (twice that at worst). Then, in
    // a stream AoVivo (a ping, a capture), the oldest are dropped and counted
    // (linhasDescartadas); in a stream Inteiro (an answer being written), the
    // reading waits until the screen caught up, and every line comes. After
    // pararFluxo (or desconectar, or the context's end) no line is delivered
    // any more; `aoTerminar` still comes once when the stream has ended.
    enum class Fluxo { AoVivo, Inteiro };
    void executarEmFluxo(const QString& comando, const QObject* contexto, AoLinha aoLinha, AoTerminar aoTerminar,
                         Fluxo modo = Fluxo::AoVivo);
    void pararFluxo();
    // Lines of the current (or last) stream that were dropped unseen because
    // they came faster than the screen showed them.
    qint64 linhasDescartadas() const { return fluxo.descartadas; }
    // For tests: lines taken from the worker and not shown yet.
    qsizetype linhasPorMostrar() const { return fluxo.aEntregar.size() - fluxo.proxima; }
    static constexpr int kIntervaloDoFluxoMs = 50;
    static constexpr int kFatiaDoFluxoMs = 25;
    static constexpr qsizetype kLetrasPorFatia = 256 * 1024;

    // What the connect screen says of the changes before a loss, as sentences
    // for the user: the changes the appliance confirmed in the last
    // kJanelaDaQuedaMs of the session, whether or not a read came after them
    // (a change that cuts the link answers, and the link may still carry a
    // read or two before it goes), each by what it changed (the caller's
    // words, Mudanca; else the appliance's message), the first kItensNoTexto
    // and then "+N"; a change refused (or confirmed without a word) in the
    // answer that came right before the loss; a change the appliance
    // accepted whose answer never came. A new login forgets them.
    // The change whose answer never came is named by what it changes (its
    // Mudanca, else its tool and verb) and, when `ondeFoiPedida` names the
    // place its request's context is on (a screen's title), by that place.
    QStringList desfechosAntesDaQueda(std::function<QString(const QObject*)> ondeFoiPedida = {}) const;
    static constexpr qint64 kJanelaDaQuedaMs = 30000;
    // The change the appliance had been sent when the link was lost and
    // whose answer never came: what it changes, in the caller's words
    // (its Mudanca; else its tool and verb), and the context of its
    // request. Empty (oQue) when there was none; a new login forgets it.
    struct AlteracaoSemResposta {
        QString oQue;
        QPointer<const QObject> contexto;
    };
    AlteracaoSemResposta alteracaoSemRespostaNaQueda() const { return semRespostaNaQueda; }
    // The same for a logout (desconectar while connected): the change the
    // appliance was running then, whose answer the session gave up. Those
    // still waiting behind it were never sent. A new login forgets it.
    AlteracaoSemResposta alteracaoSemRespostaAoSair() const { return semRespostaAoSair; }
    // What the connect screen says of it: that it may have been made
    // (`onde`: the place it was asked from, if known).
    static QString textoDaAlteracaoSemResposta(const QString& oQue, const QString& onde = QString());
    // At process exit: stops the worker (unblocking any wait on the network
    // first); afterwards every request is answered at once with "sem_sessao".
    void encerrar();

    bool conectado() const { return estaConectado; }
    // The number of the session: it changes whenever one ends (logout, the
    // link lost) or a login is asked. What a request of an earlier session
    // answers belongs to that session: its screens are gone, and nothing
    // of it is kept for this one.
    quint64 sessaoAtual() const { return numeroDaSessao; }
    QString equipamento() const { return equipamentoAtual; }
    int porta() const { return portaAtual; }
    QString usuario() const { return usuarioAtual; }
    QString permissao() const { return permissaoAtual; }
    QString nivel() const { return nivelAtual; }

    // Full access only for the level "total" exactly ("" after logout, an
    // empty level, "leitura", "Total" and any other word are read-only). The
    // worker maps a login reply without any "nivel" to "total".
    bool podeAlterar() const;
    bool somenteLeitura() const { return !podeAlterar(); }

    // For tests: requests still waiting for their answer, and the ticket the
    // next request or stream will take.
    qsizetype pedidosPendentes() const { return pendentes.size(); }
    quint64 proximoBilhete() const { return contador; }

    // --- What the appliance runs now, and who waits behind it ---
    // The worker runs one request (or stream) at a time, in the order asked:
    // the oldest one not yet answered is the one running, and every later
    // one waits behind it. Times are in ms of relogioMs().
    struct EmCurso {
        quint64 bilhete = 0;   // 0: nothing runs
        QString descricao;     // what runs, for a person: the tool and its verb ("Bancos exportar"), or the caller's
        QString mudanca;       // a change's: what it changes, in the caller's words (Mudanca); else empty
        qint64 desdeMs = 0;    // since when it runs
        bool porPalavras = false;         // descricao is the caller's words (Descricao)
        QPointer<const QObject> contexto; // the request's context (null once it is gone)
        // What runs waits first for the rest of a request this client gave
        // up, still on its way over the link: a stream stopped (pararFluxo,
        // its context's end) or a read of a screen left
        // (desistirDasLeiturasDe). Its ticket (0: nothing holds what runs
        // up), its context, whether it was a stream, and at most how many
        // bytes of it are still to come (0: not known).
        quint64 restoBilhete = 0;
        QPointer<const QObject> restoContexto;
        bool restoDeFluxo = false;
        qint64 restoBytes = 0;
    };
    struct EmEspera {
        quint64 bilhete = 0;
        QPointer<const QObject> contexto;   // the request's context (null once it is gone)
        qint64 desdeMs = 0;                 // since when it was asked
    };
    EmCurso emCurso() const;
    // When the last byte from the appliance arrived on the link (any
    // channel, keep-alive answers too), in relogioMs() time; 0 before the
    // first byte of the current connection, and after encerrar. It keeps
    // its value once the link is lost, until the next login.
    qint64 ultimoByteRecebido() const;
    // The requests and stream waiting behind the one running, oldest first.
    QList<EmEspera> emEspera() const;
    // The changes of this session whose answer has not come (running or
    // waiting), oldest first, each described as EmCurso's.
    QList<EmCurso> alteracoesSemResposta() const;
    static qint64 relogioMs();
    // What a command line runs, for a person: the tool's name and its verb.
    static QString descreverComando(const QString& comando);

    // While one lives, every request or stream asked on the GUI thread is
    // described by `descricao` instead of its tool and verb:
    //     { Sessao::Descricao d(QStringLiteral("a exportação de %1").arg(base));
    //       dominio::bancos::exportar(...); }
    class Descricao {
    public:
        explicit Descricao(const QString& descricao);
        ~Descricao();
        Descricao(const Descricao&) = delete;
        Descricao& operator=(const Descricao&) = delete;

    private:
        QString anterior;
    };

    // While one lives, a change asked on the GUI thread is named by `oQue`,
    // what it changed in the user's words, in the notice of a loss that
    // follows it ("Conta app@localhost criada"), instead of the appliance's
    // message. Bounded and cleaned of control and direction characters.
    //     { Sessao::Mudanca m(QStringLiteral("Conta %1 criada").arg(conta));
    //       dominio::bancos::criarConta(...); }
    class Mudanca {
    public:
        explicit Mudanca(const QString& oQue);
        ~Mudanca();
        Mudanca(const Mudanca&) = delete;
        Mudanca& operator=(const Mudanca&) = delete;

    private:
        QString anterior;
    };
    // How a change is named: at most kLetrasDaMudanca characters, on one
    // line.
    static QString nomeDaMudanca(const QString& oQue);
    static constexpr int kLetrasDaMudanca = 160;
    // For tests: moves relogioMs() forward by `ms`.
    static void adiantarRelogio(qint64 ms);
    // For tests: the changes asked from now on wait at most `ms` for a
    // silent answer (0: their own limit), so a test reaches the limit of a
    // held answer without waiting the real one.
    static void limitarSilencioDasAlteracoes(int ms);

signals:
    void conexaoConcluida(bool ok, const QString& mensagem);
    void desconectou();
    void chaveNaoConfirmada(const zuna::ChaveDoEquipamento& chave);
    // The connection to the appliance was found gone (dropped, reset, or
    // silent despite keep-alives). conectado() is false from here on; later
    // requests fail at once with `mensagem` until the user enters again.
    void conexaoPerdida(const QString& mensagem);
    // The session goes on over a new connection, opened with its login
    // without asking the user (the appliance had closed the idle one, or the
    // old one was held up behind what a stopped stream still sent on a slow
    // link). `mensagem` says so, once, on the notice line of the screen shown.
    void conexaoRefeita(const QString& mensagem);
    // A request or stream was asked or has ended (emCurso/emEspera changed).
    void filaMudou();

protected:
    // Crosses the worker's hand-over lock before Qt reads the arguments of a
    // signal queued from the worker.
    bool event(QEvent* evento) override;

private:
    // A change's silence limit, under the one a test set.
    static int silencioDaAlteracao(int limiteDeSilencioMs);
    struct Pendente {
        QPointer<const QObject> contexto;
        Continuacao aoResponder;
    };
    struct FluxoAtivo {
        quint64 bilhete = 0;
        QPointer<const QObject> contexto;
        AoLinha aoLinha;
        AoTerminar aoTerminar;
        // Lines taken from the worker and not shown yet.
        QStringList aEntregar;
        qsizetype proxima = 0;
        qint64 descartadas = 0;
        bool inteiro = false;  // Fluxo::Inteiro: nothing is dropped
        bool parado = false;   // pararFluxo, desconectar or the context's end: nothing more is shown
        bool terminou = false; // the worker's end came; aoTerminar follows the last lines
        bool ok = false;
        QString erro;
    };

    Sessao();
    // `textoDeAlteracao`: null for a read; for a change, its textoDeSucesso.
    void enviar(const QString& comando, const QString& entrada, bool comEntrada, const QObject* contexto,
                Continuacao aoResponder, int limiteDeSilencioMs, int limiteTotalMs, const QString* textoDeAlteracao);
    // A change's answer came: what it says is kept for a loss notice.
    void anotarAlteracao(quint64 bilhete, const Envelope& envelope);
    void abandonarConexao();
    bool respostaDeConexaoAtual() const;
    void aoConexaoPerdida(const QString& mensagem, quint64 semResposta, qint64 silencioMs);
    void aoConexaoRefeita();
    void aoChaveNaoConfirmada(const ChaveDoEquipamento& chave);
    void definirParada(int valor);
    void aoConexaoPronta(bool ok, const QString& mensagem, const QString& usuario, const QString& permissao,
                         const QString& nivel);
    void aoRespostaPronta(quint64 bilhete, const Envelope& envelope);
    void aoLinhasDisponiveis(quint64 bilhete);
    void aoFluxoTerminou(quint64 bilhete, bool ok, const QString& erro);
    // Takes what the worker holds for the stream into aEntregar (bounded).
    void recolherLinhas();
    // Shows waiting lines for up to kFatiaDoFluxoMs; schedules the rest, and
    // ends the stream once its end came and nothing is left to show.
    void entregarLinhas();
    void pararEntrega();
    void concluirFluxo();

    Trabalhador* trabalhador = nullptr;
    QThread* fio = nullptr;
    bool estaConectado = false;
    bool acompanhando = false;
    QString equipamentoAtual;
    int portaAtual = 22;
    QString usuarioAtual;
    QString permissaoAtual;
    QString nivelAtual;

    quint64 contador = 1;
    QHash<quint64, Pendente> pendentes;
    FluxoAtivo fluxo;
    QMetaObject::Connection vigiaDoContexto;
    QTimer* relogioDoFluxo = nullptr;
    QElapsedTimer ultimaEntrega;
    // Refusals and unanswered changes right before a loss (sentences).
    QStringList desfechos;
    AlteracaoSemResposta semRespostaNaQueda;
    AlteracaoSemResposta semRespostaAoSair;
    // The changes confirmed, with a text that says what was done, and when
    // (relogioMs): those of the last kJanelaDaQuedaMs, the first
    // kMaisConfirmadas of them, and how many more.
    struct Confirmada {
        quint64 bilhete = 0;
        QString texto;
        qint64 quandoMs = 0;
    };
    static constexpr qsizetype kMaisConfirmadas = 256;
    QList<Confirmada> confirmadas;
    int confirmadasAlem = 0;
    qint64 confirmadaAlemMs = 0;
    // When the link was found lost (0: it was not).
    qint64 perdaMs = 0;
    quint64 numeroDaSessao = 1;
    void novaSessao();
    Observador observadorDePedidos;
    // Crossed by the worker's thread as it finishes and by this side once it
    // has ended, so that race checkers see the end of the thread before the
    // worker and the thread object are deleted (Qt's own wait is invisible
    // to them).
    std::mutex fimDoFio;
    // Logins asked for, answered, and the number up to which answers are
    // dropped (cancelled or overtaken by a logout). Only the answer to the
    // latest login still wanted reaches the screens.
    quint64 conexoesPedidas = 0;
    quint64 conexoesRespondidas = 0;
    quint64 conexoesDescartadas = 0;

    // What each request and stream not yet answered is and since when it
    // was asked, in ticket order (FilaDaSessao.cpp).
    struct NaFila {
        QString descricao;
        QPointer<const QObject> contexto;
        qint64 pedidoMs = 0;
        bool alteracao = false;
        QString textoDeSucesso; // a change's
        QString mudanca;        // a change's, in the caller's words (Mudanca)
        bool porPalavras = false;
        quint64 sessao = 0;
    };
    void anotarNaFila(quint64 bilhete, const QString& comando, const QObject* contexto,
                      const QString* textoDeAlteracao = nullptr);
    void retirarDaFila(quint64 bilhete);
    bool aindaNaFila(quint64 bilhete) const;
    QMap<quint64, NaFila> fila;
    // The requests this client gave up lately (the rest of each may still
    // be on its way), newest last, at most kMaisDesistidos.
    struct Desistido {
        quint64 bilhete = 0;
        QPointer<const QObject> contexto;
        bool fluxo = false;
    };
    static constexpr qsizetype kMaisDesistidos = 16;
    QList<Desistido> desistidos;
    void lembrarDesistencia(quint64 bilhete, const QObject* contexto, bool deFluxo);
    qint64 ultimoFimMs = 0;
    QString descricaoPedida;
    QString mudancaPedida;
};

} // namespace zuna
