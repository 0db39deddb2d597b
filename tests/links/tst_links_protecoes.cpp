// What guards the link screens' changes against the simulated appliance: a
// new failover rule waits for a good read of the rules, the cap notice of a
// large rule list leaves the monitor warning in place, a long list let go
// while its screen is left comes back whole (and nothing acts on it while it
// is gone), and free texts with control characters are refused with the
// field's label in every editor.
#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "core/Sessao.h"
#include "links/TelaBanda.h"
#include "links/TelaFailOver.h"
#include "links/TelaWatchDog.h"
#include "shell/BotaoCyber.h"
#include "apoio_gui/AcoesNaTabela.h"
#include "shell/LinhaDeAviso.h"
#include "shell/Rotulo.h"
#include "shell/TabelaCyber.h"
#include "simulador/Cenario.h"

#include <QJsonArray>
#include <QTest>

#include <functional>
#include <memory>

using zuna::teste::DialogoAberto;
using zuna::teste::EquipamentoSimulado;
using zuna::teste::UsuarioDeDialogos;

namespace {

// Which screen a case opens.
enum TelaProtegida { TelaProtegidaFailover, TelaProtegidaBanda, TelaProtegidaWatchdog };

std::unique_ptr<zuna::Tela> criarTelaProtegida(int qual)
{
    switch (qual) {
    case TelaProtegidaBanda: return std::make_unique<zuna::TelaBanda>();
    case TelaProtegidaWatchdog: return std::make_unique<zuna::TelaWatchDog>();
    default: return std::make_unique<zuna::TelaFailOver>();
    }
}

QStringList alteracoesDosLinks(const QStringList& linhas)
{
    QStringList l;
    for (const QString& x : linhas)
        if (!x.contains(QLatin1String("'listar'")) && !x.contains(QLatin1String("'trafego'")))
            l << x;
    return l;
}

zuna::BotaoCyber* botaoPeloTexto(QWidget* tela, const QString& texto)
{
    for (zuna::BotaoCyber* b : tela->findChildren<zuna::BotaoCyber*>())
        if (b->text() == texto)
            return b;
    return nullptr;
}

// Clicks the first row's action `icone` where it is painted.
void clicarNaLinhaDosLinks(QWidget* tela, const char* icone)
{
    auto* tabela = tela->findChild<zuna::TabelaCyber*>();
    QVERIFY(tabela);
    QVERIFY(zuna::teste::acionarNaTabela(tabela, 0, QString::fromLatin1(icone)));
    QCoreApplication::processEvents();
    QVERIFY(zuna::teste::esperarSemPedidos());
}

void clicarNosLinks(QAbstractButton* b)
{
    QVERIFY(b);
    if (b->isEnabled())
        b->click();
    else
        emit b->clicked(false);
    QCoreApplication::processEvents();
    QVERIFY(zuna::teste::esperarSemPedidos());
}

} // namespace

class TesteLinksProtecoes : public QObject {
    Q_OBJECT
    zuna::teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;

    std::unique_ptr<zuna::Tela> abrir(int qual)
    {
        std::unique_ptr<zuna::Tela> tela = criarTelaProtegida(qual);
        tela->resize(1280, 720);
        tela->show();
        tela->aoEntrar();
        [] { QVERIFY(zuna::teste::esperarSemPedidos()); }();
        return tela;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(chavesDoTeste.valida());
        eq.acrescentarConta(QStringLiteral("admin"));
        QVERIFY2(eq.iniciar(), qPrintable(eq.erro()));
        QVERIFY(zuna::teste::entrarNaSessao(eq, QStringLiteral("admin")));
    }
    void init()
    {
        for (const char* f : {"WatchDog", "failover", "controle_de_banda"})
            eq.ferramenta(QLatin1String(f))->redefinirEstado();
        eq.limparFalhas();
        eq.limparComandos();
    }
    void cleanupTestCase() { zuna::Sessao::instancia()->encerrar(); }

    // ---- a new failover rule and the rule list its checks rest on

