#pragma once

#include "core/Pedidos.h"

#include <QString>
#include <QStringList>

class QObject;

// Inside the interfaces module only: every change of "/opt/zuna/bin/interface"
// goes out here, as the tool, the verb and the words (empty words kept).
namespace zuna::dominio::interfaces {

inline const QString kFerramentaInterface = QStringLiteral("/opt/zuna/bin/interface");

void despachar(const QObject* contexto, const QString& verbo, const QStringList& palavras, AoAlterar aoTerminar,
               const QString& textoDeSucesso);

// True when `t` is not empty and every character is a decimal digit (the
// field checks read a number only after this).
bool soDigitos(const QString& t);

} // namespace zuna::dominio::interfaces
