// Reading of the dashboard summary: one good summary as the fixture, and a
// table of single changes to it, each checked on the field it must affect.
#include "monitoring/Resumo.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include "principal/RegistroDeTestes.h"

#include <functional>
#include <limits>

using zuna::dominio::Resumo;

namespace {

const char* const kResumoBom = R"({
  "sistema": {
    "hostname": "zuna-borda-01", "modelo": "  Zuna Box 4G  ", "arch": "amd64",
    "data_hora": "13/12/2026 07:45:10", "gateway": "192.168.10.1", "kernel": "14.1-ZUNA",
    "ncpu": 4, "uptime_sec": 93784,
    "so": {"tipo": "FreeBSD", "release": "14.1-RELEASE"}
  },
  "cpu": {"pct": 37, "ncpu": 4, "por_nucleo": [10, 59, 60, 85], "load_avg": [0.52, 0.61, 0.7],
          "temp_c": 47.5, "freq_mhz": 2400},
  "memoria": {"total_b": 8589934592, "used_b": 3221225472, "pct": 37},
  "swap": {"total_b": 2147483648, "used_b": 0, "pct": 0},
  "processos": {"total": 142,
    "top_cpu": [{"pid": 812, "comando": "suricata", "cpu_pct": 12.5}, {"pid": 77, "comando": "ntpd", "cpu_pct": 0.3}],
    "top_mem": [{"pid": 900, "comando": "mysqld", "mem_pct": 8.25}]},
  "io": {"read_kbs": 120.5, "write_kbs": 2048},
  "discos": [
    {"montagem": "/", "fs": "zfs", "total_b": 64424509440, "usado_b": 12884901888, "pct": 20, "volumes": 3},
    {"montagem": "/dados", "fs": "ufs", "total_b": 1000, "usado_b": 500, "pct": 50}
  ],
  "rede": {
    "interfaces": [
      {"iface": "em0", "ip": "192.168.10.2", "mac": "00:11:22:33:44:55", "status": "active",
       "rx_kbs": 310.5, "tx_kbs": 40.25, "rx_b": 123456789, "tx_b": 98765}
    ],
    "total": {"rx_kbs": 311.5, "tx_kbs": 41.25}
  },
  "conectividade": {"internet": true, "latencia_gw_ms": 0.8, "latencia_inet_ms": 14.2,
    "conexoes": {"total": 57, "tcp_estabelecidas": 21, "tcp_escutando": 9, "udp": 27}},
  "servicos": [{"nome": "dhcpd", "rotulo": "DHCP", "ativo": true}, {"nome": "unbound", "rotulo": "DNS", "ativo": false}]
})";

QJsonObject fixture()
{
    return QJsonDocument::fromJson(kResumoBom).object();
}

// Replaces (or, with an undefined value, removes) the value at a path such as
// "cpu/pct" or "discos/1/volumes"; numeric steps index arrays.
QJsonValue trocar(const QJsonValue& atual, QStringList caminho, const QJsonValue& novo)
{
    const QString passo = caminho.takeFirst();
    bool indice = false;
    const int i = passo.toInt(&indice);
    if (indice) {
        QJsonArray a = atual.toArray();
        if (caminho.isEmpty()) {
            if (novo.isUndefined())
                a.removeAt(i);
            else
                a[i] = novo;
        } else {
            a[i] = trocar(a.at(i), caminho, novo);
        }
        return a;
    }
    QJsonObject o = atual.toObject();
    if (caminho.isEmpty()) {
        if (novo.isUndefined())
            o.remove(passo);
        else
            o.insert(passo, novo);
    } else {
        o.insert(passo, trocar(o.value(passo), caminho, novo));
    }
    return o;
}

QJsonValue valorJson(const QByteArray& json)
{
    if (json.isEmpty())
        return QJsonValue(QJsonValue::Undefined);
    return QJsonDocument::fromJson("[" + json + "]").array().at(0);
}

using Leitor = std::function<QVariant(const Resumo&)>;

