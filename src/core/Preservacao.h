#pragma once

#include <QJsonObject>

namespace zuna::dominio {

// A settings object about to be sent, with each key whose value as read was
// of a JSON type the reader could not use (a number sent as text, say) put
// back exactly as read, unless the value to send differs from what the
// settings as read would send (the user edited that field).
//   enviado: the object built from the form; lido: the reply's data as read;
//   semEdicao: the object built from `lido` parsed again, untouched.
QJsonObject preservarIlegiveis(QJsonObject enviado, const QJsonObject& lido, const QJsonObject& semEdicao);

} // namespace zuna::dominio
