#include "monitoring/Resumo.h"

#include "core/Envelope.h"
#include "core/Sessao.h"

#include <QJsonArray>
#include <QJsonValue>
#include <QLatin1StringView>

#include <cmath>
#include <limits>

namespace zuna::dominio {

namespace {

QJsonValue valor(const QJsonObject& o, const char* chave)
{
    return o.value(QLatin1StringView(chave));
}

QJsonObject objeto(const QJsonObject& o, const char* chave)
{
    return valor(o, chave).toObject();   // anything but an object reads as {}
}

QJsonArray lista(const QJsonObject& o, const char* chave)
{
    return valor(o, chave).toArray();   // anything but an array reads as []
}

QString texto(const QJsonObject& o, const char* chave)
{
    return valor(o, chave).toString();   // only JSON strings
}

// Whole numbers within the signed 32-bit range; 37.5, strings and the rest give `padrao`.
int inteiroDe(const QJsonValue& v, int padrao = 0)
{
    if (!v.isDouble())
        return padrao;
    const double d = v.toDouble();
    if (std::trunc(d) != d || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
        return padrao;
    return static_cast<int>(d);
}

int inteiro(const QJsonObject& o, const char* chave, int padrao = 0)
{
    return inteiroDe(valor(o, chave), padrao);
}

double decimalDe(const QJsonValue& v)
{
    return v.isDouble() ? v.toDouble() : 0.0;
}

double decimal(const QJsonObject& o, const char* chave)
{
    return decimalDe(valor(o, chave));
}

// Byte counts: any number, truncated toward zero. Values beyond 64 bits are
// held at the limit rather than wrapping around.
qint64 contagem(const QJsonObject& o, const char* chave)
{
    const QJsonValue v = valor(o, chave);
    if (!v.isDouble())
        return 0;
    const double d = std::trunc(v.toDouble());
    constexpr double limite = 9223372036854775808.0;   // 2^63
    if (d >= limite)
        return std::numeric_limits<qint64>::max();
    if (d <= -limite)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(d);
}

// Only JSON true is true.
bool flag(const QJsonObject& o, const char* chave)
{
    return valor(o, chave).toBool(false);
}

// Stores the value and answers true only when the key holds a JSON number.
bool lerNumeroDoPainel(const QJsonObject& o, const char* chave, double* destino)
{
    const QJsonValue v = valor(o, chave);
    if (!v.isDouble())
        return false;
    if (destino)
        *destino = v.toDouble();
    return true;
}

Resumo::Processo lerProcessoDoPainel(const QJsonObject& o, const char* chavePct)
{
    Resumo::Processo p;
    p.pid = inteiro(o, "pid");
    p.comando = texto(o, "comando");
    p.pct = decimal(o, chavePct);
    return p;
}

int truncarParaInt(double d)
{
    const double t = std::trunc(d);
    if (t >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (t <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(t);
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
    r.segundosNoAr = contagem(sistema, "uptime_sec");
    r.kernel = texto(sistema, "kernel");
    if (r.kernel == QLatin1String("-"))
        r.kernel.clear();
    const QJsonObject so = objeto(sistema, "so");
    r.sistemaOperacional = (texto(so, "tipo") + QLatin1Char(' ') + texto(so, "release")).trimmed();

    const QJsonObject cpu = objeto(dados, "cpu");
    r.cpuPct = inteiro(cpu, "pct");
    r.cpuNucleos = inteiro(cpu, "ncpu");
    for (const QJsonValue& v : lista(cpu, "por_nucleo"))
        r.cpuPorNucleo.append(inteiroDe(v));
    for (const QJsonValue& v : lista(cpu, "load_avg"))
        r.cargaMedia.append(decimalDe(v));
    r.temTemperatura = lerNumeroDoPainel(cpu, "temp_c", &r.temperaturaC);
    double frequencia = 0;
    r.temFrequencia = lerNumeroDoPainel(cpu, "freq_mhz", &frequencia);
    r.frequenciaMhz = r.temFrequencia ? truncarParaInt(frequencia) : 0;

    const QJsonObject memoria = objeto(dados, "memoria");
    r.memTotal = contagem(memoria, "total_b");
    r.memUsada = contagem(memoria, "used_b");
    r.memPct = inteiro(memoria, "pct");
    const QJsonObject swap = objeto(dados, "swap");
    r.swapTotal = contagem(swap, "total_b");
    r.swapUsada = contagem(swap, "used_b");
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
        d.totalBytes = contagem(o, "total_b");
        d.usadoBytes = contagem(o, "usado_b");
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
        i.rxBytes = contagem(o, "rx_b");
        i.txBytes = contagem(o, "tx_b");
        r.interfaces.append(i);
    }
    const QJsonObject total = objeto(rede, "total");
    r.redeRxKbs = decimal(total, "rx_kbs");
    r.redeTxKbs = decimal(total, "tx_kbs");

    const QJsonObject conectividade = objeto(dados, "conectividade");
    r.internet = flag(conectividade, "internet");
    r.temLatenciaGw = lerNumeroDoPainel(conectividade, "latencia_gw_ms", &r.latenciaGwMs);
    r.temLatenciaInternet = lerNumeroDoPainel(conectividade, "latencia_inet_ms", &r.latenciaInternetMs);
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
        s.ativo = flag(o, "ativo");
        r.servicos.append(s);
    }

    r.valido = !r.hostname.isEmpty();
    return r;
}

void pedirResumo(const QObject* contexto, AoReceberResumo aoReceber)
{
    Sessao::instancia()->executar(QString::fromLatin1(kComandoResumo), contexto,
                                  [aoReceber = std::move(aoReceber)](Envelope e) {
                                      if (!aoReceber)
                                          return;
                                      if (!e.ok) {
                                          aoReceber(false, Resumo{}, e.erro);
                                          return;
                                      }
                                      const Resumo r = Resumo::doJson(e.dados);
                                      if (r.valido)
                                          aoReceber(true, r, QString());
                                      else
                                          aoReceber(false, r,
                                                    QStringLiteral("O equipamento respondeu, mas sem os dados do painel."));
                                  });
}

} // namespace zuna::dominio
