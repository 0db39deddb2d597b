// One reply's dialog at a time on every screen whose replies open dialogs:
// reads asked together answer one after the other while the first one's
// dialog is on view; the others never open over it. The next opens after it
// closes (a later one in place of one still waiting), and a reply that comes
// while another reply's dialog is on view is not lost either. Nor does a
// reply's dialog open over a dialog the user opened after asking.
#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "core/Sessao.h"
#include "databases/TelaBancos.h"
#include "dhcp_dns/TelaDhcp.h"
#include "services/AbaFtpSessoes.h"
#include "services/TelaServidorFtp.h"
#include "services/TelaServidorWeb.h"
#include "shell/Abas.h"
#include "shell/BotaoCyber.h"
#include "shell/Dialogo.h"
#include "shell/DialogoAjuda.h"
#include "storage/AbaPoolsZfs.h"
#include "storage/TelaDiscos.h"

#include "principal/RegistroDeTestes.h"
#include <QTest>

#include <functional>
#include <memory>

using zuna::teste::DialogoAberto;
using zuna::teste::EquipamentoSimulado;
using zuna::teste::UsuarioDeDialogos;

namespace {

// The tab `id` of whichever strip of `tela` has it.
void mostrarAbaDoDialogo(QWidget* tela, const QString& id)
{
    for (zuna::Abas* abas : tela->findChildren<zuna::Abas*>())
        for (int i = 0; i < abas->quantidade(); ++i)
            if (abas->idDa(i) == id)
                abas->mostrar(id);
}

// A screen built for a case, and what the user does on it: each step asks a
// read whose reply opens a dialog.
struct CasoDeDialogos {
    std::unique_ptr<zuna::Tela> tela;
    QList<std::function<void()>> passos;
};

CasoDeDialogos montarCasoDeDialogos(const QString& qual)
{
    CasoDeDialogos c;
    if (qual == QLatin1String("bancos")) {
        auto* t = new zuna::TelaBancos;
        c.tela.reset(t);
        c.passos << [t] { t->abrirDados(0, QStringLiteral("loja"), QStringLiteral("clientes")); }
                 << [t] { t->abrirColunas(0, QStringLiteral("loja"), QStringLiteral("clientes")); };
    } else if (qual == QLatin1String("zfs")) {
        auto* t = new zuna::TelaDiscos;
        c.tela.reset(t);
        mostrarAbaDoDialogo(t, QStringLiteral("zfs"));
        mostrarAbaDoDialogo(t, QStringLiteral("pools"));
        auto* pools = t->findChild<zuna::AbaPoolsZfs*>();
        c.passos << [pools] { pools->mostrarSaudeDoConjunto(QStringLiteral("dados")); }
                 << [pools] { pools->mostrarSaudeDoConjunto(QStringLiteral("arquivo")); };
    } else if (qual == QLatin1String("ftp")) {
        auto* t = new zuna::TelaServidorFtp;
        c.tela.reset(t);
        mostrarAbaDoDialogo(t, QStringLiteral("sessoes"));
        auto* sessoes = t->findChild<zuna::AbaFtpSessoes*>();
        c.passos << [sessoes] { sessoes->mostrarRegistros(QStringLiteral("access")); }
                 << [sessoes] { sessoes->mostrarRegistros(QStringLiteral("transfer")); };
    } else if (qual == QLatin1String("web")) {
        auto* t = new zuna::TelaServidorWeb;
        c.tela.reset(t);
        c.passos << [t] { t->pedirTestar(); };
    } else if (qual == QLatin1String("dhcp")) {
        auto* t = new zuna::TelaDhcp;
        c.tela.reset(t);
        c.passos << [t] { t->pedirTestar(); };
    }
    return c;
}

} // namespace

namespace zuna {

class TesteUmDialogoPorVez : public QObject {
    Q_OBJECT

    teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;

private slots:
    void initTestCase() { QVERIFY(teste::iniciarComAdministrador(eq, chavesDoTeste)); }
    void cleanupTestCase() { Sessao::instancia()->encerrar(); }
    void init()
    {
        eq.limparFalhas();
        eq.limparComandos();
    }

