// The dashboard against the simulated appliance: what it sends and when,
// what the first summary shows, slow and failed replies, leaving the screen,
// and the charts across summaries.
#include "monitoring/TelaPainel.h"

#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "core/Sessao.h"
#include "core/TransporteSsh.h"
#include "shell/BarraProgresso.h"
#include "shell/Grafico.h"
#include "shell/Tema.h"
#include "simulador/ferramentas/monitoring/Painel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QStandardPaths>
#include <QTest>
#include "principal/RegistroDeTestes.h"
#include <QTimerEvent>

#include <memory>

using zuna::sim::Falha;
using zuna::teste::EquipamentoSimulado;

namespace {

const QString kLinha = QStringLiteral("/opt/zuna/bin/Painel resumo");

QStringList linhasDoPainel(const EquipamentoSimulado& eq)
{
    QStringList l;
    for (const QString& linha : eq.linhas())
        if (linha.contains(QLatin1String("Painel")))
            l << linha;
    return l;
}

// Changes one part of the stored summary.
QJsonObject comResumo(const std::function<void(QJsonObject&)>& mudar)
{
    QJsonObject estado = zuna::sim::painel::estadoDeTeste();
    QJsonObject resumo = estado.value("resumo").toObject();
    mudar(resumo);
    estado.insert("resumo", resumo);
    return estado;
}

void trocarEm(QJsonObject& raiz, const QString& secao, const QString& chave, const QJsonValue& valor)
{
    QJsonObject o = raiz.value(secao).toObject();
    o.insert(chave, valor);
    raiz.insert(secao, o);
}

} // namespace

namespace zuna {

class TesteTelaPainelSimulado : public QObject {
    Q_OBJECT

    // The summary's 3 s timer is put away as soon as the screen starts it:
    // on a loaded machine its ticks would add summaries to what a test
    // counts. Tests send its ticks themselves; the 1 s uptime clock, which
    // sends nothing, keeps running.
    void entrar()
    {
        tela->aoEntrar();
        tela->killTimer(tela->temporizadorResumo);
        tela->temporizadorResumo = tela->startTimer(3600 * 1000);
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(chavesDoTeste.valida());
        eq = std::make_unique<EquipamentoSimulado>();
        eq->acrescentarConta("admin");
        QVERIFY2(eq->iniciar(), qPrintable(eq->erro()));
        QVERIFY(teste::entrarNaSessao(*eq, QStringLiteral("admin")));
    }

    void cleanupTestCase()
    {
        // As the program does at exit: the worker thread ends with the test.
        Sessao::instancia()->encerrar();
        eq.reset();
    }

    void init()
    {
        eq->limparFalhas();
        // The machine the tool answers from, at its seed and still; the tool
        // answers a stored copy of its summary unless a test says otherwise.
        eq->equipamento().maquina().redefinir();
        eq->equipamento().maquina().definirMovimento(false);
        eq->definirEstado("Painel", sim::painel::estadoDeTeste());
        eq->limparComandos();
        tela = new TelaPainel(nullptr);
    }

    void cleanup()
    {
        tela->aoSair();
        delete tela;
        tela = nullptr;
        eq->limparFalhas();
        // A reply still on its way is dropped (its screen is gone); wait for it
        // so that it does not land in the next test's log.
        QTRY_COMPARE_WITH_TIMEOUT(Sessao::instancia()->pedidosPendentes(), qsizetype(0), 10000);
    }

