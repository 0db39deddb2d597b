#include "simulador/Maquina.h"

#include "simulador/Equipamento.h"
#include "simulador/ferramentas/network/ModeloDeRede.h"
#include "simulador/ferramentas/storage/Armazenamento.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QMap>
#include <QSet>
#include <QTimeZone>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace zuna::sim {

namespace {

// "kernel" is the appliance's own release, which this one does not know ("-");
// "kernel_so" the operating system's kernel. The swap's "pct" is fractional,
// the first CPU temperature a bare number and the third an object without a
// name: shapes a real appliance sends.
constexpr const char* kSemente = R"json({
  "hostname": "zuna-borda-01",
  "modelo": "Zuna Box Z4 (4x 2.5GbE)",
  "arch": "amd64",
  "kernel": "-",
  "kernel_so": "GENERIC",
  "so": {"tipo": "FreeBSD", "release": "14.1-RELEASE-p5"},
  "uptime_sec": 1299600,
  "relogio": "2026-12-13T08:00:00",
  "fuso": "America/Sao_Paulo",
  "ajuste_s": 0,
  "cpu": {"modelo": "Intel(R) Atom(TM) C3558 CPU @ 2.20GHz", "mhz": 2200,
          "por_nucleo": [31, 18, 67, 16], "load_avg": [0.84, 0.77, 0.69]},
  "temperaturas": {
    "cpu": [46.0, {"nome": "core1", "temp_c": 44.5}, {"temp_c": 48.0}, {"nome": "core3", "temp_c": 45.0}],
    "acpi": [{"nome": "tz0", "temp_c": 27.9}]
  },
  "memoria": {"total_b": 8589934592, "used_b": 3521873920, "cache_b": 1610612736, "wired_b": 1073741824,
              "inactive_b": 1342177280},
  "swap": {"total_b": 4294967296, "used_b": 17179869, "pct": 0.4},
  "io": {"read_kbs": 184.5, "write_kbs": 612.5},
  "conectividade": {"internet": true, "latencia_gw_ms": 1.4, "latencia_inet_ms": 18.6,
                    "conexoes": {"tcp_estabelecidas": 188, "tcp_escutando": 23, "udp": 201}},
  "erros_de_rede": {"em1": {"rx_err": 0, "tx_err": 3, "drops": 1}},
  "usb": ["ugen0.1: <Intel XHCI root HUB> at usbus0", "ugen0.2: <Logitech USB Keyboard> at usbus0"],
  "processos": [
    {"pid": 1, "ppid": 0, "user": "root", "estado": "ILs", "tty": "-", "comando": "init", "args": "/sbin/init --",
     "cpu_pct": 0.0, "mem_pct": 0.0, "rss_b": 1167360, "vsz_b": 13660160, "tempo": 12, "nice": 0,
     "prioridade": 20, "threads": 1, "fds": 4, "wchan": "wait", "protegido": true},
    {"pid": 412, "ppid": 1, "user": "root", "estado": "Ss", "tty": "-", "comando": "syslogd", "args": "/usr/sbin/syslogd -ss",
     "cpu_pct": 0.1, "mem_pct": 0.0, "rss_b": 2969600, "vsz_b": 14090240, "tempo": 93, "nice": 0,
     "prioridade": 20, "threads": 1, "fds": 9, "wchan": "select"},
    {"pid": 588, "ppid": 1, "user": "root", "estado": "Is", "tty": "-", "comando": "sshd",
     "args": "sshd: /usr/sbin/sshd [listener] 0 of 10-100 startups",
     "cpu_pct": 0.0, "mem_pct": 0.1, "rss_b": 9437184, "vsz_b": 22016000, "tempo": 4, "nice": 0,
     "prioridade": 20, "threads": 1, "fds": 6, "wchan": "select"},
    {"pid": 640, "ppid": 1, "user": "root", "estado": "Ss", "tty": "-", "comando": "watchdogd", "args": "/usr/sbin/watchdogd -t 128",
     "cpu_pct": 0.0, "mem_pct": 0.0, "rss_b": 1728512, "vsz_b": 12935168, "tempo": 3, "nice": -5,
     "prioridade": 15, "threads": 1, "fds": 4, "wchan": "nanslp"},
    {"pid": 812, "ppid": 1, "user": "root", "estado": "Ss", "tty": "-", "comando": "nginx", "args": "",
     "cpu_pct": 0.3, "mem_pct": 0.4, "rss_b": 34340864, "vsz_b": 61440000, "tempo": 310, "nice": 0,
     "prioridade": 20, "threads": 1, "fds": 14, "wchan": "kqread"},
    {"pid": 813, "ppid": 812, "user": "www", "estado": "S", "tty": "-", "comando": "nginx", "args": "nginx: worker process",
     "cpu_pct": 2.6, "mem_pct": 0.5, "rss_b": 40894464, "vsz_b": 63488000, "tempo": 1822, "nice": 0,
     "prioridade": 20, "threads": 1, "fds": 37, "wchan": "kqread"},
    {"pid": 877, "ppid": 1, "user": "unbound", "estado": "Ss", "tty": "-", "comando": "unbound",
     "args": "/usr/local/sbin/unbound -c /usr/local/etc/unbound/unbound.conf",
     "cpu_pct": 1.9, "mem_pct": 1.7, "rss_b": 146014208, "vsz_b": 203423744, "tempo": 2410, "nice": 0,
     "prioridade": 20, "threads": 4, "fds": 30, "wchan": "kqread"},
    {"pid": 951, "ppid": 1, "user": "root", "estado": "S", "tty": "-", "comando": "failover",
     "args": "/bin/sh /opt/zuna/libexec/failover -d",
     "cpu_pct": 0.2, "mem_pct": 0.0, "rss_b": 3276800, "vsz_b": 13897728, "tempo": 41, "nice": 0,
     "prioridade": 20, "threads": 1, "fds": 5, "wchan": "wait"},
    {"pid": 977, "ppid": 1, "user": "www", "estado": "S", "tty": "-", "comando": "php-fpm", "args": "php-fpm: pool www",
     "cpu_pct": 4.9, "mem_pct": 2.1, "rss_b": 180355072, "vsz_b": 298844160, "tempo": 5120, "nice": 0,
     "prioridade": 20, "threads": 1, "fds": 11, "wchan": "accept"},
    {"pid": 1204, "ppid": 1, "user": "mysql", "estado": "I", "tty": "-", "comando": "mysqld",
     "args": "/usr/local/libexec/mysqld --defaults-extra-file=/var/db/mysql/my.cnf",
     "cpu_pct": 11.7, "mem_pct": 9.8, "rss_b": 842006528, "vsz_b": 2351955968, "tempo": 98311, "nice": 0,
     "prioridade": 20, "threads": 38, "fds": 112, "wchan": "uwait"},
    {"pid": 1310, "ppid": 1, "user": "root", "estado": "S", "tty": "-", "comando": "mpd5", "args": "/usr/local/sbin/mpd5 -b",
     "cpu_pct": 0.2, "mem_pct": 0.1, "rss_b": 11534336, "vsz_b": 28672000, "tempo": 77, "nice": 0,
     "prioridade": 20, "threads": 2, "fds": 21, "wchan": "select"},
    {"pid": 1390, "ppid": 1, "user": "root", "estado": "Ss", "tty": "-", "comando": "smbd", "args": "/usr/local/sbin/smbd --daemon",
     "cpu_pct": 0.1, "mem_pct": 0.3, "rss_b": 25165824, "vsz_b": 73400320, "tempo": 210, "nice": 0,
     "prioridade": 20, "threads": 1, "fds": 19, "wchan": "select"},
    {"pid": 1455, "ppid": 1, "user": "root", "estado": "S", "tty": "-", "comando": "dhcpd", "args": "",
     "cpu_pct": 0.0, "mem_pct": 0.1, "rss_b": 8650752, "vsz_b": 24576000, "tempo": 15, "nice": 0,
     "prioridade": 20, "threads": 1, "fds": 8, "wchan": "select"},
    {"pid": 2210, "ppid": 1, "user": "root", "estado": "SN", "tty": "-", "comando": "zfs-snapshot",
     "args": "/bin/sh /opt/zuna/libexec/zfs-snapshot hourly",
     "cpu_pct": 1.4, "mem_pct": 0.0, "rss_b": 3145728, "vsz_b": 13897728, "tempo": 2, "nice": 10,
     "prioridade": 30, "threads": 1, "fds": 5, "wchan": "wait"},
    {"pid": 3004, "ppid": 588, "user": "admin", "estado": "Ss", "tty": "pts/0", "comando": "sh", "args": "-sh (sh)",
     "cpu_pct": 0.0, "mem_pct": 0.0, "rss_b": 3670016, "vsz_b": 14155776, "tempo": 0, "nice": 0,
     "prioridade": 20, "threads": 1, "fds": 3, "wchan": "ttyin"},
    {"pid": 3050, "ppid": 3004, "user": "admin", "estado": "R+", "tty": "pts/0", "comando": "top", "args": "top -S",
     "cpu_pct": 0.6, "mem_pct": 0.0, "rss_b": 4194304, "vsz_b": 14680064, "tempo": 8, "nice": 0,
     "prioridade": 20, "threads": 1, "fds": 4, "wchan": ""}
  ],
  "servicos": [
    {"nome": "dhcpd", "rotulo": "Servidor DHCP", "processo": "dhcpd"},
    {"nome": "unbound", "rotulo": "DNS local", "processo": "unbound"},
    {"nome": "mpd5", "rotulo": "PPPoE / L2TP", "processo": "mpd5"},
    {"nome": "failover", "rotulo": "Failover de links", "processo": "failover"},
    {"nome": "watchdog", "rotulo": "WatchDog", "processo": "watchdogd"},
    {"nome": "samba", "rotulo": "Servidor de arquivos", "processo": "smbd"},
    {"nome": "nginx", "rotulo": "Servidor web", "processo": "nginx"},
    {"nome": "mariadb", "rotulo": "MariaDB", "processo": "mysqld"},
    {"nome": "ftpd", "rotulo": "Servidor FTP", "processo": "ftpd"}
  ]
})json";

