#pragma once

#include <QCoreApplication>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QThreadPool>

#include <functional>
#include <utility>

namespace zuna::monitoramento {

// Builds a value (a table's rows, say) on a pool thread and hands it to
// `pronto` on the GUI thread, unless `contexto` is gone by then.
template <typename T>
void montarEmSegundoPlano(const QObject* contexto, std::function<T()> montar, std::function<void(T&)> pronto)
{
    QThreadPool::globalInstance()->start([guarda = QPointer<const QObject>(contexto), montar = std::move(montar),
                                          pronto = std::move(pronto)]() mutable {
        T valor = montar();
        QCoreApplication* app = QCoreApplication::instance();
        if (!app)
            return;
        QMetaObject::invokeMethod(
            app,
            [guarda = std::move(guarda), pronto = std::move(pronto), valor = std::move(valor)]() mutable {
                if (guarda)
                    pronto(valor);
            },
            Qt::QueuedConnection);
    });
}

// Rows for up to this many records are built at once on the GUI thread (well
// under a millisecond); more go to a pool thread.
inline constexpr qsizetype kLinhasNaHora = 1000;

// Builds the rows of `quantos` records: at once when they are few, else as
// montarEmSegundoPlano does. `pronto` may run before this returns.
template <typename T>
void montarLinhas(const QObject* contexto, qsizetype quantos, std::function<T()> montar,
                  std::function<void(T&)> pronto)
{
    if (quantos <= kLinhasNaHora) {
        T valor = montar();
        pronto(valor);
        return;
    }
    montarEmSegundoPlano<T>(contexto, std::move(montar), std::move(pronto));
}

// Lets a replaced list of records go on a pool thread (freeing 100 000
// records is a stall of its own).
template <typename T> void soltarEmSegundoPlano(QList<T>&& velhos)
{
    if (velhos.isEmpty())
        return;
    QThreadPool::globalInstance()->start([velhos = std::move(velhos)]() mutable { velhos = {}; });
}

} // namespace zuna::monitoramento
