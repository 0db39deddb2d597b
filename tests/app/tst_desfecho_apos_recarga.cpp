// A change the appliance confirmed, then the reload that follows it fails:
// the change's outcome stays on the notice line, and the failed read is said
// in the table it leaves unfilled (or, when it fills no table, under the
// outcome), on several screens.
#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "core/Sessao.h"
#include "dhcp_dns/AbaEstaticosDns.h"
#include "dhcp_dns/AbaReservasDhcp.h"
#include "dhcp_dns/TelaDhcp.h"
#include "dhcp_dns/TelaDns.h"
#include "services/AbaWebSites.h"
#include "services/TelaServidorWeb.h"
#include "shell/Abas.h"
#include "shell/LinhaDeAviso.h"
#include "shell/Rotulo.h"
#include "shell/TabelaCyber.h"
#include "simulador/Cenario.h"

#include "principal/RegistroDeTestes.h"
#include <QCoreApplication>
#include <QSignalBlocker>
#include <QTest>

#include <functional>
#include <memory>

using zuna::teste::EquipamentoSimulado;

namespace zuna {

class TesteDesfechoAposRecarga : public QObject {
    Q_OBJECT

    teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;

    // A screen with one change to make, and the table its reload fills.
    struct TelaDoDesfecho {
        std::unique_ptr<Tela> tela;
        TabelaCyber* tabela = nullptr;
        Rotulo* resumo = nullptr; // the count over the table
        std::function<void()> alterar;
    };

    static bool abrirNoDesfecho(Tela* tela, const QString& aba)
    {
        for (Abas* faixa : tela->findChildren<Abas*>()) {
            const QSignalBlocker bloqueio(faixa);
            faixa->mostrar(aba);
        }
        tela->resize(1280, 720);
        tela->show();
        tela->entrar();
        return teste::esperarSemPedidos();
    }

    static TelaDoDesfecho telaDoDesfecho(const QString& qual, teste::UsuarioDeDialogos& usuario)
    {
        TelaDoDesfecho t;
        if (qual == QLatin1String("dhcp")) {
            t.tela = std::make_unique<TelaDhcp>();
            if (!abrirNoDesfecho(t.tela.get(), QStringLiteral("reservas")))
                return {};
            auto* aba = t.tela->findChild<AbaReservasDhcp*>();
            t.tabela = aba->tabela();
            t.resumo = aba->resumo();
            t.alterar = [aba] {
                dominio::dhcp::Reserva r;
                r.id = 1;
                r.enabled = true;
                emit aba->pediuAlternar(r);
            };
        } else if (qual == QLatin1String("dns")) {
            t.tela = std::make_unique<TelaDns>();
            if (!abrirNoDesfecho(t.tela.get(), QStringLiteral("estaticos")))
                return {};
            auto* aba = t.tela->findChild<AbaEstaticosDns*>();
            t.tabela = aba->tabela();
            t.alterar = [aba, &usuario] {
                dominio::dns::RegistroLocal r;
                r.id = 1;
                r.name = QStringLiteral("nas.empresa.lan");
                usuario.confirmar();
                emit aba->pediuRemover(r);
            };
        } else {
            auto* web = new TelaServidorWeb;
            t.tela.reset(web);
            if (!abrirNoDesfecho(web, QStringLiteral("sites")) || web->configLida.vhosts.isEmpty())
                return {};
            t.tabela = web->abaSites->tabelaSites;
            t.resumo = web->abaSites->rotuloContagem;
            dominio::servidorweb::Site site = web->configLida.vhosts.first();
            site.enabled = true;
            t.alterar = [web, site] { web->abaSites->alternarSite(site); };
        }
        return t;
    }

private slots:
    void initTestCase() { QVERIFY(teste::iniciarComAdministrador(eq, chavesDoTeste)); }
    void cleanupTestCase() { Sessao::instancia()->encerrar(); }
    void cleanup() { eq.limparFalhas(); }

