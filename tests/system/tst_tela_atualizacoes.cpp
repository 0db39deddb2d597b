// The updates screen against the simulated appliance. The job's state is set
// in the simulated tool and the screen's job-state reads are driven directly
// (the 2000 ms timer is checked for running or not), with a test clock for the
// start window and the no-reply seconds.

#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/Captura.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "shell/BotaoCyber.h"
#include "shell/LinhaDeAviso.h"
#include "shell/PainelCyber.h"
#include "shell/Rotulo.h"
#include "shell/Selo.h"
#include "simulador/Ferramenta.h"
#include "system/TelaAtualizacoes.h"

#include "principal/RegistroDeTestes.h"
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QJsonDocument>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

using zuna::teste::DialogoAberto;
using zuna::teste::EquipamentoSimulado;
using zuna::teste::UsuarioDeDialogos;

namespace zuna::sim {
std::unique_ptr<Ferramenta> criarAtualizador();
}

namespace zuna {

namespace {
const QString kStatus = QStringLiteral("'/opt/zuna/bin/Atualizador' 'status'");
const QString kVerificar = QStringLiteral("'/opt/zuna/bin/Atualizador' 'verificar'");
const QString kNovidades = QStringLiteral("'/opt/zuna/bin/Atualizador' 'novidades'");
} // namespace

class TesteTelaAtualizacoes : public QObject {
    Q_OBJECT
    teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;
    TelaAtualizacoes* tela = nullptr;
    qint64 agoraMs = 0;

    QString aviso() const { return tela->rotuloAviso->isVisibleTo(tela) ? tela->rotuloAviso->texto() : QString(); }
    int contar(const QString& linha) const { return int(eq.linhas().count(linha)); }
    void mudar(const std::function<void(QJsonObject&)>& f)
    {
        QJsonObject s = eq.estado(QStringLiteral("Atualizador"));
        f(s);
        eq.definirEstado(QStringLiteral("Atualizador"), s);
    }
    void trabalho(const QString& estado, const QString& fase = QString(), const QString& log = QString())
    {
        mudar([&](QJsonObject& s) {
            s.remove(QStringLiteral("iniciado_em_ms"));
            s.insert(QStringLiteral("trabalho"), QJsonObject{{QStringLiteral("estado"), estado},
                                                             {QStringLiteral("fase"), fase},
                                                             {QStringLiteral("log"), log}});
        });
    }
    void esperarOcioso()
    {
        QTRY_VERIFY_WITH_TIMEOUT(!tela->consultando && tela->botaoProcurar->isEnabled(), 10000);
    }
    void entrar()
    {
        eq.limparComandos();
        tela->aoEntrar();
        esperarOcioso();
        QVERIFY(zuna::teste::esperarSemPedidos()); // release notes, when asked
    }
    void consultar()
    {
        tela->consultarAndamento();
        QTRY_VERIFY_WITH_TIMEOUT(!tela->consultando, 10000);
        esperarOcioso();
    }
    // Starts an update through the button and its dialog.
    void iniciarPeloBotao()
    {
        mudar([](QJsonObject& s) { s.insert(QStringLiteral("nunca_comeca"), true); });   // the test sets the job
        UsuarioDeDialogos usuario;
        usuario.confirmar();
        tela->botaoAtualizar->click();
        QTRY_VERIFY_WITH_TIMEOUT(tela->acompanhando, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!tela->consultando, 10000);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(teste::iniciarComAdministrador(eq, chavesDoTeste));
    }
    void cleanupTestCase() { Sessao::instancia()->encerrar(); }
    void init()
    {
        eq.equipamento().registrar(sim::criarAtualizador());
        eq.limparFalhas();
        tela = new TelaAtualizacoes(nullptr);
        agoraMs = 500000;
        tela->relogioMs = [this] { return agoraMs; };
        tela->resize(1000, 800);
        tela->show();
    }
    void cleanup()
    {
        delete tela;
        tela = nullptr;
    }