const QString kDiscos = QStringLiteral("/opt/zuna/bin/discos");

// A smooth wobble between -1 and 1 made of two slow waves.
double onda(double t, double fase)
{
    return 0.7 * std::sin(t / 7.0 + fase) + 0.3 * std::sin(t / 2.3 + 2.0 * fase);
}

double umaCasa(double v)
{
    return std::round(v * 10.0) / 10.0;
}

double num(const QJsonObject& o, const char* chave)
{
    return o.value(QLatin1String(chave)).toDouble();
}

QJsonObject sub(const QJsonObject& o, const char* chave)
{
    return o.value(QLatin1String(chave)).toObject();
}

// A stable number of a name, for rates that differ per card or disk.
uint marca(const QString& nome)
{
    uint h = 7;
    for (const QChar c : nome)
        h = h * 31u + c.unicode();
    return h;
}

// A copy that shares nothing with `o`, made while `o`'s lock is held: Qt's
// implicitly shared JSON data would otherwise be counted from two threads
// (safe, but invisible to ThreadSanitizer, which the core tests run under).
QJsonObject copiaFunda(const QJsonObject& o)
{
    return QJsonDocument::fromJson(QJsonDocument(o).toJson(QJsonDocument::Compact)).object();
}

QJsonObject seedDaRede()
{
    return rede::estadoInicial();
}

