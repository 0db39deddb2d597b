#pragma once

#include "core/ChavesConhecidas.h"
#include "core/Transporte.h"

#include <QByteArray>
#include <QMutex>

#include <atomic>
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

    // As executarComEntrada (or executar, when `entrada` is null), with the
    // output left in bytes.
    ResultadoBruto executarBruto(const QString& comando, const QString* entrada = nullptr,
                                 int limiteDeSilencioMs = kSilencioPadraoMs);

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
    ResultadoBruto rodar(const QString& comando, const QString* entrada, int limiteDeSilencioMs);
    LIBSSH2_CHANNEL* abrirCanal(const QString& comando, QString* erro);
    void fecharCanal(LIBSSH2_CHANNEL* canal, int* codigo);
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
    // The read buffers of the last command (standard output, standard error),
    // kept up to a size so that the next large reply lands in memory that is
    // already mapped. A result shares them until it is dropped; while one
    // still does, the next command reads into buffers of its own.
    QByteArray reservas[2];
    // Guards `soquete` between the worker (which opens and closes it) and
    // `interromper` (which only shuts it down).
    QMutex travaDoSoquete;
    std::atomic<int> interrompido{0};
};

} // namespace zuna
