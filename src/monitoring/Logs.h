#pragma once

#include "core/Leitura.h"
#include "core/Pedidos.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

// The client side of the appliance's log tool "/opt/zuna/bin/Logs": the log
// list, reading, the incremental read that a live follow polls with, search,
// saved copies, the size setting of the copies and clearing.
//
// Every request runs through zuna::Sessao with the caller's context object;
// a reply whose context is gone is dropped and its callback never runs.
// Everything is called and calls back on the GUI thread. The line lists of a
// read or a copy and the incremental reads are turned into records on a pool
// thread (they can hold a hundred thousand lines), so their answers can come
// after the answers to later requests; a viewer keeps its generation guard.
namespace zuna::dominio::logs {

inline constexpr const char* kFerramenta = "/opt/zuna/bin/Logs";

// One log the appliance knows (element of "logs" in "listar").
struct Arquivo {
    QString nome;    // "nome": the id used in every other request
    QString caminho; // "path"
    bool existe = false;
    bool legivel = false;
    qint64 linhas = 0;
};

// One log line.
struct Entrada {
    QString quando;    // "ts", as the appliance writes it
    QString assunto;   // "topic"
    QString gravidade; // "severity"
    QString mensagem;  // "msg"
    QString fonte;     // "source": the log the line belongs to
    int linha = 0;     // line number in its file; only search results carry it
};

// The lines of a read as a viewer keeps them: only the newest lines become
// records (in the reply's order, the oldest first); `total` counts every
// line of the reply, kept or not.
struct Linhas {
    QList<Entrada> entradas;
    qsizetype total = 0;
};

// One incremental read of one log.
struct Novidades {
    QList<Entrada> entradas;
    int cursor = 0;         // opaque: sent back with the next read of this log
    bool arquivado = false; // the log was rotated since the cursor that was sent

    static Novidades doJson(const QJsonObject& dados);
};

// The outcome of one log's request inside a read over several logs.
struct RespostaDeLog {
    QString log;
    bool ok = false;
    Novidades novidades;
    QString erro;
};

// The joined outcome of an incremental read of a source.
struct NovidadesDaFonte {
    QList<Entrada> entradas;     // log after log in the source's order
    QMap<QString, int> cursores; // sent cursors, updated by every log that answered
    QStringList arquivados;      // logs that were rotated
    QString erro;                // "log: erro; log: erro" for the counted logs that failed
    bool algumRespondeu = false; // at least one counted log answered
};

// The follow state a log viewer keeps between polls: the reply generation
// guard that keeps stale replies out and at most one poll in flight.
struct Acompanhamento {
    QString fonte;
    QMap<QString, int> cursores;
    int geracao = 0;
    int pendente = -1; // generation whose request is in flight; -1 when none

    // A new source (or a fresh start of the same): new cursors, new generation.
    void recomecar(const QString& novaFonte);
    // Replies sent before this call no longer count.
    void invalidar();
    // Marks a request of the current generation as in flight and answers the
    // generation; -1 while one of this generation is still unanswered.
    int sair();
    // A reply of generation `g` arrived; false when it is stale (then nothing
    // but the in-flight mark changes), else the cursors are taken.
    bool chegou(int g, const NovidadesDaFonte& novidades);
};

// A saved copy (element of "salvos").
struct Copia {
    QString arquivo; // its id in "salvos-ler" and "salvos-apagar"
    QString data;
    qint64 bytes = 0;
    qint64 linhas = 0;
};

// The space allowed for the copies. Each bound is checked only when the
// appliance sent it.
struct Configuracao {
    bool valida = false; // the reply held "max_mb"
    int maxMb = 0;
    // "max_mb" said a whole number (also as text: "50"); else the form shows
    // it as read, and a save that leaves it sends nothing.
    bool maxMbEntendido = false;
    QString maxMbComoLido; // what the form shows: the number, or the value as read
    int minimo = 0;
    int maximo = 0;
    bool temMinimo = false; // "min" came as a whole number
    bool temMaximo = false; // "max" came as a whole number

