// Outcomes in the main window against the simulated appliance: a page that
// saves (the own password) says its outcome through the frame, as an editor
// dialog does, whether the user stays or goes elsewhere; SAIR names the
// changes whose answer has not come before it ends the session.
#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "app/FabricaDeTelas.h"
#include "assistant/AbaAjustesZunaIa.h"
#include "core/Sessao.h"
#include "shell/Abas.h"
#include "shell/BotaoCyber.h"
#include "shell/CampoCyber.h"
#include "shell/FaixaTopo.h"
#include "shell/JanelaPrincipal.h"
#include "shell/LinhaDeAviso.h"
#include "shell/Tela.h"
#include "simulador/Cenario.h"

#include "principal/RegistroDeTestes.h"
#include <QAbstractButton>
#include <QCoreApplication>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using zuna::teste::EquipamentoSimulado;

namespace zuna {

namespace {

// The window at 1280×720 showing the screen `id`, its reads answered.
Tela* mostrarNaJanela(JanelaPrincipal& janela, const QString& id)
{
    janela.resize(1280, 720);
    janela.show();
    janela.mostrar(id);
    return teste::esperarSemPedidos() ? janela.telaEmCache(id) : nullptr;
}

BotaoCyber* botaoDaJanela(const Tela* tela, const QString& texto)
{
    for (BotaoCyber* b : tela->findChildren<BotaoCyber*>())
        if (b->text() == texto)
            return b;
    return nullptr;
}

} // namespace

class TesteDesfechosNaJanela : public QObject {
    Q_OBJECT

    teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;

private slots:
    void initTestCase() { QVERIFY(teste::iniciarComAdministrador(eq, chavesDoTeste)); }
    void cleanupTestCase() { Sessao::instancia()->encerrar(); }
    void cleanup()
    {
        Tela::definirRelogioDaVista({});
        eq.limparFalhas();
        eq.equipamento().liberarRetidas();
        QVERIFY(teste::esperarSemPedidos());
    }

    // SISTEMA › Senha: the outcome of the change is the frame's. Refused,
    // the line says so; with the user elsewhere, the top strip says it
    // meanwhile, and back on the screen the fields are empty (no password is
    // kept past the screen) and the line asks for it again. A success while
    // away is said in the strip too.
    void senhaPropriaDizODesfecho_data()
    {
        QTest::addColumn<bool>("recusada");
        QTest::addColumn<bool>("longe");
        QTest::newRow("recusada, na tela") << true << false;
        QTest::newRow("recusada, em outra tela") << true << true;
        QTest::newRow("trocada, em outra tela") << false << true;
    }
    void senhaPropriaDizODesfecho()
    {
        QFETCH(bool, recusada);
        QFETCH(bool, longe);
        JanelaPrincipal janela(nullptr, criarTela);
        Tela* tela = mostrarNaJanela(janela, QStringLiteral("senha"));
        QVERIFY(tela);
        QList<QLineEdit*> senhas;
        for (QLineEdit* l : tela->findChildren<QLineEdit*>())
            if (l->placeholderText().contains(QLatin1String("senha nova")))
                senhas << l;
        QCOMPARE(senhas.size(), 2);
        BotaoCyber* trocar = botaoDaJanela(tela, QStringLiteral("Trocar minha senha"));
        QVERIFY(trocar);

        const QString motivo = QStringLiteral("A senha nova já foi usada.");
        sim::Falha f = recusada ? sim::Falha::okFalso(QStringLiteral("recusada"), motivo) : sim::Falha();
        f.reter = true;
        eq.definirFalha(QStringLiteral("Usuarios"), QStringLiteral("senha"), f);
        for (QLineEdit* l : std::as_const(senhas))
            QTest::keyClicks(l, QStringLiteral("Segredo#2026x"));
        teste::UsuarioDeDialogos usuario;
        usuario.confirmar();
        trocar->click();
        QTRY_COMPARE_WITH_TIMEOUT(eq.equipamento().retidas(), 1, 30000);
        if (longe)
            janela.mostrar(QStringLiteral("hora"));
        eq.limparFalhas();
        eq.equipamento().liberarRetidas();
        QVERIFY(teste::esperarSemPedidos());
        QCoreApplication::processEvents();

        const QString dito = !recusada ? QString()
            : longe ? QStringLiteral("A senha não foi trocada: %1 Digite a senha nova de novo.").arg(motivo)
                    : QStringLiteral("A senha não foi trocada: %1").arg(motivo);
        if (longe) {
            const QString faixa = janela.faixaTopo()->desfechoMostrado();
            QVERIFY2(recusada ? faixa == QStringLiteral("Falhou — Senha: %1").arg(dito)
                              : faixa.startsWith(QStringLiteral("Concluído — Senha: ")),
                     qPrintable(faixa));
            janela.mostrar(QStringLiteral("senha"));
            QVERIFY(teste::esperarSemPedidos());
        }
        if (recusada)
            QCOMPARE(tela->linhaDeAviso()->texto(), dito);
        else
            QVERIFY2(!tela->linhaDeAviso()->texto().isEmpty(), "the success was not said");
        for (QLineEdit* l : std::as_const(senhas))
            QCOMPARE(l->text(), recusada && !longe ? QStringLiteral("Segredo#2026x") : QString());
    }

