// Every editor of the DHCP and DNS screens opened on a seeded record (keys the
// form does not know, numbers and flags stored as text, a type no option
// offers) and confirmed without touching anything: nothing is sent, the
// notice line says so, and the simulated appliance keeps the record it had.
// Edited in one field, a record goes with what it was read with as text
// written as numbers and booleans. And the checks a reopened editor skipped
// while the screen's lists were unread run once those lists are read.
#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/AcoesNaTabela.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "core/Sessao.h"
#include "dhcp_dns/AbaEstaticosDns.h"
#include "dhcp_dns/AbaFaixasDhcp.h"
#include "dhcp_dns/AbaGeralDhcp.h"
#include "dhcp_dns/AbaReservasDhcp.h"
#include "dhcp_dns/AbaResolverDns.h"
#include "dhcp_dns/AbaServidorDns.h"
#include "dhcp_dns/TelaDhcp.h"
#include "dhcp_dns/TelaDns.h"
#include "shell/Abas.h"
#include "shell/BotaoCyber.h"
#include "shell/LinhaDeAviso.h"
#include "shell/TabelaCyber.h"

#include "principal/RegistroDeTestes.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QTest>

using zuna::teste::DialogoAberto;
using zuna::teste::EquipamentoSimulado;
using zuna::teste::UsuarioDeDialogos;

namespace {

// How the row reaches its editor.
enum AcaoSemToqueDhcpDns { EditarFaixa, EditarReserva, SalvarOpcoes, SalvarServidor, SalvarResolver, EditarRegistro };

// The record at "chave" or "chave/índice" of a tool's state.
QJsonValue registroSemToqueDhcpDns(const QJsonObject& estado, const QString& caminho)
{
    const QStringList partes = caminho.split(QLatin1Char('/'));
    const QJsonValue v = estado.value(partes.at(0));
    return partes.size() > 1 ? v.toArray().at(partes.at(1).toInt()) : v;
}

} // namespace

namespace zuna {

class TesteSemToqueDhcpDns : public QObject {
    Q_OBJECT

    teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;

    // The tool seeded with `semente` over its state, and its screen shown,
    // read, on the tab `acao` works on (`tela` stays null on a failure).
    void abrirSemeada(const QString& ferramenta, const QString& semente, int acao, std::unique_ptr<Tela>& tela)
    {
        eq.ferramenta(ferramenta)->redefinirEstado();
        const QJsonObject dados = QJsonDocument::fromJson(semente.toUtf8()).object();
        QVERIFY(!dados.isEmpty());
        eq.ferramenta(ferramenta)->alterarEstado([&](QJsonObject& e) {
            for (auto it = dados.begin(); it != dados.end(); ++it)
                e.insert(it.key(), it.value());
        });
        const bool dhcp = ferramenta == QLatin1String("DHCP_Server");
        std::unique_ptr<Tela> aberta(dhcp ? static_cast<Tela*>(new TelaDhcp) : new TelaDns);
        aberta->resize(1280, 760);
        aberta->show();
        aberta->aoEntrar();
        QVERIFY(teste::esperarSemPedidos());
        const QMap<int, QString> abas{{EditarReserva, QStringLiteral("reservas")},
                                      {SalvarOpcoes, QStringLiteral("geral")},
                                      {SalvarServidor, QStringLiteral("servidor")},
                                      {SalvarResolver, QStringLiteral("resolver")},
                                      {EditarRegistro, QStringLiteral("estaticos")}};
        if (abas.contains(acao)) {
            aberta->findChild<Abas*>()->mostrar(abas.value(acao));
            QVERIFY(teste::esperarSemPedidos());
        }
        eq.limparComandos();
        tela = std::move(aberta);
    }

private slots:
    void initTestCase() { QVERIFY(teste::iniciarComAdministrador(eq, chavesDoTeste)); }
    void cleanupTestCase() { Sessao::instancia()->encerrar(); }

