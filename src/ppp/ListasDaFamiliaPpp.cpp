#include "ppp/ListasDaFamiliaPpp.h"

#include "shell/TabelaEmLote.h"

#include <QPointer>
#include <QTimer>

#include <utility>

namespace zuna {

namespace ppp = dominio::ppp;

namespace {

// The reply of a list read: the list goes to `guardar` (while the lists
// live, and only for the read asked for last: lists are turned into records
// on a pool thread, so an older read can end after a newer one), an error to
// `aoFalhar`.
template <typename T>
ppp::AoLerLista<T> aoLerListaPpp(QPointer<ListasDaFamiliaPpp> listas, int ListasDaFamiliaPpp::*ultima, int leitura,
                                 void (ListasDaFamiliaPpp::*guardar)(const QList<T>&, qsizetype),
                                 ListasDaFamiliaPpp::AoFalhar aoFalhar)
{
    return [listas, ultima, leitura, guardar,
            aoFalhar = std::move(aoFalhar)](bool ok, const dominio::leitura::ListaLida<T>& lista, const QString& erro) {
        if (!ok) {
            if (aoFalhar)
                aoFalhar(erro);
        } else if (listas && (*listas).*ultima == leitura) {
            (listas->*guardar)(lista, lista.ilegiveis);
        }
    };
}

// The reply of a fresh read before a warning: the list is stored when read
// (the newest read only), then `seguir` runs with the outcome on the next
// turn of the event loop.
template <typename T>
ppp::AoLerLista<T> aoConferirListaPpp(const QObject* contexto, QPointer<ListasDaFamiliaPpp> listas,
                                      int ListasDaFamiliaPpp::*ultima, int leitura,
                                      void (ListasDaFamiliaPpp::*guardar)(const QList<T>&, qsizetype),
                                      ListasDaFamiliaPpp::Seguir seguir)
{
    return [contexto, listas, ultima, leitura, guardar,
            seguir = std::move(seguir)](bool ok, const dominio::leitura::ListaLida<T>& lista, const QString& erro) {
        if (ok && listas && (*listas).*ultima == leitura)
            (listas->*guardar)(lista, lista.ilegiveis);
        QTimer::singleShot(0, contexto, [seguir, ok, erro] { seguir(ok, erro); });
    };
}

} // namespace

ListasDaFamiliaPpp::ListasDaFamiliaPpp(ppp::Familia familia, QObject* pai) : QObject(pai), qual(familia)
{
}

void ListasDaFamiliaPpp::guardarPools(const QList<ppp::PoolDeEnderecos>& lista, qsizetype ilegiveis)
{
    ilegiveisDePools = ilegiveis;
    listaDePools = lista;
    poolsForamLidos = true;
    emit poolsMudaram();
}

void ListasDaFamiliaPpp::guardarPerfis(const QList<ppp::PerfilDeAcesso>& lista, qsizetype ilegiveis)
{
    ilegiveisDePerfis = ilegiveis;
    listaDePerfis = lista;
    perfisForamLidos = true;
    emit perfisMudaram();
}

void ListasDaFamiliaPpp::guardarUsuarios(const QList<ppp::UsuarioQueDisca>& lista, qsizetype ilegiveis)
{
    ilegiveisDeUsuarios = ilegiveis;
    listaDeUsuarios = lista;
    usuariosForamLidos = true;
    emit usuariosMudaram();
}

void ListasDaFamiliaPpp::guardarServidores(const QList<ppp::ServidorPppoe>& lista, qsizetype ilegiveis)
{
    ilegiveisDeServidores = ilegiveis;
    listaDeServidores = lista;
    servidoresForamLidos = true;
    emit servidoresMudaram();
}

void ListasDaFamiliaPpp::soltarPools()
{
    ++ultimaLeituraDePools;
    poolsForamLidos = false;
    tabelaEmLote::soltarEmSegundoPlano(std::exchange(listaDePools, {}));
}

void ListasDaFamiliaPpp::soltarPerfis()
{
    ++ultimaLeituraDePerfis;
    perfisForamLidos = false;
    tabelaEmLote::soltarEmSegundoPlano(std::exchange(listaDePerfis, {}));
}

void ListasDaFamiliaPpp::soltarUsuarios()
{
    ++ultimaLeituraDeUsuarios;
    usuariosForamLidos = false;
    tabelaEmLote::soltarEmSegundoPlano(std::exchange(listaDeUsuarios, {}));
}

void ListasDaFamiliaPpp::soltarServidores()
{
    servidoresForamLidos = false;
    tabelaEmLote::soltarEmSegundoPlano(std::exchange(listaDeServidores, {}));
}

void ListasDaFamiliaPpp::servidoresNaoLidos()
{
    servidoresForamLidos = false;
    emit servidoresMudaram();
}

void ListasDaFamiliaPpp::lerPools(const QObject* contexto, AoFalhar aoFalhar)
{
    const int leitura = ++ultimaLeituraDePools;
    ppp::pedirPools(contexto, qual,
                    aoLerListaPpp(QPointer(this), &ListasDaFamiliaPpp::ultimaLeituraDePools, leitura,
                                  &ListasDaFamiliaPpp::guardarPools, std::move(aoFalhar)));
}

void ListasDaFamiliaPpp::lerPerfis(const QObject* contexto, AoFalhar aoFalhar)
{
    const int leitura = ++ultimaLeituraDePerfis;
    ppp::pedirPerfis(contexto, qual,
                     aoLerListaPpp(QPointer(this), &ListasDaFamiliaPpp::ultimaLeituraDePerfis, leitura,
                                   &ListasDaFamiliaPpp::guardarPerfis, std::move(aoFalhar)));
}

void ListasDaFamiliaPpp::guardarUsuariosDaLeitura(int leitura,
                                                  const dominio::leitura::ListaLida<ppp::UsuarioQueDisca>& lista)
{
    if (leitura == ultimaLeituraDeUsuarios)
        guardarUsuarios(lista, lista.ilegiveis);
}

void ListasDaFamiliaPpp::lerUsuarios(const QObject* contexto, AoFalhar aoFalhar)
{
    const int leitura = ++ultimaLeituraDeUsuarios;
    QPointer<ListasDaFamiliaPpp> listas(this);
    ppp::pedirUsuariosQueDiscam(
        contexto, qual,
        [listas, leitura, aoFalhar = std::move(aoFalhar)](
            bool ok, const dominio::leitura::ListaLida<ppp::UsuarioQueDisca>& lista, const QString& erro) {
            if (!ok) {
                if (aoFalhar)
                    aoFalhar(erro);
            } else if (listas) {
                listas->guardarUsuariosDaLeitura(leitura, lista);
            }
        });
}

void ListasDaFamiliaPpp::conferirPerfis(const QObject* contexto, Seguir seguir)
{
    const int leitura = ++ultimaLeituraDePerfis;
    ppp::pedirPerfis(contexto, qual,
                     aoConferirListaPpp(contexto, QPointer(this), &ListasDaFamiliaPpp::ultimaLeituraDePerfis, leitura,
                                        &ListasDaFamiliaPpp::guardarPerfis, std::move(seguir)));
}

void ListasDaFamiliaPpp::conferirUsuarios(const QObject* contexto, Seguir seguir)
{
    // The fresh read a warning rests on is the newest one asked for.
    const int leitura = ++ultimaLeituraDeUsuarios;
    QPointer<ListasDaFamiliaPpp> listas(this);
    ppp::pedirUsuariosQueDiscam(
        contexto, qual,
        [contexto, listas, leitura, seguir = std::move(seguir)](
            bool ok, const dominio::leitura::ListaLida<ppp::UsuarioQueDisca>& lista, const QString& erro) {
            if (ok && listas)
                listas->guardarUsuariosDaLeitura(leitura, lista);
            QTimer::singleShot(0, contexto, [seguir, ok, erro] { seguir(ok, erro); });
        });
}

void ListasDaFamiliaPpp::conferirServidores(const QObject* contexto, Seguir seguir)
{
    QPointer<ListasDaFamiliaPpp> listas(this);
    ppp::pedirServidoresPppoe(
        contexto,
        [contexto, listas, seguir = std::move(seguir)](
            bool ok, const dominio::leitura::ListaLida<ppp::ServidorPppoe>& lista, const QString& erro) {
            if (listas) {
                if (ok)
                    listas->guardarServidores(lista, lista.ilegiveis);
                else
                    listas->servidoresNaoLidos();
            }
            QTimer::singleShot(0, contexto, [seguir, ok, erro] { seguir(ok, erro); });
        });
}

bool ListasDaFamiliaPpp::comecarConferencia()
{
    if (conferindo)
        return false;
    conferindo = true;
    return true;
}

} // namespace zuna
