#pragma once

#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <QThreadPool>

#include <functional>
#include <utility>

namespace zuna {

// Builds a table's rows (or any value) from copies of the records on a pool
// thread, and hands them to `depois` on the GUI thread while `contexto` is
// alive: a list of thousands of records never holds the window while its
// rows are made. `preparar` may touch nothing but what it captured.
template <typename T>
void prepararNoPool(const QObject* contexto, std::function<T()> preparar, std::function<void(T&)> depois)
{
    QThreadPool::globalInstance()->start([guarda = QPointer<const QObject>(contexto), preparar = std::move(preparar),
                                          depois = std::move(depois)]() mutable {
        T feito = preparar();
        preparar = {};
        QCoreApplication* app = QCoreApplication::instance();
        if (!app)
            return;
        QMetaObject::invokeMethod(
            app,
            [guarda = std::move(guarda), depois = std::move(depois), feito = std::move(feito)]() mutable {
                if (guarda)
                    depois(feito);
            },
            Qt::QueuedConnection);
    });
}

} // namespace zuna
