#pragma once

#include "shell/TabelaCyber.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>

#include <functional>
#include <utility>

// The rows of a tool screen's table, built from a copy of the records: at
// once when they are few, on a pool thread when they are many (a /16 sweep,
// a capture of thousands of connections), so the GUI thread only swaps them
// in. `montar` may touch nothing but what it captured; `usar` runs on the GUI
// thread, only while `contexto` lives. Results of the pool can come after a
// later fill made at once: the caller tells stale ones apart.
namespace zuna::ferramentas {

inline constexpr qsizetype kLinhasMontadasNoFioDaTela = 1000;

inline void prepararLinhas(QObject* contexto, qsizetype quantas, std::function<QList<LinhaDaTabela>()> montar,
                           std::function<void(QList<LinhaDaTabela>)> usar)
{
    if (quantas <= kLinhasMontadasNoFioDaTela) {
        usar(montar());
        return;
    }
    QThreadPool::globalInstance()->start(
        [guarda = QPointer<QObject>(contexto), montar = std::move(montar), usar = std::move(usar)]() mutable {
            QList<LinhaDaTabela> linhas = montar();
            montar = {};
            QCoreApplication* app = QCoreApplication::instance();
            if (!app)
                return;
            QMetaObject::invokeMethod(
                app,
                [guarda = std::move(guarda), usar = std::move(usar), linhas = std::move(linhas)]() mutable {
                    if (guarda)
                        usar(std::move(linhas));
                },
                Qt::QueuedConnection);
        });
}

} // namespace zuna::ferramentas
