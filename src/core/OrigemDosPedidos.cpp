#include "core/OrigemDosPedidos.h"

namespace zuna {

namespace {

QPointer<const QObject>& marcaAtual()
{
    static QPointer<const QObject> marca;
    return marca;
}

quint64& vezAtual()
{
    static quint64 vez = 0;
    return vez;
}

} // namespace

OrigemDosPedidos::OrigemDosPedidos(const QObject* origem) : anterior(marcaAtual())
{
    marcaAtual() = origem;
}

OrigemDosPedidos::~OrigemDosPedidos()
{
    marcaAtual() = anterior;
}

const QObject* OrigemDosPedidos::atual()
{
    return marcaAtual().data();
}

VezDoPedido::VezDoPedido(quint64 vez) : anterior(vezAtual())
{
    vezAtual() = vez;
}

VezDoPedido::~VezDoPedido()
{
    vezAtual() = anterior;
}

quint64 VezDoPedido::atual()
{
    return vezAtual();
}

} // namespace zuna
