// Outcomes in the main window against the simulated appliance: a page that
// saves (the own password) says its outcome through the frame, as an editor
// dialog does, whether the user stays or goes elsewhere; SAIR names the
// changes whose answer has not come before it ends the session.
#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "app/FabricaDeTelas.h"
#include "core/Sessao.h"
#include "shell/BotaoCyber.h"
#include "shell/FaixaTopo.h"
#include "shell/JanelaPrincipal.h"
#include "shell/LinhaDeAviso.h"
#include "shell/Tela.h"
#include "simulador/Cenario.h"

#include "principal/RegistroDeTestes.h"
#include <QAbstractButton>
#include <QCoreApplication>
#include <QLineEdit>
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

    // The clock's sync is an order with no job's name: while the appliance
    // still runs it, SAIR asks (on Cancelar) and names it with its screen;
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
        QVERIFY2(textos.contains(QStringLiteral("Hora ntp-sincronizar (Hora)")), qPrintable(textos));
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
