// The tool screen (ping, traceroute, whois, port scanner) against the
// simulated appliance: live runs in the session's single stream slot and
// their stop, one-shot runs with their estimates and checks, and a
// read-only run.

#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/Captura.h"
#include "apoio_gui/CoresDoTema.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "core/Sessao.h"
#include "shell/BotaoCyber.h"
#include "shell/CampoCyber.h"
#include "shell/LinhaDeAviso.h"
#include "shell/OrdensEmAndamento.h"
#include "shell/PainelCyber.h"
#include "shell/Relatorio.h"
#include "shell/Rotulo.h"
#include "shell/TextoSeguro.h"
#include "tools/TelaFerramenta.h"

#include "principal/RegistroDeTestes.h"
#include <QCheckBox>
#include <QJsonArray>
#include <QPlainTextEdit>
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <memory>

using zuna::teste::DialogoAberto;
using zuna::teste::EquipamentoSimulado;
using zuna::teste::UsuarioDeDialogos;

namespace zuna {

namespace fe = dominio::ferramentas;

namespace {

QString idDaFerramentaNoTeste(fe::Qual q)
{
    switch (q) {
    case fe::Ping: return QStringLiteral("ping");
    case fe::Traceroute: return QStringLiteral("traceroute");
    case fe::Whois: return QStringLiteral("whois");
    default: return QStringLiteral("scanner");
    }
}

QString nomeNoSimulador(fe::Qual q)
{
    return fe::caminhoDaFerramenta(q).section(QLatin1Char('/'), -1);
}

} // namespace

class TesteTelaFerramenta : public QObject {
    Q_OBJECT
    teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;
    std::unique_ptr<TelaFerramenta> tela;

