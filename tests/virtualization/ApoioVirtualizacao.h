#pragma once
// What the virtual machine tests share: a change started on a context object
// with the full outcome (the reply's code included), as a QTest data column.
#include "core/Pedidos.h"

#include <QMetaType>
#include <QObject>

#include <functional>

namespace zuna::teste {
using ChamadaDeVirtualizacao = std::function<void(const QObject*, zuna::dominio::AoAlterar)>;
} // namespace zuna::teste

Q_DECLARE_METATYPE(zuna::teste::ChamadaDeVirtualizacao)
