#pragma once

#include "core/Leitura.h"
#include "core/Pedidos.h"

#include <QJsonObject>
#include <QList>
#include <QString>

class QObject;

// VLAN cards and VXLAN tunnels ("/opt/zuna/bin/interface"): reading, creating
// and removing them, and the checks of what a user types for them. The checks
// run before anything is sent; the functions send what they are given.
namespace zuna::dominio::interfaces {

struct Vlan {
    QString nome;
    QString status; // "active" means up
    QString mac;
    QString ip; // with prefix; empty when none
    QString parent;
    int vlanId = 0;
    int mtu = 0;
    bool existe = true;     // runs in the system now
    bool persistida = true; // saved in the start-up configuration
};

struct Vxlan {
    QString nome;
    QString status;
    QString mac;
    QString ip;
    QString mode;
    QString local;
    QString remote;
    QString parent;
    int vni = 0;
    int mtu = 0;
    int localPort = 0; // 0 or less: the default port
    int remotePort = 0;
};

// Texts only from JSON strings, numbers only whole and within 32 bits;
// `existe`/`persistida` true when missing, else only JSON true.
Vlan lerVlan(const QJsonObject& o);
Vxlan lerVxlan(const QJsonObject& o);

// The lists of a "vlan-listar"/"vxlan-listar" reply: an element without a
// name is no card and is counted in `lista.ilegiveis`; false when the list is
// missing, or when it holds elements and none could be read.
bool lerVlans(const QJsonObject& dados, leitura::ListaLida<Vlan>& lista);
bool lerVxlans(const QJsonObject& dados, leitura::ListaLida<Vxlan>& lista);
void pedirVlans(const QObject* contexto, AoLer<leitura::ListaLida<Vlan>> aoReceber);
void pedirVxlans(const QObject* contexto, AoLer<leitura::ListaLida<Vxlan>> aoReceber);

void criarVlan(const QObject* contexto, int vlanId, const QString& parent, AoAlterar aoConcluir);
void removerVlan(const QObject* contexto, const QString& nome, AoAlterar aoConcluir);
// Whether `vlans`, read after a create whose answer never came, hold the
// tag `vlanId` on the card `parent`.
bool vlanNaLista(const QList<Vlan>& vlans, int vlanId, const QString& parent);
// Whether `tuneis` hold the tunnel of `vni` between `local` and `remoto`.
bool vxlanNaLista(const QList<Vxlan>& tuneis, int vni, const QString& local, const QString& remoto);
// Whether `tuneis` hold one named `novo` and none named `antigo` (a rename made).
bool renomeadaNaLista(const QList<Vxlan>& tuneis, const QString& antigo, const QString& novo);
// key=value words: vni, local, remote (or group when `grupo`) always; parent,
// lport, rport, mtu and ttl only when set (non-empty, greater than 0).
void criarVxlan(const QObject* contexto, int vni, const QString& local, const QString& remoto, bool grupo,
                const QString& parent, int portaLocal, int portaRemota, int mtu, int ttl, AoAlterar aoConcluir);
void removerVxlan(const QObject* contexto, const QString& nome, AoAlterar aoConcluir);

// The words criarVxlan sends after the verb.
QStringList palavrasDaVxlan(int vni, const QString& local, const QString& remoto, bool grupo, const QString& parent,
                            int portaLocal, int portaRemota, int mtu, int ttl);

QString validarMtuDoTunel(const QString& texto);
QString validarVlanId(const QString& texto);
QString validarVni(const QString& texto);
QString validarPortaDoTunel(const QString& texto);
// `qual` names the address in the message ("deste equipamento", "do outro lado").
QString validarEnderecoDoTunel(const QString& valor, const QString& qual);

} // namespace zuna::dominio::interfaces
