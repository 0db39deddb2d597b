// How the dashboard shows a summary: texts, formats, colours and the keyed
// rebuilds. The summaries are handed to the screen directly; the requests and
// timers against the simulated appliance are in tst_painel_simulador.cpp.
#include "monitoring/TelaPainel.h"

#include "shell/BarraProgresso.h"
#include "shell/Grafico.h"
#include "shell/Tema.h"
#include "shell/TextoSeguro.h"

#include "principal/RegistroDeTestes.h"
#include <QGridLayout>
#include <QRegularExpression>
#include <QTest>
#include <QTextLayout>
#include <QVBoxLayout>

using zuna::Rotulo;
using zuna::TelaPainel;
using zuna::Tema;
using zuna::dominio::DiscoInfo;
using zuna::dominio::InterfaceInfo;
using zuna::dominio::Resumo;
using zuna::dominio::ServicoInfo;

namespace {

Resumo resumoBase()
{
    Resumo r;
    r.valido = true;
    r.hostname = QStringLiteral("zuna-01");
    r.segundosNoAr = 100;
    r.cpuPorNucleo = {10, 20, 30, 40};
    r.interfaces = {InterfaceInfo{QStringLiteral("igb0"), QStringLiteral("10.0.0.1/24"), {}, {}, 1, 2, 0, 0},
                    InterfaceInfo{QStringLiteral("igb1"), {}, {}, {}, 3, 4, 0, 0}};
    r.servicos = {ServicoInfo{QStringLiteral("dhcpd"), QStringLiteral("DHCP"), true},
                  ServicoInfo{QStringLiteral("unbound"), QStringLiteral("DNS"), true}};
    return r;
}

QColor cor(Rotulo::Cor c)
{
    Tema* t = Tema::instancia();
    switch (c) {
    case Rotulo::Ciano: return t->ciano();
    case Rotulo::Magenta: return t->magenta();
    case Rotulo::Roxo: return t->roxo();
    case Rotulo::Texto: return t->texto();
    case Rotulo::Fraco: return t->textoFraco();
    case Rotulo::Ok: return t->ok();
    case Rotulo::Atencao: return t->atencao();
    case Rotulo::Perigo: return t->perigo();
    }
    return {};
}

// Position of a widget in a grid layout as "row,column".
QString posicao(QGridLayout* grade, QWidget* w)
{
    const int i = grade->indexOf(w);
    if (i < 0)
        return QStringLiteral("fora");
    int linha = 0, coluna = 0, ls = 0, cs = 0;
    grade->getItemPosition(i, &linha, &coluna, &ls, &cs);
    return QStringLiteral("%1,%2").arg(linha).arg(coluna);
}

} // namespace

namespace zuna {

class TesteTelaPainel : public QObject {
    Q_OBJECT
private slots:
    void init() { tela = new TelaPainel(nullptr); }
    void cleanup()
    {
        delete tela;
        tela = nullptr;
    }

    void antesDoPrimeiroResumo()
    {
        QCOMPARE(tela->rotuloHost->texto(), QStringLiteral("--"));
        QCOMPARE(tela->rotuloUptime->texto(), QStringLiteral("UPTIME: --"));
        QCOMPARE(tela->rotuloGateway->texto(), QStringLiteral("GW --"));
        QCOMPARE(tela->rotuloKernel->texto(), QStringLiteral("KERNEL --"));
        QCOMPARE(tela->rotuloSistema->texto(), QStringLiteral("--"));
        QCOMPARE(tela->rotuloLink->texto(), QStringLiteral("● ---"));
        QCOMPARE(tela->rotuloLatencia->texto(), QStringLiteral("GW --ms · NET --ms"));
        QCOMPARE(tela->rotuloConexoes->texto(), QStringLiteral("CONEXÕES: --"));
        QCOMPARE(tela->rotuloCpu->texto(), QStringLiteral("CPU TOTAL: --%"));
        QCOMPARE(tela->rotuloCarga->texto(), QStringLiteral("Load: --"));
        QCOMPARE(tela->rotuloProcessos->texto(), QStringLiteral("-- processos"));
        QCOMPARE(tela->rotuloMemPct->texto(), QStringLiteral("--%"));
        QCOMPARE(tela->rotuloLeitura->texto(), QStringLiteral("-- KB/s"));
        QCOMPARE(tela->rotuloRxTotal->texto(), QStringLiteral("RX 0 KB/s"));
        QCOMPARE(tela->rotuloTxTotal->texto(), QStringLiteral("TX 0 KB/s"));
        QVERIFY(tela->rotuloErro->isHidden());
        QVERIFY(tela->nucleos.isEmpty() && tela->discos.isEmpty() && tela->servicos.isEmpty());
        QVERIFY(tela->interfaces.isEmpty() && tela->rotulosTopCpu.isEmpty());
        QCOMPARE(tela->temporizadorResumo, 0);
        QCOMPARE(tela->temporizadorUptime, 0);
        QVERIFY(!tela->pendente);
    }

