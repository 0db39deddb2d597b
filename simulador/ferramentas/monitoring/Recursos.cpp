// "/opt/zuna/bin/Recursos": the appliance's resources, hardware, devices,
// sensors, network interfaces and processes, in the tool's own key spellings
// ("used_b", "cpu_pct", "cpu_por_nucleo", "procs", "latency_ms", "devices",
// "mount"...).
//
// State: one object per reading verb under the verb's own name ("resumo",
// "detalhes", "memoria", "discos-io", "sensores", "rede"), answered as the
// reply's `dados`; and the process table under "processos", an array of
// process objects that hold the list keys and the detail keys
// ("prioridade", "threads", "fds", "wchan"), plus "protegido": true for a
// process no signal may reach (the tool answers "sem_permissao").

#include "simulador/Ferramenta.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>

#include <algorithm>
#include <cmath>

namespace zuna::sim {
namespace {

constexpr const char* kSemente = R"json({
  "resumo": {
    "cpu_pct": 23, "ncpu": 4, "cpu_por_nucleo": [31, 12, 27, 22], "load_avg": [0.82, 0.65, 0.51],
    "mem": {"total_b": 8589934592, "used_b": 3758096384, "free_b": 2147483648, "cache_b": 1610612736,
            "wired_b": 1073741824, "pct": 44},
    "swap": {"total_b": 2147483648, "used_b": 0, "pct": 0},
    "procs": 12, "uptime_sec": 412873,
    "io": {"read_kbs": 184.5, "write_kbs": 932.4},
    "rede": [{"iface": "em0", "rx_kbs": 1530.4, "tx_kbs": 240.7, "rx_b": 98234123456, "tx_b": 12093456789},
             {"iface": "em1", "rx_kbs": 12.5, "tx_kbs": 88.0, "rx_b": 123456789, "tx_b": 987654321}],
    "latency_ms": 3.2
  },
  "detalhes": {
    "hostname": "zuna-01", "os": {"tipo": "FreeBSD", "release": "14.1-RELEASE-p5"},
    "kernel": "GENERIC", "arch": "amd64",
    "cpu": {"modelo": "Intel(R) Xeon(R) E-2236 CPU @ 3.40GHz", "nucleos": 4,
            "freqs": [{"nucleo": 0, "mhz": 3400}, {"nucleo": 1, "mhz": 3400},
                      {"nucleo": 2, "mhz": 3400}, {"nucleo": 3, "mhz": 3400}]},
    "mem_total_b": 8589934592, "swap_total_b": 2147483648, "temp_c": 44.0,
    "discos": [{"dev": "ada0", "label": "Samsung SSD 870 EVO 500GB", "tamanho_b": 500107862016},
               {"dev": "ada1", "label": "WDC WD20EFRX", "tamanho_b": 2000398934016},
               {"dev": "cd0", "label": "", "tamanho_b": 0}],
    "usb": ["ugen0.1: <Intel XHCI root HUB> at usbus0", "ugen0.2: <Logitech USB Keyboard> at usbus0"]
  },
  "memoria": {
    "total_b": 8589934592, "active_b": 2415919104, "inactive_b": 1342177280, "wired_b": 1073741824,
    "cache_b": 1610612736, "free_b": 2147483648, "used_b": 3758096384, "pct": 44,
    "swap": {"total_b": 2147483648, "used_b": 0, "pct": 0},
    "top_mem": [{"pid": 1204, "comando": "mysqld", "args": "/usr/local/libexec/mysqld", "mem_pct": 9.8, "rss_b": 842006528},
                {"pid": 977, "comando": "php-fpm", "args": "php-fpm: pool www", "mem_pct": 2.1, "rss_b": 180355072},
                {"pid": 812, "comando": "nginx", "args": "nginx: worker process", "mem_pct": 0.4, "rss_b": 34340864}]
  },
  "discos-io": {
    "devices": [{"dev": "ada0", "tps": 42.0, "read_kbs": 150.5, "write_kbs": 820.0, "busy_pct": 12.4},
                {"dev": "ada1", "tps": 3.0, "read_kbs": 34.0, "write_kbs": 112.25, "busy_pct": 1.5}],
    "montagens": [{"mount": "/", "fs": "zfs", "total_b": 483183820800, "used_b": 93415538688, "pct": 19},
                  {"mount": "/var/db/mysql", "fs": "zfs", "total_b": 483183820800, "used_b": 312727650304, "pct": 65},
                  {"mount": "/backup", "fs": "ufs", "total_b": 1967317549056, "used_b": 1711566266368, "pct": 87}]
  },
  "sensores": {
    "cpu_temps": [{"nome": "core0", "temp_c": 44.0}, {"nome": "core1", "temp_c": 46.0},
                  {"nome": "core2", "temp_c": 43.0}, {"nome": "core3", "temp_c": 45.0}],
    "acpi_temps": [{"nome": "tz0", "temp_c": 27.9}]
  },
  "rede": {
    "interfaces": [
      {"iface": "em0", "ip": "192.168.0.10", "ipv6": "fe80::a236:9fff:fe01:2a10", "mac": "a0:36:9f:01:2a:10",
       "media": "1000baseT <full-duplex>", "status": "active", "mtu": 1500, "rx_b": 98234123456, "tx_b": 12093456789,
       "rx_pkts": 80231455, "tx_pkts": 41220391, "rx_err": 0, "tx_err": 0, "drops": 0, "rx_kbs": 1530.4, "tx_kbs": 240.7},
      {"iface": "em1", "ip": "10.10.0.1", "ipv6": "", "mac": "a0:36:9f:01:2a:11", "media": "100baseTX",
       "status": "active", "mtu": 1500, "rx_b": 123456789, "tx_b": 987654321, "rx_pkts": 150023, "tx_pkts": 702311,
       "rx_err": 0, "tx_err": 3, "drops": 1, "rx_kbs": 12.5, "tx_kbs": 88.0},
      {"iface": "lo0", "ip": "127.0.0.1", "ipv6": "::1", "mac": "", "media": "", "status": "", "mtu": 16384,
       "rx_b": 4096, "tx_b": 4096, "rx_pkts": 32, "tx_pkts": 32, "rx_err": 0, "tx_err": 0, "drops": 0,
       "rx_kbs": 0, "tx_kbs": 0}
    ]
  },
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
    {"pid": 812, "ppid": 1, "user": "root", "estado": "Ss", "tty": "-", "comando": "nginx", "args": "",
     "cpu_pct": 0.3, "mem_pct": 0.4, "rss_b": 34340864, "vsz_b": 61440000, "tempo": 310, "nice": 0,
     "prioridade": 20, "threads": 1, "fds": 14, "wchan": "kqread"},
    {"pid": 813, "ppid": 812, "user": "www", "estado": "S", "tty": "-", "comando": "nginx", "args": "nginx: worker process",
     "cpu_pct": 2.6, "mem_pct": 0.5, "rss_b": 40894464, "vsz_b": 63488000, "tempo": 1822, "nice": 0,
     "prioridade": 20, "threads": 1, "fds": 37, "wchan": "kqread"},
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
  ]
})json";

