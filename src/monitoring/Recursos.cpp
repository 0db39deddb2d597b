#include "monitoring/Recursos.h"

#include "core/Leitura.h"

namespace zuna::dominio::recursos {

using namespace zuna::dominio::leitura;

namespace {

Swap lerSwap(const QJsonObject& o)
{
    Swap s;
    s.total = inteiroLongo(o, "total_b");
    s.usada = inteiroLongo(o, "used_b");
    s.pct = inteiro(o, "pct");
    return s;
}

// Elements named by their zero-based position when they carry no name; a
// bare number is a temperature.
QList<Temperatura> lerTemperaturas(const QJsonArray& a)
{
    QList<Temperatura> saida;
    saida.reserve(a.size());
    for (qsizetype i = 0; i < a.size(); ++i) {
        const QJsonValue v = a.at(i);
        Temperatura t;
        if (v.isObject()) {
            const QJsonObject o = v.toObject();
            t.nome = texto(o, "nome");
            t.celsius = decimal(o, "temp_c");
        } else {
            t.celsius = decimal(v);
        }
        if (t.nome.isEmpty())
            t.nome = QString::number(i);
        saida.append(t);
    }
    return saida;
}

} // namespace

double Resumo::totalRxKbs() const
{
    double soma = 0;
    for (const TrafegoDeInterface& t : rede)
        soma += t.rxKbs;
    return soma;
}

double Resumo::totalTxKbs() const
{
    double soma = 0;
    for (const TrafegoDeInterface& t : rede)
        soma += t.txKbs;
    return soma;
}

Resumo Resumo::doJson(const QJsonObject& d)
{
    Resumo r;
    if (d.isEmpty() || !contem(d, "ncpu"))
        return r;
    r.cpuPct = inteiro(d, "cpu_pct");
    r.nucleos = inteiro(d, "ncpu");
    for (const QJsonValue v : lista(d, "cpu_por_nucleo"))
        r.cpuPorNucleo.append(inteiro(v));
    for (const QJsonValue v : lista(d, "load_avg"))
        r.cargaMedia.append(decimal(v));
    const QJsonObject mem = objeto(d, "mem");
    r.memTotal = inteiroLongo(mem, "total_b");
    r.memUsada = inteiroLongo(mem, "used_b");
    r.memLivre = inteiroLongo(mem, "free_b");
    r.memCache = inteiroLongo(mem, "cache_b");
    r.memWired = inteiroLongo(mem, "wired_b");
    r.memPct = inteiro(mem, "pct");
    r.swap = lerSwap(objeto(d, "swap"));
    r.processos = inteiro(d, "procs");
    r.segundosNoAr = inteiroLongo(d, "uptime_sec");
    const QJsonObject io = objeto(d, "io");
    r.ioLeituraKbs = decimal(io, "read_kbs");
    r.ioEscritaKbs = decimal(io, "write_kbs");
    ContagemDaLista rede;
    for (const QJsonValue v : elementosContados(d, {"rede", "iface"}, rede)) {
        const QJsonObject o = v.toObject();
        TrafegoDeInterface t;
        t.iface = texto(o, "iface");
        rede.contar(!t.iface.isEmpty());
        if (t.iface.isEmpty())
            continue;
        t.rxKbs = decimal(o, "rx_kbs");
        t.txKbs = decimal(o, "tx_kbs");
        t.rxBytes = inteiroLongo(o, "rx_b");
        t.txBytes = inteiroLongo(o, "tx_b");
        r.rede.append(t);
    }
    r.redeIlegiveis = rede.ilegiveis;
    r.latenciaMs = TalvezNumero::doJson(d, "latency_ms");
    r.valido = true;
    return r;
}

Detalhes Detalhes::doJson(const QJsonObject& d)
{
    Detalhes r;
    if (d.isEmpty())
        return r;
    r.hostname = texto(d, "hostname");
    if (r.hostname.isEmpty())
        return r;
    const QJsonObject os = objeto(d, "os");
    r.sistemaOperacional = (texto(os, "tipo") + QLatin1Char(' ') + texto(os, "release")).trimmed();
    r.kernel = texto(d, "kernel");
    r.arquitetura = texto(d, "arch");
    const QJsonObject cpu = objeto(d, "cpu");
    r.cpuModelo = texto(cpu, "modelo").trimmed();
    r.nucleos = inteiro(cpu, "nucleos");
    for (const QJsonValue v : lista(cpu, "freqs")) {
        const QJsonObject o = v.toObject();
        r.frequencias.append({inteiro(o, "nucleo"), TalvezNumero::doJson(o, "mhz")});
    }
    r.memTotal = inteiroLongo(d, "mem_total_b");
    r.swapTotal = inteiroLongo(d, "swap_total_b");
    r.temperaturaC = TalvezNumero::doJson(d, "temp_c");
    ContagemDaLista discos;
    for (const QJsonValue v : elementosContados(d, {"discos", "dev"}, discos)) {
        const QJsonObject o = v.toObject();
        DiscoFisico disco;
        disco.dev = texto(o, "dev");
        discos.contar(!disco.dev.isEmpty());
        if (disco.dev.isEmpty())
            continue;
        disco.rotulo = texto(o, "label");
        disco.tamanhoBytes = inteiroLongo(o, "tamanho_b");
        r.discos.append(disco);
    }
    r.discosIlegiveis = discos.ilegiveis;
    for (const QJsonValue v : lista(d, "usb")) {
        if (v.isString())
            r.usb.append(v.toString());
    }
    r.valido = true;
    return r;
}

Memoria Memoria::doJson(const QJsonObject& d)
{
    Memoria r;
    if (d.isEmpty() || !contem(d, "total_b"))
        return r;
    r.total = inteiroLongo(d, "total_b");
    r.ativa = inteiroLongo(d, "active_b");
    r.inativa = inteiroLongo(d, "inactive_b");
    r.wired = inteiroLongo(d, "wired_b");
    r.cache = inteiroLongo(d, "cache_b");
    r.livre = inteiroLongo(d, "free_b");
    r.usada = inteiroLongo(d, "used_b");
    r.pct = inteiro(d, "pct");
    r.swap = lerSwap(objeto(d, "swap"));
    for (const QJsonValue v : lista(d, "top_mem")) {
        const QJsonObject o = v.toObject();
        ProcessoDeMemoria p;
        p.pid = inteiro(o, "pid");
        p.comando = texto(o, "comando");
        p.args = texto(o, "args");
        p.memPct = decimal(o, "mem_pct");
        p.rssBytes = inteiroLongo(o, "rss_b");
        r.topMem.append(p);
    }
    r.valido = true;
    return r;
}

DiscosIo DiscosIo::doJson(const QJsonObject& d)
{
    DiscosIo r;
    bool eLista = false;
    const QJsonArray dispositivos = lista(d, {"devices", "dev"}, &eLista);
    if (!eLista)
        return r;
    ContagemDaLista contagem;
    for (const QJsonValue v : dispositivos) {
        const QJsonObject o = v.toObject();
        DispositivoIo disp;
        disp.dev = texto(o, "dev");
        contagem.contar(!disp.dev.isEmpty());
        if (disp.dev.isEmpty())
            continue;
        disp.tps = decimal(o, "tps");
        disp.leituraKbs = decimal(o, "read_kbs");
        disp.escritaKbs = decimal(o, "write_kbs");
        disp.ocupadoPct = decimal(o, "busy_pct");
        r.dispositivos.append(disp);
    }
    ContagemDaLista contagemDasMontagens;
    for (const QJsonValue v : elementosContados(d, {"montagens", "mount"}, contagemDasMontagens)) {
        const QJsonObject o = v.toObject();
        Montagem m;
        m.ponto = texto(o, "mount");
        contagemDasMontagens.contar(!m.ponto.isEmpty());
        if (m.ponto.isEmpty())
            continue;
        m.fs = texto(o, "fs");
        m.totalBytes = inteiroLongo(o, "total_b");
        m.usadoBytes = inteiroLongo(o, "used_b");
        m.pct = inteiro(o, "pct");
        r.montagens.append(m);
    }
    r.dispositivosIlegiveis = contagem.ilegiveis;
    r.montagensIlegiveis = contagemDasMontagens.ilegiveis;
    r.valido = !contagem.nenhumLegivel() && !contagemDasMontagens.nenhumLegivel();
    return r;
}

Sensores Sensores::doJson(const QJsonObject& d)
{
    Sensores r;
    if (!ehLista(d, "cpu_temps") && !ehLista(d, "acpi_temps"))
        return r;
    r.cpu = lerTemperaturas(lista(d, "cpu_temps"));
    r.acpi = lerTemperaturas(lista(d, "acpi_temps"));
    r.valido = true;
    return r;
}

InterfaceRede InterfaceRede::doJson(const QJsonObject& o)
{
    InterfaceRede r;
    r.iface = texto(o, "iface");
    r.ip = texto(o, "ip");
    r.ipv6 = texto(o, "ipv6");
    r.mac = texto(o, "mac");
    r.midia = texto(o, "media");
    r.estado = texto(o, "status");
    r.mtu = inteiro(o, "mtu");
    r.rxBytes = inteiroLongo(o, "rx_b");
    r.txBytes = inteiroLongo(o, "tx_b");
    r.rxPacotes = inteiroLongo(o, "rx_pkts");
    r.txPacotes = inteiroLongo(o, "tx_pkts");
    r.rxErros = inteiroLongo(o, "rx_err");
    r.txErros = inteiroLongo(o, "tx_err");
    r.descartes = inteiroLongo(o, "drops");
    r.rxKbs = decimal(o, "rx_kbs");
    r.txKbs = decimal(o, "tx_kbs");
    return r;
}

bool InterfaceRede::listaDoJson(const QJsonObject& dados, ListaLida<InterfaceRede>* saida)
{
    ListaLida<InterfaceRede> interfaces;
    const bool ok = lerLista(
        dados, {"interfaces", "iface"}, &InterfaceRede::doJson,
        [](const InterfaceRede& i) { return !i.iface.isEmpty(); }, interfaces);
    if (saida)
        *saida = interfaces;
    return ok;
}

} // namespace zuna::dominio::recursos