const QHash<QString, Leitor>& campos()
{
    static const QHash<QString, Leitor> mapa = {
        {"valido", [](const Resumo& r) { return QVariant(r.valido); }},
        {"hostname", [](const Resumo& r) { return QVariant(r.hostname); }},
        {"sistemaOperacional", [](const Resumo& r) { return QVariant(r.sistemaOperacional); }},
        {"arquitetura", [](const Resumo& r) { return QVariant(r.arquitetura); }},
        {"modelo", [](const Resumo& r) { return QVariant(r.modelo); }},
        {"dataHora", [](const Resumo& r) { return QVariant(r.dataHora); }},
        {"gateway", [](const Resumo& r) { return QVariant(r.gateway); }},
        {"kernel", [](const Resumo& r) { return QVariant(r.kernel); }},
        {"segundosNoAr", [](const Resumo& r) { return QVariant(r.segundosNoAr); }},
        {"nucleos", [](const Resumo& r) { return QVariant(r.nucleos); }},
        {"cpuPct", [](const Resumo& r) { return QVariant(r.cpuPct); }},
        {"cpuNucleos", [](const Resumo& r) { return QVariant(r.cpuNucleos); }},
        {"cpuPorNucleo", [](const Resumo& r) { return QVariant::fromValue(r.cpuPorNucleo); }},
        {"cargaMedia", [](const Resumo& r) { return QVariant::fromValue(r.cargaMedia); }},
        {"temTemperatura", [](const Resumo& r) { return QVariant(r.temTemperatura); }},
        {"temperaturaC", [](const Resumo& r) { return QVariant(r.temperaturaC); }},
        {"temFrequencia", [](const Resumo& r) { return QVariant(r.temFrequencia); }},
        {"frequenciaMhz", [](const Resumo& r) { return QVariant(r.frequenciaMhz); }},
        {"memTotal", [](const Resumo& r) { return QVariant(r.memTotal); }},
        {"memUsada", [](const Resumo& r) { return QVariant(r.memUsada); }},
        {"memPct", [](const Resumo& r) { return QVariant(r.memPct); }},
        {"swapTotal", [](const Resumo& r) { return QVariant(r.swapTotal); }},
        {"swapUsada", [](const Resumo& r) { return QVariant(r.swapUsada); }},
        {"swapPct", [](const Resumo& r) { return QVariant(r.swapPct); }},
        {"processosTotal", [](const Resumo& r) { return QVariant(r.processosTotal); }},
        {"topCpu", [](const Resumo& r) {
             QStringList l;
             for (const auto& p : r.topCpu)
                 l << QStringLiteral("%1 %2 %3").arg(p.pid).arg(p.comando).arg(p.pct);
             return QVariant(l);
         }},
        {"topMem", [](const Resumo& r) {
             QStringList l;
             for (const auto& p : r.topMem)
                 l << QStringLiteral("%1 %2 %3").arg(p.pid).arg(p.comando).arg(p.pct);
             return QVariant(l);
         }},
        {"ioLeituraKbs", [](const Resumo& r) { return QVariant(r.ioLeituraKbs); }},
        {"ioEscritaKbs", [](const Resumo& r) { return QVariant(r.ioEscritaKbs); }},
        {"discos", [](const Resumo& r) {
             QStringList l;
             for (const auto& d : r.discos)
                 l << QStringLiteral("%1 %2 %3 %4 %5 %6")
                          .arg(d.montagem, d.fs)
                          .arg(d.totalBytes)
                          .arg(d.usadoBytes)
                          .arg(d.pct)
                          .arg(d.volumes);
             return QVariant(l);
         }},
        {"discos.volumes", [](const Resumo& r) {
             QList<int> l;
             for (const auto& d : r.discos)
                 l << d.volumes;
             return QVariant::fromValue(l);
         }},
        {"interfaces", [](const Resumo& r) {
             QStringList l;
             for (const auto& i : r.interfaces)
                 l << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8")
                          .arg(i.iface, i.ip, i.mac, i.status)
                          .arg(i.rxKbs)
                          .arg(i.txKbs)
                          .arg(i.rxBytes)
                          .arg(i.txBytes);
             return QVariant(l);
         }},
        {"redeRxKbs", [](const Resumo& r) { return QVariant(r.redeRxKbs); }},
        {"redeTxKbs", [](const Resumo& r) { return QVariant(r.redeTxKbs); }},
        {"internet", [](const Resumo& r) { return QVariant(r.internet); }},
        {"temLatenciaGw", [](const Resumo& r) { return QVariant(r.temLatenciaGw); }},
        {"latenciaGwMs", [](const Resumo& r) { return QVariant(r.latenciaGwMs); }},
        {"temLatenciaInternet", [](const Resumo& r) { return QVariant(r.temLatenciaInternet); }},
        {"latenciaInternetMs", [](const Resumo& r) { return QVariant(r.latenciaInternetMs); }},
        {"conexoes", [](const Resumo& r) {
             return QVariant(QStringLiteral("%1 %2 %3 %4")
                                 .arg(r.conexoesTotal)
                                 .arg(r.tcpEstabelecidas)
                                 .arg(r.tcpEscutando)
                                 .arg(r.udp));
         }},
        {"servicos", [](const Resumo& r) {
             QStringList l;
             for (const auto& s : r.servicos)
                 l << QStringLiteral("%1 %2 %3").arg(s.nome, s.rotulo, s.ativo ? "sim" : "nao");
             return QVariant(l);
         }},
    };
    return mapa;
}

} // namespace