    void novaRegraEsperaUmaBoaLeitura_data()
    {
        QTest::addColumn<bool>("primeiraLeituraBoa");
        QTest::addColumn<bool>("segundaLeituraBoa");
        QTest::addColumn<bool>("abreOEditor");
        QTest::newRow("nunca lida") << false << false << false;
        QTest::newRow("lida e depois falhou") << true << false << false;
        QTest::newRow("falhou e depois lida") << false << true << true;
    }
    void novaRegraEsperaUmaBoaLeitura()
    {
        QFETCH(bool, primeiraLeituraBoa);
        QFETCH(bool, segundaLeituraBoa);
        QFETCH(bool, abreOEditor);
        const auto armar = [this](bool boa) {
            eq.limparFalhas();
            if (!boa)
                eq.definirFalha(
                    QStringLiteral("failover"), QStringLiteral("listar"),
                    zuna::sim::Falha::okFalso(QStringLiteral("ocupado"), QStringLiteral("serviço ocupado")));
        };
        armar(primeiraLeituraBoa);
        auto tela = abrir(TelaProtegidaFailover);
        armar(segundaLeituraBoa);
        tela->recarregar();
        QVERIFY(zuna::teste::esperarSemPedidos());
        eq.limparFalhas();
        eq.limparComandos();

        zuna::BotaoCyber* nova = botaoPeloTexto(tela.get(), QStringLiteral("NOVA REGRA"));
        QVERIFY(nova);
        QCOMPARE(nova->isEnabled(), abreOEditor);

        // The default route already has a switched-on rule ("f1"): with the
        // rules read, the editor refuses a second one.
        UsuarioDeDialogos usuario;
        QString erro;
        usuario.responder([&](DialogoAberto& d) {
            d.preencher(QStringLiteral("nome (ex: link da operadora)"), QStringLiteral("Outra"));
            d.preencher(QStringLiteral("gateway principal"), QStringLiteral("10.1.1.1"));
            d.preencher(QStringLiteral("gateway de reserva"), QStringLiteral("10.1.1.2"));
            QVERIFY(!d.confirmar());
            erro = d.erro();
            d.cancelar();
        });
        clicarNosLinks(nova);
        QCOMPARE(alteracoesDosLinks(eq.linhas()), QStringList());
        if (abreOEditor) {
            QCOMPARE(usuario.vistos().size(), 1);
            QVERIFY2(erro.startsWith(QStringLiteral("Já existe uma regra ligada para o destino")), qPrintable(erro));
        } else {
            QVERIFY(usuario.vistos().isEmpty());
            QVERIFY2(tela->linhaDeAviso()->texto().contains(QStringLiteral("ler as regras")),
                     qPrintable(tela->linhaDeAviso()->texto()));
        }
    }

    // A large list is whole in the table, and the warning that the monitor is
    // stopped stays.
    void limiteNaoApagaOAvisoDoMonitor()
    {
        QJsonArray regras;
        for (int i = 0; i < 600; ++i)
            regras.append(QJsonObject{{"id", QStringLiteral("g%1").arg(i)},
                                      {"name", QStringLiteral("regra %1").arg(i)},
                                      {"destination", QStringLiteral("10.%1.%2.0/24").arg(i / 250).arg(i % 250)},
                                      {"primary_gw", "10.0.0.1"},
                                      {"backup_gw", "10.0.0.2"},
                                      {"check_target", ""},
                                      {"check_interval", 10},
                                      {"fail_threshold", 3},
                                      {"enabled", true}});
        eq.ferramenta(QStringLiteral("failover"))->alterarEstado([&](QJsonObject& e) {
            e.insert(QStringLiteral("regras"), regras);
            e.insert(QStringLiteral("daemon_running"), false);
        });
        auto tela = abrir(TelaProtegidaFailover);
        QString avisos;
        for (zuna::LinhaDeAviso* l : tela->findChildren<zuna::LinhaDeAviso*>())
            if (!l->isHidden())
                avisos += l->texto() + QLatin1Char('\n');
        QVERIFY2(avisos.contains(QStringLiteral("o monitor está PARADO")), qPrintable(avisos));
        auto* tabela = tela->findChild<zuna::TabelaCyber*>();
        QVERIFY(tabela);
        QCOMPARE(tabela->rowCount(), 600);
        QCOMPARE(tabela->texto(599, 0), QStringLiteral("regra 599"));
        const std::optional<zuna::AcaoDaLinha> editar = tabela->acao(599, QStringLiteral("editar"));
        QVERIFY(editar && editar->habilitada);
    }

