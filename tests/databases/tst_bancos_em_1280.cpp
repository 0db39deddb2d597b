// The database screen in the real main window on a 1280×720 screen with the
// sidebar open: the engine's service line, notices and tabs above the
// explorer still leave its lists room for a useful number of rows, read as
// the user reads them (each list brought into view on the tab it shares).
// With ZUNA_CAPTURAS set, the window is also written as a picture.
#include "apoio/EquipamentoSimulado.h"
#include "apoio/ExecucaoIsolada.h"
#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/Captura.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "app/ModoNormal.h"
#include "app/NaJanelaPrincipal.h"
#include "core/Sessao.h"
#include "databases/PainelDeBasesBanco.h"
#include "databases/PainelDoExploradorBanco.h"
#include "principal/RegistroDeTestes.h"
#include "shell/Abas.h"
#include "shell/BarraLateral.h"
#include "shell/JanelaPrincipal.h"
#include "shell/TabelaCyber.h"
#include "shell/Tela.h"

#include <QApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTest>
#include <QThreadPool>

namespace zuna {

namespace bancosEm1280 {

using teste::EquipamentoSimulado;
using teste::UsuarioDeDialogos;

const QString kMariaDb = QStringLiteral("ServidorMariaDB");

// The shown one of the widgets of type T on `tela`.
template <typename T> T* mostrado(QWidget* tela)
{
    for (T* w : tela->findChildren<T*>())
        if (w->isVisible())
            return w;
    return nullptr;
}

// The rows of `t` wholly in sight once the page around it is scrolled to
// show it: inside the table's view and inside the page's view.
int linhasAVista(TabelaCyber* t)
{
    QRect visivel = t->viewport()->rect();
    for (QWidget* w = t->parentWidget(); w; w = w->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(w)) {
            area->ensureWidgetVisible(t, 0, 0);
            teste::assentarJanela();
            const QPoint origem = t->viewport()->mapTo(area->viewport(), QPoint(0, 0));
            visivel &= area->viewport()->rect().translated(-origem);
        }
    int n = 0;
    for (const int l : teste::linhasEmVista(t)) {
        const int topo = t->rowViewportPosition(l);
        if (topo >= visivel.top() && topo + t->rowHeight(l) <= visivel.bottom() + 1)
            ++n;
    }
    return n;
}

} // namespace bancosEm1280

class TesteBancosEm1280 : public QObject {
    Q_OBJECT

    std::unique_ptr<bancosEm1280::EquipamentoSimulado> eq;

    static bool esperarTudo()
    {
        for (int volta = 0; volta < 4; ++volta) {
            if (!teste::esperarSemPedidos())
                return false;
            QThreadPool::globalInstance()->waitForDone();
            QCoreApplication::sendPostedEvents();
        }
        return teste::esperarSemPedidos();
    }

private slots:
    void initTestCase()
    {
        eq = std::make_unique<bancosEm1280::EquipamentoSimulado>();
        eq->acrescentarConta(QStringLiteral("admin"));
        // A long list of bases, and as long a structure in the first one.
        QJsonObject e = eq->estado(bancosEm1280::kMariaDb);
        QJsonArray tabelas;
        for (int i = 0; i < 40; ++i)
            tabelas.append(
                QJsonObject{{QStringLiteral("nome"), QStringLiteral("tabela_%1").arg(i, 3, 10, QLatin1Char('0'))},
                            {QStringLiteral("linhas"), 10 * i},
                            {QStringLiteral("colunas"), QJsonArray()}});
        QJsonArray bases;
        for (int i = 0; i < 40; ++i)
            bases.append(
                QJsonObject{{QStringLiteral("nome"), QStringLiteral("cliente_%1").arg(i, 3, 10, QLatin1Char('0'))},
                            {QStringLiteral("tamanho"), 7364610.0},
                            {QStringLiteral("tabelas"), i == 0 ? tabelas : QJsonArray()}});
        e.insert(QStringLiteral("bases"), bases);
        eq->definirEstado(bancosEm1280::kMariaDb, e);
        QVERIFY2(eq->iniciar(), qPrintable(eq->erro()));
    }

    void cleanup() { Sessao::instancia()->desconectar(); }

    // The explorer's lists (the bases and the chosen base's structure) show
    // six rows at least, each as the user scrolls the tab to it.
    void listasDoExploradorMostramLinhas()
    {
        QStackedWidget janela;
        const PaginasDoModoNormal paginas = montarModoNormal(janela);
        janela.resize(1280, 720);
        janela.show();
        teste::UsuarioDeDialogos dialogos;
        dialogos.confirmar(); // trust the simulator's key when asked
        QVERIFY(teste::entrarPelaConexao(paginas, *eq));

        emit paginas.principal->barraLateral()->escolheu(QStringLiteral("sgdb"));
        Tela* tela = paginas.principal->telaEmCache(QStringLiteral("sgdb"));
        QVERIFY(tela && tela->isVisible());
        QVERIFY(esperarTudo());
        // The first engine's page, on its Explorador tab, as the user clicks it.
        bool noExplorador = false;
        for (Abas* abas : tela->findChildren<Abas*>())
            for (int i = 0; abas->isVisible() && i < abas->quantidade(); ++i)
                if (abas->idDa(i) == QLatin1String("explorador")) {
                    abas->mostrar(abas->idDa(i));
                    noExplorador = true;
                }
        QVERIFY(noExplorador);
        QVERIFY(esperarTudo());
        PainelDeBasesBanco* painel = bancosEm1280::mostrado<PainelDeBasesBanco>(tela);
        QVERIFY(painel);
        TabelaCyber* bases = painel->tabela();
        QTRY_COMPARE_WITH_TIMEOUT(bases->rowCount(), 40, 30000);
        PainelDoExploradorBanco* explorador = bancosEm1280::mostrado<PainelDoExploradorBanco>(tela);
        QVERIFY(explorador);
        TabelaCyber* estrutura = nullptr;
        for (TabelaCyber* t : explorador->findChildren<TabelaCyber*>())
            if (t->isVisible() && !painel->isAncestorOf(t))
                estrutura = t;
        QVERIFY(estrutura);
        QTRY_VERIFY_WITH_TIMEOUT(estrutura->rowCount() >= 40, 30000);
        QVERIFY(esperarTudo());
        teste::assentarJanela();
        QCOMPARE(janela.size(), QSize(1280, 720));

        const QString pasta = teste::Captura::pasta();
        if (!pasta.isEmpty())
            QVERIFY(janela.grab().save(QDir(pasta).filePath(QStringLiteral("bancos-1280.png"))));

        const int linhasDeBases = bancosEm1280::linhasAVista(bases);
        QVERIFY2(linhasDeBases >= 6, qPrintable(QStringLiteral("BANCOS: %1 linha(s)").arg(linhasDeBases)));
        const int linhasDaEstrutura = bancosEm1280::linhasAVista(estrutura);
        QVERIFY2(linhasDaEstrutura >= 6, qPrintable(QStringLiteral("estrutura: %1 linha(s)").arg(linhasDaEstrutura)));
    }
};

} // namespace zuna

static int executar_tst_bancos_em_1280(int argc, char* argv[])
{
    zuna::teste::ExecucaoIsolada isolada;
    QApplication app(argc, argv);
    zuna::TesteBancosEm1280 teste;
    const int r = QTest::qExec(&teste, argc, argv);
    zuna::Sessao::instancia()->encerrar();
    return r;
}
ZUNA_TESTE_PROPRIO(tst_bancos_em_1280, executar_tst_bancos_em_1280)

#include "tst_bancos_em_1280.moc"
