// The DHCP reservations (read on each entry of the screen) and the DNS local
// records (read each time their tab is shown) let go of a long list while it
// is left: the table empties and says it is reading, a change that checks
// against the list sends nothing, and on return every row is back, the
// selected one too, and a row's editor is about the record it shows.

#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/AcoesNaTabela.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "core/Sessao.h"
#include "dhcp_dns/AbaEstaticosDns.h"
#include "dhcp_dns/AbaReservasDhcp.h"
#include "dhcp_dns/TelaDhcp.h"
#include "dhcp_dns/TelaDns.h"
#include "shell/Abas.h"
#include "shell/TabelaCyber.h"
#include "simulador/Ferramenta.h"

#include "principal/RegistroDeTestes.h"
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

using zuna::TabelaCyber;
using zuna::teste::DialogoAberto;
using zuna::teste::EquipamentoSimulado;
using zuna::teste::UsuarioDeDialogos;

namespace {

constexpr int kLonga = TabelaCyber::kListaLonga;

QString endereco(int i)
{
    return QStringLiteral("10.0.%1.%2").arg(i / 250).arg(i % 250 + 1);
}

} // namespace

class TesteDhcpDnsListasSoltas : public QObject {
    Q_OBJECT
    zuna::teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;

    // Nothing was sent and no dialog opened.
    static void nadaAbriu(const UsuarioDeDialogos& usuario) { QVERIFY(usuario.vistos().isEmpty()); }

private slots:
    void initTestCase() { QVERIFY(zuna::teste::iniciarComAdministrador(eq, chavesDoTeste)); }
    void cleanupTestCase() { zuna::Sessao::instancia()->encerrar(); }
    void init() { eq.limparComandos(); }
    void cleanup() { QVERIFY(zuna::teste::esperarSemPedidos()); }

    void reservasDoDhcp()
    {
        eq.ferramenta(QStringLiteral("DHCP_Server"))->redefinirEstado();
        QJsonObject estado = eq.estado(QStringLiteral("DHCP_Server"));
        QJsonArray lista;
        for (int i = 0; i < kLonga; ++i)
            lista.append(QJsonObject{{QStringLiteral("id"), i + 1},
                                     {QStringLiteral("hostname"), QStringLiteral("fixa-%1").arg(i)},
                                     {QStringLiteral("mac"),
                                      QStringLiteral("02:00:00:00:%1:%2")
                                          .arg(i / 256, 2, 16, QLatin1Char('0'))
                                          .arg(i % 256, 2, 16, QLatin1Char('0'))},
                                     {QStringLiteral("ip"), endereco(i)},
                                     {QStringLiteral("interface"), QStringLiteral("em1")},
                                     {QStringLiteral("enabled"), true},
                                     {QStringLiteral("comment"), QString()}});
        estado.insert(QStringLiteral("reservas"), lista);
        eq.definirEstado(QStringLiteral("DHCP_Server"), estado);

        zuna::TelaDhcp tela;
        tela.resize(1280, 760);
        tela.show();
        tela.findChild<zuna::Abas*>()->mostrar(QStringLiteral("reservas"));
        tela.entrar();
        TabelaCyber* tabela = tela.findChild<zuna::AbaReservasDhcp*>()->tabela();
        QTRY_COMPARE_WITH_TIMEOUT(tabela->rowCount(), kLonga, 30000);
        const int linha = zuna::teste::linhaNaTabela(tabela, QStringLiteral("fixa-1234"), 1);
        QVERIFY(linha >= 0);
        tabela->selecionarLinha(linha);

        tela.sair();
        QCOMPARE(tabela->rowCount(), 0);
        QVERIFY(tabela->lendo());
        {
            // A new reservation is checked against the ones read: not while they are gone.
            UsuarioDeDialogos usuario;
            eq.limparComandos();
            tela.abrirReserva(zuna::dominio::dhcp::Reserva{}, true);
            nadaAbriu(usuario);
            QVERIFY(eq.linhas().isEmpty());
        }

        tela.entrar();
        QTRY_COMPARE_WITH_TIMEOUT(tabela->rowCount(), kLonga, 30000);
        QCOMPARE(tabela->linhaSelecionada(), linha);
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Reserva de fixa-1234"));
            d.cancelar();
        });
        QVERIFY(zuna::teste::acionarNaTabela(tabela, linha, QStringLiteral("editar")));
        QTRY_COMPARE_WITH_TIMEOUT(usuario.pendentes(), 0, 10000);
    }

    void registrosDoDns()
    {
        eq.ferramenta(QStringLiteral("dns"))->redefinirEstado();
        QJsonObject estado = eq.estado(QStringLiteral("dns"));
        QJsonArray lista;
        for (int i = 0; i < kLonga; ++i)
            lista.append(QJsonObject{{QStringLiteral("id"), i + 1},
                                     {QStringLiteral("name"), QStringLiteral("servidor%1.empresa.lan").arg(i)},
                                     {QStringLiteral("type"), QStringLiteral("A")},
                                     {QStringLiteral("address"), endereco(i)},
                                     {QStringLiteral("comment"), QString()},
                                     {QStringLiteral("enabled"), true}});
        estado.insert(QStringLiteral("registros"), lista);
        eq.definirEstado(QStringLiteral("dns"), estado);

        zuna::TelaDns tela;
        tela.resize(1280, 760);
        tela.show();
        auto* abas = tela.findChild<zuna::Abas*>();
        abas->mostrar(QStringLiteral("estaticos"));
        tela.entrar();
        TabelaCyber* tabela = tela.findChild<zuna::AbaEstaticosDns*>()->tabela();
        QTRY_COMPARE_WITH_TIMEOUT(tabela->rowCount(), kLonga, 30000);
        const int linha = zuna::teste::linhaNaTabela(tabela, QStringLiteral("servidor1234.empresa.lan"));
        QVERIFY(linha >= 0);
        tabela->selecionarLinha(linha);

        // Another tab shown: the records' tab was left.
        abas->mostrar(QStringLiteral("cache"));
        QCOMPARE(tabela->rowCount(), 0);
        QVERIFY(tabela->lendo());
        QVERIFY(zuna::teste::esperarSemPedidos());
        {
            UsuarioDeDialogos usuario;
            eq.limparComandos();
            tela.abrirRegistro(zuna::dominio::dns::RegistroLocal{}, true);
            nadaAbriu(usuario);
            QVERIFY(eq.linhas().isEmpty());
        }

        abas->mostrar(QStringLiteral("estaticos"));
        QTRY_COMPARE_WITH_TIMEOUT(tabela->rowCount(), kLonga, 30000);
        QCOMPARE(tabela->linhaSelecionada(), linha);
        UsuarioDeDialogos usuario;
        usuario.responder([](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Registro servidor1234.empresa.lan"));
            d.cancelar();
        });
        QVERIFY(zuna::teste::acionarNaTabela(tabela, linha, QStringLiteral("editar")));
        QTRY_COMPARE_WITH_TIMEOUT(usuario.pendentes(), 0, 10000);
    }
};

ZUNA_TESTE_MAIN(tst_dhcp_dns_listas_soltas, TesteDhcpDnsListasSoltas)
#include "tst_dhcp_dns_listas_soltas.moc"
