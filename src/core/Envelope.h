#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QMetaType>
#include <QString>

namespace zuna {

// One appliance tool's answer, parsed. Transport and session failures travel
// in the same shape, so every continuation receives exactly one kind of value.
struct Envelope {
    bool ok = false;
    QJsonObject dados;   // filled only when ok
    QString erro;        // filled only when !ok, never empty then
    QString codigo;      // short machine code of a failure; may be empty
    // Whether the appliance accepted the command (its exec request succeeded),
    // set by the worker on every reply, ok or not. False when the request
    // failed before that: no connection ("Sem conexão com o equipamento.", a
    // lost connection), the channel not opened, the command refused, a line too
    // long or with a NUL, "sem_sessao". True for a tool's own answer and for a
    // transport failure after the start (a dropped connection, a time limit),
    // and when the session closed or the link was lost after the exec request
    // had left but before the appliance's word on it came: such a command may
    // have done its work even though its reply was lost.
    // Every code stays as it is ("transporte" for both kinds of failure).
    bool comandoIniciado = false;
    // Set by the worker when the connection was found lost right after this
    // answer had arrived whole: the appliance did what it answered, and the
    // session reports the loss right after this reply.
    bool conexaoPerdidaLogoApos = false;

    static Envelope comErro(const QString& erro, const QString& codigo);

    // Parses a tool's whole output: the whole text as one JSON object, or else
    // the last line that starts with '{' and parses as an object. Terminal
    // control sequences at the start of a line (a shell's window title
    // "ESC ] 0 ; text BEL" printed without a line feed, colour codes) are
    // skipped before that test.
    static Envelope deSaidaCrua(const QString& texto);

    // The same parse over the output's raw UTF-8 bytes: always the envelope
    // that deSaidaCrua(QString::fromUtf8(bytes)) gives, but a large answer is
    // parsed where it lies, without being decoded, trimmed and encoded again.
    static Envelope deSaidaEmBytes(const QByteArray& bytes);

    // For a command that did not finish (dropped connection, time limit, no
    // exit status): its standard output counts as the answer only when its
    // last non-empty line is by itself a whole answer, "ok" true, or "ok"
    // false with an "erro" text, or when the whole output is one such answer
    // (printed over several lines). True with that answer in `e`; false when the
    // output is anything else (empty, cut short, progress objects...).
    static bool respostaInteira(const QByteArray& saidaPadrao, Envelope* e);

    // Readers of `dados`; no conversion between JSON types.
    QString texto(const QString& chave, const QString& padrao = {}) const;
    bool booleano(const QString& chave, bool padrao = false) const;
    int inteiro(const QString& chave, int padrao = 0) const;

    // Registers the type under the name "zuna::Envelope" (idempotent).
    static void registrarTipo();
};

} // namespace zuna

Q_DECLARE_METATYPE(zuna::Envelope)
