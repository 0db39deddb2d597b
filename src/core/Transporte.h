#pragma once

#include <QString>

#include <functional>

namespace zuna {

// How long an ordinary command may stay silent on both of its streams before
// the request is given up. Each request may ask for its own limit.
inline constexpr int kSilencioPadraoMs = 20000;
// How long an ordinary command may run in all, however it trickles. Callers of
// tools known to take longer pass a larger limit.
inline constexpr int kLimiteTotalPadraoMs = 180000;

// The outcome of one command.
struct Resultado {
    // The channel was started and read to its end without a transport failure.
    bool executou = false;
    // The remote exit status; -1 when the command never got that far.
    int codigo = -1;
    // Standard output and standard error together, in the order they arrived.
    QString saida;
    // Standard output alone and standard error alone. A tool answers on
    // standard output; reading it apart keeps a diagnostic line on standard
    // error from landing inside a large answer.
    QString saidaPadrao;
    QString saidaErro;
    // The appliance accepted the command (its exec request succeeded): from
    // here on the command may have done its work even if its reply is lost.
    bool iniciou = false;
    // The command stayed silent longer than its limit, or ran past its
    // overall limit; `erro` says which.
    bool expirou = false;
    // The Portuguese message of a transport failure; empty otherwise.
    QString erro;
};

// The command transport: one connection to the appliance, one command line
// per channel. Used by one thread only.
class Transporte {
public:
    using AoLinha = std::function<void(const QString&)>;
    using DeveParar = std::function<bool()>;

    virtual ~Transporte() = default;

    virtual bool conectado() const = 0;
    virtual bool conectar(const QString& equipamento, int porta, const QString& usuario, const QString& senha,
                          QString* erro) = 0;
    virtual void desconectar() = 0;
    virtual Resultado executar(const QString& comando, int limiteDeSilencioMs = kSilencioPadraoMs,
                               int limiteTotalMs = kLimiteTotalPadraoMs) = 0;
    virtual Resultado executarComEntrada(const QString& comando, const QString& entrada,
                                         int limiteDeSilencioMs = kSilencioPadraoMs,
                                         int limiteTotalMs = kLimiteTotalPadraoMs) = 0;
    virtual Resultado executarEmFluxo(const QString& comando, AoLinha aoLinha, DeveParar deveParar) = 0;
};

} // namespace zuna
