#pragma once

// Shared pieces of the simulated "/opt/zuna/bin/ppp" tool. The tool is one
// dispatch (Ppp.cpp) over four groups; each group has a table of sub-verbs,
// and each source file adds its verbs to a group's table and its part to the
// seed:
//   Ppp.cpp            dispatch, the "pppoe-cliente" and "l2tp-cliente" groups
//   ObjetosPpp.cpp     pools, profiles and dial-in users of both server groups
//   ServidorPppoe.cpp  what only "pppoe-servidor" has (servers, sessions)
//   ServidorL2tp.cpp   what only "l2tp-servidor" has

#include "simulador/Ferramenta.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QString>

#include <functional>

namespace zuna::sim::ppp {

struct SubVerbo {
    bool altera = false;
    // Works on the group's own object of the state (`estado` is the whole state).
    std::function<Resposta(const Pedido&, QJsonObject& grupo, const QJsonObject& estado)> fazer;
};

using Tabela = QMap<QString, SubVerbo>;

// The id counter shared by every record of a group.
extern const QString kProximo;

Resposta argumentoRuim(const QString& texto);
Resposta naoEncontrado(int id);
// ok with {"mensagem": texto}, or a bare ok when the state asks "sem_mensagem".
Resposta mensagem(const QJsonObject& estado, const QString& texto);

// The decimal id word after the verb.
bool lerId(const Pedido& p, int* id);
// The JSON object of a save: the standard input when the line ended in "-",
// else the word after the verb.
bool lerObjeto(const Pedido& p, QJsonObject* objeto);
int indiceDoId(const QJsonArray& lista, int id);

// Saves `novo` into the list `chave`: id 0 appends with the next id, any
// other id replaces that record whole. `manter` adjusts the stored object
// from the old one (null for a new record).
Resposta salvarNaLista(QJsonObject& grupo, const QString& chave, QJsonObject novo,
                       const std::function<void(QJsonObject& novo, const QJsonObject* antigo)>& manter);
Resposta removerDaLista(const Pedido& p, QJsonObject& grupo, const QString& chave);

// Whether the network model has a card of that name, trimmed and in any
// letter case (a server or a client names the card it runs on).
bool placaExiste(const Pedido& p, const QString& nome);

// The PPP link cards (clients' "active_iface", the servers' sessions'
// "interface") made the network model's cards of kind "ppp": cards of links
// that went are removed, new links get a card. Called after every change.
void sincronizarPlacas(const Pedido& p, const QJsonObject& estado);

// A JSON object written in the source (empty when it does not parse).
QJsonObject objetoDoTexto(const char* json);

// ObjetosPpp.cpp: pools, profiles and dial-in users (both server groups).
void acrescentarObjetos(Tabela& t);
QJsonObject sementeDeObjetos(bool pppoe); // "pools", "profiles", "secrets", "proximo"

// ServidorPppoe.cpp: the verbs and seed keys only "pppoe-servidor" has.
void acrescentarServidorPppoe(Tabela& t);
void sementeDoServidorPppoe(QJsonObject& grupo);

// ServidorL2tp.cpp: the verbs and seed keys only "l2tp-servidor" has.
void acrescentarServidorL2tp(Tabela& t);
void sementeDoServidorL2tp(QJsonObject& grupo);

} // namespace zuna::sim::ppp
