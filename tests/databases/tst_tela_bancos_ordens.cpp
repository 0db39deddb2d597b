// One order in flight on the database screen: while the appliance has not
// answered a change, its button is unavailable, a second click (or the same
// change asked another way) sends nothing, and the button is back with the
// answer. And a reply that would open a dialog after the user left the
// screen opens none.
#include "LojaDeTeste.h"

#include "apoio_gui/UsuarioDeDialogos.h"
#include "core/Sessao.h"
#include "databases/AbaConsoleSqlBanco.h"
#include "databases/AbaManutencaoBanco.h"
#include "databases/AbaServidorBanco.h"
#include "databases/OrdensDeBanco.h"
#include "databases/PaginaDoMotorDeBanco.h"
#include "databases/PainelDeBasesBanco.h"
#include "shell/BotaoCyber.h"
#include "shell/CampoCyber.h"
#include "shell/LinhaDeAviso.h"
#include "simulador/Cenario.h"

#include <QPlainTextEdit>
#include <QTest>

#include <functional>

using zuna::teste::DialogoAberto;
using zuna::teste::EquipamentoSimulado;
using zuna::teste::UsuarioDeDialogos;

namespace {

// The button under `dentro` whose text is `texto`.
zuna::BotaoCyber* botaoDasOrdens(QWidget* dentro, const QString& texto)
{
    for (zuna::BotaoCyber* b : dentro->findChildren<zuna::BotaoCyber*>())
        if (b->text() == texto)
            return b;
    return nullptr;
}

// What a row of the table does on the screen (entered on MariaDB with
// "loja" chosen): `preparar` once, then `pedir` twice, the second time
// while the first answer is delayed.
struct AcaoDasOrdens {
    std::function<void(zuna::TelaBancos&)> preparar;
    std::function<QWidget*(zuna::TelaBancos&)> botao; // may give nullptr: no button
    std::function<void(zuna::TelaBancos&)> pedir;
};

} // namespace

Q_DECLARE_METATYPE(AcaoDasOrdens)

namespace zuna {

class TesteTelaBancosOrdens : public QObject {
    Q_OBJECT
    teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;
    TelaBancos* tela = nullptr;