    void editoresSemToque_data()
    {
        QTest::addColumn<QString>("ferramenta");
        QTest::addColumn<QString>("semente"); // keys put over the tool's state
        QTest::addColumn<QString>("caminho"); // the record compared
        QTest::addColumn<int>("acao");
        QTest::addColumn<QString>("recusa"); // the editor's own refusal of what it holds, if any

        QTest::newRow("faixa com tempo em texto e chaves desconhecidas")
            << "DHCP_Server"
            << R"({"subnets":[{"id":1,"interface":"em1","network":"192.168.10.0","netmask":"255.255.255.0",)"
               R"("range_start":"192.168.10.100","range_end":"192.168.10.200","gateway":"192.168.10.1",)"
               R"("dns_primary":"192.168.10.1","dns_secondary":"8.8.8.8","domain_name":"escritorio.lan",)"
               R"("ntp_server":"","lease_time":"7200","enabled":true,"comment":"Rede do escritório",)"
               R"("pool_extra":{"allow":"known-clients"},"option_150":"10.0.0.5"}]})"
            << "subnets/0" << int(EditarFaixa) << QString();
        QTest::newRow("reserva com chave desconhecida")
            << "DHCP_Server"
            << R"({"reservas":[{"id":1,"hostname":"impressora","mac":"AA:BB:CC:00:11:22","ip":"192.168.10.20",)"
               R"("interface":"em1","enabled":"true","comment":"2º andar","ddns_hostname":"imp-2"}]})"
            << "reservas/0" << int(EditarReserva) << QString();
        QTest::newRow("opções gerais com tempo em texto e chave desconhecida")
            << "DHCP_Server"
            << R"({"global":{"enabled":true,"authoritative":false,"default_lease_time":"86400",)"
               R"("max_lease_time":172800,"log_facility":"local7","ddns_update_style":"none"}})"
            << "global" << int(SalvarOpcoes) << QString();
        QTest::newRow("servidor de DNS com número em texto")
            << "dns"
            << R"({"servidor":{"enabled":"on","running":true,"allow_remote":"false","max_ttl":"3600",)"
               R"("num_threads":2,"cache_size":"64"}})"
            << "servidor" << int(SalvarServidor) << QString();
        QTest::newRow("servidores de DNS")
            << "dns"
            << R"({"resolver":{"nameservers":["1.1.1.1","9.9.9.9"],"domain":"empresa.lan",)"
               R"("search":"empresa.lan"}})"
            << "resolver" << int(SalvarResolver) << QString();
        QTest::newRow("registro local")
            << "dns"
            << R"({"registros":[{"id":1,"name":"nas.empresa.lan","type":"A","address":"192.168.10.30",)"
               R"("comment":"Arquivos do escritório","enabled":true}]})"
            << "registros/0" << int(EditarRegistro) << QString();
        QTest::newRow("registro de tipo que a lista não tem")
            << "dns"
            << R"({"registros":[{"id":1,"name":"empresa.lan","type":"CAA","address":"0 issue ca.exemplo",)"
               R"("comment":"","enabled":true}]})"
            << "registros/0" << int(EditarRegistro) << "Tipo de registro desconhecido: CAA.";
    }

    void editoresSemToque()
    {
        QFETCH(QString, ferramenta);
        QFETCH(QString, semente);
        QFETCH(QString, caminho);
        QFETCH(int, acao);
        QFETCH(QString, recusa);

        std::unique_ptr<Tela> tela;
        abrirSemeada(ferramenta, semente, acao, tela);
        QVERIFY(tela);
        const QJsonValue antes = registroSemToqueDhcpDns(eq.estado(ferramenta), caminho);

        UsuarioDeDialogos usuario;
        QString erro;
        usuario.responder([&erro](DialogoAberto& d) {
            if (!d.confirmar()) {
                erro = d.erro();
                d.cancelar();
            }
        });
        // The row's "editar" action, from its context menu.
        const auto editarLinha = [](TabelaCyber* t, int coluna) {
            QVERIFY(t->rowCount() > 0);
            QVERIFY(!t->acoes(0, coluna).isEmpty());
            QVERIFY(teste::acionarPeloMenu(t, 0, QStringLiteral("editar")));
        };
        switch (acao) {
        case EditarFaixa: editarLinha(tela->findChild<AbaFaixasDhcp*>()->tabela(), AbaFaixasDhcp::ColAcoes); break;
        case EditarReserva:
            editarLinha(tela->findChild<AbaReservasDhcp*>()->tabela(), AbaReservasDhcp::ColAcoes);
            break;
        case SalvarOpcoes: tela->findChild<AbaGeralDhcp*>()->botaoDeSalvar()->click(); break;
        case SalvarServidor: tela->findChild<AbaServidorDns*>()->botaoDeSalvar()->click(); break;
        case SalvarResolver: tela->findChild<AbaResolverDns*>()->botaoDeSalvar()->click(); break;
        case EditarRegistro:
            editarLinha(tela->findChild<AbaEstaticosDns*>()->tabela(), AbaEstaticosDns::ColAcoes);
            break;
        }
        // The row's buttons reach their editors queued; the pages' buttons ask no question.
        if (acao == EditarFaixa || acao == EditarReserva || acao == EditarRegistro)
            QTRY_VERIFY_WITH_TIMEOUT(!usuario.vistos().isEmpty(), 10000);
        QVERIFY(teste::esperarSemPedidos());
        QCOMPARE(erro, recusa);
        QCOMPARE(usuario.vistos().size(), acao == EditarFaixa || acao == EditarReserva || acao == EditarRegistro);

        QStringList mudancas;
        for (const QString& l : eq.linhas())
            if (l.contains(QLatin1String("salvar")))
                mudancas << l;
        QVERIFY2(mudancas.isEmpty(), qPrintable(mudancas.join(QLatin1Char('\n'))));
        if (recusa.isEmpty())
            QCOMPARE(tela->linhaDeAviso()->texto(), dominio::kNadaMudou);
        QCOMPARE(registroSemToqueDhcpDns(eq.estado(ferramenta), caminho), antes);
    }

