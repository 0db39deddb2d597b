#pragma once

#include "shell/TabelaCyber.h"

#include <QCoreApplication>
#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QStringList>
#include <QThreadPool>

#include <functional>
#include <utility>

// The system screens' tables: their shape, and their rows built off the GUI
// thread (a list of 100 000 accounts must not stall it).
namespace zuna::sistema::tabelaEmLote {

// Headers; every column keeps the width the fill gives it but `esticada`,
// which takes the remaining width. Rows 34 px high.
void formatar(TabelaCyber* tabela, const QStringList& cabecalhos, int esticada);

// Fills the table and sizes its columns (but `esticada`) to their header and
// the first rows, each up to the table's cap (action columns to their
// actions). Call it after definirSelos/definirAcoes.
void preencher(TabelaCyber* tabela, QList<LinhaDaTabela> linhas, int esticada);

// Builds a value on a pool thread and hands it to `pronto` on the GUI thread,
// only while `contexto` lives.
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

// Lets a replaced list go on a pool thread (freeing 100 000 records is a
// stall of its own).
template <typename T> void soltarEmSegundoPlano(T&& velho)
{
    QThreadPool::globalInstance()->start([velho = std::move(velho)]() mutable { velho = T{}; });
}

} // namespace zuna::sistema::tabelaEmLote