// The keys of a process as the list gives it; the detail adds the rest.
const QStringList kChavesDaLista = {
    QStringLiteral("pid"),     QStringLiteral("ppid"),    QStringLiteral("user"),   QStringLiteral("estado"),
    QStringLiteral("tty"),     QStringLiteral("comando"), QStringLiteral("args"),   QStringLiteral("cpu_pct"),
    QStringLiteral("mem_pct"), QStringLiteral("rss_b"),   QStringLiteral("vsz_b"),  QStringLiteral("tempo"),
    QStringLiteral("nice"),
};

constexpr int kLimitePadrao = 200;

// A whole JSON number, or `padrao` when the value is missing; -1 for any
// other value (a string, a fraction).
int inteiroDoArgumento(const QJsonValue& v, int padrao)
{
    if (v.isUndefined())
        return padrao;
    if (!v.isDouble())
        return -1;
    const double d = v.toDouble();
    if (std::trunc(d) != d || d < -2147483648.0 || d > 2147483647.0)
        return -1;
    return static_cast<int>(d);
}

Resposta leitura(const QJsonObject& estado, const char* chave)
{
    return ok(estado.value(QLatin1String(chave)).toObject());
}

qsizetype indiceDoProcesso(const QJsonArray& processos, int pid)
{
    for (qsizetype i = 0; i < processos.size(); ++i)
        if (processos.at(i).toObject().value(QLatin1String("pid")).toDouble() == pid)
            return i;
    return -1;
}

Resposta naoExiste(int pid)
{
    return falha(QStringLiteral("Nenhum processo com o PID %1.").arg(pid), QStringLiteral("nao_encontrado"));
}

