#pragma once

#include "ppp/Ppp.h"
#include "ppp/ServidoresPppoe.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

namespace zuna {

// What the PPP screen last read of one server family: its address pools,
// access profiles and dial-in users (and, for PPPoE, its servers). One
// object per family, made by the screen and handed to the pages that show
// or need these lists: a page reads through it and is told when a list
// changes, whichever page read it. A profile names its pool and a user names
// their profile, so the profiles page warns from the pools and the users
// page from the profiles, and the server editors choose among the profiles.
//
// Each list is empty until its first successful read and is replaced whole
// by each later one; a failed read keeps it.
class ListasDaFamiliaPpp : public QObject {
    Q_OBJECT
public:
    explicit ListasDaFamiliaPpp(dominio::ppp::Familia familia, QObject* pai = nullptr);

    dominio::ppp::Familia familia() const { return qual; }

    const QList<dominio::ppp::PoolDeEnderecos>& pools() const { return listaDePools; }
    const QList<dominio::ppp::PerfilDeAcesso>& perfis() const { return listaDePerfis; }
    const QList<dominio::ppp::UsuarioQueDisca>& usuarios() const { return listaDeUsuarios; }
    const QList<dominio::ppp::ServidorPppoe>& servidores() const { return listaDeServidores; }
    // How many elements of each list's last read no row shows (unreadable).
    qsizetype poolsIlegiveis() const { return ilegiveisDePools; }
    qsizetype perfisIlegiveis() const { return ilegiveisDePerfis; }
    qsizetype usuariosIlegiveis() const { return ilegiveisDeUsuarios; }
    qsizetype servidoresIlegiveis() const { return ilegiveisDeServidores; }
    bool poolsLidos() const { return poolsForamLidos; }
    bool perfisLidos() const { return perfisForamLidos; }
    bool usuariosLidos() const { return usuariosForamLidos; }
    // Whether the last read of the servers succeeded: false before the first
    // one and after a failed one (the list shown stays as it was).
    bool servidoresLidos() const { return servidoresForamLidos; }
    // A failed server read: the list is no ground for a change until read again.
    void servidoresNaoLidos();

    // Store a list read, with how many of its elements could not be read
    // (and say so with the list's signal).
    void guardarPools(const QList<dominio::ppp::PoolDeEnderecos>& lista, qsizetype ilegiveis = 0);
    void guardarPerfis(const QList<dominio::ppp::PerfilDeAcesso>& lista, qsizetype ilegiveis = 0);
    void guardarUsuarios(const QList<dominio::ppp::UsuarioQueDisca>& lista, qsizetype ilegiveis = 0);
    void guardarServidores(const QList<dominio::ppp::ServidorPppoe>& lista, qsizetype ilegiveis = 0);

    // A page left let go of a long list: it is empty and unread until the
    // next read (a read still on its way is dropped). The list's signal is
    // not emitted: the page that let it go shows it reading.
    void soltarPools();
    void soltarPerfis();
    void soltarUsuarios();
    void soltarServidores();

    // Read a list with `contexto` as the request's context: what is read is
    // stored; a failure's error text goes to `aoFalhar`.
    using AoFalhar = std::function<void(const QString& erro)>;
    void lerPools(const QObject* contexto, AoFalhar aoFalhar);
    void lerPerfis(const QObject* contexto, AoFalhar aoFalhar);
    void lerUsuarios(const QObject* contexto, AoFalhar aoFalhar);

    // The fresh read a warning about who uses a pool or a profile rests on:
    // the list is stored when read, then `seguir` runs afterwards (outside
    // the reply, so a dialog may open) with whether the read succeeded.
    using Seguir = std::function<void(bool lidos, const QString& erro)>;
    void conferirPerfis(const QObject* contexto, Seguir seguir);
    void conferirUsuarios(const QObject* contexto, Seguir seguir);
    void conferirServidores(const QObject* contexto, Seguir seguir);

    // One removal check at a time per family, pools and profiles together:
    // false while another one waits for its fresh read.
    bool comecarConferencia();
    void terminarConferencia() { conferindo = false; }

signals:
    void poolsMudaram();
    void perfisMudaram();
    void usuariosMudaram();
    void servidoresMudaram();

private:
    const dominio::ppp::Familia qual;
    QList<dominio::ppp::PoolDeEnderecos> listaDePools;
    QList<dominio::ppp::PerfilDeAcesso> listaDePerfis;
    QList<dominio::ppp::UsuarioQueDisca> listaDeUsuarios;
    QList<dominio::ppp::ServidorPppoe> listaDeServidores;
    qsizetype ilegiveisDePools = 0;
    qsizetype ilegiveisDePerfis = 0;
    qsizetype ilegiveisDeUsuarios = 0;
    qsizetype ilegiveisDeServidores = 0;
    bool poolsForamLidos = false;
    bool perfisForamLidos = false;
    bool usuariosForamLidos = false;
    bool servidoresForamLidos = false;
    bool conferindo = false;
    // The lists are read on a pool thread: only the read asked for last is stored.
    int ultimaLeituraDeUsuarios = 0;
    int ultimaLeituraDePools = 0;
    int ultimaLeituraDePerfis = 0;
    void guardarUsuariosDaLeitura(int leitura, const dominio::leitura::ListaLida<dominio::ppp::UsuarioQueDisca>& lista);
};

} // namespace zuna