    // The machine's own summary: its name and clock, the network model's
    // cards and default route, the storage model's volumes, its processes.
    void primeiroResumoPreencheTudo()
    {
        eq->definirEstado("Painel", sim::painel::estadoInicial());
        entrar();
        QTRY_COMPARE(tela->rotuloHost->texto(), QStringLiteral("zuna-borda-01"));
        QCOMPARE(linhasDoPainel(*eq), QStringList{kLinha});

        QCOMPARE(tela->rotuloModelo->texto(), QStringLiteral("Zuna Box Z4 (4x 2.5GbE)"));
        QVERIFY2(tela->rotuloUptime->texto().startsWith("UPTIME: 15d 01:00:0"), qPrintable(tela->rotuloUptime->texto()));
        QCOMPARE(tela->rotuloDataHora->texto(), QStringLiteral("13/12/2026 08:00:00"));
        QCOMPARE(tela->rotuloGateway->texto(), QStringLiteral("GW 192.168.10.254"));
        // Its release unknown, the appliance sends "-".
        QCOMPARE(tela->rotuloKernel->texto(), QStringLiteral("KERNEL --"));
        QCOMPARE(tela->rotuloSistema->texto(), QStringLiteral("FreeBSD 14.1-RELEASE-p5"));
        QCOMPARE(tela->rotuloArquitetura->texto(), QStringLiteral("amd64"));

        QCOMPARE(tela->rotuloLink->texto(), QStringLiteral("● ONLINE"));
        QCOMPARE(tela->rotuloLatencia->texto(), QStringLiteral("GW 1.4ms · NET 18.6ms"));
        QCOMPARE(tela->rotuloConexoes->texto(), QStringLiteral("CONEXÕES: 412 (188 estab · 23 esc · 201 udp)"));

        QCOMPARE(tela->rotuloCpu->texto(), QStringLiteral("CPU TOTAL: 33%"));
        QCOMPARE(tela->barraCpu->valor(), 33);
        QCOMPARE(tela->rotuloCarga->texto(), QStringLiteral("Load: 0.84 / 0.77 / 0.69"));
        QCOMPARE(tela->rotuloSensores->texto(), QStringLiteral("46°C  2200 MHz"));
        QCOMPARE(tela->rotuloProcessos->texto(), QStringLiteral("16 processos"));
        QCOMPARE(tela->nucleos.size(), qsizetype(4));
        QStringList valores;
        for (const auto& c : tela->nucleos)
            valores << c.valor->texto();
        QCOMPARE(valores, (QStringList{"31%", "18%", "67%", "16%"}));

        QCOMPARE(tela->rotuloMemPct->texto(), QStringLiteral("41%"));
        QCOMPARE(tela->rotuloMemDetalhe->texto(), QStringLiteral("(3.3 GB / 8.0 GB)"));
        // A fractional percentage (0.4) reads as 0.
        QCOMPARE(tela->rotuloSwapPct->texto(), QStringLiteral("0%"));
        QCOMPARE(tela->rotuloSwapDetalhe->texto(), QStringLiteral("(16.4 MB / 4.0 GB)"));

        QCOMPARE(tela->rotuloLeitura->texto(), QStringLiteral("184.5 KB/s"));
        QCOMPARE(tela->rotuloEscrita->texto(), QStringLiteral("612.5 KB/s"));
        QCOMPARE(tela->discos.size(), qsizetype(5));
        QCOMPARE(tela->discos.at(1).montagem->texto(), QStringLiteral("/dados"));
        QCOMPARE(tela->discos.at(1).detalhe->texto(), QStringLiteral("81%  1.5 TB/1.8 TB"));
        QCOMPARE(tela->discos.at(4).montagem->texto(), QStringLiteral("/media/FOTOS"));
        QCOMPARE(tela->discos.at(4).detalhe->texto(), QStringLiteral("78%  9.8 GB/12.6 GB"));
        QCOMPARE(tela->discos.at(4).barra->valor(), 78);

        QCOMPARE(tela->rotulosTopCpu.size(), qsizetype(5));
        QCOMPARE(tela->rotulosTopCpu.first()->texto(), QStringLiteral("mysqld  11.7%"));
        QCOMPARE(tela->rotulosTopMem.first()->texto(), QStringLiteral("mysqld  9.8%"));

        QCOMPARE(tela->servicos.size(), qsizetype(9));
        QCOMPARE(tela->servicos.at(5).nome->texto(), QStringLiteral("Servidor de arquivos"));
        QCOMPARE(tela->servicos.at(5).ponto->corAtual(), Tema::instancia()->ok());
        QCOMPARE(tela->servicos.at(8).nome->texto(), QStringLiteral("Servidor FTP"));
        QCOMPARE(tela->servicos.at(8).ponto->corAtual(), Tema::instancia()->textoFraco());
        QCOMPARE(tela->servicos.at(0).ponto->corAtual(), Tema::instancia()->ok());

        QCOMPARE(tela->interfaces.size(), qsizetype(20));
        QCOMPARE(tela->interfaces.value("em0").ip->texto(), QStringLiteral("127.0.0.1/8"));
        QCOMPARE(tela->interfaces.value("em1").ip->texto(), QStringLiteral("192.168.10.1/24"));
        QCOMPARE(tela->interfaces.value("em1").rx->texto(), QStringLiteral("RX: 4.3 MB/s"));
        QCOMPARE(tela->interfaces.value("em1").tx->texto(), QStringLiteral("TX: 846.0 KB/s"));
        QCOMPARE(tela->interfaces.value("em2").ip->texto(), QStringLiteral("Sem IP"));
        QCOMPARE(tela->interfaces.value("em2").rx->texto(), QStringLiteral("RX: 0.0 KB/s"));
        QCOMPARE(tela->rotuloRxTotal->texto(), QStringLiteral("RX 5.9 MB/s"));
        QCOMPARE(tela->rotuloTxTotal->texto(), QStringLiteral("TX 2.9 MB/s"));
        QVERIFY(tela->rotuloErro->isHidden());
    }

