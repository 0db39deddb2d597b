// The power screens against the simulated appliance: the order's outcome for
// each way the appliance can answer (or not), the pending state, the
// confirmations, and read-only runs. The closed session comes last: it ends
// the process-wide session for good.

#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/Captura.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "shell/BotaoCyber.h"
#include "shell/LinhaDeAviso.h"
#include "shell/Rotulo.h"
#include "simulador/Ferramenta.h"
#include "system/TelaEnergia.h"

#include <QDialog>
#include <QTest>
#include "principal/RegistroDeTestes.h"

using zuna::teste::DialogoAberto;
using zuna::teste::EquipamentoSimulado;
using zuna::teste::UsuarioDeDialogos;

namespace zuna::sim {
std::unique_ptr<Ferramenta> criarReiniciar();
std::unique_ptr<Ferramenta> criarDesligar();
}

namespace zuna {

namespace en = dominio::energia;

class TesteTelaEnergia : public QObject {
    Q_OBJECT
    teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;

    static QString nome(en::Acao a) { return a == en::Acao::Desligar ? QStringLiteral("Desligar") : QStringLiteral("Reiniciar"); }
    QString aviso(TelaEnergia& t) const { return t.situacao->isVisibleTo(&t) ? t.situacao->texto() : QString(); }
    void cenario(en::Acao a, const QString& c, bool pendente = false)
    {
        eq.definirEstado(nome(a), QJsonObject{{QStringLiteral("cenario"), c}, {QStringLiteral("pendente"), pendente}});
    }
    void voltar(const QString& usuario = QStringLiteral("admin"))
    {
        eq.recusarSenhas(false);
        eq.equipamento().religar();
        eq.equipamento().registrar(sim::criarReiniciar());
        eq.equipamento().registrar(sim::criarDesligar());
        eq.limparFalhas();
        QVERIFY(teste::entrarNaSessao(eq, usuario));
        eq.limparComandos();
    }
    // Enters the screen and waits for the pending-state read.
    void entrar(TelaEnergia& t)
    {
        eq.limparComandos();
        t.aoEntrar();
        QTRY_VERIFY_WITH_TIMEOUT(eq.linhas().size() == 1, 10000);
        QVERIFY(zuna::teste::esperarSemPedidos());
    }
    // Confirms the order (typing the address for power-off).
    void confirmarOrdem(TelaEnergia& t, UsuarioDeDialogos& usuario)
    {
        if (t.acao == en::Acao::Desligar)
            usuario.digitarEConfirmar(QStringLiteral("  127.0.0.1 "));
        else
            usuario.confirmar();
        t.botaoAcao->click();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(chavesDoTeste.valida());
        eq.acrescentarConta(QStringLiteral("admin"));
        eq.acrescentarConta(QStringLiteral("leitor"), QStringLiteral("leitura"));
        QVERIFY2(eq.iniciar(), qPrintable(eq.erro()));
    }
    void init()
    {
        if (!eq.rodando())
            QVERIFY2(eq.iniciar(), qPrintable(eq.erro()));
        voltar();
    }

