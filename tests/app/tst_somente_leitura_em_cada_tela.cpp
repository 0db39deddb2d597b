// Every screen of the factory and each of its tabs, in the real main window,
// for a read-only login: each button still available (outside tables) is
// clicked, with every dialog it opens cancelled. None may answer only with
// the read-only refusal (a button that changes the appliance is unavailable
// to such a session, saying why, as APLICAR is), and none may send a change.
#include "NaJanelaPrincipal.h"
#include "apoio/EquipamentoSimulado.h"
#include "apoio/ExecucaoIsolada.h"
#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "app/FabricaDeTelas.h"
#include "core/Pedidos.h"
#include "core/Sessao.h"
#include "shell/BotaoCyber.h"
#include "shell/BotaoDeAcao.h"
#include "shell/JanelaPrincipal.h"
#include "shell/LinhaDeAviso.h"
#include "shell/Navegacao.h"
#include "shell/Tela.h"
#include "simulador/Palavras.h"

#include "principal/RegistroDeTestes.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QPointer>
#include <QTest>

using namespace zuna;
using zuna::teste::EquipamentoSimulado;

namespace {

// A live stream a click started (a tool's run) is stopped before the next.
void pararFluxoDoClique()
{
    Sessao* s = Sessao::instancia();
    if (s->emCurso().bilhete != 0 && s->pedidosPendentes() == 0)
        s->pararFluxo();
    if (!QTest::qWaitFor([s] { return s->emCurso().bilhete == 0; }, 10000))
        qWarning("a live stream did not stop");
}

} // namespace

class TesteSomenteLeituraEmCadaTela : public QObject {
    Q_OBJECT

    EquipamentoSimulado eq;
    teste::ChavesDeTeste chavesDoTeste;

    // Clicks `botao` (dialogs cancelled); a refusal for being read-only or
    // a change sent goes into `falhas`.
    void clicar(Tela* tela, const QString& onde, QPointer<QAbstractButton> botao, QStringList& falhas)
    {
        if (!botao || !botao->isVisible() || !botao->isEnabled() || !Sessao::instancia()->conectado())
            return;
        const QString nome = teste::nomeDoBotao(botao);
        teste::UsuarioDeDialogos usuario; // every dialog cancelled
        tela->limparAviso();
        eq.limparComandos();
        botao->click();
        teste::esperarSemPedidos(30000);
        pararFluxoDoClique();
        teste::esperarSemPedidos(30000);
        if (tela->linhaDeAviso()->texto() == dominio::kSomenteLeitura)
            falhas << QStringLiteral("%1: \"%2\" está disponível e só diz \"%3\"")
                          .arg(onde, nome, dominio::kSomenteLeitura);
        const QStringList linhas = eq.linhas();
        for (const QString& l : linhas)
            if (eq.equipamento().alteraAlgo(l))
                falhas << QStringLiteral("%1: \"%2\" enviou %3").arg(onde, nome, l);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(teste::iniciarComAdministrador(eq, chavesDoTeste));
        QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("leitor")));
    }
    void cleanupTestCase() { Sessao::instancia()->encerrar(); }

    void botoesDeAlteracaoIndisponiveis_data()
    {
        QTest::addColumn<QString>("id");
        for (const SecaoDoMenu& secao : navegacao::mapa()) {
            QList<ItemDoMenu> entradas = secao.itens;
            if (entradas.isEmpty())
                entradas.append(ItemDoMenu{secao.id, secao.titulo, secao.fase, 0});
            for (const ItemDoMenu& item : entradas)
                QTest::newRow(qPrintable(item.id)) << item.id;
        }
    }
    void botoesDeAlteracaoIndisponiveis()
    {
        QFETCH(QString, id);
        if (!Sessao::instancia()->conectado())
            QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("leitor")));
        QVERIFY(!Tela::podeAlterar());
        JanelaPrincipal janela(nullptr, criarTela);
        janela.resize(1280, 760);
        janela.show();
        janela.mostrar(id);
        QPointer<Tela> tela = janela.telaEmCache(id);
        QVERIFY2(tela, qPrintable(id));
        QVERIFY(teste::esperarSemPedidos(30000));

        QStringList falhas;
        QList<QAbstractButton*> vistos;
        const auto clicarOsBotoes = [&](const QString& onde) {
            if (!tela)
                return;
            const auto botoes = teste::botoesAoAlcance(tela);
            for (const QPointer<QAbstractButton>& b : botoes) {
                if (!b || vistos.contains(b.data()))
                    continue;
                vistos << b.data();
                clicar(tela, onde, b, falhas);
                if (!tela)
                    return;
            }
        };
        clicarOsBotoes(id);
        falhas << teste::percorrerAbas(tela, clicarOsBotoes);

        janela.limparSessao();
        teste::esperarSemPedidos(30000);
        for (const QString& f : std::as_const(falhas))
            qWarning().noquote() << f; // QTest cuts a long failure message
        QVERIFY2(falhas.isEmpty(), "a button left available refuses or changes (above)");
    }
};

static int executar_tst_somente_leitura_em_cada_tela(int argc, char* argv[])
{
    teste::ExecucaoIsolada isolada; // settings and known hosts of this run in a folder of their own
    QApplication app(argc, argv);
    TesteSomenteLeituraEmCadaTela teste;
    const int r = QTest::qExec(&teste, argc, argv);
    Sessao::instancia()->encerrar();
    return r;
}
ZUNA_TESTE_PROPRIO(tst_somente_leitura_em_cada_tela, executar_tst_somente_leitura_em_cada_tela)

#include "tst_somente_leitura_em_cada_tela.moc"
