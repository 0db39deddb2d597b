#pragma once

#include "core/Pedidos.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

class QObject;

// The three database servers of the appliance (MariaDB, PostgreSQL and
// Firebird), one tool each, answering the same verbs with the same keys
// except where the engine value decides otherwise. Every request runs one
// command line of the engine's tool through the session; the module keeps no
// state. A read that succeeds without the key it lists gives an empty list;
// a change answers with the reply's "mensagem" (a JSON string, even an empty
// one) or the operation's fixed text.
namespace zuna::dominio::bancos {

enum Motor : int { MariaDB = 0, PostgreSQL = 1, Firebird = 2 };

// Any value other than PostgreSQL and Firebird counts as MariaDB.
QString caminhoDaFerramenta(Motor motor);
QString nomeDoServidor(Motor motor);
// Every engine but PostgreSQL offers the administrator password reset.
bool permiteRedefinirAdministrador(Motor motor);

// Requests that stop and start the server, copy or restore whole bases or
// run maintenance over big tables may stay silent far longer than the
// session's default before they answer: they wait this long instead.
inline constexpr int kSilencioLongoMs = 30 * 60 * 1000;

using OpcoesDeTexto = QList<std::pair<QString, QString>>; // (value sent, label shown)

// --- Passwords ---------------------------------------------------------------

// Empty when acceptable; the password is taken as typed (blanks count).
QString validarSenha(const QString& senha);

// --- Maintenance, running queries and administrator reset ----------------------

// check, analyze, optimize, repair, with their labels.
OpcoesDeTexto operacoesDeManutencao();

// One table of a base as the maintenance read lists it.
struct Tabela {
    QString nome;
    QString motorDeArmazenamento;
    QString tamanho;   // only a JSON string; a number gives ""
    qint64 linhas = 0; // "rows_count" truncated toward zero
    QString espacoLivre;

    static Tabela doJson(const QJsonObject& objeto);
};

// One connection of the server and the query it runs.
struct Processo {
    int id = 0;
    QString usuario;
    QString host;
    QString base;
    QString comando;
    QString estado;
    QString info;
    int tempo = 0; // seconds

    static Processo doJson(const QJsonObject& objeto);
};

// "tabelas": elements without a name are left out.
QList<Tabela> lerTabelasDeManutencao(const QJsonObject& dados);
// "processos": every element, a non-object as an empty one.
QList<Processo> lerProcessos(const QJsonObject& dados);

void pedirTabelasParaManutencao(const QObject* contexto, Motor motor, const QString& base, AoLer<QList<Tabela>> aoLer);
// An empty list of tables stands for every table of the base.
void executarManutencao(const QObject* contexto, Motor motor, const QString& base, const QString& operacao,
                        const QStringList& tabelas, AoAlterar aoAlterar);
void pedirProcessos(const QObject* contexto, Motor motor, AoLer<QList<Processo>> aoLer);
void encerrarProcesso(const QObject* contexto, Motor motor, int id, AoAlterar aoAlterar);
// The password travels on standard input; the server is stopped and started.
void redefinirSenhaDoAdministrador(const QObject* contexto, Motor motor, const QString& senha, AoAlterar aoAlterar);

} // namespace zuna::dominio::bancos