    void limiaresMudamAsCores()
    {
        eq->definirEstado("Painel", comResumo([](QJsonObject& r) {
                              trocarEm(r, "cpu", "por_nucleo", QJsonArray{59, 60, 84, 85});
                          }));
        entrar();
        QTRY_COMPARE(tela->nucleos.size(), qsizetype(4));
        Tema* t = Tema::instancia();
        QCOMPARE(tela->nucleos.at(0).valor->corAtual(), t->ciano());
        QCOMPARE(tela->nucleos.at(1).valor->corAtual(), t->atencao());
        QCOMPARE(tela->nucleos.at(2).valor->corAtual(), t->atencao());
        QCOMPARE(tela->nucleos.at(3).valor->corAtual(), t->perigo());
    }

    void respostaLentaPulaTicks()
    {
        eq->definirFalha("Painel", "resumo", Falha::retida());
        entrar();
        QTRY_COMPARE(eq->retidas(), 1);
        QCOMPARE(linhasDoPainel(*eq).size(), 1);
        QVERIFY(tela->pendente);
        QVERIFY(tela->temporizadorResumo != 0);

        // Two refresh ticks while the reply is on its way send nothing.
        for (int i = 0; i < 2; ++i) {
            QTimerEvent tique(tela->temporizadorResumo);
            QCoreApplication::sendEvent(tela, &tique);
        }
        // The session runs one command at a time, so its pending table (not
        // only the appliance's log) tells whether a tick queued a request.
        QCOMPARE(Sessao::instancia()->pedidosPendentes(), qsizetype(1));

        eq->limparFalhas();
        QTRY_VERIFY(!tela->pendente);
        QCOMPARE(tela->rotuloHost->texto(), QStringLiteral("zuna-borda-01"));
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(linhasDoPainel(*eq).size(), 1);
        QTimerEvent tique(tela->temporizadorResumo);
        QCoreApplication::sendEvent(tela, &tique);
        QTRY_COMPARE(linhasDoPainel(*eq).size(), 2);
        QCOMPARE(linhasDoPainel(*eq), (QStringList{kLinha, kLinha}));
    }

    void sairParaOsDoisTemporizadores()
    {
        entrar();
        QTRY_VERIFY(!tela->pendente);
        QVERIFY(tela->temporizadorResumo != 0 && tela->temporizadorUptime != 0);
        const int antigo = tela->temporizadorResumo;

        tela->aoSair();
        QCOMPARE(tela->temporizadorResumo, 0);
        QCOMPARE(tela->temporizadorUptime, 0);
        // An event of the old timer id is no longer a refresh.
        QTimerEvent tique(antigo);
        QCoreApplication::sendEvent(tela, &tique);
        QTest::qWait(100);
        QCOMPARE(linhasDoPainel(*eq).size(), 1);

        // Coming back asks at once and starts both timers again.
        entrar();
        QTRY_COMPARE(linhasDoPainel(*eq).size(), 2);
        QVERIFY(tela->temporizadorResumo != 0 && tela->temporizadorUptime != 0);
    }

