#pragma once

#include "core/Leitura.h"
#include "core/Pedidos.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <utility>

// The appliance's DHCP server, through its tool "/opt/zuna/bin/DHCP_Server":
// the records, the three reads, the checks a screen runs before sending, and
// the changes, apply and test.
//
// Replies are read by JSON type: a text only from a string, a whole number
// from an integral number within 32 bits (a lease time also from its text), a
// flag from true or false or the usual words for them; anything else leaves
// the member's default, and no content makes a read fail. Records carry the
// names of the JSON keys that fill them.
//
// Every function takes the context object first and the callback last; the
// callback runs on the GUI thread, once, and only while the context lives.
// The change functions send what they are given (the screen checks first);
// they trim texts, send the mask and the physical address in their normal
// forms and cut comments to 200 characters.
namespace zuna::dominio::dhcp {

inline const QString kFerramenta = QStringLiteral("/opt/zuna/bin/DHCP_Server");

struct OpcoesGerais {
    bool enabled = false;
    bool authoritative = true;
    int default_lease_time = 86400;
    int max_lease_time = 172800;
    QString log_facility = QStringLiteral("local7");
    // The object as read: keys the form does not show, and values of a JSON
    // type the reader could not use (a number sent as text), go back from it.
    QJsonObject lido;
};

// One address range, served on one network card (at most one per card).
struct Faixa {
    int id = 0;
    QString interface;
    QString network;
    QString netmask;
    QString range_start;
    QString range_end;
    QString gateway;
    QString dns_primary;
    QString dns_secondary;
    QString domain_name;
    QString ntp_server;
    int lease_time = 0; // 0: the global default_lease_time
    bool enabled = true;
    QString comment;
    QJsonObject lido; // the object as read (see OpcoesGerais::lido); empty for a new range
};

struct Config {
    OpcoesGerais global;
    // Elements that are no object are left out and counted.
    leitura::ListaLida<Faixa> subnets;
};

struct Reserva {
    int id = 0;
    QString hostname;
    QString mac;
    QString ip;
    QString interface;
    bool enabled = true;
    QString comment;
    QJsonObject lido; // the object as read (see OpcoesGerais::lido); empty for a new one
};

// One address handed out now; the texts exactly as the tool writes them.
struct Aluguel {
    QString ip;
    QString mac;
    QString hostname;
    QString starts;
    QString ends;
    QString state;
};

struct UsoDaFaixa {
    QString interface;
    QString network;
    int capacidade = 0;
    int usados = 0;
    int livres = 0;
};

struct ResumoDeAlugueis {
    qsizetype total = 0; // leases in the reply (the list may hold only the first ones)
    int reservas_fixas = 0;
    QList<UsoDaFaixa> pools;
    // Elements left out: leases without an address, ranges without a card
    // (or elements that are no object).
    qsizetype ilegiveis = 0;
    qsizetype faixasIlegiveis = 0;
};

using AoLerAlugueis =
    std::function<void(bool ok, const QList<Aluguel>& alugueis, const ResumoDeAlugueis& resumo, const QString& erro)>;
using AoAplicar = std::function<void(bool ok, bool rodando, const QString& mensagem, const QString& erro)>;
using AoTestar =
    std::function<void(bool ok, bool valido, const QString& saida, const QString& conf, const QString& erro)>;

// Reads. On failure the callback gets the defaults and the reply's error. A
// configuration without its "global" object or its "subnets" list is not a
// read (it would show defaults as if they were the appliance's); the leases
// are turned into records off the GUI thread (there can be thousands).
void pedirConfig(const QObject* contexto, AoLer<Config> callback);
// The lists of a "config-ler" and a "reserva-listar" reply. An element
// that is no object, or a reservation without an id (read also from text:
// "3"), is left out and counted in the list's `ilegiveis`; false when the
// list is missing, or when it holds elements and none could be read (the
// configuration also needs its "global" object).
bool lerConfig(const QJsonObject& dados, Config& config);
bool lerReservas(const QJsonObject& dados, leitura::ListaLida<Reserva>& reservas);
void pedirReservas(const QObject* contexto, AoLer<leitura::ListaLida<Reserva>> callback);
// `limite` >= 0 keeps only the first leases in the list (the reply is read
// off the GUI thread, and so is the rest let go); the summary counts them all.
void pedirAlugueis(const QObject* contexto, AoLerAlugueis callback, int limite = -1);
// The leases and the summary of a "leases-ativos" reply: a lease without an
// address, a range without a card, or an element that is no object, is left
// out and counted (the list's `ilegiveis`, the summary's `faixasIlegiveis`);
// false when a list holds elements and none could be read.
bool lerAlugueis(const QJsonObject& dados, leitura::ListaLida<Aluguel>& alugueis, int limite = -1);
bool lerResumo(const QJsonObject& dados, ResumoDeAlugueis& resumo);

// Changes. Each record goes back over the object it was read from: keys the
// form does not know and values kept as read travel unchanged unless the
// user edited that field. The message is the reply's "mensagem" when it is a JSON string
// (an empty one included), else the change's own success text.
void salvarFaixa(const QObject* contexto, const Faixa& faixa, AoAlterar callback);
void removerFaixa(const QObject* contexto, const QString& placa, AoAlterar callback);
void alternarFaixa(const QObject* contexto, const QString& placa, bool ligar, AoAlterar callback);
void salvarReserva(const QObject* contexto, const Reserva& reserva, AoAlterar callback);
void removerReserva(const QObject* contexto, int id, AoAlterar callback);
void alternarReserva(const QObject* contexto, int id, bool ligar, AoAlterar callback);
void salvarOpcoesGerais(const QObject* contexto, const OpcoesGerais& opcoes, AoAlterar callback);

// Writes the configuration and restarts the server; `rodando` says whether it
// is up afterwards.
void aplicar(const QObject* contexto, AoAplicar callback);
// Checks the configuration without touching the service.
void testar(const QObject* contexto, AoTestar callback);

// Whether a record an editor gives back is the one it was read as (its
// `lido`): what its save would write is the same as the untouched record
// gives, values read as text or as words compared in their own types. False
// for a record never read.
bool semMudanca(const Faixa& faixa);
bool semMudanca(const Reserva& reserva);
// Whether `reservas`, read after a save whose answer never came, hold
// `salvo` as it was sent (a new one, id 0: under any id).
bool salvoNaLista(const QList<Reserva>& reservas, const Reserva& salvo);
// The same for a range (a new one, id 0: under any id).
bool salvoNaLista(const QList<Faixa>& faixas, const Faixa& salvo);
bool semMudanca(const OpcoesGerais& opcoes);

// The argument words the changes send (compact JSON, keys sorted).
QString argumentoDaFaixa(const Faixa& faixa);
QString argumentoDaReserva(const Reserva& reserva);
QString argumentoDasOpcoes(const OpcoesGerais& opcoes);

// Checks: an empty text passes, anything else is the message to show.
QString validarPlaca(const QString& placa);
QString validarNomeDaMaquina(const QString& nome);
QString validarMac(const QString& mac);
QString validarDominio(const QString& dominio);
QString validarTempoDaFaixa(const QString& tempo);
QString validarTempoGeral(const QString& tempo);
QString validarDestinoDoRegistro(const QString& destino);
QString validarComentario(const QString& comentario);
QString validarFaixa(const Faixa& faixa);
QString validarReservaDuplicada(const QList<Reserva>& reservas, const Reserva& reserva);
// Warnings the screen asks about (or marks) rather than refuses.
QString avisoDePlacaComFaixa(const QList<Faixa>& faixas, const Faixa& faixa, const QString& placaAnterior);
QString avisoDeReservaForaDasFaixas(const QList<Faixa>& faixas, const Reserva& reserva);
// The ranges' networks read once, for the same warning over many reservations.
struct RedesDasFaixas {
    QList<std::pair<quint32, quint32>> redes; // network and mask of each range that has both
    bool vazia = true;                        // no range at all: nothing to warn about
};
RedesDasFaixas redesDasFaixas(const QList<Faixa>& faixas);
QString avisoDeReservaForaDasFaixas(const RedesDasFaixas& redes, const Reserva& reserva);

// "AA:BB:CC:DD:EE:FF" from any spelling of twelve hex digits; "" otherwise.
QString normalizarMac(const QString& mac);

// The prefix length of a mask ("255.255.255.0" -> 24): the leading one bits
// of its normal form; 0 when it is none.
int prefixoDaMascara(const QString& mascara);

inline constexpr int kMaiorTempoDeAluguel = 31536000; // one year
inline constexpr int kMaiorComentario = 200;

} // namespace zuna::dominio::dhcp
