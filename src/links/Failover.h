#pragma once

#include "core/Pedidos.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>

// The appliance's gateway failover through its tool "/opt/zuna/bin/failover":
// rules that move a destination's route to a backup gateway when the primary
// stops answering, watched by a monitor daemon. The board, the commands, the
// editor's checks and the predicates the screen uses. Replies are read
// strictly by JSON type.
namespace zuna::dominio::failover {

inline const QString kFerramenta = QStringLiteral("/opt/zuna/bin/failover");

struct Regra {
    QString id;
    QString name;
    QString destination;
    QString primary_gw;
    QString backup_gw;
    QString check_target;
    int check_interval = 10;
    int fail_threshold = 3;
    bool enabled = true; // a new rule is on; a rule read without a JSON boolean is off
    // Reply only: carried, never sent.
    QString created_at;
    QString active_gateway;
    QString primary_status;
    QString backup_status;
    QString last_check;
    int switches = 0;
    // The object as read (empty for a new rule): a value the user left as it
    // was goes back in its own JSON type.
    QJsonObject lido;
};

struct Quadro {
    // The reply held "regras" as an array, and some rule of it was read when
    // it held any.
    bool valido = false;
    bool daemon_running = false;
    QList<Regra> regras;
    // Elements of the list left out: no object, or no id.
    qsizetype ilegiveis = 0;
};

Regra lerRegra(const QJsonObject& o);
Quadro lerQuadro(const QJsonObject& dados);

void pedirQuadro(const QObject* contexto, AoLer<Quadro> aoLer);
void salvar(const QObject* contexto, const Regra& regra, AoAlterar aoResponder);
// An edited rule that would send what its record as read sends: its editor
// was confirmed untouched, and nothing needs to go.
bool semMudanca(const Regra& regra);
// Whether `regras`, read after a save whose answer never came, hold `salva`
// as it was sent, on the rule of its id (a new one: on any).
bool salvaNaLista(const QList<Regra>& regras, const Regra& salva);
void remover(const QObject* contexto, const QString& id, AoAlterar aoResponder);
void ativar(const QObject* contexto, const QString& id, bool enabled, AoAlterar aoResponder);
void iniciarMonitor(const QObject* contexto, AoAlterar aoResponder);
void pararMonitor(const QObject* contexto, AoAlterar aoResponder);

// Checks: empty passes.
QString validarNome(const QString& nome);
QString validarDestino(const QString& destino);
QString validarGateway(const QString& gateway, const QString& papel);
QString validarAlvo(const QString& alvo);
QString validarIntervalo(int segundos);
QString validarFalhas(int falhas);
// An IPv4 address of four pieces or an IPv6 address without a zone.
bool ehEndereco(const QString& texto);

bool estaNaReserva(const Regra& regra);
int contarLigadas(const Quadro& quadro);
int contarNaReserva(const Quadro& quadro);
bool ehDestinoPadrao(const Regra& regra);
bool mesmoGateway(const QString& a, const QString& b);
bool destinoJaVigiado(const QList<Regra>& regras, const QString& destino, const QString& idProprio);
qint64 segundosAteTrocar(int intervalo, int falhas);

} // namespace zuna::dominio::failover
