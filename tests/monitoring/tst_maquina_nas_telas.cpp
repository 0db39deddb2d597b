// The dashboard, resources and log viewer screens against one simulated
// machine: the same name, uptime and network cards on the first two, and the
// odd shapes the machine sends (a bare-number sensor, a sensor without a
// name, "kernel" "-", a fractional swap percentage, severity words in upper
// case, "crit" and "aviso") shown without breaking a screen.
#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "core/Sessao.h"
#include "monitoring/TelaLogs.h"
#include "monitoring/TelaPainel.h"
#include "monitoring/TelaRecursos.h"
#include "shell/Abas.h"
#include "shell/Rotulo.h"
#include "shell/TabelaCyber.h"
#include "apoio_gui/AcoesNaTabela.h"
#include "shell/Tema.h"
#include "simulador/ferramentas/monitoring/Logs.h"
#include "simulador/ferramentas/monitoring/Painel.h"

#include <QComboBox>
#include <QJsonArray>
#include <QTest>
#include "principal/RegistroDeTestes.h"

using namespace zuna;
using teste::EquipamentoSimulado;

namespace {

// Every label text of a screen, and "a=b" for each widget that holds exactly
// two labels of its own (a name and its value).
QStringList textosDaTela(QWidget* tela)
{
    QStringList saida;
    for (Rotulo* r : tela->findChildren<Rotulo*>())
        saida << r->texto();
    for (QWidget* w : tela->findChildren<QWidget*>()) {
        const QList<Rotulo*> par = w->findChildren<Rotulo*>(Qt::FindDirectChildrenOnly);
        if (par.size() == 2)
            saida << par.at(0)->texto() + QLatin1Char('=') + par.at(1)->texto();
    }
    return saida;
}

QStringList colunaMaquinaNasTelas(const TabelaCyber* t, int c)
{
    return zuna::teste::textosDaColuna(t, c);
}

} // namespace

class TesteMaquinaNasTelas : public QObject {
    Q_OBJECT

    teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;

private slots:
    void initTestCase()
    {
        QVERIFY(chavesDoTeste.valida());
        eq.acrescentarConta(QStringLiteral("admin"));
        QVERIFY2(eq.iniciar(), qPrintable(eq.erro()));
        QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("admin")));
    }
    void cleanupTestCase() { Sessao::instancia()->encerrar(); }
    void init()
    {
        eq.equipamento().maquina().redefinir();
        eq.equipamento().maquina().definirMovimento(false);
        eq.definirEstado(QStringLiteral("Painel"), sim::painel::estadoInicial());
        eq.ferramenta(QStringLiteral("Recursos"))->redefinirEstado();
    }

    // What the dashboard and the resources screen show of the machine agrees.
    void mesmaMaquinaNasDuasTelas()
    {
        TelaPainel painel(nullptr);
        painel.aoEntrar();
        QTRY_VERIFY_WITH_TIMEOUT(textosDaTela(&painel).contains(QStringLiteral("zuna-borda-01")), 10000);
        QVERIFY(zuna::teste::esperarSemPedidos());
        painel.aoSair();

        TelaRecursos recursos(nullptr);
        recursos.aoEntrar();
        QVERIFY(zuna::teste::esperarSemPedidos());
        recursos.findChild<Abas*>()->mostrar(QStringLiteral("rede"));
        QVERIFY(zuna::teste::esperarSemPedidos());
        recursos.aoSair();

        const QStringList doPainel = textosDaTela(&painel);
        const QStringList dosRecursos = textosDaTela(&recursos);
        QVERIFY(doPainel.contains(QStringLiteral("UPTIME: 15d 01:00:00")));
        QVERIFY(dosRecursos.contains(QStringLiteral("15d 01:00:00")));
        QVERIFY(dosRecursos.contains(QStringLiteral("zuna-borda-01  ·  FreeBSD 14.1-RELEASE-p5  ·  amd64")));

        // The resources' network tab lists the cards the dashboard has a panel for.
        TabelaCyber* rede = nullptr;
        for (TabelaCyber* t : recursos.findChildren<TabelaCyber*>())
            if (t->rowCount() > 0 && colunaMaquinaNasTelas(t, 0).contains(QStringLiteral("em0")))
                rede = t;
        QVERIFY(rede);
        QCOMPARE(rede->rowCount(), 20);
        for (const QString& nome : colunaMaquinaNasTelas(rede, 0))
            QVERIFY2(doPainel.contains(nome), qPrintable(nome));
    }

    // The odd shapes the machine sends, each on the screen that shows it.
    void formasEstranhas_data()
    {
        QTest::addColumn<QString>("tela");
        QTest::addColumn<QString>("onde");     // a tab, or the log to read
        QTest::addColumn<QString>("esperado"); // a text the screen shows, or a severity word
        QTest::addColumn<int>("tom");          // for a severity word: the colour of its cell
        QTest::newRow("kernel \"-\"") << "painel"
                                      << ""
                                      << "KERNEL --" << -1;
        QTest::newRow("swap fracionária no painel") << "painel"
                                                    << ""
                                                    << "(16.4 MB / 4.0 GB)" << -1;
        QTest::newRow("swap fracionária nos recursos") << "recursos"
                                                       << ""
                                                       << "16.4 MB de 4.0 GB  (0%)" << -1;
        QTest::newRow("sensor como número") << "recursos"
                                            << "sensores"
                                            << "0=46.0 °C" << -1;
        QTest::newRow("sensor sem nome") << "recursos"
                                         << "sensores"
                                         << "2=48.0 °C" << -1;
        QTest::newRow("sensor com nome") << "recursos"
                                         << "sensores"
                                         << "core1=44.5 °C" << -1;
        QTest::newRow("WARNING") << "logs"
                                 << "messages"
                                 << "WARNING" << int(Rotulo::Atencao);
        QTest::newRow("crit") << "logs"
                              << "messages"
                              << "crit" << int(Rotulo::Perigo);
        QTest::newRow("aviso") << "logs"
                               << "security"
                               << "aviso" << int(Rotulo::Atencao);
        QTest::newRow("ERROR") << "logs"
                               << "auth"
                               << "ERROR" << int(Rotulo::Perigo);
    }
    void formasEstranhas()
    {
        QFETCH(QString, tela);
        QFETCH(QString, onde);
        QFETCH(QString, esperado);
        QFETCH(int, tom);
        if (tela == QLatin1String("painel")) {
            TelaPainel t(nullptr);
            t.aoEntrar();
            QTRY_VERIFY_WITH_TIMEOUT(textosDaTela(&t).contains(esperado), 10000);
            t.aoSair();
        } else if (tela == QLatin1String("recursos")) {
            TelaRecursos t(nullptr);
            t.aoEntrar();
            QVERIFY(zuna::teste::esperarSemPedidos());
            if (!onde.isEmpty()) {
                t.findChild<Abas*>()->mostrar(onde);
                QVERIFY(zuna::teste::esperarSemPedidos());
            }
            QVERIFY2(textosDaTela(&t).contains(esperado), qPrintable(textosDaTela(&t).join(u'|')));
            t.aoSair();
        } else {
            // The appliance's own logs, as seeded: the words come from its lines.
            eq.definirEstado(QStringLiteral("Logs"), sim::logs::estadoInicial());
            TelaLogs t(nullptr);
            t.aoEntrar();
            auto* fontes = t.findChild<QComboBox*>(QStringLiteral("fontes"));
            QTRY_VERIFY_WITH_TIMEOUT(fontes->findData(onde) >= 0, 10000);
            QVERIFY(zuna::teste::esperarSemPedidos());
            fontes->setCurrentIndex(fontes->findData(onde));
            auto* tabela = t.findChild<TabelaCyber*>(QStringLiteral("tabela"));
            QTRY_VERIFY_WITH_TIMEOUT(colunaMaquinaNasTelas(tabela, 3).contains(esperado), 10000);
            const int linha = int(colunaMaquinaNasTelas(tabela, 3).indexOf(esperado));
            QCOMPARE(tabela->corDaCelula(linha, 3),
                     tom == int(Rotulo::Perigo) ? Tema::instancia()->perigo() : Tema::instancia()->atencao());
            t.aoSair();
            QVERIFY(zuna::teste::esperarSemPedidos());
        }
    }
};

ZUNA_TESTE_MAIN(tst_maquina_nas_telas, TesteMaquinaNasTelas)
#include "tst_maquina_nas_telas.moc"