    // ZUNA IA › AJUSTES saves as every settings page: refused while the
    // user is elsewhere, the top strip says it and the line still does when
    // he is back (the password he typed is asked again, the account he typed
    // stays); an answer that never came may have been made: a warning that
    // asks to check, and the settings are read again.
    void ajustesDaIaDizemODesfecho_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("longe");
        QTest::newRow("recusada, em outra tela") << "conta" << true;
        QTest::newRow("sem resposta, na tela") << "transporte" << false;
        QTest::newRow("sem resposta, em outra tela") << "transporte" << true;
    }
    void ajustesDaIaDizemODesfecho()
    {
        QFETCH(QString, codigo);
        QFETCH(bool, longe);
        eq.ferramenta(QStringLiteral("ZUNA_IA"))->redefinirEstado();
        JanelaPrincipal janela(nullptr, criarTela);
        Tela* tela = mostrarNaJanela(janela, QStringLiteral("ia"));
        QVERIFY(tela);
        tela->findChild<Abas*>()->mostrar(QStringLiteral("ajustes"));
        QVERIFY(teste::esperarSemPedidos());
        auto* aba = tela->findChild<AbaAjustesZunaIa*>();
        QVERIFY(aba);
        QVERIFY(aba->formulario->isVisible());

        const bool incerto = codigo == QLatin1String("transporte");
        const QString motivo = incerto ? QStringLiteral("O equipamento não respondeu em 20 s.")
                                       : QStringLiteral("Conta recusada pelo provedor.");
        sim::Falha f = sim::Falha::okFalso(codigo, motivo);
        f.reter = true;
        eq.definirFalha(QStringLiteral("ZUNA_IA"), QStringLiteral("config-salvar"), f);
        aba->campoUsuario->setFocus();
        aba->campoUsuario->selectAll();
        QTest::keyClicks(aba->campoUsuario, QStringLiteral("outra@zuna"));
        QTest::keyClicks(aba->campoSenha, QStringLiteral("Segredo#2026x"));
        aba->botaoGravar->click();
        QTRY_COMPARE_WITH_TIMEOUT(eq.equipamento().retidas(), 1, 30000);
        if (longe)
            janela.mostrar(QStringLiteral("hora"));
        eq.limparFalhas();
        eq.limparComandos();
        eq.equipamento().liberarRetidas();
        QVERIFY(teste::esperarSemPedidos());
        QCoreApplication::processEvents();

        const QString dito = incerto ? QStringLiteral("A alteração pode ter sido feita; confira. %1").arg(motivo)
                                     : QStringLiteral("%1 A senha não fica guardada: digite-a de novo.").arg(motivo);
        if (longe) {
            const QString faixa = janela.faixaTopo()->desfechoMostrado();
            QVERIFY2(faixa
                         == (incerto ? QStringLiteral("Atenção") : QStringLiteral("Falhou"))
                             + QStringLiteral(" — ZUNA IA: ") + dito,
                     qPrintable(faixa));
            janela.mostrar(QStringLiteral("ia"));
            QVERIFY(teste::esperarSemPedidos());
            QCoreApplication::processEvents();
        }
        QCOMPARE(tela->linhaDeAviso()->texto(), dito);
        QCOMPARE(tela->linhaDeAviso()->cor(), incerto ? Rotulo::Atencao : Rotulo::Perigo);
        QCOMPARE(aba->campoUsuario->text(), QStringLiteral("outra@zuna"));
        // What the appliance holds is read again once the outcome is unknown.
        if (incerto)
            QVERIFY2(!eq.linhas().filter(QStringLiteral("config-ler")).isEmpty(),
                     qPrintable(eq.linhas().join(QLatin1Char('\n'))));
    }

