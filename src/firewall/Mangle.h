#pragma once

// The appliance's mangle rules, through "/opt/zuna/bin/firewall_mangle": the
// rule-set protocol of firewall/ProtocoloDeRegras.h with the mangle records,
// the actions and their value fields, the checks and the routing-table
// self-lockout predicate. Values, marks and sizes are texts, sent as strings.

#include "core/Pedidos.h"
#include "firewall/ProtocoloDeRegras.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

namespace zuna::dominio::mangle {

inline const QString kFerramenta = QStringLiteral("/opt/zuna/bin/firewall_mangle");

struct Regra {
    int id = 0;
    int order = 0;
    int rule_id = 0;
    bool no_kernel = false;
    QString name;
    QString chain;
    QString action;
    QString protocol;
    QString src_address;
    QString dst_address;
    QString src_port;
    QString dst_port;
    QString in_interface;
    QString out_interface;
    QString comment;
    bool enabled = true;
    bool log = false;
    QString log_prefix;
    QString mark_value;
    QString dscp_value;
    QString ttl_value;
    QString routing_table;
    QString packet_size;
    QString packet_mark;
    QString connection_mark;
    QString connection_state;
    QString time_start;
    QString time_end;
    int days_mask = 0;
    // The rule object as the tool listed it: a save puts back the keys the
    // form could not read, unless the user edited them.
    QJsonObject lido;
};

struct Quadro {
    bool valido = false;
    int config_aplicada = -1;
    QList<Regra> regras;
    int ilegiveis = 0; // elements of "regras" that could not be read
};

using Contador = regras::Contador;
using Previsao = regras::Previsao;

Regra lerRegra(const QJsonObject& o);
Quadro lerQuadro(const QJsonObject& dados);
// The 26 keys "salvar" sends.
QJsonObject objetoDaRegra(const Regra& r);
// The 11 keys "preview" sends.
QJsonObject objetoDaPrevia(const Regra& r);

inline const QString kSemRegras = QStringLiteral("Não consegui ler as regras de mangle.");

void pedirQuadro(const QObject* contexto, AoLer<Quadro> aoLer);
void pedirContadores(const QObject* contexto, AoLer<QList<Contador>> aoLer);
void prever(const QObject* contexto, const Regra& regra, AoLer<Previsao> aoLer);
// With `semEdicao` (the object the editor's untouched form gives), each key
// the form could not read as its type goes back as `regra.lido` has it.
void salvar(const QObject* contexto, const Regra& regra, AoAlterar aoAlterar, const QJsonObject& semEdicao = {});
void remover(const QObject* contexto, int id, AoAlterar aoAlterar);
void alternar(const QObject* contexto, int id, bool ligar, AoAlterar aoAlterar);
void aplicar(const QObject* contexto, AoAlterar aoAlterar);
void reordenar(const QObject* contexto, const QList<int>& ids, AoAlterar aoAlterar);
void zerarContadores(const QObject* contexto, AoAlterar aoAlterar);

QStringList cadeias();
QStringList acoesDaCadeia(const QString& cadeia);
QStringList protocolos();
QString textoDaAcao(const QString& acao);
QString rotuloDoValor(const QString& acao);
// The text of the action's value field, and writing it (the other value fields stay).
QString valorDaAcao(const Regra& regra, const QString& acao);
void definirValorDaAcao(Regra& regra, const QString& acao, const QString& valor);

QString validarNome(const QString& nome);
QString validarAcao(const QString& acao, const QString& cadeia);
QString validarValor(const QString& acao, const QString& valor);
// "packet_size" as the rule module reads it: a size, a range ("1024-1500")
// or a list of those ("64,128"), each from 1 to 65535; empty is any size.
QString validarTamanhoDoPacote(const QString& tamanho);

// Whether the rule, once applied, sends the administrator's SSH connection
// to `endereco` on `porta` (0 or less counts as 22) to another routing table.
bool afetaAdministracao(const Regra& regra, const QString& endereco, int porta);

} // namespace zuna::dominio::mangle
