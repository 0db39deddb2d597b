#pragma once

#include "core/ChavesConhecidas.h"
#include "core/Envelope.h"
#include "core/TransporteSsh.h"

#include <QObject>
#include <QString>

#include <atomic>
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

    // How a finished command becomes a reply: the tool's answer on standard
    // output first, the combined text only when standard output holds none;
    // a transport failure without any answer becomes a "transporte" error.
    static Envelope envelopeDe(const Resultado& resultado);
    // The same from the output's bytes, without decoding them first.
    static Envelope envelopeDe(const ResultadoBruto& resultado);

signals:
    void conexaoPronta(bool ok, const QString& mensagem, const QString& usuario, const QString& permissao,
                       const QString& nivel);
    void respostaPronta(quint64 bilhete, const zuna::Envelope& envelope);
    void linhaDoFluxo(quint64 bilhete, const QString& linha);
    void fluxoTerminou(quint64 bilhete, bool ok, const QString& erro);
    // Emitted just before conexaoPronta(false, ...) when the appliance's host
    // key is unknown or differs from the stored one; nothing was sent then.
    void chaveNaoConfirmada(const zuna::ChaveDoEquipamento& chave);

public slots:
    void conectar(const QString& equipamento, int porta, const QString& usuario, const QString& senha);
    void executar(const QString& comando, const QString& entrada, bool comEntrada, quint64 bilhete,
                  int limiteDeSilencioMs = kSilencioPadraoMs);
    void acompanhar(const QString& comando, quint64 bilhete);
    void pedirParada();
    void liberarParada();
    void desconectar();
    // Stores `chave` as the trusted key of its host (replacing any other) and
    // logs in again; answers through conexaoPronta like conectar.
    void confiarEConectar(const zuna::ChaveDoEquipamento& chave, const QString& usuario, const QString& senha);

private:
    void avisarConexao(bool ok, const QString& mensagem, const QString& usuario, const QString& permissao,
                       const QString& nivel);

    TransporteSsh transporte;
};

} // namespace zuna
