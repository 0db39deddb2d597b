// The readers of the resources tool's replies: one table per record. Each row
// gives a reply's `dados`, whether the record is valid, and one field (by
// name) with the value it must hold.

#include "monitoring/Processos.h"
#include "monitoring/Recursos.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include "principal/RegistroDeTestes.h"
#include <QVariant>

#include <functional>
#include <map>

using namespace zuna::dominio;
using namespace zuna::dominio::recursos;

namespace {

QJsonObject json(const QByteArray& texto)
{
    QJsonParseError erro{};
    const QJsonDocument doc = QJsonDocument::fromJson(texto, &erro);
    if (erro.error != QJsonParseError::NoError)
        qFatal("JSON de teste inválido: %s", texto.constData());
    return doc.object();
}

QVariant talvez(const TalvezNumero& n)
{
    return n.tem ? QVariant(n.valor) : QVariant();
}

template <typename T>
QVariant lista(const QList<T>& l)
{
    QVariantList saida;
    for (const T& v : l)
        saida.append(QVariant::fromValue(v));
    return saida;
}

QString temperaturas(const QList<Temperatura>& l)
{
    QStringList partes;
    for (const Temperatura& t : l)
        partes << QStringLiteral("%1=%2").arg(t.nome).arg(t.celsius);
    return partes.join(QLatin1Char(';'));
}

// Looks a field up by name; fails the test for a name the table does not know.
template <typename R>
QVariant valorDoCampo(const std::map<QString, std::function<QVariant(const R&)>>& campos, const R& r, const QString& nome)
{
    const auto it = campos.find(nome);
    if (it == campos.end()) {
        qWarning("campo desconhecido no teste: %s", qPrintable(nome));
        return QStringLiteral("<campo desconhecido>");
    }
    return it->second(r);
}

void colunas()
{
    QTest::addColumn<QByteArray>("dados");
    QTest::addColumn<bool>("valido");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QVariant>("esperado");
}

// QVariant(int 0) and QVariant(qint64 0) differ in type; compare as text or
// as number where both sides are numbers.
bool iguais(const QVariant& a, const QVariant& b)
{
    if (a.isValid() != b.isValid())
        return false;
    if (!a.isValid())
        return true;
    const bool numA = a.canConvert<double>() && a.typeId() != QMetaType::QString && a.typeId() != QMetaType::QVariantList;
    const bool numB = b.canConvert<double>() && b.typeId() != QMetaType::QString && b.typeId() != QMetaType::QVariantList;
    if (numA && numB)
        return a.toDouble() == b.toDouble();
    if (a.typeId() == QMetaType::QVariantList && b.typeId() == QMetaType::QVariantList) {
        const QVariantList la = a.toList();
        const QVariantList lb = b.toList();
        if (la.size() != lb.size())
            return false;
        for (qsizetype i = 0; i < la.size(); ++i)
            if (!iguais(la.at(i), lb.at(i)))
                return false;
        return true;
    }
    return a == b;
}

#define CONFERIR(obtido, esperado)                                                                                \
    do {                                                                                                          \
        const QVariant o_ = (obtido);                                                                             \
        if (!iguais(o_, esperado))                                                                                \
            QFAIL(qPrintable(QStringLiteral("obtido %1, esperado %2")                                            \
                                 .arg(QString::fromUtf8(QJsonDocument::fromVariant(QVariantList{o_}).toJson(     \
                                          QJsonDocument::Compact)),                                               \
                                      QString::fromUtf8(QJsonDocument::fromVariant(QVariantList{esperado})       \
                                                            .toJson(QJsonDocument::Compact)))));                  \
    } while (0)

QVariantList nums(std::initializer_list<double> l)
{
    QVariantList s;
    for (double d : l)
        s.append(d);
    return s;
}

} // namespace

