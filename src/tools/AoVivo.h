#pragma once

#include "tools/Ferramentas.h"

#include <QJsonObject>
#include <QObject>
#include <QString>

#include <functional>

// The live mode of ping and traceroute: the tool writes one JSON object per
// line for each event of its run (start, reply, lost packet, hop, summary,
// end) and the client shows each one as it comes. It runs in the session's
// single live-stream slot, which the assistant's chat shares: while one
// stream runs, another is refused with the session's text.
namespace zuna::dominio::ferramentas {

// One event of a live run.
struct EventoAoVivo {
    bool valido = false;
    QString tipo;      // "inicio", "resposta", "timeout", "resumo", "hop", "fim", "aviso", "erro"...
    QJsonObject dados; // the line's whole object, "tipo" included
};

// The running statistics of a live ping.
struct EstatisticasAoVivo {
    int enviados = 0;
    int responderam = 0;
    int perdidos = 0;
    double ultimo = -1;
    double melhor = -1; // -1 while no time was measured
    double pior = -1;
    double soma = 0;
    int medidas = 0;
};

using AoEvento = std::function<void(const EventoAoVivo& evento)>;
using AoFimDaTransmissao = std::function<void(bool ok, const QString& mensagem, const QString& erro)>;

// <tool> transmitir '<parametros>' in the live-stream slot. Each line that
// is an event reaches `aoEvento`; other lines are dropped. The end comes
// once through `aoFim` with the stream's outcome and "Transmissão
// encerrada."; a tool without live mode, another stream running or a closed
// session end it at once, before anything is sent. Either callback may be empty.
void transmitir(const QObject* contexto, Qual qual, const QJsonObject& parametros, AoEvento aoEvento,
                AoFimDaTransmissao aoFim);
// Asks the running stream to end (its end still comes through `aoFim`), then
// queues the tool's "parar" behind it; that reply is not passed on.
void pararTransmissao(const QObject* contexto, Qual qual);

QString linhaDeTransmitir(Qual qual, const QJsonObject& parametros);

// One output line read as an event; invalid for anything but a JSON object with a "tipo" text.
EventoAoVivo lerEvento(const QString& linha);
// The line shown for an event; empty for kinds without one.
QString textoDoEvento(const EventoAoVivo& evento);
// Counts a reply or a lost packet into the statistics.
void acumularEvento(EstatisticasAoVivo& estatisticas, const EventoAoVivo& evento);
// "4 enviados · 3 responderam · 25.0% de perda   ·   agora …"; empty while nothing was sent.
QString resumirEstatisticas(const EstatisticasAoVivo& estatisticas);

} // namespace zuna::dominio::ferramentas