    void desfechoFicaEALeituraFalhaNaTabela_data()
    {
        QTest::addColumn<QString>("qual");
        QTest::addColumn<QString>("ferramenta");
        QTest::addColumn<QString>("leitura");  // the read of the reload that fails
        QTest::addColumn<QString>("desfecho"); // what the change said
        QTest::addColumn<bool>("naTabela");    // the failed read fills the table
        QTest::addColumn<bool>("deixada");     // the answer comes while the screen is left; entering reads

        // clang-format off
        QTest::newRow("DHCP: a lista de reservas")
            << "dhcp" << "DHCP_Server" << "reserva-listar" << "Reserva desligada." << true << false;
        QTest::newRow("DHCP: a situação do serviço, fora de tabela")
            << "dhcp" << "DHCP_Server" << "status" << "Reserva desligada." << false << false;
        QTest::newRow("DNS: os registros locais")
            << "dns" << "dns" << "estaticos-listar" << "Registro removido." << true << false;
        QTest::newRow("servidor web: os sites")
            << "web" << "ServidorWeb" << "config-ler" << "Site desligado." << true << false;
        QTest::newRow("DHCP deixada: as leituras de quem volta")
            << "dhcp" << "DHCP_Server" << "reserva-listar" << "Reserva desligada." << true << true;
        QTest::newRow("servidor web deixado: as leituras de quem volta")
            << "web" << "ServidorWeb" << "config-ler" << "Site desligado." << true << true;
        // clang-format on
    }

    void desfechoFicaEALeituraFalhaNaTabela()
    {
        QFETCH(QString, qual);
        QFETCH(QString, ferramenta);
        QFETCH(QString, leitura);
        QFETCH(QString, desfecho);
        QFETCH(bool, naTabela);
        QFETCH(bool, deixada);

        teste::UsuarioDeDialogos usuario;
        TelaDoDesfecho t = telaDoDesfecho(qual, usuario);
        QVERIFY(t.tela);
        QVERIFY(t.tabela);
        QVERIFY(t.tabela->rowCount() > 0);
        QVERIFY(!t.resumo || !t.resumo->texto().isEmpty());

        const QString erro = QStringLiteral("O equipamento não conseguiu ler agora.");
        if (deixada) {
            // The user goes elsewhere before the answer; he comes back and
            // the reads of entering fail.
            t.alterar();
            t.tela->sair();
            QVERIFY(teste::esperarSemPedidos());
            eq.definirFalha(ferramenta, leitura, sim::Falha::okFalso(QStringLiteral("ocupado"), erro));
            eq.limparComandos();
            t.tela->entrar();
        } else {
            eq.definirFalha(ferramenta, leitura, sim::Falha::okFalso(QStringLiteral("ocupado"), erro));
            eq.limparComandos();
            t.alterar();
        }
        QVERIFY(teste::esperarSemPedidos());
        QCoreApplication::processEvents();

        // The reload that failed went out.
        QVERIFY2(eq.linhas().join(QLatin1Char(' ')).contains(leitura), qPrintable(eq.linhas().join(QLatin1Char('\n'))));

        const QString linha = t.tela->linhaDeAviso()->texto();
        if (naTabela) {
            // The outcome alone on the line; the rows the change made stale
            // give way to the read's failure.
            QCOMPARE(linha, desfecho);
            QCOMPARE(t.tabela->rowCount(), 0);
            QCOMPARE(t.tabela->mensagemMostrada(), erro);
            // No count of rows the table no longer shows ("3 reserva(s)"
            // over the failure).
            if (t.resumo)
                QCOMPARE(t.resumo->texto(), QString());
        } else {
            QCOMPARE(linha, QStringLiteral("%1\nAo ler de novo: %2").arg(desfecho, erro));
        }
    }
};

} // namespace zuna

#include "tst_desfecho_apos_recarga.moc"
ZUNA_TESTE_MAIN(tst_desfecho_apos_recarga, zuna::TesteDesfechoAposRecarga)