    void resumoInvalidoNaoMudaNada()
    {
        Resumo r = resumoBase();
        r.valido = false;
        tela->aplicar(r);
        QCOMPARE(tela->rotuloHost->texto(), QStringLiteral("--"));
        QVERIFY(tela->nucleos.isEmpty());
    }

    void taxas_data()
    {
        QTest::addColumn<double>("kbs");
        QTest::addColumn<QString>("texto");
        QTest::newRow("zero") << 0.0 << "0.0 KB/s";
        QTest::newRow("negativa") << -12.0 << "0.0 KB/s";
        QTest::newRow("abaixo de 1024") << 1023.94 << "1023.9 KB/s";
        QTest::newRow("1024") << 1024.0 << "1.0 MB/s";
        QTest::newRow("1.5 MB") << 1.5 * 1024 << "1.5 MB/s";
        QTest::newRow("logo abaixo de 1 GB") << 1048575.0 << "1024.0 MB/s";
        QTest::newRow("2 GB") << 2.0 * 1048576 << "2.00 GB/s";
    }
    void taxas()
    {
        QFETCH(double, kbs);
        QFETCH(QString, texto);
        Resumo r = resumoBase();
        r.ioLeituraKbs = kbs;
        r.redeRxKbs = kbs;
        r.interfaces[0].txKbs = kbs;
        tela->aplicar(r);
        QCOMPARE(tela->rotuloLeitura->texto(), texto);
        QCOMPARE(tela->rotuloRxTotal->texto(), "RX " + texto);
        QCOMPARE(tela->interfaces.value("igb0").tx->texto(), "TX: " + texto);
    }

    void uptime_data()
    {
        QTest::addColumn<qint64>("segundos");
        QTest::addColumn<QString>("texto");
        QTest::newRow("59 s") << qint64(59) << "UPTIME: 00:00:59";
        QTest::newRow("quase um dia") << qint64(86399) << "UPTIME: 23:59:59";
        QTest::newRow("um dia") << qint64(86400) << "UPTIME: 1d 00:00:00";
        QTest::newRow("1d 01:01:01") << qint64(90061) << "UPTIME: 1d 01:01:01";
        QTest::newRow("400 dias") << qint64(400LL * 86400 + 3600 * 5 + 7) << "UPTIME: 400d 05:00:07";
        QTest::newRow("enorme nao transborda") << std::numeric_limits<qint64>::max()
                                               << "UPTIME: 106751991167300d 15:30:07";
    }
    void uptime()
    {
        QFETCH(qint64, segundos);
        QFETCH(QString, texto);
        Resumo r = resumoBase();
        r.segundosNoAr = segundos;
        tela->aplicar(r);
        QCOMPARE(tela->rotuloUptime->texto(), texto);
        tela->atualizarUptime();
        QCOMPARE(tela->rotuloUptime->texto(), texto);   // less than a second went by
    }

    void relogioAvancaEntreResumos()
    {
        Resumo r = resumoBase();
        r.segundosNoAr = 59;
        tela->aplicar(r);
        QCOMPARE(tela->rotuloUptime->texto(), QStringLiteral("UPTIME: 00:00:59"));
        // Ticks until a second has gone by (within the minute a loaded machine may take).
        QTRY_VERIFY_WITH_TIMEOUT(
            (tela->atualizarUptime(), tela->rotuloUptime->texto() != QStringLiteral("UPTIME: 00:00:59")), 10000);
        QVERIFY2(tela->rotuloUptime->texto().startsWith("UPTIME: 00:01:"), qPrintable(tela->rotuloUptime->texto()));
        // A new summary corrects the clock.
        r.segundosNoAr = 10;
        tela->aplicar(r);
        QCOMPARE(tela->rotuloUptime->texto(), QStringLiteral("UPTIME: 00:00:10"));
    }

    void resumoSemUptimeParaORelogio()
    {
        Resumo r = resumoBase();
        r.segundosNoAr = 3600;
        tela->aplicar(r);
        QCOMPARE(tela->rotuloUptime->texto(), QStringLiteral("UPTIME: 01:00:00"));
        r.segundosNoAr = 0;
        tela->aplicar(r);
        QCOMPARE(tela->rotuloUptime->texto(), QStringLiteral("UPTIME: --"));
        QTest::qWait(1050);
        tela->atualizarUptime();
        QCOMPARE(tela->rotuloUptime->texto(), QStringLiteral("UPTIME: --"));
        r.segundosNoAr = 7200;
        tela->aplicar(r);
        QCOMPARE(tela->rotuloUptime->texto(), QStringLiteral("UPTIME: 02:00:00"));
    }

