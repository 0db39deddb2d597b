#pragma once

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>

// The conversation half of zuna::dominio::zunaia: the chat with the assistant
// as a live stream in the session's single stream slot (shared with the live
// ping and traceroute), its lines as typed events, and the confirmation or
// cancellation of a command the assistant proposed. Nothing is remembered
// between calls: the history and the pending proposal belong to the caller.
namespace zuna::dominio::zunaia {

// One turn of the history sent to the assistant.
struct Fala {
    QString papel; // "user" or "assistant"
    QString texto;
    bool resultadoDeAcao = false; // reports a proposal's outcome: always sent as "user"
};

// One understood line of the chat stream.
struct EventoDaConversa {
    enum Tipo { nenhum = 0, pensando = 1, mensagem = 2, fim = 3, erro = 4, acao = 5, uso = 6 };
    Tipo tipo = nenhum;
    QString texto;
    QString id;
    QString comando;
    QString motivo;
    qint64 tokens = 0;
};

// The tool's answer to a confirmation or a cancellation.
struct ResultadoDaAcao {
    bool executado = false;
    bool sucesso = false;
    QString mensagemParaIa;
};

using AoEventoDaConversa = std::function<void(const EventoDaConversa&)>;
using AoTerminarConversa = std::function<void(bool ok, const QString& mensagem, const QString& erro)>;
using AoResolverAcao = std::function<void(bool ok, const ResultadoDaAcao&, const QString& erro)>;

// The chat request ({"messages": [...], "sessao": ...}) and its command line;
// turns with an empty text are left out.
QJsonObject pedidoDeConversa(const QList<Fala>& falas);
QString linhaDaConversa(const QList<Fala>& falas);

// Starts the chat stream with every turn given. `aoEvento` gets each
// understood line in order; `aoTerminar` is called once at the end with the
// stream's outcome (at once, before this returns, when the stream cannot
// start: another stream running, the session closed). Either may be empty.
void conversar(const QObject* contexto, const QList<Fala>& falas, AoEventoDaConversa aoEvento,
               AoTerminarConversa aoTerminar);
// Asks the running chat to stop; it then ends through its aoTerminar, with success.
void pararConversa();
// Confirms (`confirmar`) or cancels the proposal `id`.
void resolverAcao(const QObject* contexto, const QString& id, bool confirmar, AoResolverAcao callback);

EventoDaConversa lerEvento(const QString& linha);
ResultadoDaAcao lerResultadoDaAcao(const QJsonObject& dados);

} // namespace zuna::dominio::zunaia