    void entradaSemTrabalho()
    {
        entrar();
        QCOMPARE(contar(kVerificar), 1);
        QCOMPARE(contar(kStatus), 1);
        QVERIFY(!tela->painelAndamento->isVisibleTo(tela));
        QCOMPARE(tela->idDoTimer, 0);
        QCOMPARE(tela->rotuloInstalada->texto(), QStringLiteral("Instalada: 4.1"));
        QCOMPARE(tela->rotuloPublicada->texto(), QStringLiteral("Publicada: 4.2"));
        QVERIFY(tela->botaoAtualizar->isEnabled());
        QVERIFY(tela->rotuloUltimaConsulta->texto().startsWith(QStringLiteral("Última consulta: ")));
    }

    void disponibilidade_data()
    {
        QTest::addColumn<QByteArray>("mudanca");
        QTest::addColumn<QString>("situacao");
        QTest::addColumn<int>("tomDaSituacao");
        QTest::addColumn<QString>("programas");   // empty: hidden
        QTest::addColumn<QString>("publicada");
        QTest::addColumn<QString>("nota");
        QTest::addColumn<bool>("botao");
        QTest::newRow("tudo a aplicar")
            << QByteArray("{}") << "Há uma versão nova do Zuna: 4.2 — Correções do firewall e do DHCP"
            << int(Rotulo::Atencao) << "7 programa(s) do equipamento desatualizado(s)." << "Publicada: 4.2"
            << "Vai atualizar: o Zuna (versão 4.2) e 7 programa(s) do equipamento. O equipamento REINICIA ao terminar e "
               "volta atualizado."
            << true;
        QTest::newRow("versão não liberada, programas em dia")
            << QByteArray(R"({"liberado_zuna":false,"pacotes_pendentes":0,"ultima":{"codigo":42,"vercao":"4.2"}})")
            << "Há uma versão nova do Zuna: 4.2" << int(Rotulo::Atencao) << "Os programas do equipamento estão em dia."
            << "Publicada: 4.2" << "Não há o que atualizar agora." << false;
        QTest::newRow("em dia, programas desconhecidos")
            << QByteArray(R"({"zuna_pendente":false,"pacotes_pendentes":"?","ultima":{"codigo":0},"atual":{}})")
            << "O Zuna está na versão mais recente." << int(Rotulo::Ok) << "" << "Publicada: —"
            << "Vai atualizar: os programas do equipamento. O equipamento REINICIA ao terminar e volta atualizado."
            << true;
    }
    void disponibilidade()
    {
        QFETCH(QByteArray, mudanca);
        QFETCH(QString, situacao);
        QFETCH(int, tomDaSituacao);
        QFETCH(QString, programas);
        QFETCH(QString, publicada);
        QFETCH(QString, nota);
        QFETCH(bool, botao);
        const QJsonObject m = QJsonDocument::fromJson(mudanca).object();
        mudar([&](QJsonObject& s) {
            for (auto it = m.begin(); it != m.end(); ++it)
                s.insert(it.key(), it.value());
        });
        entrar();
        QCOMPARE(tela->rotuloSituacao->texto(), situacao);
        QCOMPARE(tela->rotuloSituacao->corAtual(), Rotulo(QString(), 12, Rotulo::Cor(tomDaSituacao)).corAtual());
        QCOMPARE(tela->rotuloProgramas->isVisibleTo(tela) ? tela->rotuloProgramas->texto() : QString(), programas);
        QCOMPARE(tela->rotuloPublicada->texto(), publicada);
        QCOMPARE(tela->rotuloNota->texto(), nota);
        QCOMPARE(tela->botaoAtualizar->isEnabled(), botao);
        if (m.contains(QLatin1String("atual")))
            QCOMPARE(tela->rotuloInstalada->texto(), QStringLiteral("Instalada: ?"));
    }