    void resultadoDaOrdem_data()
    {
        QTest::addColumn<int>("acao");
        QTest::addColumn<QString>("cenario");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("tom");
        QTest::addColumn<bool>("botaoDeNovo");
        for (en::Acao a : {en::Acao::Reiniciar, en::Acao::Desligar}) {
            const QString n = nome(a);
            const QString verbo = en::verboDa(a);
            const QString caiu = QStringLiteral("A conexão caiu logo depois do comando — é o esperado: o equipamento está %1.")
                                     .arg(a == en::Acao::Desligar ? QStringLiteral("desligando")
                                                                  : QStringLiteral("reiniciando"));
            QTest::addRow("%s: ok com mensagem", qPrintable(n))
                << int(a) << "ok" << QStringLiteral("Pedido aceito: o equipamento vai %1.").arg(verbo) << int(Rotulo::Ok)
                << false;
            QTest::addRow("%s: ok sem mensagem", qPrintable(n))
                << int(a) << "ok_sem_mensagem" << QStringLiteral("O equipamento vai %1 agora.").arg(verbo)
                << int(Rotulo::Ok) << false;
            QTest::addRow("%s: cai sem resposta", qPrintable(n)) << int(a) << "queda" << caiu << int(Rotulo::Ok) << false;
            QTest::addRow("%s: silêncio", qPrintable(n)) << int(a) << "silencio" << caiu << int(Rotulo::Ok) << false;
            QTest::addRow("%s: recusa", qPrintable(n))
                << int(a) << "recusa" << QStringLiteral("Há uma cópia de segurança em andamento; tente depois.")
                << int(Rotulo::Perigo) << true;
        }
    }
    void resultadoDaOrdem()
    {
        QFETCH(int, acao);
        QFETCH(QString, cenario);
        QFETCH(QString, texto);
        QFETCH(int, tom);
        QFETCH(bool, botaoDeNovo);
        const auto a = static_cast<en::Acao>(acao);
        this->cenario(a, cenario);
        TelaEnergia tela(a, nullptr);
        tela.limiteDeSilencioMs = 1500;
        tela.show();
        entrar(tela);
        UsuarioDeDialogos usuario;
        confirmarOrdem(tela, usuario);
        QVERIFY(!tela.botaoAcao->isEnabled());   // disabled from the confirmation on
        QTRY_COMPARE_WITH_TIMEOUT(aviso(tela), texto, 10000);
        QCOMPARE(int(tela.situacao->cor()), tom);
        QCOMPARE(tela.botaoAcao->isEnabled(), botaoDeNovo);
        QCOMPARE(eq.linhas().value(1), QStringLiteral("'/opt/zuna/bin/%1' 'executar'").arg(nome(a)));
    }

    // The appliance gone before the order: it never started, so it is a failure and the button comes back.
    void semConexaoNaoEnvia()
    {
        TelaEnergia tela(en::Acao::Reiniciar, nullptr);
        tela.show();
        entrar(tela);
        eq.parar();
        UsuarioDeDialogos usuario;
        confirmarOrdem(tela, usuario);
        QTRY_VERIFY_WITH_TIMEOUT(!aviso(tela).isEmpty(), 30000);
        QCOMPARE(tela.situacao->cor(), Rotulo::Perigo);
        QVERIFY2(!aviso(tela).contains(QStringLiteral("esperado")), qPrintable(aviso(tela)));
        // The session noticed the lost link and is no longer allowed to change anything.
        QCOMPARE(tela.botaoAcao->isEnabled(), Sessao::instancia()->podeAlterar());
        QVERIFY2(eq.iniciar(), qPrintable(eq.erro()));
    }

    // Without a connection at all, the module says so and reports a failure.
    void moduloSemConexao()
    {
        Sessao::instancia()->desconectar();
        bool chamado = false;
        QObject contexto;
        en::executar(&contexto, en::Acao::Desligar, [&](bool ok, const QString& mensagem, const QString& erro) {
            chamado = true;
            QVERIFY(!ok);
            QCOMPARE(mensagem, QString());
            QCOMPARE(erro, QStringLiteral("Sem conexão com o equipamento."));
        });
        QTRY_VERIFY_WITH_TIMEOUT(chamado, 30000);
    }

    void estadoPendente()
    {
        cenario(en::Acao::Desligar, QStringLiteral("ok"), true);
        TelaEnergia tela(en::Acao::Desligar, nullptr);
        tela.show();
        entrar(tela);
        QCOMPARE(eq.linhas(), QStringList{"'/opt/zuna/bin/Desligar' 'status'"});
        QCOMPARE(tela.linhaDoEquipamento->texto(), QStringLiteral("Já existe um pedido em andamento."));
        QVERIFY(!tela.botaoAcao->isEnabled());

        cenario(en::Acao::Desligar, QStringLiteral("ok"), false);
        entrar(tela);
        QCOMPARE(tela.linhaDoEquipamento->texto(), QStringLiteral("Equipamento: 127.0.0.1"));
        QVERIFY(tela.botaoAcao->isEnabled());
    }