QJsonObject seedDoArmazenamento()
{
    return armazenamento::estadoInicial();
}

} // namespace

struct Maquina::Interno {
    const Equipamento* equipamento = nullptr;
    mutable std::mutex trava; // a leaf: nothing else is locked while it is held
    QJsonObject estado;
    bool movendo = true;
    QElapsedTimer desde;
};

Maquina::Maquina(const Equipamento* equipamento) : d(std::make_unique<Interno>())
{
    d->equipamento = equipamento;
    redefinir();
}

Maquina::~Maquina() = default;

Maquina& Maquina::de(const Pedido& p)
{
    if (p.equipamento)
        return p.equipamento->maquina();
    static Maquina avulsa;
    return avulsa;
}

QJsonObject Maquina::semente()
{
    return QJsonDocument::fromJson(kSemente).object();
}

QJsonObject Maquina::estado() const
{
    std::lock_guard trancado(d->trava);
    return copiaFunda(d->estado);
}

void Maquina::definirEstado(const QJsonObject& novo)
{
    const QJsonObject copia = copiaFunda(novo);
    std::lock_guard trancado(d->trava);
    d->estado = copia;
}

void Maquina::alterar(const std::function<void(QJsonObject&)>& mudar)
{
    std::lock_guard trancado(d->trava);
    mudar(d->estado);
}