    void falhaDaConsulta()
    {
        eq.definirFalha(QStringLiteral("Atualizador"), QStringLiteral("verificar"),
                        sim::Falha::okFalso(QStringLiteral("x"), QStringLiteral("Servidor de atualizações fora do ar.")));
        entrar();
        QCOMPARE(tela->rotuloSituacao->texto(), QStringLiteral("Servidor de atualizações fora do ar."));
        QVERIFY(!tela->rotuloProgramas->isVisibleTo(tela));
        QCOMPARE(tela->rotuloNota->texto(),
                 QStringLiteral("Enquanto o Zuna não falar com o servidor de atualizações, nada é aplicado."));
        QVERIFY(!tela->botaoAtualizar->isEnabled());
    }

    void novidadesSoQuandoEmBranco()
    {
        entrar();
        QTRY_COMPARE_WITH_TIMEOUT(contar(kNovidades), 1, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(tela->painelNovidades->isVisibleTo(tela), 10000);
        QVERIFY(tela->textoNovidades->toPlainText().startsWith(QStringLiteral("Versão 4.2")));

        mudar([](QJsonObject& s) { s.insert(QStringLiteral("novidades_no_verificar"), true); });
        entrar();
        QTest::qWait(200);
        QCOMPARE(contar(kNovidades), 0);
        QVERIFY(tela->painelNovidades->isVisibleTo(tela));
    }

    void trabalhoAcompanhado_data()
    {
        QTest::addColumn<QString>("fim");
        QTest::addColumn<QString>("anuncio");
        QTest::addColumn<QString>("selo");
        QTest::newRow("concluído") << "concluido" << "Atualização concluída. O equipamento voltou atualizado."
                                   << "CONCLUÍDO";
        QTest::newRow("erro") << "erro" << "A atualização terminou com erro. Veja o registro abaixo." << "ERRO";
    }
    void trabalhoAcompanhado()
    {
        QFETCH(QString, fim);
        QFETCH(QString, anuncio);
        QFETCH(QString, selo);
        entrar();
        iniciarPeloBotao();
        QCOMPARE(aviso(), QStringLiteral("Atualização iniciada. Acompanhe pelo registro abaixo."));
        QVERIFY(tela->idDoTimer != 0);
        QVERIFY(!tela->botaoAtualizar->isEnabled());
        QCOMPARE(tela->rotuloNota->texto(), QStringLiteral("Há uma atualização em andamento."));

        trabalho(QStringLiteral("executando"), QStringLiteral("pacotes"), QStringLiteral("linha 1"));
        consultar();
        QVERIFY(tela->painelAndamento->isVisibleTo(tela));
        QCOMPARE(tela->seloAndamento->texto(), QStringLiteral("EM EXECUÇÃO"));
        QCOMPARE(tela->rotuloFase->texto(), QStringLiteral("Atualizando os programas do equipamento"));
        QCOMPARE(tela->textoRegistro->toPlainText(), QStringLiteral("linha 1"));

        trabalho(QStringLiteral("reiniciando"), QStringLiteral("vms"));
        consultar();
        QCOMPARE(tela->rotuloFase->texto(), QStringLiteral("O equipamento está reiniciando"));
        QCOMPARE(tela->textoRegistro->toPlainText(), QStringLiteral("linha 1"));   // an empty log keeps the box

        eq.limparComandos();
        trabalho(fim, QStringLiteral("desconhecida"), QStringLiteral("linha 1\nfim"));
        consultar();
        QCOMPARE(aviso(), anuncio);
        QCOMPARE(tela->seloAndamento->texto(), selo);
        QCOMPARE(tela->rotuloFase->texto(), QString());
        QVERIFY(tela->botaoLimpar->isVisibleTo(tela));
        QCOMPARE(tela->idDoTimer, 0);
        QTRY_COMPARE_WITH_TIMEOUT(contar(kVerificar), 1, 10000);
    }

    void janelaDoInicio()
    {
        entrar();
        iniciarPeloBotao();
        trabalho(QStringLiteral("concluido"));   // an older job's end, inside the window
        agoraMs += 59000;
        consultar();
        QCOMPARE(tela->estado, QStringLiteral("executando"));
        QVERIFY(!tela->painelAndamento->isVisibleTo(tela));
        QVERIFY(tela->recemIniciada);

        trabalho(QStringLiteral("executando"), QStringLiteral("zuna"));
        consultar();
        QVERIFY(!tela->recemIniciada);
        QCOMPARE(tela->seloAndamento->texto(), QStringLiteral("EM EXECUÇÃO"));
    }

    // The start answered success but the job never ran: said so once the window ends.
    void inicioQueNuncaComecou()
    {
        entrar();
        iniciarPeloBotao();
        trabalho(QStringLiteral("parado"));
        consultar();
        QCOMPARE(aviso(), QStringLiteral("Atualização iniciada. Acompanhe pelo registro abaixo."));
        agoraMs += 60001;
        eq.limparComandos();
        consultar();
        QCOMPARE(aviso(), QStringLiteral("A atualização não começou no equipamento. Procure de novo e tente outra vez."));
        QCOMPARE(tela->rotuloAviso->cor(), Rotulo::Perigo);
        QCOMPARE(tela->idDoTimer, 0);
        QVERIFY(!tela->painelAndamento->isVisibleTo(tela));
        QTRY_COMPARE_WITH_TIMEOUT(contar(kVerificar), 1, 10000);
        QVERIFY(tela->botaoAtualizar->isEnabled());
    }

    void semResposta()
    {
        trabalho(QStringLiteral("executando"), QStringLiteral("zuna"), QStringLiteral("log"));
        entrar();
        QVERIFY(tela->idDoTimer != 0);
        eq.definirFalha(QStringLiteral("Atualizador"), QStringLiteral("status"),
                        sim::Falha::okFalso(QStringLiteral("x"), QStringLiteral("nada")));
        consultar();
        agoraMs += 2000;
        consultar();
        agoraMs += 2300;
        consultar();
        QCOMPARE(tela->textoRegistro->toPlainText(),
                 QStringLiteral("Sem resposta do equipamento (4 s).\nA atualização segue rodando lá; é comum os "
                                "serviços saírem do ar por alguns segundos enquanto são substituídos."));
        QVERIFY(tela->idDoTimer != 0);
        eq.limparFalhas();
        consultar();
        QCOMPARE(tela->falhasSeguidas, 0);
        QCOMPARE(tela->textoRegistro->toPlainText(), QStringLiteral("log"));

        trabalho(QStringLiteral("reiniciando"), QStringLiteral("reinicio"));
        consultar();
        eq.definirFalha(QStringLiteral("Atualizador"), QStringLiteral("status"), sim::Falha::vazia());
        agoraMs += 10000;
        consultar();
        agoraMs += 7500;
        consultar();
        QCOMPARE(tela->textoRegistro->toPlainText(),
                 QStringLiteral("O equipamento está reiniciando…\nSem resposta há 7 s — é o esperado enquanto ele "
                                "reinicia.\nEsta conexão não volta sozinha: quando o equipamento voltar (alguns minutos), "
                                "clique em SAIR, no topo, e entre de novo com a senha."));
    }

    void registroSegueOFimSoQuandoEstavaLa()
    {
        QString longo;
        for (int i = 0; i < 200; ++i)
            longo += QStringLiteral("linha %1\n").arg(i);
        trabalho(QStringLiteral("executando"), QStringLiteral("zuna"), longo);
        entrar();
        QScrollBar* barra = tela->textoRegistro->verticalScrollBar();
        QCOMPARE(barra->value(), barra->maximum());
        barra->setValue(barra->maximum() - 10);
        trabalho(QStringLiteral("executando"), QStringLiteral("zuna"), longo + QStringLiteral("mais\n"));
        consultar();
        QVERIFY(barra->value() < barra->maximum() - 4);
        barra->setValue(barra->maximum() - 3);
        trabalho(QStringLiteral("executando"), QStringLiteral("zuna"), longo + QStringLiteral("mais\nainda\n"));
        consultar();
        QCOMPARE(barra->value(), barra->maximum());
    }

    // A reader scrolled up keeps their line on every poll; a log that grew gets
    // only its new tail added, one rewritten is shown whole.
    void registroGuardaAPosicaoEAcrescentaSoONovo()
    {
        QString longo;
        for (int i = 0; i < 288; ++i)
            longo += QStringLiteral("linha %1\n").arg(i);
        trabalho(QStringLiteral("executando"), QStringLiteral("zuna"), longo);
        entrar();
        QScrollBar* barra = tela->textoRegistro->verticalScrollBar();
        QVERIFY(barra->maximum() > 150);
        const int meio = barra->maximum() / 2;
        barra->setValue(meio);
        QTextBlock primeiro = tela->textoRegistro->document()->firstBlock();
        primeiro.setUserState(7); // a mark that survives only if the text is not replaced

        trabalho(QStringLiteral("executando"), QStringLiteral("zuna"), longo + QStringLiteral("mais\n"));
        consultar();
        QCOMPARE(barra->value(), meio);
        QCOMPARE(tela->textoRegistro->toPlainText(), longo + QStringLiteral("mais\n"));
        QCOMPARE(tela->textoRegistro->document()->firstBlock().userState(), 7);

        consultar(); // the same log again: nothing moves
        QCOMPARE(barra->value(), meio);
        QCOMPARE(tela->textoRegistro->document()->firstBlock().userState(), 7);

        trabalho(QStringLiteral("executando"), QStringLiteral("zuna"), QStringLiteral("outro\n") + longo);
        consultar();
        QCOMPARE(tela->textoRegistro->toPlainText(), QStringLiteral("outro\n") + longo);
        QCOMPARE(tela->textoRegistro->document()->firstBlock().userState(), -1);
        QCOMPARE(barra->value(), meio);
    }

    // A log of megabytes: the view holds its last lines, says how many it left
    // out, and keeps to the bound as the log grows.
    void registroLongoMostraOFim()
    {
        const int total = TelaAtualizacoes::kLinhasDoRegistro + 500;
        QString log;
        for (int i = 0; i < total; ++i)
            log += QStringLiteral("passo %1\n").arg(i);
        trabalho(QStringLiteral("executando"), QStringLiteral("pacotes"), log);
        entrar();
        QTextDocument* doc = tela->textoRegistro->document();
        QCOMPARE(doc->firstBlock().text(), QStringLiteral("… (500 linhas anteriores do registro não aparecem aqui)"));
        QCOMPARE(doc->findBlockByNumber(1).text(), QStringLiteral("passo 500"));
        QCOMPARE(doc->lastBlock().previous().text(), QStringLiteral("passo %1").arg(total - 1));
        QVERIFY(doc->blockCount() <= TelaAtualizacoes::kLinhasDoRegistro + 2);

        trabalho(QStringLiteral("executando"), QStringLiteral("pacotes"), log + QStringLiteral("mais um\n"));
        consultar();
        QVERIFY(doc->blockCount() <= TelaAtualizacoes::kLinhasDoRegistro + 2);
        QCOMPARE(doc->lastBlock().previous().text(), QStringLiteral("mais um"));
    }

    // Leaving the screen stops the polling for good: neither a late job-state
    // reply nor a late answer to the start turns it back on.
    void sairParaAConsulta_data()
    {
        QTest::addColumn<bool>("peloInicio");
        QTest::newRow("estado tardio") << false;
        QTest::newRow("inicio tardio") << true;
    }
    void sairParaAConsulta()
    {
        QFETCH(bool, peloInicio);
        if (peloInicio) {
            entrar();
            mudar([](QJsonObject& s) { s.insert(QStringLiteral("nunca_comeca"), true); });
            eq.definirFalha(QStringLiteral("Atualizador"), QStringLiteral("atualizar-iniciar"),
                            sim::Falha::atraso(400));
            UsuarioDeDialogos usuario;
            usuario.confirmar();
            tela->botaoAtualizar->click();
            tela->aoSair();
            QTRY_VERIFY_WITH_TIMEOUT(tela->acompanhando, 10000);
        } else {
            trabalho(QStringLiteral("executando"), QStringLiteral("zuna"), QStringLiteral("log"));
            entrar();
            QVERIFY(tela->idDoTimer != 0);
            eq.definirFalha(QStringLiteral("Atualizador"), QStringLiteral("status"), sim::Falha::atraso(400));
            tela->consultarAndamento();
            tela->aoSair();
            QCOMPARE(tela->idDoTimer, 0);
            QTRY_VERIFY_WITH_TIMEOUT(!tela->consultando, 10000);
            QCOMPARE(tela->textoRegistro->toPlainText(), QStringLiteral("log")); // the reply was shown
        }
        QCOMPARE(tela->idDoTimer, 0);
        eq.limparComandos();
        tela->consultarAndamento(); // a reply that would keep a shown screen polling
        QTRY_VERIFY_WITH_TIMEOUT(!tela->consultando, 10000);
        QCOMPARE(tela->idDoTimer, 0);
        QCOMPARE(eq.linhas(), QStringList{kStatus});
    }

    void limpeza()
    {
        trabalho(QStringLiteral("concluido"), QString(), QStringLiteral("fim"));
        entrar();
        QVERIFY(tela->painelAndamento->isVisibleTo(tela));
        QCOMPARE(aviso(), QString());   // an end seen only now is not announced
        QVERIFY(tela->botaoLimpar->isVisibleTo(tela));
        UsuarioDeDialogos usuario;
        usuario.confirmar();
        eq.limparComandos();
        tela->botaoLimpar->click();
        QTRY_VERIFY_WITH_TIMEOUT(!tela->painelAndamento->isVisibleTo(tela), 10000);
        QCOMPARE(eq.linhas(), (QStringList{"'/opt/zuna/bin/Atualizador' 'limpar'", kStatus}));
        QCOMPARE(aviso(), QString());
        QCOMPARE(usuario.vistos().value(0).titulo, QStringLiteral("Limpar o registro?"));
    }

    void umPedidoDeAndamentoPorVez()
    {
        trabalho(QStringLiteral("executando"), QStringLiteral("zuna"));
        entrar();
        eq.limparComandos();
        eq.definirFalha(QStringLiteral("Atualizador"), QStringLiteral("status"), sim::Falha::atraso(500));
        // The test gives the poll's ticks itself: under load the screen's own
        // 2 s timer could fire after the answer and rightly ask again.
        const int idDoTimer = tela->idDoTimer;
        QVERIFY(idDoTimer != 0);
        tela->killTimer(idDoTimer);
        tela->consultarAndamento();
        tela->consultarAndamento();
        QTimerEvent tique(idDoTimer);
        QCoreApplication::sendEvent(tela, &tique);
        QTRY_VERIFY_WITH_TIMEOUT(!tela->consultando, 10000);
        QTest::qWait(100);
        QCOMPARE(contar(kStatus), 1);
        tela->idDoTimer = 0; // already killed above
    }

    void confirmacaoListaOQueVaiAtualizar()
    {
        mudar([](QJsonObject& s) {
            s.insert(QStringLiteral("pacotes_pendentes"), QStringLiteral("?"));
            s.insert(QStringLiteral("ultima"), QJsonObject{{QStringLiteral("codigo"), 43},
                                                           {QStringLiteral("vercao"), QStringLiteral("<b>5</b>")}});
        });
        entrar();
        UsuarioDeDialogos usuario;
        usuario.cancelar();
        eq.limparComandos();
        tela->botaoAtualizar->click();
        QCOMPARE(usuario.vistos().size(), 1);
        const QStringList textos = usuario.vistos()[0].textos;
        QCOMPARE(textos.value(0), QStringLiteral("• Atualizar o Zuna (versão <b>5</b>)"));
        QCOMPARE(textos.value(1), QStringLiteral("• Atualizar os programas do equipamento"));
        QTest::qWait(100);
        QVERIFY(eq.linhas().isEmpty());
    }

    // From the keyboard, Enter after Enter on PROCURAR: the focus waits
    // while the search runs and comes back to PROCURAR (never to ATUALIZAR
    // beside it), and the question to update, whose end restarts the
    // appliance, opens on Cancelar. No run of Enters starts an update.
    void entersSeguidosNaoAtualizam()
    {
        entrar();
        tela->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(tela));
        QVERIFY(tela->botaoAtualizar->isEnabled());
        UsuarioDeDialogos usuario;
        QStringList focoNoDialogo;
        for (int i = 0; i < 3; ++i)
            usuario.responder([&focoNoDialogo](DialogoAberto& d) {
                QWidget* focado = d.dialogo()->focusWidget();
                auto* botao = qobject_cast<QAbstractButton*>(focado);
                focoNoDialogo << (botao ? botao->text() : QStringLiteral("(outro)"));
                QTest::keyClick(focado ? focado : static_cast<QWidget*>(d.dialogo()), Qt::Key_Return);
            });
        tela->botaoProcurar->setFocus(Qt::TabFocusReason);
        eq.limparComandos();
        for (int i = 0; i < 3; ++i) {
            QWidget* focado = QApplication::focusWidget();
            QVERIFY(focado);
            QTest::keyClick(focado, Qt::Key_Return);
            esperarOcioso();
            QVERIFY(zuna::teste::esperarSemPedidos());
        }
        for (const QString& linha : eq.linhas())
            QVERIFY2(!linha.contains(QLatin1String("atualizar-iniciar")), qPrintable(linha));
        for (const QString& botao : std::as_const(focoNoDialogo))
            QCOMPARE(botao, QStringLiteral("Cancelar"));
        QCOMPARE(QApplication::focusWidget(), tela->botaoProcurar);
        QCOMPARE(contar(kVerificar), 3);
    }

