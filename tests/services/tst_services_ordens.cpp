// One order in flight on the file, FTP and web server screens: with the
// appliance's answer delayed, a second click on the same button (or a second
// service command) sends nothing, the button is unavailable until the answer
// and available again after it.
#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "core/Sessao.h"
#include "services/AbaArquivosConfiguracao.h"
#include "services/AbaFtpConfiguracao.h"
#include "services/AbaWebGeral.h"
#include "services/TelaServidorArquivos.h"
#include "services/TelaServidorFtp.h"
#include "services/TelaServidorWeb.h"
#include "shell/BotaoCyber.h"
#include "shell/CampoCyber.h"
#include "shell/PainelDeServico.h"
#include "simulador/Cenario.h"

#include "principal/RegistroDeTestes.h"
#include <QCoreApplication>
#include <QTest>
#include <QThreadPool>

#include <memory>

using zuna::teste::EquipamentoSimulado;

namespace zuna {

namespace {

void esperarRespostas()
{
    for (int i = 0; i < 3; ++i) {
        QVERIFY(teste::esperarSemPedidos(30000));
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
    }
    QVERIFY(teste::esperarSemPedidos(30000));
}

} // namespace

class TesteServicosOrdens : public QObject {
    Q_OBJECT

    teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;

private slots:
    void initTestCase() { QVERIFY(teste::iniciarComAdministrador(eq, chavesDoTeste)); }
    void cleanupTestCase() { Sessao::instancia()->encerrar(); }
    void cleanup() { eq.limparFalhas(); }

    void umaOrdemPorVez_data()
    {
        QTest::addColumn<QString>("ferramenta");
        QTest::addColumn<QString>("acao"); // which button (ASCII key)
        QTest::addColumn<QString>("verbo");
        QTest::newRow("APLICAR do servidor de arquivos") << "ServidorArquivos" << "aplicar" << "aplicar";
        QTest::newRow("SALVAR do servidor de arquivos") << "ServidorArquivos" << "salvar" << "config-salvar";
        QTest::newRow("REINICIAR do servidor de arquivos") << "ServidorArquivos" << "reiniciar" << "reiniciar";
        QTest::newRow("APLICAR do FTP") << "ServidorFTP" << "aplicar" << "aplicar";
        QTest::newRow("SALVAR do FTP") << "ServidorFTP" << "salvar" << "config-salvar";
        QTest::newRow("APLICAR do web") << "ServidorWeb" << "aplicar" << "aplicar";
        QTest::newRow("SALVAR_OPÇÕES do web") << "ServidorWeb" << "salvar" << "global-salvar";
        QTest::newRow("TESTAR do web") << "ServidorWeb" << "testar" << "testar";
    }

    void umaOrdemPorVez()
    {
        QFETCH(QString, ferramenta);
        QFETCH(QString, acao);
        QFETCH(QString, verbo);
        eq.ferramenta(ferramenta)->redefinirEstado();

        std::unique_ptr<TelaDeServico> tela;
        QAbstractButton* botao = nullptr;
        if (ferramenta == QLatin1String("ServidorArquivos")) {
            auto* t = new TelaServidorArquivos(nullptr);
            tela.reset(t);
            if (acao == QLatin1String("salvar"))
                botao = t->abaConfiguracao->botaoSalvar;
        } else if (ferramenta == QLatin1String("ServidorFTP")) {
            auto* t = new TelaServidorFtp(nullptr);
            tela.reset(t);
            if (acao == QLatin1String("salvar"))
                botao = t->abaConfiguracao->botaoSalvar;
        } else {
            auto* t = new TelaServidorWeb(nullptr);
            tela.reset(t);
            if (acao == QLatin1String("salvar"))
                botao = t->abaGeral->botaoSalvarOpcoes;
            else if (acao == QLatin1String("testar"))
                botao = t->botaoTestar;
        }
        if (acao == QLatin1String("aplicar"))
            botao = tela->botaoAplicar;
        tela->resize(1280, 720);
        tela->show();
        tela->aoEntrar();
        esperarRespostas();

        // A save sends something only when a field changed.
        if (acao == QLatin1String("salvar")) {
            if (auto* t = qobject_cast<TelaServidorArquivos*>(tela.get()))
                t->abaConfiguracao->campoGrupo->setText(QStringLiteral("OUTRO"));
            else if (auto* f = qobject_cast<TelaServidorFtp*>(tela.get()))
                f->abaConfiguracao->campoNome->setText(QStringLiteral("Outro nome"));
            else
                static_cast<TelaServidorWeb*>(tela.get())->abaGeral->campoTempo->setText(QStringLiteral("90"));
        }
        eq.limparComandos();
        eq.definirFalha(ferramenta, verbo, sim::Falha::retida());
        // TESTAR's report opens once, for its one answer.
        teste::UsuarioDeDialogos usuario;
        if (acao == QLatin1String("testar"))
            usuario.confirmar();

        const auto clicar = [&] {
            if (acao == QLatin1String("reiniciar")) {
                emit tela->painelDeServico->pediuReiniciar();
                return;
            }
            QVERIFY(botao);
            // The second click reaches the handler even on a button made unavailable.
            emit botao->clicked(false);
        };
        clicar();
        QCoreApplication::processEvents();
        if (botao)
            QVERIFY(!botao->isEnabled());
        else
            QVERIFY(!tela->painelDeServico->isEnabled());
        clicar();
        // The order answers only now, after the second click.
        eq.limparFalhas();
        esperarRespostas();

        int enviados = 0;
        for (const QString& l : eq.linhas())
            enviados += l.contains(QStringLiteral("'%1'").arg(verbo)) ? 1 : 0;
        QCOMPARE(enviados, 1);
        QCOMPARE(usuario.pendentes(), 0);
        if (botao)
            QTRY_VERIFY_WITH_TIMEOUT(botao->isEnabled(), 10000);
        else
            QTRY_VERIFY_WITH_TIMEOUT(tela->painelDeServico->isEnabled(), 10000);
    }
};

} // namespace zuna

#include "tst_services_ordens.moc"
ZUNA_TESTE_MAIN(tst_services_ordens, zuna::TesteServicosOrdens)
