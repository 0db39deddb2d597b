// The demo walked as a new user walks it: logged in to the simulated
// appliance as it is seeded, every menu entry and every tab opened in turn.
// Every screen opens and settles; what each notice line says is logged. With
// ZUNA_CAPTURAS set, each screen and tab is also written as a picture (neon
// theme) to look at.
#include "NaJanelaPrincipal.h"
#include "apoio/EquipamentoSimulado.h"
#include "apoio/ExecucaoIsolada.h"
#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/Captura.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "app/ModoNormal.h"
#include "core/Sessao.h"
#include "principal/RegistroDeTestes.h"
#include "shell/BarraLateral.h"
#include "shell/CampoCyber.h"
#include "shell/JanelaPrincipal.h"
#include "shell/LinhaDeAviso.h"
#include "shell/Navegacao.h"
#include "shell/Tela.h"
#include "shell/TelaConexao.h"

#include <QApplication>
#include <QDir>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

using namespace zuna;
using zuna::teste::EquipamentoSimulado;
using zuna::teste::UsuarioDeDialogos;

class TestePasseioDemo : public QObject {
    Q_OBJECT

    std::unique_ptr<EquipamentoSimulado> eq;

private slots:
    void initTestCase()
    {
        eq = std::make_unique<EquipamentoSimulado>();
        eq->acrescentarConta(QStringLiteral("admin")); // as the demo makes it: an administrator
        QVERIFY2(eq->iniciar(), qPrintable(eq->erro()));
    }

    void cleanup() { Sessao::instancia()->desconectar(); }

    void cadaTelaDoMenu()
    {
        const QString pasta = teste::Captura::pasta();
        std::unique_ptr<teste::Captura> captura;
        if (!pasta.isEmpty())
            captura = std::make_unique<teste::Captura>(static_cast<int>(Tema::Neon));

        QStackedWidget janela;
        const PaginasDoModoNormal paginas = montarModoNormal(janela);
        janela.resize(1280, 720);
        janela.show();
        UsuarioDeDialogos dialogos;
        dialogos.confirmar(); // trust the simulator's key when asked
        QVERIFY(teste::entrarPelaConexao(paginas, *eq, QStringLiteral("admin"), 8000));

        const auto olhar = [&](Tela* tela, const QString& nome) {
            QVERIFY(zuna::teste::esperarSemPedidos());
            QTest::qWait(100);
            for (const LinhaDeAviso* linha : tela->findChildren<LinhaDeAviso*>())
                if (linha->isVisible() && !linha->texto().isEmpty())
                    qInfo().noquote() << nome << "aviso:" << linha->texto();
            if (!pasta.isEmpty())
                QVERIFY(janela.grab().save(QDir(pasta).filePath(QStringLiteral("passeio-%1.png").arg(nome))));
        };
        for (const SecaoDoMenu& secao : navegacao::mapa()) {
            QList<ItemDoMenu> entradas = secao.itens;
            if (entradas.isEmpty())
                entradas.append(ItemDoMenu{secao.id, secao.titulo, secao.fase, 0});
            for (const ItemDoMenu& item : entradas) {
                emit paginas.principal->barraLateral()->escolheu(item.id);
                Tela* tela = paginas.principal->telaEmCache(item.id);
                QVERIFY2(tela && tela->isVisible(), qPrintable(item.id));
                olhar(tela, item.id);
                // Every other tab, the tabs inside a tab too.
                teste::ComoPercorrerAbas soAsOutras;
                soAsOutras.soAsOutras = true;
                const QStringList foraDoPasseio = teste::percorrerAbas(
                    tela,
                    [&](const QString& onde) {
                        olhar(tela, QString(onde).replace(QLatin1Char('/'), QLatin1Char('-')));
                    },
                    soAsOutras);
                QVERIFY2(foraDoPasseio.isEmpty(), qPrintable(foraDoPasseio.join(QLatin1Char('\n'))));
            }
        }
    }
};

static int executar_tst_passeio_demo(int argc, char* argv[])
{
    teste::ExecucaoIsolada isolada;
    QApplication app(argc, argv);
    TestePasseioDemo teste;
    const int r = QTest::qExec(&teste, argc, argv);
    Sessao::instancia()->encerrar();
    return r;
}
ZUNA_TESTE_PROPRIO(tst_passeio_demo, executar_tst_passeio_demo)

#include "tst_passeio_demo.moc"
