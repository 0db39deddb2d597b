#pragma once

// The appliance's filter rules, through "/opt/zuna/bin/firewall_filtros".
// Records mirror the tool's JSON keys; every request takes the caller's
// context object first and its callback last, and the callback runs on the
// GUI thread, once, only while the context object lives. The pure tables,
// validators, matchers and the self-lockout predicate are in
// firewall/ChecagensDeFiltros.h.

#include "core/Pedidos.h"
#include "firewall/ProtocoloDeRegras.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

namespace zuna::dominio::filtros {

inline const QString kFerramenta = QStringLiteral("/opt/zuna/bin/firewall_filtros");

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
    QString tcp_state;
    QString action_target;
    bool log = false;
    bool enabled = true;
    bool keep_state = false;
    QString log_prefix;
    QString icmp_types;
    QString time_start;
    QString time_end;
    int limit_src = 0;
    int days_mask = 0;
    bool only_fragments = false;
    // The rule object as the tool listed it: a save puts back the keys the
    // form could not read, unless the user edited them.
    QJsonObject lido;
};

// A rule present on the appliance that the tool did not create.
struct Externa {
    int num = 0;
    int set = 0;
    QString texto;
};

struct Quadro {
    bool valido = false;
    int config_aplicada = -1; // -1 not reported, 0 saved but not applied, 1 applied
    QList<Regra> regras;
    int ilegiveis = 0; // elements of "regras" that could not be read
    QList<Externa> externas;
};

using Contador = regras::Contador;
using Previsao = regras::Previsao;

// One rule object of a reply (each of the 27 keys read by its own rule).
Regra lerRegra(const QJsonObject& o);
// The "dados" of a "listar" reply; `valido` only when "regras" is an array.
Quadro lerQuadro(const QJsonObject& dados);
// The 24 keys "salvar" and "preview" send ("order", "rule_id", "no_kernel" never go).
QJsonObject objetoDaRegra(const Regra& r);

inline const QString kSemRegras = QStringLiteral("Não consegui ler as regras do firewall.");

void pedirQuadro(const QObject* contexto, AoLer<Quadro> aoLer);
void pedirContadores(const QObject* contexto, AoLer<QList<Contador>> aoLer);
void prever(const QObject* contexto, const Regra& regra, AoLer<Previsao> aoLer);
// With `semEdicao` (the object the editor's untouched form gives), each key
// the form could not read as its type goes back as `regra.lido` has it.
void salvar(const QObject* contexto, const Regra& regra, AoAlterar aoAlterar, const QJsonObject& semEdicao = {});
void remover(const QObject* contexto, int id, AoAlterar aoAlterar);
void removerExterna(const QObject* contexto, int num, AoAlterar aoAlterar);
void alternar(const QObject* contexto, int id, bool ligar, AoAlterar aoAlterar);
void aplicar(const QObject* contexto, AoAlterar aoAlterar);
void reordenar(const QObject* contexto, const QList<int>& ids, AoAlterar aoAlterar);
void zerarContadores(const QObject* contexto, AoAlterar aoAlterar);

} // namespace zuna::dominio::filtros