    void sensores_data()
    {
        QTest::addColumn<bool>("temTemp");
        QTest::addColumn<double>("temp");
        QTest::addColumn<bool>("temFreq");
        QTest::addColumn<int>("freq");
        QTest::addColumn<QString>("texto");
        QTest::newRow("os dois") << true << 47.5 << true << 2400 << "48°C  2400 MHz";
        QTest::newRow("meio arredonda para longe do zero") << true << 46.5 << false << 0 << "47°C";
        QTest::newRow("negativo") << true << -2.5 << false << 0 << "-3°C";
        QTest::newRow("quase zero negativo") << true << -0.4 << false << 0 << "0°C";
        QTest::newRow("so frequencia") << false << 0.0 << true << 2400 << "2400 MHz";
        QTest::newRow("nenhum") << false << 0.0 << false << 0 << "";
    }
    void sensores()
    {
        QFETCH(bool, temTemp);
        QFETCH(double, temp);
        QFETCH(bool, temFreq);
        QFETCH(int, freq);
        QFETCH(QString, texto);
        Resumo r = resumoBase();
        r.temTemperatura = temTemp;
        r.temperaturaC = temp;
        r.temFrequencia = temFreq;
        r.frequenciaMhz = freq;
        tela->aplicar(r);
        QCOMPARE(tela->rotuloSensores->texto(), texto);
    }

    void enlaceLatenciaECarga()
    {
        Resumo r = resumoBase();
        r.internet = false;
        r.temLatenciaGw = true;
        r.latenciaGwMs = 3.2;
        r.cargaMedia = {0.5, 1.25, 2};
        tela->aplicar(r);
        QCOMPARE(tela->rotuloLink->texto(), QStringLiteral("● OFFLINE"));
        QCOMPARE(tela->rotuloLink->corAtual(), cor(Rotulo::Perigo));
        QCOMPARE(tela->rotuloLatencia->texto(), QStringLiteral("GW 3.2ms · NET --"));
        QCOMPARE(tela->rotuloCarga->texto(), QStringLiteral("Load: 0.50 / 1.25 / 2.00"));

        r.internet = true;
        r.temLatenciaInternet = true;
        r.latenciaInternetMs = 18;
        r.cargaMedia.clear();   // keeps the previous load text
        tela->aplicar(r);
        QCOMPARE(tela->rotuloLink->texto(), QStringLiteral("● ONLINE"));
        QCOMPARE(tela->rotuloLink->corAtual(), cor(Rotulo::Ciano));
        QCOMPARE(tela->rotuloLatencia->texto(), QStringLiteral("GW 3.2ms · NET 18.0ms"));
        QCOMPARE(tela->rotuloCarga->texto(), QStringLiteral("Load: 0.50 / 1.25 / 2.00"));

        // A link flag that read as no word is neither online nor offline.
        r.internet = false;
        r.internetIlegivel = true;
        tela->aplicar(r);
        QCOMPARE(tela->rotuloLink->texto(), QStringLiteral("● NÃO LIDO"));
        QCOMPARE(tela->rotuloLink->corAtual(), cor(Rotulo::Atencao));
        r.internet = true;
        r.internetIlegivel = false;
        tela->aplicar(r);
        QCOMPARE(tela->rotuloLink->texto(), QStringLiteral("● ONLINE"));
        QCOMPARE(tela->rotuloLink->corAtual(), cor(Rotulo::Ciano));
    }

    void memoriaESwap()
    {
        Resumo r = resumoBase();
        r.memPct = 41;
        r.memUsada = 1536;
        r.memTotal = 8LL * 1024 * 1024 * 1024;
        r.swapPct = 0;
        r.swapTotal = 0;
        tela->aplicar(r);
        QCOMPARE(tela->rotuloMemPct->texto(), QStringLiteral("41%"));
        QCOMPARE(tela->rotuloMemDetalhe->texto(), QStringLiteral("(1.5 KB / 8.0 GB)"));
        QCOMPARE(tela->barraMem->valor(), 41);
        QCOMPARE(tela->rotuloSwapPct->texto(), QStringLiteral("0%"));
        QCOMPARE(tela->rotuloSwapDetalhe->texto(), QString());
        r.swapTotal = 1024;
        r.swapUsada = 100;
        r.swapPct = 9;
        tela->aplicar(r);
        QCOMPARE(tela->rotuloSwapDetalhe->texto(), QStringLiteral("(100 B / 1.0 KB)"));
        QCOMPARE(tela->barraSwap->valor(), 9);
    }

    void limiaresDosNucleos_data()
    {
        QTest::addColumn<int>("uso");
        QTest::addColumn<int>("esperada");
        QTest::newRow("59") << 59 << int(Rotulo::Ciano);
        QTest::newRow("60") << 60 << int(Rotulo::Atencao);
        QTest::newRow("84") << 84 << int(Rotulo::Atencao);
        QTest::newRow("85") << 85 << int(Rotulo::Perigo);
    }
    void limiaresDosNucleos()
    {
        QFETCH(int, uso);
        QFETCH(int, esperada);
        Resumo r = resumoBase();
        r.cpuPorNucleo = {uso, 0};
        r.cpuPct = uso;
        tela->aplicar(r);
        QCOMPARE(tela->nucleos.at(0).valor->texto(), QStringLiteral("%1%").arg(uso));
        QCOMPARE(tela->nucleos.at(0).valor->corAtual(), cor(static_cast<Rotulo::Cor>(esperada)));
        QCOMPARE(tela->nucleos.at(1).valor->corAtual(), cor(Rotulo::Ciano));
        QCOMPARE(tela->nucleos.at(0).barra->valor(), uso);
        QCOMPARE(tela->rotuloCpu->texto(), QStringLiteral("CPU TOTAL: %1%").arg(uso));
        QCOMPARE(tela->barraCpu->valor(), uso);
    }