    // The screen's minimum size does not grow with the list: 700 and 7000
    // elements give the same, every element in the table.
    void listaGrandeNaoCresceATela_data()
    {
        QTest::addColumn<int>("qual");
        QTest::addColumn<QString>("ferramenta");
        QTest::addColumn<QString>("lista");
        QTest::newRow("failover") << int(TelaProtegidaFailover) << "failover"
                                  << "regras";
        QTest::newRow("banda") << int(TelaProtegidaBanda) << "controle_de_banda"
                               << "filas";
        QTest::newRow("watchdog") << int(TelaProtegidaWatchdog) << "WatchDog"
                                  << "monitores";
    }
    void listaGrandeNaoCresceATela()
    {
        QFETCH(int, qual);
        QFETCH(QString, ferramenta);
        QFETCH(QString, lista);
        const QJsonObject modelo = eq.estado(ferramenta).value(lista).toArray().at(0).toObject();
        QList<QSize> minimos;
        for (const int n : {700, 7000}) {
            QJsonArray muitos;
            for (int i = 0; i < n; ++i) {
                QJsonObject o = modelo;
                o.insert(QStringLiteral("id"),
                         modelo.value(QLatin1String("id")).isString() ? QJsonValue(QStringLiteral("x%1").arg(i))
                                                                      : QJsonValue(1000 + i));
                o.insert(
                    QStringLiteral("name"),
                    QStringLiteral("item %1 com um nome bem mais comprido que o de costume").arg(qint64(i) * 1000003));
                muitos.append(o);
            }
            QJsonObject estado = eq.estado(ferramenta);
            estado.insert(lista, muitos);
            eq.definirEstado(ferramenta, estado);
            auto tela = abrir(qual);
            QVERIFY(!QTest::currentTestFailed());
            auto* tabela = tela->findChild<zuna::TabelaCyber*>();
            QVERIFY(tabela);
            // A long list's rows are built off the GUI thread.
            QTRY_COMPARE_WITH_TIMEOUT(tabela->rowCount(), n, 30000);
            minimos.append(tela->minimumSizeHint());
        }
        QVERIFY2(qAbs(minimos.at(1).width() - minimos.at(0).width()) <= 4
                     && qAbs(minimos.at(1).height() - minimos.at(0).height()) <= 4,
                 qPrintable(QStringLiteral("%1x%2 contra %3x%4")
                                .arg(minimos.at(1).width())
                                .arg(minimos.at(1).height())
                                .arg(minimos.at(0).width())
                                .arg(minimos.at(0).height())));
    }

