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
#include <utility>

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
    QThreadPool::globalInstance()->start(
        [guarda = QPointer<const QObject>(contexto), montar = std::move(montar), pronto = std::move(pronto)]() mutable {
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

// The list a table's rows act on, kept by its screen: `trocar` keeps the new
// one and gives back the one it replaces, and `soltar` lets that go on a pool
// thread once the table's functions no longer hold it (freeing 100 000
// records is a stall of its own).
class ListaDasLinhas {
public:
    template <typename T> [[nodiscard]] std::shared_ptr<const void> trocar(const T& nova)
    {
        return std::exchange(atual, std::make_shared<const T>(nova));
    }
    static void soltar(std::shared_ptr<const void> velha)
    {
        if (!velha)
            return;
        QThreadPool::globalInstance()->start([velha = std::move(velha)]() mutable { velha.reset(); });
    }

private:
    std::shared_ptr<const void> atual;
};

} // namespace zuna::links
