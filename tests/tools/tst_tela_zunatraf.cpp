// The traffic monitor screen against the simulated appliance, its ticks
// driven by the test: the card list, the live follow from warm-up to
// samples, target changes, the error and warm-up stops, PARAR, leaving, a
// slow appliance, the single reading and a read-only run.

#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/Captura.h"
#include "apoio_gui/CoresDoTema.h"
#include "shell/BotaoCyber.h"
#include "shell/CampoCyber.h"
#include "shell/Grafico.h"
#include "shell/LinhaDeAviso.h"
#include "shell/Rotulo.h"
#include "shell/Selo.h"
#include "shell/TabelaCyber.h"
#include "shell/TextoSeguro.h"
#include "tools/TelaZunaTraf.h"

#include "principal/RegistroDeTestes.h"
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

#include <limits>
#include <memory>

using zuna::teste::EquipamentoSimulado;

namespace zuna {

namespace zt = dominio::zunatraf;

namespace {

QString linhaDoTrafego(const QString& verbo, const QString& iface, const QString& ports = {}, int segundos = 2,
                       const QString& proto = QStringLiteral("all"))
{
    zt::Alvo a{iface, proto, ports, QString(), segundos, 40};
    return zt::montarLinha(verbo, a);
}

// One sample the appliance answers on the next "monitor" (or "amostra").
QByteArray amostraDoTrafego(qint64 tx, qint64 rx, qint64 picoTx, qint64 picoRx, const QJsonArray& conexoes = {})
{
    const QJsonObject dados{{QStringLiteral("iface"), QStringLiteral("eth1")},
                            {QStringLiteral("conexoes"), conexoes},
                            {QStringLiteral("total_tx_bps"), tx},
                            {QStringLiteral("total_rx_bps"), rx},
                            {QStringLiteral("pico_tx_bps"), picoTx},
                            {QStringLiteral("pico_rx_bps"), picoRx},
                            {QStringLiteral("acum_tx_bytes"), 2048},
                            {QStringLiteral("acum_rx_bytes"), 3 * 1048576}};
    return QJsonDocument(QJsonObject{{QStringLiteral("ok"), true}, {QStringLiteral("dados"), dados}})
               .toJson(QJsonDocument::Compact)
        + '\n';
}

} // namespace

class TesteTelaZunaTraf : public QObject {
    Q_OBJECT
    teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;
    std::unique_ptr<TelaZunaTraf> tela;

    void mudar(const std::function<void(QJsonObject&)>& f)
    {
        eq.ferramenta(QStringLiteral("ZunaTraf"))->alterarEstado(f);
    }
    QJsonObject capturasNoEquipamento() const
    {
        return eq.estado(QStringLiteral("ZunaTraf")).value(QLatin1String("capturas")).toObject();
    }
    QString aviso() const
    {
        return tela->linhaDeAviso()->isVisibleTo(tela.get()) ? tela->linhaDeAviso()->texto() : QString();
    }
    void proxima(const QByteArray& resposta, const QString& verbo = QStringLiteral("monitor"))
    {
        sim::Falha f = sim::Falha::lixo();
        f.texto = resposta;
        f.vezes = 1;
        eq.definirFalha(QStringLiteral("ZunaTraf"), verbo, f);
    }
    void abrir()
    {
        tela = std::make_unique<TelaZunaTraf>(nullptr);
        tela->resize(1280, 720);
        tela->show();
        tela->aoEntrar();
        QVERIFY(teste::esperarSemPedidos());
        eq.limparComandos();
    }
    // ACOMPANHAR, its first read answered; the screen's own timer pushed out of the way.
    void acompanhar()
    {
        tela->botaoAcompanhar->click();
        QVERIFY(tela->acompanhando);
        tela->killTimer(tela->idDoTimer);
        tela->idDoTimer = tela->startTimer(3600 * 1000);
        QVERIFY(teste::esperarSemPedidos());
    }
    void tique()
    {
        tela->ler();
        QVERIFY(teste::esperarSemPedidos());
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
        eq.ferramenta(QStringLiteral("ZunaTraf"))->redefinirEstado();
        eq.limparFalhas();
        eq.limparComandos();
    }
    void cleanup()
    {
        tela.reset();
        QVERIFY(teste::esperarSemPedidos());
    }
    void cleanupTestCase() { Sessao::instancia()->encerrar(); }