class TesteResumo : public QObject {
    Q_OBJECT
private slots:
    void leitura_data()
    {
        QTest::addColumn<QString>("caminho");   // empty: the fixture as it is
        QTest::addColumn<QByteArray>("json");   // the new value; empty removes the key
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QVariant>("esperado");

        const QByteArray remover;
        auto linha = [](const char* nome, const QString& caminho, const QByteArray& json, const QString& campo,
                        const QVariant& esperado) {
            QTest::newRow(nome) << caminho << json << campo << esperado;
        };

        // The fixture read whole.
        linha("bom: valido", "", {}, "valido", true);
        linha("bom: hostname", "", {}, "hostname", QString("zuna-borda-01"));
        linha("bom: so", "", {}, "sistemaOperacional", QString("FreeBSD 14.1-RELEASE"));
        linha("bom: arch", "", {}, "arquitetura", QString("amd64"));
        linha("bom: modelo aparado", "", {}, "modelo", QString("Zuna Box 4G"));
        linha("bom: data_hora", "", {}, "dataHora", QString("13/12/2026 07:45:10"));
        linha("bom: gateway", "", {}, "gateway", QString("192.168.10.1"));
        linha("bom: kernel", "", {}, "kernel", QString("14.1-ZUNA"));
        linha("bom: uptime", "", {}, "segundosNoAr", qint64(93784));
        linha("bom: ncpu do sistema", "", {}, "nucleos", 4);
        linha("bom: cpu pct", "", {}, "cpuPct", 37);
        linha("bom: ncpu da cpu", "", {}, "cpuNucleos", 4);
        linha("bom: por nucleo", "", {}, "cpuPorNucleo", QVariant::fromValue(QList<int>{10, 59, 60, 85}));
        linha("bom: load", "", {}, "cargaMedia", QVariant::fromValue(QList<double>{0.52, 0.61, 0.7}));
        linha("bom: temperatura", "", {}, "temperaturaC", 47.5);
        linha("bom: tem temperatura", "", {}, "temTemperatura", true);
        linha("bom: frequencia", "", {}, "frequenciaMhz", 2400);
        linha("bom: memoria total", "", {}, "memTotal", qint64(8589934592));
        linha("bom: memoria usada", "", {}, "memUsada", qint64(3221225472));
        linha("bom: memoria pct", "", {}, "memPct", 37);
        linha("bom: swap total", "", {}, "swapTotal", qint64(2147483648));
        linha("bom: swap usada", "", {}, "swapUsada", qint64(0));
        linha("bom: processos", "", {}, "processosTotal", 142);
        linha("bom: top cpu", "", {}, "topCpu", QStringList{"812 suricata 12.5", "77 ntpd 0.3"});
        linha("bom: top mem le mem_pct", "", {}, "topMem", QStringList{"900 mysqld 8.25"});
        linha("bom: io leitura", "", {}, "ioLeituraKbs", 120.5);
        linha("bom: io escrita", "", {}, "ioEscritaKbs", 2048.0);
        linha("bom: discos", "", {}, "discos",
              QStringList{"/ zfs 64424509440 12884901888 20 3", "/dados ufs 1000 500 50 1"});
        linha("bom: interfaces", "", {}, "interfaces",
              QStringList{"em0 192.168.10.2 00:11:22:33:44:55 active 310.5 40.25 123456789 98765"});
        linha("bom: rede rx", "", {}, "redeRxKbs", 311.5);
        linha("bom: rede tx", "", {}, "redeTxKbs", 41.25);
        linha("bom: internet", "", {}, "internet", true);
        linha("bom: latencia gw", "", {}, "latenciaGwMs", 0.8);
        linha("bom: latencia inet", "", {}, "latenciaInternetMs", 14.2);
        linha("bom: conexoes", "", {}, "conexoes", QString("57 21 9 27"));
        linha("bom: servicos", "", {}, "servicos", QStringList{"dhcpd DHCP sim", "unbound DNS nao"});

        // Whole 32-bit numbers only.
        linha("inteiro: fracionario", "cpu/pct", "37.5", "cpuPct", 0);
        linha("inteiro: texto", "cpu/pct", "\"37\"", "cpuPct", 0);
        linha("inteiro: acima de 32 bits", "processos/total", "3000000000", "processosTotal", 0);
        linha("inteiro: limite de 32 bits", "processos/total", "2147483647", "processosTotal", 2147483647);
        linha("inteiro: negativo", "memoria/pct", "-4", "memPct", -4);
        linha("inteiro: null", "memoria/pct", "null", "memPct", 0);
        linha("inteiro: ausente", "memoria/pct", remover, "memPct", 0);
        linha("inteiro: booleano", "swap/pct", "true", "swapPct", 0);
        linha("inteiro: elemento da lista", "cpu/por_nucleo", "[12, 33.3, \"40\", null, -1]", "cpuPorNucleo",
              QVariant::fromValue(QList<int>{12, 0, 0, 0, -1}));
        linha("inteiro: por_nucleo nao lista", "cpu/por_nucleo", "{\"0\": 5}", "cpuPorNucleo",
              QVariant::fromValue(QList<int>{}));

        // Byte counts: any number, truncated toward zero to 64 bits.
        linha("contagem: expoente", "memoria/total_b", "8.5e9", "memTotal", qint64(8500000000));
        linha("contagem: fracao truncada", "memoria/used_b", "1234.99", "memUsada", qint64(1234));
        linha("contagem: negativa truncada", "memoria/used_b", "-1.9", "memUsada", qint64(-1));
        linha("contagem: texto", "memoria/total_b", "\"8589934592\"", "memTotal", qint64(0));
        linha("contagem: fora de 64 bits fica no limite", "memoria/total_b", "1e30", "memTotal",
              std::numeric_limits<qint64>::max());
        linha("contagem: uptime fracionario", "sistema/uptime_sec", "59.9", "segundosNoAr", qint64(59));
        linha("contagem: uptime ausente", "sistema/uptime_sec", remover, "segundosNoAr", qint64(0));

        // Decimals: any JSON number.
        linha("decimal: texto", "io/read_kbs", "\"120.5\"", "ioLeituraKbs", 0.0);
        linha("decimal: inteiro", "io/read_kbs", "7", "ioLeituraKbs", 7.0);
        linha("decimal: load com lixo", "cpu/load_avg", "[1.5, \"x\", null]", "cargaMedia",
              QVariant::fromValue(QList<double>{1.5, 0.0, 0.0}));

        // Booleans only from JSON true/false.
        linha("flag: numero 1", "conectividade/internet", "1", "internet", true);
        linha("flag: texto true", "conectividade/internet", "\"true\"", "internet", true);
        linha("flag: texto que nao diz", "conectividade/internet", "\"talvez\"", "internet", false);
        linha("flag: false", "conectividade/internet", "false", "internet", false);
        linha("flag: ausente", "conectividade/internet", remover, "internet", false);
        linha("flag: servico com sim", "servicos/1/ativo", "\"sim\"", "servicos", QStringList{"dhcpd DHCP sim", "unbound DNS sim"});

        // Optional numbers.
        linha("opcional: temp null sem flag", "cpu/temp_c", "null", "temTemperatura", false);
        linha("opcional: temp null vale 0", "cpu/temp_c", "null", "temperaturaC", 0.0);
        linha("opcional: temp texto", "cpu/temp_c", "\"47\"", "temTemperatura", false);
        linha("opcional: temp zero presente", "cpu/temp_c", "0", "temTemperatura", true);
        linha("opcional: freq truncada", "cpu/freq_mhz", "2400.9", "frequenciaMhz", 2400);
        linha("opcional: freq presente", "cpu/freq_mhz", "2400.9", "temFrequencia", true);
        linha("opcional: freq ausente", "cpu/freq_mhz", remover, "temFrequencia", false);
        linha("opcional: freq ausente vale 0", "cpu/freq_mhz", remover, "frequenciaMhz", 0);
        linha("opcional: latencia gw ausente", "conectividade/latencia_gw_ms", remover, "temLatenciaGw", false);
        linha("opcional: latencia inet null", "conectividade/latencia_inet_ms", "null", "temLatenciaInternet",
              false);
        linha("opcional: latencia inet presente", "conectividade/latencia_inet_ms", "3", "temLatenciaInternet", true);

        // Texts.
        linha("texto: kernel hifen", "sistema/kernel", "\"-\"", "kernel", QString());
        linha("texto: kernel com hifen dentro", "sistema/kernel", "\"14-ZUNA\"", "kernel", QString("14-ZUNA"));
        linha("texto: so so tipo", "sistema/so", "{\"tipo\": \"FreeBSD\"}", "sistemaOperacional",
              QString("FreeBSD"));
        linha("texto: so ausente", "sistema/so", remover, "sistemaOperacional", QString());
        linha("texto: so so release", "sistema/so", "{\"release\": \"14.1\"}", "sistemaOperacional", QString("14.1"));
        linha("texto: numero nao vira texto", "sistema/gateway", "10", "gateway", QString());
        linha("texto: data_hora sem mudanca", "sistema/data_hora", "\" 13/12 \"", "dataHora", QString(" 13/12 "));

        // Disks: the tool's spelling "usado_b"; "volumes" never below 1.
        linha("disco: used_b nao e lido", "discos/1", "{\"montagem\": \"/x\", \"used_b\": 500}", "discos",
              QStringList{"/ zfs 64424509440 12884901888 20 3", "/x  0 0 0 1"});
        linha("disco: volumes 0", "discos/0/volumes", "0", "discos.volumes", QVariant::fromValue(QList<int>{1, 1}));
        linha("disco: volumes negativo", "discos/0/volumes", "-3", "discos.volumes",
              QVariant::fromValue(QList<int>{1, 1}));
        linha("disco: volumes 4", "discos/0/volumes", "4", "discos.volumes", QVariant::fromValue(QList<int>{4, 1}));
        linha("disco: volumes fracionario", "discos/0/volumes", "2.5", "discos.volumes",
              QVariant::fromValue(QList<int>{1, 1}));
        linha("disco: elemento nao objeto vira entrada vazia", "discos/1", "\"/dados\"", "discos",
              QStringList{"/ zfs 64424509440 12884901888 20 3", "  0 0 0 1"});

        // Objects in the wrong place or of the wrong type.
        linha("objeto: conexoes no topo nao e lido", "conectividade/conexoes", remover, "conexoes",
              QString("0 0 0 0"));
        linha("objeto: cpu como texto", "cpu", "\"37\"", "cpuPct", 0);
        linha("objeto: rede sem total", "rede/total", remover, "redeRxKbs", 0.0);
        linha("objeto: interfaces como objeto", "rede/interfaces", "{\"iface\": \"em0\"}", "interfaces",
              QStringList{});
        linha("objeto: processo nao objeto", "processos/top_cpu", "[7]", "topCpu", QStringList{"0  0"});

        // Validity: a non-empty host name.
        linha("valido: hostname vazio", "sistema/hostname", "\"\"", "valido", false);
        linha("valido: hostname numero", "sistema/hostname", "5", "valido", false);
        linha("valido: sem sistema", "sistema", remover, "valido", false);
        linha("valido: sem hostname, resto lido", "sistema/hostname", remover, "cpuPct", 37);
        linha("valido: hostname de espacos", "sistema/hostname", "\" \"", "valido", true);
    }

