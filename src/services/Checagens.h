#pragma once

#include "core/LinhaUnica.h"

#include <QJsonObject>
#include <QString>

// Checks shared by the file, FTP and web servers' modules: text the appliance
// writes into a server's configuration file, and folders judged by what they
// name rather than by how they are spelled.
namespace zuna::dominio::servicos {

// The folder a path names, resolved by its text alone (nothing is asked of
// the appliance): repeated "/" collapse, "." goes away and ".." takes back the
// step before it ("/.." stays "/"). An absolute path keeps its leading "/";
// "" stays "". A relative path keeps the ".." it cannot take back.
//   "//srv/./a/../b/" -> "/srv/b"     "/.." -> "/"     "a/../../b" -> "../b"
QString resolverCaminho(const QString& caminho);

// The core's control-character test, under the services' namespace too.
using dominio::temCaractereDeControle;

// A settings object about to be sent, with each key whose value as read was
// of a JSON type the reader could not use (a number sent as text, say) put
// back exactly as read, unless the value to send differs from what the
// settings as read would send (the user edited that field).
//   enviado: the object built from the form; lido: the reply's data as read;
//   semEdicao: the object built from `lido` parsed again, untouched.
QJsonObject preservarIlegiveis(QJsonObject enviado, const QJsonObject& lido, const QJsonObject& semEdicao);

// Empty when `texto` fits on one line of a configuration file; else
// "<rotulo>: sem quebra de linha nem caractere de controle.".
QString validarLinhaUnica(const QString& rotulo, const QString& texto);

} // namespace zuna::dominio::servicos