    // What the reading thread drops of thousands of cards and volumes
    // changes nothing on screen: the same panels with the same addresses,
    // the same volumes, the same "+N" counts (a repeated card name keeps its
    // first entry).
    void cortadoNaLeituraMostraOMesmo()
    {
        Resumo inteiro = resumoBase();
        inteiro.interfaces.clear();
        for (int i = 0; i < 60; ++i) {
            const QString nome = QStringLiteral("if%1").arg(i);
            inteiro.interfaces.append(InterfaceInfo{nome, QStringLiteral("10.0.0.%1").arg(i), {}, {}, 1, 2, 0, 0});
            if (i % 7 == 0)
                inteiro.interfaces.append(InterfaceInfo{nome, QStringLiteral("10.9.9.9"), {}, {}, 1, 2, 0, 0});
        }
        for (int i = 0; i < 500; ++i) {
            DiscoInfo d;
            d.montagem = QStringLiteral("/d%1").arg(i);
            inteiro.discos.append(d);
        }
        const auto visto = [this](const Resumo& r) {
            tela->aplicar(r);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QStringList linhas;
            for (auto it = tela->interfaces.cbegin(); it != tela->interfaces.cend(); ++it)
                linhas << it.key() + QLatin1Char(' ') + it->ip->texto();
            for (const auto& d : std::as_const(tela->discos))
                linhas << d.montagem->texto();
            for (Rotulo* rotulo : tela->findChildren<Rotulo*>())
                if (rotulo->texto().startsWith(QLatin1Char('+')))
                    linhas << rotulo->texto();
            linhas.sort();
            return linhas;
        };
        const QStringList semCorte = visto(inteiro);
        QVERIFY(semCorte.contains(QStringLiteral("if0 10.0.0.0")));
        QVERIFY(semCorte.contains(QStringLiteral("+468")));
        Resumo cortado = inteiro;
        TelaPainel::soOQueSeMostra(cortado);
        QCOMPARE(cortado.interfaces.size(), qsizetype(TelaPainel::kMaxInterfaces));
        QCOMPARE(cortado.discos.size(), qsizetype(TelaPainel::kMaxDiscos));
        QCOMPARE(visto(cortado), semCorte);
        // On a fresh screen too, not only as a refresh of the same lists.
        delete tela;
        tela = new TelaPainel(nullptr);
        QCOMPARE(visto(cortado), semCorte);
    }

    // The largest lists a tool may send: each shows at most its cap as
    // widgets and counts the rest in a "+N" line; a second summary with the
    // same lists rebuilds nothing.
    void listasEnormes()
    {
        Resumo r = resumoBase();
        for (int i = 0; i < 1000; ++i)
            r.topCpu.append({i, QStringLiteral("proc%1").arg(i), 1.0});
        r.cpuPorNucleo = QList<int>(200, 5);
        for (int i = 0; i < 10000; ++i) {
            DiscoInfo d;
            d.montagem = QStringLiteral("/d%1").arg(i);
            r.discos.append(d);
        }
        r.interfaces.clear();
        for (int i = 0; i < 100; ++i)
            r.interfaces.append(InterfaceInfo{QStringLiteral("if%1").arg(i), {}, {}, {}, 1, 2, 0, 0});
        r.servicos.clear();
        for (int i = 0; i < 500; ++i)
            r.servicos.append(ServicoInfo{QStringLiteral("s%1").arg(i), QStringLiteral("S%1").arg(i), true});

        tela->aplicar(r);
        int visiveis = 0;
        for (Rotulo* rotulo : std::as_const(tela->rotulosTopCpu))
            visiveis += rotulo->isVisibleTo(tela) ? 1 : 0;
        QCOMPARE(visiveis, TelaPainel::kMaxTop);
        QVERIFY(tela->maisTopCpu && tela->maisTopCpu->isVisibleTo(tela));
        QCOMPARE(tela->maisTopCpu->texto(), QStringLiteral("+990"));
        QCOMPARE(tela->nucleos.size(), qsizetype(TelaPainel::kMaxNucleos));
        QCOMPARE(tela->discos.size(), qsizetype(TelaPainel::kMaxDiscos));
        QCOMPARE(tela->interfaces.size(), qsizetype(TelaPainel::kMaxInterfaces));
        QCOMPARE(tela->servicos.size(), qsizetype(TelaPainel::kMaxServicos));
        QStringList restos;
        for (Rotulo* rotulo : tela->findChildren<Rotulo*>())
            if (rotulo->texto().startsWith(QLatin1Char('+')))
                restos << rotulo->texto();
        restos.sort();
        QCOMPARE(restos, (QStringList{QStringLiteral("+136"), QStringLiteral("+468"), QStringLiteral("+68"),
                                      QStringLiteral("+990"), QStringLiteral("+9968")}));

        BarraProgresso* primeiro = tela->discos.first().barra;
        tela->aplicar(r);
        QCOMPARE(tela->discos.first().barra, primeiro);

        // Back to a short list: the "+N" line goes.
        r.topCpu = r.topCpu.mid(0, 3);
        tela->aplicar(r);
        QVERIFY(!tela->maisTopCpu->isVisibleTo(tela));
    }

