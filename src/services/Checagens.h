#pragma once

#include "core/LinhaUnica.h"
#include "core/Preservacao.h"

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

// Shared with every area, from core.
using dominio::preservarIlegiveis;
using dominio::validarLinhaUnica;

} // namespace zuna::dominio::servicos