    void voltarComPedidoPendenteNaoRepete()
    {
        eq->definirFalha("Painel", "resumo", Falha::retida());
        entrar();
        QTRY_COMPARE(eq->retidas(), 1);
        tela->aoSair();
        entrar();
        QCOMPARE(Sessao::instancia()->pedidosPendentes(), qsizetype(1));
        // The reply fills the screen even if it came while the screen was hidden.
        eq->limparFalhas();
        QTRY_COMPARE(tela->rotuloHost->texto(), QStringLiteral("zuna-borda-01"));
        QCOMPARE(linhasDoPainel(*eq).size(), 1);
    }

    void relogioLocalAvanca()
    {
        eq->definirEstado("Painel", comResumo([](QJsonObject& r) { trocarEm(r, "sistema", "uptime_sec", 59); }));
        entrar();
        QTRY_COMPARE(tela->rotuloUptime->texto(), QStringLiteral("UPTIME: 00:00:59"));
        // The 1000 ms clock moves it on without a new summary.
        QTRY_VERIFY_WITH_TIMEOUT(tela->rotuloUptime->texto() != QStringLiteral("UPTIME: 00:00:59"), 8000);
        QVERIFY2(tela->rotuloUptime->texto().startsWith("UPTIME: 00:01:0"), qPrintable(tela->rotuloUptime->texto()));
        QCOMPARE(linhasDoPainel(*eq).size(), 1);
    }

    void erroNaLinhaEValoresMantidos()
    {
        entrar();
        QTRY_VERIFY(!tela->pendente);
        QCOMPARE(tela->rotuloCpu->texto(), QStringLiteral("CPU TOTAL: 33%"));

        eq->definirFalha("Painel", "resumo", Falha::okFalso("falha", "Leitura do painel falhou."));
        QTimerEvent tique(tela->temporizadorResumo);
        QCoreApplication::sendEvent(tela, &tique);
        QTRY_VERIFY(!tela->rotuloErro->isHidden());
        QCOMPARE(tela->rotuloErro->texto(), QStringLiteral("Não foi possível ler o resumo do equipamento: Leitura do painel falhou."));
        QCOMPARE(tela->rotuloCpu->texto(), QStringLiteral("CPU TOTAL: 33%"));
        QCOMPARE(tela->rotuloHost->texto(), QStringLiteral("zuna-borda-01"));

        eq->limparFalhas();
        QTRY_VERIFY(!tela->pendente);
        QCoreApplication::sendEvent(tela, &tique);
        QTRY_VERIFY(tela->rotuloErro->isHidden());
    }

    // A summary that stays unanswered (a frozen or very slow appliance): the
    // link no longer says ONLINE and the uptime stops ticking, until a
    // summary comes again.
    void resumoSemRespostaNaoFicaOnline()
    {
        entrar();
        QTRY_COMPARE(tela->rotuloLink->texto(), QStringLiteral("● ONLINE"));
        QVERIFY(tela->rotuloUptime->texto().startsWith(QStringLiteral("UPTIME: 15d")));
        eq->definirFalha("Painel", "resumo", Falha::retida());
        QTimerEvent tique(tela->temporizadorResumo);
        QCoreApplication::sendEvent(tela, &tique);
        QTRY_VERIFY(tela->pendente);
        QTRY_COMPARE_WITH_TIMEOUT(tela->rotuloLink->texto(), QStringLiteral("● AGUARDANDO"), 30000);
        QCOMPARE(tela->rotuloUptime->texto(), QStringLiteral("UPTIME: --"));
        QTest::qWait(1100);
        QCOMPARE(tela->rotuloUptime->texto(), QStringLiteral("UPTIME: --"));
        QCOMPARE(tela->rotuloLink->corAtual(), Tema::instancia()->atencao());
        eq->limparFalhas();
        QTRY_COMPARE_WITH_TIMEOUT(tela->rotuloLink->texto(), QStringLiteral("● ONLINE"), 15000);
        QVERIFY(tela->rotuloUptime->texto().startsWith(QStringLiteral("UPTIME: 15d")));
    }

