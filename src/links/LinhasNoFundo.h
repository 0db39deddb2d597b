#pragma once

// Rows of a long list built on a pool thread and handed back to the GUI
// thread in one piece; a short list is built at once (tests and small
// appliances see their rows as soon as the list is shown).

#include "shell/TabelaCyber.h"

#include <QCoreApplication>
#include <QList>
#include <QPointer>
#include <QThreadPool>

#include <functional>
#include <memory>

namespace zuna::links {

// Up to this many records the rows are built on the GUI thread.
inline constexpr qsizetype kLinhasNaHora = 1000;

// Runs `montar` (which touches nothing but what it captured) at once for
// `quantos` <= kLinhasNaHora, else on a pool thread, and then `pronto` with
// its rows on the GUI thread while `contexto` lives.
inline void montarLinhas(const QObject* contexto, qsizetype quantos, std::function<QList<LinhaDaTabela>()> montar,
                         std::function<void(QList<LinhaDaTabela>&)> pronto)
{
    if (quantos <= kLinhasNaHora) {
        QList<LinhaDaTabela> linhas = montar();
        pronto(linhas);
        return;
    }
    QThreadPool::globalInstance()->start([guarda = QPointer<const QObject>(contexto), montar = std::move(montar),
                                          pronto = std::move(pronto)]() mutable {
        auto linhas = std::make_shared<QList<LinhaDaTabela>>(montar());
        QCoreApplication* app = QCoreApplication::instance();
        if (!app)
            return;
        QMetaObject::invokeMethod(
            app,
            [guarda = std::move(guarda), pronto = std::move(pronto), linhas] {
                if (guarda)
                    pronto(*linhas);
            },
            Qt::QueuedConnection);
    });
}

} // namespace zuna::links
