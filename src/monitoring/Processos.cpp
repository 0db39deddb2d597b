#include "monitoring/Processos.h"

#include "core/Leitores.h"
#include "core/Leitura.h"

#include <QJsonArray>

namespace zuna::dominio::recursos {

using namespace zuna::dominio::leitura;

namespace {

Processo lerProcesso(const QJsonObject& o)
{
    Processo p;
    // Also as text ("35" is 35): the process is acted on by it.
    p.pid = inteiroTolerante(valor(o, "pid")).value_or(0);
    p.ppid = inteiroTolerante(valor(o, "ppid")).value_or(0);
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
    bool eLista = false;
    const QJsonArray processos = lista(dados, {"processos", "pid"}, &eLista);
    if (!eLista)
        return r;
    ContagemDaLista contagem;
    for (const QJsonValue v : processos) {
        const Processo p = lerProcesso(v.toObject());
        contagem.contar(v.isObject() && p.pid > 0);
        if (v.isObject() && p.pid > 0)
            r.processos.append(p);
    }
    r.ilegiveis = contagem.ilegiveis;
    r.valido = !contagem.nenhumLegivel();
    return r;
}

ProcessoDetalhe ProcessoDetalhe::doJson(const QJsonObject& dados)
{
    ProcessoDetalhe r;
    if (inteiroTolerante(valor(dados, "pid")).value_or(0) <= 0)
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
