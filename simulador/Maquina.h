#pragma once

// The one machine behind every simulated tool: its name, identity, clock and
// uptime, processor and memory readings, processes, services and
// temperatures, and what it takes from the network model (the cards of
// "/opt/zuna/bin/interface", ModeloDeRede.h) and the storage model (the disks
// and mounted volumes of "/opt/zuna/bin/discos", Armazenamento.h). The
// dashboard, resources and logs tools answer from it, so their screens agree;
// a later area keeps its own state in the machine's object (alterar) when
// another tool needs to see it.
//
//   Maquina& m = p.equipamento->maquina();      // in a verb (Pedido::equipamento)
//   m.hostname();  m.segundosNoAr();  m.relogio();
//   m.processos();                               // CPU moving with time
//   m.alterar([](QJsonObject& e) { e.insert("minha_area", ...); });
//
// Movement: readings move with the wall clock (processor, memory, traffic,
// process CPU, temperatures, uptime, clock) while movimento() is on, as on a
// real appliance. Still, every reading is its seed value, the uptime is the
// seed's and the clock the seed's "relogio": tests switch it off to compare
// exact values.
//
// Locks. The machine's lock is a leaf: while it is held nothing else is
// locked, and `alterar` must not call any tool or machine function. The
// readings that come from another model (interfaces, volumes, discos) lock
// that model's tool briefly, without the machine's lock. A tool verb (which
// runs under its own tool's lock) may call any function here; the interface
// and discos tools never call the machine, so no two locks are ever taken in
// opposite orders.

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace zuna::sim {

class Equipamento;
struct Pedido;

class Maquina {
public:
    // `equipamento` supplies the network and storage models; without one the
    // models' seeds stand in.
    explicit Maquina(const Equipamento* equipamento = nullptr);
    ~Maquina();
    Maquina(const Maquina&) = delete;
    Maquina& operator=(const Maquina&) = delete;

    // The machine of a request's appliance (a machine of its own for a
    // request made without one).
    static Maquina& de(const Pedido& p);

    // The seed, which holds every odd shape a real appliance sends.
    static QJsonObject semente();

    // The whole state (the seed's shape plus what areas added) and changes.
    QJsonObject estado() const;
    void definirEstado(const QJsonObject& novo);
    void alterar(const std::function<void(QJsonObject&)>& mudar);
    void redefinir(); // back to the seed, movement on, time from now

    void definirMovimento(bool movendo);
    bool movimento() const;
    // Seconds the machine has been running since it was seeded; 0 while still.
    double segundos() const;

    // Identity and time.
    QString hostname() const;
    qint64 segundosNoAr() const;
    // The one clock: the real time (the seed's "relogio" while still) moved
    // by "ajuste_s" seconds, in the zone "fuso". The time tool sets both.
    QDateTime relogio() const; // in the machine's zone
    QString dataHora() const;  // "dd/MM/yyyy HH:mm:ss"
    QString fuso() const;
    void definirFuso(const QString& zona);
    // Moves the clock so that it reads `alvo` (taken in the machine's zone) now.
    void acertarRelogio(const QDateTime& alvo);
    QString gateway() const; // the network model's default route

    // Readings as they are now: {"cpu_pct", "por_nucleo", "load_avg",
    // "temp_c", "memoria": {total_b, used_b, free_b, cache_b, wired_b,
    // active_b, inactive_b, pct}, "swap": {total_b, used_b, pct},
    // "io": {read_kbs, write_kbs}, "conectividade": {...}}.
    QJsonObject leituras() const;
    // {"cpu": [...], "acpi": [...]}: elements are bare numbers or objects
    // with "temp_c" and maybe "nome", as seeded.
    QJsonObject temperaturas() const;

    // The process table with CPU now: the resources tool's process keys.
    QJsonArray processos() const;
    // The service table ("servicos": {nome, rotulo, processo}), with "ativo"
    // true while a process named after the service's "processo" runs. Every
    // tool that starts, stops or reports a service goes through it
    // (Ferramenta::ligarServico).
    QJsonArray servicos() const;
    // Whether the service runs; nothing when the table has no such service.
    std::optional<bool> servicoAtivo(const QString& nome) const;
    // Starts (a new process of the service) or stops (its processes end) a
    // service of the table; a name the table lacks changes nothing.
    void definirServico(const QString& nome, bool ativo);

    // The network model's listed cards (existing ones, in its order) with
    // "iface", "ip" (primary address with its prefix), "ipv4" (primary
    // address alone), "mac", "status", "mtu", "midia", "rx_kbs", "tx_kbs",
    // "rx_b", "tx_b", "rx_pkts", "tx_pkts", and "rx_err", "tx_err", "drops"
    // from the machine's "erros_de_rede" (by card name).
    QJsonArray interfaces() const;
    // Mounted volumes of the storage model: {"montagem", "fs", "dispositivo",
    // "total_b", "usado_b", "pct", "volumes"}.
    QJsonArray volumes() const;
    // Physical disks of the storage model: {"dev", "modelo", "bytes", "tipo"}.
    QJsonArray discos() const;

private:
    QJsonObject modelo(const QString& caminho, QJsonObject (*seed)()) const;

    struct Interno;
    std::unique_ptr<Interno> d;
};

} // namespace zuna::sim
