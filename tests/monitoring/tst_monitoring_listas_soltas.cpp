// The resources tabs and the saved log copies, read each time their tab is
// shown, let go of a long list when the tab (or the screen) is left: the
// table empties and says it is reading; on return every row is back, the
// selected one too, and a row's action acts on the record it shows.

#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/AcoesNaTabela.h"
#include "core/Sessao.h"
#include "monitoring/TelaLogs.h"
#include "monitoring/TelaRecursos.h"
#include "shell/Abas.h"
#include "shell/TabelaCyber.h"

#include "principal/RegistroDeTestes.h"
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

#include <memory>

using zuna::TabelaCyber;
using zuna::teste::EquipamentoSimulado;

namespace {

constexpr int kLonga = TabelaCyber::kListaLonga;

} // namespace

class TesteMonitoringListasSoltas : public QObject {
    Q_OBJECT
    zuna::teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;

    void guardar(const QString& ferramenta, const QString& chave, const QJsonValue& valor)
    {
        QJsonObject estado = eq.estado(ferramenta);
        estado.insert(chave, valor);
        eq.definirEstado(ferramenta, estado);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(zuna::teste::iniciarComAdministrador(eq, chavesDoTeste));
        QJsonArray interfaces;
        QJsonArray dispositivos;
        QJsonArray montagens;
        QJsonArray copias;
        for (int i = 0; i < kLonga; ++i) {
            interfaces.append(QJsonObject{{QStringLiteral("iface"), QStringLiteral("vlan%1").arg(i)},
                                          {QStringLiteral("status"), QStringLiteral("active")},
                                          {QStringLiteral("mtu"), 1500}});
            dispositivos.append(
                QJsonObject{{QStringLiteral("dev"), QStringLiteral("da%1").arg(i)}, {QStringLiteral("tps"), 1.0}});
            montagens.append(QJsonObject{{QStringLiteral("mount"), QStringLiteral("/dados/%1").arg(i)},
                                         {QStringLiteral("fs"), QStringLiteral("zfs")},
                                         {QStringLiteral("total_b"), 1048576.0},
                                         {QStringLiteral("used_b"), 1024.0},
                                         {QStringLiteral("pct"), 1}});
            copias.append(QJsonObject{{QStringLiteral("arquivo"), QStringLiteral("copia-%1.log").arg(i)},
                                      {QStringLiteral("data"), QStringLiteral("2026-12-14 10:00")},
                                      {QStringLiteral("bytes"), 4096},
                                      {QStringLiteral("linhas"), 0},
                                      {QStringLiteral("entries"), QJsonArray{}}});
        }
        guardar(QStringLiteral("Recursos"), QStringLiteral("rede"),
                QJsonObject{{QStringLiteral("interfaces"), interfaces}});
        guardar(QStringLiteral("Recursos"), QStringLiteral("discos-io"),
                QJsonObject{{QStringLiteral("devices"), dispositivos}, {QStringLiteral("montagens"), montagens}});
        guardar(QStringLiteral("Logs"), QStringLiteral("copias"), copias);
    }
    void cleanupTestCase() { zuna::Sessao::instancia()->encerrar(); }
    void cleanup() { QVERIFY(zuna::teste::esperarSemPedidos()); }

    // Each tab left for another one, or the whole screen left.
    void abaDeixada_data()
    {
        QTest::addColumn<QString>("tela");
        QTest::addColumn<QString>("aba");
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("linha");
        QTest::addColumn<bool>("saiDaTela");
        for (const bool saiDaTela : {false, true}) {
            const char* como = saiDaTela ? " (tela deixada)" : " (aba deixada)";
            QTest::addRow("recursos: rede%s", como)
                << QStringLiteral("recursos") << QStringLiteral("rede") << QStringLiteral("tabelaRede")
                << QStringLiteral("vlan1234") << saiDaTela;
            QTest::addRow("recursos: discos%s", como)
                << QStringLiteral("recursos") << QStringLiteral("discos") << QStringLiteral("tabelaMontagens")
                << QStringLiteral("/dados/1234") << saiDaTela;
            QTest::addRow("logs: cópias%s", como)
                << QStringLiteral("logs") << QStringLiteral("copias") << QStringLiteral("tabelaDeCopias")
                << QStringLiteral("copia-1234.log") << saiDaTela;
        }
    }
    void abaDeixada()
    {
        QFETCH(QString, tela);
        QFETCH(QString, aba);
        QFETCH(QString, tabela);
        QFETCH(QString, linha);
        QFETCH(bool, saiDaTela);
        std::unique_ptr<zuna::Tela> t;
        if (tela == QLatin1String("recursos"))
            t = std::make_unique<zuna::TelaRecursos>();
        else
            t = std::make_unique<zuna::TelaLogs>();
        t->resize(1280, 800);
        t->show();
        auto* abas = t->findChild<zuna::Abas*>();
        QVERIFY(abas);
        abas->mostrar(aba);
        t->entrar();
        auto* tab = t->findChild<TabelaCyber*>(tabela);
        QVERIFY(tab);
        QTRY_COMPARE_WITH_TIMEOUT(tab->rowCount(), kLonga, 30000);
        const int escolhida = zuna::teste::linhaNaTabela(tab, linha);
        QVERIFY(escolhida >= 0);
        tab->selecionarLinha(escolhida);

        const QString outra =
            tela == QLatin1String("recursos") ? QStringLiteral("sistema") : QStringLiteral("registros");
        if (saiDaTela)
            t->sair();
        else
            abas->mostrar(outra);
        QCOMPARE(tab->rowCount(), 0);
        QVERIFY(tab->lendo());
        QVERIFY(zuna::teste::esperarSemPedidos());
        QCOMPARE(tab->rowCount(), 0);

        if (saiDaTela)
            t->entrar();
        else
            abas->mostrar(aba);
        QTRY_COMPARE_WITH_TIMEOUT(tab->rowCount(), kLonga, 30000);
        QCOMPARE(tab->linhaSelecionada(), escolhida);
        QCOMPARE(tab->texto(escolhida, 0), linha);

        if (tela == QLatin1String("logs")) {
            // "Ver" asks for the copy its row shows.
            eq.limparComandos();
            QVERIFY(zuna::teste::acionarNaTabela(tab, escolhida, QStringLiteral("Ver")));
            QTRY_VERIFY_WITH_TIMEOUT(eq.linhas().join(QLatin1Char('\n')).contains(linha), 10000);
        }
    }
};

ZUNA_TESTE_MAIN(tst_monitoring_listas_soltas, TesteMonitoringListasSoltas)
#include "tst_monitoring_listas_soltas.moc"
