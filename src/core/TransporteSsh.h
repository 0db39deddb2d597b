#pragma once

#include "core/ChavesConhecidas.h"
#include "core/Transporte.h"

#include <QByteArray>
#include <QMutex>

#include <atomic>
#include <vector>

typedef struct _LIBSSH2_SESSION LIBSSH2_SESSION;
typedef struct _LIBSSH2_CHANNEL LIBSSH2_CHANNEL;

namespace zuna {

// The command transport over libssh2: one TCP connection, one SSH connection
// with password authentication after the appliance's host key was checked
// against the known-hosts file, one exec channel per command line.
//
// Every operation runs on the worker thread, except `interromper`, which the
// GUI thread may call at any moment to unblock a wait in progress.
class TransporteSsh : public Transporte {
public:
    TransporteSsh();
    ~TransporteSsh() override;

    TransporteSsh(const TransporteSsh&) = delete;
    TransporteSsh& operator=(const TransporteSsh&) = delete;

    bool conectado() const override;
    bool conectar(const QString& equipamento, int porta, const QString& usuario, const QString& senha,
                  QString* erro) override;
    void desconectar() override;
    Resultado executar(const QString& comando, int limiteDeSilencioMs = kSilencioPadraoMs) override;
    Resultado executarComEntrada(const QString& comando, const QString& entrada,
                                 int limiteDeSilencioMs = kSilencioPadraoMs) override;
    Resultado executarEmFluxo(const QString& comando, AoLinha aoLinha, DeveParar deveParar) override;

    // The host key of the last `conectar` that got past the handshake. When
    // `conectar` failed because the key is not trusted, its situation is
    // Desconhecida or Mudou; nothing was authenticated then.
    ChaveDoEquipamento chaveApresentada() const { return chave; }

    // Thread-safe: shuts the socket down so that whatever waits on it returns
    // at once, and makes every later operation fail. For process exit.
    void interromper();

    // The exec text for a command line: sh -c '<line>' in UTF-8.
    static QByteArray textoRemoto(const QString& comando);

private:
    Resultado rodar(const QString& comando, const QString* entrada, int limiteDeSilencioMs);
    LIBSSH2_CHANNEL* abrirCanal(const QString& comando, Resultado* r);
    void fecharCanal(LIBSSH2_CHANNEL* canal, Resultado* r);
    void recolherCanais();
    bool esperarNoSoquete(int ms);
    int conectarSoquete(const QString& equipamento, int porta, QString* erro);
    void fecharSoquete();
    bool foiInterrompido() const { return interrompido.load(std::memory_order_relaxed) != 0; }

    LIBSSH2_SESSION* sessaoSsh = nullptr;
    int soquete = -1;
    ChaveDoEquipamento chave;
    // Channels whose close the appliance has not confirmed yet.
    std::vector<LIBSSH2_CHANNEL*> canaisPorFechar;
    // Guards `soquete` between the worker (which opens and closes it) and
    // `interromper` (which only shuts it down).
    QMutex travaDoSoquete;
    std::atomic<int> interrompido{0};
};

} // namespace zuna