    void gradeDeNucleos_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("ultima");
        QTest::newRow("4 numa linha") << 4 << "0,3";
        QTest::newRow("6 numa linha de 8 colunas") << 6 << "0,5";
        QTest::newRow("16 em duas linhas") << 16 << "1,7";
        QTest::newRow("9: o nono abre a segunda linha") << 9 << "1,0";
    }
    void gradeDeNucleos()
    {
        QFETCH(int, n);
        QFETCH(QString, ultima);
        Resumo r = resumoBase();
        r.cpuPorNucleo = QList<int>(n, 5);
        tela->aplicar(r);
        QCOMPARE(tela->nucleos.size(), qsizetype(n));
        QCOMPARE(tela->nucleos.last().nome->texto(), QStringLiteral("CPU %1").arg(n - 1));
        QCOMPARE(posicao(tela->gradeNucleos, tela->nucleos.last().nome->parentWidget()), ultima);

        // The same count again rebuilds nothing.
        BarraProgresso* primeira = tela->nucleos.first().barra;
        r.cpuPorNucleo = QList<int>(n, 70);
        tela->aplicar(r);
        QCOMPARE(tela->nucleos.first().barra, primeira);
        QCOMPARE(tela->nucleos.first().valor->texto(), QStringLiteral("70%"));
    }

    void discos()
    {
        Resumo r = resumoBase();
        r.discos = {DiscoInfo{"/", "zfs", 2048, 1024, 50, 1}, DiscoInfo{"/dados", "<b>ufs</b>", 1024, 0, 0, 3}};
        tela->aplicar(r);
        QCOMPARE(tela->discos.size(), qsizetype(2));
        QCOMPARE(tela->discos.at(0).montagem->texto(), QStringLiteral("/"));
        QCOMPARE(tela->discos.at(0).detalhe->texto(), QStringLiteral("50%  1.0 KB/2.0 KB"));
        QCOMPARE(tela->discos.at(0).barra->valor(), 50);
        QCOMPARE(tela->discos.at(1).detalhe->texto(), QStringLiteral("0%  0 B/1.0 KB  [3 vol]"));
        // The file system from the appliance becomes a tooltip that shows the text, not markup.
        QCOMPARE(tela->discos.at(1).montagem->toolTip(), dicaEmTextoSimples("<b>ufs</b>"));
        QVERIFY(tela->discos.at(1).montagem->toolTip().contains("&lt;b&gt;"));
        QCOMPARE(tela->discos.at(0).montagem->toolTip(), QStringLiteral("zfs"));

        Rotulo* antes = tela->discos.at(0).montagem;
        r.discos[0].pct = 60;
        tela->aplicar(r);
        QCOMPARE(tela->discos.at(0).montagem, antes);   // same mounts: kept
        r.discos[1].montagem = "/backup";
        tela->aplicar(r);
        QVERIFY(tela->discos.at(0).montagem != antes);   // changed mounts: rebuilt
        QCOMPARE(tela->discos.at(1).montagem->texto(), QStringLiteral("/backup"));
        QCOMPARE(tela->listaDiscos->count(), 2);
    }

    // A process named with right-to-left letters and figures keeps the
    // client's own figure after it: laid out, "3.0%" stands to the right of
    // the whole name.
    void nomeDaDireitaNaoMoveOPercentual()
    {
        Resumo r = resumoBase();
        r.topCpu = {Resumo::Processo{9, QStringLiteral("\u05D0 95.0"), 3.0}};
        tela->aplicar(r);
        const QString desenhado = tela->rotulosTopCpu.first()->textoDesenhado();
        QTextLayout disposicao(desenhado, tela->rotulosTopCpu.first()->font());
        disposicao.beginLayout();
        QTextLine linha = disposicao.createLine();
        linha.setLineWidth(10000);
        disposicao.endLayout();
        const auto x = [&](const QString& parte) {
            const qsizetype i = desenhado.indexOf(parte);
            return linha.cursorToX(int(i));
        };
        const qreal percentual = x(QStringLiteral("3.0%"));
        QVERIFY2(percentual > x(QStringLiteral("\u05D0")) && percentual > x(QStringLiteral("95.0")),
                 qPrintable(desenhado));
    }