void Maquina::redefinir()
{
    std::lock_guard trancado(d->trava);
    d->estado = semente();
    d->movendo = true;
    d->desde.start();
}

void Maquina::definirMovimento(bool movendo)
{
    std::lock_guard trancado(d->trava);
    if (movendo && !d->movendo)
        d->desde.start();
    d->movendo = movendo;
}

bool Maquina::movimento() const
{
    std::lock_guard trancado(d->trava);
    return d->movendo;
}

double Maquina::segundos() const
{
    std::lock_guard trancado(d->trava);
    return d->movendo ? static_cast<double>(d->desde.elapsed()) / 1000.0 : 0.0;
}

QString Maquina::hostname() const
{
    return estado().value(QLatin1String("hostname")).toString();
}

qint64 Maquina::segundosNoAr() const
{
    const qint64 base = static_cast<qint64>(estado().value(QLatin1String("uptime_sec")).toDouble());
    return base + static_cast<qint64>(std::floor(segundos()));
}

namespace {

QTimeZone zonaDe(const QJsonObject& e)
{
    const QTimeZone zona(e.value(QLatin1String("fuso")).toString().toUtf8());
    return zona.isValid() ? zona : QTimeZone::utc();
}

} // namespace

QDateTime Maquina::relogio() const
{
    const QJsonObject e = estado();
    const QTimeZone zona = zonaDe(e);
    const qint64 ajuste = static_cast<qint64>(e.value(QLatin1String("ajuste_s")).toDouble());
    if (movimento())
        return QDateTime::currentDateTimeUtc().addSecs(ajuste).toTimeZone(zona);
    const QDateTime semente = QDateTime::fromString(e.value(QLatin1String("relogio")).toString(), Qt::ISODate);
    return QDateTime(semente.date(), semente.time(), zona).addSecs(ajuste);
}

QString Maquina::fuso() const
{
    return estado().value(QLatin1String("fuso")).toString();
}

void Maquina::definirFuso(const QString& zona)
{
    // The same instant, shown in the new zone.
    const QDateTime antes = relogio();
    alterar([&zona](QJsonObject& e) { e.insert(QStringLiteral("fuso"), zona); });
    const qint64 salto = relogio().secsTo(antes);
    if (salto != 0)
        alterar([salto](QJsonObject& e) {
            e.insert(QStringLiteral("ajuste_s"),
                     static_cast<double>(static_cast<qint64>(e.value(QLatin1String("ajuste_s")).toDouble()) + salto));
        });
}

void Maquina::acertarRelogio(const QDateTime& alvo)
{
    const QDateTime agora = relogio();
    const qint64 salto = agora.secsTo(QDateTime(alvo.date(), alvo.time(), agora.timeZone()));
    alterar([salto](QJsonObject& e) {
        e.insert(QStringLiteral("ajuste_s"),
                 static_cast<double>(static_cast<qint64>(e.value(QLatin1String("ajuste_s")).toDouble()) + salto));
    });
}

