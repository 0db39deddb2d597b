#pragma once

// Inner pieces of the resources module, shared by Recursos.cpp and
// Processos.cpp only: the strict JSON readers and the generic read request.

#include "core/Comando.h"
#include "core/Envelope.h"
#include "core/Sessao.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QLatin1StringView>
#include <QString>

#include <cmath>
#include <limits>
#include <utility>

namespace zuna::dominio::recursos::leitura {

inline const QString kFerramenta = QStringLiteral("/opt/zuna/bin/Recursos");

inline QJsonValue valor(const QJsonObject& o, const char* chave)
{
    return o.value(QLatin1StringView(chave));
}

// A JSON string, unchanged; anything else is empty.
inline QString texto(const QJsonObject& o, const char* chave)
{
    const QJsonValue v = valor(o, chave);
    return v.isString() ? v.toString() : QString();
}

// A whole JSON number within 32 bits; anything else (12.5 included) is 0.
inline int inteiro(const QJsonValue& v)
{
    if (!v.isDouble())
        return 0;
    const double d = v.toDouble();
    if (!std::isfinite(d) || std::trunc(d) != d || d < std::numeric_limits<int>::min()
        || d > std::numeric_limits<int>::max())
        return 0;
    return static_cast<int>(d);
}

inline int inteiro(const QJsonObject& o, const char* chave)
{
    return inteiro(valor(o, chave));
}

// Any JSON number; anything else is 0.
inline double decimal(const QJsonValue& v)
{
    return v.isDouble() ? v.toDouble() : 0.0;
}

inline double decimal(const QJsonObject& o, const char* chave)
{
    return decimal(valor(o, chave));
}

// Any JSON number truncated toward zero to 64 bits. A number beyond the
// 64-bit range saturates rather than wrapping into nonsense.
inline qint64 contagem(const QJsonObject& o, const char* chave)
{
    const QJsonValue v = valor(o, chave);
    if (!v.isDouble())
        return 0;
    const double d = std::trunc(v.toDouble());
    if (!std::isfinite(d))
        return 0;
    constexpr double limite = 9223372036854775808.0; // 2^63
    if (d >= limite)
        return std::numeric_limits<qint64>::max();
    if (d < -limite)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(d);
}

// A JSON object, or an empty one.
inline QJsonObject objeto(const QJsonObject& o, const char* chave)
{
    return valor(o, chave).toObject();
}

// A JSON array, or an empty one.
inline QJsonArray lista(const QJsonObject& o, const char* chave)
{
    return valor(o, chave).toArray();
}

// The object as compact JSON (keys sorted, no spaces): one argument word.
QString paraJsonCompacto(const QJsonObject& objeto);

// The read shared by every record: runs "Recursos <verbo> [argumento]" and
// hands the callback the parsed record, or the reply's error, or
// `mensagemSemDados` with the record as far as it was parsed.
template <typename T, typename Leitor, typename Callback>
void pedirLeitura(const QObject* contexto, const QString& verbo, const QString& argumento, Leitor lerRegistro,
                  Callback aoReceber, const QString& mensagemSemDados)
{
    const QString linha = comando::montar(kFerramenta, verbo, argumento);
    Sessao::instancia()->executar(
        linha, contexto,
        [lerRegistro, aoReceber = std::move(aoReceber), mensagemSemDados](const Envelope& e) {
            if (!aoReceber)
                return;
            if (!e.ok) {
                aoReceber(false, T{}, e.erro);
                return;
            }
            const T registro = lerRegistro(e.dados);
            if (registro.valido)
                aoReceber(true, registro, QString());
            else
                aoReceber(false, registro, mensagemSemDados);
        });
}

} // namespace zuna::dominio::recursos::leitura