    // Thousands of cards are let go while the screen is left and come back
    // on entry with the card chosen before.
    void muitasPlacasSoltasAoSair()
    {
        mudar([](QJsonObject& e) {
            QJsonArray placas = e.value(QLatin1String("interfaces")).toArray();
            QJsonObject modelo = placas.first().toObject();
            modelo.insert(QStringLiteral("primary"), false);
            for (int i = 0; i < 2100; ++i) {
                QJsonObject p = modelo;
                p.insert(QStringLiteral("nome"), QStringLiteral("vlan%1").arg(i));
                placas.append(p);
            }
            e.insert(QStringLiteral("interfaces"), placas);
        });
        abrir();
        const int todas = tela->listaPlacas->count();
        QVERIFY(todas > 2100);
        tela->listaPlacas->setCurrentText(QStringLiteral("vlan2099"));
        tela->aoSair();
        QCOMPARE(tela->listaPlacas->count(), 0);
        tela->aoEntrar();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(tela->listaPlacas->count(), todas);
        QCOMPARE(tela->listaPlacas->currentText(), QStringLiteral("vlan2099"));
    }

    void placasAoEntrar()
    {
        tela = std::make_unique<TelaZunaTraf>(nullptr);
        tela->aoEntrar();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(eq.linhas(),
                 (QStringList{"'/opt/zuna/bin/ZunaTraf' 'verificar'", "'/opt/zuna/bin/ZunaTraf' 'interfaces'"}));
        QCOMPARE(tela->listaPlacas->count(), 3);
        QCOMPARE(tela->listaPlacas->currentText(), QStringLiteral("eth1")); // the primary one
        QCOMPARE(tela->linhaDescricao->texto(), QStringLiteral("Olhando: tudo que passa pela eth1."));

        tela->listaPlacas->setCurrentIndex(0);
        tela->listaProtocolos->setCurrentIndex(2);
        QCOMPARE(tela->linhaDescricao->texto(),
                 QStringLiteral("Olhando: tudo que passa pela eth0, só UDP (vídeo, jogos, DNS)."));
        eq.limparComandos();
        tela->aoSair();
        tela->aoEntrar();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(eq.linhas(), QStringList{"'/opt/zuna/bin/ZunaTraf' 'interfaces'"});
        QCOMPARE(tela->listaPlacas->currentText(), QStringLiteral("eth0")); // the chosen one survives

        // No card left: the description empties and a start is refused.
        mudar([](QJsonObject& e) { e.insert(QStringLiteral("interfaces"), QJsonArray()); });
        tela->aoEntrar();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(tela->linhaDescricao->texto(), QString());
        eq.limparComandos();
        tela->botaoAcompanhar->click();
        QCOMPARE(aviso(), QStringLiteral("Escolha a placa a monitorar."));
        QCOMPARE(eq.linhas(), QStringList());
    }

    // Cards the chooser cannot offer are said on the line under it; cards
    // none readable are a failed read, never "no card".
    void placasIlegiveis()
    {
        mudar([](QJsonObject& e) {
            e.insert(QStringLiteral("interfaces"),
                     QJsonArray{QJsonObject{{QStringLiteral("nome"), QStringLiteral("eth0")}}, 7,
                                QJsonObject{{QStringLiteral("nome"), QJsonValue()}}});
        });
        abrir();
        QCOMPARE(tela->listaPlacas->count(), 1);
        QCOMPARE(tela->linhaDescricao->texto(),
                 QStringLiteral("Olhando: tudo que passa pela eth0.  ⚠ 2 placas não puderam ser lidas."));

        mudar([](QJsonObject& e) { e.insert(QStringLiteral("interfaces"), QJsonArray{7, QJsonArray()}); });
        tela->aoEntrar();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(aviso(), QStringLiteral("O equipamento mandou 2 placas, mas nenhuma pôde ser lida."));
        QCOMPARE(tela->listaPlacas->count(), 1); // the cards read before stay offered
    }

