#pragma once

#include "core/ChavesConhecidas.h"
#include "core/Envelope.h"
#include "core/TransporteSsh.h"

#include <QObject>
#include <QString>
#include <QStringList>

class QTimer;

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>

namespace zuna {

// The object that lives in the worker thread and owns the SSH transport.
// Everything that blocks on the network runs in its slots, reached only by
// queued invocation; every result goes back through a queued signal.
class Trabalhador : public QObject {
    Q_OBJECT
public:
    explicit Trabalhador(QObject* pai = nullptr);

    // The stop flag of the live stream: 1 asks a running stream to stop. The
    // session writes it from the GUI thread; the stream loop reads it.
    std::atomic<int> parar{0};

    // Held by whoever posts a queued call or signal between the session and
    // the worker, and crossed (locked and released at once) by the receiving
    // side before it reads the arguments. Qt hands the arguments over under
    // its own locking already; this makes that hand-over visible to race
    // checkers, which cannot see inside an uninstrumented Qt. Never held while
    // anything else runs.
    std::mutex passagem;
    void atravessar() { std::lock_guard<std::mutex> trava(passagem); }

    // Thread-safe: unblocks whatever the worker waits for on the network and
    // makes the transport refuse further work. For process exit only.
    void interromper() { transporte.interromper(); }

    // On the worker's thread, as it finishes: stops its timer, so that the
    // worker can then be deleted from another thread.
    void pararVigia();

    // Thread-safe: gives up the current connection and whatever it is doing;
    // every queued operation fails at once until the slot `retomar` with the
    // returned number has run (queue it right after). See TransporteSsh.
    quint64 abandonar() { return transporte.abandonar(); }

    // Thread-safe: gives up the requests `bilhetes` (reads whose requester is
    // gone from view). One not run yet is never sent; the one running stops
    // within about 200 ms and what it still sends is dropped. Each is answered
    // in its turn, with the code "desistida".
    void desistirDe(const QList<quint64>& bilhetes);

    // Thread-safe: what is still to come of the requests given up, ahead of
    // the answer to whatever runs now (see TransporteSsh::restoDesistido).
    RestoDesistido restoDesistido() const { return transporte.restoDesistido(); }
    // Thread-safe: the request the worker runs now, 0 between requests. The
    // GUI thread may not have heard yet the answers before it.
    quint64 bilheteEmExecucao() const { return emExecucao.load(); }
    // Thread-safe: when the last byte from the appliance arrived, on the
    // transport's clock (TransporteSsh::definirRelogio); 0 before the first
    // one of a connection.
    qint64 ultimoByteRecebidoMs() const { return transporte.ultimoByteRecebidoMs(); }

    // How a command's outcome becomes a reply. A command that finished: the
    // tool's answer on standard output first, the combined text only when
    // standard output holds none. A command that did not finish (dropped,
    // timed out, too large): its answer counts only when the last non-empty
    // line of standard output is a whole answer (Envelope::respostaInteira);
    // otherwise the transport's message with the code "transporte".
    // `comandoIniciado` tells whether the appliance accepted the command.
    static Envelope envelopeDe(const Resultado& resultado);
    // The same from the output's bytes, without decoding them first.
    static Envelope envelopeDe(const ResultadoBruto& resultado);

    // The login tool's access level: its "nivel" when that is a text, "total"
    // only when the key is missing altogether, "" (read-only) for anything else.
    static QString nivelDaResposta(const QJsonObject& dados);

    // A live stream's lines wait here until the GUI thread takes them, at
    // most this many (and this many bytes); past that the oldest go and are
    // counted, or, in a whole stream, the reading waits until they are
    // taken. The worker never queues one signal per line: it says once that
    // lines are waiting (linhasDisponiveis), and says it again only after
    // they were taken.
    static constexpr qsizetype kMaisLinhasEsperando = 1000;
    static constexpr qsizetype kMaisBytesEsperando = qsizetype(4) * 1024 * 1024;

