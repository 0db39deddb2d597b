#pragma once

#include "core/Leitores.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

namespace zuna::teste {

// What a save left of a record the user did not change, against the record
// as it was: the same keys, each value the same or, held in another JSON
// type, the same read tolerantly ("8080" and 8080: a save writes a value
// read in another type in the type its contract names). Empty when so; else
// the first key that differs, with both values.
inline QString diferencaDoRegistro(const QJsonObject& antes, const QJsonObject& depois)
{
    const auto texto = [](const QJsonValue& v) {
        return QString::fromUtf8(QJsonDocument(QJsonObject{{QStringLiteral("v"), v}}).toJson(QJsonDocument::Compact));
    };
    for (auto it = antes.begin(); it != antes.end(); ++it) {
        const QJsonValue agora = depois.value(it.key());
        if (agora == it.value() || dominio::lidoDizOMesmo(it.value(), agora)
            || dominio::lidoDizOMesmo(agora, it.value()))
            continue;
        return QStringLiteral("%1: %2 antes, %3 depois").arg(it.key(), texto(it.value()), texto(agora));
    }
    for (auto it = depois.begin(); it != depois.end(); ++it)
        if (!antes.contains(it.key()))
            return QStringLiteral("%1: só depois").arg(it.key());
    return QString();
}

} // namespace zuna::teste