    // The question to update opens on Cancelar however it is reached.
    void perguntaAbreEmCancelar()
    {
        entrar();
        UsuarioDeDialogos usuario;
        QString focado;
        usuario.responder([&focado](DialogoAberto& d) {
            auto* botao = qobject_cast<QAbstractButton*>(d.dialogo()->focusWidget());
            focado = botao ? botao->text() : QString();
            d.cancelar();
        });
        tela->botaoAtualizar->click();
        QCOMPARE(usuario.vistos().size(), 1);
        QCOMPARE(focado, QStringLiteral("Cancelar"));
    }

    void somenteLeitura()
    {
        QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("leitor")));
        trabalho(QStringLiteral("erro"), QString(), QStringLiteral("falhou"));
        entrar();
        QVERIFY(!tela->botaoAtualizar->isEnabled());
        QVERIFY(tela->rotuloNota->texto().endsWith(QStringLiteral(" (sessão somente leitura: não pode atualizar)")));
        QVERIFY(tela->botaoLimpar->isVisibleTo(tela));
        QVERIFY(!tela->botaoLimpar->isEnabled());
        UsuarioDeDialogos usuario;
        eq.limparComandos();
        tela->confirmarAtualizacao();
        tela->confirmarLimpeza();
        QVERIFY(usuario.vistos().isEmpty());
        QTest::qWait(100);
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
        trabalho(QStringLiteral("executando"), QStringLiteral("pacotes"),
                 QStringLiteral("Baixando o Zuna 4.2…\nInstalando o Zuna 4.2…\n<b>Atualizando pacotes (1/7)…</b>"));
        delete tela;
        tela = new TelaAtualizacoes(nullptr);
        tela->resize(1000, 900);
        tela->show();
        entrar();
        QTest::qWait(100);
        QVERIFY(tela->grab().save(captura.arquivo(QStringLiteral("atualizacoes"))));
        UsuarioDeDialogos usuario;
        usuario.responder([&](DialogoAberto& d) {
            QTest::qWait(50);
            QVERIFY(d.dialogo()->grab().save(captura.arquivo(QStringLiteral("atualizacoes-limpar"))));
            d.cancelar();
        });
        tela->confirmarLimpeza();
    }
};

} // namespace zuna

ZUNA_TESTE_MAIN(tst_tela_atualizacoes, zuna::TesteTelaAtualizacoes)
#include "tst_tela_atualizacoes.moc"
