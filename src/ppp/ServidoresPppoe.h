#pragma once

// The PPPoE servers of the appliance (one configuration per network card, the
// card being the server's key) and the sessions connected to them: the
// "pppoe-servidor" group of the PPP tool, besides its pools, profiles and
// dial-in users (ppp/Ppp.h). Same rules as ppp/Ppp.h: one command line per
// call, the caller as context object, card names and links trimmed before they
// are sent, nothing checked here.

#include "ppp/Ppp.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>

namespace zuna::dominio::ppp {

// One server configuration. The defaults are those of a new server and also
// what a missing key (or one of another JSON type) reads as.
struct ServidorPppoe {
    QString placa; // "interface"
    bool ligado = false;
    QString nomeDoServico; // empty: any service name
    QString nomeDoConcentrador;
    QString perfilPadrao; // an access profile's name (PPPoE family)
    int maximoDeSessoes = 100;
    int mtu = 1480;
    int mru = 1480;
    int mrru = 0; // passed through unchanged
    bool authPap = false;
    bool authChap = true;
    bool authMschap = true;
    int intervaloDeVerificacao = 30; // seconds
    QString dnsPrimario;
    QString dnsSecundario;
    bool umaSessaoPorUsuario = false;
    bool proxyArp = false;
    bool ajusteDeMss = false;
    int portaDeConsole = 0; // 0: off
    QJsonObject lido;       // the entry as read; empty for a new server
};

// One connected client (PPPoE or L2TP server).
struct SessaoAtiva {
    QString ip;
    QString usuario;
    QString bundle;
    QString origem; // "from"
    QString mac;
    QString interface;
    QString link;       // the handle a drop names; empty when the appliance gives none
    int tempoNoAr = -1; // seconds on line; -1 when not given
};

// The server list ("servers"; a missing list reads as empty). An entry whose
// "interface" is not a non-empty JSON string (or no object) is left out and
// counted; entries none readable are a failed read.
void pedirServidoresPppoe(const QObject* contexto, AoLerLista<ServidorPppoe> aoLer);
// Its reader: false when servers came and none could be read.
bool lerServidoresPppoe(const QJsonObject& dados, leitura::ListaLida<ServidorPppoe>& servidores);
// Saves under the record's (trimmed) card, replacing that card's configuration.
void salvarServidorPppoe(const QObject* contexto, const ServidorPppoe& servidor, AoConcluir aoConcluir);
// Whether a server an editor gives back is the one read, on the same card
// (numbers read as text compared as the numbers they are).
bool semMudanca(const ServidorPppoe& servidor);
// Whether `servidores`, read after a save whose answer never came, hold
// `salvo` as it was sent: every value the editor sets, on its card.
bool salvoNaLista(const QList<ServidorPppoe>& servidores, const ServidorPppoe& salvo);
void removerServidorPppoe(const QObject* contexto, const QString& placa, AoConcluir aoConcluir);
void ligarServidorPppoe(const QObject* contexto, const QString& placa, bool ligar, AoConcluir aoConcluir);
// The appliance writes the card's server files again and restarts it.
void aplicarServidorPppoe(const QObject* contexto, const QString& placa, AoConcluir aoConcluir);
// The appliance deletes the card's server files; the configuration stays.
void limparServidorPppoe(const QObject* contexto, const QString& placa, AoConcluir aoConcluir);

// The sessions connected through one card's server.
void pedirSessoesPppoe(const QObject* contexto, const QString& placa, AoLerLista<SessaoAtiva> aoLer);
void desconectarSessaoPppoe(const QObject* contexto, const QString& placa, const QString& link, AoConcluir aoConcluir);

// The "sessions" array of a reply's data (missing: empty) into `sessoes`:
// every object is a session ("uptime" written as text, "90", is 90); an
// element that is no object is counted in `ilegiveis`. False when sessions
// came and none could be read.
bool lerSessoes(const QJsonObject& dados, leitura::ListaLida<SessaoAtiva>& sessoes);

// "%1 s", "%1 min", "%1 h %2 min", "%1 d %2 h" (whole units, rounded down);
// empty for a negative time.
QString formatarTempoNoAr(int segundos);

} // namespace zuna::dominio::ppp