    // Thread-safe: takes every line of stream `bilhete` waiting so far (none
    // for another stream) and adds to `descartadas` the lines dropped since
    // the last call.
    QStringList retirarLinhas(quint64 bilhete, qint64* descartadas = nullptr);

signals:
    void conexaoPronta(bool ok, const QString& mensagem, const QString& usuario, const QString& permissao,
                       const QString& nivel);
    void respostaPronta(quint64 bilhete, const zuna::Envelope& envelope);
    // Lines of stream `bilhete` wait to be taken (retirarLinhas). Not emitted
    // again until they were.
    void linhasDisponiveis(quint64 bilhete);
    void fluxoTerminou(quint64 bilhete, bool ok, const QString& erro);
    // Emitted just before conexaoPronta(false, ...) when the appliance's host
    // key is unknown or differs from the stored one; nothing was sent then.
    void chaveNaoConfirmada(const zuna::ChaveDoEquipamento& chave);
    // The connection was found gone (dropped, reset, silent despite
    // keep-alives), once per login, before the reply or stream end that found
    // it, except after a reply that had arrived whole (marked
    // conexaoPerdidaLogoApos), which comes first. Later requests fail at once
    // with `mensagem` until the next login. `semResposta` is the ticket of the
    // request the appliance had accepted (its command may have done its work)
    // and whose whole answer did not come before the loss; 0 for none.
    // `silencioMs`: how long before it was found the appliance's last byte
    // came.
    void conexaoPerdida(const QString& mensagem, quint64 semResposta = 0, qint64 silencioMs = 0);
    // A new connection, with the same login, took the place of the one in
    // use (see TransporteSsh::tomarReligacao): once for each, after the
    // reply of the request that opened it (a stream: with its first lines).
    void conexaoRefeita();

public slots:
    void conectar(const QString& equipamento, int porta, const QString& usuario, const QString& senha);
    void executar(const QString& comando, const QString& entrada, bool comEntrada, quint64 bilhete,
                  int limiteDeSilencioMs = kSilencioPadraoMs, int limiteTotalMs = kLimiteTotalPadraoMs);
    void acompanhar(const QString& comando, quint64 bilhete, bool inteiro = false);
    void pedirParada();
    void liberarParada();
    void desconectar();
    // Closes the connection given up by abandonar(`abandono`) and lets later
    // operations run again.
    void retomar(quint64 abandono);
    // Stores `chave` as the trusted key of its host (replacing any other) and
    // logs in again; answers through conexaoPronta like conectar.
    void confiarEConectar(const zuna::ChaveDoEquipamento& chave, const QString& usuario, const QString& senha);

protected:
    // Crosses `passagem` before Qt reads a queued call's arguments.
    bool event(QEvent* evento) override;

private:
    void avisarConexao(bool ok, const QString& mensagem, const QString& usuario, const QString& permissao,
                       const QString& nivel);
    // Emits conexaoPerdida once when the transport found the connection gone.
    void avisarPerda(quint64 semResposta = 0);
    // Emits conexaoRefeita when the transport opened a new connection.
    void avisarReligacao();
    void vigiar();
    void guardarLinha(quint64 bilhete, const QString& linha);

    std::atomic<quint64> emExecucao{0};

    struct FilaDoFluxo {
        quint64 bilhete = 0;
        std::deque<QString> linhas;
        qsizetype bytes = 0;
        qint64 descartadas = 0;
        bool avisada = false; // linhasDisponiveis was emitted and nothing taken since
        bool inteiro = false; // a whole stream: the reading waits instead of dropping
    };
    // Takes `bilhete` out of the requests given up; whether it was there.
    bool retirarDesistencia(quint64 bilhete);
    bool desistido(quint64 bilhete);

    std::mutex travaDasDesistencias;
    QList<quint64> desistencias; // under travaDasDesistencias

    std::mutex travaDaFila;
    std::condition_variable filaAndou; // lines were taken
    FilaDoFluxo fila;

    TransporteSsh transporte;
    // While connected and idle: notices a peer that closed or reset the
    // connection, or that stopped answering the keep-alives, and keeps the
    // connection alive. Stopped by desconectar and
    // as the worker's thread finishes (pararVigia).
    QTimer* vigia = nullptr;
    bool perdaAvisada = false;
};

} // namespace zuna
