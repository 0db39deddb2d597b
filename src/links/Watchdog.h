#pragma once

#include "core/Pedidos.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <utility>

// The appliance's network watchdog through its tool "/opt/zuna/bin/WatchDog":
// monitors that test a target from time to time and act (note it, restart
// the network, restart the appliance) when it stops answering. The board, the
// option tables, the editor's checks and warnings, and the five commands.
namespace zuna::dominio::watchdog {

inline const QString kFerramenta = QStringLiteral("/opt/zuna/bin/WatchDog");

struct Monitor {
    QString id; // empty: never saved
    QString name;
    QString target;
    QString protocol;
    QString action;
    int port = 0;
    int check_interval = 5; // minutes
    int num_tests = 3;
    bool enabled = true;
    // State written by the tool only.
    QString status;
    QString last_check;
    QString last_trigger;
    QString last_action;
    QString created_at;
    int fails = 0;
    int triggers = 0;
    // The monitor as read (empty for a new one): a value the user left as it
    // was goes back in its own JSON type.
    QJsonObject lido;
};

struct Quadro {
    // False when the list held monitors and none could be read: a failed
    // read, never an empty board.
    bool valido = true;
    bool daemon_running = false;
    QList<Monitor> monitores;
    // Elements of the list left out: no object, or no id.
    qsizetype ilegiveis = 0;
};

using Opcoes = QList<std::pair<QString, QString>>; // (value, label)

Opcoes protocolos();
Opcoes acoes();
int portaPadrao(const QString& protocolo);
bool acaoDestrutiva(const QString& acao);

// The board from a "listar" reply's data: strict by JSON type, but the port,
// the interval and the number of tests are also read from a JSON string that
// holds only a whole number (as some tools write them); monitors without a
// non-empty text id are left out.
Quadro lerQuadro(const QJsonObject& dados);

void pedirQuadro(const QObject* contexto, AoLer<Quadro> aoResponder);
void salvar(const QObject* contexto, const Monitor& monitor, AoAlterar aoResponder);
// An edited monitor that would send what its record as read sends: nothing
// needs to go.
bool semMudanca(const Monitor& monitor);
// Whether `monitores`, read after a save whose answer never came, hold
// `salvo` as it was sent: every value the editor sets, on the monitor of
// its id (a new one: on any).
bool salvoNaLista(const QList<Monitor>& monitores, const Monitor& salvo);
void remover(const QObject* contexto, const QString& id, AoAlterar aoResponder);
void ativar(const QObject* contexto, const QString& id, bool ligado, AoAlterar aoResponder);
// One test, at once; stores nothing. The description is built from the
// reply: the target, " por " protocol, ", porta " port.
void testar(const QObject* contexto, const QString& alvo, const QString& protocolo, int porta,
            std::function<void(bool ok, bool online, const QString& descricao, const QString& erro)> aoResponder);
QString descricaoDoTeste(const QJsonObject& dados);

// Checks on the editor's raw texts: empty passes.
QString validarNome(const QString& nome);
QString validarAlvo(const QString& alvo);
QString validarPorta(const QString& protocolo, const QString& porta);
QString validarIntervalo(const QString& intervalo);
QString validarTestes(const QString& testes);

// HTML warnings (bold tags; the target escaped); empty when there is none.
QString avisoDaAcao(const QString& acao);
QString avisoDeAlvoPublico(const QString& alvo, const QString& acao);

// "%1 min", "%1 h" or "%1 h %2 min".
QString formatarMinutos(qint64 minutos);

} // namespace zuna::dominio::watchdog
