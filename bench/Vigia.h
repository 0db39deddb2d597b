#pragma once

// The stall watcher shared by the responsiveness benchmarks: a 1 ms timer on
// the GUI thread whose longest gap is the longest stall of the event loop.

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <algorithm>

#include <sys/resource.h>
#include <time.h>

namespace zuna::bancada {

// A 1 ms timer on the GUI thread; the longest gap between two of its ticks,
// less the millisecond, is the longest stall of the event loop. For that gap
// it also keeps what the GUI thread did meanwhile (its own processor time,
// page faults, context switches), which tells work on the thread (processor
// time close to the gap), page-fault bursts, and waiting (a lock, or the
// thread not scheduled on a loaded machine) apart.
struct Uso {
    double cpuMs = 0;
    long faltas = 0;        // minor page faults
    long voluntarias = 0;   // context switches: the thread blocked
    long involuntarias = 0; // the thread was runnable but preempted

    static Uso agora()
    {
        rusage u{};
        getrusage(RUSAGE_THREAD, &u);
        Uso r;
        r.cpuMs = (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
        r.faltas = u.ru_minflt;
        r.voluntarias = u.ru_nvcsw;
        r.involuntarias = u.ru_nivcsw;
        return r;
    }
    Uso menos(const Uso& o) const
    {
        return {cpuMs - o.cpuMs, faltas - o.faltas, voluntarias - o.voluntarias, involuntarias - o.involuntarias};
    }
};

class Vigia : public QObject {
public:
    Vigia()
    {
        tique.setTimerType(Qt::PreciseTimer);
        tique.setInterval(1);
        connect(&tique, &QTimer::timeout, this, [this] {
            const qint64 agora = relogio.nsecsElapsed();
            const double monotonico = segundosMonotonicos();
            const Uso uso = Uso::agora();
            if (ultimo >= 0) {
                const Uso noIntervalo = uso.menos(usoAnterior);
                if (noIntervalo.cpuMs > maiorTrabalho) {
                    maiorTrabalho = noIntervalo.cpuMs;
                    maiorTrabalhoDe = monotonicoAnterior;
                    maiorTrabalhoAte = monotonico;
                }
                if (agora - ultimo > pior) {
                    pior = agora - ultimo;
                    inicioDoPior = ultimo;
                    usoNoPior = noIntervalo;
                }
            }
            ultimo = agora;
            monotonicoAnterior = monotonico;
            usoAnterior = uso;
        });
    }
    void comecar()
    {
        pior = 0;
        ultimo = -1;
        usoNoPior = {};
        maiorTrabalho = 0;
        maiorTrabalhoDe = maiorTrabalhoAte = 0;
        relogio.start();
        tique.start();
    }
    double parar()
    {
        tique.stop();
        return std::max(0.0, pior / 1e6 - 1.0);
    }
    // When the longest gap began, in ms since comecar(), and what the thread did in it.
    double inicioDaTrava() const { return inicioDoPior / 1e6; }
    const Uso& usoNaTrava() const { return usoNoPior; }
    // The most processor time the GUI thread spent between two ticks: the
    // longest stall caused by its own work, whatever the machine's load.
    double trabalhoMs() const { return maiorTrabalho; }
    // Between which two ticks that work ran, in seconds of CLOCK_MONOTONIC:
    // the span to cut from a profile taken with `perf record -k
    // CLOCK_MONOTONIC` (perf script's times are on the same clock).
    double trabalhoDe() const { return maiorTrabalhoDe; }
    double trabalhoAte() const { return maiorTrabalhoAte; }

private:
    QTimer tique;
    QElapsedTimer relogio;
    qint64 ultimo = -1;
    qint64 pior = 0;
    qint64 inicioDoPior = 0;
    Uso usoAnterior, usoNoPior;
    double maiorTrabalho = 0;
    double monotonicoAnterior = 0, maiorTrabalhoDe = 0, maiorTrabalhoAte = 0;

    static double segundosMonotonicos()
    {
        timespec t{};
        clock_gettime(CLOCK_MONOTONIC, &t);
        return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
    }
};

} // namespace zuna::bancada