    // A long list goes while its screen is left and comes back whole on
    // return: the row selected, and each row's action on its own record.
    // While it is gone, what builds on the list sends nothing.
    void listaLongaSoltaAoSairVoltaInteira_data()
    {
        QTest::addColumn<int>("qual");
        QTest::addColumn<QString>("ferramenta");
        QTest::addColumn<QString>("lista");
        QTest::newRow("failover") << int(TelaProtegidaFailover) << "failover"
                                  << "regras";
        QTest::newRow("banda") << int(TelaProtegidaBanda) << "controle_de_banda"
                               << "filas";
        QTest::newRow("watchdog") << int(TelaProtegidaWatchdog) << "WatchDog"
                                  << "monitores";
    }
    void listaLongaSoltaAoSairVoltaInteira()
    {
        QFETCH(int, qual);
        QFETCH(QString, ferramenta);
        QFETCH(QString, lista);
        const int n = zuna::TabelaCyber::kListaLonga;
        const int escolhida = n - 7;
        const QJsonObject modelo = eq.estado(ferramenta).value(lista).toArray().at(0).toObject();
        QJsonArray muitos;
        for (int i = 0; i < n; ++i) {
            QJsonObject o = modelo;
            o.insert(QStringLiteral("id"),
                     modelo.value(QLatin1String("id")).isString() ? QJsonValue(QStringLiteral("x%1").arg(i))
                                                                  : QJsonValue(1000 + i));
            o.insert(QStringLiteral("name"), QStringLiteral("item %1").arg(i));
            if (o.contains(QLatin1String("order")))
                o.insert(QStringLiteral("order"), i + 1);
            if (o.contains(QLatin1String("destination")))
                o.insert(QStringLiteral("destination"), QStringLiteral("10.%1.%2.0/24").arg(i / 250).arg(i % 250));
            muitos.append(o);
        }
        QJsonObject estado = eq.estado(ferramenta);
        estado.insert(lista, muitos);
        eq.definirEstado(ferramenta, estado);

        std::unique_ptr<zuna::Tela> tela = criarTelaProtegida(qual);
        tela->resize(1280, 720);
        tela->show();
        tela->entrar();
        auto* tabela = tela->findChild<zuna::TabelaCyber*>();
        QVERIFY(tabela);
        QTRY_COMPARE_WITH_TIMEOUT(tabela->rowCount(), n, 30000);
        tabela->selecionarLinha(escolhida);
        QCOMPARE(tabela->linhaSelecionada(), escolhida);

        tela->sair();
        QCOMPARE(tabela->rowCount(), 0);
        QVERIFY(tabela->acoes(0).isEmpty());
        QVERIFY(zuna::teste::esperarSemPedidos());
        eq.limparComandos();
        // What needs the list waits for it: a new failover rule (checked
        // against the rules), stopping the failover monitor (it counts the
        // rules on their backup path), moving a queue (it sends the order).
        if (auto* failover = qobject_cast<zuna::TelaFailOver*>(tela.get())) {
            UsuarioDeDialogos usuario;
            zuna::BotaoCyber* nova = botaoPeloTexto(tela.get(), QStringLiteral("NOVA REGRA"));
            QVERIFY(nova);
            QVERIFY(!nova->isEnabled());
            clicarNosLinks(nova);
            failover->alternarMonitor();
            QVERIFY(usuario.vistos().isEmpty());
        }
        if (auto* banda = qobject_cast<zuna::TelaBanda*>(tela.get())) {
            zuna::dominio::banda::Fila fila;
            fila.id = 1000 + escolhida;
            banda->moverFila(fila, -1);
        }
        QVERIFY(zuna::teste::esperarSemPedidos());
        QCOMPARE(alteracoesDosLinks(eq.linhas()), QStringList());

        tela->entrar();
        QTRY_COMPARE_WITH_TIMEOUT(tabela->rowCount(), n, 30000);
        QCOMPARE(tabela->linhaSelecionada(), escolhida);
        QCOMPARE(tabela->nomeDaLinha(escolhida), QStringLiteral("item %1").arg(escolhida));
        // The row functions were set again: the row's removal names its own record.
        UsuarioDeDialogos usuario;
        usuario.cancelar();
        QVERIFY(zuna::teste::acionarNaTabela(tabela, escolhida, QStringLiteral("remover")));
        QTRY_COMPARE_WITH_TIMEOUT(usuario.vistos().size(), 1, 10000);
        QVERIFY2(usuario.vistos().at(0).titulo.endsWith(QStringLiteral(" item %1?").arg(escolhida)),
                 qPrintable(usuario.vistos().at(0).titulo));
        QVERIFY(zuna::teste::esperarSemPedidos());
        QCOMPARE(alteracoesDosLinks(eq.linhas()), QStringList());
        tela->sair();
    }

    // ---- free texts the appliance writes into its files

    void textoComCaractereDeControleRecusado_data()
    {
        QTest::addColumn<int>("qual");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("erro");
        const int failover = TelaProtegidaFailover;
        const int banda = TelaProtegidaBanda;
        const int watchdog = TelaProtegidaWatchdog;
        const QString linha = QStringLiteral(": sem quebra de linha nem caractere de controle.");
        QTest::newRow("failover: nome") << failover << "nome (ex: link da operadora)" << QStringLiteral("Link\nA")
                                        << QStringLiteral("Nome") + linha;
        QTest::newRow("banda: nome") << banda << "nome (ex: limite da recepção)" << QStringLiteral("Re\tcepção")
                                     << QStringLiteral("Nome") + linha;
        QTest::newRow("banda: observação") << banda << "observação (opcional)" << QStringLiteral("balcão\nfundos")
                                           << QStringLiteral("Observação") + linha;
        QTest::newRow("watchdog: nome") << watchdog << "Nome" << QStringLiteral("Portal\u0085web")
                                        << QStringLiteral("Nome") + linha;
    }
    void textoComCaractereDeControleRecusado()
    {
        QFETCH(int, qual);
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        QFETCH(QString, erro);
        auto tela = abrir(qual);
        eq.limparComandos();
        UsuarioDeDialogos usuario;
        QString visto;
        usuario.responder([&](DialogoAberto& d) {
            d.preencher(campo, texto);
            QVERIFY(!d.confirmar());
            visto = d.erro();
            d.cancelar();
        });
        clicarNaLinhaDosLinks(tela.get(), "editar");
        QCOMPARE(visto, erro);
        QCOMPARE(alteracoesDosLinks(eq.linhas()), QStringList());
    }
};

#include "principal/RegistroDeTestes.h"
#include "tst_links_protecoes.moc"
ZUNA_TESTE_MAIN(tst_links_protecoes, TesteLinksProtecoes)