    // ZUNA IA › AJUSTES: a refusal that came while the user was still on the
    // screen, but that he left before it could be read (no key or click
    // there since, not the few seconds an outcome needs on view), is one
    // not seen: the top strip says it while he is elsewhere, and back on
    // the screen the line still gives the reason beside the account he
    // typed. Read (on view long enough, or he acted on the screen), it goes
    // as any outcome seen.
    void recusaDeRelanceFicaNaVolta_data()
    {
        QTest::addColumn<QString>("antesDeSair");
        QTest::addColumn<bool>("guardada");
        QTest::newRow("saiu logo") << "nada" << true;
        QTest::newRow("ficou na tela um pouco") << "esperou" << true;
        QTest::newRow("ficou na tela o bastante") << "leu" << false;
        QTest::newRow("agiu na tela depois dela") << "tecla" << false;
    }
    void recusaDeRelanceFicaNaVolta()
    {
        QFETCH(QString, antesDeSair);
        QFETCH(bool, guardada);
        qint64 agora = 1000;
        Tela::definirRelogioDaVista([&agora] { return agora; });
        eq.ferramenta(QStringLiteral("ZUNA_IA"))->redefinirEstado();
        JanelaPrincipal janela(nullptr, criarTela);
        Tela* tela = mostrarNaJanela(janela, QStringLiteral("ia"));
        QVERIFY(tela);
        tela->findChild<Abas*>()->mostrar(QStringLiteral("ajustes"));
        QVERIFY(teste::esperarSemPedidos());
        auto* aba = tela->findChild<AbaAjustesZunaIa*>();
        QVERIFY(aba);
        QVERIFY(aba->formulario->isVisible());

        const QString motivo = QStringLiteral("Conta recusada pelo provedor.");
        eq.definirFalha(QStringLiteral("ZUNA_IA"), QStringLiteral("config-salvar"),
                        sim::Falha::okFalso(QStringLiteral("conta"), motivo));
        aba->campoUsuario->setFocus();
        aba->campoUsuario->end(false);
        QTest::keyClicks(aba->campoUsuario, QStringLiteral("x"));
        const QString digitado = aba->campoUsuario->text();
        QTest::keyClicks(aba->campoSenha, QStringLiteral("Segredo#2026x"));
        aba->botaoGravar->click();
        // The refusal comes while the screen is still the one shown.
        QVERIFY(teste::esperarSemPedidos());
        QCoreApplication::processEvents();
        QTRY_VERIFY(tela->linhaDeAviso()->texto().contains(motivo));
        if (antesDeSair == QLatin1String("esperou"))
            agora += Tela::kMsParaVerDesfecho - 1;
        else if (antesDeSair == QLatin1String("leu"))
            agora += Tela::kMsParaVerDesfecho;
        else if (antesDeSair == QLatin1String("tecla"))
            QTest::keyClick(aba->campoUsuario, Qt::Key_End);

        janela.mostrar(QStringLiteral("hora"));
        QVERIFY(teste::esperarSemPedidos());
        QCoreApplication::processEvents();
        const QString faixa = janela.faixaTopo()->desfechoMostrado();
        if (guardada)
            QVERIFY2(faixa.startsWith(QStringLiteral("Falhou — ZUNA IA: ")) && faixa.contains(motivo),
                     qPrintable(faixa));
        else
            QVERIFY2(faixa.isEmpty(), qPrintable(faixa));

        janela.mostrar(QStringLiteral("ia"));
        QVERIFY(teste::esperarSemPedidos());
        QCoreApplication::processEvents();
        QVERIFY(janela.faixaTopo()->desfechoMostrado().isEmpty());
        QCOMPARE(aba->campoUsuario->text(), digitado);
        if (guardada) {
            QVERIFY2(tela->linhaDeAviso()->texto().contains(motivo), qPrintable(tela->linhaDeAviso()->texto()));
            QCOMPARE(tela->linhaDeAviso()->cor(), Rotulo::Perigo);
        } else {
            QVERIFY2(!tela->linhaDeAviso()->texto().contains(motivo), qPrintable(tela->linhaDeAviso()->texto()));
        }
    }