    void programaAusente()
    {
        mudar([](QJsonObject& e) { e.insert(QStringLiteral("instalado"), false); });
        abrir();
        QCOMPARE(tela->linhaFaltaPrograma->texto(),
                 QStringLiteral("Esta ferramenta não funciona neste equipamento: o iftop não está instalado. O Zuna o "
                                "procura em /usr/sbin/iftop."));
        QVERIFY(tela->linhaFaltaPrograma->isVisibleTo(tela.get()));
        QVERIFY(!tela->botaoAcompanhar->isEnabled());
        QVERIFY(!tela->botaoUmaLeitura->isEnabled());
        QCOMPARE(tela->botaoAcompanhar->toolTip(),
                 QStringLiteral("ACOMPANHAR: o programa de captura não está instalado no equipamento (veja o aviso)."));
        tela->acompanhar();
        tela->umaLeitura();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(aviso(), QString());
        QCOMPARE(eq.linhas(), QStringList());
    }

    void formularioRecusado_data()
    {
        QTest::addColumn<QString>("portas");
        QTest::addColumn<QString>("equipamento");
        QTest::addColumn<QString>("erro");
        QTest::newRow("portas com branco") << "80, 443"
                                           << ""
                                           << "Nas portas, use só números separados por vírgula (ex.: 80,443).";
        QTest::newRow("porta zero") << "0"
                                    << ""
                                    << "A porta vai de 1 a 65535.";
        QTest::newRow("equipamento por nome")
            << ""
            << "nas.lan"
            << "No filtro por equipamento, informe um endereço IPv4 (ex.: 192.168.1.50).";
    }
    void formularioRecusado()
    {
        QFETCH(QString, portas);
        QFETCH(QString, equipamento);
        QFETCH(QString, erro);
        abrir();
        tela->campoPortas->setText(portas);
        tela->campoEquipamento->setText(equipamento);
        for (BotaoCyber* b : {tela->botaoAcompanhar, tela->botaoUmaLeitura}) {
            tela->limparAviso();
            b->click();
            QCOMPARE(aviso(), erro);
            QCOMPARE(tela->linhaDeAviso()->cor(), Rotulo::Perigo);
        }
        QVERIFY(!tela->acompanhando);
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(eq.linhas(), QStringList());
    }

