#pragma once

#include "core/LinhaUnica.h"
#include "core/Preservacao.h"

#include <QJsonObject>
#include <QJsonValue>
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

// Tolerant readers of the tools' replies. `entendido`, when given, says
// whether the key held a value the reader understood (false for a missing key
// too); otherwise the reader gives `padrao`.
//
// A flag: a JSON boolean, the numbers 0 and 1, or the words true/false,
// on/off, yes/no, sim/não (nao) and 1/0 in any letter case.
bool lerFlag(const QJsonObject& o, const char* chave, bool padrao, bool* entendido = nullptr);
// A whole number: a JSON number that is whole and fits 32 bits, or a text
// that is only a decimal integer within 32 bits ("8081", " -2 "). A JSON
// number with a fraction reads truncated but counts as not understood.
int lerNumero(const QJsonObject& o, const char* chave, int padrao, bool* entendido = nullptr);
// A text: a JSON string unchanged, or a whole JSON number as its decimal
// text (20 reads "20"); anything else gives "".
QString lerTextoOuNumero(const QJsonObject& o, const char* chave);

// Whether the value as read says the same as `escrito`, the value the save
// writes in the type the tool's contract names: "no", 0 or false for false;
// "8081" for 8081; 20 for "20". Texts must be equal as they are (an
// untrimmed text is not the trimmed one).
bool mesmoValor(const QJsonValue& comoLido, const QJsonValue& escrito);

// The object a save sends, built from the form (`enviado`), with what the
// user did not touch kept: each key whose value equals the one the record as
// read would send untouched (`semEdicao`) goes back exactly as read
// (`lido`), unless what was read says the same thing in another spelling
// (mesmoValor), which goes in the contract's type. So a value the form could
// not show, a text with blanks around it or a mask written as a number stays
// as stored; "8081" and "no" go as 8081 and false.
QJsonObject conservarIntocados(QJsonObject enviado, const QJsonObject& lido, const QJsonObject& semEdicao);

// Shared with every area, from core.
using dominio::validarLinhaUnica;

} // namespace zuna::dominio::servicos
