#pragma once

#include "core/Pedidos.h"
#include "shell/Tela.h"

#include <functional>
#include <utility>

namespace zuna {

// The check of an editor's save whose answer never came
// (Tela::ConferenciaDoEditor) made of the read that lists its records and of
// `achada`, whether the list read holds the record as the user typed it:
//     const auto conferir = conferenciaPorLeitura<wd::Quadro>(
//         wd::pedirQuadro, [s](const wd::Quadro& q) { return wd::salvoNaLista(q.monitores, s); });
template <typename T>
Tela::ConferenciaDoEditor conferenciaPorLeitura(std::function<void(const QObject*, dominio::AoLer<T>)> ler,
                                                std::function<bool(const T&)> achada)
{
    return [ler = std::move(ler), achada = std::move(achada)](const QObject* contexto,
                                                              std::function<void(bool, bool)> responder) {
        ler(contexto,
            [achada, responder](bool ok, const T& lido, const QString&) { responder(ok, ok && achada(lido)); });
    };
}

} // namespace zuna
