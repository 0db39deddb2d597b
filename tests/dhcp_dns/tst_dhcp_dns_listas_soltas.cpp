// The DHCP reservations (read on each entry of the screen) and the DNS local
// records (read each time their tab is shown) let go of a long list while it
// is left: the table empties and says it is reading, a change that checks
// against the list sends nothing, and on return every row is back, the
// selected one too, and a row's editor is about the record it shows. An
// editor reopened after a refusal meanwhile checks against the list once it
// is read again.

#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/AcoesNaTabela.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "core/Sessao.h"
#include "dhcp_dns/AbaEstaticosDns.h"
#include "dhcp_dns/AbaFaixasDhcp.h"
#include "dhcp_dns/AbaReservasDhcp.h"
#include "dhcp_dns/TelaDhcp.h"
#include "dhcp_dns/TelaDns.h"
#include "shell/Abas.h"
#include "shell/AvisoNoCampo.h"
#include "shell/TabelaCyber.h"
#include "simulador/Cenario.h"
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

    // An editor opened again after a refusal while its screen's list was let
    // go and is being read again: the checks that need that list run at the
    // confirmation once the read answered while the editor was open; while
    // it has not, the edit goes and the appliance checks it.
    void reabertaConfereQuandoAListaChega_data()
    {
        QTest::addColumn<bool>("dhcp");
        QTest::addColumn<QString>("verboDaLista"); // the read held while the editor is open
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<bool>("listaChega");
        QTest::addColumn<QString>("recusa");   // the editor's own refusal, when the check runs
        QTest::addColumn<QString>("pergunta"); // the question after the editor, when the check runs

        const QString repetido = QStringLiteral("Já existe um registro A para \"nas.empresa.lan\".");
        QTest::newRow("registro DNS: a lista chega, o nome repetido é recusado")
            << false << "estaticos-listar"
            << "nome (ex: servidor.empresa.lan)"
            << "nas.empresa.lan" << true << repetido << QString();
        QTest::newRow("registro DNS: a lista não chegou, vai")
            << false << "estaticos-listar"
            << "nome (ex: servidor.empresa.lan)"
            << "nas.empresa.lan" << false << QString() << QString();
        QTest::newRow("reserva: a lista chega, o endereço repetido é recusado")
            << true << "reserva-listar"
            << "Endereço reservado"
            << "192.168.10.20" << true << QStringLiteral("O endereço 192.168.10.20 já está reservado para \"impressora\".")
            << QString();
        QTest::newRow("reserva: a lista não chegou, vai")
            << true << "reserva-listar"
            << "Endereço reservado"
            << "192.168.10.20" << false << QString() << QString();
        QTest::newRow("reserva: as faixas chegam, o endereço fora delas é perguntado")
            << true << "config-ler"
            << "Endereço reservado"
            << "10.99.0.5" << true << QString() << QStringLiteral("Este endereço fica fora das faixas");
        QTest::newRow("reserva: as faixas não chegaram, vai")
            << true << "config-ler"
            << "Endereço reservado"
            << "10.99.0.5" << false << QString() << QString();
    }
    void reabertaConfereQuandoAListaChega()
    {
        QFETCH(bool, dhcp);
        QFETCH(QString, verboDaLista);
        QFETCH(QString, campo);
        QFETCH(QString, valor);
        QFETCH(bool, listaChega);
        QFETCH(QString, recusa);
        QFETCH(QString, pergunta);

        const QString ferramenta = dhcp ? QStringLiteral("DHCP_Server") : QStringLiteral("dns");
        eq.ferramenta(ferramenta)->redefinirEstado();
        QJsonObject estado = eq.estado(ferramenta);
        if (dhcp) {
            estado.insert(QStringLiteral("subnets"),
                          QJsonArray{QJsonObject{{"id", 1},
                                                 {"interface", "em1"},
                                                 {"network", "192.168.10.0"},
                                                 {"netmask", "255.255.255.0"},
                                                 {"range_start", "192.168.10.100"},
                                                 {"range_end", "192.168.10.200"},
                                                 {"enabled", true}}});
            estado.insert(QStringLiteral("reservas"),
                          QJsonArray{QJsonObject{{"id", 1},
                                                 {"hostname", "impressora"},
                                                 {"mac", "AA:BB:CC:00:11:22"},
                                                 {"ip", "192.168.10.20"},
                                                 {"interface", "em1"},
                                                 {"enabled", true},
                                                 {"comment", ""}},
                                     QJsonObject{{"id", 2},
                                                 {"hostname", "notebook"},
                                                 {"mac", "AA:BB:CC:00:11:33"},
                                                 {"ip", "192.168.10.30"},
                                                 {"interface", "em1"},
                                                 {"enabled", true},
                                                 {"comment", ""}}});
        } else {
            estado.insert(QStringLiteral("registros"),
                          QJsonArray{QJsonObject{{"id", 1},
                                                 {"name", "nas.empresa.lan"},
                                                 {"type", "A"},
                                                 {"address", "192.168.10.30"},
                                                 {"comment", ""},
                                                 {"enabled", true}},
                                     QJsonObject{{"id", 2},
                                                 {"name", "pc.empresa.lan"},
                                                 {"type", "A"},
                                                 {"address", "192.168.10.31"},
                                                 {"comment", ""},
                                                 {"enabled", true}}});
        }
        eq.definirEstado(ferramenta, estado);

        std::unique_ptr<zuna::Tela> tela(dhcp ? static_cast<zuna::Tela*>(new zuna::TelaDhcp) : new zuna::TelaDns);
        tela->resize(1280, 760);
        tela->show();
        tela->findChild<zuna::Abas*>()->mostrar(dhcp ? QStringLiteral("reservas") : QStringLiteral("estaticos"));
        tela->entrar();
        QVERIFY(zuna::teste::esperarSemPedidos());
        TabelaCyber* lista = dhcp ? (verboDaLista == QLatin1String("config-ler")
                                         ? tela->findChild<zuna::AbaFaixasDhcp*>()->tabela()
                                         : tela->findChild<zuna::AbaReservasDhcp*>()->tabela())
                                  : tela->findChild<zuna::AbaEstaticosDns*>()->tabela();
        QCOMPARE(lista->rowCount(), dhcp && verboDaLista == QLatin1String("config-ler") ? 1 : 2);

        // The list let go, and read again on an appliance that holds the answer.
        emit lista->listaSolta();
        eq.definirFalha(ferramenta, verboDaLista, zuna::sim::Falha::retida());
        tela->recarregar();
        QTRY_COMPARE_WITH_TIMEOUT(eq.retidas(), 1, 10000);
        eq.limparComandos();

        // The second record, refused before: its editor opens again.
        zuna::avisoNoCampo::EdicaoRecusada recusada;
        recusada.recusa = {false, QString(), QStringLiteral("recusado pelo equipamento"), QString(), true};
        UsuarioDeDialogos usuario;
        QString erro;
        usuario.responder([&](DialogoAberto& d) {
            d.preencher(campo, valor);
            if (listaChega) {
                eq.liberarRetidas();
                QVERIFY(zuna::teste::esperarSemPedidos());
            }
            if (!d.confirmar()) {
                erro = d.erro();
                d.cancelar();
            }
        });
        usuario.responder([](DialogoAberto& d) { d.cancelar(); }); // a question, when one comes
        if (dhcp) {
            zuna::dominio::dhcp::Reserva r;
            r.id = 2;
            r.hostname = QStringLiteral("notebook");
            r.mac = QStringLiteral("AA:BB:CC:00:11:33");
            r.ip = QStringLiteral("192.168.10.30");
            r.interface = QStringLiteral("em1");
            r.lido = estado.value(QLatin1String("reservas")).toArray().at(1).toObject();
            static_cast<zuna::TelaDhcp*>(tela.get())->abrirReserva(r, false, recusada);
        } else {
            zuna::dominio::dns::RegistroLocal r;
            r.id = 2;
            r.name = QStringLiteral("pc.empresa.lan");
            r.type = QStringLiteral("A");
            r.address = QStringLiteral("192.168.10.31");
            static_cast<zuna::TelaDns*>(tela.get())->abrirRegistro(r, false, recusada);
        }
        QCOMPARE(erro, recusa);
        QCOMPARE(usuario.vistos().size() > 1 ? usuario.vistos().at(1).titulo : QString(), pergunta);
        // A save waits behind the held read: it reaches the appliance once that read is let go.
        const bool vai = recusa.isEmpty() && pergunta.isEmpty();
        eq.limparFalhas();
        QVERIFY(zuna::teste::esperarSemPedidos());
        QCOMPARE(eq.linhas().filter(QStringLiteral("salvar")).size(), vai ? 1 : 0);
    }
};

ZUNA_TESTE_MAIN(tst_dhcp_dns_listas_soltas, TesteDhcpDnsListasSoltas)
#include "tst_dhcp_dns_listas_soltas.moc"
