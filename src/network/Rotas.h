#pragma once

#include "core/Leitura.h"
#include "core/Pedidos.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

class QObject;

// The appliance's static routes and routing tables ("/opt/zuna/bin/rotas"):
// reading them, the cards and tables a route may use, the changes, and the
// checks the route editor runs; plus whether a route carries the traffic to
// the address this session is connected to.
namespace zuna::dominio::rotas {

struct Rota {
    QString destino;
    QString gateway;
    QString netif; // read as "netif", sent as "interface"
    QString flags;
    QString tipo;
    int fib = 0;
    int mtu = 0; // also read from a text ("1400"); always sent as a number
    int weight = 0;
    int expire = 0;
    bool sistema = false;
    bool persistente = false;
    bool ativa = false;
    bool tunel = false;
};

struct PlacasEFibs {
    QStringList placas;
    int fibs = 1; // never below 1
};

struct EnderecoEPrefixo {
    QString endereco;
    int prefixo = -1; // 0..32, or -1
};

// The route list of a reply; elements without "destino" skipped. False when
// `dados` holds no "rotas" array.
bool lerRotas(const QJsonObject& dados, QList<Rota>& rotas, leitura::ContagemDaLista* contagem = nullptr);
// The object adicionar and editar send: "destino" and "fib" always, the rest only when set.
QJsonObject paraJson(const Rota& rota);
// Whether `editada`, the route an editor gives back, is the route `lida` as
// read: what editar would send is the same for both.
bool mesmaRota(const Rota& lida, const Rota& editada);
// A destination as the checks compare it: "default" and "0.0.0.0/0", a bare
// address and its "/32", a dotted mask and its prefix are one; a text that
// is no IPv4 network stays as it is (trimmed).
QString destinoComparavel(const QString& destino);
// Whether `rotas` hold `salva` as an add (`nova`) or an edit sent it: its
// destination (destinoComparavel) in its table, with the gateway (the same
// address however written), card, MTU, weight and expiry it was sent with.
// An add leaves those it was sent without to the appliance; an edit's
// cleared ones read back cleared.
bool rotaNaLista(const QList<Rota>& rotas, const Rota& salva, bool nova);

void pedirRotas(const QObject* contexto, AoLer<leitura::ListaLida<Rota>> aoTerminar);
void pedirPlacasEFibs(const QObject* contexto, AoLer<PlacasEFibs> aoTerminar);

void adicionar(const QObject* contexto, const Rota& rota, AoAlterar aoTerminar);
void editar(const QObject* contexto, const Rota& rota, AoAlterar aoTerminar);
void remover(const QObject* contexto, const QString& destino, int fib, AoAlterar aoTerminar);
void reaplicar(const QObject* contexto, AoAlterar aoTerminar);
void limparInativas(const QObject* contexto, AoAlterar aoTerminar);

EnderecoEPrefixo separarDestino(const QString& destino);
// "default" (exactly) covers everything; else the IPv4 address (a ":port" cut)
// must fall inside the destination.
bool cobreEndereco(const QString& destino, const QString& endereco);
QString validarDestino(const QString& texto);
QString validarGateway(const QString& texto);

} // namespace zuna::dominio::rotas