    void doAquecimentoAsAmostras()
    {
        abrir();
        acompanhar();
        QCOMPARE(tela->selo->texto(), QStringLiteral("AO VIVO"));
        QCOMPARE(tela->selo->cor(), teste::corDoPapel(QStringLiteral("ok")));
        QVERIFY(!tela->botaoAcompanhar->isEnabled());
        QVERIFY(!tela->botaoUmaLeitura->isEnabled());
        QCOMPARE(tela->botaoUmaLeitura->toolTip(),
                 QStringLiteral("UMA LEITURA: a captura ao vivo está rodando; use PARAR antes."));
        QVERIFY(tela->botaoParar->isEnabled());
        QCOMPARE(tela->linhaResumo->texto(),
                 QStringLiteral(
                     "Iniciando a captura na eth1… (a ferramenta leva uns 4 segundos para o primeiro resultado)"));
        QCOMPARE(tela->valorSaindo->texto(), QStringLiteral("—"));
        QCOMPARE(tela->tabela->mensagemVazia(),
                 QStringLiteral("Nada capturado ainda.\n\nEscolha a placa e clique em ACOMPANHAR."));
        tique(); // the second warm-up
        QCOMPARE(tela->grafico->amostras().size(), 0);

        const QJsonArray conexoes{QJsonObject{{QStringLiteral("origem"), QStringLiteral("10.0.0.1")},
                                              {QStringLiteral("porta_o"), QStringLiteral("*")},
                                              {QStringLiteral("destino"), QStringLiteral("8.8.8.8")},
                                              {QStringLiteral("porta_d"), QStringLiteral("53")},
                                              {QStringLiteral("proto"), QStringLiteral("udp")},
                                              {QStringLiteral("tx_bps"), 1500},
                                              {QStringLiteral("rx_bps"), 999},
                                              {QStringLiteral("acum_tx"), 2048},
                                              {QStringLiteral("acum_rx"), 10}},
                                  QJsonObject{{QStringLiteral("origem"), QStringLiteral("<b>10.0.0.2</b>")},
                                              {QStringLiteral("porta_o"), QStringLiteral("5000")},
                                              {QStringLiteral("destino"), QStringLiteral("10.0.0.3")},
                                              {QStringLiteral("porta_d"), QString()},
                                              {QStringLiteral("proto"), QStringLiteral("---")}}};
        proxima(amostraDoTrafego(1000, 2000000, 5000, 1000, conexoes));
        tique();
        QCOMPARE(tela->valorSaindo->texto(), QStringLiteral("1.0 kb/s"));
        QCOMPARE(tela->valorEntrando->texto(), QStringLiteral("2.00 Mb/s"));
        QCOMPARE(tela->valorJuntos->texto(), QStringLiteral("2.00 Mb/s"));
        QCOMPARE(tela->valorPico->texto(), QStringLiteral("5.0 kb/s / 2.00 Mb/s"));
        QCOMPARE(tela->valorAcumulado->texto(), QStringLiteral("2.0 KB / 3.0 MB"));
        QCOMPARE(tela->grafico->amostras().size(), 1);
        QCOMPARE(tela->grafico->amostras()[0], qMakePair(2000000.0, 1000.0));
        QCOMPARE(tela->linhaResumo->texto(), QStringLiteral("2 conexão(ões) nesta leitura."));
        TabelaCyber* t = tela->tabela;
        const auto dica = [t](int linha, int coluna) {
            return t->model()->index(linha, coluna).data(Qt::ToolTipRole).toString();
        };
        QCOMPARE(t->rowCount(), 2);
        QCOMPARE(t->texto(0, TelaZunaTraf::ColDe), QStringLiteral("10.0.0.1"));
        QCOMPARE(t->texto(0, TelaZunaTraf::ColPara), QStringLiteral("8.8.8.8:53"));
        QCOMPARE(t->texto(0, TelaZunaTraf::ColProto), QStringLiteral("UDP"));
        QCOMPARE(t->texto(0, TelaZunaTraf::ColSaindo), QStringLiteral("1.5 kb/s"));
        QCOMPARE(t->texto(0, TelaZunaTraf::ColEntrando), QStringLiteral("999 b/s"));
        QCOMPARE(dica(0, TelaZunaTraf::ColDe), QStringLiteral("10.0.0.1 · já trocou 2.0 KB saindo e 10 B entrando"));
        QCOMPARE(t->texto(1, TelaZunaTraf::ColDe), QStringLiteral("<b>10.0.0.2</b>:5000"));
        QCOMPARE(dica(1, TelaZunaTraf::ColDe), QStringLiteral("<b>10.0.0.2</b>:5000 · já trocou 0 B saindo e 0 B entrando"));
        QCOMPARE(t->texto(1, TelaZunaTraf::ColPara), QStringLiteral("10.0.0.3"));
        QCOMPARE(t->texto(1, TelaZunaTraf::ColProto), QStringLiteral("—"));

        // Peaks are the largest seen; a sample without connections shows the table's empty text.
        proxima(amostraDoTrafego(8000, 10, 2000, 10));
        tique();
        QCOMPARE(tela->valorPico->texto(), QStringLiteral("8.0 kb/s / 2.00 Mb/s"));
        QCOMPARE(tela->grafico->amostras().size(), 2);
        QCOMPARE(t->rowCount(), 0);
        QCOMPARE(t->mensagemVazia(), QStringLiteral("Nenhuma conexão passando pela eth1 agora."));
        tela->campoPortas->setText(QStringLiteral("443"));
        proxima(amostraDoTrafego(1, 1, 0, 0));
        tique(); // a changed target: a new capture, and this answer read with the filter in the form
        QCOMPARE(t->mensagemVazia(),
                 QStringLiteral("Nenhuma conexão casou com o filtro escolhido.\n\nA rede pode estar "
                                "quieta — ou o filtro pode estar apertado demais."));
        QVERIFY(tela->acompanhando);
    }

