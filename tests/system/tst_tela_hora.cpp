// The time screen against the simulated appliance, with its clock driven by a
// test time source. The whole test runs with the workstation in a zone with
// daylight saving (Europe/Berlin), so an appliance time inside the hour that
// zone skips must still tick.

#include "apoio/SessaoDeTeste.h"
#include "core/Sessao.h"
#include "apoio_gui/Captura.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "shell/BotaoCyber.h"
#include "shell/CampoCyber.h"
#include "shell/LinhaDeAviso.h"
#include "shell/Rotulo.h"
#include "shell/Selo.h"
#include "simulador/Ferramenta.h"
#include "simulador/Maquina.h"
#include "system/TelaHora.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QJsonArray>
#include <QTest>
#include "principal/RegistroDeTestes.h"

#include <ctime>

using zuna::teste::DialogoAberto;
using zuna::teste::EquipamentoSimulado;
using zuna::teste::UsuarioDeDialogos;

namespace zuna::sim {
std::unique_ptr<Ferramenta> criarHora();
}

namespace zuna {

class TesteTelaHora : public QObject {
    Q_OBJECT
    teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;
    TelaHora* tela = nullptr;
    qint64 agoraMs = 0;   // the screen's monotonic clock

    QString aviso() const
    {
        return tela->linhaDeAviso()->isVisibleTo(tela) ? tela->linhaDeAviso()->texto() : QString();
    }
    void mudar(const std::function<void(QJsonObject&)>& f)
    {
        QJsonObject s = eq.estado(QStringLiteral("Hora"));
        f(s);
        eq.definirEstado(QStringLiteral("Hora"), s);
    }
    int contar(const QString& linha) const { return int(eq.linhas().count(linha)); }
    // Enters and waits for the state (and the zone list when it is asked).
    void entrar(bool comFusos = true)
    {
        eq.limparComandos();
        tela->aoEntrar();
        QTRY_VERIFY_WITH_TIMEOUT(tela->estado.valido || !aviso().isEmpty(), 10000);
        if (comFusos)
            QTRY_VERIFY_WITH_TIMEOUT(tela->seletorDeFuso->count() > 0 || !tela->fusosPedidos, 10000);
    }
    void esperarRecarga(const QString& linha)
    {
        QTRY_VERIFY_WITH_TIMEOUT(eq.linhas().contains(linha), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(eq.linhas().last() == QLatin1String("'/opt/zuna/bin/Hora' 'estado'"), 10000);
        // ...and its answer handled (a fixed pause was too short on a loaded machine).
        QVERIFY(zuna::teste::esperarSemPedidos());
    }
    void tique()
    {
        QTimerEvent e(tela->idDoRelogio);
        QCoreApplication::sendEvent(tela, &e);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(teste::iniciarComAdministrador(eq, chavesDoTeste));
    }
    void cleanupTestCase() { Sessao::instancia()->encerrar(); }
    void init()
    {
        eq.equipamento().maquina().redefinir(); // the clock and its zone are the machine's
        eq.equipamento().registrar(sim::criarHora());
        eq.limparFalhas();
        tela = new TelaHora(nullptr);
        agoraMs = 1000000;
        tela->relogioMonotonicoMs = [this] { return agoraMs; };
        tela->resize(1100, 700);
        tela->show();
    }
    void cleanup()
    {
        delete tela;
        tela = nullptr;
    }

    void relogioAvancaPelaFonteDeTempo_data()
    {
        QTest::addColumn<QString>("fixa");
        QTest::addColumn<QString>("hora0");
        QTest::addColumn<QString>("data0");
        QTest::addColumn<QString>("hora2");
        QTest::addColumn<QString>("data2");
        QTest::newRow("virada do dia") << "2026-08-10 23:59:58" << "23:59:58" << "10/08/2026" << "00:00:00"
                                       << "11/08/2026";
        QTest::newRow("hora que o fuso da estação pula") << "2026-03-29 02:30:00" << "02:30:00" << "29/03/2026"
                                                         << "02:30:02" << "29/03/2026";
    }
    void relogioAvancaPelaFonteDeTempo()
    {
        QFETCH(QString, fixa);
        QFETCH(QString, hora0);
        QFETCH(QString, data0);
        QFETCH(QString, hora2);
        QFETCH(QString, data2);
        mudar([&](QJsonObject& s) { s.insert(QStringLiteral("hora_fixa"), fixa); });
        entrar();
        QCOMPARE(tela->rotuloHora->texto(), hora0);
        QCOMPARE(tela->rotuloData->texto(), data0);
        agoraMs += 1999;
        tique();
        QCOMPARE(tela->rotuloHora->texto(), hora0.left(6) + (hora0 == "23:59:58" ? "59" : "01"));
        agoraMs += 1;
        tique();
        QCOMPARE(tela->rotuloHora->texto(), hora2);
        QCOMPARE(tela->rotuloData->texto(), data2);
    }

    void dataIlegivelParaORelogio()
    {
        mudar([](QJsonObject& s) { s.insert(QStringLiteral("formato_estranho"), true); });
        entrar();
        const QString mostrada = tela->rotuloHora->texto();
        QVERIFY(mostrada.contains(QLatin1Char('/')));   // the tool's display text
        QCOMPARE(tela->rotuloData->texto(), QString());
        agoraMs += 5000;
        tique();
        QCOMPARE(tela->rotuloHora->texto(), mostrada);
    }

    void temporizadorEListaDeFusos()
    {
        // The uptime is the simulated machine's, the one the dashboard shows.
        eq.equipamento().maquina().redefinir();
        eq.equipamento().maquina().definirMovimento(false);
        entrar();
        const int id = tela->idDoRelogio;
        QVERIFY(id != 0);
        QCOMPARE(contar(QStringLiteral("'/opt/zuna/bin/Hora' 'timezone-listar'")), 1);
        QCOMPARE(tela->seletorDeFuso->currentText(), QStringLiteral("America/Sao_Paulo"));
        QCOMPARE(tela->rotuloFuso->texto(), QStringLiteral("Fuso: America/Sao_Paulo  (-03)"));
        QCOMPARE(tela->rotuloTempoNoAr->texto(), QStringLiteral("15 dias, 1:00"));
        tela->aoSair();
        QCOMPARE(tela->idDoRelogio, 0);
        entrar();
        QVERIFY(tela->idDoRelogio != 0);
        QTRY_COMPARE_WITH_TIMEOUT(contar(QStringLiteral("'/opt/zuna/bin/Hora' 'estado'")), 1, 10000);
        QCOMPARE(contar(QStringLiteral("'/opt/zuna/bin/Hora' 'timezone-listar'")), 0);   // once per screen
        const int segundo = tela->idDoRelogio;
        tela->aoEntrar();   // entering twice keeps one timer
        QTRY_VERIFY_WITH_TIMEOUT(contar(QStringLiteral("'/opt/zuna/bin/Hora' 'estado'")) == 2, 10000);
        QCOMPARE(tela->idDoRelogio, segundo);
        tela->aoSair();
        QCOMPARE(tela->idDoRelogio, 0);
    }

    void listaDeFusosDeNovoDepoisDeFalha()
    {
        eq.definirFalha(QStringLiteral("Hora"), QStringLiteral("timezone-listar"),
                        sim::Falha::okFalso(QStringLiteral("x"), QStringLiteral("Sem zoneinfo.")));
        entrar();
        QTRY_COMPARE_WITH_TIMEOUT(aviso(), QStringLiteral("Sem zoneinfo."), 10000);
        QVERIFY(!tela->fusosPedidos);
        eq.limparFalhas();
        tela->aoSair();
        entrar();
        QTRY_VERIFY_WITH_TIMEOUT(tela->seletorDeFuso->count() > 5, 10000);
        QCOMPARE(contar(QStringLiteral("'/opt/zuna/bin/Hora' 'timezone-listar'")), 1);
    }

    void fusoAtualNaoEnvia()
    {
        entrar();
        eq.limparComandos();
        tela->botaoAplicarFuso->click();
        QCOMPARE(aviso(), QStringLiteral("O equipamento já está em America/Sao_Paulo."));
        QCOMPARE(tela->linhaDeAviso()->cor(), Rotulo::Ok);
        QTest::qWait(100);
        QVERIFY(eq.linhas().isEmpty());

        tela->seletorDeFuso->setCurrentText(QStringLiteral("America/Recife"));
        tela->botaoAplicarFuso->click();
        esperarRecarga(QStringLiteral("'/opt/zuna/bin/Hora' 'timezone-definir' 'America/Recife'"));
        QCOMPARE(aviso(), QStringLiteral("Fuso alterado para America/Recife."));
        QCOMPARE(tela->estado.nomeDoFuso, QStringLiteral("America/Recife"));
    }

    // A zone the list lacks shows as itself, "(atual)", and is never sent
    // unless the user picks another; before both reads nothing can be sent.
    void fusoForaDaLista_data()
    {
        QTest::addColumn<QString>("falhaEm");
        QTest::newRow("leituras boas") << QString();
        QTest::newRow("estado falhou") << QStringLiteral("estado");
        QTest::newRow("lista falhou") << QStringLiteral("timezone-listar");
    }
    void fusoForaDaLista()
    {
        QFETCH(QString, falhaEm);
        eq.equipamento().maquina().definirFuso(QStringLiteral("Brazil/East")); // the zone is the machine's
        if (!falhaEm.isEmpty())
            eq.definirFalha(QStringLiteral("Hora"), falhaEm,
                            sim::Falha::okFalso(QStringLiteral("x"), QStringLiteral("Leitura recusada.")));
        entrar();
        QVERIFY(zuna::teste::esperarSemPedidos());
        eq.limparComandos();
        if (!falhaEm.isEmpty()) {
            QVERIFY(!tela->botaoAplicarFuso->isEnabled());
            tela->salvarFuso();   // the handler refuses too
            // Its read failed: no read comes by waiting.
            QCOMPARE(aviso(),
                     QStringLiteral("Não foi possível ler o fuso do equipamento; nada foi enviado. Saia desta "
                                    "tela e volte a ela para ler de novo."));
            QTest::qWait(100);
            QVERIFY(eq.linhas().isEmpty());
            eq.limparFalhas();
            tela->aoSair();
            entrar();
            QVERIFY(zuna::teste::esperarSemPedidos());
            eq.limparComandos();
        }
        QVERIFY(tela->botaoAplicarFuso->isEnabled());
        QCOMPARE(tela->seletorDeFuso->currentText(), QStringLiteral("Brazil/East (atual)"));
        QCOMPARE(tela->seletorDeFuso->currentData().toString(), QStringLiteral("Brazil/East"));
        tela->botaoAplicarFuso->click();
        QCOMPARE(aviso(), QStringLiteral("O equipamento já está em Brazil/East."));
        QTest::qWait(100);
        QVERIFY(eq.linhas().isEmpty());

        tela->seletorDeFuso->setCurrentIndex(tela->seletorDeFuso->findData(QStringLiteral("America/Recife")));
        tela->botaoAplicarFuso->click();
        esperarRecarga(QStringLiteral("'/opt/zuna/bin/Hora' 'timezone-definir' 'America/Recife'"));
        QCOMPARE(tela->seletorDeFuso->currentData().toString(), QStringLiteral("America/Recife"));
        QCOMPARE(tela->seletorDeFuso->findText(QStringLiteral("Brazil/East (atual)")), -1);
    }

    void listaVaziaNaoFazNada()
    {
        mudar([](QJsonObject& s) { s.insert(QStringLiteral("zonas"), QJsonArray()); });
        entrar(false);
        QVERIFY(zuna::teste::esperarSemPedidos());
        eq.limparComandos();
        tela->botaoAplicarFuso->click();
        // The box holds only the zone the appliance is in: nothing to send.
        QCOMPARE(tela->seletorDeFuso->count(), 1);
        QCOMPARE(aviso(), QStringLiteral("O equipamento já está em America/Sao_Paulo."));
        QTest::qWait(100);
        QVERIFY(eq.linhas().isEmpty());
    }

    void botoesDoNtp()
    {
        entrar();
        QCOMPARE(tela->seloServico->texto(), QStringLiteral("SINCRONIZANDO"));
        QCOMPARE(tela->botaoServico->text(), QStringLiteral("Desligar agora"));
        QCOMPARE(tela->seloBoot->texto(), QStringLiteral("NÃO LIGA NO BOOT"));
        QCOMPARE(tela->botaoBoot->text(), QStringLiteral("Ligar no boot"));
        tela->botaoServico->click();
        esperarRecarga(QStringLiteral("'/opt/zuna/bin/Hora' 'ntp-servico' 'parar'"));
        QCOMPARE(tela->seloServico->texto(), QStringLiteral("DESLIGADO"));
        QCOMPARE(tela->botaoServico->text(), QStringLiteral("Ligar agora"));
        QCOMPARE(aviso(), QStringLiteral("Serviço NTP parado."));
        tela->botaoBoot->click();
        esperarRecarga(QStringLiteral("'/opt/zuna/bin/Hora' 'ntp-boot' 'on'"));
        QCOMPARE(tela->seloBoot->texto(), QStringLiteral("LIGA NO BOOT"));
        QCOMPARE(tela->botaoBoot->text(), QStringLiteral("Não ligar no boot"));
    }

    // The NTP switches send the opposite of what was read: with the state's
    // read failed (first, or again after a good one) they are unavailable,
    // saying why, and their handlers send nothing.
    void botoesDoNtpSemOEstado_data()
    {
        QTest::addColumn<bool>("lidoAntes");
        QTest::newRow("primeira leitura falhou") << false;
        QTest::newRow("releitura falhou") << true;
    }
    void botoesDoNtpSemOEstado()
    {
        QFETCH(bool, lidoAntes);
        if (lidoAntes) {
            entrar();
            QVERIFY(zuna::teste::esperarSemPedidos());
            QVERIFY(tela->botaoServico->isEnabled());
            tela->aoSair();
        }
        eq.definirFalha(QStringLiteral("Hora"), QStringLiteral("estado"),
                        sim::Falha::okFalso(QStringLiteral("x"), QStringLiteral("Leitura recusada.")));
        entrar();
        QVERIFY(zuna::teste::esperarSemPedidos());
        QTRY_COMPARE(aviso(), QStringLiteral("Leitura recusada."));
        for (BotaoCyber* b : {tela->botaoServico, tela->botaoBoot}) {
            QVERIFY2(!b->isEnabled(), qPrintable(b->text()));
            QVERIFY2(b->toolTip().endsWith(QStringLiteral("o estado do NTP não foi lido do equipamento.")),
                     qPrintable(b->toolTip()));
        }
        eq.limparComandos();
        tela->alternarServico();
        tela->alternarBoot();
        QCOMPARE(aviso(),
                 QStringLiteral("Não foi possível ler o estado do NTP; nada foi enviado. Saia desta tela e "
                                "volte a ela para ler de novo."));
        QVERIFY(zuna::teste::esperarSemPedidos());
        QVERIFY(eq.linhas().isEmpty());

        // A read that comes gives them back.
        eq.limparFalhas();
        tela->aoSair();
        entrar();
        QVERIFY(zuna::teste::esperarSemPedidos());
        QVERIFY(tela->botaoServico->isEnabled() && tela->botaoBoot->isEnabled());
        QCOMPARE(tela->botaoServico->toolTip(), QString());
    }

    // "Sincronizar" calls a tool whose presence comes with the state read:
    // while that read has not come, or after it failed, there is nothing to
    // call, and a click sends nothing.
    void sincronizarSemOEstado_data()
    {
        QTest::addColumn<bool>("falha");
        QTest::addColumn<QString>("dito");
        QTest::newRow("leitura em curso")
            << false << "O estado do NTP ainda não foi lido do equipamento; aguarde a leitura.";
        QTest::newRow("leitura falhou") << true
                                        << "Não foi possível ler o estado do NTP; nada foi enviado. Saia desta tela e "
                                           "volte a ela para ler de novo.";
    }
    void sincronizarSemOEstado()
    {
        QFETCH(bool, falha);
        QFETCH(QString, dito);
        eq.definirFalha(QStringLiteral("Hora"), QStringLiteral("estado"),
                        falha ? sim::Falha::okFalso(QStringLiteral("x"), QStringLiteral("Leitura recusada."))
                              : sim::Falha::retida());
        eq.limparComandos();
        tela->aoEntrar();
        if (falha)
            QTRY_COMPARE_WITH_TIMEOUT(aviso(), QStringLiteral("Leitura recusada."), 10000);
        else
            QTRY_COMPARE_WITH_TIMEOUT(eq.retidas(), 1, 10000);
        QVERIFY(!tela->botaoSincronizar->isEnabled());
        QVERIFY2(
            tela->botaoSincronizar->toolTip().endsWith(QStringLiteral("o estado do NTP não foi lido do equipamento.")),
            qPrintable(tela->botaoSincronizar->toolTip()));
        tela->campoServidor->setText(QStringLiteral("b.ntp.br"));
        tela->sincronizarAgora();
        QCOMPARE(aviso(), dito);
        QVERIFY(!eq.linhas().contains(QStringLiteral("'/opt/zuna/bin/Hora' 'ntp-sincronizar' 'b.ntp.br'")));

        // The state that comes gives it back.
        eq.limparFalhas();
        if (falha) {
            tela->aoSair();
            entrar();
        }
        QTRY_VERIFY_WITH_TIMEOUT(tela->estado.valido, 10000);
        QVERIFY(zuna::teste::esperarSemPedidos());
        QVERIFY(tela->botaoSincronizar->isEnabled());
        QCOMPARE(tela->botaoSincronizar->toolTip(), QString());
        QVERIFY(!eq.linhas().contains(QStringLiteral("'/opt/zuna/bin/Hora' 'ntp-sincronizar' 'b.ntp.br'")));
    }

    void sincronizar_data()
    {
        QTest::addColumn<QString>("servidor");
        QTest::addColumn<QString>("linha");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("tom");
        QTest::newRow("padrão") << "  " << "'/opt/zuna/bin/Hora' 'ntp-sincronizar'"
                                << "Relógio sincronizado com a.ntp.br." << int(Rotulo::Ok);
        QTest::newRow("servidor aparado") << " b.ntp.br " << "'/opt/zuna/bin/Hora' 'ntp-sincronizar' 'b.ntp.br'"
                                          << "Relógio sincronizado com b.ntp.br." << int(Rotulo::Ok);
        QTest::newRow("falha") << "falha.exemplo" << "'/opt/zuna/bin/Hora' 'ntp-sincronizar' 'falha.exemplo'"
                               << "no server suitable for synchronization found" << int(Rotulo::Perigo);
    }
    void sincronizar()
    {
        QFETCH(QString, servidor);
        QFETCH(QString, linha);
        QFETCH(QString, texto);
        QFETCH(int, tom);
        entrar();
        tela->campoServidor->setText(servidor);
        tela->botaoSincronizar->click();
        QCOMPARE(aviso(), QStringLiteral("Sincronizando…"));
        esperarRecarga(linha);
        QCOMPARE(aviso(), texto);
        QCOMPARE(int(tela->linhaDeAviso()->cor()), tom);
    }

    void servidorQueComecaComHifen()
    {
        entrar();
        eq.limparComandos();
        tela->campoServidor->setText(QStringLiteral(" -q"));
        tela->botaoSincronizar->click();
        QCOMPARE(aviso(), QStringLiteral("Informe o nome ou o endereço do servidor."));
        QCOMPARE(tela->linhaDeAviso()->cor(), Rotulo::Perigo);
        QTest::qWait(100);
        QVERIFY(eq.linhas().isEmpty());
    }

    void semFerramentaDeSincronizacao()
    {
        mudar([](QJsonObject& s) { s.insert(QStringLiteral("sem_ntpdate"), true); });
        entrar();
        QVERIFY(tela->avisoSemNtpdate->isVisibleTo(tela));
        QVERIFY(!tela->botaoSincronizar->isEnabled());
        QVERIFY(tela->botaoServico->isEnabled());
    }

    void ajusteManual()
    {
        entrar();
        QVERIFY(tela->campoManual->placeholderText().size() == 16);   // the appliance's short date and time
        tela->campoManual->setText(QStringLiteral("2026-13-01 10:00"));
        tela->botaoAcertar->click();
        QCOMPARE(aviso(), QStringLiteral("Mês fora de 1 a 12."));

        UsuarioDeDialogos usuario;
        usuario.cancelar();
        tela->campoManual->setText(QStringLiteral("  2031-01-02  03:04 "));
        eq.limparComandos();
        tela->botaoAcertar->click();
        QCOMPARE(usuario.vistos().size(), 1);
        QCOMPARE(usuario.vistos()[0].titulo, QStringLiteral("Acertar o relógio do equipamento?"));
        QCOMPARE(usuario.vistos()[0].textos.value(0), QStringLiteral("O relógio vai passar para 2031-01-02 03:04."));   // rich text shows one blank
        QTest::qWait(100);
        QVERIFY(eq.linhas().isEmpty());
        QCOMPARE(tela->campoManual->text(), QStringLiteral("  2031-01-02  03:04 "));

        usuario.confirmar();
        tela->botaoAcertar->click();
        esperarRecarga(QStringLiteral("'/opt/zuna/bin/Hora' 'definir-hora' '2031-01-02  03:04'"));
        QCOMPARE(tela->campoManual->text(), QString());
        QVERIFY(tela->campoManual->placeholderText().startsWith(QLatin1String("2031-01-02 03:0")));
        QVERIFY(tela->rotuloData->texto() == QLatin1String("02/01/2031"));
    }

    void alteracaoRecusada()
    {
        entrar();
        eq.definirFalha(QStringLiteral("Hora"), QStringLiteral("ntp-boot"),
                        sim::Falha::okFalso(QStringLiteral("x"), QStringLiteral("rc.conf somente leitura.")));
        tela->botaoBoot->click();
        esperarRecarga(QStringLiteral("'/opt/zuna/bin/Hora' 'ntp-boot' 'on'"));
        QCOMPARE(aviso(), QStringLiteral("rc.conf somente leitura."));
        QCOMPARE(tela->linhaDeAviso()->cor(), Rotulo::Perigo);
    }

    void somenteLeitura()
    {
        QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("leitor")));
        entrar();
        for (BotaoCyber* b :
             {tela->botaoAplicarFuso, tela->botaoServico, tela->botaoBoot, tela->botaoSincronizar, tela->botaoAcertar})
            QVERIFY(!b->isEnabled());
        QCOMPARE(aviso(), QString());
        QVERIFY(tela->estado.valido);
        eq.limparComandos();
        UsuarioDeDialogos usuario;
        tela->campoManual->setText(QStringLiteral("2026-01-01 10:00"));
        tela->salvarFuso();
        tela->alternarServico();
        tela->alternarBoot();
        tela->sincronizarAgora();
        tela->confirmarAjusteManual();
        QCOMPARE(aviso(), QStringLiteral("Sua sessão é somente leitura."));
        QVERIFY(usuario.vistos().isEmpty());
        QTest::qWait(200);
        QVERIFY(eq.linhas().isEmpty());
        QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("admin")));
    }

    void capturas_data() { teste::Captura::temas(); }
    // Writes images to look at when ZUNA_CAPTURAS names a folder.
    void capturas()
    {
        if (teste::Captura::pasta().isEmpty())
            QSKIP("ZUNA_CAPTURAS não definida");
        QFETCH(int, variante);
        const teste::Captura captura(variante);
        mudar([](QJsonObject& s) {
            s.insert(QStringLiteral("sem_ntpdate"), true);
            s.insert(QStringLiteral("uptime"), QStringLiteral("<b>412 dias</b>, 3:07, 2 usuários, carga média: 0,42 0,38 0,31 "
                                                             "— um texto longo que precisa ser cortado"));
        });
        entrar();
        tela->linhaDeAviso()->mostrar(QStringLiteral("Fuso alterado para <i>America/Recife</i>."), Rotulo::Ok);
        QTest::qWait(50);
        QVERIFY(tela->grab().save(captura.arquivo(QStringLiteral("hora"))));
        UsuarioDeDialogos usuario;
        usuario.responder([&](DialogoAberto& d) {
            QTest::qWait(50);
            QVERIFY(d.dialogo()->grab().save(captura.arquivo(QStringLiteral("hora-acertar"))));
            d.cancelar();
        });
        tela->campoManual->setText(QStringLiteral("2026-08-10 14:30"));
        tela->botaoAcertar->click();
    }
};

} // namespace zuna

static int executar_tst_tela_hora(int argc, char** argv)
{
    // A zone with daylight saving: 2026-03-29 02:00–03:00 does not exist there.
    qputenv("TZ", "Europe/Berlin");
    tzset();
    QApplication app(argc, argv);
    zuna::TesteTelaHora teste;
    return QTest::qExec(&teste, argc, argv);
}
ZUNA_TESTE_PROPRIO(tst_tela_hora, executar_tst_tela_hora)

#include "tst_tela_hora.moc"