    // CONFIGURAÇÕES: a change refused while the user is on another screen is
    // said in the top strip, and it is still on the notice line when he
    // comes back (by the menu, or the strip's way back): entering the screen
    // empties the line of its own notices, never of an outcome not seen.
    void recusaLongeFicaNaVolta_data()
    {
        QTest::addColumn<QString>("botao");
        QTest::addColumn<QString>("ferramenta");
        QTest::newRow("painel web") << "botaoPainelWeb"
                                    << "ServicoPainel";
        QTest::newRow("endereço de emergência") << "botaoResgate"
                                                << "ip";
    }
    void recusaLongeFicaNaVolta()
    {
        QFETCH(QString, botao);
        QFETCH(QString, ferramenta);
        JanelaPrincipal janela(nullptr, criarTela);
        Tela* tela = mostrarNaJanela(janela, QStringLiteral("configuracoes"));
        QVERIFY(tela);
        auto* b = tela->findChild<BotaoCyber*>(botao);
        QVERIFY(b);
        QTRY_VERIFY(b->isEnabled());

        // The next run of the tool is the change: refused, once it is let go.
        const QString motivo = QStringLiteral("Recusado pelo equipamento de teste.");
        sim::Falha f = sim::Falha::okFalso(QStringLiteral("recusado"), motivo);
        f.reter = true;
        f.vezes = 1;
        eq.definirFalha(ferramenta, QString(), f);
        teste::UsuarioDeDialogos usuario;
        if (b->text().startsWith(QLatin1String("Desligar")))
            usuario.confirmar();
        b->click();
        QTRY_COMPARE_WITH_TIMEOUT(eq.equipamento().retidas(), 1, 30000);
        janela.mostrar(QStringLiteral("hora"));
        eq.limparFalhas();
        eq.equipamento().liberarRetidas();
        QVERIFY(teste::esperarSemPedidos());
        QCoreApplication::processEvents();
        QVERIFY2(janela.faixaTopo()->desfechoMostrado().contains(motivo),
                 qPrintable(janela.faixaTopo()->desfechoMostrado()));

        janela.mostrar(QStringLiteral("configuracoes"));
        QVERIFY(teste::esperarSemPedidos());
        QCoreApplication::processEvents();
        QCOMPARE(tela->linhaDeAviso()->texto(), motivo);
    }

    // The clock's sync is an order with no job's name: while the appliance
    // still runs it, SAIR asks (on Cancelar) and names it, by what it
    // changes, with its screen;
    // once it answered, SAIR leaves at once.
    void sairPerguntaComAlteracaoEsperando()
    {
        JanelaPrincipal janela(nullptr, criarTela);
        Tela* tela = mostrarNaJanela(janela, QStringLiteral("hora"));
        QVERIFY(tela);
        BotaoCyber* sincronizar = botaoDaJanela(tela, QStringLiteral("Sincronizar"));
        QVERIFY(sincronizar);

        eq.definirFalha(QStringLiteral("Hora"), QStringLiteral("ntp-sincronizar"), sim::Falha::retida());
        sincronizar->click();
        QTRY_COMPARE_WITH_TIMEOUT(eq.equipamento().retidas(), 1, 30000);

        QSignalSpy sair(&janela, &JanelaPrincipal::pediuSair);
        teste::UsuarioDeDialogos usuario;
        usuario.cancelar();
        auto* botaoSair = janela.faixaTopo()->findChild<QAbstractButton*>(QStringLiteral("botaoSair"));
        botaoSair->click();
        QCOMPARE(usuario.vistos().size(), 1);
        const QString textos = usuario.vistos().at(0).textos.join(QLatin1Char(' '));
        // In the user's words (what it changes), not the tool's and verb's.
        QVERIFY2(textos.contains(QRegularExpression(QStringLiteral("Hora sincronizada( com \\S+)? \\(Hora\\)"))),
                 qPrintable(textos));
        QVERIFY2(!textos.contains(QStringLiteral("ntp-sincronizar")), qPrintable(textos));
        QCOMPARE(sair.size(), 0);

        eq.limparFalhas();
        eq.equipamento().liberarRetidas();
        QVERIFY(teste::esperarSemPedidos());
        botaoSair->click();
        QCOMPARE(usuario.vistos().size(), 1);
        QCOMPARE(sair.size(), 1);
    }
};

} // namespace zuna

ZUNA_TESTE_MAIN(tst_desfechos_na_janela, zuna::TesteDesfechosNaJanela)
#include "tst_desfechos_na_janela.moc"