    // Rates at the limit of their type: JUNTOS saturates instead of wrapping round.
    void somaNoLimite()
    {
        abrir();
        acompanhar();
        const qint64 maximo = std::numeric_limits<qint64>::max();
        proxima(amostraDoTrafego(maximo, 5, 0, 0));
        tique();
        QCOMPARE(tela->valorJuntos->texto(), zt::formatarTaxa(maximo));
        QCOMPARE(tela->valorSaindo->texto(), zt::formatarTaxa(maximo));
    }

    void mudancaDeAlvo()
    {
        abrir();
        acompanhar();
        tique();
        tique(); // the real capture is past its warm-up
        QCOMPARE(tela->grafico->amostras().size(), 1);
        QVERIFY(tela->picoSaida > 0);
        QCOMPARE(capturasNoEquipamento().keys(), QStringList{"eth1|all||"});

        // The interval alone changes only "segundos".
        eq.limparComandos();
        tela->listaIntervalos->setCurrentIndex(2);
        tique();
        QCOMPARE(eq.linhas(), QStringList{linhaDoTrafego(QStringLiteral("monitor"), QStringLiteral("eth1"), {}, 3)});
        QCOMPARE(tela->grafico->amostras().size(), 2);

        // A new card: the old capture ended and the new one started on the same tick.
        eq.limparComandos();
        tela->listaPlacas->setCurrentIndex(0);
        tique();
        QCOMPARE(eq.linhas(),
                 (QStringList{linhaDoTrafego(QStringLiteral("monitor-parar"), QStringLiteral("eth1"), {}, 3),
                              linhaDoTrafego(QStringLiteral("monitor"), QStringLiteral("eth0"), {}, 3)}));
        QCOMPARE(tela->grafico->amostras().size(), 0);
        QCOMPARE(tela->picoSaida, qint64(0));
        QCOMPARE(tela->picoEntrada, qint64(0));
        QCOMPARE(capturasNoEquipamento().keys(), QStringList{"eth0|all||"});
        QVERIFY(tela->acompanhando);
    }

    void errosSeguidos()
    {
        abrir();
        acompanhar();
        sim::Falha f = sim::Falha::okFalso(QStringLiteral("x"), QStringLiteral("A captura falhou."));
        f.vezes = 4;
        eq.definirFalha(QStringLiteral("ZunaTraf"), QStringLiteral("monitor"), f);
        for (int i = 0; i < 4; ++i)
            tique();
        QCOMPARE(tela->errosSeguidos, 4);
        QCOMPARE(aviso(), QStringLiteral("A captura falhou."));
        tique(); // a success resets the count and hides the warning
        QCOMPARE(tela->errosSeguidos, 0);
        QCOMPARE(aviso(), QString());
        QVERIFY(tela->acompanhando);

        f.vezes = -1;
        eq.definirFalha(QStringLiteral("ZunaTraf"), QStringLiteral("monitor"), f);
        for (int i = 0; i < 4; ++i)
            tique();
        QVERIFY(tela->acompanhando);
        eq.limparComandos();
        tique();
        QVERIFY(!tela->acompanhando);
        QCOMPARE(tela->selo->texto(), QStringLiteral("PARADO"));
        QCOMPARE(tela->linhaResumo->texto(),
                 QStringLiteral("A captura parou depois de 5 erros seguidos. Confira o filtro e tente de novo."));
        QCOMPARE(eq.linhas().last(), linhaDoTrafego(QStringLiteral("monitor-parar"), QStringLiteral("eth1")));
        QVERIFY(capturasNoEquipamento().isEmpty());
        tique(); // stopped: a tick sends nothing
        QCOMPARE(eq.linhas().size(), 2);
    }

