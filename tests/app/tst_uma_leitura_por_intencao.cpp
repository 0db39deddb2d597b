// A button that reads before its dialog opens (a report, an editor filled
// from the appliance) is one intention from the press, on every screen that
// has one: while its read waits behind a long request of another screen,
// the button is busy, a second press reads nothing again, and once the
// queue moves one read reaches the appliance and one dialog opens.
#include "NaJanelaPrincipal.h"
#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/AcoesNaTabela.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "app/FabricaDeTelas.h"
#include "core/Sessao.h"
#include "shell/JanelaPrincipal.h"
#include "shell/Servico.h"
#include "shell/Tela.h"

#include "principal/RegistroDeTestes.h"
#include <QTest>

using namespace zuna;
using zuna::teste::EquipamentoSimulado;
using zuna::teste::UsuarioDeDialogos;

namespace {

// The visible kit button of `tela` a user knows as `nome`.
QAbstractButton* botaoDaIntencao(Tela* tela, const QString& nome)
{
    const auto botoes = teste::botoesAoAlcance(tela);
    for (const QPointer<QAbstractButton>& b : botoes)
        if (b && (teste::nomeDoBotao(b) == nome || b->text() == nome))
            return b.data();
    return nullptr;
}

// Presses `nome` on `tela`: its button, else the action of that key on the
// first row of the first of its tables shown that has one (its row menu).
// False when there is neither.
bool pressionarIntencao(Tela* tela, const QString& nome)
{
    if (QAbstractButton* b = botaoDaIntencao(tela, nome)) {
        b->click();
        return true;
    }
    const auto tabelas = tela->findChildren<TabelaCyber*>();
    for (TabelaCyber* t : tabelas)
        if (t->isVisible() && t->rowCount() > 0 && teste::acionarPeloMenu(t, 0, nome))
            return true;
    return false;
}

int leiturasDaIntencao(EquipamentoSimulado& eq, const QString& verbo)
{
    return int(eq.linhas().filter(verbo).size());
}

} // namespace

class TesteUmaLeituraPorIntencao : public QObject {
    Q_OBJECT

    teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;

private slots:
    void initTestCase() { QVERIFY(teste::iniciarComAdministrador(eq, chavesDoTeste)); }
    void cleanupTestCase() { Sessao::instancia()->encerrar(); }

    void duasVezesUmaLeituraUmDialogo_data()
    {
        QTest::addColumn<QString>("id");      // the screen
        QTest::addColumn<QString>("botao");   // its button, as a user knows it, or a row action's key
        QTest::addColumn<QString>("leitura"); // the verb of the read it starts
        const auto linha = [](const char* nome, const char* id, const char* botao, const char* leitura) {
            QTest::newRow(nome) << QString::fromUtf8(id) << QString::fromUtf8(botao) << QString::fromUtf8(leitura);
        };
        linha("memória", "recursos", "DETALHAR", "'memoria'");
        linha("contadores do firewall", "firewall", "CONTADORES", "'contadores'");
        linha("capacidade das máquinas", "virtualizacao", "CAPACIDADE", "'vm-hardware-ler'");
        linha("ordem de arranque", "virtualizacao", "ORDEM_DE_ARRANQUE", "'boot-listar'");
        linha("teste do servidor web", "webserver", "TESTAR", "'testar'");
        linha("teste do DHCP", "dhcp", "TESTAR", "'testar'");
        linha("informações de uma máquina", "virtualizacao", "detalhes", "'vm-info'");
        linha("retratos de uma máquina", "virtualizacao", "retratos", "'vm-snapshot-listar'");
        linha("detalhes de uma placa", "interfaces", "detalhes", "'detalhes'");
        linha("o que uma regra faz", "firewall", "detalhes", "'preview'");
        linha("tráfego de uma fila", "banda", "detalhes", "'trafego'");
    }
    void duasVezesUmaLeituraUmDialogo()
    {
        QFETCH(QString, id);
        QFETCH(QString, botao);
        QFETCH(QString, leitura);
        if (!Sessao::instancia()->conectado())
            QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("admin")));
        JanelaPrincipal janela(nullptr, criarTela);
        janela.resize(1280, 760);
        janela.show();
        janela.mostrar(id);
        QPointer<Tela> tela = janela.telaEmCache(id);
        QVERIFY2(tela, qPrintable(id));
        QVERIFY(teste::esperarSemPedidos(30000));
        QPointer<QAbstractButton> b = botaoDaIntencao(tela, botao);
        // Whatever opens is closed with Escape: nothing is changed.
        UsuarioDeDialogos usuario;
        for (int i = 0; i < 2; ++i)
            usuario.responder([](teste::DialogoAberto& d) { d.apertarEsc(); });

        // A long request of another screen holds the queue.
        eq.definirFalha(QStringLiteral("ServidorFTP"), QStringLiteral("status"), sim::Falha::retida());
        QObject outraTela;
        bool longoRespondeu = false;
        dominio::servico::pedirEstado(
            &outraTela, QStringLiteral("/opt/zuna/bin/ServidorFTP"),
            [&](bool, const dominio::servico::Estado&, const QString&) { longoRespondeu = true; });
        eq.limparComandos();
        QVERIFY2(pressionarIntencao(tela, botao), qPrintable(botao));
        // Behind it, the button says its read is on its way, and a second
        // press asks nothing.
        if (b)
            QVERIFY2(!b->isEnabled(), qPrintable(b->toolTip()));
        pressionarIntencao(tela, botao);
        eq.limparFalhas();   // the long request ends only now
        QVERIFY(teste::esperarSemPedidos(60000));
        QVERIFY(longoRespondeu);
        if (b)
            QTRY_VERIFY_WITH_TIMEOUT(b->isEnabled(), 30000);
        QCOMPARE(leiturasDaIntencao(eq, leitura), 1);
        QCOMPARE(usuario.vistos().size(), 1);
        eq.limparFalhas();
    }
};

ZUNA_TESTE_MAIN(tst_uma_leitura_por_intencao, TesteUmaLeituraPorIntencao)
#include "tst_uma_leitura_por_intencao.moc"