    static PaginaDoMotorDeBanco* pagina(TelaBancos& t) { return t.paginasDoBanco()[0].pagina; }

private slots:
    void initTestCase()
    {
        QVERIFY(chavesDoTeste.valida());
        eq.acrescentarConta(QStringLiteral("admin"));
        QVERIFY2(eq.iniciar(), qPrintable(eq.erro()));
        QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("admin")));
    }

    void init()
    {
        for (const char* f : teste::kFerramentasDaLoja)
            eq.ferramenta(QLatin1String(f))->redefinirEstado();
        eq.limparFalhas();
        teste::ligarMotoresComLoja(
            eq,
            QJsonObject{{QStringLiteral("tabelas"),
                         QJsonArray{QJsonObject{{QStringLiteral("nome"), QStringLiteral("clientes")},
                                                {QStringLiteral("colunas"), QJsonArray()},
                                                {QStringLiteral("registros"), QJsonArray()}}}}});
        tela = new TelaBancos;
        tela->resize(1280, 720);
        QVERIFY(teste::entrarNaLoja(*tela, 0));
        eq.limparComandos();
    }

    void cleanup()
    {
        delete tela;
        tela = nullptr;
        QVERIFY(teste::esperarSemPedidos());
    }

    void cleanupTestCase() { Sessao::instancia()->encerrar(); }

    void segundoPedidoNaoSai_data()
    {
        QTest::addColumn<QString>("verbo");
        QTest::addColumn<AcaoDasOrdens>("acao");

        const auto nenhum = [](TelaBancos&) {};
        // A password typed: the connection is saved (a form left as read
        // saves nothing).
        const auto digitarSenha = [](TelaBancos& t) {
            for (CampoCyber* c : t.paginasDoBanco()[0].abaServidor->findChildren<CampoCyber*>())
                if (c->placeholderText() == QStringLiteral("vazio = não mexer"))
                    c->setText(QStringLiteral("r00t-Zuna"));
        };
        QTest::newRow("SALVAR E TESTAR") << "config-salvar"
                                         << AcaoDasOrdens{digitarSenha,
                                                          [](TelaBancos& t) -> QWidget* {
                                                              return botaoDasOrdens(t.paginasDoBanco()[0].abaServidor,
                                                                                    QStringLiteral("SALVAR E TESTAR"));
                                                          },
                                                          [](TelaBancos& t) { t.salvarAjustes(0); }};
        QTest::newRow("EXECUTAR da manutenção")
            << "manutencao-op"
            << AcaoDasOrdens{
                   nenhum,
                   [](TelaBancos& t) -> QWidget* {
                       return botaoDasOrdens(pagina(t)->findChild<AbaManutencaoBanco*>(), QStringLiteral("EXECUTAR"));
                   },
                   [](TelaBancos& t) { pagina(t)->findChild<AbaManutencaoBanco*>()->executarManutencaoDaAba(); }};
        QTest::newRow("EXECUTAR do console")
            << "sql-executar"
            << AcaoDasOrdens{
                   [](TelaBancos& t) { t.paginasDoBanco()[0].editorDeSql->setPlainText(QStringLiteral("SELECT 1")); },
                   [](TelaBancos& t) -> QWidget* {
                       return botaoDasOrdens(t.paginasDoBanco()[0].abaSql, QStringLiteral("EXECUTAR"));
                   },
                   [](TelaBancos& t) { t.rodarSqlDaAba(0); }};
        QTest::newRow("Gerar cópia")
            << "exportar"
            << AcaoDasOrdens{
                   nenhum, [](TelaBancos&) -> QWidget* { return nullptr; },
                   [](TelaBancos& t) {
                       pagina(t)->findChild<PainelDeBasesBanco*>()->abrirCopia({QStringLiteral("loja"), QString(), 1});
                   }};
    }
    void segundoPedidoNaoSai()
    {
        QFETCH(QString, verbo);
        QFETCH(AcaoDasOrdens, acao);
        acao.preparar(*tela);
        const QString ferramenta = QLatin1String(teste::kFerramentasDaLoja[0]);
        eq.definirFalha(ferramenta, verbo, sim::Falha::retida());
        UsuarioDeDialogos usuario;
        for (int i = 0; i < 3; ++i)
            usuario.confirmar();
        QWidget* botao = acao.botao(*tela);
        if (botao) {
            QVERIFY(botao->isEnabled());
            qobject_cast<QAbstractButton*>(botao)->click();
        } else {
            acao.pedir(*tela);
        }
        const auto enviados = [&] { return eq.linhas().filter(QStringLiteral("'%1'").arg(verbo)).size(); };
        QTRY_COMPARE_WITH_TIMEOUT(eq.retidas(), 1, 30000);
        QCOMPARE(enviados(), 1);
        const qsizetype dialogos = usuario.vistos().size();
        // While it runs: the button is unavailable and saying so, and the
        // same change asked again sends nothing and opens nothing.
        if (botao) {
            QVERIFY(!botao->isEnabled());
            qobject_cast<QAbstractButton*>(botao)->click();
        }
        acao.pedir(*tela);
        eq.limparFalhas();
        QVERIFY(teste::esperarRespostasDaLoja());
        QCOMPARE(enviados(), 1);
        QCOMPARE(usuario.vistos().size(), dialogos);
        // With the answer the button is back.
        if (botao)
            QTRY_VERIFY(botao->isEnabled());
        eq.limparFalhas();
    }

    // A copy asked while the table list it shows waits (behind a long job,
    // here a slow answer) is one intention from the click: its action is
    // busy meanwhile, a second click reads nothing again, and one dialog
    // opens and one copy is written.
    void umaCopiaPorIntencao()
    {
        const QString ferramenta = QLatin1String(teste::kFerramentasDaLoja[0]);
        eq.definirFalha(ferramenta, QStringLiteral("export-tabelas-listar"), sim::Falha::retida());
        UsuarioDeDialogos usuario;
        for (int i = 0; i < 3; ++i)
            usuario.confirmar();
        auto* painel = pagina(*tela)->findChild<PainelDeBasesBanco*>();
        QVERIFY(painel);
        const dominio::bancos::Base loja{QStringLiteral("loja"), QString(), 1};
        const QString chave = chaveDeOrdemDeBanco(dominio::bancos::MariaDB, QStringLiteral("copia"), loja.nome);
        painel->abrirCopia(loja);
        const auto leituras = [&] { return eq.linhas().filter(QStringLiteral("'export-tabelas-listar'")).size(); };
        QTRY_COMPARE_WITH_TIMEOUT(eq.retidas(), 1, 30000);
        QCOMPARE(leituras(), 1);
        QVERIFY(usuario.vistos().isEmpty());
        QVERIFY(painel->ordemEmAndamento(chave));
        painel->abrirCopia(loja);
        eq.limparFalhas();
        QVERIFY(teste::esperarRespostasDaLoja());
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(leituras(), 1);
        QCOMPARE(usuario.vistos().size(), 1);
        QCOMPARE(eq.linhas().filter(QStringLiteral("'exportar'")).size(), 1);
        QTRY_VERIFY(!painel->ordemEmAndamento(chave));
        eq.limparFalhas();
    }

    // A dialog that waits for a read opens only while the screen is shown.
    // Leaving gives the read up: whether it reached the appliance first
    // depends on how soon the worker took it, but it never goes twice.
    void dialogoSoComATelaMostrada()
    {
        eq.definirFalha(QLatin1String(teste::kFerramentasDaLoja[0]), QStringLiteral("colunas-listar"),
                        sim::Falha::atraso(500));
        UsuarioDeDialogos usuario;
        tela->abrirColunas(0, QStringLiteral("loja"), QStringLiteral("clientes"));
        tela->sair();
        QVERIFY(teste::esperarRespostasDaLoja());
        QVERIFY(usuario.vistos().isEmpty());
        QVERIFY(eq.linhas().filter(QStringLiteral("'colunas-listar'")).size() <= 1);
    }
};

} // namespace zuna

#include "principal/RegistroDeTestes.h"
ZUNA_TESTE_MAIN(tst_tela_bancos_ordens, zuna::TesteTelaBancosOrdens)
#include "tst_tela_bancos_ordens.moc"