    void aquecimentoSemFim()
    {
        abrir();
        tela->listaPlacas->setCurrentText(QStringLiteral("wlan0"));
        acompanhar();
        for (int i = 0; i < 11; ++i)
            tique();
        QCOMPARE(tela->aquecimentos, 12);
        QVERIFY(tela->acompanhando);
        tique();
        QVERIFY(!tela->acompanhando);
        QCOMPARE(
            tela->linhaResumo->texto(),
            QStringLiteral("A captura não começou. Isso acontece quando a placa escolhida não vê tráfego nenhum ou "
                           "não pode ser capturada — tente outra placa."));
        QVERIFY(capturasNoEquipamento().isEmpty());
    }

    void pararAvisa()
    {
        abrir();
        acompanhar();
        tela->botaoParar->click();
        QCOMPARE(tela->linhaResumo->texto(), QStringLiteral("Captura encerrada."));
        QCOMPARE(tela->selo->texto(), QStringLiteral("PARADO"));
        QCOMPARE(tela->selo->cor(), teste::corDoPapel(QStringLiteral("fraco")));
        QVERIFY(tela->botaoAcompanhar->isEnabled());
        QVERIFY(!tela->botaoParar->isEnabled());
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(tela->linhaResumo->texto(), QStringLiteral("Captura na eth1 encerrada."));
        QVERIFY(capturasNoEquipamento().isEmpty());

        // The stop refused by the appliance: its error, on the warning line.
        acompanhar();
        eq.definirFalha(QStringLiteral("ZunaTraf"), QStringLiteral("monitor-parar"),
                        sim::Falha::okFalso(QStringLiteral("x"), QStringLiteral("Não consegui parar.")));
        tela->botaoParar->click();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(aviso(), QStringLiteral("Não consegui parar."));
    }

    void sairEncerraACaptura()
    {
        abrir();
        acompanhar();
        tique();
        tique();
        const QString valores = tela->valorSaindo->texto();
        const QString resumo = tela->linhaResumo->texto();
        QCOMPARE(capturasNoEquipamento().size(), 1);
        tela->aoSair();
        QVERIFY(teste::esperarSemPedidos());
        QVERIFY(capturasNoEquipamento().isEmpty());
        QVERIFY(!tela->acompanhando);
        QCOMPARE(tela->idDoTimer, 0);
        QCOMPARE(tela->linhaResumo->texto(), resumo); // silently
        tela->aoEntrar();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(tela->selo->texto(), QStringLiteral("PARADO"));
        QCOMPARE(tela->valorSaindo->texto(), valores);
    }

    // Behind a slow appliance the ticks never put a second "monitor" in the queue.
    void monitorLentoNuncaDois()
    {
        abrir();
        eq.definirFalha(QStringLiteral("ZunaTraf"), QStringLiteral("monitor"), sim::Falha::retida());
        tela->botaoAcompanhar->click();
        // Only the test ticks: the screen's 2 s timer on a loaded machine would add a request of its own.
        tela->killTimer(tela->idDoTimer);
        tela->idDoTimer = tela->startTimer(3600 * 1000);
        tela->ler();
        tela->ler();
        // A tick while the request is on the appliance, its answer held there.
        const QString monitor = linhaDoTrafego(QStringLiteral("monitor"), QStringLiteral("eth1"));
        QTRY_COMPARE_WITH_TIMEOUT(eq.retidas(), 1, 10000);
        QCOMPARE(eq.linhas().count(monitor), 1);
        tela->ler();
        eq.limparFalhas();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(eq.linhas().count(monitor), 1);
        tela->ler(); // answered: the next tick sends again
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(eq.linhas().count(monitor), 2);
        tela->parar(false);
    }

