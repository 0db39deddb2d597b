#include "monitoring/Processos.h"

#include "core/Leitura.h"

namespace zuna::dominio::recursos {

using namespace zuna::dominio::leitura;

namespace {

Processo lerProcesso(const QJsonObject& o)
{
    Processo p;
    p.pid = inteiro(o, "pid");
    p.ppid = inteiro(o, "ppid");
    p.usuario = texto(o, "user");
    p.estado = texto(o, "estado");
    p.tty = texto(o, "tty");
    p.comando = texto(o, "comando");
    p.args = texto(o, "args");
    p.cpuPct = decimal(o, "cpu_pct");
    p.memPct = decimal(o, "mem_pct");
    p.rssBytes = inteiroLongo(o, "rss_b");
    p.vszBytes = inteiroLongo(o, "vsz_b");
    p.tempo = inteiroLongo(o, "tempo");
    p.nice = inteiro(o, "nice");
    return p;
}

} // namespace

ListaProcessos ListaProcessos::doJson(const QJsonObject& dados)
{
    ListaProcessos r;
    if (!valor(dados, "processos").isArray())
        return r;
    for (const QJsonValue v : lista(dados, "processos")) {
        const Processo p = lerProcesso(v.toObject());
        if (p.pid > 0)
            r.processos.append(p);
    }
    r.valido = true;
    return r;
}

ProcessoDetalhe ProcessoDetalhe::doJson(const QJsonObject& dados)
{
    ProcessoDetalhe r;
    if (inteiro(dados, "pid") <= 0)
        return r;
    r.processo = lerProcesso(dados);
    r.prioridade = inteiro(dados, "prioridade");
    r.threads = inteiro(dados, "threads");
    r.fds = inteiro(dados, "fds");
    r.wchan = texto(dados, "wchan");
    r.valido = true;
    return r;
}

QString textoDoSinal(Sinal sinal)
{
    return sinal == Sinal::Kill ? QStringLiteral("KILL") : QStringLiteral("TERM");
}

} // namespace zuna::dominio::recursos
