// /opt/zuna/bin/Painel: the appliance's health in one answer. See Painel.h.
#include "simulador/ferramentas/monitoring/Painel.h"

#include "simulador/Ferramenta.h"
#include "simulador/Maquina.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <cmath>

namespace zuna::sim {

namespace painel {

namespace {

int limitar(double v, int minimo, int maximo)
{
    return std::clamp(static_cast<int>(std::lround(v)), minimo, maximo);
}

// A smooth wobble between -1 and 1 made of two slow waves.
double onda(double t, double fase)
{
    return 0.7 * std::sin(t / 7.0 + fase) + 0.3 * std::sin(t / 2.3 + 2.0 * fase);
}

QJsonObject sub(const QJsonObject& o, const char* chave)
{
    return o.value(QLatin1String(chave)).toObject();
}

double num(const QJsonObject& o, const char* chave)
{
    return o.value(QLatin1String(chave)).toDouble();
}

// The stored summary as it looks `t` seconds after the tool started.
QJsonObject emMovimento(QJsonObject r, double t)
{
    QJsonObject sistema = sub(r, "sistema");
    sistema.insert(QStringLiteral("uptime_sec"), std::floor(num(sistema, "uptime_sec") + t));
    sistema.insert(QStringLiteral("data_hora"),
                   QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
    r.insert(QStringLiteral("sistema"), sistema);

    QJsonObject cpu = sub(r, "cpu");
    QJsonArray nucleos;
    double soma = 0;
    const QJsonArray base = cpu.value(QLatin1String("por_nucleo")).toArray();
    for (qsizetype i = 0; i < base.size(); ++i) {
        const double b = base.at(i).toDouble();
        const int v = limitar(b + (6.0 + 0.6 * b) * onda(t, 1.3 * static_cast<double>(i)), 1, 100);
        nucleos.append(v);
        soma += v;
    }
    cpu.insert(QStringLiteral("por_nucleo"), nucleos);
    if (!nucleos.isEmpty())
        cpu.insert(QStringLiteral("pct"), limitar(soma / static_cast<double>(nucleos.size()), 0, 100));
    QJsonArray carga;
    for (const QJsonValue& v : cpu.value(QLatin1String("load_avg")).toArray())
        carga.append(std::round(std::max(0.0, v.toDouble() * (1.0 + 0.35 * onda(t, 0.4))) * 100.0) / 100.0);
    cpu.insert(QStringLiteral("load_avg"), carga);
    if (cpu.value(QLatin1String("temp_c")).isDouble())
        cpu.insert(QStringLiteral("temp_c"), std::round((num(cpu, "temp_c") + 4.0 * onda(t, 2.0)) * 10.0) / 10.0);
    r.insert(QStringLiteral("cpu"), cpu);

    QJsonObject memoria = sub(r, "memoria");
    const double total = num(memoria, "total_b");
    const double fracao = std::clamp(num(memoria, "used_b") / std::max(total, 1.0) + 0.06 * onda(t, 0.9), 0.0, 1.0);
    memoria.insert(QStringLiteral("used_b"), std::floor(total * fracao));
    memoria.insert(QStringLiteral("pct"), limitar(fracao * 100.0, 0, 100));
    r.insert(QStringLiteral("memoria"), memoria);

    QJsonObject io = sub(r, "io");
    io.insert(QStringLiteral("read_kbs"), std::round(num(io, "read_kbs") * (1.0 + 0.8 * onda(t, 3.1)) * 10.0) / 10.0);
    io.insert(QStringLiteral("write_kbs"), std::round(num(io, "write_kbs") * (1.0 + 0.8 * onda(t, 4.2)) * 10.0) / 10.0);
    r.insert(QStringLiteral("io"), io);

    QJsonObject rede = sub(r, "rede");
    QJsonArray interfaces;
    double rxTotal = 0;
    double txTotal = 0;
    int i = 0;
    for (const QJsonValue& v : rede.value(QLatin1String("interfaces")).toArray()) {
        QJsonObject itf = v.toObject();
        const double rx = std::max(0.0, num(itf, "rx_kbs") * (1.0 + 0.6 * onda(t, 0.7 * i)));
        const double tx = std::max(0.0, num(itf, "tx_kbs") * (1.0 + 0.6 * onda(t, 0.7 * i + 1.9)));
        itf.insert(QStringLiteral("rx_kbs"), std::round(rx * 10.0) / 10.0);
        itf.insert(QStringLiteral("tx_kbs"), std::round(tx * 10.0) / 10.0);
        itf.insert(QStringLiteral("rx_b"), std::floor(num(itf, "rx_b") + rx * 1024.0 * t));
        itf.insert(QStringLiteral("tx_b"), std::floor(num(itf, "tx_b") + tx * 1024.0 * t));
        rxTotal += rx;
        txTotal += tx;
        interfaces.append(itf);
        ++i;
    }
    rede.insert(QStringLiteral("interfaces"), interfaces);
    rede.insert(QStringLiteral("total"), QJsonObject{{QStringLiteral("rx_kbs"), std::round(rxTotal * 10.0) / 10.0},
                                                     {QStringLiteral("tx_kbs"), std::round(txTotal * 10.0) / 10.0}});
    r.insert(QStringLiteral("rede"), rede);

    QJsonObject conectividade = sub(r, "conectividade");
    QJsonObject conexoes = sub(conectividade, "conexoes");
    const int estab = limitar(num(conexoes, "tcp_estabelecidas") * (1.0 + 0.2 * onda(t, 5.0)), 0, 1 << 30);
    const int udp = limitar(num(conexoes, "udp") * (1.0 + 0.2 * onda(t, 6.0)), 0, 1 << 30);
    const int escutando = limitar(num(conexoes, "tcp_escutando"), 0, 1 << 30);
    conexoes.insert(QStringLiteral("tcp_estabelecidas"), estab);
    conexoes.insert(QStringLiteral("udp"), udp);
    conexoes.insert(QStringLiteral("total"), estab + udp + escutando);
    conectividade.insert(QStringLiteral("conexoes"), conexoes);
    if (conectividade.value(QLatin1String("latencia_inet_ms")).isDouble())
        conectividade.insert(QStringLiteral("latencia_inet_ms"),
                             std::round(std::max(1.0, num(conectividade, "latencia_inet_ms") + 6.0 * onda(t, 2.7)) * 10.0)
                                 / 10.0);
    r.insert(QStringLiteral("conectividade"), conectividade);

    QJsonObject processos = sub(r, "processos");
    QJsonArray topCpu;
    int k = 0;
    for (const QJsonValue& v : processos.value(QLatin1String("top_cpu")).toArray()) {
        QJsonObject p = v.toObject();
        p.insert(QStringLiteral("cpu_pct"),
                 std::round(std::max(0.0, num(p, "cpu_pct") * (1.0 + 0.5 * onda(t, 0.9 * k))) * 10.0) / 10.0);
        topCpu.append(p);
        ++k;
    }
    processos.insert(QStringLiteral("top_cpu"), topCpu);
    r.insert(QStringLiteral("processos"), processos);
    return r;
}

} // namespace

QJsonObject resumoDaMaquina(const Maquina& m)
{
    const QJsonObject e = m.estado();
    const QJsonObject leituras = m.leituras();
    const QJsonObject cpu = sub(e, "cpu");
    const int ncpu = static_cast<int>(cpu.value(QLatin1String("por_nucleo")).toArray().size());
    QJsonObject r;
    r.insert(QStringLiteral("sistema"),
             QJsonObject{{QStringLiteral("hostname"), m.hostname()},
                         {QStringLiteral("modelo"), e.value(QLatin1String("modelo"))},
                         {QStringLiteral("arch"), e.value(QLatin1String("arch"))},
                         {QStringLiteral("data_hora"), m.dataHora()},
                         {QStringLiteral("gateway"), m.gateway()},
                         {QStringLiteral("kernel"), e.value(QLatin1String("kernel"))},
                         {QStringLiteral("ncpu"), ncpu},
                         {QStringLiteral("uptime_sec"), static_cast<double>(m.segundosNoAr())},
                         {QStringLiteral("so"), e.value(QLatin1String("so"))}});

    QJsonObject cpuDoPainel{{QStringLiteral("pct"), leituras.value(QLatin1String("cpu_pct"))},
                            {QStringLiteral("ncpu"), ncpu},
                            {QStringLiteral("por_nucleo"), leituras.value(QLatin1String("por_nucleo"))},
                            {QStringLiteral("load_avg"), leituras.value(QLatin1String("load_avg"))},
                            {QStringLiteral("freq_mhz"), leituras.value(QLatin1String("mhz"))}};
    if (leituras.contains(QLatin1String("temp_c")))
        cpuDoPainel.insert(QStringLiteral("temp_c"), leituras.value(QLatin1String("temp_c")));
    r.insert(QStringLiteral("cpu"), cpuDoPainel);

    const QJsonObject memoria = sub(leituras, "memoria");
    r.insert(QStringLiteral("memoria"), QJsonObject{{QStringLiteral("total_b"), memoria.value(QLatin1String("total_b"))},
                                                    {QStringLiteral("used_b"), memoria.value(QLatin1String("used_b"))},
                                                    {QStringLiteral("pct"), memoria.value(QLatin1String("pct"))}});
    r.insert(QStringLiteral("swap"), leituras.value(QLatin1String("swap")));

    // The busiest five by CPU and by memory, from the one process table.
    const QJsonArray tabela = m.processos();
    const auto topo = [&tabela](const char* chave) {
        QList<QJsonObject> lista;
        for (const QJsonValue& v : tabela)
            lista.append(v.toObject());
        std::stable_sort(lista.begin(), lista.end(), [chave](const QJsonObject& a, const QJsonObject& b) {
            return num(a, chave) > num(b, chave);
        });
        QJsonArray saida;
        for (qsizetype i = 0; i < std::min<qsizetype>(5, lista.size()); ++i)
            saida.append(QJsonObject{{QStringLiteral("pid"), lista.at(i).value(QLatin1String("pid"))},
                                     {QStringLiteral("comando"), lista.at(i).value(QLatin1String("comando"))},
                                     {QLatin1String(chave), lista.at(i).value(QLatin1String(chave))}});
        return saida;
    };
    r.insert(QStringLiteral("processos"), QJsonObject{{QStringLiteral("total"), static_cast<int>(tabela.size())},
                                                      {QStringLiteral("top_cpu"), topo("cpu_pct")},
                                                      {QStringLiteral("top_mem"), topo("mem_pct")}});
    r.insert(QStringLiteral("io"), leituras.value(QLatin1String("io")));

    QJsonArray discos;
    for (const QJsonValue& v : m.volumes()) {
        QJsonObject volume = v.toObject();
        volume.remove(QStringLiteral("dispositivo"));
        discos.append(volume);
    }
    r.insert(QStringLiteral("discos"), discos);

    QJsonArray interfaces;
    double rx = 0;
    double tx = 0;
    for (const QJsonValue& v : m.interfaces()) {
        const QJsonObject i = v.toObject();
        QJsonObject saida;
        for (const char* chave : {"iface", "ip", "mac", "status", "rx_kbs", "tx_kbs", "rx_b", "tx_b"})
            saida.insert(QLatin1String(chave), i.value(QLatin1String(chave)));
        rx += num(i, "rx_kbs");
        tx += num(i, "tx_kbs");
        interfaces.append(saida);
    }
    r.insert(QStringLiteral("rede"),
             QJsonObject{{QStringLiteral("interfaces"), interfaces},
                         {QStringLiteral("total"), QJsonObject{{QStringLiteral("rx_kbs"), std::round(rx * 10.0) / 10.0},
                                                               {QStringLiteral("tx_kbs"), std::round(tx * 10.0) / 10.0}}}});
    r.insert(QStringLiteral("conectividade"), leituras.value(QLatin1String("conectividade")));
    r.insert(QStringLiteral("servicos"), m.servicos());
    return r;
}

QJsonObject resumoInicial()
{
    Maquina parada;
    parada.definirMovimento(false);
    return resumoDaMaquina(parada);
}

QJsonObject estadoInicial()
{
    return {{QStringLiteral("movimento"), true},
            {QStringLiteral("sem_hostname"), false},
            {QStringLiteral("sem_uptime"), false}};
}

QJsonObject estadoDeTeste()
{
    QJsonObject e = estadoInicial();
    e.insert(QStringLiteral("movimento"), false);
    e.insert(QStringLiteral("resumo"), resumoInicial());
    return e;
}

} // namespace painel

namespace {

class Painel : public Ferramenta {
public:
    Painel() : Ferramenta(QStringLiteral("/opt/zuna/bin/Painel"), semente())
    {
        inicio.start();
        verboDeLeitura(QStringLiteral("resumo"), [this](const Pedido& p, QJsonObject& estado) {
            QJsonObject dados;
            if (estado.contains(QLatin1String("resumo"))) {
                dados = estado.value(QLatin1String("resumo")).toObject();
                if (estado.value(QLatin1String("movimento")).toBool())
                    dados = painel::emMovimento(dados, static_cast<double>(inicio.elapsed()) / 1000.0);
            } else {
                dados = painel::resumoDaMaquina(Maquina::de(p));
            }
            // "hostname_muda": the host name reads differently on every
            // read (the read's number in front), as a renamed appliance's.
            if (estado.value(QLatin1String("hostname_muda")).toBool()) {
                QJsonObject sistema = dados.value(QLatin1String("sistema")).toObject();
                sistema.insert(QStringLiteral("hostname"),
                               QString::number(++leiturasDoResumo) + QLatin1Char('-')
                                   + sistema.value(QLatin1String("hostname")).toString());
                dados.insert(QStringLiteral("sistema"), sistema);
            }
            const bool semHostname = estado.value(QLatin1String("sem_hostname")).toBool();
            const bool semUptime = estado.value(QLatin1String("sem_uptime")).toBool();
            if (semHostname || semUptime) {
                QJsonObject sistema = dados.value(QLatin1String("sistema")).toObject();
                if (semHostname)
                    sistema.remove(QStringLiteral("hostname"));
                if (semUptime)
                    sistema.remove(QStringLiteral("uptime_sec"));
                dados.insert(QStringLiteral("sistema"), sistema);
            }
            return ok(dados);
        });
    }

private:
    static const char* semente()
    {
        static const QByteArray texto = QJsonDocument(painel::estadoInicial()).toJson(QJsonDocument::Compact);
        return texto.constData();
    }

    QElapsedTimer inicio;
    int leiturasDoResumo = 0;
};

} // namespace
ZUNA_FABRICA_DE_FERRAMENTA(Painel)
} // namespace zuna::sim
