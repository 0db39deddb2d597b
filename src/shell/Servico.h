#pragma once

#include "core/Pedidos.h"

#include <QJsonObject>
#include <QString>

#include <functional>

class QObject;

// The small protocol shared by every appliance tool that runs a daemon (DHCP,
// file, FTP and web servers, the database servers): the state it reports and
// the start, stop, restart and start-at-boot commands. The caller passes the
// tool's full path; the module adds the verb and the argument.
namespace zuna::dominio::servico {

struct Estado {
    bool valido = false;       // the status object had "running"
    bool instalado = true;     // only a false (or a word for it) turns it off
    bool rodando = false;
    bool sobeNoBoot = false;
    QString versao;
    qint64 segundosNoAr = 0;
    QJsonObject dados;         // the whole status object, for keys of the tool itself

    static Estado doJson(const QJsonObject& objeto);

    // "2 dia(s) e 3 h", "4 h e 12 min", "7 min"; empty for no uptime.
    QString tempoNoAr() const;
};

// How a tool spells start, stop and restart.
enum Dialeto : int {
    Verbos = 0,   // verbs "iniciar", "parar", "reiniciar"
    Servico = 1,  // verb "servico" with {"acao":"start"|"stop"|"restart"}
};

using AoLerEstado = AoLer<Estado>;
using dominio::AoAlterar;

void pedirEstado(const QObject* contexto, const QString& programa, AoLerEstado aoResponder);

void iniciar(const QObject* contexto, const QString& programa, AoAlterar aoResponder, Dialeto dialeto);
void parar(const QObject* contexto, const QString& programa, AoAlterar aoResponder, Dialeto dialeto);
void reiniciar(const QObject* contexto, const QString& programa, AoAlterar aoResponder, Dialeto dialeto);

void definirBoot(const QObject* contexto, const QString& programa, bool sobe, AoAlterar aoResponder);

} // namespace zuna::dominio::servico
