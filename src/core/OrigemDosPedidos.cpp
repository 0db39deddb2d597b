#include "core/OrigemDosPedidos.h"

namespace zuna {

namespace {

QPointer<const QObject>& marcaAtual()
{
    static QPointer<const QObject> marca;
    return marca;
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

} // namespace zuna
