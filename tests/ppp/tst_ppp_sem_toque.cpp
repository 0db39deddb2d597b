// Every editor of the PPP screen, opened on a seeded record that holds keys
// the client does not know and numbers the appliance stored as text, then
// confirmed without touching anything: nothing is sent, the notice line says
// so, and the record the simulated appliance keeps is the same. Edited in one
// field, a record goes with the numbers it was read with as text written as
// numbers.
#include "ApoioPpp.h"
#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/AcoesNaTabela.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "core/Sessao.h"
#include "ppp/TelaPpp.h"
#include "shell/BotaoCyber.h"
#include "shell/LinhaDeAviso.h"
#include "shell/TabelaCyber.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

#include <memory>

using zuna::TabelaCyber;
using zuna::teste::EquipamentoSimulado;
using zuna::teste::UsuarioDeDialogos;

namespace {

// Where a seeded record lives in the ppp tool's state: the group, then the
// list key (empty: the group's "config" object) and the record's id key.
struct LugarSemToque {
    QString grupo;
    QString lista;
    QString chaveDoId;
    QJsonValue id;
};

QJsonObject registroSemToque(const QJsonObject& estado, const LugarSemToque& l)
{
    const QJsonObject g = estado.value(l.grupo).toObject();
    if (l.lista.isEmpty())
        return g.value(QLatin1String("config")).toObject();
    for (const QJsonValue& v : g.value(l.lista).toArray())
        if (v.toObject().value(l.chaveDoId) == l.id)
            return v.toObject();
    return {};
}

QByteArray textoSemToque(const QJsonObject& o)
{
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

} // namespace

class TestePppSemToque : public QObject {
    Q_OBJECT
    zuna::teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;

    // `semente` alone in the group's `lista` (empty: as the group's "config").
    void semear(const QString& grupo, const QString& lista, const QJsonObject& semente)
    {
        QJsonObject estado = eq.estado(QStringLiteral("ppp"));
        QJsonObject g = estado.value(grupo).toObject();
        if (lista.isEmpty())
            g.insert(QStringLiteral("config"), semente);
        else
            g.insert(lista, QJsonArray{semente});
        estado.insert(grupo, g);
        eq.definirEstado(QStringLiteral("ppp"), estado);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(chavesDoTeste.valida());
        const QString falha = zuna::teste::ppp::iniciarEquipamento(eq);
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }
    void init() { zuna::teste::ppp::recomecar(eq); }
    void cleanupTestCase() { zuna::Sessao::instancia()->encerrar(); }

