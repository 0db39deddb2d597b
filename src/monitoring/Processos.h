#pragma once

#include "monitoring/Recursos.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>

// The process side of the resources module: the process list in a chosen
// order, one process in detail, and sending a process TERM or KILL. The
// caller asks for confirmation and checks the session's level before
// `matarProcesso`, which does neither itself.
namespace zuna::dominio::recursos {

struct Processo {
    int pid = 0;
    int ppid = 0;
    QString usuario;
    QString estado;
    QString tty;
    QString comando;
    QString args;
    double cpuPct = 0;
    double memPct = 0;
    qint64 rssBytes = 0;
    qint64 vszBytes = 0;
    qint64 tempo = 0; // in the tool's own unit
    int nice = 0;
};

// Valid when "processos" is a JSON array, even an empty one; only processes
// with a pid above 0 are kept, in the tool's order.
// Valid when "processos" is a list and, when it held any, one could be read:
// a process without a pid above 0 cannot be acted on, and is counted.
struct ListaProcessos {
    bool valido = false;
    QList<Processo> processos;
    qsizetype ilegiveis = 0; // said beside the table

    static ListaProcessos doJson(const QJsonObject& dados);
};

// Valid when "pid" is a whole number above 0.
struct ProcessoDetalhe {
    bool valido = false;
    Processo processo;
    int prioridade = 0;
    int threads = 0;
    int fds = 0;   // open files
    QString wchan; // what the process waits on

    static ProcessoDetalhe doJson(const QJsonObject& dados);
};

enum class Ordem { PorCpu = 0, PorMemoria = 1, PorPid = 2 };

enum class Sinal { Term = 0, Kill = 1 };

// "KILL" for Kill, "TERM" for any other value.
QString textoDoSinal(Sinal sinal);

void pedirProcessos(const QObject* contexto, Ordem ordem, int limite, AoReceber<ListaProcessos> aoReceber);
void pedirProcesso(const QObject* contexto, int pid, AoReceber<ProcessoDetalhe> aoReceber);
void matarProcesso(const QObject* contexto, int pid, Sinal sinal, AoConcluir aoConcluir);

} // namespace zuna::dominio::recursos