    // Leaving the screen and coming back while the order is unanswered neither
    // re-enables the button nor lets a second order out.
    void umaOrdemPorVez_data()
    {
        QTest::addColumn<int>("acao");
        QTest::newRow("reiniciar") << int(en::Acao::Reiniciar);
        QTest::newRow("desligar") << int(en::Acao::Desligar);
    }
    void umaOrdemPorVez()
    {
        QFETCH(int, acao);
        const auto a = static_cast<en::Acao>(acao);
        cenario(a, QStringLiteral("ok"));
        eq.definirFalha(nome(a), QStringLiteral("executar"), sim::Falha::atraso(1500));
        TelaEnergia tela(a, nullptr);
        tela.limiteDeSilencioMs = 8000;
        tela.show();
        entrar(tela);
        UsuarioDeDialogos usuario;
        confirmarOrdem(tela, usuario);
        QVERIFY(!tela.botaoAcao->isEnabled());
        tela.aoSair();
        tela.aoEntrar();
        QVERIFY(!tela.botaoAcao->isEnabled());
        QCOMPARE(aviso(tela), TelaEnergia::textoDeOrdemEmCurso());
        tela.confirmar();   // the handler refuses as well: no dialog, nothing sent
        QCOMPARE(usuario.vistos().size(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(aviso(tela),
                                  QStringLiteral("Pedido aceito: o equipamento vai %1.").arg(en::verboDa(a)), 10000);
        const QString ordem = QStringLiteral("'/opt/zuna/bin/%1' 'executar'").arg(nome(a));
        QCOMPARE(eq.linhas().count(ordem), 1);
        // Answered, the order no longer holds the screen (the appliance's own
        // pending state decides the button from now on).
        QVERIFY(!tela.ordemEmCurso);
    }

    void leituraFalhaOuSemAcao_data()
    {
        QTest::addColumn<bool>("semAcao");
        QTest::newRow("recusa") << false;
        QTest::newRow("sem acao") << true;
    }
    void leituraFalhaOuSemAcao()
    {
        QFETCH(bool, semAcao);
        TelaEnergia tela(en::Acao::Reiniciar, nullptr);
        tela.show();
        entrar(tela);
        QVERIFY(!tela.linhaDoEquipamento->texto().isEmpty());
        // "ok" without "acao" (a fixed answer in place of the tool's), or a refusal.
        sim::Falha f = sim::Falha::okFalso(QStringLiteral("x"), QStringLiteral("sem status"));
        if (semAcao) {
            f = sim::Falha::lixo();
            f.texto = QByteArrayLiteral("{\"ok\":true,\"dados\":{\"pendente\":true}}\n");
        }
        eq.definirFalha(QStringLiteral("Reiniciar"), QStringLiteral("status"), f);
        entrar(tela);
        QCOMPARE(tela.linhaDoEquipamento->texto(), QString());
        QVERIFY(tela.botaoAcao->isEnabled());   // as the entry set it
        QCOMPARE(aviso(tela), QString());       // the error is not shown
    }

    void confirmacoes()
    {
        TelaEnergia desligar(en::Acao::Desligar, nullptr);
        desligar.show();
        entrar(desligar);
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Desligar 127.0.0.1?"));
            QCOMPARE(d.textos().value(0), QStringLiteral("O equipamento 127.0.0.1 vai desligar e não volta sozinho."));
            d.digitarConfirmacao(QStringLiteral("desligar"));
            QVERIFY(!d.confirmar());
            QCOMPARE(d.erro(), QStringLiteral("Digite 127.0.0.1 para confirmar."));
            d.cancelar();
        });
        eq.limparComandos();
        desligar.botaoAcao->click();
        QCOMPARE(usuario.vistos().size(), 1);
        QVERIFY(desligar.botaoAcao->isEnabled());
        QTest::qWait(100);
        QVERIFY(eq.linhas().isEmpty());

        TelaEnergia reiniciar(en::Acao::Reiniciar, nullptr);
        reiniciar.show();
        entrar(reiniciar);
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Reiniciar 127.0.0.1?"));
            QCOMPARE(d.textos().size(), 2);   // no typed word
            d.cancelar();
        });
        eq.limparComandos();
        reiniciar.botaoAcao->click();
        QTest::qWait(100);
        QVERIFY(eq.linhas().isEmpty());
    }

    void somenteLeitura()
    {
        voltar(QStringLiteral("leitor"));
        for (en::Acao a : {en::Acao::Reiniciar, en::Acao::Desligar}) {
            TelaEnergia tela(a, nullptr);
            tela.show();
            entrar(tela);
            QCOMPARE(eq.linhas(), QStringList{QStringLiteral("'/opt/zuna/bin/%1' 'status'").arg(nome(a))});
            QVERIFY(!tela.botaoAcao->isEnabled());
            QCOMPARE(aviso(tela), QStringLiteral("Sua sessão é somente leitura."));
            QCOMPARE(tela.linhaDoEquipamento->texto(), QStringLiteral("Equipamento: 127.0.0.1"));
            UsuarioDeDialogos usuario;
            eq.limparComandos();
            tela.confirmar();
            QVERIFY(usuario.vistos().isEmpty());
            QTest::qWait(100);
            QVERIFY(eq.linhas().isEmpty());
        }
    }

    void capturas_data() { teste::Captura::temas(); }
    // Writes images to look at when ZUNA_CAPTURAS names a folder.
    void capturas()
    {
        if (teste::Captura::pasta().isEmpty())
            QSKIP("ZUNA_CAPTURAS não definida");
        QFETCH(int, variante);
        const teste::Captura captura(variante);
        for (en::Acao a : {en::Acao::Reiniciar, en::Acao::Desligar}) {
            TelaEnergia tela(a, nullptr);
            tela.resize(900, 520);
            tela.show();
            entrar(tela);
            tela.situacao->mostrar(QStringLiteral("A conexão caiu logo depois do comando — é o esperado: o equipamento "
                                                  "está <b>reiniciando</b>."),
                                   Rotulo::Ok);
            QTest::qWait(50);
            QVERIFY(tela.grab().save(captura.arquivo(QStringLiteral("energia-%1").arg(en::verboDa(a)))));
            UsuarioDeDialogos usuario;
            usuario.responder([&](DialogoAberto& d) {
                QTest::qWait(50);
                QVERIFY(d.dialogo()->grab().save(captura.arquivo(QStringLiteral("energia-%1-dialogo").arg(en::verboDa(a)))));
                d.cancelar();
            });
            tela.botaoAcao->click();
        }
    }

    // Last: closing the session is for good.
    void sessaoEncerrada()
    {
        TelaEnergia tela(en::Acao::Desligar, nullptr);
        tela.show();
        entrar(tela);
        Sessao::instancia()->encerrar();
        UsuarioDeDialogos usuario;
        confirmarOrdem(tela, usuario);
        QTRY_COMPARE_WITH_TIMEOUT(aviso(tela),
                                  QStringLiteral("Não há conexão com o equipamento — o comando NÃO foi enviado. Entre de "
                                                 "novo e tente outra vez."),
                                  10000);
        QCOMPARE(tela.situacao->cor(), Rotulo::Perigo);
        QVERIFY(tela.botaoAcao->isEnabled());
    }
};

} // namespace zuna

ZUNA_TESTE_MAIN(tst_tela_energia, zuna::TesteTelaEnergia)
#include "tst_tela_energia.moc"