    void leitura()
    {
        QFETCH(QString, caminho);
        QFETCH(QByteArray, json);
        QFETCH(QString, campo);
        QFETCH(QVariant, esperado);

        QJsonObject dados = fixture();
        QVERIFY(!dados.isEmpty());
        if (!caminho.isEmpty()) {
            if (caminho == QLatin1String("conectividade/conexoes")) {
                // Moved to the top level of dados, where it does not belong.
                dados.insert("conexoes", dados.value("conectividade").toObject().value("conexoes"));
            }
            dados = trocar(dados, caminho.split('/'), valorJson(json)).toObject();
        }
        const Resumo r = Resumo::doJson(dados);
        QVERIFY2(campos().contains(campo), qPrintable(campo));
        const QVariant obtido = campos().value(campo)(r);
        QCOMPARE(obtido, esperado);
    }

    void dadosVaziosDaoRegistroPadrao()
    {
        const Resumo r = Resumo::doJson({});
        const Resumo padrao;
        QVERIFY(!r.valido);
        for (auto it = campos().cbegin(); it != campos().cend(); ++it)
            QVERIFY2(it.value()(r) == it.value()(padrao), qPrintable(it.key()));
        QCOMPARE(padrao.segundosNoAr, qint64(0));
        QVERIFY(padrao.hostname.isEmpty() && padrao.discos.isEmpty() && !padrao.internet);
    }

    void comandoFixoSemAspas()
    {
        QCOMPARE(QString::fromLatin1(zuna::dominio::kComandoResumo), QStringLiteral("/opt/zuna/bin/Painel resumo"));
    }
};

ZUNA_TESTE_GUILESS_MAIN(tst_resumo, TesteResumo)
#include "tst_resumo.moc"
