#pragma once

#include "core/Pedidos.h"

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QStringList>

// The appliance's clock ("/opt/zuna/bin/Hora"): date, time, time zone, NTP
// service and one-shot synchronisation, and the check of a hand-typed date
// and time. Nothing here refuses by itself: the screen checks the session's
// level before calling a change.
namespace zuna::dominio::hora {

struct Estado {
    bool valido = false;   // the reply held a non-empty "datetime"
    QString dataHora;      // "yyyy-MM-dd HH:mm:ss", the appliance's local time
    QString dataHoraCurta; // the same, short, as the manual field's hint
    QString dataHoraBr;    // a display form, shown when dataHora cannot be read
    QString fuso;          // "timezone"
    QString nomeDoFuso;    // "timezone_nome", as in the zone list
    QString tempoNoAr;     // "uptime", as the tool writes it
    qint64 epoca = 0;
    bool ntpRodando = false;
    bool ntpNoBoot = false;
    bool temNtpdate = false;
};

struct Fusos {
    bool valido = false; // "zonas" was an array
    QString atual;
    QStringList zonas;
};

Estado lerEstado(const QJsonObject& dados);
Fusos lerFusos(const QJsonObject& dados);
// Empty when `texto` is a valid "AAAA-MM-DD HH:MM", else the message.
QString validarDataHora(const QString& texto);

// The result of a synchronisation reply's data (ok:true): the verdict and the text to show.
struct Sincronizacao {
    bool ok = false;
    QString mensagem; // when ok
    QString erro;     // when not ok
};
Sincronizacao lerSincronizacao(const QJsonObject& dados);

void pedirEstado(const QObject* contexto, AoLer<Estado> aoLer);
void pedirFusos(const QObject* contexto, AoLer<Fusos> aoLer);
void definirHora(const QObject* contexto, const QString& texto, AoAlterar aoAlterar);
void definirFuso(const QObject* contexto, const QString& zona, AoAlterar aoAlterar);
// 1 stops the service, 2 restarts it, any other value starts it.
void ntpServico(const QObject* contexto, int acao, AoAlterar aoAlterar);
void ntpBoot(const QObject* contexto, bool ligar, AoAlterar aoAlterar);
// Against `servidor` (trimmed), or the appliance's default server when blank.
void ntpSincronizar(const QObject* contexto, const QString& servidor, AoAlterar aoAlterar);

} // namespace zuna::dominio::hora