    // Figures an appliance got wrong (the largest a double holds) stay short
    // on every card: no label carries a number of hundreds of digits.
    void figurasEnormes()
    {
        Resumo r = resumoBase();
        const double enorme = 1.7976931348623157e308;
        r.cargaMedia = {enorme, enorme, enorme};
        r.temTemperatura = true;
        r.temperaturaC = enorme;
        r.ioLeituraKbs = enorme;
        r.ioEscritaKbs = enorme;
        r.redeRxKbs = enorme;
        r.redeTxKbs = enorme;
        r.temLatenciaGw = true;
        r.latenciaGwMs = enorme;
        r.temLatenciaInternet = true;
        r.latenciaInternetMs = enorme;
        r.topCpu = {Resumo::Processo{1, QStringLiteral("p"), enorme}};
        tela->aplicar(r);
        const QRegularExpression longo(QStringLiteral("\\d{16}"));
        for (const Rotulo* rotulo : tela->findChildren<Rotulo*>())
            QVERIFY2(!longo.match(rotulo->texto()).hasMatch(), qPrintable(rotulo->texto().left(80)));
    }

    void processosSoEscondemOExcedente()
    {
        Resumo r = resumoBase();
        for (int i = 0; i < 10; ++i)
            r.topCpu.append(Resumo::Processo{i, QStringLiteral("proc%1").arg(i), i * 1.25});
        r.topMem = {Resumo::Processo{1, "mysqld", 8.25}};
        tela->aplicar(r);
        QCOMPARE(tela->rotulosTopCpu.size(), qsizetype(10));
        QCOMPARE(tela->rotulosTopCpu.at(3)->texto(), QStringLiteral("proc3  3.8%"));
        QCOMPARE(tela->rotulosTopCpu.at(3)->corAtual(), cor(Rotulo::Ciano));
        QCOMPARE(tela->rotulosTopMem.at(0)->texto(), QStringLiteral("mysqld  8.3%"));
        QCOMPARE(tela->rotulosTopMem.at(0)->corAtual(), cor(Rotulo::Magenta));

        Rotulo* primeiro = tela->rotulosTopCpu.first();
        r.topCpu.resize(3);
        tela->aplicar(r);
        QCOMPARE(tela->rotulosTopCpu.size(), qsizetype(10));
        QCOMPARE(tela->rotulosTopCpu.first(), primeiro);
        QCOMPARE(tela->listaTopCpu->count(), 10);
        int escondidos = 0;
        for (Rotulo* l : tela->rotulosTopCpu)
            escondidos += l->isHidden() ? 1 : 0;
        QCOMPARE(escondidos, 7);
        QVERIFY(!tela->rotulosTopCpu.at(2)->isHidden());
    }

    void servicos()
    {
        Resumo r = resumoBase();
        r.servicos.append(ServicoInfo{"mpd5", "PPPoE", true});
        tela->aplicar(r);
        QCOMPARE(tela->servicos.size(), qsizetype(3));
        QCOMPARE(posicao(tela->gradeServicos, tela->servicos.at(2).nome->parentWidget()), QStringLiteral("1,0"));
        QCOMPARE(tela->servicos.at(1).ponto->corAtual(), cor(Rotulo::Ok));
        QCOMPARE(tela->servicos.at(1).nome->corAtual(), cor(Rotulo::Texto));

        Rotulo* ponto = tela->servicos.at(1).ponto;
        r.servicos[1].ativo = false;
        r.servicos[1].rotulo = "DNS local";
        tela->aplicar(r);
        QCOMPARE(tela->servicos.at(1).ponto, ponto);   // same names: the row stays
        QCOMPARE(ponto->corAtual(), cor(Rotulo::Fraco));
        QCOMPARE(tela->servicos.at(1).nome->corAtual(), cor(Rotulo::Fraco));
        QCOMPARE(tela->servicos.at(1).nome->texto(), QStringLiteral("DNS local"));

        // A state that read as no word is said, never shown as stopped.
        r.servicos[1].ativoIlegivel = true;
        tela->aplicar(r);
        QCOMPARE(ponto->corAtual(), cor(Rotulo::Atencao));
        QCOMPARE(tela->servicos.at(1).nome->texto(), QStringLiteral("DNS local (estado não lido)"));
        r.servicos[1].ativoIlegivel = false;
        r.servicos[1].ativo = true;
        tela->aplicar(r);
        QCOMPARE(ponto->corAtual(), cor(Rotulo::Ok));
        QCOMPARE(tela->servicos.at(1).nome->texto(), QStringLiteral("DNS local"));
    }

    void mesmasInterfacesMantemOsGraficos()
    {
        Resumo r = resumoBase();
        tela->aplicar(r);
        Grafico* g = tela->interfaces.value("igb0").grafico;
        QVERIFY(g);
        QCOMPARE(tela->interfaces.value("igb0").ip->texto(), QStringLiteral("10.0.0.1/24"));
        QCOMPARE(tela->interfaces.value("igb1").ip->texto(), QStringLiteral("Sem IP"));
        QCOMPARE(tela->interfaces.value("igb1").rx->texto(), QStringLiteral("RX: 3.0 KB/s"));
        r.interfaces[0].rxKbs = 9;
        tela->aplicar(r);
        tela->aplicar(r);
        QCOMPARE(tela->interfaces.value("igb0").grafico, g);
        QCOMPARE(g->amostras().size(), qsizetype(3));
        QCOMPARE(g->amostras().last(), qMakePair(9.0, 2.0));

        // A new interface: every panel is rebuilt and every chart starts empty.
        r.interfaces.append(InterfaceInfo{"vlan20", "10.20.0.1", {}, {}, 5, 6, 0, 0});
        tela->aplicar(r);
        QCOMPARE(tela->interfaces.size(), qsizetype(3));
        QVERIFY(tela->interfaces.value("igb0").grafico != g);
        QCOMPARE(tela->interfaces.value("igb0").grafico->amostras().size(), qsizetype(1));
        QCOMPARE(posicao(tela->gradeInterfaces, tela->interfaces.value("vlan20").ip->parentWidget()->parentWidget()),
                 QStringLiteral("0,2"));
        QCOMPARE(tela->gradeInterfaces->count(), 3);
    }

