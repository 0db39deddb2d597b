// The buttons whose change waits for a read that fills no table of theirs (a
// form's settings, a list kept beside the screen), pressed in the main
// window once every read of the simulated appliance was refused: each says
// that its read could not be made, that nothing was sent and how to read
// again, instead of asking to wait for a read that will not come; nothing
// goes to the appliance and no dialog opens.
#include "NaJanelaPrincipal.h"
#include "apoio/EquipamentoSimulado.h"
#include "apoio/ExecucaoIsolada.h"
#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "app/FabricaDeTelas.h"
#include "core/Sessao.h"
#include "shell/Abas.h"
#include "shell/BotaoCyber.h"
#include "shell/JanelaPrincipal.h"
#include "shell/LinhaDeAviso.h"
#include "shell/Tela.h"

#include "principal/RegistroDeTestes.h"
#include <QApplication>
#include <QPointer>
#include <QTest>

using namespace zuna;
using zuna::teste::EquipamentoSimulado;

namespace {

// Shows the tab `id` of the first strip in view that has it.
bool mostrarAbaComId(Tela* tela, const QString& id)
{
    for (Abas* abas : tela->findChildren<Abas*>()) {
        if (!abas->isVisible())
            continue;
        for (int k = 0; k < abas->quantidade(); ++k)
            if (abas->idDa(k) == id) {
                abas->mostrar(id);
                return true;
            }
    }
    return false;
}

BotaoCyber* botaoComTextoEmVista(Tela* tela, const QString& texto)
{
    for (BotaoCyber* b : tela->findChildren<BotaoCyber*>())
        if (b->isVisible() && b->text() == texto)
            return b;
    return nullptr;
}

QString leituraQueFalhou(const QString& oQue)
{
    return QStringLiteral("Não foi possível ler %1; nada foi enviado. Saia desta tela e volte a ela para ler de novo.")
        .arg(oQue);
}

} // namespace

class TesteSemALeitura : public QObject {
    Q_OBJECT
private slots:
    void dizQueALeituraFalhou_data();
    void dizQueALeituraFalhou();
};

void TesteSemALeitura::dizQueALeituraFalhou_data()
{
    QTest::addColumn<QString>("tela");
    QTest::addColumn<QStringList>("abas");
    QTest::addColumn<QString>("botao");
    QTest::addColumn<QString>("dito");
    QTest::newRow("DNS resolver") << "dns" << QStringList{"resolver"} << "Salvar"
                                  << leituraQueFalhou(QStringLiteral("os servidores de DNS"));
    QTest::newRow("DNS servidor") << "dns" << QStringList{"servidor"} << "Salvar"
                                  << leituraQueFalhou(QStringLiteral("o servidor de DNS"));
    QTest::newRow("pontes") << "bridge" << QStringList{} << "CRIAR PONTE"
                            << leituraQueFalhou(QStringLiteral("as pontes"));
    QTest::newRow("PPPoE") << "ppp" << QStringList{"pppoe"} << "NOVA CONEXÃO"
                           << leituraQueFalhou(QStringLiteral("as placas do equipamento"));
    QTest::newRow("ZFS snapshots") << "discos" << QStringList{"zfs", "snapshots"} << "CRIAR SNAPSHOT"
                                   << leituraQueFalhou(QStringLiteral("a lista de datasets"));
    QTest::newRow("MariaDB") << "sgdb" << QStringList{"mariadb", "explorador"} << "CRIAR BANCO"
                             << leituraQueFalhou(QStringLiteral("a lista de bases"));
    QTest::newRow("FTP") << "ftp" << QStringList{"config"} << "SALVAR"
                         << leituraQueFalhou(QStringLiteral("a configuração"));
    QTest::newRow("servidor de arquivos")
        << "samba" << QStringList{"config"} << "SALVAR" << leituraQueFalhou(QStringLiteral("a configuração"));
    QTest::newRow("servidor web") << "webserver" << QStringList{"geral"} << "SALVAR_OPÇÕES"
                                  << leituraQueFalhou(QStringLiteral("a configuração"));
}

void TesteSemALeitura::dizQueALeituraFalhou()
{
    QFETCH(QString, tela);
    QFETCH(QStringList, abas);
    QFETCH(QString, botao);
    QFETCH(QString, dito);

    EquipamentoSimulado eq;
    eq.acrescentarConta(QStringLiteral("admin"), QStringLiteral("total"));
    QVERIFY2(eq.iniciar(), qPrintable(eq.erro()));
    QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("admin")));
    teste::recusarCadaLeitura(eq, QStringLiteral("Leitura recusada pelo equipamento."));

    teste::UsuarioDeDialogos dialogos;

    JanelaPrincipal janela(nullptr, criarTela);
    janela.resize(1280, 720);
    janela.show();
    janela.mostrar(tela);
    QPointer<Tela> t = janela.telaEmCache(tela);
    QVERIFY(t);
    QVERIFY(teste::esperarSemPedidos(30000));
    for (const QString& aba : abas) {
        QVERIFY2(mostrarAbaComId(t, aba), qPrintable(aba));
        QVERIFY(teste::esperarSemPedidos(30000));
    }
    QCoreApplication::sendPostedEvents();

    BotaoCyber* b = botaoComTextoEmVista(t, botao);
    QVERIFY2(b, qPrintable(botao));
    eq.limparComandos();
    // The handler itself, whether or not the button lets a click through.
    emit b->clicked(false);
    QVERIFY(teste::esperarSemPedidos(30000));
    QCOMPARE(t->linhaDeAviso()->texto(), dito);
    QCOMPARE(eq.linhas(), QStringList());
    QVERIFY(dialogos.vistos().isEmpty());

    janela.limparSessao();
    Sessao::instancia()->desconectar();
    QTest::qWait(0);
}

static int executar_tst_sem_a_leitura(int argc, char* argv[])
{
    teste::ExecucaoIsolada isolada; // settings and known hosts of this run in a folder of their own
    QApplication app(argc, argv);
    TesteSemALeitura teste;
    const int r = QTest::qExec(&teste, argc, argv);
    Sessao::instancia()->encerrar();
    return r;
}
ZUNA_TESTE_PROPRIO(tst_sem_a_leitura, executar_tst_sem_a_leitura)

#include "tst_sem_a_leitura.moc"
