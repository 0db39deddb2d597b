#include "monitoring/Resumo.h"

#include "core/Leitura.h"
#include "core/Pedidos.h"

#include <QJsonArray>
#include <QJsonValue>

namespace zuna::dominio {

namespace {

using namespace zuna::dominio::leitura;

Resumo::Processo lerProcessoDoPainel(const QJsonObject& o, const char* chavePct)
{
    Resumo::Processo p;
    p.pid = inteiro(o, "pid");
    p.comando = texto(o, "comando");
    p.pct = decimal(o, chavePct);
    return p;
}

} // namespace

Resumo Resumo::doJson(const QJsonObject& dados)
{
    Resumo r;
    if (dados.isEmpty())
        return r;

    const QJsonObject sistema = objeto(dados, "sistema");
    r.hostname = texto(sistema, "hostname");
    r.modelo = texto(sistema, "modelo").trimmed();
    r.arquitetura = texto(sistema, "arch");
    r.dataHora = texto(sistema, "data_hora");
    r.gateway = texto(sistema, "gateway");
    r.nucleos = inteiro(sistema, "ncpu");
    r.segundosNoAr = inteiroLongo(sistema, "uptime_sec");
    r.kernel = texto(sistema, "kernel");
    if (r.kernel == QLatin1String("-"))
        r.kernel.clear();
    const QJsonObject so = objeto(sistema, "so");
    r.sistemaOperacional = (texto(so, "tipo") + QLatin1Char(' ') + texto(so, "release")).trimmed();

    const QJsonObject cpu = objeto(dados, "cpu");
    r.cpuPct = inteiro(cpu, "pct");
    r.cpuNucleos = inteiro(cpu, "ncpu");
    for (const QJsonValue& v : lista(cpu, "por_nucleo"))
        r.cpuPorNucleo.append(inteiro(v));
    for (const QJsonValue& v : lista(cpu, "load_avg"))
        r.cargaMedia.append(decimal(v));
    r.temperaturaC = decimal(cpu, "temp_c", 0.0, &r.temTemperatura);
    r.frequenciaMhz = inteiroTruncado(cpu, "freq_mhz", 0, &r.temFrequencia);

    const QJsonObject memoria = objeto(dados, "memoria");
    r.memTotal = inteiroLongo(memoria, "total_b");
    r.memUsada = inteiroLongo(memoria, "used_b");
    r.memPct = inteiro(memoria, "pct");
    const QJsonObject swap = objeto(dados, "swap");
    r.swapTotal = inteiroLongo(swap, "total_b");
    r.swapUsada = inteiroLongo(swap, "used_b");
    r.swapPct = inteiro(swap, "pct");

    const QJsonObject processos = objeto(dados, "processos");
    r.processosTotal = inteiro(processos, "total");
    for (const QJsonValue& v : lista(processos, "top_cpu"))
        r.topCpu.append(lerProcessoDoPainel(v.toObject(), "cpu_pct"));
    for (const QJsonValue& v : lista(processos, "top_mem"))
        r.topMem.append(lerProcessoDoPainel(v.toObject(), "mem_pct"));

    const QJsonObject io = objeto(dados, "io");
    r.ioLeituraKbs = decimal(io, "read_kbs");
    r.ioEscritaKbs = decimal(io, "write_kbs");

    for (const QJsonValue& v : lista(dados, "discos")) {
        const QJsonObject o = v.toObject();
        DiscoInfo d;
        d.montagem = texto(o, "montagem");
        d.fs = texto(o, "fs");
        d.totalBytes = inteiroLongo(o, "total_b");
        d.usadoBytes = inteiroLongo(o, "usado_b");
        d.pct = inteiro(o, "pct");
        d.volumes = inteiro(o, "volumes", 1);
        if (d.volumes < 2)
            d.volumes = 1;
        r.discos.append(d);
    }

    const QJsonObject rede = objeto(dados, "rede");
    for (const QJsonValue& v : lista(rede, "interfaces")) {
        const QJsonObject o = v.toObject();
        InterfaceInfo i;
        i.iface = texto(o, "iface");
        i.ip = texto(o, "ip");
        i.mac = texto(o, "mac");
        i.status = texto(o, "status");
        i.rxKbs = decimal(o, "rx_kbs");
        i.txKbs = decimal(o, "tx_kbs");
        i.rxBytes = inteiroLongo(o, "rx_b");
        i.txBytes = inteiroLongo(o, "tx_b");
        r.interfaces.append(i);
    }
    const QJsonObject total = objeto(rede, "total");
    r.redeRxKbs = decimal(total, "rx_kbs");
    r.redeTxKbs = decimal(total, "tx_kbs");

    const QJsonObject conectividade = objeto(dados, "conectividade");
    r.internet = booleano(conectividade, "internet");
    r.internetIlegivel = booleanoIlegivel(conectividade, "internet");
    r.latenciaGwMs = decimal(conectividade, "latencia_gw_ms", 0.0, &r.temLatenciaGw);
    r.latenciaInternetMs = decimal(conectividade, "latencia_inet_ms", 0.0, &r.temLatenciaInternet);
    const QJsonObject conexoes = objeto(conectividade, "conexoes");
    r.conexoesTotal = inteiro(conexoes, "total");
    r.tcpEstabelecidas = inteiro(conexoes, "tcp_estabelecidas");
    r.tcpEscutando = inteiro(conexoes, "tcp_escutando");
    r.udp = inteiro(conexoes, "udp");

    for (const QJsonValue& v : lista(dados, "servicos")) {
        const QJsonObject o = v.toObject();
        ServicoInfo s;
        s.nome = texto(o, "nome");
        s.rotulo = texto(o, "rotulo");
        s.ativo = booleano(o, "ativo");
        s.ativoIlegivel = booleanoIlegivel(o, "ativo");
        r.servicos.append(s);
    }

    r.valido = !r.hostname.isEmpty();
    return r;
}

void pedirResumo(const QObject* contexto, AoReceberResumo aoReceber, std::function<void(Resumo&)> preparar)
{
    // The summary names every card and volume: thousands of them take long
    // to read, every few seconds, so that runs off the GUI thread.
    pedirLeituraEmSegundoPlano<Resumo>(
        QString::fromLatin1(kComandoResumo), contexto,
        [preparar = std::move(preparar)](const QJsonObject& dados, Resumo& r) {
            r = Resumo::doJson(dados);
            if (r.valido && preparar)
                preparar(r);
            return r.valido;
        },
        std::move(aoReceber), QStringLiteral("O equipamento respondeu, mas sem os dados do painel."));
}

} // namespace zuna::dominio