    void mudar(fe::Qual q, const std::function<void(QJsonObject&)>& f)
    {
        eq.ferramenta(nomeNoSimulador(q))->alterarEstado(f);
    }
    void definir(fe::Qual q, const QString& chave, const QJsonValue& valor)
    {
        mudar(q, [&](QJsonObject& e) { e.insert(chave, valor); });
    }
    QString aviso() const
    {
        return tela->linhaDeAviso()->isVisibleTo(tela.get()) ? tela->linhaDeAviso()->texto() : QString();
    }
    static QString visivel(const Rotulo* r, const QWidget* em)
    {
        return r && r->isVisibleTo(em) ? r->texto() : QString();
    }
    QStringList linhasDaSaida() const { return tela->caixaSaida->toPlainText().split(QLatin1Char('\n')); }
    void abrir(fe::Qual q)
    {
        tela = std::make_unique<TelaFerramenta>(q, idDaFerramentaNoTeste(q), nullptr);
        tela->resize(1280, 720);
        tela->show();
        tela->aoEntrar();
        QVERIFY(teste::esperarSemPedidos());
        eq.limparComandos();
    }
    // Types the fields and presses EXECUTAR; waits for a one-shot run's reply.
    void executar(const QString& destino, const QString& segundo = {})
    {
        tela->campoDestino->setText(destino);
        if (tela->campoSegundo)
            tela->campoSegundo->setText(segundo);
        tela->botaoExecutar->click();
        QVERIFY(teste::esperarSemPedidos());
        QTRY_VERIFY(!tela->ocupado);
    }
    bool emRepouso() const
    {
        return !tela->ocupado && !tela->aoVivo && tela->botaoExecutar->isEnabled() && !tela->botaoParar->isEnabled()
            && !tela->linhaDica->isVisibleTo(tela.get());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(chavesDoTeste.valida());
        eq.acrescentarConta(QStringLiteral("admin"));
        eq.acrescentarConta(QStringLiteral("leitor"), QStringLiteral("leitura"));
        QVERIFY2(eq.iniciar(), qPrintable(eq.erro()));
        QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("admin")));
    }
    void init()
    {
        for (fe::Qual q : {fe::Ping, fe::Traceroute, fe::Whois, fe::ScannerPortas}) {
            eq.ferramenta(nomeNoSimulador(q))->redefinirEstado();
            definir(q, QStringLiteral("msPorSegundo"), 0);
            definir(q, QStringLiteral("intervaloMs"), 20);
        }
        eq.limparFalhas();
        eq.limparComandos();
        fe::definirMilissegundosPorSegundo(1000);
    }
    void cleanup()
    {
        tela.reset();
        // A stream a test left running ends with its screen.
        QTRY_VERIFY(teste::esperarSemPedidos());
    }
    void cleanupTestCase() { Sessao::instancia()->encerrar(); }

    void montagemPorFerramenta_data()
    {
        QTest::addColumn<int>("qual");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("dica");
        QTest::addColumn<QString>("segundo");
        QTest::addColumn<QString>("caixa");
        QTest::addColumn<bool>("marcada");
        QTest::newRow("ping") << int(fe::Ping) << "PING"
                              << "endereço ou nome (ex: 192.168.1.1)"
                              << "pacotes|4"
                              << "Sem parar — fica pingando até você clicar em PARAR" << false;
        QTest::newRow("traceroute") << int(fe::Traceroute) << "TRACEROUTE"
                                    << "endereço ou nome (ex: 192.168.1.1)"
                                    << ""
                                    << "Mostrar cada salto assim que ele for descoberto" << true;
        QTest::newRow("whois") << int(fe::Whois) << "WHOIS"
                               << "domínio (ex: exemplo.com.br)"
                               << ""
                               << "" << false;
        QTest::newRow("scanner") << int(fe::ScannerPortas) << "SCANNER_DE_PORTAS"
                                 << "endereço ou nome (ex: 192.168.1.1)"
                                 << "portas|1-1024"
                                 << "" << false;
    }
    void montagemPorFerramenta()
    {
        QFETCH(int, qual);
        QFETCH(QString, titulo);
        QFETCH(QString, dica);
        QFETCH(QString, segundo);
        QFETCH(QString, caixa);
        QFETCH(bool, marcada);
        const auto q = static_cast<fe::Qual>(qual);
        abrir(q);
        QCOMPARE(tela->tituloDaTela(), fe::nomeDaFerramenta(q));
        QCOMPARE(tela->idDaTela(), idDaFerramentaNoTeste(q));
        QCOMPARE(tela->findChild<PainelCyber*>()->titulo(), titulo);
        QCOMPARE(tela->campoDestino->placeholderText(), dica);
        QCOMPARE(tela->campoSegundo != nullptr, !segundo.isEmpty());
        if (tela->campoSegundo) {
            QCOMPARE(tela->rotuloSegundo->texto() + QLatin1Char('|') + tela->campoSegundo->placeholderText(), segundo);
            QCOMPARE(tela->campoSegundo->text(), QString());
        }
        QCOMPARE(tela->caixaAoVivo ? tela->caixaAoVivo->text() : QString(), caixa);
        QCOMPARE(tela->caixaAoVivo && tela->caixaAoVivo->isChecked(), marcada);
        QCOMPARE(tela->botaoExecutar->text(), QStringLiteral("EXECUTAR"));
        QVERIFY(tela->botaoExecutar->isEnabled());
        QVERIFY(!tela->botaoParar->isEnabled());
        QCOMPARE(tela->linhaEstatisticas != nullptr, q == fe::Ping);
    }

    // While a ping runs, its hint says how long it takes, and only what is
    // true: the program goes on answering (a timer of the window fires
    // while the reply waits).
    void pingEmCursoNaoTravaOPrograma()
    {
        eq.definirFalha(nomeNoSimulador(fe::Ping), QStringLiteral("executar"), sim::Falha::atraso(3000));
        abrir(fe::Ping);
        tela->caixaAoVivo->setChecked(false);
        tela->campoDestino->setText(QStringLiteral("10.0.0.1"));
        tela->campoSegundo->setText(QStringLiteral("3"));
        tela->botaoExecutar->click();
        QVERIFY(tela->ocupado);
        const QString dica = visivel(tela->linhaDica, tela.get());
        QVERIFY2(dica.startsWith(QStringLiteral("Executando… deve levar ")) && dica.endsWith(QLatin1Char('.')),
                 qPrintable(dica));
        QVERIFY2(!dica.contains(QStringLiteral("sem responder")), qPrintable(dica));
        bool respondeu = false;
        QTimer::singleShot(0, tela.get(), [&] { respondeu = tela->ocupado; });
        QTRY_VERIFY(respondeu);
        QVERIFY(teste::esperarSemPedidos());
        QTRY_VERIFY(!tela->ocupado);
    }

    void caixaAoVivoDoPing()
    {
        abrir(fe::Ping);
        tela->caixaAoVivo->setChecked(true);
        QCOMPARE(tela->botaoExecutar->text(), QStringLiteral("TRANSMITIR"));
        QVERIFY(!tela->campoSegundo->isEnabled());
        QCOMPARE(tela->rotuloSegundo->texto(), QStringLiteral("(sem limite)"));
        tela->caixaAoVivo->setChecked(false);
        QCOMPARE(tela->botaoExecutar->text(), QStringLiteral("EXECUTAR"));
        QVERIFY(tela->campoSegundo->isEnabled());
        QCOMPARE(tela->rotuloSegundo->texto(), QStringLiteral("pacotes"));
    }

    void disponibilidade()
    {
        definir(fe::Whois, QStringLiteral("instalado"), false);
        tela = std::make_unique<TelaFerramenta>(fe::Whois, QStringLiteral("whois"), nullptr);
        tela->aoEntrar();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(visivel(tela->linhaFaltaFerramenta, tela.get()),
                 QStringLiteral("Esta ferramenta não funciona neste equipamento: o whois não está instalado. O Zuna o "
                                "procura em /usr/bin/whois."));
        QVERIFY(!tela->botaoExecutar->isEnabled());
        QCOMPARE(tela->botaoExecutar->toolTip(),
                 QStringLiteral("EXECUTAR: o programa desta ferramenta não está instalado no equipamento (veja o "
                                "aviso)."));
        tela->aoSair();
        tela->aoEntrar();
        QVERIFY(teste::esperarSemPedidos());
        QVERIFY(!tela->botaoExecutar->isEnabled());
        QCOMPARE(eq.linhas(), QStringList{"'/opt/zuna/bin/Whois' 'verificar'"});
    }

    // Each field is named by what it asks for, never by the panel's title.
    void camposNomeados_data()
    {
        QTest::addColumn<int>("qual");
        QTest::addColumn<QString>("destino");
        QTest::addColumn<QString>("segundo");
        QTest::newRow("ping") << int(fe::Ping) << "Destino"
                              << "pacotes";
        QTest::newRow("traceroute") << int(fe::Traceroute) << "Destino"
                                    << "";
        QTest::newRow("whois") << int(fe::Whois) << "Domínio"
                               << "";
        QTest::newRow("scanner") << int(fe::ScannerPortas) << "Destino"
                                 << "portas";
    }
    void camposNomeados()
    {
        QFETCH(int, qual);
        QFETCH(QString, destino);
        QFETCH(QString, segundo);
        tela = std::make_unique<TelaFerramenta>(static_cast<fe::Qual>(qual),
                                                idDaFerramentaNoTeste(static_cast<fe::Qual>(qual)), nullptr);
        tela->entrar();
        QVERIFY(teste::esperarSemPedidos());
        eq.limparComandos();
        QCOMPARE(tela->campoDestino->accessibleName(), destino);
        QCOMPARE(tela->caixaSaida->accessibleName(), QStringLiteral("Resultado"));
        if (tela->campoSegundo)
            QCOMPARE(tela->campoSegundo->accessibleName(), segundo);
        // A run in progress: EXECUTAR says why it is off.
        if (tela->caixaAoVivo)
            tela->caixaAoVivo->setChecked(false);
        definir(static_cast<fe::Qual>(qual), QStringLiteral("msPorSegundo"), 50);
        tela->campoDestino->setText(qual == fe::Whois ? QStringLiteral("zuna.com.br") : QStringLiteral("10.0.0.1"));
        tela->rodar();
        // One order in flight: the frame holds EXECUTAR and says so.
        QVERIFY(tela->ordemEmAndamento(QStringLiteral("executar")));
        QVERIFY(!tela->botaoExecutar->isEnabled());
        QCOMPARE(tela->botaoExecutar->toolTip(), OrdensEmAndamento::dicaEmAndamento(tela->botaoExecutar));
        tela->rodar(); // a second call sends nothing
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(eq.linhas().size(), 1);
        QTRY_VERIFY(tela->botaoExecutar->isEnabled());
        QCOMPARE(tela->botaoExecutar->toolTip(), QString());
    }

    // ---- Live runs

    void transmitirSemModoAoVivoNaoEnvia()
    {
        bool chegou = false;
        fe::transmitir(this, fe::Whois, {}, {}, [&](bool ok, const QString& mensagem, const QString& erro) {
            chegou = true;
            QVERIFY(!ok);
            QCOMPARE(mensagem, QString());
            QCOMPARE(erro, QStringLiteral("O Whois não tem modo ao vivo."));
        });
        QVERIFY(chegou);
        fe::transmitir(this, fe::ScannerPortas, {}, {}, {}); // no callback at all: nothing happens
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(eq.linhas(), QStringList());
    }

    // The statistics' tone: perigo above 10 % loss once 4 were sent.
    void pingAoVivo_data()
    {
        QTest::addColumn<QString>("sequencia");
        QTest::addColumn<QString>("estatisticas");
        QTest::addColumn<QString>("tom");
        QTest::newRow("4 enviados, 1 perdido") << "rtrr"
                                               << "4 enviados · 3 responderam · 25.0% de perda"
                                               << "perigo";
        QTest::newRow("10 enviados, 1 perdido") << "rrrrrrrrrt"
                                                << "10 enviados · 9 responderam · 10.0% de perda"
                                                << "ciano";
        QTest::newRow("3 enviados, 3 perdidos") << "ttt"
                                                << "3 enviados · 0 responderam · 100.0% de perda"
                                                << "ciano";
    }
    void pingAoVivo()
    {
        QFETCH(QString, sequencia);
        QFETCH(QString, estatisticas);
        QFETCH(QString, tom);
        definir(fe::Ping, QStringLiteral("sequencia"), sequencia);
        definir(fe::Ping, QStringLiteral("pacotesAoVivo"), int(sequencia.size()));
        definir(fe::Ping, QStringLiteral("ruido"), true);
        abrir(fe::Ping);
        tela->caixaAoVivo->setChecked(true);
        tela->campoDestino->setText(QStringLiteral(" 10.0.0.1 "));
        tela->campoSegundo->setText(QStringLiteral("7")); // ignored: a live ping has no limit
        tela->botaoExecutar->click();
        QVERIFY(tela->aoVivo);
        QVERIFY(!tela->botaoExecutar->isEnabled());
        QVERIFY(tela->botaoParar->isEnabled());
        QCOMPARE(visivel(tela->linhaDica, tela.get()),
                 QStringLiteral("Transmitindo sem parar. Enquanto isto roda, o programa não atende outras telas — use "
                                "PARAR quando terminar."));
        // Each line shows as it arrives.
        QTRY_VERIFY(tela->caixaSaida->toPlainText().contains(QStringLiteral("sem parar")));
        QTRY_VERIFY(tela->estatisticas.enviados == sequencia.size());
        QVERIFY(tela->aoVivo);
        // The box and the statistics take what arrived a few times a second.
        QTRY_VERIFY(visivel(tela->linhaEstatisticas, tela.get()).startsWith(estatisticas));
        QTRY_COMPARE(linhasDaSaida().size(), 3 + sequencia.size());
        QCOMPARE(tela->linhaEstatisticas->corAtual(), teste::corDoPapel(tom));
        QStringList saida = linhasDaSaida();
        QCOMPARE(saida.value(0), QStringLiteral("rota lenta até o destino")); // the tool's warning
        QCOMPARE(saida.value(1), QStringLiteral("a interface respondeu com erro"));
        QCOMPARE(saida.value(2),
                 QStringLiteral("Enviando pacotes para 10.0.0.1 sem parar — use PARAR quando quiser "
                                "encerrar."));
        QCOMPARE(saida.size(), 3 + sequencia.size()); // blank lines, text, arrays, objects without "tipo": dropped

        tela->botaoParar->click();
        QVERIFY(!tela->botaoParar->isEnabled());
        QCOMPARE(visivel(tela->linhaDica, tela.get()), QStringLiteral("Encerrando a transmissão…"));
        // The tool never ends this stream by itself: only the stop ends it.
        QTRY_VERIFY_WITH_TIMEOUT(!tela->aoVivo, 15000);
        QVERIFY(emRepouso());
        QCOMPARE(linhasDaSaida().last(), QStringLiteral("Transmissão encerrada."));
        QCOMPARE(aviso(), QString());
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(eq.linhas(),
                 (QStringList{"'/opt/zuna/bin/Ping' 'transmitir' '{\"count\":0,\"target\":\"10.0.0.1\"}'",
                              "'/opt/zuna/bin/Ping' 'parar'"}));
    }

    // A later run starts without the statistics an earlier live run counted:
    // a one-shot run shows only its own text, and a second live run counts
    // from zero.
    void estatisticasSaoDeCadaExecucao()
    {
        definir(fe::Ping, QStringLiteral("sequencia"), QStringLiteral("rrrrr"));
        definir(fe::Ping, QStringLiteral("pacotesAoVivo"), 5);
        abrir(fe::Ping);
        tela->caixaAoVivo->setChecked(true);
        tela->campoDestino->setText(QStringLiteral("10.0.0.1"));
        tela->botaoExecutar->click();
        QTRY_VERIFY(visivel(tela->linhaEstatisticas, tela.get()).startsWith(QStringLiteral("5 enviados")));
        tela->botaoParar->click();
        QTRY_VERIFY_WITH_TIMEOUT(!tela->aoVivo, 5000);
        QVERIFY(teste::esperarSemPedidos());

        tela->caixaAoVivo->setChecked(false);
        executar(QStringLiteral("10.0.0.1"), QStringLiteral("3"));
        QVERIFY(tela->caixaSaida->toPlainText().contains(QStringLiteral("3 packets transmitted")));
        QCOMPARE(visivel(tela->linhaEstatisticas, tela.get()), QString());

        // A second live run: its own count, never the first one's.
        definir(fe::Ping, QStringLiteral("sequencia"), QStringLiteral("r"));
        definir(fe::Ping, QStringLiteral("pacotesAoVivo"), 1);
        tela->caixaAoVivo->setChecked(true);
        tela->botaoExecutar->click();
        QCOMPARE(visivel(tela->linhaEstatisticas, tela.get()), QString());
        QTRY_VERIFY(visivel(tela->linhaEstatisticas, tela.get()).startsWith(QStringLiteral("1 enviados")));
        tela->botaoParar->click();
        QTRY_VERIFY_WITH_TIMEOUT(!tela->aoVivo, 5000);
        QVERIFY(teste::esperarSemPedidos());
    }

    // Lines that come faster than the screen shows them are skipped by the
    // session; the screen says how many, and the box never holds more than its bound.
    void pingAoVivoMaisRapidoQueATela()
    {
        definir(fe::Ping, QStringLiteral("intervaloMs"), 1);
        definir(fe::Ping, QStringLiteral("rajada"), 200);
        abrir(fe::Ping);
        tela->caixaAoVivo->setChecked(true);
        tela->campoDestino->setText(QStringLiteral("10.0.0.1"));
        tela->botaoExecutar->click();
        QTRY_VERIFY(tela->estatisticas.enviados > 0);
        // The GUI thread busy elsewhere for a moment: the flood piles up
        // behind it. A loaded machine floods more slowly, so the moment
        // grows until the pile passes the worker's bound.
        for (int ocupado = 800; Sessao::instancia()->linhasDescartadas() == 0; ocupado *= 2) {
            QVERIFY2(ocupado <= 64 * 800, "as linhas nunca passaram do limite do trabalhador");
            QThread::msleep(ocupado);
            if (QTest::qWaitFor([] { return Sessao::instancia()->linhasDescartadas() > 0; }, 1000))
                break;
        }
        QTRY_VERIFY(tela->linhaDeInformacao()->isVisibleTo(tela.get()));
        QVERIFY2(tela->linhaDeInformacao()->texto().contains(QStringLiteral("foram puladas")),
                 qPrintable(tela->linhaDeInformacao()->texto()));
        QVERIFY(tela->caixaSaida->blockCount() <= 20000);
        tela->botaoParar->click();
        QTRY_VERIFY_WITH_TIMEOUT(!tela->aoVivo, 10000);
        QVERIFY(tela->linhaDeInformacao()->texto().contains(QStringLiteral("foram puladas"))); // the count stays
    }

    void sairDuranteOPingAoVivo()
    {
        abrir(fe::Ping);
        tela->caixaAoVivo->setChecked(true);
        tela->campoDestino->setText(QStringLiteral("nas.lan"));
        tela->botaoExecutar->click();
        QTRY_VERIFY(tela->estatisticas.enviados >= 2);
        tela->aoSair();
        QTRY_VERIFY_WITH_TIMEOUT(!tela->aoVivo, 10000);
        QCOMPARE(linhasDaSaida().last(), QStringLiteral("Transmissão encerrada."));
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(eq.linhas().value(1), QStringLiteral("'/opt/zuna/bin/Ping' 'parar'"));
        QCOMPARE(eq.linhas().size(), 2);
    }

    void tracerouteAoVivo()
    {
        abrir(fe::Traceroute);
        QVERIFY(tela->caixaAoVivo->isChecked());
        tela->campoDestino->setText(QStringLiteral("8.8.8.8"));
        tela->botaoExecutar->click();
        QCOMPARE(visivel(tela->linhaDica, tela.get()),
                 QStringLiteral("Acompanhando ao vivo… cada salto aparece assim que for descoberto."));
        QTRY_VERIFY(!tela->aoVivo);
        QCOMPARE(linhasDaSaida(),
                 (QStringList{"Traçando o caminho até 8.8.8.8 (até 30 saltos).",
                              "traceroute to 8.8.8.8, 30 hops max, 60 byte packets",
                              "1. 192.168.1.1   0.512 ms  0.488 ms  0.471 ms", "2. sem resposta",
                              "3. 100.64.0.1     4.310 ms  ", "4. 8.8.8.8   12.904 ms  12.711 ms  12.650 ms",
                              "Caminho traçado.", "Transmissão encerrada."}));
        QVERIFY(emRepouso());
        QCOMPARE(eq.linhas(), QStringList{"'/opt/zuna/bin/Traceroute' 'transmitir' '{\"target\":\"8.8.8.8\"}'"});
    }

    // Another stream holds the program's single slot: the session's refusal, and rest.
    void outroAcompanhamentoOcupaOCanal()
    {
        abrir(fe::Ping);
        QObject outro;
        bool outroTerminou = false;
        Sessao::instancia()->executarEmFluxo(
            fe::linhaDeTransmitir(fe::Ping, {{QStringLiteral("count"), 0}}), &outro, [](const QString&) {},
            [&](bool, const QString&) { outroTerminou = true; });
        tela->caixaAoVivo->setChecked(true);
        tela->campoDestino->setText(QStringLiteral("10.0.0.1"));
        tela->botaoExecutar->click();
        QCOMPARE(aviso(),
                 QStringLiteral("Já existe um acompanhamento ao vivo em andamento. Pare o outro antes de começar "
                                "este."));
        QCOMPARE(tela->linhaDeAviso()->cor(), Rotulo::Perigo);
        QVERIFY(emRepouso());
        QVERIFY(!outroTerminou);
        Sessao::instancia()->pararFluxo();
        QTRY_VERIFY(outroTerminou);
        QCOMPARE(eq.linhas().size(), 1); // only the other stream
    }

    // ---- One-shot runs

    void estimativas_data()
    {
        QTest::addColumn<int>("qual");
        QTest::addColumn<QString>("destino");
        QTest::addColumn<QString>("segundo");
        QTest::addColumn<QStringList>("dialogos"); // "título|primeiro texto"
        QTest::addColumn<QString>("linha");
        QTest::newRow("ping sem pacotes")
            << int(fe::Ping) << "8.8.8.8"
            << "" << QStringList{} << "'/opt/zuna/bin/Ping' 'executar' '{\"target\":\"8.8.8.8\"}'";
        QTest::newRow("ping 29")
            << int(fe::Ping) << "8.8.8.8"
            << "29" << QStringList{"Isto vai demorar|O Ping leva cerca de 31 segundos com o que você pediu."}
            << "'/opt/zuna/bin/Ping' 'executar' '{\"count\":29,\"target\":\"8.8.8.8\"}'";
        QTest::newRow("ping 58")
            << int(fe::Ping) << "10.0.0.1"
            << " 58 " << QStringList{"Isto vai demorar|O Ping leva cerca de 1 minuto(s) com o que você pediu."}
            << "'/opt/zuna/bin/Ping' 'executar' '{\"count\":58,\"target\":\"10.0.0.1\"}'";
        QTest::newRow("scanner sem portas")
            << int(fe::ScannerPortas) << "10.0.0.1"
            << "" << QStringList{} << "'/opt/zuna/bin/ScannerPortas' 'executar' '{\"target\":\"10.0.0.1\"}'";
        QTest::newRow("scanner 1-2000 fora da rede")
            << int(fe::ScannerPortas) << "8.8.8.8"
            << "1-2000"
            << QStringList{"Este destino está fora da sua rede|Varrer um endereço que não é seu é tratado como ataque "
                           "por "
                           "muita rede — e costuma disparar alarme do outro lado.",
                           "Isto vai demorar|O Scanner de Portas leva cerca de 45 segundos com o que você pediu."}
            << "'/opt/zuna/bin/ScannerPortas' 'executar' '{\"ports\":\"1-2000\",\"target\":\"8.8.8.8\"}'";
        QTest::newRow("traceroute de uma vez")
            << int(fe::Traceroute) << "8.8.8.8"
            << "" << QStringList{} << "'/opt/zuna/bin/Traceroute' 'executar' '{\"target\":\"8.8.8.8\"}'";
        QTest::newRow("whois público") << int(fe::Whois) << "zuna.com.br"
                                       << "" << QStringList{}
                                       << "'/opt/zuna/bin/Whois' 'executar' '{\"target\":\"zuna.com.br\"}'";
    }
    void estimativas()
    {
        QFETCH(int, qual);
        QFETCH(QString, destino);
        QFETCH(QString, segundo);
        QFETCH(QStringList, dialogos);
        QFETCH(QString, linha);
        const auto q = static_cast<fe::Qual>(qual);
        abrir(q);
        if (tela->caixaAoVivo)
            tela->caixaAoVivo->setChecked(false);
        UsuarioDeDialogos usuario;
        for (int i = 0; i < dialogos.size(); ++i)
            usuario.confirmar();
        executar(destino, segundo);
        QStringList vistos;
        for (const auto& d : usuario.vistos())
            vistos << d.titulo + QLatin1Char('|') + d.textos.value(0);
        QCOMPARE(vistos, dialogos);
        QCOMPARE(eq.linhas(), QStringList{linha});
        QVERIFY(!tela->caixaSaida->toPlainText().isEmpty());
        QVERIFY(emRepouso());

        // Declining the last dialog sends nothing.
        if (!dialogos.isEmpty()) {
            eq.limparComandos();
            for (int i = 0; i < dialogos.size() - 1; ++i)
                usuario.confirmar();
            usuario.cancelar();
            executar(destino, segundo);
            QCOMPARE(eq.linhas(), QStringList());
        }
    }

    void validacao_data()
    {
        QTest::addColumn<int>("qual");
        QTest::addColumn<QString>("destino");
        QTest::addColumn<QString>("segundo");
        QTest::addColumn<QString>("erro");
        QTest::newRow("destino vazio") << int(fe::Ping) << "  "
                                       << ""
                                       << "Informe o endereço ou o nome do destino.";
        QTest::newRow("opção como destino") << int(fe::Traceroute) << "-n"
                                            << ""
                                            << "Use só um endereço (192.168.1.1) ou um nome (servidor.local).";
        QTest::newRow("pacotes texto") << int(fe::Ping) << "8.8.8.8"
                                       << "abc"
                                       << "A quantidade de pacotes vai de 1 a 100.";
        QTest::newRow("pacotes 0") << int(fe::Ping) << "8.8.8.8"
                                   << "0"
                                   << "A quantidade de pacotes vai de 1 a 100.";
        QTest::newRow("pacotes 101") << int(fe::Ping) << "8.8.8.8"
                                     << "101"
                                     << "A quantidade de pacotes vai de 1 a 100.";
        QTest::newRow("domínio sem ponto") << int(fe::Whois) << "localhost"
                                           << ""
                                           << "Informe um domínio completo (ex: exemplo.com.br).";
        QTest::newRow("domínio vazio") << int(fe::Whois) << ""
                                       << ""
                                       << "Informe o domínio a consultar.";
        QTest::newRow("faixa invertida") << int(fe::ScannerPortas) << "10.0.0.1"
                                         << "1024-1"
                                         << "Na faixa, o primeiro número é o menor.";
        QTest::newRow("porta demais") << int(fe::ScannerPortas) << "10.0.0.1"
                                      << "70000"
                                      << "A porta vai de 1 a 65535.";
    }
    void validacao()
    {
        QFETCH(int, qual);
        QFETCH(QString, destino);
        QFETCH(QString, segundo);
        QFETCH(QString, erro);
        abrir(static_cast<fe::Qual>(qual));
        if (tela->caixaAoVivo)
            tela->caixaAoVivo->setChecked(false);
        tela->caixaSaida->setPlainText(QStringLiteral("anterior"));
        UsuarioDeDialogos usuario;
        executar(destino, segundo);
        QCOMPARE(aviso(), erro);
        QCOMPARE(tela->linhaDeAviso()->cor(), Rotulo::Perigo);
        QCOMPARE(tela->caixaSaida->toPlainText(), QStringLiteral("anterior"));
        QCOMPARE(usuario.vistos().size(), 0);
        QCOMPARE(eq.linhas(), QStringList());
    }

    void saidaEmBranco_data()
    {
        QTest::addColumn<int>("qual");
        QTest::addColumn<QString>("destino");
        QTest::addColumn<QString>("texto");
        QTest::newRow("ping") << int(fe::Ping) << "10.0.0.1"
                              << "A ferramenta terminou sem devolver texto.";
        QTest::newRow("traceroute") << int(fe::Traceroute) << "10.0.0.1"
                                    << "A ferramenta terminou sem devolver texto.";
        QTest::newRow("whois") << int(fe::Whois) << "zuna.com.br"
                               << "A ferramenta terminou sem devolver texto.";
        QTest::newRow("scanner") << int(fe::ScannerPortas) << "10.0.0.1"
                                 << "A varredura terminou e não encontrou nada.";
    }
    void saidaEmBranco()
    {
        QFETCH(int, qual);
        QFETCH(QString, destino);
        QFETCH(QString, texto);
        const auto q = static_cast<fe::Qual>(qual);
        sim::Falha f = sim::Falha::lixo();
        f.texto = QByteArrayLiteral("{\"ok\":true,\"dados\":{\"saida\":\"  \\n \"}}\n");
        eq.definirFalha(nomeNoSimulador(q), QStringLiteral("executar"), f);
        abrir(q);
        if (tela->caixaAoVivo)
            tela->caixaAoVivo->setChecked(false);
        executar(destino);
        QCOMPARE(tela->caixaSaida->toPlainText(), texto);
    }

    // A whois answer of megabytes in one line: the box holds a bounded line
    // that says it was cut, cleaned of direction controls, and the lines
    // after it.
    void linhaEnormeCortadaNaCaixa()
    {
        const QString enorme = QStringLiteral("\u202E") + QString(4 * 1024 * 1024, QLatin1Char('w'));
        sim::Falha f = sim::Falha::lixo();
        f.texto = QStringLiteral("{\"ok\":true,\"dados\":{\"saida\":\"domain: x\\n%1\\nfim\"}}\n")
                      .arg(enorme)
                      .toUtf8();
        eq.definirFalha(nomeNoSimulador(fe::Whois), QStringLiteral("executar"), f);
        abrir(fe::Whois);
        if (tela->caixaAoVivo)
            tela->caixaAoVivo->setChecked(false);
        executar(QStringLiteral("zuna.com.br"));
        QTRY_VERIFY(linhasDaSaida().size() >= 3);
        const QStringList linhas = linhasDaSaida();
        QCOMPARE(linhas.first(), QStringLiteral("domain: x"));
        // The bound counts the line as it came: the override it started with is one of them.
        QCOMPARE(linhas.at(1),
                 QString(kLetrasPorLinha - 1, QLatin1Char('w')) + QString::fromUtf16(kFimDeLinhaCortada));
        QCOMPARE(linhas.at(2), QStringLiteral("fim"));
        QGuiApplication::clipboard()->clear();
        tela->caixaSaida->setFocus();
        QTest::keyClick(tela->caixaSaida, Qt::Key_C, Qt::ControlModifier);
        // Copied, the answer is the one that came, whole; its direction control written out.
        QVERIFY(QGuiApplication::clipboard()->text()
                == QStringLiteral("domain: x\n⟨U+202E⟩%1\nfim").arg(QString(4 * 1024 * 1024, QLatin1Char('w'))));
    }

    // An answer past what the box shows says so under the box, with SALVAR
    // TUDO…; the copy is the answer whole.
    void respostaAlemDoQueACaixaMostra()
    {
        const qsizetype linhas = CaixaDeSaida::kLinhasNoRelatorio + 50;
        sim::Falha f = sim::Falha::lixo();
        f.texto = QStringLiteral("{\"ok\":true,\"dados\":{\"saida\":\"%1fim\"}}\n")
                      .arg(QStringLiteral("linha\\n").repeated(linhas))
                      .toUtf8();
        eq.definirFalha(nomeNoSimulador(fe::Whois), QStringLiteral("executar"), f);
        abrir(fe::Whois);
        if (tela->caixaAoVivo)
            tela->caixaAoVivo->setChecked(false);
        auto* linha = tela->findChild<AvisoDaSaida*>();
        QVERIFY(linha);
        QVERIFY(linha->isHidden());
        executar(QStringLiteral("zuna.com.br"));
        QTRY_VERIFY_WITH_TIMEOUT(tela->caixaSaida->completa() && !tela->caixaSaida->saida().isEmpty(), 120000);
        QCOMPARE(tela->caixaSaida->blockCount(), CaixaDeSaida::kLinhasNoRelatorio);
        QVERIFY(!linha->isHidden());
        auto* texto = linha->findChild<Rotulo*>(QStringLiteral("avisoDaSaida"));
        QVERIFY(texto && texto->texto().contains(QStringLiteral("não aparecem aqui")));
        auto* salvar = linha->findChild<BotaoCyber*>(QStringLiteral("botaoSalvarTudo"));
        QVERIFY(salvar && !salvar->isHidden());
        QGuiApplication::clipboard()->clear();
        tela->caixaSaida->setFocus();
        QTest::keyClick(tela->caixaSaida, Qt::Key_C, Qt::ControlModifier);
        QVERIFY(QGuiApplication::clipboard()->text()
                == QStringLiteral("linha\n").repeated(linhas) + QStringLiteral("fim"));
    }

    // A result of tens of thousands of lines goes into the box whole, a slice
    // at a time; a new run empties the box and stops what was left of it.
    void resultadoLongoEmFatias()
    {
        definir(fe::ScannerPortas, QStringLiteral("todasAbertas"), true);
        abrir(fe::ScannerPortas);
        UsuarioDeDialogos usuario;
        usuario.confirmar(); // "Isto vai demorar"
        executar(QStringLiteral("10.0.0.1"), QStringLiteral("1-65535"));
        QCOMPARE(usuario.vistos().size(), 1);
        // The header, the six well-known ports, then every port.
        QTRY_COMPARE_WITH_TIMEOUT(tela->caixaSaida->blockCount(), 2 + 6 + 65535, 30000);
        const QStringList linhas = linhasDaSaida();
        QCOMPARE(linhas.first(), QStringLiteral("Varrendo 10.0.0.1, portas 1-65535"));
        QCOMPARE(linhas.last(), QStringLiteral("65535/tcp open     unknown"));
        QCOMPARE(linhas.count(QStringLiteral("40000/tcp open     unknown")), 1);

        // Cut short by a new run: whatever slices of the long text were left
        // never land after the new run's text.
        usuario.confirmar();
        executar(QStringLiteral("10.0.0.1"), QStringLiteral("1-65535"));
        executar(QStringLiteral("10.0.0.1"), QStringLiteral("22"));
        QCOMPARE(linhasDaSaida(), (QStringList{QStringLiteral("Varrendo 10.0.0.1, portas 22-22"),
                                                QStringLiteral("PORT     STATE    SERVICE"),
                                                QStringLiteral("22/tcp   open     ssh"),
                                                QStringLiteral("22/tcp   open     unknown")}));
    }

    void falhaDeUmaVez()
    {
        eq.definirFalha(QStringLiteral("Whois"), QStringLiteral("executar"),
                        sim::Falha::okFalso(QStringLiteral("x"), QStringLiteral("Servidor whois fora do ar.")));
        abrir(fe::Whois);
        tela->caixaSaida->setPlainText(QStringLiteral("anterior"));
        executar(QStringLiteral("zuna.com.br"));
        QCOMPARE(aviso(), QStringLiteral("Servidor whois fora do ar."));
        QCOMPARE(tela->linhaDeAviso()->cor(), Rotulo::Perigo);
        QCOMPARE(tela->caixaSaida->toPlainText(), QString()); // emptied when the run started
        QVERIFY(emRepouso());
    }

    // A one-shot run cannot be stopped (a stop would wait in the session's queue
    // behind it): PARAR is not offered, says why, and nothing claims an interruption.
    void pararNaoEOferecidoNumaExecucaoDeUmaVez_data()
    {
        QTest::addColumn<int>("qual");
        QTest::addColumn<QString>("destino");
        QTest::newRow("whois") << int(fe::Whois) << "zuna.com.br";
        QTest::newRow("scanner") << int(fe::ScannerPortas) << "10.0.0.1";
        QTest::newRow("ping de uma vez") << int(fe::Ping) << "10.0.0.1";
    }
    void pararNaoEOferecidoNumaExecucaoDeUmaVez()
    {
        QFETCH(int, qual);
        QFETCH(QString, destino);
        const auto q = static_cast<fe::Qual>(qual);
        definir(q, QStringLiteral("msPorSegundo"), 100);
        abrir(q);
        if (tela->caixaAoVivo)
            tela->caixaAoVivo->setChecked(false);
        QVERIFY(!tela->botaoParar->isEnabled());
        QVERIFY(!tela->botaoParar->toolTip().isEmpty());

        tela->campoDestino->setText(destino);
        tela->botaoExecutar->click();
        QVERIFY(tela->ocupado);
        QVERIFY(!tela->botaoParar->isEnabled());
        QCOMPARE(tela->botaoParar->toolTip(),
                 QStringLiteral("Esta execução não pode ser interrompida: o pedido de parar só chegaria ao equipamento "
                                "depois que ela terminasse."));
        tela->botaoParar->click();
        tela->pararTudo(); // called anyway: still nothing
        QVERIFY(teste::esperarSemPedidos());
        QTRY_VERIFY(!tela->ocupado);
        QCOMPARE(eq.linhas().size(), 1);
        QVERIFY(eq.linhas().at(0).contains(QLatin1String("'executar'")));
        QCOMPARE(aviso(), QString());
        QVERIFY(!tela->caixaSaida->toPlainText().contains(QStringLiteral("Interrompido")));
        QVERIFY(emRepouso());
        QVERIFY(!tela->botaoParar->toolTip().isEmpty());
    }

    // Time shrunk a hundredfold: silent past the core's ordinary limit, within its own.
    void tracerouteDeUmaVezDemorado()
    {
        definir(fe::Traceroute, QStringLiteral("msPorSegundo"), 10); // 300 ms
        fe::definirMilissegundosPorSegundo(10);                      // ordinary limit 200 ms, its own 900 ms
        abrir(fe::Traceroute);
        tela->caixaAoVivo->setChecked(false);
        executar(QStringLiteral("8.8.8.8"));
        QCOMPARE(aviso(), QString());
        QVERIFY(tela->caixaSaida->toPlainText().startsWith(QStringLiteral("traceroute to 8.8.8.8")));
    }

    void somenteLeitura()
    {
        QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("leitor")));
        for (fe::Qual q : {fe::Ping, fe::Traceroute, fe::Whois, fe::ScannerPortas}) {
            abrir(q);
            QVERIFY(!tela->botaoExecutar->isEnabled());
            QCOMPARE(tela->botaoExecutar->toolTip(),
                     tela->botaoExecutar->text() + QStringLiteral(": sua sessão é somente leitura."));
            QVERIFY(!tela->botaoParar->isEnabled());
            tela->campoDestino->setText(QStringLiteral("zuna.com.br"));
            tela->rodar();
            QCOMPARE(aviso(), dominio::kSomenteLeitura);
            if (tela->caixaAoVivo) {
                tela->caixaAoVivo->setChecked(!tela->caixaAoVivo->isChecked());
                tela->rodar();
            }
            tela->transmitir();
            QVERIFY(teste::esperarSemPedidos());
            QVERIFY(!tela->botaoExecutar->isEnabled());
            QVERIFY(!tela->botaoParar->isEnabled());
            tela->aoSair();
            tela->aoEntrar();
            QVERIFY(!tela->botaoExecutar->isEnabled());
            QCOMPARE(eq.linhas(), QStringList());
        }
        QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("admin")));
    }

    // ---- pictures

    void capturas_data() { teste::Captura::temas(); }
    void capturas()
    {
        if (teste::Captura::pasta().isEmpty())
            QSKIP("ZUNA_CAPTURAS não definida");
        QFETCH(int, variante);
        const teste::Captura captura(variante);
        definir(fe::Ping, QStringLiteral("sequencia"), QStringLiteral("rrrtrrrr"));
        definir(fe::Ping, QStringLiteral("pacotesAoVivo"), 8);
        definir(fe::Ping, QStringLiteral("ruido"), true);
        abrir(fe::Ping);
        tela->caixaAoVivo->setChecked(true);
        tela->campoDestino->setText(QStringLiteral("gateway-principal-da-matriz-com-um-nome-bem-comprido.filial.lan"));
        tela->botaoExecutar->click();
        QTRY_VERIFY(tela->estatisticas.enviados == 8);
        QVERIFY(tela->grab().save(captura.arquivo(QStringLiteral("ferramenta-ping-ao-vivo"))));
        tela->pararTudo();
        QTRY_VERIFY(!tela->aoVivo);

        abrir(fe::Traceroute);
        tela->campoDestino->setText(QStringLiteral("8.8.8.8"));
        tela->botaoExecutar->click();
        QTRY_VERIFY(!tela->aoVivo);
        QVERIFY(tela->grab().save(captura.arquivo(QStringLiteral("ferramenta-traceroute"))));

        abrir(fe::Whois);
        executar(QStringLiteral("zuna.com.br"));
        QVERIFY(tela->grab().save(captura.arquivo(QStringLiteral("ferramenta-whois"))));

        definir(fe::ScannerPortas, QStringLiteral("instalado"), false);
        tela = std::make_unique<TelaFerramenta>(fe::ScannerPortas, QStringLiteral("scanner"), nullptr);
        tela->resize(1280, 720);
        tela->show();
        tela->aoEntrar();
        QVERIFY(teste::esperarSemPedidos());
        tela->campoDestino->setText(QStringLiteral("10.0.0.1"));
        tela->campoSegundo->setText(QStringLiteral("1-1024"));
        QVERIFY(tela->grab().save(captura.arquivo(QStringLiteral("ferramenta-scanner-ausente"))));
    }
};

} // namespace zuna

ZUNA_TESTE_MAIN(tst_tela_ferramenta, zuna::TesteTelaFerramenta)
#include "tst_tela_ferramenta.moc"