QString Maquina::dataHora() const
{
    return relogio().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

QJsonObject Maquina::modelo(const QString& caminho, QJsonObject (*seed)()) const
{
    Ferramenta* f = d->equipamento ? d->equipamento->ferramenta(caminho) : nullptr;
    if (!f)
        return seed();
    QJsonObject copia;
    f->alterarEstado([&copia](QJsonObject& modelo) { copia = copiaFunda(modelo); });
    return copia;
}

QString Maquina::gateway() const
{
    const QJsonObject rede = modelo(rede::kFerramentaDoModelo, &seedDaRede);
    for (const QJsonValue& v : rede.value(QLatin1String("rotas")).toArray()) {
        const QJsonObject r = v.toObject();
        if (r.value(QLatin1String("destino")).toString() == QLatin1String("default")
            && r.value(QLatin1String("fib")).toInt() == 0)
            return r.value(QLatin1String("gateway")).toString();
    }
    return {};
}

QJsonObject Maquina::leituras() const
{
    const QJsonObject e = estado();
    const double t = segundos();
    const bool move = t > 0.0;
    const auto mexer = [&](double base, double amplitude, double fase) {
        return move ? base * (1.0 + amplitude * onda(t, fase)) : base;
    };
    QJsonObject r;

    const QJsonObject cpu = sub(e, "cpu");
    QJsonArray nucleos;
    double soma = 0;
    const QJsonArray base = cpu.value(QLatin1String("por_nucleo")).toArray();
    for (qsizetype i = 0; i < base.size(); ++i) {
        const double b = base.at(i).toDouble();
        const double v = move ? b + (6.0 + 0.6 * b) * onda(t, 1.3 * static_cast<double>(i)) : b;
        const int inteiro = std::clamp(static_cast<int>(std::lround(v)), 1, 100);
        nucleos.append(inteiro);
        soma += inteiro;
    }
    r.insert(QStringLiteral("por_nucleo"), nucleos);
    r.insert(QStringLiteral("cpu_pct"),
             nucleos.isEmpty() ? 0 : static_cast<int>(std::lround(soma / static_cast<double>(nucleos.size()))));
    QJsonArray carga;
    for (const QJsonValue& v : cpu.value(QLatin1String("load_avg")).toArray())
        carga.append(std::round(std::max(0.0, mexer(v.toDouble(), 0.35, 0.4)) * 100.0) / 100.0);
    r.insert(QStringLiteral("load_avg"), carga);
    r.insert(QStringLiteral("mhz"), cpu.value(QLatin1String("mhz")));

    // The processor's temperature: the mean of the cores' readings.
    double somaTemp = 0;
    int leiturasTemp = 0;
    for (const QJsonValue& v : temperaturas().value(QLatin1String("cpu")).toArray()) {
        somaTemp += v.isObject() ? num(v.toObject(), "temp_c") : v.toDouble();
        ++leiturasTemp;
    }
    if (leiturasTemp > 0)
        r.insert(QStringLiteral("temp_c"), umaCasa(somaTemp / leiturasTemp));

    QJsonObject memoria = sub(e, "memoria");
    const double total = num(memoria, "total_b");
    const double fracao =
        std::clamp(num(memoria, "used_b") / std::max(total, 1.0) + (move ? 0.06 * onda(t, 0.9) : 0.0), 0.0, 1.0);
    const double usada = std::floor(total * fracao);
    const double cache = num(memoria, "cache_b");
    const double wired = num(memoria, "wired_b");
    memoria.insert(QStringLiteral("used_b"), usada);
    memoria.insert(QStringLiteral("free_b"), std::max(0.0, total - usada - cache));
    memoria.insert(QStringLiteral("active_b"), std::max(0.0, usada - wired));
    memoria.insert(QStringLiteral("pct"), static_cast<int>(std::lround(fracao * 100.0)));
    r.insert(QStringLiteral("memoria"), memoria);
    r.insert(QStringLiteral("swap"), sub(e, "swap"));

    const QJsonObject io = sub(e, "io");
    r.insert(QStringLiteral("io"),
             QJsonObject{{QStringLiteral("read_kbs"), umaCasa(mexer(num(io, "read_kbs"), 0.8, 3.1))},
                         {QStringLiteral("write_kbs"), umaCasa(mexer(num(io, "write_kbs"), 0.8, 4.2))}});

    QJsonObject conectividade = sub(e, "conectividade");
    QJsonObject conexoes = sub(conectividade, "conexoes");
    const int estab = static_cast<int>(std::lround(mexer(num(conexoes, "tcp_estabelecidas"), 0.2, 5.0)));
    const int udp = static_cast<int>(std::lround(mexer(num(conexoes, "udp"), 0.2, 6.0)));
    const int escutando = static_cast<int>(num(conexoes, "tcp_escutando"));
    conexoes.insert(QStringLiteral("tcp_estabelecidas"), estab);
    conexoes.insert(QStringLiteral("udp"), udp);
    conexoes.insert(QStringLiteral("total"), estab + udp + escutando);
    conectividade.insert(QStringLiteral("conexoes"), conexoes);
    if (conectividade.value(QLatin1String("latencia_inet_ms")).isDouble())
        conectividade.insert(
            QStringLiteral("latencia_inet_ms"),
            umaCasa(std::max(1.0, num(conectividade, "latencia_inet_ms") + (move ? 6.0 * onda(t, 2.7) : 0.0))));
    r.insert(QStringLiteral("conectividade"), conectividade);
    return r;
}

QJsonObject Maquina::temperaturas() const
{
    const QJsonObject seed = sub(estado(), "temperaturas");
    const double t = segundos();
    if (t <= 0.0)
        return seed;
    QJsonObject r;
    for (const char* chave : {"cpu", "acpi"}) {
        QJsonArray lista;
        int i = 0;
        for (const QJsonValue& v : seed.value(QLatin1String(chave)).toArray()) {
            const double fase = 2.0 + 0.8 * i++;
            if (v.isObject()) {
                QJsonObject o = v.toObject();
                o.insert(QStringLiteral("temp_c"), umaCasa(num(o, "temp_c") + 3.0 * onda(t, fase)));
                lista.append(o);
            } else if (v.isDouble()) {
                lista.append(umaCasa(v.toDouble() + 3.0 * onda(t, fase)));
            } else {
                lista.append(v);
            }
        }
        r.insert(QLatin1String(chave), lista);
    }
    return r;
}

QJsonArray Maquina::processos() const
{
    const QJsonArray seed = estado().value(QLatin1String("processos")).toArray();
    const double t = segundos();
    if (t <= 0.0)
        return seed;
    QJsonArray r;
    for (const QJsonValue& v : seed) {
        QJsonObject p = v.toObject();
        const double pid = num(p, "pid");
        p.insert(QStringLiteral("cpu_pct"),
                 umaCasa(std::max(0.0, num(p, "cpu_pct") * (1.0 + 0.5 * onda(t, 0.37 * pid)))));
        p.insert(QStringLiteral("tempo"), std::floor(num(p, "tempo") + num(p, "cpu_pct") * t / 100.0));
        r.append(p);
    }
    return r;
}

QJsonArray Maquina::servicos() const
{
    const QJsonObject e = estado();
    QSet<QString> rodando;
    for (const QJsonValue& v : e.value(QLatin1String("processos")).toArray())
        rodando.insert(v.toObject().value(QLatin1String("comando")).toString());
    QJsonArray r;
    for (const QJsonValue& v : e.value(QLatin1String("servicos")).toArray()) {
        QJsonObject s = v.toObject();
        const QString processo = s.take(QLatin1String("processo")).toString();
        if (!s.contains(QLatin1String("ativo")))
            s.insert(QStringLiteral("ativo"), rodando.contains(processo));
        r.append(s);
    }
    return r;
}

std::optional<bool> Maquina::servicoAtivo(const QString& nome) const
{
    for (const QJsonValue& v : servicos())
        if (v.toObject().value(QLatin1String("nome")).toString() == nome)
            return v.toObject().value(QLatin1String("ativo")).toBool();
    return std::nullopt;
}

void Maquina::definirServico(const QString& nome, bool ativo)
{
    alterar([&](QJsonObject& e) {
        QJsonArray servicos = e.value(QLatin1String("servicos")).toArray();
        QString processo;
        for (qsizetype i = 0; i < servicos.size(); ++i) {
            QJsonObject s = servicos.at(i).toObject();
            if (s.value(QLatin1String("nome")).toString() != nome)
                continue;
            processo = s.value(QLatin1String("processo")).toString();
            s.remove(QStringLiteral("ativo")); // from now on the processes tell
            servicos.replace(i, s);
        }
        if (processo.isEmpty())
            return;
        e.insert(QStringLiteral("servicos"), servicos);
        QJsonArray processos;
        double maiorPid = 0;
        bool rodando = false;
        for (const QJsonValue& v : e.value(QLatin1String("processos")).toArray()) {
            const QJsonObject p = v.toObject();
            maiorPid = std::max(maiorPid, num(p, "pid"));
            const bool doServico = p.value(QLatin1String("comando")).toString() == processo;
            rodando = rodando || doServico;
            if (ativo || !doServico)
                processos.append(p);
        }
        if (ativo && !rodando)
            processos.append(QJsonObject{{QStringLiteral("pid"), maiorPid + 1},
                                         {QStringLiteral("ppid"), 1},
                                         {QStringLiteral("user"), QStringLiteral("root")},
                                         {QStringLiteral("estado"), QStringLiteral("Ss")},
                                         {QStringLiteral("tty"), QStringLiteral("-")},
                                         {QStringLiteral("comando"), processo},
                                         {QStringLiteral("args"), QString()},
                                         {QStringLiteral("cpu_pct"), 0.1},
                                         {QStringLiteral("mem_pct"), 0.1},
                                         {QStringLiteral("rss_b"), 6291456},
                                         {QStringLiteral("vsz_b"), 20971520},
                                         {QStringLiteral("tempo"), 0},
                                         {QStringLiteral("nice"), 0},
                                         {QStringLiteral("prioridade"), 20},
                                         {QStringLiteral("threads"), 1},
                                         {QStringLiteral("fds"), 6},
                                         {QStringLiteral("wchan"), QStringLiteral("select")}});
        e.insert(QStringLiteral("processos"), processos);
    });
}

QJsonArray Maquina::interfaces() const
{
    const QJsonObject rede = modelo(rede::kFerramentaDoModelo, &seedDaRede);
    const QJsonObject erros = estado().value(QLatin1String("erros_de_rede")).toObject();
    QString saida; // the default route's card
    for (const QJsonValue& v : rede.value(QLatin1String("rotas")).toArray()) {
        const QJsonObject r = v.toObject();
        if (r.value(QLatin1String("destino")).toString() == QLatin1String("default"))
            saida = r.value(QLatin1String("netif")).toString();
    }
    const double t = segundos();
    QJsonArray r;
    int i = 0;
    for (const QJsonValue& v : rede.value(QLatin1String("placas")).toArray()) {
        const QJsonObject placa = v.toObject();
        if (!placa.value(QLatin1String("existe")).toBool(true))
            continue;
        const QJsonObject l = rede::placaListada(placa);
        const QString nome = l.value(QLatin1String("nome")).toString();
        const bool noAr = l.value(QLatin1String("ativa")).toBool()
            && l.value(QLatin1String("status")).toString() == QLatin1String("active")
            && l.value(QLatin1String("tipo")).toString() != QLatin1String("loopback");
        // The uplink (the default route's card) carries most of the traffic,
        // the other cards less, tunnels and VLANs little; each card its own share.
        const uint h = marca(nome);
        const QString tipo = l.value(QLatin1String("tipo")).toString();
        // A bridge's traffic is its members', a PPP link's the card it runs
        // over: counted there, not twice.
        const bool porOutraPlaca = tipo == QLatin1String("bridge") || tipo == QLatin1String("ppp");
        double rxBase = 0.0;
        double txBase = 0.0;
        if (porOutraPlaca) {
        } else if (noAr && nome == saida) {
            rxBase = 3800.0 + static_cast<double>(h % 1200u);
            txBase = 700.0 + static_cast<double>((h / 7u) % 400u);
        } else if (noAr && tipo == QLatin1String("ethernet")) {
            rxBase = 200.0 + static_cast<double>(h % 900u);
            txBase = 400.0 + static_cast<double>((h / 7u) % 1500u);
        } else if (noAr) {
            rxBase = 20.0 + static_cast<double>(h % 300u);
            txBase = 20.0 + static_cast<double>((h / 7u) % 300u);
        }
        double rx = rxBase;
        double tx = txBase;
        if (t > 0.0) {
            rx = std::max(0.0, rx * (1.0 + 0.6 * onda(t, 0.7 * i)));
            tx = std::max(0.0, tx * (1.0 + 0.6 * onda(t, 0.7 * i + 1.9)));
        }
        // Bytes grow with the seed rate, so they never go back.
        QString midia = placa.value(QLatin1String("midia")).toString();
        const QString opcoes = placa.value(QLatin1String("midia_opcoes")).toString();
        if (!midia.isEmpty() && !opcoes.isEmpty())
            midia += QStringLiteral(" <%1>").arg(opcoes);
        const QJsonObject errosDaPlaca = erros.value(nome).toObject();
        r.append(QJsonObject{
            {QStringLiteral("iface"), nome},
            {QStringLiteral("ip"), l.value(QLatin1String("ip_cidr")).toString()},
            {QStringLiteral("ipv4"), l.value(QLatin1String("ip_primario")).toString()},
            {QStringLiteral("mac"), l.value(QLatin1String("mac")).toString()},
            {QStringLiteral("status"), l.value(QLatin1String("status")).toString()},
            {QStringLiteral("mtu"), l.value(QLatin1String("mtu")).toInt()},
            {QStringLiteral("midia"), midia},
            {QStringLiteral("rx_kbs"), umaCasa(rx)},
            {QStringLiteral("tx_kbs"), umaCasa(tx)},
            {QStringLiteral("rx_b"), std::floor(num(l, "rx_bytes") + rxBase * 1024.0 * t)},
            {QStringLiteral("tx_b"), std::floor(num(l, "tx_bytes") + txBase * 1024.0 * t)},
            {QStringLiteral("rx_pkts"), std::floor(num(l, "rx_packets") + rxBase * t)},
            {QStringLiteral("tx_pkts"), std::floor(num(l, "tx_packets") + txBase * t)},
            {QStringLiteral("rx_err"), num(errosDaPlaca, "rx_err")},
            {QStringLiteral("tx_err"), num(errosDaPlaca, "tx_err")},
            {QStringLiteral("drops"), num(errosDaPlaca, "drops")},
        });
        ++i;
    }
    return r;
}

QJsonArray Maquina::volumes() const
{
    const QJsonObject armazenamento = modelo(kDiscos, &seedDoArmazenamento);
    QMap<QString, int> discosDoPool;
    for (const QJsonValue& v : armazenamento.value(QLatin1String("pools")).toArray()) {
        const QJsonObject p = v.toObject();
        discosDoPool.insert(p.value(QLatin1String("name")).toString(),
                            static_cast<int>(p.value(QLatin1String("disks")).toArray().size()));
    }
    QJsonArray r;
    const auto acrescentar = [&r](const QString& montagem, const QString& fs, const QString& dispositivo, double total,
                                  double usado, int volumes) {
        const int pct = total > 0 ? static_cast<int>(std::lround(usado * 100.0 / total)) : 0;
        r.append(QJsonObject{{QStringLiteral("montagem"), montagem},
                             {QStringLiteral("fs"), fs},
                             {QStringLiteral("dispositivo"), dispositivo},
                             {QStringLiteral("total_b"), total},
                             {QStringLiteral("usado_b"), usado},
                             {QStringLiteral("pct"), pct},
                             {QStringLiteral("volumes"), std::max(1, volumes)}});
    };
    for (const QJsonValue& v : armazenamento.value(QLatin1String("datasets")).toArray()) {
        const QJsonObject ds = v.toObject();
        const QString ponto = ds.value(QLatin1String("mountpoint")).toString();
        if (!ponto.startsWith(QLatin1Char('/')))
            continue;
        const QString nome = ds.value(QLatin1String("name")).toString();
        const double usado = num(ds, "used");
        acrescentar(ponto, QStringLiteral("zfs"), nome, usado + num(ds, "avail"), usado,
                    nome.contains(QLatin1Char('/')) ? 1 : discosDoPool.value(nome, 1));
    }
    for (const QJsonValue& v : armazenamento.value(QLatin1String("mounts")).toArray()) {
        const QJsonObject m = v.toObject();
        const QString fs = m.value(QLatin1String("fstype")).toString();
        if (fs == QLatin1String("zfs"))
            continue; // the datasets above
        qint64 total = 0;
        qint64 usado = 0;
        armazenamento::lerTamanho(m.value(QLatin1String("total")).toString(), &total);
        armazenamento::lerTamanho(m.value(QLatin1String("usado")).toString(), &usado);
        acrescentar(m.value(QLatin1String("mountpoint")).toString(), fs, m.value(QLatin1String("device")).toString(),
                    static_cast<double>(total), static_cast<double>(usado), 1);
    }
    return r;
}

QJsonArray Maquina::discos() const
{
    const QJsonObject armazenamento = modelo(kDiscos, &seedDoArmazenamento);
    QJsonArray r;
    for (const QJsonValue& v : armazenamento.value(QLatin1String("discos")).toArray()) {
        const QJsonObject disco = v.toObject();
        r.append(QJsonObject{{QStringLiteral("dev"), disco.value(QLatin1String("name")).toString()},
                             {QStringLiteral("modelo"), disco.value(QLatin1String("model")).toString()},
                             {QStringLiteral("bytes"), num(disco, "bytes")},
                             {QStringLiteral("tipo"), disco.value(QLatin1String("tipo")).toString()}});
    }
    return r;
}

} // namespace zuna::sim
