#pragma once

// The simulated appliance without its SSH front: the installed tools, the
// accounts, the scenario switches, the command log, and the small shell that
// runs one exec request ("sh -c '<line>'"). Every public operation is safe
// from any thread; the SSH server (ServidorSsh.h) calls it from its session
// threads while a test reads the log or swaps a tool's state.

#include "simulador/Cenario.h"
#include "simulador/Ferramenta.h"
#include "simulador/Maquina.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

namespace zuna::sim {

struct Conta {
    QString usuario;
    QString senha;
    QString nivel = QStringLiteral("total"); // "total" or "leitura"
    QString permissao;                       // login tool's text; empty = from the level
    QString permissaoEfetiva() const;
};

// One exec request as received, with the account that sent it. Standard
// input is never kept.
struct ComandoRecebido {
    QString usuario;
    QString linha; // the command line, outer "sh -c '...'" undone
    QString bruto; // the exec request's text exactly as received
    QDateTime quando;
};

// The SSH side of one running command (see ServidorSsh).
class Terminal : public Canal {
public:
    // Drops the whole SSH connection at once, without answering.
    virtual void derrubarConexao() = 0;
    // What is written from here on waits in the connection until it is
    // dropped, and then goes out with the close: the client finds the last
    // words and the closed socket together.
    virtual void reterAteDerrubar() { }
    // Stops serving the whole SSH connection for `ms` milliseconds (-1: until
    // the server stops), leaving its socket open: a black hole.
    virtual void congelar(int ms) { (void)ms; }
    // Runs `fazer` (the making of a reply, which touches no channel) while
    // the connection goes on being served: an appliance's SSH server answers
    // keep-alives and other channels while a tool works, so a reply that
    // takes long to make is slow, not a dead link. Here it just runs.
    virtual void servindo(const std::function<void()>& fazer) { fazer(); }
};

class Equipamento {
public:
    Equipamento(); // with every tool of Ferramentas.cpp registered
    ~Equipamento();
    Equipamento(const Equipamento&) = delete;
    Equipamento& operator=(const Equipamento&) = delete;

    // Tools
    void registrar(std::unique_ptr<Ferramenta> f); // replaces one with the same path
    Ferramenta* ferramenta(const QString& nomeOuCaminho) const;
    QStringList caminhos() const;
    // Replaces a tool's state from a JSON text; false with a message when it is not an object.
    bool semear(const QString& nomeOuCaminho, const QByteArray& json, QString* erro = nullptr);

    // The one machine every tool reads (Maquina.h): its name, clock, uptime,
    // processes, services, readings. Safe from any thread.
    Maquina& maquina() const;

    // Accounts
    void acrescentarConta(const Conta& c); // replaces one with the same user name
    std::optional<Conta> conta(const QString& usuario) const;
    QList<Conta> contas() const;
    void removerConta(const QString& usuario);
    // The password check of an SSH login. Refused while recusarSenhas is on,
    // while the appliance is restarting (noAr), and for an account the
    // accounts tool (/opt/zuna/bin/Usuarios) lists as blocked.
    bool autenticar(const QString& usuario, const QString& senha) const;

    // Restarts and power-off: logins are refused from `desdeMs` until
    // `ateMs` (milliseconds since the epoch; -1: for good, as after a
    // power-off, until religar). The restart tools and the update's restart
    // step call it; tests shorten the restart with definirTempoDeReinicio.
    void foraDoAr(qint64 desdeMs, qint64 ateMs);
    bool noAr() const;
    void religar();              // back on at once
    int tempoDeReinicio() const; // milliseconds a restart takes (20 s unless set)
    void definirTempoDeReinicio(int ms);

    // Scenario
    Cenario cenario() const;
    // One switch of the scenario, read under the lock without copying the
    // rest (the SSH threads ask this often; a copy would share the banner's
    // and the failures' data with the test thread that replaces them).
    bool ligadoNoCenario(bool Cenario::*campo) const;
    void definirCenario(const Cenario& c);
    void alterarCenario(const std::function<void(Cenario&)>& mudar);
    // `verbo` may name the verb and the word after it ("grupo salvar"): the
    // fault then takes only that command, not the group's reads.
    void definirFalha(const QString& nomeOuCaminho, const QString& verbo, const Falha& f);
    void limparFalhas(); // also lets every held answer go
    // Answers held by a fault with `reter` (Falha::retida): how many wait
    // now, and letting every one of them go (those that come later wait
    // again while the fault stays).
    int retidas() const;
    void liberarRetidas();

    // Command log
    QList<ComandoRecebido> comandos() const;
    QStringList linhas() const; // just the command lines, in order
    void limparComandos();
    // Called (on the server's thread) for every exec request, after it was logged.
    void aoReceber(std::function<void(const ComandoRecebido&)> observador);

    // The shell. `comando` is the exec request's text. True when the command
    // reads standard input (its line ends in "-"): the caller then collects
    // it to its end before calling executar.
    bool leEntrada(const QString& comando) const;
    // True when the command runs a tool verb that changes the appliance (one
    // a read-only account is refused).
    bool alteraAlgo(const QString& comando) const;
    // As alteraAlgo, less the runs of the network tools (ping, scans, the
    // discovery's search: live streams a read-only account is refused, which
    // leave nothing changed on the appliance).
    bool alteraOQueGuarda(const QString& comando) const;
    // Runs one exec request for `usuario` and writes its output and exit
    // status to `t`. Blocks while the command runs (delays, live streams).
    void executar(const QString& comando, const QString& usuario, const QByteArray& entrada, Terminal& t);

    // Waits while a held answer (Falha::reter, Cenario::segurarLeituras) is
    // not let go; false when the client hung up meanwhile.
    bool esperarLiberacao(Terminal& t) const;

private:

    struct Interno;
    std::unique_ptr<Interno> d;
};

// Fills `e` with every tool of the registration list (Ferramentas.cpp).
void registrarFerramentas(Equipamento& e);

} // namespace zuna::sim