class Recursos : public Ferramenta {
public:
    Recursos() : Ferramenta(QStringLiteral("/opt/zuna/bin/Recursos"), kSemente)
    {
        verboDeLeitura(QStringLiteral("resumo"), [](const Pedido&, QJsonObject& estado) {
            QJsonObject resumo = estado.value(QLatin1String("resumo")).toObject();
            // The process count follows the process table.
            const QJsonValue processos = estado.value(QLatin1String("processos"));
            if (processos.isArray() && resumo.contains(QLatin1String("procs")))
                resumo.insert(QStringLiteral("procs"), processos.toArray().size());
            return ok(resumo);
        });
        verboDeLeitura(QStringLiteral("detalhes"),
                       [](const Pedido&, QJsonObject& estado) { return leitura(estado, "detalhes"); });
        verboDeLeitura(QStringLiteral("memoria"),
                       [](const Pedido&, QJsonObject& estado) { return leitura(estado, "memoria"); });
        verboDeLeitura(QStringLiteral("discos-io"),
                       [](const Pedido&, QJsonObject& estado) { return leitura(estado, "discos-io"); });
        verboDeLeitura(QStringLiteral("sensores"),
                       [](const Pedido&, QJsonObject& estado) { return leitura(estado, "sensores"); });
        verboDeLeitura(QStringLiteral("rede"),
                       [](const Pedido&, QJsonObject& estado) { return leitura(estado, "rede"); });
        verboDeLeitura(QStringLiteral("processos"), &Recursos::listar);
        verboDeLeitura(QStringLiteral("processo-detalhe"), &Recursos::detalhar);
        verboDeAlteracao(QStringLiteral("processo-matar"), &Recursos::matar);
    }

private:
    // {"limite": n, "ordenar": "cpu" | "mem" | "pid"}: the busiest first for
    // cpu and mem, the lowest pid first for pid; at most `limite` entries.
    static Resposta listar(const Pedido& p, QJsonObject& estado)
    {
        if (!p.argumentos.isEmpty() && !p.argumentoValido())
            return falha(QStringLiteral("Argumento inválido: esperava um objeto JSON."), QStringLiteral("argumento"));
        const QJsonObject arg = p.argumentoJson();
        const int limite = inteiroDoArgumento(arg.value(QLatin1String("limite")), kLimitePadrao);
        if (limite < 1)
            return falha(QStringLiteral("O limite deve ser um número inteiro positivo."), QStringLiteral("argumento"));
        const QJsonValue vOrdem = arg.value(QLatin1String("ordenar"));
        const QString ordem = vOrdem.isUndefined() ? QStringLiteral("cpu") : vOrdem.toString();
        if (ordem != QLatin1String("cpu") && ordem != QLatin1String("mem") && ordem != QLatin1String("pid"))
            return falha(QStringLiteral("Ordem desconhecida: use cpu, mem ou pid."), QStringLiteral("argumento"));

        QList<QJsonObject> processos;
        for (const QJsonValue v : estado.value(QLatin1String("processos")).toArray())
            processos.append(v.toObject());
        const auto numero = [](const QJsonObject& o, const char* chave) {
            return o.value(QLatin1String(chave)).toDouble();
        };
        std::stable_sort(processos.begin(), processos.end(), [&](const QJsonObject& a, const QJsonObject& b) {
            if (ordem == QLatin1String("pid"))
                return numero(a, "pid") < numero(b, "pid");
            const char* chave = ordem == QLatin1String("mem") ? "mem_pct" : "cpu_pct";
            if (numero(a, chave) != numero(b, chave))
                return numero(a, chave) > numero(b, chave);
            return numero(a, "pid") < numero(b, "pid");
        });

        QJsonArray saida;
        for (const QJsonObject& o : processos) {
            if (saida.size() >= limite)
                break;
            QJsonObject item;
            for (const QString& chave : kChavesDaLista)
                if (o.contains(chave))
                    item.insert(chave, o.value(chave));
            saida.append(item);
        }
        return ok({{QStringLiteral("processos"), saida}});
    }

    // {"pid": n}: the process with the detail keys.
    static Resposta detalhar(const Pedido& p, QJsonObject& estado)
    {
        const int pid = inteiroDoArgumento(p.argumentoJson().value(QLatin1String("pid")), -1);
        if (pid < 1)
            return falha(QStringLiteral("Informe o PID do processo."), QStringLiteral("argumento"));
        const QJsonArray processos = estado.value(QLatin1String("processos")).toArray();
        const qsizetype i = indiceDoProcesso(processos, pid);
        if (i < 0)
            return naoExiste(pid);
        QJsonObject detalhe = processos.at(i).toObject();
        detalhe.remove(QStringLiteral("protegido"));
        return ok(detalhe);
    }

    // {"pid": n, "sinal": "TERM" | "KILL"}: the process leaves the table.
    static Resposta matar(const Pedido& p, QJsonObject& estado)
    {
        const QJsonObject arg = p.argumentoJson();
        const int pid = inteiroDoArgumento(arg.value(QLatin1String("pid")), -1);
        if (pid < 1)
            return falha(QStringLiteral("Informe o PID do processo."), QStringLiteral("argumento"));
        const QString sinal = arg.value(QLatin1String("sinal")).toString();
        if (sinal != QLatin1String("TERM") && sinal != QLatin1String("KILL"))
            return falha(QStringLiteral("Sinal não suportado: use TERM ou KILL."), QStringLiteral("argumento"));
        QJsonArray processos = estado.value(QLatin1String("processos")).toArray();
        const qsizetype i = indiceDoProcesso(processos, pid);
        if (i < 0)
            return naoExiste(pid);
        const QJsonObject alvo = processos.at(i).toObject();
        if (alvo.value(QLatin1String("protegido")).toBool())
            return falha(QStringLiteral("Operação não permitida: o processo %1 não pode receber sinais.").arg(pid),
                         QStringLiteral("sem_permissao"));
        processos.removeAt(i);
        estado.insert(QStringLiteral("processos"), processos);
        const QString nome = alvo.value(QLatin1String("comando")).toString();
        return ok({{QStringLiteral("mensagem"),
                    QStringLiteral("Sinal %1 enviado ao processo %2 (%3).").arg(sinal, QString::number(pid), nome)}});
    }
};

} // namespace
ZUNA_FABRICA_DE_FERRAMENTA(Recursos)
} // namespace zuna::sim
