// The system screens whose account lists are read on each entry let go of a
// long one while they are left: the table empties and says it is reading;
// on return every row is back, the selected one too, and a row's action acts
// on the account it shows.

#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/AcoesNaTabela.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "core/Sessao.h"
#include "shell/TabelaCyber.h"
#include "system/TelaConfiguracoes.h"
#include "system/TelaUsuarios.h"

#include "principal/RegistroDeTestes.h"
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

#include <memory>

using zuna::TabelaCyber;
using zuna::Tela;
using zuna::teste::DialogoAberto;
using zuna::teste::EquipamentoSimulado;
using zuna::teste::UsuarioDeDialogos;

namespace {

constexpr int kContas = TabelaCyber::kListaLonga;

QString nomeDaConta(int i)
{
    return QStringLiteral("conta%1").arg(i, 5, 10, QLatin1Char('0'));
}

} // namespace

class TesteSystemListasSoltas : public QObject {
    Q_OBJECT
    zuna::teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;

private slots:
    void initTestCase()
    {
        QVERIFY(zuna::teste::iniciarComAdministrador(eq, chavesDoTeste));
        QJsonObject estado = eq.estado(QStringLiteral("Usuarios"));
        QJsonArray contas = estado.value(QStringLiteral("usuarios")).toArray();
        for (int i = 0; i < kContas; ++i)
            contas.append(QJsonObject{{QStringLiteral("usuario"), nomeDaConta(i)},
                                      {QStringLiteral("nome"), QStringLiteral("Pessoa %1").arg(i)},
                                      {QStringLiteral("painel"), true}});
        estado.insert(QStringLiteral("usuarios"), contas);
        eq.definirEstado(QStringLiteral("Usuarios"), estado);
    }
    void cleanupTestCase() { zuna::Sessao::instancia()->encerrar(); }

    void soltaAoSairEVolta_data()
    {
        QTest::addColumn<QString>("tela");
        QTest::newRow("usuários") << QStringLiteral("usuarios");
        QTest::newRow("acesso ao painel") << QStringLiteral("configuracoes");
    }
    void soltaAoSairEVolta()
    {
        QFETCH(QString, tela);
        std::unique_ptr<Tela> t;
        if (tela == QLatin1String("usuarios"))
            t = std::make_unique<zuna::TelaUsuarios>(nullptr);
        else
            t = std::make_unique<zuna::TelaConfiguracoes>(nullptr);
        t->resize(1200, 800);
        t->show();
        t->entrar();
        TabelaCyber* tabela = t->findChild<TabelaCyber*>();
        QVERIFY(tabela);
        QTRY_VERIFY_WITH_TIMEOUT(tabela->rowCount() > kContas, 30000);
        const int linhas = tabela->rowCount();
        const QString alvo = nomeDaConta(1234);
        const int linha = zuna::teste::linhaNaTabela(tabela, alvo);
        QVERIFY(linha >= 0);
        tabela->selecionarLinha(linha);

        t->sair();
        QCOMPARE(tabela->rowCount(), 0);
        QVERIFY(tabela->lendo());
        QVERIFY(tabela->acoes(0).isEmpty());

        t->entrar();
        QTRY_COMPARE_WITH_TIMEOUT(tabela->rowCount(), linhas, 30000);
        QCOMPARE(tabela->linhaSelecionada(), linha);
        QCOMPARE(tabela->texto(linha, 0), alvo);

        // The row's action is about its own account.
        if (tela == QLatin1String("usuarios")) {
            UsuarioDeDialogos usuario;
            usuario.responder([alvo](DialogoAberto& d) {
                QCOMPARE(d.titulo(), QStringLiteral("Remover a conta %1?").arg(alvo));
                d.cancelar();
            });
            QVERIFY(zuna::teste::acionarNaTabela(tabela, linha, QStringLiteral("remover")));
            QTRY_COMPARE_WITH_TIMEOUT(usuario.pendentes(), 0, 10000);
        } else {
            eq.limparComandos();
            const QString chave =
                tabela->acao(linha, QStringLiteral("Tirar")) ? QStringLiteral("Tirar") : QStringLiteral("Liberar");
            QVERIFY(zuna::teste::acionarNaTabela(tabela, linha, chave));
            QTRY_VERIFY_WITH_TIMEOUT(eq.linhas().join(QLatin1Char('\n')).contains(alvo), 10000);
        }
        QVERIFY(zuna::teste::esperarSemPedidos());
    }

    // Left while its read is on its way: the late answer fills nothing, and
    // the next entry reads again and shows every row.
    void deixadaDuranteALeitura()
    {
        zuna::TelaUsuarios tela(nullptr);
        tela.resize(1200, 800);
        tela.show();
        tela.entrar();
        auto* tabela = tela.findChild<TabelaCyber*>();
        QTRY_VERIFY_WITH_TIMEOUT(tabela->rowCount() > kContas, 30000);
        const int linhas = tabela->rowCount();
        tela.recarregar(); // a read on its way
        tela.sair();
        QCOMPARE(tabela->rowCount(), 0);
        QVERIFY(zuna::teste::esperarSemPedidos());
        QCoreApplication::processEvents();
        QCOMPARE(tabela->rowCount(), 0);
        tela.entrar();
        QTRY_COMPARE_WITH_TIMEOUT(tabela->rowCount(), linhas, 30000);
    }
};

ZUNA_TESTE_MAIN(tst_system_listas_soltas, TesteSystemListasSoltas)
#include "tst_system_listas_soltas.moc"