    // PARAR and, at once, ACOMPANHAR on another card: the first follow's late
    // reply is not taken for the new card's sample, and its peak never shows.
    void respostaDeUmAcompanhamentoParado()
    {
        abrir();
        sim::Falha atrasada = sim::Falha::lixo();
        atrasada.texto = amostraDoTrafego(777000, 1000, 888000, 2000);
        atrasada.atrasoMs = 300;
        atrasada.vezes = 1;
        eq.definirFalha(QStringLiteral("ZunaTraf"), QStringLiteral("monitor"), atrasada);
        tela->botaoAcompanhar->click();
        tela->killTimer(tela->idDoTimer);
        tela->idDoTimer = tela->startTimer(3600 * 1000);
        QVERIFY(tela->monitorEmVoo);
        tela->botaoParar->click();
        QVERIFY(!tela->monitorEmVoo);
        tela->listaPlacas->setCurrentText(QStringLiteral("eth0"));
        acompanhar(); // eth0 answers "aquecendo" first
        QVERIFY(tela->acompanhando);
        QCOMPARE(tela->valorSaindo->texto(), QStringLiteral("—"));
        QCOMPARE(tela->picoSaida, qint64(0));
        QCOMPARE(tela->grafico->amostras().size(), 0);
        QVERIFY(!tela->monitorEmVoo); // the new follow's own reply came: the next tick sends
        eq.limparComandos();
        tique();
        QCOMPARE(eq.linhas(), QStringList{linhaDoTrafego(QStringLiteral("monitor"), QStringLiteral("eth0"))});
        tique(); // past the warm-up: eth0's own numbers
        QVERIFY(tela->valorSaindo->texto() != QStringLiteral("777.0 kb/s"));
        QVERIFY(tela->picoSaida < 888000);
        tela->parar(false);
    }

    // A single reading still on its way when a follow starts is dropped: it
    // neither shows as the follow's sample nor gives UMA LEITURA back.
    void leituraAtrasadaDuranteUmAcompanhamento()
    {
        abrir();
        sim::Falha atrasada = sim::Falha::lixo();
        atrasada.texto = amostraDoTrafego(777000, 1000, 888000, 2000);
        atrasada.atrasoMs = 300;
        atrasada.vezes = 1;
        eq.definirFalha(QStringLiteral("ZunaTraf"), QStringLiteral("amostra"), atrasada);
        tela->botaoUmaLeitura->click();
        QVERIFY(tela->botaoAcompanhar->isEnabled());
        acompanhar();
        QVERIFY(tela->acompanhando);
        QVERIFY(!tela->leituraEmVoo);
        QVERIFY(!tela->botaoUmaLeitura->isEnabled());
        QVERIFY(tela->botaoParar->isEnabled());
        QCOMPARE(tela->valorSaindo->texto(), QStringLiteral("—"));
        QCOMPARE(tela->picoSaida, qint64(0));
        tela->botaoParar->click();
        QVERIFY(tela->botaoUmaLeitura->isEnabled());
        QVERIFY(teste::esperarSemPedidos());
    }

    // Ports and host typed during a follow pass the same checks as at its start;
    // until they do, the capture goes on with the last good target.
    void formularioDuranteOAcompanhamento_data()
    {
        QTest::addColumn<QString>("portas");
        QTest::addColumn<QString>("equipamento");
        QTest::addColumn<QString>("erro");
        QTest::newRow("portas com branco") << "80, 443" << ""
                                           << "Nas portas, use só números separados por vírgula (ex.: 80,443).";
        QTest::newRow("portas como opção") << "-i" << ""
                                           << "Nas portas, use só números separados por vírgula (ex.: 80,443).";
        QTest::newRow("porta grande demais") << "70000" << ""
                                             << "A porta vai de 1 a 65535.";
        QTest::newRow("equipamento com nome") << "" << "servidor; rm -rf /"
                                              << "No filtro por equipamento, informe um endereço IPv4 (ex.: "
                                                 "192.168.1.50).";
    }
    void formularioDuranteOAcompanhamento()
    {
        QFETCH(QString, portas);
        QFETCH(QString, equipamento);
        QFETCH(QString, erro);
        const QString continua = erro + QStringLiteral(" A captura continua com o filtro anterior.");
        abrir();
        acompanhar();
        eq.limparComandos();
        tela->campoPortas->setText(portas);
        tela->campoEquipamento->setText(equipamento);
        tique();
        QCOMPARE(eq.linhas(), QStringList{linhaDoTrafego(QStringLiteral("monitor"), QStringLiteral("eth1"))});
        QCOMPARE(aviso(), continua);
        tique(); // a good reply keeps the message while the form is still refused
        QCOMPARE(aviso(), continua);
        QCOMPARE(tela->errosSeguidos, 0);
        QVERIFY(tela->acompanhando);

        eq.limparComandos();
        tela->campoPortas->setText(QStringLiteral("443"));
        tela->campoEquipamento->clear();
        tique();
        QCOMPARE(eq.linhas(),
                 (QStringList{linhaDoTrafego(QStringLiteral("monitor-parar"), QStringLiteral("eth1")),
                              linhaDoTrafego(QStringLiteral("monitor"), QStringLiteral("eth1"), QStringLiteral("443"))}));
        QCOMPARE(aviso(), QString());
        tela->parar(false);
    }

