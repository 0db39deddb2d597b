#pragma once

// The simulated appliance's tools: what a tool under /opt/zuna/bin/ is, how it
// answers, and how a new one is added.
//
// Adding a tool takes one file and one line:
//
//   1. simulador/ferramentas/<area>/Painel.cpp
//
//      #include "simulador/Ferramenta.h"
//
//      namespace zuna::sim {
//      namespace {
//
//      // The state is a JSON object seeded from this text; a test or the
//      // executable's --semente option can replace it at any time.
//      constexpr const char* kSemente = R"({"hostname":"zuna-01","cpu":12})";
//
//      class Painel : public Ferramenta {
//      public:
//          Painel() : Ferramenta(QStringLiteral("/opt/zuna/bin/Painel"), kSemente)
//          {
//              // A verb that only reads. `estado` is this tool's state; the
//              // handler runs with the tool's lock held.
//              verboDeLeitura(QStringLiteral("resumo"), [](const Pedido&, QJsonObject& estado) {
//                  return ok(estado);
//              });
//              // A verb that changes things: a read-only account ("leitura")
//              // gets ok:false with codigo "somente_leitura" before it runs.
//              verboDeAlteracao(QStringLiteral("renomear"), [](const Pedido& p, QJsonObject& estado) {
//                  const QJsonObject arg = p.argumentoJson();   // '{"nome":"x"}' word, or the stdin document
//                  const QString nome = arg.value(QLatin1String("nome")).toString();
//                  if (nome.isEmpty())
//                      return falha(QStringLiteral("Informe o nome."), QStringLiteral("validacao"));
//                  estado.insert(QLatin1String("hostname"), nome);
//                  return ok({{QStringLiteral("mensagem"), QStringLiteral("Nome alterado.")}});
//              });
//              // A live stream writes as it goes and stops when the client
//              // closes the channel (esperar/escrever return false).
//              verboEmFluxo(QStringLiteral("seguir"), [](const Pedido&, Canal& canal) {
//                  for (int i = 0; canal.escrever(QByteArray::number(i) + '\n') && canal.esperar(500); ++i) {}
//              });
//          }
//      };
//
//      } // namespace
//      ZUNA_FABRICA_DE_FERRAMENTA(Painel)   // defines criarPainel()
//      } // namespace zuna::sim
//
//   2. In simulador/Ferramentas.cpp, one line in the list:
//
//      ZUNA_FERRAMENTA(Painel)
//
// No CMake edit: every .cpp under simulador/ is picked up.
//
// Threads: verbs run on the SSH server's connection threads, several at once.
// A tool's ordinary verbs are serialised by the tool's lock (they get its
// state by reference); live-stream verbs run without it and use estado() /
// alterarEstado() when they need the state.
//
// What the server does around every verb, so tools need not: the command log,
// the read-only refusal, "verbo_desconhecido" for unknown verbs, the fault
// switches of the scenario (Cenario.h: ok:false with a code, garbage, empty
// output, a delay, a dropped connection, a huge reply, noise before the JSON
// line), "2>/dev/null" and the exit status.

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace zuna::sim {

class Equipamento;
class Maquina;
struct Conta;

// One run of a tool: what the command line and standard input carried.
struct Pedido {
    QString programa;        // "/opt/zuna/bin/Logs"
    QString verbo;           // the first word after the program; empty when none
    QStringList argumentos;  // the words after the verb, without the trailing "-"
    bool comEntrada = false; // the line ended in the word "-"
    QByteArray entrada;      // standard input, read to its end (when comEntrada, or for a verb that reads it plainly)
    QString usuario;         // the SSH account that ran the line
    QString nivel;           // that account's level: "total" or "leitura"
    const Equipamento* equipamento = nullptr;

    // The JSON object a tool takes as its argument: the standard-input
    // document when the line ended in "-", else the first word after the verb.
    // Empty when there is none or it is not an object (see argumentoValido).
    QJsonObject argumentoJson() const;
    bool argumentoValido() const;

    // The i-th word after the verb, empty when missing.
    QString argumento(int i) const { return argumentos.value(i); }
};

// What a tool prints: standard output, standard error and the exit status.
struct Resposta {
    QByteArray saida;
    QByteArray erro;
    int status = 0;
};

// {"ok":true,"dados":{...}} on standard output, one compact line.
Resposta ok(const QJsonObject& dados = {});
// {"ok":false,"erro":"...","codigo":"..."} on standard output, exit status 1.
Resposta falha(const QString& erro, const QString& codigo);
// Any JSON object as the whole answer (compact, one line).
Resposta objeto(const QJsonObject& o, int status = 0);
// Raw bytes, for the odd shapes real tools produce.
Resposta bruta(const QByteArray& saida, const QByteArray& erro = {}, int status = 0);

// The channel a live-stream verb writes to while it runs.
class Canal {
public:
    virtual ~Canal() = default;
    // Standard output / standard error. False once the channel or the
    // connection is gone, or the server is stopping: the verb should return.
    virtual bool escrever(const QByteArray& dados) = 0;
    virtual bool escreverErro(const QByteArray& dados) = 0;
    // Waits ms milliseconds; false as soon as the channel is gone or the
    // server stops (return then).
    virtual bool esperar(int ms) = 0;
    virtual bool aberto() const = 0;
    virtual void definirStatus(int status) = 0;
};

class Ferramenta {
public:
    using Manipulador = std::function<Resposta(const Pedido&, QJsonObject& estado)>;
    using ManipuladorDeFluxo = std::function<void(const Pedido&, Canal&)>;

    struct Verbo {
        bool altera = false;
        Manipulador manipulador;  // ordinary verb
        ManipuladorDeFluxo fluxo; // live stream (when set)
        bool leEntrada = false;   // reads standard input though its line does not end in "-"
    };

    // `caminho` is the full path ("/opt/zuna/bin/Logs"); `sementeJson` the
    // text of the initial state (a JSON object; empty for none).
    Ferramenta(QString caminho, const char* sementeJson);
    virtual ~Ferramenta() = default;
    Ferramenta(const Ferramenta&) = delete;
    Ferramenta& operator=(const Ferramenta&) = delete;

    const QString& caminho() const { return caminhoFerramenta; }
    QStringList verbos() const { return tabela.keys(); }
    const Verbo* verbo(const QString& nome) const;

    // The state, under the tool's lock (any thread).
    QJsonObject estado() const;
    void definirEstado(const QJsonObject& novo);
    void alterarEstado(const std::function<void(QJsonObject&)>& mudar);
    QJsonObject semente() const { return sementeInicial; }
    void redefinirEstado() { definirEstado(sementeInicial); }

    // Runs an ordinary verb with the lock held (the server calls this).
    Resposta executar(const Verbo& v, const Pedido& p);

    // The appliance the tool is installed on (Equipamento::registrar sets it).
    void instalarEm(const Equipamento* e) { equipamentoDono = e; }

protected:
    void verboDeLeitura(const QString& nome, Manipulador m);
    void verboDeAlteracao(const QString& nome, Manipulador m);
    void verboEmFluxo(const QString& nome, ManipuladorDeFluxo m, bool altera = false);
    // A change verb of positional words that reads a plain text from
    // standard input (Pedido::entrada) without the trailing "-".
    void verboDeAlteracaoComEntrada(const QString& nome, Manipulador m);
    // A verb behind the state's "respostas_fixas" switch: {"<verbo>": {...}}
    // makes it answer ok with exactly that data (odd shapes for tests).
    void verboComRespostaFixa(const QString& nome, bool altera, Manipulador m);

    // Ties a running flag of this tool's state (a path of object keys, such
    // as {"servico", "rodando"}) to a service of the machine's table
    // (Maquina::servicoAtivo): before each ordinary verb the flag is read
    // from the machine, after it a changed flag starts or stops the service,
    // and a state set or changed from outside (a test, --semente) hands its
    // flag to the machine. A service the machine does not have leaves the flag the tool's own.
    void ligarServico(const QString& servico, const QStringList& caminhoDoFlag);

private:
    struct LigacaoDeServico {
        QString servico;
        QStringList caminho;
    };

    // With the lock held: the tied flags read from the machine (what they
    // were), and the ones a change turned written back to it.
    QList<std::optional<bool>> lerServicos(Maquina& maquina);
    void gravarServicos(Maquina& maquina, const QList<std::optional<bool>>& antes);

    const Equipamento* equipamentoDono = nullptr;
    QList<LigacaoDeServico> ligacoes;
    QString caminhoFerramenta;
    QMap<QString, Verbo> tabela;
    QJsonObject sementeInicial;
    mutable std::recursive_mutex trava;
    QJsonObject estadoAtual;
};

using FabricaDeFerramenta = std::unique_ptr<Ferramenta> (*)();

} // namespace zuna::sim

// Defines zuna::sim::criar<Classe>(), the factory the registration list calls.
// Use it inside namespace zuna::sim, after the class.
#define ZUNA_FABRICA_DE_FERRAMENTA(Classe)                                                                             \
    std::unique_ptr<Ferramenta> criar##Classe()                                                                        \
    {                                                                                                                  \
        return std::make_unique<Classe>();                                                                             \
    }