    void salvarSemMexerNaoMudaORegistro_data()
    {
        QTest::addColumn<QString>("aba");
        QTest::addColumn<QString>("grupo");
        QTest::addColumn<QString>("lista");
        QTest::addColumn<QString>("chaveDoId");
        QTest::addColumn<QByteArray>("registro");

        // A PPPoE client: MTU stored as text, an MRU apart from it, a key the
        // client does not know.
        QTest::newRow("conexão PPPoE")
            << "pppoe-client"
            << "pppoe-cliente"
            << "clientes"
            << "id"
            << QByteArray(R"({"id":7,"name":"fibra","interface":"em1","username":"loja@fibra","password":"s3nha",
                "service_name":"svc","mtu":"1480","mru":1400,"use_peer_dns":true,"add_default_route":false,
                "auto_reconnect":false,"status":"stopped","active_iface":"","vlan_provedor":"12"})");
        QTest::newRow("conexão L2TP")
            << "l2tp-client"
            << "l2tp-cliente"
            << "clientes"
            << "id"
            << QByteArray(R"({"id":5,"name":"matriz","server":"vpn.example","username":"filial","password":"p4ss",
                "ipsec_secret":"segredo-ipsec","route_default":false,"status":"stopped","active_iface":"",
                "opcoes_extras":{"mtu":1400}})");
        QTest::newRow("faixa de endereços")
            << "psrv-pools"
            << "pppoe-servidor"
            << "pools"
            << "id" << QByteArray(R"({"id":31,"name":"clientes","range_start":"10.10.0.10","range_end":"10.10.0.250",
                "comment":"bairro","vlan":7})");
        // A profile: session timeout stored as text, idle timeout as a number.
        QTest::newRow("perfil") << "psrv-profiles"
                                << "pppoe-servidor"
                                << "profiles"
                                << "id" << QByteArray(R"({"id":41,"name":"residencial","local_address":"10.10.0.1",
                "remote_address_pool":"clientes","dns_primary":"1.1.1.1","dns_secondary":"",
                "rate_limit_up":"10M","rate_limit_down":"50M","session_timeout":"3600","idle_timeout":600,
                "comment":"","qos":"ouro"})");
        QTest::newRow("usuário que disca")
            << "psrv-secrets"
            << "pppoe-servidor"
            << "secrets"
            << "id" << QByteArray(R"({"id":51,"username":"ana.silva","password":"senha-ana","profile":"residencial",
                "remote_address":"","caller_id":"","comment":"apto 3","disabled":false,"plano":"A"})");
        // A PPPoE server: the session cap stored as text, keys the client does not know.
        QTest::newRow("servidor PPPoE")
            << "psrv-servers"
            << "pppoe-servidor"
            << "servers"
            << "interface" << QByteArray(R"({"interface":"em1","enabled":true,"service_name":"zuna","ac_name":"zuna-ac",
                "default_profile":"residencial","max_sessions":"200","mtu":1480,"mru":1480,"mrru":0,
                "auth_pap":false,"auth_chap":true,"auth_mschap":true,"keepalive":30,"dns_primary":"1.1.1.1",
                "dns_secondary":"","one_session_per_user":false,"proxy_arp":false,"tcp_mss_fix":false,
                "console_port":0,"vlan":"100","radius":{"servidor":"10.0.0.5"}})");
        // The L2TP server: the port stored as text, a key the client does not know.
        QTest::newRow("servidor L2TP")
            << "lsrv-config"
            << "l2tp-servidor" << QString() << QString()
            << QByteArray(R"({"enabled":true,"load_on_boot":true,"listen_address":"","listen_port":"1701",
                "default_profile":"remoto","max_sessions":100,"mtu":1460,"mru":1460,"auth_pap":false,
                "auth_chap":true,"auth_mschap":true,"auth_mschapv2":true,"keepalive":30,
                "dns_primary":"172.16.50.1","dns_secondary":"","proxy_arp":true,"tcp_mss_fix":true,
                "l2tp_hello_interval":60,"l2tp_length_bit":false,"l2tp_hidden_avps":false,
                "ipsec_enabled":true,"ipsec_psk":"segredo-do-servidor-l2tp","nat_traversal":"force"})");
    }
    void salvarSemMexerNaoMudaORegistro()
    {
        QFETCH(QString, aba);
        QFETCH(QString, grupo);
        QFETCH(QString, lista);
        QFETCH(QString, chaveDoId);
        QFETCH(QByteArray, registro);
        const QJsonObject semente = zuna::teste::ppp::objetoDe(registro.constData());
        const LugarSemToque lugar{grupo, lista, chaveDoId, semente.value(chaveDoId)};
        semear(grupo, lista, semente);
        const QByteArray antes = textoSemToque(registroSemToque(eq.estado(QStringLiteral("ppp")), lugar));
        QVERIFY(!antes.isEmpty() && antes != "{}");

        auto tela = zuna::teste::ppp::abrirTelaPpp(aba);
        QVERIFY(zuna::teste::esperarSemPedidos());
        eq.limparComandos();

        UsuarioDeDialogos usuario;
        for (int i = 0; i < 4; ++i) // the editor, then any warning after it
            usuario.confirmar();
        if (lista.isEmpty()) {
            auto* salvar =
                zuna::teste::ppp::widgetDaAba<zuna::BotaoCyber>(tela.get(), aba, QStringLiteral("botaoSalvarL2tp"));
            QVERIFY(salvar);
            QVERIFY(salvar->isEnabled());
            salvar->click();
        } else {
            auto* tabela = zuna::teste::ppp::widgetDaAba<TabelaCyber>(tela.get(), aba);
            QVERIFY(tabela);
            QCOMPARE(tabela->rowCount(), 1);
            QVERIFY(zuna::teste::acionarNaTabela(tabela, 0, QStringLiteral("editar")));
        }
        if (!lista.isEmpty())
            QTRY_VERIFY_WITH_TIMEOUT(!usuario.vistos().isEmpty(), 10000);
        QVERIFY(zuna::teste::esperarSemPedidos());
        if (!lista.isEmpty()) {
            QCOMPARE(usuario.vistos().size(), 1); // no question after the editor either
            QVERIFY2(usuario.vistos().constFirst().aceito, "o editor não aceitou os valores como estavam");
        } else {
            QVERIFY(usuario.vistos().isEmpty());
        }
        QVERIFY2(eq.linhas().filter(QStringLiteral("salvar")).isEmpty(), qPrintable(eq.linhas().join('\n')));
        QCOMPARE(tela->linhaDeAviso()->texto(), zuna::dominio::kNadaMudou);
        QCOMPARE(textoSemToque(registroSemToque(eq.estado(QStringLiteral("ppp")), lugar)), antes);
    }

    // A record stored with numbers as text, edited in one text field: one
    // save, and the appliance keeps those numbers as numbers.
    void umaMudancaEscreveNumeros_data()
    {
        QTest::addColumn<QString>("aba");
        QTest::addColumn<QString>("grupo");
        QTest::addColumn<QString>("lista");
        QTest::addColumn<QString>("chaveDoId");
        QTest::addColumn<QByteArray>("registro");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QJsonObject>("esperado"); // keys the stored record holds afterwards

        QTest::newRow("conexão PPPoE")
            << "pppoe-client"
            << "pppoe-cliente"
            << "clientes"
            << "id"
            << QByteArray(R"({"id":7,"name":"fibra","interface":"em1","username":"loja@fibra","password":"s3nha",
                "service_name":"svc","mtu":"1480","mru":"1480","use_peer_dns":true,"add_default_route":false,
                "auto_reconnect":false,"status":"stopped","active_iface":""})")
            << "nome (ex: link da fibra)" << QJsonObject{{"mtu", 1480}, {"mru", 1480}, {"name", "outro"}};
        QTest::newRow("perfil") << "psrv-profiles"
                                << "pppoe-servidor"
                                << "profiles"
                                << "id" << QByteArray(R"({"id":41,"name":"residencial","local_address":"10.10.0.1",
                "remote_address_pool":"","dns_primary":"1.1.1.1","dns_secondary":"",
                "rate_limit_up":"10M","rate_limit_down":"50M","session_timeout":"3600","idle_timeout":"600",
                "comment":""})")
                                << "Comentário"
                                << QJsonObject{{"session_timeout", 3600}, {"idle_timeout", 600}, {"comment", "outro"}};
        QTest::newRow("servidor PPPoE")
            << "psrv-servers"
            << "pppoe-servidor"
            << "servers"
            << "interface" << QByteArray(R"({"interface":"em1","enabled":true,"service_name":"zuna","ac_name":"zuna-ac",
                "default_profile":"","max_sessions":"200","mtu":"1480","mru":1480,"mrru":0,
                "auth_pap":false,"auth_chap":true,"auth_mschap":true,"keepalive":"30","dns_primary":"1.1.1.1",
                "dns_secondary":"","one_session_per_user":false,"proxy_arp":false,"tcp_mss_fix":false,
                "console_port":0})")
            << "Nome do serviço"
            << QJsonObject{{"max_sessions", 200}, {"mtu", 1480}, {"keepalive", 30}, {"service_name", "outro"}};
    }
    void umaMudancaEscreveNumeros()
    {
        QFETCH(QString, aba);
        QFETCH(QString, grupo);
        QFETCH(QString, lista);
        QFETCH(QString, chaveDoId);
        QFETCH(QByteArray, registro);
        QFETCH(QString, campo);
        QFETCH(QJsonObject, esperado);
        const QJsonObject semente = zuna::teste::ppp::objetoDe(registro.constData());
        const LugarSemToque lugar{grupo, lista, chaveDoId, semente.value(chaveDoId)};
        semear(grupo, lista, semente);

        auto tela = zuna::teste::ppp::abrirTelaPpp(aba);
        QVERIFY(zuna::teste::esperarSemPedidos());
        eq.limparComandos();
        UsuarioDeDialogos usuario;
        usuario.responder([&campo](zuna::teste::DialogoAberto& d) {
            d.preencher(campo, QStringLiteral("outro"));
            QVERIFY2(d.confirmar(), qPrintable(d.erro()));
        });
        for (int i = 0; i < 3; ++i) // any question after it
            usuario.confirmar();
        auto* tabela = zuna::teste::ppp::widgetDaAba<TabelaCyber>(tela.get(), aba);
        QVERIFY(tabela);
        QCOMPARE(tabela->rowCount(), 1);
        QVERIFY(zuna::teste::acionarNaTabela(tabela, 0, QStringLiteral("editar")));
        QTRY_VERIFY_WITH_TIMEOUT(!usuario.vistos().isEmpty(), 10000);
        QVERIFY(zuna::teste::esperarSemPedidos());
        QCOMPARE(eq.linhas().filter(QStringLiteral("salvar")).size(), 1);
        const QJsonObject depois = registroSemToque(eq.estado(QStringLiteral("ppp")), lugar);
        for (auto it = esperado.begin(); it != esperado.end(); ++it)
            QVERIFY2(depois.value(it.key()) == it.value(), qPrintable(it.key() + QStringLiteral(": ") + textoSemToque(depois)));
    }
};

#include "principal/RegistroDeTestes.h"
#include "tst_ppp_sem_toque.moc"
ZUNA_TESTE_MAIN(tst_ppp_sem_toque, TestePppSemToque)