class TesteLeiturasDeRecursos : public QObject {
    Q_OBJECT
private slots:
    void resumo_data()
    {
        colunas();
        const QByteArray completo = R"({"cpu_pct":37,"ncpu":4,"cpu_por_nucleo":[10,20.5,"x",40],
            "load_avg":[0.5,1,"2"],"mem":{"total_b":8589934592,"used_b":4294967296.9,"free_b":1024,
            "cache_b":2048,"wired_b":4096,"pct":50},"swap":{"total_b":2147483648,"used_b":0,"pct":0},
            "procs":123,"uptime_sec":90061,"io":{"read_kbs":12.5,"write_kbs":3},
            "rede":[{"iface":"em0","rx_kbs":100.5,"tx_kbs":20,"rx_b":1000,"tx_b":2000},
                    {"iface":"","rx_kbs":999,"tx_kbs":999},7,{"iface":"em1","rx_kbs":0.5,"tx_kbs":1}],
            "latency_ms":12})";
        QTest::newRow("vazio é inválido") << QByteArray("{}") << false << "nucleos" << QVariant(0);
        QTest::newRow("sem ncpu é inválido") << QByteArray(R"({"cpu_pct":12})") << false << "cpuPct" << QVariant(0);
        QTest::newRow("ncpu nulo vale") << QByteArray(R"({"ncpu":null})") << true << "nucleos" << QVariant(0);
        QTest::newRow("ncpu texto vale, 0") << QByteArray(R"({"ncpu":"4"})") << true << "nucleos" << QVariant(0);
        QTest::newRow("cpu_pct inteiro") << completo << true << "cpuPct" << QVariant(37);
        QTest::newRow("cpu_pct fracionário é 0") << QByteArray(R"({"ncpu":2,"cpu_pct":12.5})") << true << "cpuPct"
                                                 << QVariant(0);
        QTest::newRow("cpu_pct acima de 32 bits é 0")
            << QByteArray(R"({"ncpu":2,"cpu_pct":4294967296})") << true << "cpuPct" << QVariant(0);
        QTest::newRow("por núcleo mantém todos, não inteiros viram 0")
            << completo << true << "cpuPorNucleo" << QVariant(nums({10, 0, 0, 40}));
        QTest::newRow("carga média, texto vira 0") << completo << true << "cargaMedia" << QVariant(nums({0.5, 1, 0}));
        QTest::newRow("memória total") << completo << true << "memTotal" << QVariant(qint64(8589934592));
        QTest::newRow("memória usada truncada") << completo << true << "memUsada" << QVariant(qint64(4294967296));
        QTest::newRow("memória livre/cache/wired") << completo << true << "memOutros" << QVariant("1024/2048/4096");
        QTest::newRow("memória pct") << completo << true << "memPct" << QVariant(50);
        QTest::newRow("mem em texto é vazio") << QByteArray(R"({"ncpu":1,"mem":"8G"})") << true << "memTotal"
                                              << QVariant(0);
        QTest::newRow("swap") << completo << true << "swap" << QVariant("2147483648/0/0");
        QTest::newRow("swap com chaves da ferramenta")
            << QByteArray(R"({"ncpu":1,"swap":{"total_b":10,"used_b":4,"pct":40,"used":9}})") << true << "swap"
            << QVariant("10/4/40");
        QTest::newRow("processos") << completo << true << "processos" << QVariant(123);
        QTest::newRow("segundos no ar") << completo << true << "segundosNoAr" << QVariant(90061);
        QTest::newRow("contagem negativa truncada rumo ao zero")
            << QByteArray(R"({"ncpu":1,"uptime_sec":-3.7})") << true << "segundosNoAr" << QVariant(-3);
        QTest::newRow("contagem enorme satura") << QByteArray(R"({"ncpu":1,"uptime_sec":1e30})") << true
                                                << "segundosNoAr" << QVariant(std::numeric_limits<qint64>::max());
        QTest::newRow("io") << completo << true << "io" << QVariant("12.5/3");
        QTest::newRow("rede pula iface vazio e não-objeto") << completo << true << "rede" << QVariant("em0,em1");
        QTest::newRow("rede bytes") << completo << true << "redeBytes" << QVariant("1000/2000");
        QTest::newRow("rede conta os deixados de fora") << completo << true << "redeIlegiveis" << QVariant(2);
        QTest::newRow("rede que não é lista conta um")
            << QByteArray(R"({"ncpu":1,"rede":"em0"})") << true << "redeIlegiveis" << QVariant(1);
        QTest::newRow("rede ausente não conta") << QByteArray(R"({"ncpu":1})") << true << "redeIlegiveis"
                                                << QVariant(0);
        QTest::newRow("total rx soma só os mantidos") << completo << true << "totalRxKbs" << QVariant(101.0);
        QTest::newRow("total tx soma só os mantidos") << completo << true << "totalTxKbs" << QVariant(21.0);
        QTest::newRow("total rx sem interfaces") << QByteArray(R"({"ncpu":1})") << true << "totalRxKbs"
                                                 << QVariant(0.0);
        QTest::newRow("latência número") << completo << true << "latenciaMs" << QVariant(12.0);
        QTest::newRow("latência texto é ausente") << QByteArray(R"({"ncpu":1,"latency_ms":"12"})") << true
                                                  << "latenciaMs" << QVariant();
        QTest::newRow("latência ausente") << QByteArray(R"({"ncpu":1})") << true << "latenciaMs" << QVariant();
    }
    void resumo()
    {
        QFETCH(QByteArray, dados);
        QFETCH(bool, valido);
        QFETCH(QString, campo);
        QFETCH(QVariant, esperado);
        static const std::map<QString, std::function<QVariant(const recursos::Resumo&)>> campos = {
            {"cpuPct", [](const recursos::Resumo& r) { return QVariant(r.cpuPct); }},
            {"nucleos", [](const recursos::Resumo& r) { return QVariant(r.nucleos); }},
            {"cpuPorNucleo", [](const recursos::Resumo& r) { return lista(r.cpuPorNucleo); }},
            {"cargaMedia", [](const recursos::Resumo& r) { return lista(r.cargaMedia); }},
            {"memTotal", [](const recursos::Resumo& r) { return QVariant(r.memTotal); }},
            {"memUsada", [](const recursos::Resumo& r) { return QVariant(r.memUsada); }},
            {"memOutros",
             [](const recursos::Resumo& r) { return QVariant(QStringLiteral("%1/%2/%3").arg(r.memLivre).arg(r.memCache).arg(r.memWired)); }},
            {"memPct", [](const recursos::Resumo& r) { return QVariant(r.memPct); }},
            {"swap",
             [](const recursos::Resumo& r) {
                 return QVariant(QStringLiteral("%1/%2/%3").arg(r.swap.total).arg(r.swap.usada).arg(r.swap.pct));
             }},
            {"processos", [](const recursos::Resumo& r) { return QVariant(r.processos); }},
            {"segundosNoAr", [](const recursos::Resumo& r) { return QVariant(r.segundosNoAr); }},
            {"io", [](const recursos::Resumo& r) { return QVariant(QStringLiteral("%1/%2").arg(r.ioLeituraKbs).arg(r.ioEscritaKbs)); }},
            {"rede",
             [](const recursos::Resumo& r) {
                 QStringList nomes;
                 for (const TrafegoDeInterface& t : r.rede)
                     nomes << t.iface;
                 return QVariant(nomes.join(QLatin1Char(',')));
             }},
            {"redeBytes",
             [](const recursos::Resumo& r) {
                 return r.rede.isEmpty() ? QVariant()
                                         : QVariant(QStringLiteral("%1/%2").arg(r.rede[0].rxBytes).arg(r.rede[0].txBytes));
             }},
            {"redeIlegiveis", [](const recursos::Resumo& r) { return QVariant(int(r.redeIlegiveis)); }},
            {"totalRxKbs", [](const recursos::Resumo& r) { return QVariant(r.totalRxKbs()); }},
            {"totalTxKbs", [](const recursos::Resumo& r) { return QVariant(r.totalTxKbs()); }},
            {"latenciaMs", [](const recursos::Resumo& r) { return talvez(r.latenciaMs); }},
        };
        const recursos::Resumo r = recursos::Resumo::doJson(json(dados));
        QCOMPARE(r.valido, valido);
        CONFERIR(valorDoCampo(campos, r, campo), esperado);
    }

    void detalhes_data()
    {
        colunas();
        const QByteArray completo = R"({"hostname":"zuna01","os":{"tipo":"FreeBSD","release":"14.1-RELEASE"},
            "kernel":"GENERIC","arch":"amd64","cpu":{"modelo":"  Intel Xeon  ","nucleos":8,
            "freqs":[{"nucleo":0,"mhz":2400},{"nucleo":1},"x"]},"mem_total_b":17179869184,
            "swap_total_b":4294967296,"temp_c":41.5,
            "discos":[{"dev":"ada0","label":"SSD","tamanho_b":512110190592},{"dev":"","label":"fantasma"},
                      {"dev":"cd0","tamanho_b":0}],
            "usb":["Teclado","Mouse",3,null]})";
        QTest::newRow("vazio") << QByteArray("{}") << false << "hostname" << QVariant(QString());
        QTest::newRow("hostname número é inválido mesmo com o resto")
            << QByteArray(R"({"hostname":5,"kernel":"GENERIC","arch":"amd64","mem_total_b":10})") << false
            << "kernel" << QVariant(QString());
        QTest::newRow("hostname vazio é inválido") << QByteArray(R"({"hostname":"","arch":"amd64"})") << false
                                                   << "arquitetura" << QVariant(QString());
        QTest::newRow("hostname") << completo << true << "hostname" << QVariant("zuna01");
        QTest::newRow("sistema") << completo << true << "sistemaOperacional" << QVariant("FreeBSD 14.1-RELEASE");
        QTest::newRow("sistema sem release, sem espaço sobrando")
            << QByteArray(R"({"hostname":"h","os":{"tipo":"FreeBSD","release":""}})") << true << "sistemaOperacional"
            << QVariant("FreeBSD");
        QTest::newRow("sistema sem os") << QByteArray(R"({"hostname":"h"})") << true << "sistemaOperacional"
                                        << QVariant(QString());
        QTest::newRow("kernel e arquitetura") << completo << true << "kernelArch" << QVariant("GENERIC/amd64");
        QTest::newRow("modelo aparado") << completo << true << "cpuModelo" << QVariant("Intel Xeon");
        QTest::newRow("núcleos dentro de cpu") << completo << true << "nucleos" << QVariant(8);
        QTest::newRow("frequências mantém todas") << completo << true << "frequencias"
                                                  << QVariant("0:2400;1:-;0:-");
        QTest::newRow("memória e swap") << completo << true << "memSwap" << QVariant("17179869184/4294967296");
        QTest::newRow("temperatura") << completo << true << "temperaturaC" << QVariant(41.5);
        QTest::newRow("temperatura ausente") << QByteArray(R"({"hostname":"h"})") << true << "temperaturaC"
                                             << QVariant();
        QTest::newRow("discos pula dev vazio") << completo << true << "discos"
                                               << QVariant("ada0:SSD:512110190592;cd0::0");
        QTest::newRow("usb só textos") << completo << true << "usb" << QVariant("Teclado;Mouse");
    }
    void detalhes()
    {
        QFETCH(QByteArray, dados);
        QFETCH(bool, valido);
        QFETCH(QString, campo);
        QFETCH(QVariant, esperado);
        static const std::map<QString, std::function<QVariant(const Detalhes&)>> campos = {
            {"hostname", [](const Detalhes& r) { return QVariant(r.hostname); }},
            {"sistemaOperacional", [](const Detalhes& r) { return QVariant(r.sistemaOperacional); }},
            {"kernel", [](const Detalhes& r) { return QVariant(r.kernel); }},
            {"arquitetura", [](const Detalhes& r) { return QVariant(r.arquitetura); }},
            {"kernelArch", [](const Detalhes& r) { return QVariant(r.kernel + QLatin1Char('/') + r.arquitetura); }},
            {"cpuModelo", [](const Detalhes& r) { return QVariant(r.cpuModelo); }},
            {"nucleos", [](const Detalhes& r) { return QVariant(r.nucleos); }},
            {"frequencias",
             [](const Detalhes& r) {
                 QStringList s;
                 for (const FrequenciaDeNucleo& f : r.frequencias)
                     s << QStringLiteral("%1:%2").arg(f.nucleo).arg(f.mhz.tem ? QString::number(f.mhz.valor)
                                                                               : QStringLiteral("-"));
                 return QVariant(s.join(QLatin1Char(';')));
             }},
            {"memSwap", [](const Detalhes& r) { return QVariant(QStringLiteral("%1/%2").arg(r.memTotal).arg(r.swapTotal)); }},
            {"temperaturaC", [](const Detalhes& r) { return talvez(r.temperaturaC); }},
            {"discos",
             [](const Detalhes& r) {
                 QStringList s;
                 for (const DiscoFisico& d : r.discos)
                     s << QStringLiteral("%1:%2:%3").arg(d.dev, d.rotulo).arg(d.tamanhoBytes);
                 return QVariant(s.join(QLatin1Char(';')));
             }},
            {"usb", [](const Detalhes& r) { return QVariant(r.usb.join(QLatin1Char(';'))); }},
        };
        const Detalhes r = Detalhes::doJson(json(dados));
        QCOMPARE(r.valido, valido);
        CONFERIR(valorDoCampo(campos, r, campo), esperado);
    }

    void memoria_data()
    {
        colunas();
        const QByteArray completo = R"({"total_b":1000,"active_b":100,"inactive_b":200,"wired_b":300,
            "cache_b":50,"free_b":350,"used_b":400,"pct":40,"swap":{"total_b":0,"used_b":0,"pct":0},
            "top_mem":[{"pid":12,"comando":"mysqld","args":"--x","mem_pct":12.34,"rss_b":5000},"lixo",
                       {"pid":"7","comando":"<a&b>"}]})";
        QTest::newRow("sem total_b é inválido mesmo com top_mem")
            << QByteArray(R"({"top_mem":[{"pid":1}],"used_b":3})") << false << "topMem" << QVariant(QString());
        QTest::newRow("total_b nulo vale") << QByteArray(R"({"total_b":null})") << true << "total" << QVariant(0);
        QTest::newRow("números") << completo << true << "numeros" << QVariant("1000/100/200/300/50/350/400/40");
        QTest::newRow("swap") << completo << true << "swap" << QVariant("0/0/0");
        QTest::newRow("top_mem mantém todos em ordem") << completo << true << "topMem"
                                                       << QVariant("12:mysqld:--x:12.34:5000;0:::0:0;0:<a&b>::0:0");
    }
    void memoria()
    {
        QFETCH(QByteArray, dados);
        QFETCH(bool, valido);
        QFETCH(QString, campo);
        QFETCH(QVariant, esperado);
        static const std::map<QString, std::function<QVariant(const Memoria&)>> campos = {
            {"total", [](const Memoria& r) { return QVariant(r.total); }},
            {"numeros",
             [](const Memoria& r) {
                 return QVariant(QStringLiteral("%1/%2/%3/%4/%5/%6/%7/%8")
                                     .arg(r.total)
                                     .arg(r.ativa)
                                     .arg(r.inativa)
                                     .arg(r.wired)
                                     .arg(r.cache)
                                     .arg(r.livre)
                                     .arg(r.usada)
                                     .arg(r.pct));
             }},
            {"swap",
             [](const Memoria& r) {
                 return QVariant(QStringLiteral("%1/%2/%3").arg(r.swap.total).arg(r.swap.usada).arg(r.swap.pct));
             }},
            {"topMem",
             [](const Memoria& r) {
                 QStringList s;
                 for (const ProcessoDeMemoria& p : r.topMem)
                     s << QStringLiteral("%1:%2:%3:%4:%5").arg(p.pid).arg(p.comando, p.args).arg(p.memPct).arg(p.rssBytes);
                 return QVariant(s.join(QLatin1Char(';')));
             }},
        };
        const Memoria r = Memoria::doJson(json(dados));
        QCOMPARE(r.valido, valido);
        CONFERIR(valorDoCampo(campos, r, campo), esperado);
    }

    void discosIo_data()
    {
        colunas();
        const QByteArray completo = R"({"devices":[{"dev":"ada0","tps":12,"read_kbs":1.5,"write_kbs":"2",
            "busy_pct":12.345},{"dev":""},{"tps":1}],
            "montagens":[{"mount":"/","fs":"zfs","total_b":100,"used_b":85,"pct":85},{"mount":""},
                         {"mount":"/var","pct":60.5}]})";
        QTest::newRow("devices vazio vale, listas vazias")
            << QByteArray(R"({"devices":[]})") << true << "tudo" << QVariant(QStringLiteral("|"));
        QTest::newRow("devices texto é inválido")
            << QByteArray(R"({"devices":"x","montagens":[{"mount":"/"}]})") << false << "tudo" << QVariant("|");
        QTest::newRow("sem devices ignora montagens")
            << QByteArray(R"({"montagens":[{"mount":"/"}]})") << false << "tudo" << QVariant("|");
        QTest::newRow("dispositivos pulam dev vazio") << completo << true << "dispositivos"
                                                      << QVariant("ada0:12:1.5:0:12.345");
        QTest::newRow("montagens pulam mount vazio") << completo << true << "montagens"
                                                     << QVariant("/:zfs:100:85:85;/var::0:0:0");
    }
    void discosIo()
    {
        QFETCH(QByteArray, dados);
        QFETCH(bool, valido);
        QFETCH(QString, campo);
        QFETCH(QVariant, esperado);
        const auto dispositivos = [](const DiscosIo& r) {
            QStringList s;
            for (const DispositivoIo& d : r.dispositivos)
                s << QStringLiteral("%1:%2:%3:%4:%5").arg(d.dev).arg(d.tps).arg(d.leituraKbs).arg(d.escritaKbs).arg(d.ocupadoPct);
            return s.join(QLatin1Char(';'));
        };
        const auto montagens = [](const DiscosIo& r) {
            QStringList s;
            for (const Montagem& m : r.montagens)
                s << QStringLiteral("%1:%2:%3:%4:%5").arg(m.ponto, m.fs).arg(m.totalBytes).arg(m.usadoBytes).arg(m.pct);
            return s.join(QLatin1Char(';'));
        };
        const std::map<QString, std::function<QVariant(const DiscosIo&)>> campos = {
            {"dispositivos", [&](const DiscosIo& r) { return QVariant(dispositivos(r)); }},
            {"montagens", [&](const DiscosIo& r) { return QVariant(montagens(r)); }},
            {"tudo", [&](const DiscosIo& r) { return QVariant(dispositivos(r) + QLatin1Char('|') + montagens(r)); }},
        };
        const DiscosIo r = DiscosIo::doJson(json(dados));
        QCOMPARE(r.valido, valido);
        CONFERIR(valorDoCampo(campos, r, campo), esperado);
    }

    void sensores_data()
    {
        QTest::addColumn<QByteArray>("dados");
        QTest::addColumn<bool>("valido");
        QTest::addColumn<QString>("cpu");
        QTest::addColumn<QString>("acpi");
        QTest::newRow("nenhuma lista") << QByteArray(R"({"cpu_temps":"x","acpi_temps":null})") << false << ""
                                       << "";
        QTest::newRow("número nu e objeto nomeado, sem acpi")
            << QByteArray(R"({"cpu_temps":[45.5,{"nome":"core1","temp_c":47}]})") << true << "0=45.5;core1=47"
            << "";
        QTest::newRow("acpi com só temp_c recebe o índice")
            << QByteArray(R"({"acpi_temps":[{"temp_c":30}]})") << true << "" << "0=30";
        QTest::newRow("índice conta a posição, não os sem nome")
            << QByteArray(R"({"cpu_temps":[{"nome":"a","temp_c":1},"quente",{"nome":"","temp_c":3}]})") << true
            << "a=1;1=0;2=3" << "";
        QTest::newRow("acpi lista e cpu texto") << QByteArray(R"({"cpu_temps":"x","acpi_temps":[]})") << true << ""
                                                << "";
    }
    void sensores()
    {
        QFETCH(QByteArray, dados);
        QFETCH(bool, valido);
        QFETCH(QString, cpu);
        QFETCH(QString, acpi);
        const Sensores r = Sensores::doJson(json(dados));
        QCOMPARE(r.valido, valido);
        QCOMPARE(temperaturas(r.cpu), cpu);
        QCOMPARE(temperaturas(r.acpi), acpi);
    }

    void rede_data()
    {
        QTest::addColumn<QByteArray>("dados");
        QTest::addColumn<bool>("valido");
        QTest::addColumn<QString>("interfaces");
        QTest::addColumn<qsizetype>("ilegiveis"); // elements left out
        QTest::newRow("lista vazia vale") << QByteArray(R"({"interfaces":[]})") << true << "" << qsizetype(0);
        QTest::newRow("nula não vale") << QByteArray(R"({"interfaces":null})") << false << "" << qsizetype(0);
        QTest::newRow("ausente não vale") << QByteArray(R"({})") << false << "" << qsizetype(0);
        QTest::newRow("pula iface vazio e não-objetos")
            << QByteArray(R"({"interfaces":[{"iface":""},"em9",{"iface":"lo0"}]})") << true
            << "lo0||||||0|0|0|0|0|0|0|0|0|0" << qsizetype(2);
        QTest::newRow("nenhuma com nome não vale")
            << QByteArray(R"({"interfaces":[{"iface":""},{"ip":"10.0.0.1"}]})") << false << "" << qsizetype(2);
        QTest::newRow("todas as chaves da ferramenta")
            << QByteArray(R"({"interfaces":[{"iface":"em0","ip":"10.0.0.1","ipv6":"fe80::1","mac":"00:11",
                 "media":"1000baseT","status":"active","mtu":1500,"rx_b":1,"tx_b":2,"rx_pkts":3,"tx_pkts":4,
                 "rx_err":5,"tx_err":6,"drops":7,"rx_kbs":8.5,"tx_kbs":9}]})")
            << true << "em0|10.0.0.1|fe80::1|00:11|1000baseT|active|1500|1|2|3|4|5|6|7|8.5|9" << qsizetype(0);
        QTest::newRow("mtu fracionário é 0")
            << QByteArray(R"({"interfaces":[{"iface":"em0","mtu":1500.5,"rx_b":"9"}]})") << true
            << "em0||||||0|0|0|0|0|0|0|0|0|0" << qsizetype(0);
    }
    void rede()
    {
        QFETCH(QByteArray, dados);
        QFETCH(bool, valido);
        QFETCH(QString, interfaces);
        QFETCH(qsizetype, ilegiveis);
        leitura::ListaLida<InterfaceRede> lista;
        QCOMPARE(InterfaceRede::listaDoJson(json(dados), &lista), valido);
        QCOMPARE(lista.ilegiveis, ilegiveis);
        QStringList s;
        for (const InterfaceRede& i : lista) {
            s << QStringLiteral("%1|%2|%3|%4|%5|%6").arg(i.iface, i.ip, i.ipv6, i.mac, i.midia, i.estado)
                     + QStringLiteral("|%1|%2|%3|%4|%5|%6|%7|%8|%9")
                           .arg(i.mtu)
                           .arg(i.rxBytes)
                           .arg(i.txBytes)
                           .arg(i.rxPacotes)
                           .arg(i.txPacotes)
                           .arg(i.rxErros)
                           .arg(i.txErros)
                           .arg(i.descartes)
                           .arg(i.rxKbs)
                     + QStringLiteral("|%1").arg(i.txKbs);
        }
        QCOMPARE(s.join(QLatin1Char(';')), interfaces);
    }

    void listaDeProcessos_data()
    {
        QTest::addColumn<QByteArray>("dados");
        QTest::addColumn<bool>("valido");
        QTest::addColumn<QString>("pids");
        QTest::newRow("vazia vale") << QByteArray(R"({"processos":[]})") << true << "";
        QTest::newRow("nula não vale") << QByteArray(R"({"processos":null})") << false << "";
        QTest::newRow("objeto não vale") << QByteArray(R"({"processos":{"pid":1}})") << false << "";
        QTest::newRow("pid zero, negativo, ausente, fracionário saem; em texto é o número")
            << QByteArray(R"({"processos":[{"pid":0},{"pid":-4},{"pid":"9"},{},{"pid":2.5},"x",{"pid":31}]})")
            << true << "9,31";
        QTest::newRow("ordem da ferramenta") << QByteArray(R"({"processos":[{"pid":9},{"pid":3},{"pid":700}]})")
                                             << true << "9,3,700";
    }
    void listaDeProcessos()
    {
        QFETCH(QByteArray, dados);
        QFETCH(bool, valido);
        QFETCH(QString, pids);
        const ListaProcessos r = ListaProcessos::doJson(json(dados));
        QCOMPARE(r.valido, valido);
        QStringList s;
        for (const Processo& p : r.processos)
            s << QString::number(p.pid);
        QCOMPARE(s.join(QLatin1Char(',')), pids);
    }

    void processo_data()
    {
        colunas();
        const QByteArray completo = R"({"pid":812,"ppid":1,"user":"root","estado":"S","tty":"-",
            "comando":"nginx","args":"nginx: master","cpu_pct":3,"mem_pct":1.25,"rss_b":1048576.7,
            "vsz_b":2097152,"tempo":125,"nice":-5,"prioridade":20,"threads":4,"fds":31,"wchan":"kqread"})";
        QTest::newRow("pid zero é inválido") << QByteArray(R"({"pid":0,"threads":3})") << false << "threads"
                                             << QVariant(0);
        QTest::newRow("pid texto não numérico é inválido") << QByteArray(R"({"pid":"x812"})") << false << "pid"
                                                          << QVariant(0);
        QTest::newRow("só pid e threads") << QByteArray(R"({"pid":5,"threads":2})") << true << "tudo"
                                          << QVariant("5|0||||||0|0|0|0|0|0|0|2|0|");
        QTest::newRow("todas as chaves") << completo << true << "tudo"
                                         << QVariant("812|1|root|S|-|nginx|nginx: master|3|1.25|1048576|2097152|125|"
                                                     "-5|20|4|31|kqread");
        QTest::newRow("cpu_pct inteiro vira 3.0") << completo << true << "cpuPct" << QVariant(3.0);
        QTest::newRow("nice fracionário é 0") << QByteArray(R"({"pid":5,"nice":2.5})") << true << "nice"
                                              << QVariant(0);
    }
    void processo()
    {
        QFETCH(QByteArray, dados);
        QFETCH(bool, valido);
        QFETCH(QString, campo);
        QFETCH(QVariant, esperado);
        static const std::map<QString, std::function<QVariant(const ProcessoDetalhe&)>> campos = {
            {"pid", [](const ProcessoDetalhe& r) { return QVariant(r.processo.pid); }},
            {"threads", [](const ProcessoDetalhe& r) { return QVariant(r.threads); }},
            {"cpuPct", [](const ProcessoDetalhe& r) { return QVariant(r.processo.cpuPct); }},
            {"nice", [](const ProcessoDetalhe& r) { return QVariant(r.processo.nice); }},
            {"tudo",
             [](const ProcessoDetalhe& r) {
                 const Processo& p = r.processo;
                 return QVariant(QStringList{QString::number(p.pid), QString::number(p.ppid), p.usuario, p.estado,
                                             p.tty, p.comando, p.args, QString::number(p.cpuPct),
                                             QString::number(p.memPct), QString::number(p.rssBytes),
                                             QString::number(p.vszBytes), QString::number(p.tempo),
                                             QString::number(p.nice), QString::number(r.prioridade),
                                             QString::number(r.threads), QString::number(r.fds), r.wchan}
                                     .join(QLatin1Char('|')));
             }},
        };
        const ProcessoDetalhe r = ProcessoDetalhe::doJson(json(dados));
        QCOMPARE(r.valido, valido);
        CONFERIR(valorDoCampo(campos, r, campo), esperado);
    }

    void textoDoSinal_data()
    {
        QTest::addColumn<int>("sinal");
        QTest::addColumn<QString>("texto");
        QTest::newRow("Term") << 0 << "TERM";
        QTest::newRow("Kill") << 1 << "KILL";
        QTest::newRow("fora da faixa") << 9 << "TERM";
    }
    void textoDoSinal()
    {
        QFETCH(int, sinal);
        QFETCH(QString, texto);
        QCOMPARE(recursos::textoDoSinal(static_cast<Sinal>(sinal)), texto);
    }
};

ZUNA_TESTE_GUILESS_MAIN(tst_recursos_leituras, TesteLeiturasDeRecursos)
#include "tst_recursos_leituras.moc"
