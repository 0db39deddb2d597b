#pragma once

#include "core/Pedidos.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <functional>

class QObject;

// The dashboard summary: one run of the appliance's dashboard tool gives the
// whole health of the appliance. Values are read tolerantly: a missing key, a
// null or a value of another type gives 0, false or an empty text.
namespace zuna::dominio {

struct DiscoInfo {
    QString montagem;
    QString fs;
    qint64 totalBytes = 0;
    qint64 usadoBytes = 0;
    int pct = 0;
    int volumes = 1; // never below 1
};

struct InterfaceInfo {
    QString iface;
    QString ip;
    QString mac;
    QString status;
    double rxKbs = 0;
    double txKbs = 0;
    qint64 rxBytes = 0;
    qint64 txBytes = 0;
};

struct ServicoInfo {
    QString nome;
    QString rotulo;
    bool ativo = false;
    bool ativoIlegivel = false; // the flag read as no word: the state is unknown, never "parado"
};

struct Resumo {
    struct Processo {
        int pid = 0;
        QString comando;
        double pct = 0;
    };

    bool valido = false; // the reply named the appliance (non-empty host name)

    QString hostname;
    QString sistemaOperacional;
    QString arquitetura;
    QString modelo;
    QString dataHora;
    QString gateway;
    QString kernel;
    qint64 segundosNoAr = 0;
    int nucleos = 0;

    int cpuPct = 0;
    int cpuNucleos = 0;
    QList<int> cpuPorNucleo;
    QList<double> cargaMedia;
    bool temTemperatura = false;
    double temperaturaC = 0;
    bool temFrequencia = false;
    int frequenciaMhz = 0;

    qint64 memTotal = 0;
    qint64 memUsada = 0;
    int memPct = 0;
    qint64 swapTotal = 0;
    qint64 swapUsada = 0;
    int swapPct = 0;

    int processosTotal = 0;
    QList<Processo> topCpu;
    QList<Processo> topMem;

    double ioLeituraKbs = 0;
    double ioEscritaKbs = 0;

    QList<DiscoInfo> discos;

    QList<InterfaceInfo> interfaces;
    double redeRxKbs = 0;
    double redeTxKbs = 0;

    bool internet = false;
    bool internetIlegivel = false; // the flag read as no word: neither online nor offline
    bool temLatenciaGw = false;
    double latenciaGwMs = 0;
    bool temLatenciaInternet = false;
    double latenciaInternetMs = 0;
    int conexoesTotal = 0;
    int tcpEstabelecidas = 0;
    int tcpEscutando = 0;
    int udp = 0;

    QList<ServicoInfo> servicos;

    // Entries a screen left out on the reading thread (past what it shows),
    // counted before they went.
    int discosAlem = 0;
    int interfacesAlem = 0;

    static Resumo doJson(const QJsonObject& dados);
};

// Read callback: success flag, the summary, the error text for the user.
using AoReceberResumo = AoLer<Resumo>;

// The dashboard tool's command line, written out whole.
inline constexpr const char* kComandoResumo = "/opt/zuna/bin/Painel resumo";

// Asks for one summary. `aoReceber` runs once on the GUI thread, unless
// `contexto` is gone by then.
// `preparar`, when given, runs on the reading thread after the reply was
// read: a screen that shows a few of thousands of entries drops the rest there.
void pedirResumo(const QObject* contexto, AoReceberResumo aoReceber, std::function<void(Resumo&)> preparar = {});

} // namespace zuna::dominio
