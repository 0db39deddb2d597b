// "/opt/zuna/bin/Recursos": the appliance's resources, hardware, devices,
// sensors, network interfaces and processes, in the tool's own key spellings
// ("used_b", "cpu_pct", "cpu_por_nucleo", "procs", "latency_ms", "devices",
// "mount"...).
//
// Every answer comes from the machine (simulador/Maquina.h): the same name,
// uptime, readings, processes, disks, volumes and network cards the dashboard
// and the other tools show; a signal ends the machine's process.
//
// State: a reading verb's name ("resumo", "detalhes", "memoria",
// "discos-io", "sensores", "rede") may hold an object that is answered as
// the reply's `dados` instead of the machine's; "processos" may hold a
// process table (objects with the list keys and the detail keys
// "prioridade", "threads", "fds", "wchan", plus "protegido": true for a
// process no signal may reach, which the tool answers "sem_permissao") that
// replaces the machine's for the process verbs. The seed holds none.

#include "simulador/Ferramenta.h"
#include "simulador/Maquina.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>

#include <algorithm>
#include <cmath>

namespace zuna::sim {
namespace {

// Nothing stored: every verb answers from the machine.
constexpr const char* kSemente = "{}";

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

double num(const QJsonObject& o, const char* chave)
{
    return o.value(QLatin1String(chave)).toDouble();
}

QJsonObject sub(const QJsonObject& o, const char* chave)
{
    return o.value(QLatin1String(chave)).toObject();
}

QJsonObject resumoDaMaquina(const Maquina& m)
{
    const QJsonObject leituras = m.leituras();
    const QJsonObject memoria = sub(leituras, "memoria");
    QJsonObject mem;
    for (const char* chave : {"total_b", "used_b", "free_b", "cache_b", "wired_b", "pct"})
        mem.insert(QLatin1String(chave), memoria.value(QLatin1String(chave)));
    QJsonArray rede;
    for (const QJsonValue& v : m.interfaces()) {
        const QJsonObject i = v.toObject();
        QJsonObject t;
        for (const char* chave : {"iface", "rx_kbs", "tx_kbs", "rx_b", "tx_b"})
            t.insert(QLatin1String(chave), i.value(QLatin1String(chave)));
        rede.append(t);
    }
    const QJsonArray nucleos = leituras.value(QLatin1String("por_nucleo")).toArray();
    return {{QStringLiteral("cpu_pct"), leituras.value(QLatin1String("cpu_pct"))},
            {QStringLiteral("ncpu"), static_cast<int>(nucleos.size())},
            {QStringLiteral("cpu_por_nucleo"), nucleos},
            {QStringLiteral("load_avg"), leituras.value(QLatin1String("load_avg"))},
            {QStringLiteral("mem"), mem},
            {QStringLiteral("swap"), leituras.value(QLatin1String("swap"))},
            {QStringLiteral("procs"), static_cast<int>(m.processos().size())},
            {QStringLiteral("uptime_sec"), static_cast<double>(m.segundosNoAr())},
            {QStringLiteral("io"), leituras.value(QLatin1String("io"))},
            {QStringLiteral("rede"), rede},
            {QStringLiteral("latency_ms"), sub(leituras, "conectividade").value(QLatin1String("latencia_gw_ms"))}};
}

QJsonObject detalhesDaMaquina(const Maquina& m)
{
    const QJsonObject e = m.estado();
    const QJsonObject leituras = m.leituras();
    const QJsonObject cpu = sub(e, "cpu");
    const int nucleos = static_cast<int>(cpu.value(QLatin1String("por_nucleo")).toArray().size());
    QJsonArray freqs;
    for (int i = 0; i < nucleos; ++i)
        freqs.append(QJsonObject{{QStringLiteral("nucleo"), i}, {QStringLiteral("mhz"), cpu.value(QLatin1String("mhz"))}});
    QJsonArray discos;
    for (const QJsonValue& v : m.discos()) {
        const QJsonObject d = v.toObject();
        discos.append(QJsonObject{{QStringLiteral("dev"), d.value(QLatin1String("dev"))},
                                  {QStringLiteral("label"), d.value(QLatin1String("modelo"))},
                                  {QStringLiteral("tamanho_b"), d.value(QLatin1String("bytes"))}});
    }
    QJsonObject r{{QStringLiteral("hostname"), m.hostname()},
                  {QStringLiteral("os"), e.value(QLatin1String("so"))},
                  {QStringLiteral("kernel"), e.value(QLatin1String("kernel_so"))},
                  {QStringLiteral("arch"), e.value(QLatin1String("arch"))},
                  {QStringLiteral("cpu"), QJsonObject{{QStringLiteral("modelo"), cpu.value(QLatin1String("modelo"))},
                                                      {QStringLiteral("nucleos"), nucleos},
                                                      {QStringLiteral("freqs"), freqs}}},
                  {QStringLiteral("mem_total_b"), sub(leituras, "memoria").value(QLatin1String("total_b"))},
                  {QStringLiteral("swap_total_b"), sub(leituras, "swap").value(QLatin1String("total_b"))},
                  {QStringLiteral("discos"), discos},
                  {QStringLiteral("usb"), e.value(QLatin1String("usb"))}};
    if (leituras.contains(QLatin1String("temp_c")))
        r.insert(QStringLiteral("temp_c"), leituras.value(QLatin1String("temp_c")));
    return r;
}

QJsonObject memoriaDaMaquina(const Maquina& m)
{
    const QJsonObject leituras = m.leituras();
    QJsonObject r = sub(leituras, "memoria");
    r.insert(QStringLiteral("swap"), leituras.value(QLatin1String("swap")));
    QList<QJsonObject> processos;
    for (const QJsonValue& v : m.processos())
        processos.append(v.toObject());
    std::stable_sort(processos.begin(), processos.end(),
                     [](const QJsonObject& a, const QJsonObject& b) { return num(a, "mem_pct") > num(b, "mem_pct"); });
    QJsonArray top;
    for (qsizetype i = 0; i < std::min<qsizetype>(5, processos.size()); ++i) {
        QJsonObject p;
        for (const char* chave : {"pid", "comando", "args", "mem_pct", "rss_b"})
            p.insert(QLatin1String(chave), processos.at(i).value(QLatin1String(chave)));
        top.append(p);
    }
    r.insert(QStringLiteral("top_mem"), top);
    return r;
}

QJsonObject discosIoDaMaquina(const Maquina& m)
{
    const double t = m.segundos();
    QJsonArray dispositivos;
    int i = 0;
    for (const QJsonValue& v : m.discos()) {
        const QJsonObject d = v.toObject();
        if (d.value(QLatin1String("tipo")).toString() == QLatin1String("optico"))
            continue;
        // The system disk is the busiest; each disk wobbles on its own.
        const double peso = 1.0 / (1.0 + i);
        const double onda = t > 0.0 ? 0.5 * std::sin(t / 5.0 + 1.7 * i) : 0.0;
        const auto umaCasa = [](double x) { return std::round(std::max(0.0, x) * 10.0) / 10.0; };
        dispositivos.append(QJsonObject{{QStringLiteral("dev"), d.value(QLatin1String("dev"))},
                                        {QStringLiteral("tps"), umaCasa(42.0 * peso * (1.0 + onda))},
                                        {QStringLiteral("read_kbs"), umaCasa(150.5 * peso * (1.0 + onda))},
                                        {QStringLiteral("write_kbs"), umaCasa(820.0 * peso * (1.0 - onda))},
                                        {QStringLiteral("busy_pct"), umaCasa(12.4 * peso * (1.0 + onda))}});
        ++i;
    }
    QJsonArray montagens;
    for (const QJsonValue& v : m.volumes()) {
        const QJsonObject vol = v.toObject();
        montagens.append(QJsonObject{{QStringLiteral("mount"), vol.value(QLatin1String("montagem"))},
                                     {QStringLiteral("fs"), vol.value(QLatin1String("fs"))},
                                     {QStringLiteral("total_b"), vol.value(QLatin1String("total_b"))},
                                     {QStringLiteral("used_b"), vol.value(QLatin1String("usado_b"))},
                                     {QStringLiteral("pct"), vol.value(QLatin1String("pct"))}});
    }
    return {{QStringLiteral("devices"), dispositivos}, {QStringLiteral("montagens"), montagens}};
}

QJsonObject sensoresDaMaquina(const Maquina& m)
{
    const QJsonObject t = m.temperaturas();
    return {{QStringLiteral("cpu_temps"), t.value(QLatin1String("cpu"))},
            {QStringLiteral("acpi_temps"), t.value(QLatin1String("acpi"))}};
}

QJsonObject redeDaMaquina(const Maquina& m)
{
    QJsonArray interfaces;
    for (const QJsonValue& v : m.interfaces()) {
        const QJsonObject i = v.toObject();
        interfaces.append(QJsonObject{
            {QStringLiteral("iface"), i.value(QLatin1String("iface"))},
            {QStringLiteral("ip"), i.value(QLatin1String("ipv4"))},
            {QStringLiteral("ipv6"), QString()},
            {QStringLiteral("mac"), i.value(QLatin1String("mac"))},
            {QStringLiteral("media"), i.value(QLatin1String("midia"))},
            {QStringLiteral("status"), i.value(QLatin1String("status"))},
            {QStringLiteral("mtu"), i.value(QLatin1String("mtu"))},
            {QStringLiteral("rx_b"), i.value(QLatin1String("rx_b"))},
            {QStringLiteral("tx_b"), i.value(QLatin1String("tx_b"))},
            {QStringLiteral("rx_pkts"), i.value(QLatin1String("rx_pkts"))},
            {QStringLiteral("tx_pkts"), i.value(QLatin1String("tx_pkts"))},
            {QStringLiteral("rx_err"), i.value(QLatin1String("rx_err"))},
            {QStringLiteral("tx_err"), i.value(QLatin1String("tx_err"))},
            {QStringLiteral("drops"), i.value(QLatin1String("drops"))},
            {QStringLiteral("rx_kbs"), i.value(QLatin1String("rx_kbs"))},
            {QStringLiteral("tx_kbs"), i.value(QLatin1String("tx_kbs"))}});
    }
    return {{QStringLiteral("interfaces"), interfaces}};
}

// A reading verb: the object stored under its name, else the machine's.
Ferramenta::Manipulador leitura(const char* verbo, QJsonObject (*daMaquina)(const Maquina&))
{
    return [verbo, daMaquina](const Pedido& p, QJsonObject& estado) {
        const QJsonValue guardado = estado.value(QLatin1String(verbo));
        if (!guardado.isUndefined())
            return ok(guardado.toObject());
        return ok(daMaquina(Maquina::de(p)));
    };
}

// The process table: the stored one, else the machine's.
QJsonArray tabelaDeProcessos(const Pedido& p, const QJsonObject& estado)
{
    const QJsonValue guardada = estado.value(QLatin1String("processos"));
    return guardada.isUndefined() ? Maquina::de(p).processos() : guardada.toArray();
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
        verboDeLeitura(QStringLiteral("resumo"), [](const Pedido& p, QJsonObject& estado) {
            if (!estado.contains(QLatin1String("resumo")))
                return ok(resumoDaMaquina(Maquina::de(p)));
            QJsonObject resumo = estado.value(QLatin1String("resumo")).toObject();
            // A stored count follows a stored process table.
            const QJsonValue processos = estado.value(QLatin1String("processos"));
            if (processos.isArray() && resumo.contains(QLatin1String("procs")))
                resumo.insert(QStringLiteral("procs"), processos.toArray().size());
            return ok(resumo);
        });
        verboDeLeitura(QStringLiteral("detalhes"), leitura("detalhes", &detalhesDaMaquina));
        verboDeLeitura(QStringLiteral("memoria"), leitura("memoria", &memoriaDaMaquina));
        verboDeLeitura(QStringLiteral("discos-io"), leitura("discos-io", &discosIoDaMaquina));
        verboDeLeitura(QStringLiteral("sensores"), leitura("sensores", &sensoresDaMaquina));
        verboDeLeitura(QStringLiteral("rede"), leitura("rede", &redeDaMaquina));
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
        for (const QJsonValue v : tabelaDeProcessos(p, estado))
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
        const QJsonArray processos = tabelaDeProcessos(p, estado);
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
        const QJsonArray processos = tabelaDeProcessos(p, estado);
        const qsizetype i = indiceDoProcesso(processos, pid);
        if (i < 0)
            return naoExiste(pid);
        const QJsonObject alvo = processos.at(i).toObject();
        if (alvo.value(QLatin1String("protegido")).toBool())
            return falha(QStringLiteral("Operação não permitida: o processo %1 não pode receber sinais.").arg(pid),
                         QStringLiteral("sem_permissao"));
        // The process leaves the table it was found in: the stored one, or
        // the machine's (so the dashboard's lists and services follow).
        const auto semEle = [pid](QJsonArray tabela) {
            const qsizetype j = indiceDoProcesso(tabela, pid);
            if (j >= 0)
                tabela.removeAt(j);
            return tabela;
        };
        if (estado.contains(QLatin1String("processos")))
            estado.insert(QStringLiteral("processos"), semEle(processos));
        else
            Maquina::de(p).alterar([&semEle](QJsonObject& e) {
                e.insert(QStringLiteral("processos"), semEle(e.value(QLatin1String("processos")).toArray()));
            });
        const QString nome = alvo.value(QLatin1String("comando")).toString();
        return ok({{QStringLiteral("mensagem"),
                    QStringLiteral("Sinal %1 enviado ao processo %2 (%3).").arg(sinal, QString::number(pid), nome)}});
    }
};

} // namespace
ZUNA_FABRICA_DE_FERRAMENTA(Recursos)
} // namespace zuna::sim