    // `titulos`: the dialogs the steps' replies open. `frente`: a dialog is
    // already on view when the replies come (another reply of the screen
    // opened it, or, with `doUsuario`, the user opened one after the steps
    // asked): the dialog of the step asked last (`ultimo`) opens after it,
    // in place of the others, whatever order the replies come back in.
    void umDialogoDeCadaVez_data()
    {
        QTest::addColumn<QString>("qual");
        QTest::addColumn<bool>("frente");
        QTest::addColumn<bool>("doUsuario");
        QTest::addColumn<QStringList>("titulos");
        QTest::addColumn<QString>("ultimo");
        const QStringList bancos{"Colunas de clientes", "Dados de clientes"};
        const QStringList zfs{"Saúde de arquivo", "Saúde de dados"};
        const QStringList ftp{"Arquivos baixados e enviados", "Quem entrou pelo FTP"};
        const QStringList teste{"Teste da configuração"};
        const QString colunas = bancos.first();
        const QString arquivo = zfs.first();
        const QString transferencias = ftp.first();
        const QString testada = teste.first();
        QTest::newRow("bancos: dados e colunas de uma tabela") << "bancos" << false << false << bancos << colunas;
        QTest::newRow("bancos: atrás de outro diálogo") << "bancos" << true << false << bancos << colunas;
        QTest::newRow("bancos: atrás do diálogo do usuário") << "bancos" << true << true << bancos << colunas;
        QTest::newRow("ZFS: saúde de dois pools") << "zfs" << false << false << zfs << arquivo;
        QTest::newRow("ZFS: atrás de outro diálogo") << "zfs" << true << false << zfs << arquivo;
        QTest::newRow("ZFS: atrás do diálogo do usuário") << "zfs" << true << true << zfs << arquivo;
        QTest::newRow("FTP: os dois registros") << "ftp" << false << false << ftp << transferencias;
        QTest::newRow("FTP: atrás de outro diálogo") << "ftp" << true << false << ftp << transferencias;
        QTest::newRow("FTP: atrás do diálogo do usuário") << "ftp" << true << true << ftp << transferencias;
        QTest::newRow("servidor web: o teste atrás de outro diálogo") << "web" << true << false << teste << testada;
        QTest::newRow("servidor web: o teste atrás do diálogo do usuário") << "web" << true << true << teste << testada;
        QTest::newRow("DHCP: o teste atrás de outro diálogo") << "dhcp" << true << false << teste << testada;
        QTest::newRow("DHCP: o teste atrás do diálogo do usuário") << "dhcp" << true << true << teste << testada;
    }
    void umDialogoDeCadaVez()
    {
        QFETCH(QString, qual);
        QFETCH(bool, frente);
        QFETCH(bool, doUsuario);
        QFETCH(QStringList, titulos);
        QFETCH(QString, ultimo);
        CasoDeDialogos caso = montarCasoDeDialogos(qual);
        QVERIFY(caso.tela);
        Tela* tela = caso.tela.get();
        tela->resize(1280, 720);
        tela->show();
        tela->entrar();
        QVERIFY(teste::esperarSemPedidos());

        UsuarioDeDialogos usuario;
        int abertos = 0;
        int maisAbertos = 0;
        for (int i = 0; i < 4; ++i)
            usuario.responder([&](DialogoAberto& d) {
                maisAbertos = std::max(maisAbertos, ++abertos);
                // The other replies come while this dialog is on view.
                QVERIFY(teste::esperarSemPedidos());
                d.apertarEsc();
                --abertos;
            });
        for (const auto& passo : std::as_const(caso.passos))
            passo();
        const QString daFrente =
            doUsuario ? QStringLiteral("Remover a tabela clientes?") : QStringLiteral("Outra resposta");
        if (frente && doUsuario) {
            // The user opens a confirmation of their own before the replies come.
            Dialogo confirmacao(daFrente, tela);
            confirmacao.definirBotoes(QStringLiteral("Remover"), BotaoCyber::Perigo, QStringLiteral("Cancelar"));
            confirmacao.exec();
        } else if (frente) {
            tela->abrirDialogoDaResposta(
                [tela, daFrente] { DialogoAjuda::mostrar(tela, daFrente, QStringLiteral("<p>Outra.</p>")); });
        }
        QVERIFY(teste::esperarSemPedidos());
        const int esperados = frente ? 2 : int(titulos.size());
        QTRY_COMPARE(usuario.vistos().size(), esperados);
        QVERIFY(teste::esperarSemPedidos());
        QStringList vistos;
        for (const teste::DialogoVisto& v : usuario.vistos())
            vistos << v.titulo;
        const QString lista =
            vistos.join(QLatin1String(" | ")) + QLatin1String(" <- ") + eq.linhas().join(QLatin1String(" | "));
        QCOMPARE(vistos.size(), esperados);
        if (frente) {
            QCOMPARE(vistos.first(), daFrente);
            QVERIFY2(vistos.last() == ultimo, qPrintable(lista));
        } else {
            vistos.sort();
            QVERIFY2(vistos == titulos, qPrintable(lista));
        }
        QCOMPARE(maisAbertos, 1);
        tela->sair();
    }
};

} // namespace zuna

ZUNA_TESTE_MAIN(tst_um_dialogo_por_vez, zuna::TesteUmDialogoPorVez)
#include "tst_um_dialogo_por_vez.moc"
