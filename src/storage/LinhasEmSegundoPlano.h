#pragma once

#include "shell/TabelaCyber.h"

#include <QList>
#include <QThreadPool>

#include <utility>

namespace zuna::armazenamento {

// The rows of `registros`, one per record: built on the pool thread that read
// the list (the domain's NoFundo hook), or here for a small fill or a test's.
template <typename T> QList<LinhaDaTabela> montarLinhas(const QList<T>& registros, LinhaDaTabela (*montar)(const T&))
{
    QList<LinhaDaTabela> linhas;
    linhas.reserve(registros.size());
    for (const T& r : registros)
        linhas.append(montar(r));
    return linhas;
}

// Lets a replaced list of records go on a pool thread (freeing 100 000
// records is a stall of its own).
template <typename T> void soltarEmSegundoPlano(QList<T>&& velhos)
{
    if (velhos.isEmpty())
        return;
    QThreadPool::globalInstance()->start([velhos = std::move(velhos)]() mutable { velhos = {}; });
}

} // namespace zuna::armazenamento
