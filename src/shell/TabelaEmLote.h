#pragma once

// What every screen with a long list needs around its TabelaCyber: the rows
// built off the GUI thread (100 000 records must not stall it), the list they
// replace let go off it too.
//
//   const int esta = ++geracao;
//   tabelaEmLote::montarLinhas<QList<LinhaDaTabela>>(
//       this, lista.size(), [lista] { return linhasDe(lista); },
//       [this, esta](QList<LinhaDaTabela>& linhas) {
//           if (esta != geracao)   // a newer read overtook this one
//               return;
//           tabelaEmLote::preencher(tabela, std::move(linhas), ColComentario);
//       });

#include "shell/TabelaCyber.h"

#include <QCoreApplication>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QThreadPool>

#include <functional>
#include <utility>

namespace zuna::tabelaEmLote {

// Headers; `alturaDaLinha` > 0 sets the rows' height. The table decides
// the widths: the screen says what each column is
// (TabelaCyber::definirTipoDaColuna); `esticada` is no width of its own.
void formatar(TabelaCyber* tabela, const QStringList& cabecalhos, int esticada, int alturaDaLinha = 0);

// Fills the table; the table shares its columns out from every row (see
// TabelaCyber). Call it after definirSelos/definirAcoes.
void preencher(TabelaCyber* tabela, QList<LinhaDaTabela> linhas, int esticada);

// Builds a value (a table's rows, say) on a pool thread and hands it to
// `pronto` on the GUI thread, unless `contexto` is gone by then. `montar`
// touches nothing but what it captured. Results can come after a later fill:
// the caller tells stale ones apart (a counter of its reads).
template <typename T>
void montarEmSegundoPlano(const QObject* contexto, std::function<T()> montar, std::function<void(T&)> pronto)
{
    QThreadPool::globalInstance()->start(
        [guarda = QPointer<const QObject>(contexto), montar = std::move(montar), pronto = std::move(pronto)]() mutable {
            T valor = montar();
            montar = {};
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

// montarEmSegundoPlano for `quantos` records, or at once when they are few
// (tests and small appliances see their rows as soon as the list is read):
// then `pronto` runs before this returns.
template <typename T>
void montarLinhas(const QObject* contexto, qsizetype quantos, std::function<T()> montar, std::function<void(T&)> pronto)
{
    if (quantos <= kLinhasNaHora) {
        T valor = montar();
        pronto(valor);
        return;
    }
    montarEmSegundoPlano<T>(contexto, std::move(montar), std::move(pronto));
}

// One row per record, in order.
template <typename R> QList<LinhaDaTabela> linhasDe(const QList<R>& registros, LinhaDaTabela (*montar)(const R&))
{
    QList<LinhaDaTabela> linhas;
    linhas.reserve(registros.size());
    for (const R& r : registros)
        linhas.append(montar(r));
    return linhas;
}

// Lets a replaced value (a list of 100 000 records) go on a pool thread:
// freeing it is a stall of its own.
template <typename T> void soltarEmSegundoPlano(T&& velho)
{
    if constexpr (requires { velho.isEmpty(); }) {
        if (velho.isEmpty())
            return;
    }
    QThreadPool::globalInstance()->start([velho = std::forward<T>(velho)]() mutable { velho = {}; });
}

// A screen that reads its list again each time it is shown lets go of it
// while it is left (from TabelaCyber::kListaLonga rows on): the table's rows,
// what its row functions captured, and the records the screen keeps beside
// them (`mostrados`, let go off the GUI thread). `geracao` moves on, so a
// build still running for the old list shows nothing; `depois` lets go of
// what else holds the list (a shared cache, say). The row functions must be
// set again at each fill. Until the next fill the table says "Lendo…". A
// tab page that reads its list each time the page is shown passes
// AoDeixarAAba: the list goes when the page is left too.
template <typename T>
void soltarAoSair(TabelaCyber* tabela, QObject* dono, int& geracao, QList<T>& mostrados,
                  std::function<void()> depois = {}, TabelaCyber::Soltar quando = TabelaCyber::Soltar::AoDeixarATela)
{
    tabela->soltarAoSair(TabelaCyber::kListaLonga, quando);
    QObject::connect(tabela, &TabelaCyber::listaSolta, dono,
                     [tabela, &geracao, &mostrados, depois = std::move(depois)] {
                         ++geracao;
                         tabela->soltarFuncoesDasLinhas();
                         soltarEmSegundoPlano(std::exchange(mostrados, {}));
                         if (depois)
                             depois();
                     });
}

} // namespace zuna::tabelaEmLote