    // A reply past the transport's size limit reads as what it is.
    void respostaGrandeDemais()
    {
        const AjustesDoTransporte antes = TransporteSsh::ajustes();
        AjustesDoTransporte pequeno = antes;
        pequeno.maiorResposta = 1024 * 1024;
        TransporteSsh::definirAjustes(pequeno);
        QVERIFY(teste::entrarNaSessao(*eq, QStringLiteral("admin"))); // the limit is read at the login
        TransporteSsh::definirAjustes(antes);
        eq->definirFalha("Painel", "resumo", Falha::enorme(2 * 1024 * 1024));
        entrar();
        QTRY_VERIFY_WITH_TIMEOUT(!tela->rotuloErro->isHidden(), 15000);
        QCOMPARE(tela->rotuloErro->texto(),
                 QStringLiteral("Não foi possível ler o resumo do equipamento: O equipamento mandou uma resposta "
                                "grande demais (mais de 1 MiB); a leitura foi interrompida."));
        QCOMPARE(tela->rotuloLink->texto(), QStringLiteral("● SEM RESPOSTA"));
        QCOMPARE(tela->rotuloUptime->texto(), QStringLiteral("UPTIME: --"));
        eq->limparFalhas();
        QVERIFY(teste::entrarNaSessao(*eq, QStringLiteral("admin")));
    }

    void semHostnameEErro()
    {
        QJsonObject estado = sim::painel::estadoDeTeste();
        estado.insert("sem_hostname", true);
        eq->definirEstado("Painel", estado);
        entrar();
        QTRY_VERIFY(!tela->rotuloErro->isHidden());
        QCOMPARE(tela->rotuloErro->texto(),
                 QStringLiteral("Não foi possível ler o resumo do equipamento: O equipamento respondeu, mas sem os dados do painel."));
        QCOMPARE(tela->rotuloHost->texto(), QStringLiteral("--"));
    }

    void semUptimeDepoisDeUmBom()
    {
        entrar();
        QTRY_VERIFY(tela->rotuloUptime->texto().startsWith("UPTIME: 15d"));
        QJsonObject estado = sim::painel::estadoDeTeste();
        estado.insert("sem_uptime", true);
        eq->definirEstado("Painel", estado);
        QTRY_VERIFY(!tela->pendente);
        QTimerEvent tique(tela->temporizadorResumo);
        QCoreApplication::sendEvent(tela, &tique);
        QTRY_COMPARE(tela->rotuloUptime->texto(), QStringLiteral("UPTIME: --"));
        QTimerEvent segundo(tela->temporizadorUptime);
        QTest::qWait(1050);
        QCoreApplication::sendEvent(tela, &segundo);
        QCOMPARE(tela->rotuloUptime->texto(), QStringLiteral("UPTIME: --"));
    }

