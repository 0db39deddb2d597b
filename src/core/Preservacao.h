#pragma once

#include <QJsonObject>
#include <QJsonValue>

namespace zuna::dominio {

// A settings object about to be sent, with each key whose value as read was
// of another JSON type than the reader's, and that the reader could not
// understand (lidoDizOMesmo, core/Leitores.h: "abc" for a number, "talvez"
// for a boolean), put back exactly as read, unless the value to send differs
// from what the settings as read would send (the user edited that field). A
// value the reader understood ("151" for a number, "OFF" for a boolean) goes
// in the type the reader gives it (151, false).
//   enviado: the object built from the form; lido: the reply's data as read;
//   semEdicao: the object built from `lido` parsed again, untouched.
QJsonObject preservarIlegiveis(QJsonObject enviado, const QJsonObject& lido, const QJsonObject& semEdicao);

// The value a save sends for one field the user did not edit: `doFormulario`
// (the field's value, in the type the contract names) when `lido` (the value
// exactly as read) says the same read tolerantly, else `lido` unchanged. A
// value absent from the read gives `doFormulario`.
QJsonValue valorIntocado(const QJsonValue& lido, const QJsonValue& doFormulario);

} // namespace zuna::dominio
