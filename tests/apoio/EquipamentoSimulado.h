#pragma once

// The simulated appliance inside a test: an SSH server on 127.0.0.1 and a
// free port, on its own threads, with a temporary host-key folder.
//
//   #include "apoio/EquipamentoSimulado.h"
//
//   zuna::teste::EquipamentoSimulado eq;                 // nothing runs yet
//   const QString senha = eq.acrescentarConta("admin");  // level "total", random password
//   eq.acrescentarConta("leitor", "leitura");            // a read-only account
//   QVERIFY2(eq.iniciar(), qPrintable(eq.erro()));       // (no account added: "admin" is made)
//   sessao.conectar(eq.endereco(), eq.porta(), "admin", senha);
//   // The process-wide zuna::Sessao: zuna::teste::entrarNaSessao(eq, "admin") (apoio/SessaoDeTeste.h).
//
//   // What the appliance received (standard input is never kept):
//   QTRY_COMPARE(eq.linhas(), QStringList{"'/opt/zuna/bin/Painel' 'resumo'"});
//   eq.comandos().last().usuario;                        // which account sent it
//   QSignalSpy recebidos(&eq, &EquipamentoSimulado::comandoRecebido);
//   eq.limparComandos();
//
//   // Tool state (a JSON object per tool, seeded by the tool's file):
//   QJsonObject s = eq.estado("Logs");                   // "Logs" = "/opt/zuna/bin/Logs"
//   eq.definirEstado("Logs", outro);
//   eq.ferramenta("Logs")->redefinirEstado();
//
//   // Scenario switches and faults (any time, also while running):
//   eq.semFerramentaDeLogin(true);       // the probe answers __NAO_TEM__
//   eq.semComandos(true);                // the probe (and everything) prints nothing
//   eq.loginSoOk(true);                  // the login tool answers only {"ok":true}
//   eq.recusarSenhas(true);              // every SSH password is refused
//   eq.definirFaixa("Bem-vindo!\n");     // a banner before every command's output
//   eq.definirFalha("Painel", "resumo", zuna::sim::Falha::okFalso("ocupado", "Tente de novo."));
//   eq.definirFalha("Painel", "", zuna::sim::Falha::atraso(300));   // every verb of the tool
//   eq.limparFalhas();                   // also lets held answers go
//
//   // A request that stays out until the test lets it go, however slow the
//   // machine (a fixed delay would race the machine's speed):
//   eq.definirFalha("Logs", "incremental", zuna::sim::Falha::retida());
//   QTRY_COMPARE(eq.retidas(), 1);       // it came and waits
//   eq.liberarRetidas();                 // its answer goes now
//
// The test's main thread must run a Qt event loop (QTRY_*, QSignalSpy::wait)
// for comandoRecebido to arrive; nothing else needs it. The server never
// blocks the test's thread. The destructor stops the server, ending every
// connection; parar() and iniciar() may be called again (same key, new port).

#include "simulador/Equipamento.h"
#include "simulador/ServidorSsh.h"

#include <QObject>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>
#include <mutex>

namespace zuna::teste {

class EquipamentoSimulado : public QObject {
    Q_OBJECT
public:
    explicit EquipamentoSimulado(QObject* pai = nullptr);
    ~EquipamentoSimulado() override;

    // Adds (or replaces) an account and returns its password: `senha`, or a
    // random one when empty. Level "total" or "leitura".
    QString acrescentarConta(const QString& usuario, const QString& nivel = QStringLiteral("total"),
                             const QString& senha = {}, const QString& permissao = {});
    QString senhaDe(const QString& usuario) const;

    bool iniciar(quint16 porta = 0);
    void parar();
    bool rodando() const;
    QString erro() const { return ultimoErro; }

    QString endereco() const { return QStringLiteral("127.0.0.1"); }
    quint16 porta() const;
    QString pastaDaChave() const;
    QString impressaoDigital() const;   // "SHA256:..."
    QString chavePublica() const;       // "ssh-ed25519 AAAA..."
    int conexoesAbertas() const;
    void definirPrazoDoAperto(int segundos);   // see ServidorSsh

    sim::Equipamento& equipamento() { return *eq; }
    sim::Ferramenta* ferramenta(const QString& nomeOuCaminho) const;
    QJsonObject estado(const QString& nomeOuCaminho) const;
    void definirEstado(const QString& nomeOuCaminho, const QJsonObject& estado);

    void recusarSenhas(bool ligado);
    void semFerramentaDeLogin(bool ligado);
    void semComandos(bool ligado);
    void loginSoOk(bool ligado);
    void definirFaixa(const QByteArray& texto);
    // Every SSH connection stops answering anything (keep-alives too) while on.
    void congelarConexoes(bool ligado);
    // New connections get endless garbage instead of an SSH banner while on.
    void inundarAntesDaFaixa(bool ligado);
    void definirFalha(const QString& ferramenta, const QString& verbo, const sim::Falha& falha);
    void limparFalhas();
    int retidas() const;     // answers held now by a Falha::retida()
    void liberarRetidas();   // lets them go (later ones wait again)

    QList<sim::ComandoRecebido> comandos() const;
    QStringList linhas() const;
    void limparComandos();

signals:
    // Every exec request, on this object's thread (within about 10 ms), after it was logged.
    void comandoRecebido(const QString& usuario, const QString& linha);

private:
    std::unique_ptr<QTemporaryDir> pasta;
    std::unique_ptr<sim::Equipamento> eq;
    std::unique_ptr<sim::ServidorSsh> servidor;
    QString ultimoErro;
    QTimer relogioDosAvisos;
    std::mutex travaDosAvisos;
    QList<std::pair<QString, QString>> avisosPendentes;
};

} // namespace zuna::teste
