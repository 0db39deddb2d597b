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

    static Envelope comErro(const QString& erro, const QString& codigo);

    // Parses a tool's whole output: the whole text as one JSON object, or else
    // the last line that starts with '{' and parses as an object.
    static Envelope deSaidaCrua(const QString& texto);

    // The same parse over the output's raw UTF-8 bytes: always the envelope
    // that deSaidaCrua(QString::fromUtf8(bytes)) gives, but a large answer is
    // parsed where it lies, without being decoded, trimmed and encoded again.
    static Envelope deSaidaEmBytes(const QByteArray& bytes);

    // Readers of `dados`; no conversion between JSON types.
    QString texto(const QString& chave, const QString& padrao = {}) const;
    bool booleano(const QString& chave, bool padrao = false) const;
    int inteiro(const QString& chave, int padrao = 0) const;

    // Registers the type under the name "zuna::Envelope" (idempotent).
    static void registrarTipo();
};

} // namespace zuna

Q_DECLARE_METATYPE(zuna::Envelope)
