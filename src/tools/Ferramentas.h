#pragma once

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>

// The client side of the appliance's network tools: ping, traceroute, whois,
// the port scanner and the IP scan. Each tool takes its parameters as one
// compact JSON word and answers only when it is done, so a run holds back
// every later request of the program; the estimates below let the screens
// say so before they start one. The module keeps no state.
//
// Reading rules of every parser here: a text is taken only from a JSON
// string, an int only from a whole JSON number within 32 bits, a bool only
// from JSON true; a list element that is not an object reads as {}.
namespace zuna::dominio::ferramentas {

enum Qual : int { Ping = 0, Traceroute = 1, Whois = 2, ScannerPortas = 3, IPScan = 4 };

// The answer of a one-shot run.
struct Resultado {
    bool valido = false; // `dados` was a non-empty object
    QString saida;       // "saida" when present, else "raw" when present, else ""
    QJsonObject dados;   // as received, when non-empty

    static Resultado doJson(const QJsonObject& dados);
};

// Whether the appliance has the program a tool needs.
struct Disponibilidade {
    bool valido = false; // the reply held "disponivel" (any value)
    bool disponivel = false;
    QString ferramenta;
    QString caminho;

    static Disponibilidade doJson(const QJsonObject& dados);
};

// One host that answered a sweep.
struct EquipamentoLigado {
    QString ip;
    QString mac;
    QString fabricante; // "vendor": maker of the network card
    QString nome;       // "hostname"

    static EquipamentoLigado doJson(const QJsonObject& o);
};

// A sweep of a network.
struct Varredura {
    bool valido = false; // the reply held "hosts" (any value)
    QString rede;
    QList<EquipamentoLigado> equipamentos; // hosts without "ip" are left out...
    qsizetype ilegiveis = 0;               // ...and counted here, with elements that are no object
    // (`valido` is false when hosts came and none could be read.)

    static Varredura doJson(const QJsonObject& dados);
};

struct SistemaProvavel {
    QString nome;    // "name"
    int certeza = 0; // "accuracy", percent
};

struct PortaInspecionada {
    int numero = 0; // "port"
    QString protocolo;
    QString estado; // "open", "filtered", "open|filtered", "closed"...
    QString servico;
    QString produto;
    QString versao;
    QString extra;
};

struct SaidaDeScript {
    int porta = 0;
    QString nome;
    QString saida;
};

// The inspection of one host.
struct DetalhesDoEquipamento {
    bool valido = false; // the inspection object was non-empty
    QString ip;
    QString estado; // "state": "up" when the host answered
    QString nome;
    QString mac;
    QString fabricante;
    QString latencia;                // "latency" as a text; a number reads as ""
    QList<SistemaProvavel> sistemas; // guesses without a name are left out
    QList<PortaInspecionada> portas; // every object, an empty one too
    QList<SaidaDeScript> scripts;    // entries without a name are left out
    // The elements of each list left out (no object, or no name where one is
    // needed), said beside the details (textoDosIlegiveis).
    qsizetype sistemasIlegiveis = 0;
    qsizetype portasIlegiveis = 0;
    qsizetype scriptsIlegiveis = 0;

    static DetalhesDoEquipamento doJson(const QJsonObject& inspecao);
    // What the details say of the elements left out ("1 porta não pôde ser
    // lida. 2 saídas de script não puderam ser lidas."); "" for none.
    QString textoDosIlegiveis() const;
};

// ---- Names

// "Ping", "Traceroute", "Whois", "Scanner de Portas", "IP Scan"; "" for any other value.
QString nomeDaFerramenta(Qual qual);
// "/opt/zuna/bin/<Tool>"; "" for any other value.
QString caminhoDaFerramenta(Qual qual);
// Ping and traceroute can also stream their lines as they come.
bool temModoAoVivo(Qual qual);

// ---- Requests (the callback runs on the GUI thread while `contexto` lives;
// a failed reply passes its `erro` unchanged with a default record)

using AoExecutar = std::function<void(bool ok, const Resultado& resultado, const QString& erro)>;
using AoParar = std::function<void(bool ok, const QString& mensagem, const QString& erro)>;
using AoVerificar = std::function<void(bool ok, const Disponibilidade& disponibilidade, const QString& erro)>;
using AoDescobrir = std::function<void(bool ok, const Varredura& varredura, const QString& erro)>;
using AoDetalhar = std::function<void(bool ok, const DetalhesDoEquipamento& detalhes, const QString& erro)>;

// <tool> executar|descobrir '<parametros as compact JSON, "{}" when empty>'
void executar(const QObject* contexto, Qual qual, const QJsonObject& parametros, AoExecutar aoExecutar);
// <tool> parar
void parar(const QObject* contexto, Qual qual, AoParar aoParar);
// <tool> verificar
void verificar(const QObject* contexto, Qual qual, AoVerificar aoVerificar);
// IPScan descobrir '{"rede":"<rede trimmed>"}'; the hosts are read off the GUI thread.
void descobrir(const QObject* contexto, const QString& rede, AoDescobrir aoDescobrir);
// IPScan detalhes '{"ip":"<ip trimmed>"}'
void detalhesDoEquipamento(const QObject* contexto, const QString& ip, AoDetalhar aoDetalhar);

// The command lines the requests above send.
QString linhaDeExecutar(Qual qual, const QJsonObject& parametros);
QString linhaDeDescobrir(const QString& rede);
QString linhaDeDetalhes(const QString& ip);

// ---- Durations

// The expected duration of a run, in seconds.
int estimarSegundos(Qual qual, const QJsonObject& parametros);
// "cerca de 40 segundos", "cerca de 2 minuto(s)" (minutes rounded up).
QString descreverDuracao(int segundos);
// The time one host inspection of the IP scan may take: 120.
int segundosDaInspecao();

// The tools stay silent until they are done, so a run of about `segundos`
// may stay silent for twice that plus 30 s, and never less than the core's
// ordinary limit; its overall limit is never below that either.
int limiteDeSilencioMs(int segundos);
int limiteTotalMs(int segundos);
// Tests only: how many milliseconds one second of the two limits above
// stands for (1000 by default), so a test can shrink both the core's
// ordinary limit and a run's own in the same proportion.
void definirMilissegundosPorSegundo(int ms);

// ---- Checks and texts

// Whether a destination lies outside the local network: a public IPv4
// address, or a dotted host name that ends neither in ".local" nor ".lan".
bool estaForaDaRede(const QString& destino);
// The sentence shown when a tool's program is missing on the appliance.
QString explicarIndisponibilidade(const Disponibilidade& d);
// Who answers on a port: product, version and extra, trimmed, joined by blanks.
QString descreverAtendente(const PortaInspecionada& p);

// Validators: "" when valid, else the message.
QString validarDestino(const QString& destino);
QString validarDominio(const QString& dominio);
QString validarPacotes(int pacotes);
QString validarPortas(const QString& portas);

} // namespace zuna::dominio::ferramentas