    void mesmoConjuntoCresceGraficosOutroRefaz()
    {
        entrar();
        QTRY_VERIFY(!tela->pendente);
        Grafico* g = tela->interfaces.value("em1").grafico;
        QVERIFY(g);
        QCOMPARE(g->amostras().size(), qsizetype(1));
        QTimerEvent tique(tela->temporizadorResumo);
        QCoreApplication::sendEvent(tela, &tique);
        QTRY_COMPARE(g->amostras().size(), qsizetype(2));
        QCOMPARE(tela->interfaces.value("em1").grafico, g);
        QJsonObject em1;
        for (const QJsonValue& v : sim::painel::resumoInicial().value("rede").toObject().value("interfaces").toArray())
            if (v.toObject().value("iface").toString() == QLatin1String("em1"))
                em1 = v.toObject();
        QCOMPARE(g->amostras().last(), qMakePair(em1.value("rx_kbs").toDouble(), em1.value("tx_kbs").toDouble()));

        eq->definirEstado("Painel", comResumo([](QJsonObject& r) {
                              QJsonObject rede = r.value("rede").toObject();
                              QJsonArray l = rede.value("interfaces").toArray();
                              l.removeAt(3);   // em2 is gone
                              rede.insert("interfaces", l);
                              r.insert("rede", rede);
                          }));
        QTRY_VERIFY(!tela->pendente);
        QCoreApplication::sendEvent(tela, &tique);
        QTRY_COMPARE(tela->interfaces.size(), qsizetype(19));
        QVERIFY(!tela->interfaces.contains("em2"));
        QVERIFY(tela->interfaces.value("em1").grafico != g);
        QCOMPARE(tela->interfaces.value("em1").grafico->amostras().size(), qsizetype(1));
    }

    void contextoDestruidoDescartaAResposta()
    {
        eq->definirFalha("Painel", "resumo", Falha::retida());
        bool chamado = false;
        auto* contexto = new QObject;
        dominio::pedirResumo(contexto, [&chamado](bool, const dominio::Resumo&, const QString&) { chamado = true; });
        QTRY_COMPARE(eq->retidas(), 1);
        delete contexto;
        eq->limparFalhas();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(linhasDoPainel(*eq).size(), 1);
        QVERIFY(!chamado);
    }

    void falhaDaUmRegistroPadrao()
    {
        eq->definirFalha("Painel", "resumo", Falha::okFalso("ocupado", "Tente de novo."));
        bool chamado = false;
        QObject contexto;
        dominio::pedirResumo(&contexto, [&](bool ok, const dominio::Resumo& r, const QString& erro) {
            chamado = true;
            QVERIFY(!ok);
            QVERIFY(!r.valido && r.hostname.isEmpty() && r.interfaces.isEmpty());
            QCOMPARE(erro, QStringLiteral("Tente de novo."));
        });
        QTRY_VERIFY(chamado);
    }

    void equipamentoEmMovimento()
    {
        // The tool's own appliance: numbers move with time but stay plausible.
        eq->definirEstado("Painel", sim::painel::estadoInicial());
        eq->equipamento().maquina().definirMovimento(true);
        QList<dominio::Resumo> lidos;
        QObject contexto;
        auto pedir = [&] {
            dominio::pedirResumo(&contexto, [&](bool ok, const dominio::Resumo& r, const QString& erro) {
                QVERIFY2(ok, qPrintable(erro));
                lidos << r;
            });
        };
        pedir();
        QTRY_COMPARE(lidos.size(), 1);
        QTest::qWait(1100);
        pedir();
        QTRY_COMPARE(lidos.size(), 2);
        const dominio::Resumo& a = lidos.at(0);
        const dominio::Resumo& b = lidos.at(1);
        QVERIFY(b.segundosNoAr > a.segundosNoAr);
        QCOMPARE(b.cpuPorNucleo.size(), qsizetype(4));
        double somaRx = 0;
        for (const auto& i : b.interfaces)
            somaRx += i.rxKbs;
        QVERIFY(qAbs(somaRx - b.redeRxKbs) < 1.0);
        for (int v : b.cpuPorNucleo)
            QVERIFY(v >= 0 && v <= 100);
        QVERIFY(b.memPct >= 0 && b.memPct <= 100);
        QVERIFY(b.memUsada <= b.memTotal);
        QVERIFY(a.cpuPorNucleo != b.cpuPorNucleo || a.interfaces.at(0).rxKbs != b.interfaces.at(0).rxKbs);
    }

private:
    teste::ChavesDeTeste chavesDoTeste;
    std::unique_ptr<EquipamentoSimulado> eq;
    TelaPainel* tela = nullptr;
};

} // namespace zuna

ZUNA_TESTE_MAIN(tst_painel_simulador, zuna::TesteTelaPainelSimulado)
#include "tst_painel_simulador.moc"