    // A record stored with numbers and flags as text, edited in one field:
    // one save, those values written in their own types.
    void umaMudancaEscreveOsTipos_data()
    {
        QTest::addColumn<QString>("ferramenta");
        QTest::addColumn<QString>("semente");
        QTest::addColumn<int>("acao");
        QTest::addColumn<QStringList>("enviados");

        QTest::newRow("faixa") << "DHCP_Server"
                               << R"({"subnets":[{"id":1,"interface":"em1","network":"192.168.10.0",)"
                                  R"("netmask":"255.255.255.0","range_start":"192.168.10.100",)"
                                  R"("range_end":"192.168.10.200","gateway":"192.168.10.1","dns_primary":"",)"
                                  R"("dns_secondary":"","domain_name":"","ntp_server":"","lease_time":"7200",)"
                                  R"("enabled":"yes","comment":"velho"}]})"
                               << int(EditarFaixa) << QStringList{R"("lease_time":7200)", R"("enabled":true)"};
        QTest::newRow("reserva") << "DHCP_Server"
                                 << R"({"reservas":[{"id":1,"hostname":"impressora","mac":"AA:BB:CC:00:11:22",)"
                                    R"("ip":"192.168.10.20","interface":"em1","enabled":"on","comment":"velho"}]})"
                                 << int(EditarReserva) << QStringList{R"("enabled":true)"};
        QTest::newRow("opções gerais")
            << "DHCP_Server"
            << R"({"global":{"enabled":"true","authoritative":"false","default_lease_time":"86400",)"
               R"("max_lease_time":"172800","log_facility":"local7"}})"
            << int(SalvarOpcoes)
            << QStringList{R"("default_lease_time":86400)", R"("max_lease_time":172800)", R"("enabled":true)",
                           R"("authoritative":false)", R"("log_facility":"local3")"};
        QTest::newRow("servidor de DNS")
            << "dns"
            << R"({"servidor":{"enabled":"on","running":true,"allow_remote":"false","max_ttl":"3600",)"
               R"("num_threads":"2","cache_size":64}})"
            << int(SalvarServidor)
            << QStringList{R"("max_ttl":3600)", R"("num_threads":2)", R"("cache_size":128)", R"("enable":true)",
                           R"("allow_remote":false)"};
    }
    void umaMudancaEscreveOsTipos()
    {
        QFETCH(QString, ferramenta);
        QFETCH(QString, semente);
        QFETCH(int, acao);
        QFETCH(QStringList, enviados);

        std::unique_ptr<Tela> tela;
        abrirSemeada(ferramenta, semente, acao, tela);
        QVERIFY(tela);

        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            d.preencher(QStringLiteral("Comentário"), QStringLiteral("novo"));
            QVERIFY2(d.confirmar(), qPrintable(d.erro()));
        });
        for (int i = 0; i < 3; ++i) // any question after it
            usuario.confirmar();
        switch (acao) {
        case EditarFaixa:
            QVERIFY(teste::acionarPeloMenu(tela->findChild<AbaFaixasDhcp*>()->tabela(), 0, QStringLiteral("editar")));
            break;
        case EditarReserva:
            QVERIFY(
                teste::acionarPeloMenu(tela->findChild<AbaReservasDhcp*>()->tabela(), 0, QStringLiteral("editar")));
            break;
        case SalvarOpcoes: {
            auto* aba = tela->findChild<AbaGeralDhcp*>();
            QLineEdit* registro = nullptr;
            for (QLineEdit* c : aba->findChildren<QLineEdit*>())
                if (c->text() == QLatin1String("local7"))
                    registro = c;
            QVERIFY(registro);
            registro->setText(QStringLiteral("local3"));
            aba->botaoDeSalvar()->click();
            break;
        }
        case SalvarServidor: {
            auto* aba = tela->findChild<AbaServidorDns*>();
            QLineEdit* memoria = nullptr;
            for (QLineEdit* c : aba->findChildren<QLineEdit*>())
                if (c->text() == QLatin1String("64"))
                    memoria = c;
            QVERIFY(memoria);
            memoria->setText(QStringLiteral("128"));
            aba->botaoDeSalvar()->click();
            break;
        }
        }
        if (acao == EditarFaixa || acao == EditarReserva)
            QTRY_VERIFY_WITH_TIMEOUT(!usuario.vistos().isEmpty(), 10000);
        QVERIFY(teste::esperarSemPedidos());
        const QStringList salvos = eq.linhas().filter(QStringLiteral("salvar"));
        QCOMPARE(salvos.size(), 1);
        for (const QString& e : std::as_const(enviados))
            QVERIFY2(salvos.first().contains(e), qPrintable(e + QStringLiteral(" em ") + salvos.first()));
    }
};

} // namespace zuna

#include "tst_dhcp_dns_sem_toque.moc"
ZUNA_TESTE_MAIN(tst_dhcp_dns_sem_toque, zuna::TesteSemToqueDhcpDns)
