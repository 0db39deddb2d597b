#pragma once

// The appliance's NAT rules, through "/opt/zuna/bin/firewall_nat": the same
// rule-set protocol as the filter rules (firewall/ProtocoloDeRegras.h) with
// the NAT records, word tables, checks and the self-diversion predicate.

#include "core/Pedidos.h"
#include "firewall/ProtocoloDeRegras.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

namespace zuna::dominio::nat {

inline const QString kFerramenta = QStringLiteral("/opt/zuna/bin/firewall_nat");

struct Regra {
    int id = 0;
    int order = 0;
    int rule_id = 0;
    int rule_id_fim = 0;
    bool no_kernel = false;
    QString name;
    QString chain;
    QString action;
    QString protocol;
    QString src_address;
    QString dst_address;
    QString dst_port;
    QString to_address;
    QString to_port;
    QString out_interface;
    QString comment;
    bool log = false;
    bool enabled = true;
    QString log_prefix;
    QString tcp_state;
    QString time_start;
    QString time_end;
    int days_mask = 0;
    bool only_fragments = false;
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
// The 20 keys "salvar" and "preview" send.
QJsonObject objetoDaRegra(const Regra& r);

inline const QString kSemRegras = QStringLiteral("Não consegui ler as regras de NAT.");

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

QString validarNome(const QString& nome);
QString validarAcao(const QString& acao, const QString& cadeia);
QString validarTraducao(const QString& acao, const QString& endereco, const QString& porta);

// Whether the rule, once applied, diverts the administrator's SSH connection
// to `endereco` on `porta` (0 or less counts as 22).
bool afetaAdministracao(const Regra& regra, const QString& endereco, int porta);

} // namespace zuna::dominio::nat
