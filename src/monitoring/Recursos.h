#pragma once

#include "core/Leitores.h"
#include "core/Leitura.h"
#include "core/Pedidos.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

// The appliance's resource readings: processor, memory, swap, uptime, disk
// and network throughput, hardware, disk devices and mounts, temperatures and
// network interfaces. Each reading is one call of "/opt/zuna/bin/Recursos"
// with a verb. The process functions of the same module are in Processos.h.
//
// Replies are read with typed conversions that never fail on a wrong type: a
// missing key, a null or a value of another type gives 0, false or an empty
// text. Whole-number fields take only whole JSON numbers within 32 bits; byte
// counts are truncated toward zero to 64 bits.
namespace zuna::dominio::recursos {

// Read callback: success flag, the record, the error text for the user.
template <typename T> using AoReceber = dominio::AoLer<T>;

// Change callback: success flag, the appliance's message, the error text.
using AoConcluir = dominio::AoAlterar;

struct Swap {
    qint64 total = 0; // "total_b"
    qint64 usada = 0; // "used_b"
    int pct = 0;      // "pct"
};

struct TrafegoDeInterface {
    QString iface;
    double rxKbs = 0;
    double txKbs = 0;
    qint64 rxBytes = 0;
    qint64 txBytes = 0;
};

// Verb "resumo"; valid when the reply holds the key "ncpu", whatever its value.
struct Resumo {
    bool valido = false;
    int cpuPct = 0;
    int nucleos = 0;
    QList<int> cpuPorNucleo;
    QList<double> cargaMedia;
    qint64 memTotal = 0;
    qint64 memUsada = 0;
    qint64 memLivre = 0;
    qint64 memCache = 0;
    qint64 memWired = 0;
    int memPct = 0;
    Swap swap;
    int processos = 0;
    qint64 segundosNoAr = 0;
    double ioLeituraKbs = 0;
    double ioEscritaKbs = 0;
    QList<TrafegoDeInterface> rede;
    qsizetype redeIlegiveis = 0; // cards without a name, left out of the totals: said beside them
    TalvezNumero latenciaMs;

    double totalRxKbs() const;
    double totalTxKbs() const;

    static Resumo doJson(const QJsonObject& dados);
};

struct FrequenciaDeNucleo {
    int nucleo = 0;
    TalvezNumero mhz;
};

struct DiscoFisico {
    QString dev;
    QString rotulo;
    qint64 tamanhoBytes = 0;
};

// Verb "detalhes"; valid when "hostname" is a non-empty JSON string.
struct Detalhes {
    bool valido = false;
    QString hostname;
    QString sistemaOperacional;
    QString kernel;
    QString arquitetura;
    QString cpuModelo;
    int nucleos = 0;
    qint64 memTotal = 0;
    qint64 swapTotal = 0;
    TalvezNumero temperaturaC;
    QList<FrequenciaDeNucleo> frequencias;
    QList<DiscoFisico> discos;
    qsizetype discosIlegiveis = 0; // disks without a device name, left out: said under the disks
    QStringList usb;

    static Detalhes doJson(const QJsonObject& dados);
};

struct ProcessoDeMemoria {
    int pid = 0;
    QString comando;
    QString args;
    double memPct = 0;
    qint64 rssBytes = 0;
};

// Verb "memoria"; valid when the reply holds the key "total_b".
struct Memoria {
    bool valido = false;
    qint64 total = 0;
    qint64 ativa = 0;
    qint64 inativa = 0;
    qint64 wired = 0;
    qint64 cache = 0;
    qint64 livre = 0;
    qint64 usada = 0;
    int pct = 0;
    Swap swap;
    QList<ProcessoDeMemoria> topMem;

    static Memoria doJson(const QJsonObject& dados);
};

struct DispositivoIo {
    QString dev;
    double tps = 0;
    double leituraKbs = 0;
    double escritaKbs = 0;
    double ocupadoPct = 0;
};

struct Montagem {
    QString ponto;
    QString fs;
    qint64 totalBytes = 0;
    qint64 usadoBytes = 0;
    int pct = 0;
};

// Verb "discos-io"; valid when "devices" is a list, even an empty one, and
// a device of it could be read when it held any. A device or mount without
// its name is left out and counted (said beside its table).
struct DiscosIo {
    bool valido = false;
    QList<DispositivoIo> dispositivos;
    QList<Montagem> montagens;
    qsizetype dispositivosIlegiveis = 0;
    qsizetype montagensIlegiveis = 0;

    static DiscosIo doJson(const QJsonObject& dados);
};

struct Temperatura {
    QString nome;
    double celsius = 0;
};

// Verb "sensores"; valid when "cpu_temps" or "acpi_temps" is a JSON array.
struct Sensores {
    bool valido = false;
    QList<Temperatura> cpu;
    QList<Temperatura> acpi;

    static Sensores doJson(const QJsonObject& dados);
};

// One network interface of the verb "rede".
struct InterfaceRede {
    QString iface;
    QString ip;
    QString ipv6;
    QString mac;
    QString midia;
    QString estado;
    int mtu = 0;
    qint64 rxBytes = 0;
    qint64 txBytes = 0;
    qint64 rxPacotes = 0;
    qint64 txPacotes = 0;
    qint64 rxErros = 0;
    qint64 txErros = 0;
    qint64 descartes = 0;
    double rxKbs = 0;
    double txKbs = 0;

    static InterfaceRede doJson(const QJsonObject& elemento);

    // The interfaces of a "rede" reply's `dados`; those without a name (or
    // no object) are left out and counted in `ilegiveis`. False when
    // "interfaces" holds no list, or holds elements and none could be read.
    static bool listaDoJson(const QJsonObject& dados, leitura::ListaLida<InterfaceRede>* lista);
};

// Each read sends its request and returns at once; the callback runs later,
// once, on the GUI thread, unless `contexto` is gone by then.
void pedirResumo(const QObject* contexto, AoReceber<Resumo> aoReceber);
void pedirDetalhes(const QObject* contexto, AoReceber<Detalhes> aoReceber);
void pedirMemoria(const QObject* contexto, AoReceber<Memoria> aoReceber);
void pedirDiscosIo(const QObject* contexto, AoReceber<DiscosIo> aoReceber);
void pedirSensores(const QObject* contexto, AoReceber<Sensores> aoReceber);
void pedirRede(const QObject* contexto, AoReceber<leitura::ListaLida<InterfaceRede>> aoReceber);

} // namespace zuna::dominio::recursos