    void enderecoDaInterfaceTemEspaco()
    {
        tela->resize(1280, 760);
        tela->show();
        tela->aplicar(resumoBase());
        QVERIFY(QTest::qWaitForWindowExposed(tela));
        QCoreApplication::processEvents();
        Rotulo* ip = tela->interfaces.value("igb0").ip;
        QVERIFY2(ip->width() > 100, qPrintable(QString::number(ip->width())));
    }

    // Appliance texts shown on one line: a long or markup-looking value is cut
    // at the label's width and shown whole, as plain text, in its tooltip; it
    // never widens the screen. Short values keep their full width.
    void textosLongosNaoAlargam_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("mostrado");   // the whole text of the label
        QTest::addColumn<QString>("nota");       // a line after it in the tooltip
        QTest::addColumn<bool>("cortado");
        const QString longo = QStringLiteral("zuna-").repeated(50) + QStringLiteral("fim");   // 253
        const QString marcas = QStringLiteral("<b>x</b>&amp;");
        const QString marcasLongas = marcas + QStringLiteral("<i>y</i>").repeated(40);
        const QString nota = QStringLiteral("Versão do funcionamento do Zuna instalado neste equipamento");
        QTest::newRow("host longo") << "host" << longo << longo << QString() << true;
        QTest::newRow("host com marcas") << "host" << marcas << marcas << QString() << false;
        QTest::newRow("host curto") << "host" << "zuna-01" << "zuna-01" << QString() << false;
        QTest::newRow("gateway longo") << "gateway" << longo << "GW " + longo << QString() << true;
        QTest::newRow("gateway com marcas") << "gateway" << marcasLongas << "GW " + marcasLongas << QString() << true;
        QTest::newRow("kernel longo") << "kernel" << longo << "KERNEL " + longo << nota << true;
        QTest::newRow("kernel com marcas") << "kernel" << marcas << "KERNEL " + marcas << nota << false;
        QTest::newRow("arquitetura longa") << "arquitetura" << longo << longo << QString() << true;
        QTest::newRow("arquitetura com marcas") << "arquitetura" << marcasLongas << marcasLongas << QString() << true;
        QTest::newRow("modelo longo") << "modelo" << longo << longo << QString() << true;
        QTest::newRow("data longa") << "dataHora" << marcasLongas << marcasLongas << QString() << true;
        QTest::newRow("sistema longo") << "sistema" << longo << longo << QString() << true;
        QTest::newRow("processo longo") << "processo" << marcasLongas << marcasLongas + "  1.5%" << QString() << true;
        QTest::newRow("serviço longo") << "servico" << longo << longo << QString() << true;
        QTest::newRow("interface longa") << "interface" << marcasLongas << marcasLongas << QString() << true;
        QTest::newRow("interface curta") << "interface" << "vlan20" << "vlan20" << QString() << false;
        QTest::newRow("endereço longo") << "ip" << "2001:db8::" + longo << "2001:db8::" + longo << QString() << true;
    }
    void textosLongosNaoAlargam()
    {
        QFETCH(QString, campo);
        QFETCH(QString, valor);
        QFETCH(QString, mostrado);
        QFETCH(QString, nota);
        QFETCH(bool, cortado);
        auto resumoCom = [&campo](const QString& v) {
            Resumo r = resumoBase();
            r.topCpu = {Resumo::Processo{7, QStringLiteral("sshd"), 0.5}};
            if (campo == QLatin1String("host"))
                r.hostname = v;
            else if (campo == QLatin1String("gateway"))
                r.gateway = v;
            else if (campo == QLatin1String("kernel"))
                r.kernel = v;
            else if (campo == QLatin1String("arquitetura"))
                r.arquitetura = v;
            else if (campo == QLatin1String("modelo"))
                r.modelo = v;
            else if (campo == QLatin1String("dataHora"))
                r.dataHora = v;
            else if (campo == QLatin1String("sistema"))
                r.sistemaOperacional = v;
            else if (campo == QLatin1String("processo"))
                r.topCpu.first() = Resumo::Processo{7, v, 1.5};
            else if (campo == QLatin1String("servico"))
                r.servicos.first().rotulo = v;
            else if (campo == QLatin1String("interface"))
                r.interfaces.first().iface = v;
            else if (campo == QLatin1String("ip"))
                r.interfaces.first().ip = v;
            return r;
        };
        // A value shown before: the tooltip follows the text when it changes.
        tela->aplicar(resumoCom(QStringLiteral("antes")));
        const Resumo r = resumoCom(valor);
        tela->resize(1280, 760);
        tela->show();
        tela->aplicar(r);
        QVERIFY(QTest::qWaitForWindowExposed(tela));
        QCoreApplication::processEvents();

        Rotulo* rotulo = nullptr;
        for (Rotulo* l : tela->findChildren<Rotulo*>()) {
            if (l->texto() == mostrado) {
                QVERIFY2(!rotulo, "dois rótulos com o mesmo texto");
                rotulo = l;
            }
        }
        QVERIFY(rotulo);
        QCOMPARE(rotulo->toolTip(), dicaEmTextoSimples(nota.isEmpty() ? mostrado : mostrado + '\n' + nota));
        if (valor.contains(QStringLiteral("<b>")))
            QVERIFY(rotulo->toolTip().contains(QStringLiteral("&lt;b&gt;")));

        QVERIFY2(tela->minimumSizeHint().width() < 1280, qPrintable(QString::number(tela->minimumSizeHint().width())));
        const int esquerda = rotulo->mapTo(tela, QPoint(0, 0)).x();
        QVERIFY2(esquerda >= 0 && esquerda + rotulo->width() <= tela->width(),
                 qPrintable(QStringLiteral("%1 + %2").arg(esquerda).arg(rotulo->width())));
        if (cortado)
            QVERIFY(rotulo->width() < rotulo->sizeHint().width());
        else
            QVERIFY2(rotulo->width() >= rotulo->sizeHint().width(),
                     qPrintable(QStringLiteral("%1 < %2").arg(rotulo->width()).arg(rotulo->sizeHint().width())));

        // The same summary again leaves the label and its tooltip as they are.
        tela->aplicar(r);
        QCOMPARE(rotulo->texto(), mostrado);
        QCOMPARE(rotulo->toolTip(), dicaEmTextoSimples(nota.isEmpty() ? mostrado : mostrado + '\n' + nota));
    }

    void nomesRepetidosDeInterface()
    {
        // The first entry with a name is the one shown; the repeat gets no panel.
        Resumo r = resumoBase();
        r.interfaces.append(InterfaceInfo{"igb0", "172.16.0.1", {}, {}, 100, 200, 0, 0});
        tela->aplicar(r);
        QCOMPARE(tela->gradeInterfaces->count(), 2);
        QCOMPARE(tela->interfaces.size(), qsizetype(2));
        Grafico* g = tela->interfaces.value("igb0").grafico;
        tela->aplicar(r);
        QCOMPARE(tela->interfaces.value("igb0").grafico, g);
        QCOMPARE(g->amostras().size(), qsizetype(2));
        QCOMPARE(g->amostras().last(), qMakePair(1.0, 2.0));
        QCOMPARE(tela->interfaces.value("igb0").ip->texto(), QStringLiteral("10.0.0.1/24"));
    }

    void nomesComOSeparadorNaoConfundemAChave()
    {
        Resumo r = resumoBase();
        r.interfaces = {InterfaceInfo{"a|b", {}, {}, {}, 0, 0, 0, 0}};
        tela->aplicar(r);
        r.interfaces = {InterfaceInfo{"a", {}, {}, {}, 0, 0, 0, 0}, InterfaceInfo{"b", {}, {}, {}, 0, 0, 0, 0}};
        tela->aplicar(r);
        QCOMPARE(tela->interfaces.size(), qsizetype(2));
        QVERIFY(tela->interfaces.contains("a") && tela->interfaces.contains("b"));
    }

    void erroMantemValoresAteOProximoResumo()
    {
        Resumo r = resumoBase();
        r.cpuPct = 33;
        tela->aplicar(r);
        tela->mostrarErro(QStringLiteral("Sem conexão com o equipamento."));
        QVERIFY(!tela->rotuloErro->isHidden());
        QCOMPARE(tela->rotuloErro->texto(),
                 QStringLiteral("Não foi possível ler o resumo do equipamento: Sem conexão com o equipamento."));
        QCOMPARE(tela->rotuloCpu->texto(), QStringLiteral("CPU TOTAL: 33%"));
        QCOMPARE(tela->rotuloHost->texto(), QStringLiteral("zuna-01"));
        // What is no longer known is not shown as live.
        QCOMPARE(tela->rotuloLink->texto(), QStringLiteral("● SEM RESPOSTA"));
        QCOMPARE(tela->rotuloUptime->texto(), QStringLiteral("UPTIME: --"));
        tela->aplicar(r);
        QVERIFY(tela->rotuloErro->isHidden());
        QVERIFY(tela->rotuloLink->texto() != QStringLiteral("● SEM RESPOSTA"));
    }

private:
    TelaPainel* tela = nullptr;
};

} // namespace zuna

ZUNA_TESTE_MAIN(tst_tela_painel, zuna::TesteTelaPainel)
#include "tst_tela_painel.moc"
