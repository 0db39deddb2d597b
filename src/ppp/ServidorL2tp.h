#pragma once

// The appliance's L2TP server (xl2tpd and mpd5, optionally under IPsec): the
// group "l2tp-servidor" of the PPP tool. Its state, its one configuration
// (read whole, saved whole with the IPsec secret on standard input only), the
// start, stop and apply actions, its sessions with the stuck-tunnel diagnosis
// of the same reply, and the release of stuck tunnels. The pools, profiles and
// dial-in users of this server are in ppp/Ppp.h with Familia::L2tp.
//
// Reading rules: flags only from JSON true/false, whole numbers only from a
// JSON number holding an integer within 32 bits, texts only from a JSON
// string (kept as they are); anything else gives the field's default.

#include "ppp/Ppp.h"
#include "ppp/ServidoresPppoe.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

namespace zuna::dominio::ppp {

// The state of "status". Valid when the reply holds "running" at all (of any
// type); without it nothing else is read.
struct EstadoDoServidorL2tp {
    bool valido = false;
    bool rodando = false;
    bool xl2tpdRodando = false;
    bool mpd5Rodando = false;
    bool ipsecRodando = false;
    QString estatisticas; // free text; shown nowhere
};

// The one configuration ("config" of "config-ler"; "config-salvar" takes it whole).
struct ServidorL2tp {
    bool ligado = false;
    bool sobeNoBoot = false;
    QString enderecoDeEscuta; // empty: every card
    int portaDeEscuta = 1701;
    QString perfilPadrao; // an L2TP profile's name; empty: none
    int maximoDeSessoes = 100;
    int mtu = 1460;
    int mru = 1460;
    bool authPap = false;
    bool authChap = true;
    bool authMschap = true;
    bool authMschapV2 = true;
    int intervaloDeVerificacao = 30; // keepalive, seconds
    QString dnsPrimario;
    QString dnsSecundario;
    bool proxyArp = false;
    bool ajusteDeMss = false;
    int intervaloDeHello = 60; // edited nowhere: carried from the read to the save
    bool bitDeTamanho = false;
    bool esconderAvps = false;
    bool ipsecLigado = false;
    QString segredoIpsec; // the pre-shared secret; never on a command line
    QJsonObject lido;     // "config" as read
};

// The stuck-tunnel diagnosis that comes with the session list. Valid only
// when "diagnostico" is a JSON object.
struct DiagnosticoL2tp {
    bool valido = false;
    QStringList orfaos; // clients whose tunnel an earlier run left stuck
    bool falhaAoListarOrfaos = false;
    QStringList ipsecSemResposta; // IPsec connects, L2TP does not answer
    // The elements of each list that are no name (not a text, or an empty
    // one): left out of the names, counted, and said with them.
    qsizetype orfaosIlegiveis = 0;
    qsizetype ipsecIlegiveis = 0;
};

// The answer of "limpar-orfaos". Valid when "liberados" is a JSON number.
struct LiberacaoDeTuneis {
    bool valido = false;
    int liberados = 0;
    int restantes = 0;
    QString mensagem;
};

using AoLerEstadoL2tp = AoLer<EstadoDoServidorL2tp>;
using AoLerServidorL2tp = AoLer<ServidorL2tp>;
using AoLerLiberacao = AoLer<LiberacaoDeTuneis>;
using AoLerSessoesL2tp = std::function<void(bool ok, const leitura::ListaLida<SessaoAtiva>& sessoes,
                                            const DiagnosticoL2tp& diagnostico, const QString& erro)>;

// Requests. A state without "running" fails with "Não consegui ler o servidor
// L2TP."; a configuration reply without a "config" object fails with "Não
// consegui ler a configuração do servidor L2TP." (never defaults, so that a
// later save cannot write them over the real configuration). A sessions reply
// without "sessions" or "diagnostico" is an empty list and an invalid diagnosis;
// one whose sessions none could be read is a failed read (lerSessoes).
void pedirEstadoL2tp(const QObject* contexto, AoLerEstadoL2tp aoLer);
void iniciarServidorL2tp(const QObject* contexto, AoConcluir aoConcluir);
void pararServidorL2tp(const QObject* contexto, AoConcluir aoConcluir);
void pedirServidorL2tp(const QObject* contexto, AoLerServidorL2tp aoLer);
// The whole record, the secret included, as JSON on standard input.
void salvarServidorL2tp(const QObject* contexto, const ServidorL2tp& servidor, AoConcluir aoConcluir);
void aplicarServidorL2tp(const QObject* contexto, AoConcluir aoConcluir);
void pedirSessoesL2tp(const QObject* contexto, AoLerSessoesL2tp aoLer);
void liberarTuneisPresosL2tp(const QObject* contexto, AoLerLiberacao aoLer);

inline const QString kFalhaAoLerServidorL2tp = QStringLiteral("Não consegui ler o servidor L2TP.");
inline const QString kFalhaAoLerConfigL2tp = QStringLiteral("Não consegui ler a configuração do servidor L2TP.");

// Readers.
EstadoDoServidorL2tp lerEstadoDoServidorL2tp(const QJsonObject& dados);
ServidorL2tp lerServidorL2tp(const QJsonObject& config);
DiagnosticoL2tp lerDiagnosticoL2tp(const QJsonObject& dados);
// The JSON strings of an array, trimmed; an element that is no text or an
// empty one is left out and counted in `ilegiveis`, when given.
QStringList lerListaDeTextos(const QJsonValue& valor, qsizetype* ilegiveis = nullptr);
LiberacaoDeTuneis lerLiberacaoDeTuneis(const QJsonObject& dados);

// The save's document without the secret: 21 keys, the four texts trimmed.
QJsonObject montarJsonDoServidorL2tp(const ServidorL2tp& servidor);
// Whether the settings the form gives back are those read (`lido`), the
// IPsec secret included (numbers read as text compared as numbers).
bool semMudanca(const ServidorL2tp& servidor);

// Checks: "" when acceptable, else the sentence to show.
// 8 to 64 UTF-8 bytes, as typed; no control character, double quote,
// backslash or DEL.
QString validarSegredoDoIpsec(const QString& segredo);
// A server that is switched on needs a valid secret, with or without IPsec.
QString validarServidorL2tp(const ServidorL2tp& servidor);

// Texts of the diagnosis (empty when there is nothing to say) and of a release.
QString descreverTuneisPresos(const DiagnosticoL2tp& diagnostico);
QString descreverFalhaNaChecagem(const DiagnosticoL2tp& diagnostico);
QString descreverIpsecSemResposta(const DiagnosticoL2tp& diagnostico);
QString descreverLiberacao(const LiberacaoDeTuneis& liberacao);

} // namespace zuna::dominio::ppp
