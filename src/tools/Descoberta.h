#pragma once

#include "network/Interfaces.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>

// "/opt/zuna/bin/descoberta": finds other Zuna appliances on the same wire
// (Ethernet frames through one card of the managed appliance, so also those
// without an address), tests whether the managed appliance can do so, and
// gives a found appliance one more IPv4 address with that appliance's own
// password. The tool takes positional words; the rescue's password travels
// as one plain line on standard input, never on the command line.
namespace zuna::dominio::descoberta {

struct EquipamentoAchado {
    QString mac;
    QString nome;
    QString kernel;
    QString ips; // its addresses as the tool writes them; "" when it has none
};

struct Busca {
    // The reply held "equipamentos", and, when it listed any, one could be
    // read: answers none readable are a failed search, never "none answered".
    bool valido = false;
    QString interface;
    QList<EquipamentoAchado> equipamentos; // those without a MAC are left out...
    qsizetype ilegiveis = 0;               // ...and counted here, with elements that are no object
};

struct Autoteste {
    bool valido = false; // the reply held "bpf"
    bool bpf = false;    // the tool can capture on the network
    bool cripto = false; // its cryptographic self-test passed
    QString ethertype;
    QString mensagem;
};

struct Resgate {
    bool valido = false; // both "mac" and "ip" came
    QString mac;
    QString ip;
    QString cidr;
    QString mensagem;
    // A failed one whose command started and whose answer never came: it
    // may have been made (dominio::desfechoIncerto).
    bool semResposta = false;
};

using AoProcurar = std::function<void(bool ok, const Busca& busca, const QString& erro)>;
using AoResgatar = std::function<void(bool ok, const Resgate& resgate, const QString& erro)>;
using AoVerificar = std::function<void(bool ok, const Autoteste& autoteste, const QString& erro)>;

// descoberta procurar <placa> <segundos>; the request waits as long as the
// search may take (the wait plus the tool's own work).
void procurar(const QObject* contexto, const QString& interface, int segundos, AoProcurar aoProcurar);
// descoberta configurar <placa> <mac> <ip> <cidr> <usuario>, the password
// unchanged plus one line feed on standard input.
void resgatar(const QObject* contexto, const QString& interface, const QString& mac, const QString& ip,
              const QString& cidr, const QString& usuario, const QString& senha, AoResgatar aoResgatar);
// descoberta verificar
void verificar(const QObject* contexto, AoVerificar aoVerificar);

QString linhaDeProcurar(const QString& interface, int segundos);
QString linhaDeResgatar(const QString& interface, const QString& mac, const QString& ip, const QString& cidr,
                        const QString& usuario);
QString entradaDoResgate(const QString& senha);
// How long a search of `segundos` may stay silent before it is given up.
int limiteDeSilencioDaBuscaMs(int segundos);

Busca lerBusca(const QJsonObject& dados);
Autoteste lerAutoteste(const QJsonObject& dados);
Resgate lerResgate(const QJsonObject& dados);

QString validarPlaca(const QString& interface);
// The card a search starts on before the user picks one: the first that is
// up and not a loopback card (nothing answers there), else the first that
// is not a loopback card, else the first; empty for no card.
QString placaInicialDaBusca(const QList<interfaces::Placa>& placas);
QString validarEspera(int segundos);
QString validarResgate(const QString& interface, const QString& mac, const QString& ip, const QString& cidr,
                       const QString& usuario, const QString& senha);

// What the screen says when the self-test found a problem; "" otherwise.
QString explicarAutoteste(const Autoteste& a);

} // namespace zuna::dominio::descoberta