    static Configuracao doJson(const QJsonObject& dados);
};

using AoLerArquivos = AoLer<leitura::ListaLida<Arquivo>>;
using AoLerEntradas = AoLer<QList<Entrada>>;
using AoLerLinhas = AoLer<Linhas>;
using AoLerNovidades = std::function<void(const NovidadesDaFonte& novidades)>;
using AoLerCopias = AoLer<leitura::ListaLida<Copia>>;
using AoLerConfiguracao = AoLer<Configuracao>;
using dominio::AoAlterar;

// ---- reading ----------------------------------------------------------------

void pedirArquivos(const QObject* contexto, AoLerArquivos aoLer);
void pedirEntradas(const QObject* contexto, const QString& log, int linhas, AoLerEntradas aoLer);
// One "incremental" per log of the source, joined into one answer. An empty
// source sends nothing and answers before returning.
void pedirNovidadesDaFonte(const QObject* contexto, const QString& fonte, const QMap<QString, int>& cursores,
                           AoLerNovidades aoLer);
// Searches a literal word. An empty log searches every log ("todos"); the
// source "sistema" searches its own logs, one request each, joined in the
// source's order (a VPN log that fails is left out, as in a source read).
void buscar(const QObject* contexto, const QString& palavra, const QString& log, const QList<Arquivo>& arquivos,
            AoLerEntradas aoLer);

// The same search, keeping what a partial failure of the "sistema" source
// found: `entradas` holds the hits of every log that answered, `erro` names
// the logs that failed ("security: …; messages: …", empty when none did), and
// `algumRespondeu` says whether any log of the source answered at all.
struct BuscaNaFonte {
    QList<Entrada> entradas;
    QString erro;
    bool algumRespondeu = false;
};
using AoBuscarNaFonte = std::function<void(const BuscaNaFonte& busca)>;
void buscarNaFonte(const QObject* contexto, const QString& palavra, const QString& log, const QList<Arquivo>& arquivos,
                   AoBuscarNaFonte aoBuscar);

// ---- copies, size setting, clearing ----------------------------------------

void pedirCopias(const QObject* contexto, AoLerCopias aoLer);
void pedirConteudoDaCopia(const QObject* contexto, const QString& arquivo, AoLerEntradas aoLer);
// The same, turning only the newest `limite` lines into records (a copy can
// hold far more lines than a table shows).
void pedirLinhasDaCopia(const QObject* contexto, const QString& arquivo, qsizetype limite, AoLerLinhas aoLer);
void salvarCopia(const QObject* contexto, const QString& nome, AoAlterar aoAlterar);
void apagarCopia(const QObject* contexto, const QString& arquivo, AoAlterar aoAlterar);
void pedirConfiguracao(const QObject* contexto, AoLerConfiguracao aoLer);
void salvarConfiguracao(const QObject* contexto, int maxMb, AoAlterar aoAlterar);
void limpar(const QObject* contexto, const QString& log, AoAlterar aoAlterar);

// Clearing a log with a copy kept first: the copy `nomeDaCopia` is saved, and
// `log` is cleared only once the appliance said the copy was saved. When the
// copy fails, nothing is cleared.
struct LimpezaComCopia {
    enum Resultado { Limpo, CopiaFalhou, LimpezaFalhou };
    Resultado resultado = CopiaFalhou;
    QString mensagem; // Limpo: the clear's message
    QString erro;     // otherwise: what went wrong, as the user reads it
};
using AoLimparComCopia = std::function<void(const LimpezaComCopia& limpeza)>;
void limparGuardandoCopia(const QObject* contexto, const QString& log, const QString& nomeDaCopia,
                          AoLimparComCopia aoTerminar);
// The name of the copy kept before clearing `log` at `quando`:
// "antes-de-limpar-<log>-yyyy-MM-dd_HH-mm-ss".
QString nomeDaCopiaAntesDeLimpar(const QString& log, const QDateTime& quando);

// ---- pure helpers -----------------------------------------------------------

// The twelve logs every appliance has, as (name, path), in their fixed order.
const QList<std::pair<QString, QString>>& logsConhecidos();

bool ehFonteSistema(const QString& fonte);
// "sistema" → l2tp, pppoe, security, messages; a log → itself; "" → none.
QStringList logsDaFonte(const QString& fonte);
// Logs whose failures do not count for `fonte` (the VPN logs of "sistema").
bool ehLogOpcional(const QString& fonte, const QString& log);
// 0 ordinary, 1 warning, 2 error.
int nivelDaGravidade(const QString& gravidade);
QString registroDoCaminho(const QString& caminho, const QList<Arquivo>& arquivos);

Arquivo lerArquivo(const QJsonObject& objeto);
// The logs of "listar" and the copies of "salvos-listar": a log without its
// name (or whose flags read as no word) and a copy without its file are
// left out and counted; false when the key holds no list, or when elements
// came and none could be read.
bool lerArquivos(const QJsonObject& dados, leitura::ListaLida<Arquivo>& lista);
bool lerCopias(const QJsonObject& dados, leitura::ListaLida<Copia>& lista);
Copia lerCopia(const QJsonObject& objeto);
Entrada lerEntrada(const QJsonObject& objeto);
// A list of lines read from its end: a line is an element with a "ts" or a
// "msg" text; the newest `limite` become records, the older ones are only
// counted.
Linhas lerLinhas(const QJsonArray& lista, qsizetype limite);
QList<Entrada> resultadosDaBusca(const QJsonObject& dados, const QList<Arquivo>& arquivos);
// Splits a classic syslog line into its stamp and its message without the
// host; anything else keeps the whole text as the message.
void separarSyslog(const QString& texto, QString& quando, QString& mensagem);
NovidadesDaFonte juntarNovidadesDaFonte(const QString& fonte, const QMap<QString, int>& cursores,
                                        const QList<RespostaDeLog>& respostas);

// Empty when `nome` may name a copy, else the message.
QString erroDeNomeDeCopia(const QString& nome);
// What a clear of `fonte` empties: "sistema" → security, messages.
QStringList logsQueOLimparApaga(const QString& fonte);

// The compact argument word: no spaces, keys sorted, whole numbers bare.
QString textoJson(const QJsonObject& objeto);

} // namespace zuna::dominio::logs