    void umaLeitura()
    {
        abrir();
        tela->botaoUmaLeitura->click();
        QCOMPARE(tela->linhaResumo->texto(), QStringLiteral("Capturando uma leitura… leva cerca de 5 segundos."));
        QVERIFY(!tela->botaoUmaLeitura->isEnabled());
        QVERIFY(tela->botaoAcompanhar->isEnabled());
        QVERIFY(teste::esperarSemPedidos());
        QVERIFY(tela->botaoUmaLeitura->isEnabled());
        QCOMPARE(eq.linhas(), QStringList{linhaDoTrafego(QStringLiteral("amostra"), QStringLiteral("eth1"))});
        QCOMPARE(tela->linhaResumo->texto(), QStringLiteral("4 conexão(ões) nesta leitura."));
        QCOMPARE(tela->tabela->rowCount(), 4);
        QVERIFY(capturasNoEquipamento().isEmpty());

        eq.definirFalha(QStringLiteral("ZunaTraf"), QStringLiteral("amostra"),
                        sim::Falha::okFalso(QStringLiteral("x"), QStringLiteral("Sem tráfego legível.")));
        tela->botaoUmaLeitura->click();
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(aviso(), QStringLiteral("Sem tráfego legível."));
        QCOMPARE(tela->linhaResumo->texto(), QString());
        QCOMPARE(tela->tabela->rowCount(), 4);
    }

    void somenteLeitura()
    {
        QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("leitor")));
        eq.limparComandos();
        tela = std::make_unique<TelaZunaTraf>(nullptr);
        tela->aoEntrar();
        QVERIFY(teste::esperarSemPedidos());
        // Unavailable from the entry on, saying why.
        QVERIFY(!tela->botaoAcompanhar->isEnabled() && !tela->botaoUmaLeitura->isEnabled());
        QCOMPARE(tela->botaoAcompanhar->toolTip(), QStringLiteral("ACOMPANHAR: sua sessão é somente leitura."));
        QCOMPARE(tela->botaoUmaLeitura->toolTip(), QStringLiteral("UMA LEITURA: sua sessão é somente leitura."));
        // The handlers refuse by themselves too.
        tela->acompanhar();
        QCOMPARE(aviso(), dominio::kSomenteLeitura);
        tela->limparAviso();
        tela->umaLeitura();
        QCOMPARE(aviso(), dominio::kSomenteLeitura);
        tela->aoSair();
        QVERIFY(!tela->botaoAcompanhar->isEnabled());
        QVERIFY(!tela->botaoUmaLeitura->isEnabled());
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(eq.linhas(),
                 (QStringList{"'/opt/zuna/bin/ZunaTraf' 'verificar'", "'/opt/zuna/bin/ZunaTraf' 'interfaces'"}));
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
        abrir();
        acompanhar();
        for (int i = 0; i < 30; ++i) // the chart's scale settles over a few dozen points
            tique();
        QVERIFY(tela->grab().save(captura.arquivo(QStringLiteral("zunatraf-ao-vivo"))));
        tela->parar(false);
        QVERIFY(teste::esperarSemPedidos());
    }
};

} // namespace zuna

ZUNA_TESTE_MAIN(tst_tela_zunatraf, zuna::TesteTelaZunaTraf)
#include "tst_tela_zunatraf.moc"
