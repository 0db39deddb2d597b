// The PPP tool's calls against the simulated appliance: every command line
// exactly as the appliance receives it, secrets only on standard input, the
// change-reply rule, the readers' defaults, round trips through the simulated
// tool and a read-only login.

#include "ApoioPpp.h"
#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "core/Sessao.h"
#include "ppp/Ppp.h"

#include "principal/RegistroDeTestes.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

#include <functional>

using zuna::teste::EquipamentoSimulado;
namespace ppp = zuna::dominio::ppp;

using zuna::teste::ppp::compacto;
using zuna::teste::ppp::objetoDe;

namespace {

QString linha(const char* resto)
{
    return QStringLiteral("'/opt/zuna/bin/ppp' ") + QString::fromUtf8(resto);
}

struct Resultado {
    bool chegou = false;
    bool ok = false;
    QString mensagem;
    QString erro;
};

// Any call of the module; `pronto` runs once its callback has been called.
using Chamada = std::function<void(const QObject*, std::function<void()> pronto)>;
using Alteracao = std::function<void(const QObject*, ppp::AoConcluir)>;

Chamada deAlteracao(Alteracao a)
{
    return [a](const QObject* c, std::function<void()> pronto) {
        a(c, [pronto](bool, const QString&, const QString&) { pronto(); });
    };
}

template <typename T> Chamada deLeitura(std::function<void(const QObject*, ppp::AoLerLista<T>)> pedir)
{
    return [pedir](const QObject* c, std::function<void()> pronto) {
        pedir(c, [pronto](bool, const QList<T>&, const QString&) { pronto(); });
    };
}

// Secrets of the seed and of the records the tests save.
const QStringList kSegredos{QStringLiteral("senha-provedor-a"), QStringLiteral("senha-l2tp"),
                            QStringLiteral("segredo-ipsec"),    QStringLiteral("senha-ana"),
                            QStringLiteral("S3nh@ nova"),       QStringLiteral("Segr3do-IPsec"),
                            QStringLiteral("senha-do-joao")};

ppp::ClientePppoe clientePppoe()
{
    ppp::ClientePppoe c;
    c.nome = QStringLiteral(" casa ");
    c.placa = QStringLiteral("em0");
    c.usuario = QStringLiteral("joao@provedor");
    c.senha = QStringLiteral(" S3nh@ nova");
    c.nomeDoServico = QStringLiteral("fibra");
    c.mtu = 1480;
    c.mru = 1480;
    c.usarDnsDoProvedor = false;
    return c;
}

ppp::ClienteL2tp clienteL2tp()
{
    ppp::ClienteL2tp c;
    c.nome = QStringLiteral("filial");
    c.servidor = QStringLiteral("vpn.example.com");
    c.usuario = QStringLiteral("zuna");
    c.senha = QStringLiteral("S3nh@ nova");
    c.segredoIpsec = QStringLiteral("Segr3do-IPsec");
    c.rotaPadrao = false;
    return c;
}

ppp::PoolDeEnderecos poolNovo()
{
    ppp::PoolDeEnderecos p;
    p.nome = QStringLiteral(" o'brien ");
    p.inicio = QStringLiteral(" 10.9.0.1");
    p.fim = QStringLiteral("10.9.0.9 ");
    p.comentario = QStringLiteral(" teste ");
    return p;
}

ppp::PerfilDeAcesso perfilNovo()
{
    ppp::PerfilDeAcesso p;
    p.nome = QStringLiteral(" rapido ");
    p.enderecoLocal = QStringLiteral(" 10.9.0.254 ");
    p.faixa = QStringLiteral(" o'brien ");
    p.dnsPrimario = QStringLiteral(" 1.1.1.1");
    p.dnsSecundario = QStringLiteral("9.9.9.9 ");
    p.limiteDeSubida = QStringLiteral(" 5M ");
    p.limiteDeDescida = QStringLiteral(" 20M ");
    p.tempoDeSessao = 3600;
    p.tempoOcioso = 300;
    p.comentario = QStringLiteral(" x ");
    return p;
}

ppp::UsuarioQueDisca usuarioNovo()
{
    ppp::UsuarioQueDisca u;
    u.usuario = QStringLiteral(" joao ");
    u.senha = QStringLiteral(" senha-do-joao ");
    u.perfil = QStringLiteral(" rapido ");
    u.enderecoRemoto = QStringLiteral(" 10.9.0.5 ");
    u.idDoChamador = QStringLiteral(" 00:11:22:33:44:55 ");
    u.comentario = QStringLiteral(" sala 2 ");
    u.desativado = true;
    return u;
}

} // namespace

Q_DECLARE_METATYPE(Chamada)
#include "principal/MetatiposDeTeste.h"

class TestePppPedidos : public QObject {
    Q_OBJECT

    zuna::teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;

    void mudarEstado(const std::function<void(QJsonObject&)>& mudar)
    {
        eq.ferramenta(QStringLiteral("ppp"))->alterarEstado(mudar);
    }

    void fixarResposta(const QString& grupoEVerbo, const QJsonObject& dados)
    {
        zuna::teste::ppp::fixarResposta(eq, grupoEVerbo, dados);
    }

    QJsonArray listaNoEstado(const char* grupo, const char* chave)
    {
        return eq.estado(QStringLiteral("ppp"))
            .value(QLatin1String(grupo))
            .toObject()
            .value(QLatin1String(chave))
            .toArray();
    }

    void esperar(const Chamada& chamada)
    {
        bool chegou = false;
        chamada(this, [&chegou] { chegou = true; });
        QTRY_VERIFY_WITH_TIMEOUT(chegou, 10000);
    }

    Resultado alterar(const Alteracao& a)
    {
        Resultado r;
        a(this, [&r](bool ok, const QString& mensagem, const QString& erro) { r = {true, ok, mensagem, erro}; });
        [&] { QTRY_VERIFY_WITH_TIMEOUT(r.chegou, 10000); }();
        return r;
    }

    template <typename T>
    std::tuple<bool, QList<T>, QString> ler(const std::function<void(const QObject*, ppp::AoLerLista<T>)>& pedir)
    {
        bool chegou = false;
        std::tuple<bool, QList<T>, QString> saida;
        pedir(this, [&](bool ok, const QList<T>& l, const QString& erro) {
            chegou = true;
            saida = {ok, l, erro};
        });
        [&] { QTRY_VERIFY_WITH_TIMEOUT(chegou, 10000); }();
        return saida;
    }

    // No secret was ever on a command line the appliance received.
    void semSegredosNoRegistro()
    {
        for (const QString& l : eq.linhas())
            for (const QString& s : kSegredos)
                QVERIFY2(!l.contains(s), qPrintable(l));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(chavesDoTeste.valida());
        const QString falha = zuna::teste::ppp::iniciarEquipamento(eq);
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
    }
    void cleanupTestCase() { zuna::Sessao::instancia()->encerrar(); }
    void init() { zuna::teste::ppp::recomecar(eq); }
    void cleanup() { semSegredosNoRegistro(); }

    // Every verb of the module, for both families: the exact line received.
    void linhas_data()
    {
        QTest::addColumn<Chamada>("chamada");
        QTest::addColumn<QString>("esperada");
        using ppp::Familia;
        auto alt = [](const char* nome, Alteracao a, const char* resto) {
            QTest::newRow(nome) << deAlteracao(std::move(a)) << linha(resto);
        };
        // Clients.
        QTest::newRow("pppoe listar") << deLeitura<ppp::ClientePppoe>(&ppp::pedirClientesPppoe)
                                      << linha("'pppoe-cliente' 'listar'");
        alt(
            "pppoe salvar", [](auto c, auto cb) { ppp::salvarClientePppoe(c, clientePppoe(), cb); },
            "'pppoe-cliente' 'salvar' -");
        alt(
            "pppoe remover", [](auto c, auto cb) { ppp::removerClientePppoe(c, 7, cb); },
            "'pppoe-cliente' 'remover' '7'");
        alt(
            "pppoe ativar", [](auto c, auto cb) { ppp::ativarClientePppoe(c, 7, true, cb); },
            "'pppoe-cliente' 'ativar' '7'");
        alt(
            "pppoe desativar", [](auto c, auto cb) { ppp::ativarClientePppoe(c, 7, false, cb); },
            "'pppoe-cliente' 'desativar' '7'");
        alt(
            "pppoe id negativo", [](auto c, auto cb) { ppp::removerClientePppoe(c, -12, cb); },
            "'pppoe-cliente' 'remover' '-12'");
        QTest::newRow("l2tp listar") << deLeitura<ppp::ClienteL2tp>(&ppp::pedirClientesL2tp)
                                     << linha("'l2tp-cliente' 'listar'");
        alt(
            "l2tp salvar", [](auto c, auto cb) { ppp::salvarClienteL2tp(c, clienteL2tp(), cb); },
            "'l2tp-cliente' 'salvar' -");
        alt(
            "l2tp remover", [](auto c, auto cb) { ppp::removerClienteL2tp(c, 1234567, cb); },
            "'l2tp-cliente' 'remover' '1234567'");
        alt(
            "l2tp ativar", [](auto c, auto cb) { ppp::ativarClienteL2tp(c, 2, true, cb); },
            "'l2tp-cliente' 'ativar' '2'");
        alt(
            "l2tp desativar", [](auto c, auto cb) { ppp::ativarClienteL2tp(c, 2, false, cb); },
            "'l2tp-cliente' 'desativar' '2'");

        // Pools, profiles and dial-in users, by family (any non-zero value is L2TP).
        const QList<std::pair<Familia, const char*>> familias{
            {Familia::Pppoe, "pppoe-servidor"}, {Familia::L2tp, "l2tp-servidor"}, {Familia(2), "l2tp-servidor"}};
        for (const auto& [f, grupo] : familias) {
            const QByteArray g(grupo);
            const QByteArray rotulo = g + QByteArray(f == Familia(2) ? " (2)" : "");
            auto nome = [&](const char* oque) { return QByteArray(rotulo + ' ' + oque); };
            auto resto = [&](const char* r) { return QByteArray('\'' + g + "' " + r); };
            const Familia fam = f;
            QTest::newRow(nome("pools-ler"))
                << deLeitura<ppp::PoolDeEnderecos>([fam](auto c, auto cb) { ppp::pedirPools(c, fam, cb); })
                << linha(resto("'pools-ler'"));
            alt(
                nome("pool-salvar"), [fam](auto c, auto cb) { ppp::salvarPool(c, fam, poolNovo(), cb); },
                resto(
                    R"('pool-salvar' '{"comment":"teste","id":0,"name":"o'\''brien","range_end":"10.9.0.9","range_start":"10.9.0.1"}')"));
            alt(
                nome("pool-remover"), [fam](auto c, auto cb) { ppp::removerPool(c, fam, 1, cb); },
                resto("'pool-remover' '1'"));
            QTest::newRow(nome("profiles-ler"))
                << deLeitura<ppp::PerfilDeAcesso>([fam](auto c, auto cb) { ppp::pedirPerfis(c, fam, cb); })
                << linha(resto("'profiles-ler'"));
            alt(
                nome("profile-salvar"), [fam](auto c, auto cb) { ppp::salvarPerfil(c, fam, perfilNovo(), cb); },
                resto(
                    R"('profile-salvar' '{"comment":"x","dns_primary":"1.1.1.1","dns_secondary":"9.9.9.9","id":0,"idle_timeout":300,"local_address":"10.9.0.254","name":"rapido","rate_limit_down":"20M","rate_limit_up":"5M","remote_address_pool":"o'\''brien","session_timeout":3600}')"));
            alt(
                nome("profile-remover"), [fam](auto c, auto cb) { ppp::removerPerfil(c, fam, 3, cb); },
                resto("'profile-remover' '3'"));
            QTest::newRow(nome("secrets-ler"))
                << deLeitura<ppp::UsuarioQueDisca>([fam](auto c, auto cb) { ppp::pedirUsuariosQueDiscam(c, fam, cb); })
                << linha(resto("'secrets-ler'"));
            alt(
                nome("secret-salvar"),
                [fam](auto c, auto cb) { ppp::salvarUsuarioQueDisca(c, fam, usuarioNovo(), cb); },
                resto("'secret-salvar' -"));
            alt(
                nome("secret-remover"), [fam](auto c, auto cb) { ppp::removerUsuarioQueDisca(c, fam, 12, cb); },
                resto("'secret-remover' '12'"));
        }
    }
    void linhas()
    {
        QFETCH(Chamada, chamada);
        QFETCH(QString, esperada);
        esperar(chamada);
        QCOMPARE(eq.linhas(), QStringList{esperada});
    }

    // What the standard-input saves carried, as the simulated tool stored it:
    // texts trimmed where the record says so, passwords exactly as typed.
    void documentosNaEntrada()
    {
        QVERIFY(alterar([](auto c, auto cb) { ppp::salvarClientePppoe(c, clientePppoe(), cb); }).ok);
        QVERIFY(alterar([](auto c, auto cb) { ppp::salvarClienteL2tp(c, clienteL2tp(), cb); }).ok);
        QVERIFY(alterar([](auto c, auto cb) { ppp::salvarUsuarioQueDisca(c, ppp::L2tp, usuarioNovo(), cb); }).ok);
        QCOMPARE(eq.linhas(),
                 (QStringList{linha("'pppoe-cliente' 'salvar' -"), linha("'l2tp-cliente' 'salvar' -"),
                              linha("'l2tp-servidor' 'secret-salvar' -")}));

        QJsonObject pppoe = listaNoEstado("pppoe-cliente", "clientes").last().toObject();
        QCOMPARE(pppoe.value(QLatin1String("id")).toInt(), 5); // the tool's next id
        for (const char* c : {"id", "status", "active_iface"})
            pppoe.remove(QLatin1String(c));
        QCOMPARE(
            compacto(pppoe),
            QByteArray(R"({"add_default_route":true,"auto_reconnect":true,"interface":"em0","mru":1480,"mtu":1480,)"
                       R"("name":" casa ","password":" S3nh@ nova","service_name":"fibra","use_peer_dns":false,)"
                       R"("username":"joao@provedor"})"));
        QJsonObject l2tp = listaNoEstado("l2tp-cliente", "clientes").last().toObject();
        for (const char* c : {"id", "status", "active_iface"})
            l2tp.remove(QLatin1String(c));
        QCOMPARE(compacto(l2tp),
                 QByteArray(R"({"ipsec_secret":"Segr3do-IPsec","name":"filial","password":"S3nh@ nova",)"
                            R"("route_default":false,"server":"vpn.example.com","username":"zuna"})"));
        QJsonObject usuario = listaNoEstado("l2tp-servidor", "secrets").last().toObject();
        usuario.remove(QLatin1String("id"));
        QCOMPARE(compacto(usuario),
                 QByteArray(R"({"caller_id":"00:11:22:33:44:55","comment":"sala 2","disabled":true,)"
                            R"("password":" senha-do-joao ","profile":"rapido","remote_address":"10.9.0.5",)"
                            R"("username":"joao"})"));
        // The other family is untouched.
        QCOMPARE(listaNoEstado("pppoe-servidor", "secrets").size(), 5);
    }

    // The one rule from a change reply to the callback.
    void respostaDeAlteracao_data()
    {
        QTest::addColumn<QJsonObject>("dados");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("mensagem de texto")
            << objetoDe(R"({"mensagem":"Feito <b>já</b> %1."})") << "Feito <b>já</b> %1.";
        QTest::newRow("mensagem vazia") << objetoDe(R"({"mensagem":""})") << "";
        QTest::newRow("mensagem numérica") << objetoDe(R"({"mensagem":5})") << "Conexão desativada.";
        QTest::newRow("mensagem nula") << objetoDe(R"({"mensagem":null})") << "Conexão desativada.";
        QTest::newRow("sem mensagem") << QJsonObject() << "Conexão desativada.";
    }
    void respostaDeAlteracao()
    {
        QFETCH(QJsonObject, dados);
        fixarResposta(QStringLiteral("pppoe-cliente desativar"), dados);
        const Resultado r = alterar([](auto c, auto cb) { ppp::ativarClientePppoe(c, 1, false, cb); });
        QVERIFY(r.ok);
        QTEST(r.mensagem, "mensagem");
        QCOMPARE(r.erro, QString());
    }

    // Without "mensagem" each change gives its own success text.
    void textosDeSucesso_data()
    {
        QTest::addColumn<Alteracao>("alteracao");
        QTest::addColumn<QString>("texto");
        QTest::newRow("salvar pppoe") << Alteracao([](auto c, auto cb) {
            ppp::salvarClientePppoe(c, clientePppoe(), cb);
        }) << "Conexão salva.";
        QTest::newRow("remover pppoe") << Alteracao([](auto c, auto cb) { ppp::removerClientePppoe(c, 3, cb); })
                                       << "Conexão removida.";
        QTest::newRow("ativar pppoe") << Alteracao([](auto c, auto cb) { ppp::ativarClientePppoe(c, 3, true, cb); })
                                      << "Conexão ativada.";
        QTest::newRow("salvar l2tp") << Alteracao([](auto c, auto cb) { ppp::salvarClienteL2tp(c, clienteL2tp(), cb); })
                                     << "Conexão salva.";
        QTest::newRow("remover l2tp") << Alteracao([](auto c, auto cb) { ppp::removerClienteL2tp(c, 2, cb); })
                                      << "Conexão removida.";
        QTest::newRow("ativar l2tp") << Alteracao([](auto c, auto cb) { ppp::ativarClienteL2tp(c, 2, true, cb); })
                                     << "Conexão ativada.";
        QTest::newRow("desativar l2tp") << Alteracao([](auto c, auto cb) { ppp::ativarClienteL2tp(c, 1, false, cb); })
                                        << "Conexão desativada.";
        QTest::newRow("salvar faixa") << Alteracao([](auto c, auto cb) {
            ppp::salvarPool(c, ppp::Pppoe, poolNovo(), cb);
        }) << "Faixa salva.";
        QTest::newRow("remover faixa") << Alteracao([](auto c, auto cb) { ppp::removerPool(c, ppp::Pppoe, 2, cb); })
                                       << "Faixa removida.";
        QTest::newRow("salvar perfil") << Alteracao([](auto c, auto cb) {
            ppp::salvarPerfil(c, ppp::L2tp, perfilNovo(), cb);
        }) << "Perfil salvo.";
        QTest::newRow("remover perfil") << Alteracao([](auto c, auto cb) { ppp::removerPerfil(c, ppp::Pppoe, 4, cb); })
                                        << "Perfil removido.";
        QTest::newRow("salvar usuário") << Alteracao([](auto c, auto cb) {
            ppp::salvarUsuarioQueDisca(c, ppp::Pppoe, usuarioNovo(), cb);
        }) << "Usuário salvo.";
        QTest::newRow("remover usuário") << Alteracao([](auto c, auto cb) {
            ppp::removerUsuarioQueDisca(c, ppp::L2tp, 3, cb);
        }) << "Usuário removido.";
    }
    void textosDeSucesso()
    {
        QFETCH(Alteracao, alteracao);
        mudarEstado([](QJsonObject& e) { e.insert(QStringLiteral("sem_mensagem"), true); });
        const Resultado r = alterar(alteracao);
        QVERIFY2(r.ok, qPrintable(r.erro));
        QTEST(r.mensagem, "texto");
    }

    // A refused change: empty message and the tool's error unchanged, whatever its code.
    void alteracaoRecusada()
    {
        eq.definirFalha(QStringLiteral("ppp"), QStringLiteral("l2tp-servidor"),
                        zuna::sim::Falha::okFalso(QStringLiteral("ocupado"), QStringLiteral("Serviço <ocupado> %1.")));
        const Resultado r = alterar([](auto c, auto cb) { ppp::removerPool(c, ppp::L2tp, 1, cb); });
        QVERIFY(!r.ok);
        QCOMPARE(r.mensagem, QString());
        QCOMPARE(r.erro, QStringLiteral("Serviço <ocupado> %1."));

        // An unknown id is the tool's refusal.
        const Resultado r2 = alterar([](auto c, auto cb) { ppp::removerClientePppoe(c, 99, cb); });
        QVERIFY(!r2.ok);
        QCOMPARE(r2.erro, QStringLiteral("Registro 99 não encontrado."));
        const Resultado r3 = alterar([](auto c, auto cb) {
            ppp::ClienteL2tp l = clienteL2tp();
            l.id = 42;
            ppp::salvarClienteL2tp(c, l, cb);
        });
        QVERIFY(!r3.ok);
        QCOMPARE(r3.erro, QStringLiteral("Registro 42 não encontrado."));
    }

    // PPPoE client objects: the defaults of a reply differ from a new record's.
    void leituraPppoe_data()
    {
        QTest::addColumn<QJsonObject>("objeto");
        QTest::addColumn<int>("mtu");
        QTest::addColumn<bool>("bandeiras"); // use_peer_dns, add_default_route, auto_reconnect
        QTest::addColumn<bool>("temConectado");
        QTest::addColumn<bool>("conectado");
        QTest::newRow("completo") << objetoDe(R"({"id":9,"name":"n","mtu":1400,"use_peer_dns":true,
            "add_default_route":true,"auto_reconnect":true,"conectado":true})")
                                  << 1400 << true << true << true;
        QTest::newRow("vazio") << QJsonObject() << 1492 << false << false << false;
        QTest::newRow("mtu decimal") << objetoDe(R"({"mtu":1480.5})") << 1492 << false << false << false;
        QTest::newRow("mtu número em texto") << objetoDe(R"({"mtu":"1480"})") << 1480 << false << false << false;
        QTest::newRow("mtu texto") << objetoDe(R"({"mtu":"grande"})") << 1492 << false << false << false;
        QTest::newRow("bandeiras em texto") << objetoDe(R"({"use_peer_dns":"true","add_default_route":1,
            "auto_reconnect":"ON","conectado":"sim"})")
                                            << 1492 << true << true << true;
        // A "conectado" that says neither word is no answer: the status
        // decides. (A setting's flag that says neither leaves the connection
        // out, counted.)
        QTest::newRow("conectado ilegível, bandeira nula")
            << objetoDe(R"({"auto_reconnect":null,"conectado":"quase"})") << 1492 << false << false << false;
        QTest::newRow("conectado falso") << objetoDe(R"({"conectado":false})") << 1492 << false << true << false;
    }
    void leituraPppoe()
    {
        QFETCH(QJsonObject, objeto);
        if (!objeto.contains(QLatin1String("id")))
            objeto.insert(QStringLiteral("id"), 1); // a connection without an id is no row
        fixarResposta(QStringLiteral("pppoe-cliente listar"),
                      QJsonObject{{QStringLiteral("clientes"), QJsonArray{objeto}}});
        const auto [ok, lista, erro] = ler<ppp::ClientePppoe>(&ppp::pedirClientesPppoe);
        QVERIFY(ok);
        QCOMPARE(lista.size(), 1);
        const ppp::ClientePppoe& c = lista.first();
        QTEST(c.mtu, "mtu");
        QCOMPARE(c.mru, 1492);
        QTEST(c.usarDnsDoProvedor, "bandeiras");
        QTEST(c.rotaPadrao, "bandeiras");
        QTEST(c.reconectar, "bandeiras");
        QTEST(c.temConectado, "temConectado");
        QTEST(c.conectado, "conectado");
    }

    void leituraL2tp_data()
    {
        QTest::addColumn<QJsonObject>("objeto");
        QTest::addColumn<bool>("rotaPadrao");
        QTest::newRow("sem route_default") << QJsonObject() << true;
        QTest::newRow("route_default nulo") << objetoDe(R"({"route_default":null})") << false;
        QTest::newRow("route_default texto") << objetoDe(R"({"route_default":"true"})") << true;
        QTest::newRow("route_default verdadeiro") << objetoDe(R"({"route_default":true})") << true;
        QTest::newRow("route_default falso") << objetoDe(R"({"route_default":false})") << false;
    }
    void leituraL2tp()
    {
        QFETCH(QJsonObject, objeto);
        objeto.insert(QStringLiteral("id"), 1); // a connection without an id is no row
        fixarResposta(QStringLiteral("l2tp-cliente listar"),
                      QJsonObject{{QStringLiteral("clientes"), QJsonArray{objeto}}});
        const auto [ok, lista, erro] = ler<ppp::ClienteL2tp>(&ppp::pedirClientesL2tp);
        QVERIFY(ok);
        QCOMPARE(lista.size(), 1);
        QTEST(lista.first().rotaPadrao, "rotaPadrao");
    }

    // The list keys: the client lists require theirs, the server lists do not.
    void chavesDasListas_data()
    {
        QTest::addColumn<QString>("verbo");
        QTest::addColumn<QJsonObject>("dados");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("tamanho");
        QTest::addColumn<QString>("erro");
        const QString pppoe = QStringLiteral("Não consegui ler as conexões PPPoE.");
        const QString l2tp = QStringLiteral("Não consegui ler as conexões L2TP.");
        QTest::newRow("pppoe sem clientes") << "pppoe-cliente listar" << QJsonObject() << false << 0 << pppoe;
        // Connections keyed by id are those connections.
        QTest::newRow("pppoe clientes objeto")
            << "pppoe-cliente listar" << objetoDe(R"({"clientes":{"a":{"id":1,"name":"a"},"b":{"id":2}}})") << true << 2
            << "";
        QTest::newRow("pppoe clientes objeto de números")
            << "pppoe-cliente listar" << objetoDe(R"({"clientes":{"a":1}})") << false << 0 << pppoe;
        QTest::newRow("pppoe clientes vazio")
            << "pppoe-cliente listar" << objetoDe(R"({"clientes":[]})") << true << 0 << "";
        // Elements, none with an id: a failed read, never an empty list.
        QTest::newRow("pppoe elemento não objeto")
            << "pppoe-cliente listar" << objetoDe(R"({"clientes":[3,"x",{}]})") << false << 0 << pppoe;
        QTest::newRow("l2tp sem clientes") << "l2tp-cliente listar" << QJsonObject() << false << 0 << l2tp;
        QTest::newRow("l2tp clientes texto")
            << "l2tp-cliente listar" << objetoDe(R"({"clientes":"[]"})") << false << 0 << l2tp;
        QTest::newRow("pools ausente") << "pppoe-servidor pools-ler" << QJsonObject() << true << 0 << "";
        QTest::newRow("pools objeto") << "pppoe-servidor pools-ler" << objetoDe(R"({"pools":{"a":1}})") << false << 0
                                      << QStringLiteral("O equipamento respondeu sem os dados esperados.");
        QTest::newRow("profiles ausente") << "l2tp-servidor profiles-ler" << QJsonObject() << true << 0 << "";
        QTest::newRow("profiles número") << "l2tp-servidor profiles-ler" << objetoDe(R"({"profiles":3})") << false << 0
                                         << QStringLiteral("O equipamento respondeu sem os dados esperados.");
        QTest::newRow("secrets ausente") << "pppoe-servidor secrets-ler" << QJsonObject() << true << 0 << "";
        QTest::newRow("secrets nulo") << "pppoe-servidor secrets-ler" << objetoDe(R"({"secrets":null})") << true << 0
                                      << "";
        QTest::newRow("secrets não objeto") << "pppoe-servidor secrets-ler" << objetoDe(R"({"secrets":[1,2]})") << false
                                            << 0 << QStringLiteral("O equipamento respondeu sem os dados esperados.");
    }
    void chavesDasListas()
    {
        QFETCH(QString, verbo);
        QFETCH(QJsonObject, dados);
        fixarResposta(verbo, dados);
        bool ok = false;
        qsizetype tamanho = -1;
        QString erro;
        if (verbo.startsWith(QLatin1String("pppoe-cliente"))) {
            const auto [o, l, e] = ler<ppp::ClientePppoe>(&ppp::pedirClientesPppoe);
            ok = o, tamanho = l.size(), erro = e;
        } else if (verbo.startsWith(QLatin1String("l2tp-cliente"))) {
            const auto [o, l, e] = ler<ppp::ClienteL2tp>(&ppp::pedirClientesL2tp);
            ok = o, tamanho = l.size(), erro = e;
        } else if (verbo.endsWith(QLatin1String("pools-ler"))) {
            const auto [o, l, e] =
                ler<ppp::PoolDeEnderecos>([](auto c, auto cb) { ppp::pedirPools(c, ppp::Pppoe, cb); });
            ok = o, tamanho = l.size(), erro = e;
        } else if (verbo.endsWith(QLatin1String("profiles-ler"))) {
            const auto [o, l, e] =
                ler<ppp::PerfilDeAcesso>([](auto c, auto cb) { ppp::pedirPerfis(c, ppp::L2tp, cb); });
            ok = o, tamanho = l.size(), erro = e;
        } else {
            const auto [o, l, e] =
                ler<ppp::UsuarioQueDisca>([](auto c, auto cb) { ppp::pedirUsuariosQueDiscam(c, ppp::Pppoe, cb); });
            ok = o, tamanho = l.size(), erro = e;
        }
        QTEST(ok, "ok");
        QTEST(int(tamanho), "tamanho");
        QTEST(erro, "erro");
    }

    // A failed read: empty list and the reply's error unchanged.
    void leituraRecusada()
    {
        eq.definirFalha(QStringLiteral("ppp"), QStringLiteral("pppoe-cliente"),
                        zuna::sim::Falha::okFalso(QStringLiteral("falhou"), QStringLiteral("pppd não responde.")));
        const auto [ok, lista, erro] = ler<ppp::ClientePppoe>(&ppp::pedirClientesPppoe);
        QVERIFY(!ok);
        QVERIFY(lista.isEmpty());
        QCOMPARE(erro, QStringLiteral("pppd não responde."));
        eq.definirFalha(QStringLiteral("ppp"), QStringLiteral("pppoe-servidor"),
                        zuna::sim::Falha::okFalso(QStringLiteral("falhou"), QStringLiteral("Sem servidor.")));
        const auto [ok2, pools, erro2] =
            ler<ppp::PoolDeEnderecos>([](auto c, auto cb) { ppp::pedirPools(c, ppp::Pppoe, cb); });
        QVERIFY(!ok2);
        QVERIFY(pools.isEmpty());
        QCOMPARE(erro2, QStringLiteral("Sem servidor."));
    }

    // Profiles and users: whole numbers from integral JSON numbers or a text holding only one, flags only
    // from JSON booleans.
    void leituraPerfisEUsuarios()
    {
        fixarResposta(QStringLiteral("pppoe-servidor profiles-ler"),
                      objetoDe(R"({"profiles":[{"id":3,"name":"a","session_timeout":3600,"idle_timeout":"60"},
                                               {"id":"4","session_timeout":3600.5},{"id":5,"name":7}]})"));
        const auto [ok, perfis, erro] =
            ler<ppp::PerfilDeAcesso>([](auto c, auto cb) { ppp::pedirPerfis(c, ppp::Pppoe, cb); });
        QVERIFY(ok);
        QCOMPARE(perfis.size(), 3);
        QCOMPARE(perfis.at(0).tempoDeSessao, 3600);
        QCOMPARE(perfis.at(0).tempoOcioso, 60);
        QCOMPARE(perfis.at(1).id, 4); // an id written as text
        QCOMPARE(perfis.at(1).tempoDeSessao, 0);
        QCOMPARE(perfis.at(2).tempoDeSessao, 0);
        QCOMPARE(perfis.at(2).nome, QString());

        fixarResposta(QStringLiteral("l2tp-servidor secrets-ler"),
                      objetoDe(R"({"secrets":[{"id":1,"username":"a","disabled":"true"},{"id":2,"disabled":true},
                                              {"id":3,"disabled":1}]})"));
        const auto [ok2, usuarios, erro2] =
            ler<ppp::UsuarioQueDisca>([](auto c, auto cb) { ppp::pedirUsuariosQueDiscam(c, ppp::L2tp, cb); });
        QVERIFY(ok2);
        QCOMPARE(usuarios.size(), 3);
        QVERIFY(usuarios.at(0).desativado); // "true" and 1 say what true says
        QVERIFY(usuarios.at(1).desativado);
        QVERIFY(usuarios.at(2).desativado);
    }

    // After a save whose answer never came, the record is looked for in the
    // list read again as the appliance wrote it: a number stored as text is
    // that number; a new record is found under any id, an edit only under
    // its own; a dial-in user's password, never listed, is not compared.
    void salvoNaLista_data()
    {
        QTest::addColumn<QByteArray>("lido"); // the profile as listed
        QTest::addColumn<int>("id");          // of the save (0: a new profile)
        QTest::addColumn<bool>("achado");
        const QByteArray comoTexto =
            R"({"id":9,"name":"p","session_timeout":"3600","idle_timeout":60,"comment":"c","rate_limit_up":"5M"})";
        QTest::newRow("novo, número como texto") << comoTexto << 0 << true;
        QTest::newRow("edição no seu id") << comoTexto << 9 << true;
        QTest::newRow("edição, outro id na lista") << comoTexto << 8 << false;
        QTest::newRow("outro valor num campo")
            << QByteArray(R"({"id":9,"name":"p","session_timeout":3600,"idle_timeout":60,"comment":"d",)"
                          R"("rate_limit_up":"5M"})")
            << 0 << false;
        QTest::newRow("número ilegível") << QByteArray(
            R"({"id":9,"name":"p","session_timeout":"3600s","idle_timeout":60,"comment":"c",)"
            R"("rate_limit_up":"5M"})") << 0
                                         << false;
    }
    void salvoNaLista()
    {
        QFETCH(QByteArray, lido);
        QFETCH(int, id);
        QFETCH(bool, achado);
        fixarResposta(QStringLiteral("pppoe-servidor profiles-ler"),
                      QJsonObject{{QStringLiteral("profiles"), QJsonArray{QJsonDocument::fromJson(lido).object()}}});
        const auto [ok, perfis, erro] =
            ler<ppp::PerfilDeAcesso>([](auto c, auto cb) { ppp::pedirPerfis(c, ppp::Pppoe, cb); });
        QVERIFY2(ok, qPrintable(erro));
        ppp::PerfilDeAcesso salvo;
        salvo.id = id;
        salvo.nome = QStringLiteral("p");
        salvo.tempoDeSessao = 3600;
        salvo.tempoOcioso = 60;
        salvo.comentario = QStringLiteral("c ");
        salvo.limiteDeSubida = QStringLiteral("5M");
        QCOMPARE(ppp::salvoNaLista(perfis, salvo), achado);

        fixarResposta(QStringLiteral("pppoe-servidor secrets-ler"),
                      objetoDe(R"({"secrets":[{"id":3,"username":"ana","profile":"p","disabled":false}]})"));
        const auto [okUsuarios, usuarios, erroUsuarios] =
            ler<ppp::UsuarioQueDisca>([](auto c, auto cb) { ppp::pedirUsuariosQueDiscam(c, ppp::Pppoe, cb); });
        QVERIFY2(okUsuarios, qPrintable(erroUsuarios));
        ppp::UsuarioQueDisca usuario;
        usuario.usuario = QStringLiteral("ana");
        usuario.senha = QStringLiteral("segredo-novo");
        usuario.perfil = QStringLiteral("p");
        QVERIFY(ppp::salvoNaLista(usuarios, usuario));
    }

    // The seeded link states, read as the screens will.
    void estadosDoSimulador()
    {
        const auto [ok, lista, erro] = ler<ppp::ClientePppoe>(&ppp::pedirClientesPppoe);
        QVERIFY2(ok, qPrintable(erro));
        QCOMPARE(lista.size(), 4);
        QCOMPARE(ppp::situacao(lista.at(0)), 2); // running and connected
        QCOMPARE(ppp::situacao(lista.at(1)), 1); // running, still dialling
        QCOMPARE(ppp::situacao(lista.at(2)), 0); // stopped
        QVERIFY(!lista.at(3).temConectado);      // no "conectado" in the reply
        QCOMPARE(ppp::situacao(lista.at(3)), 2);
        QCOMPARE(lista.at(0).senha, QStringLiteral("senha-provedor-a"));

        // Activating and deactivating move the state.
        QVERIFY(alterar([](auto c, auto cb) { ppp::ativarClientePppoe(c, 3, true, cb); }).ok);
        QVERIFY(alterar([](auto c, auto cb) { ppp::ativarClientePppoe(c, 1, false, cb); }).ok);
        const auto [ok2, depois, erro2] = ler<ppp::ClientePppoe>(&ppp::pedirClientesPppoe);
        QVERIFY(ok2);
        QCOMPARE(ppp::situacao(depois.at(2)), 2);
        QCOMPARE(ppp::situacao(depois.at(0)), 0);
        QVERIFY(!ppp::rodando(depois.at(0)));

        const auto [ok3, l2tp, erro3] = ler<ppp::ClienteL2tp>(&ppp::pedirClientesL2tp);
        QVERIFY(ok3);
        QCOMPARE(l2tp.size(), 2);
        QVERIFY(ppp::conectado(l2tp.at(0)));
        QVERIFY(!ppp::conectado(l2tp.at(1)));
        QCOMPARE(l2tp.at(0).segredoIpsec, QStringLiteral("segredo-ipsec"));
    }

    // Save new objects, list them, save each again untouched: nothing changes,
    // and the dial-in user keeps the password the listing never shows.
    void idaEVolta()
    {
        QVERIFY(alterar([](auto c, auto cb) { ppp::salvarClientePppoe(c, clientePppoe(), cb); }).ok);
        QVERIFY(alterar([](auto c, auto cb) { ppp::salvarClienteL2tp(c, clienteL2tp(), cb); }).ok);
        QVERIFY(alterar([](auto c, auto cb) { ppp::salvarPool(c, ppp::L2tp, poolNovo(), cb); }).ok);
        QVERIFY(alterar([](auto c, auto cb) { ppp::salvarPerfil(c, ppp::L2tp, perfilNovo(), cb); }).ok);
        QVERIFY(alterar([](auto c, auto cb) { ppp::salvarUsuarioQueDisca(c, ppp::L2tp, usuarioNovo(), cb); }).ok);
        const QByteArray antes = compacto(eq.estado(QStringLiteral("ppp")));

        const auto [ok1, pppoe, e1] = ler<ppp::ClientePppoe>(&ppp::pedirClientesPppoe);
        const auto [ok2, l2tp, e2] = ler<ppp::ClienteL2tp>(&ppp::pedirClientesL2tp);
        const auto [ok3, pools, e3] =
            ler<ppp::PoolDeEnderecos>([](auto c, auto cb) { ppp::pedirPools(c, ppp::L2tp, cb); });
        const auto [ok4, perfis, e4] =
            ler<ppp::PerfilDeAcesso>([](auto c, auto cb) { ppp::pedirPerfis(c, ppp::L2tp, cb); });
        const auto [ok5, usuarios, e5] =
            ler<ppp::UsuarioQueDisca>([](auto c, auto cb) { ppp::pedirUsuariosQueDiscam(c, ppp::L2tp, cb); });
        QVERIFY(ok1 && ok2 && ok3 && ok4 && ok5);
        QCOMPARE(pppoe.last().nome, QStringLiteral(" casa ")); // client texts are sent as they stand
        QCOMPARE(pools.last().nome, QStringLiteral("o'brien"));
        QCOMPARE(perfis.last().faixa, QStringLiteral("o'brien"));
        QCOMPARE(perfis.last().tempoDeSessao, 3600);
        QCOMPARE(usuarios.last().usuario, QStringLiteral("joao"));
        QVERIFY(usuarios.last().senha.isEmpty()); // never listed
        QVERIFY(usuarios.last().desativado);

        const ppp::ClientePppoe c1 = pppoe.last();
        const ppp::ClienteL2tp c2 = l2tp.last();
        const ppp::PoolDeEnderecos p = pools.last();
        const ppp::PerfilDeAcesso pf = perfis.last();
        const ppp::UsuarioQueDisca u = usuarios.last();
        QVERIFY(alterar([c1](auto c, auto cb) { ppp::salvarClientePppoe(c, c1, cb); }).ok);
        QVERIFY(alterar([c2](auto c, auto cb) { ppp::salvarClienteL2tp(c, c2, cb); }).ok);
        QVERIFY(alterar([p](auto c, auto cb) { ppp::salvarPool(c, ppp::L2tp, p, cb); }).ok);
        QVERIFY(alterar([pf](auto c, auto cb) { ppp::salvarPerfil(c, ppp::L2tp, pf, cb); }).ok);
        QVERIFY(alterar([u](auto c, auto cb) { ppp::salvarUsuarioQueDisca(c, ppp::L2tp, u, cb); }).ok);
        QCOMPARE(compacto(eq.estado(QStringLiteral("ppp"))), antes);
        QCOMPARE(
            listaNoEstado("l2tp-servidor", "secrets").last().toObject().value(QLatin1String("password")).toString(),
            QStringLiteral(" senha-do-joao "));

        // Removing takes the object out by its id.
        QVERIFY(alterar([p](auto c, auto cb) { ppp::removerPool(c, ppp::L2tp, p.id, cb); }).ok);
        QCOMPARE(listaNoEstado("l2tp-servidor", "pools").size(), 1);
    }

    // A read-only login: every change is refused by the appliance, the error
    // reaches the callback unchanged and nothing changes; reads still work.
    void somenteLeitura()
    {
        QVERIFY(zuna::teste::entrarNaSessao(eq, QStringLiteral("leitor")));
        eq.limparComandos(); // the login's own lines
        const QByteArray antes = compacto(eq.estado(QStringLiteral("ppp")));
        const QList<Alteracao> mudancas{
            [](auto c, auto cb) { ppp::salvarClientePppoe(c, clientePppoe(), cb); },
            [](auto c, auto cb) { ppp::removerClientePppoe(c, 1, cb); },
            [](auto c, auto cb) { ppp::ativarClientePppoe(c, 3, true, cb); },
            [](auto c, auto cb) { ppp::ativarClientePppoe(c, 1, false, cb); },
            [](auto c, auto cb) { ppp::salvarClienteL2tp(c, clienteL2tp(), cb); },
            [](auto c, auto cb) { ppp::removerClienteL2tp(c, 1, cb); },
            [](auto c, auto cb) { ppp::ativarClienteL2tp(c, 2, true, cb); },
            [](auto c, auto cb) { ppp::ativarClienteL2tp(c, 1, false, cb); },
            [](auto c, auto cb) { ppp::salvarPool(c, ppp::Pppoe, poolNovo(), cb); },
            [](auto c, auto cb) { ppp::removerPool(c, ppp::Pppoe, 1, cb); },
            [](auto c, auto cb) { ppp::salvarPerfil(c, ppp::L2tp, perfilNovo(), cb); },
            [](auto c, auto cb) { ppp::removerPerfil(c, ppp::L2tp, 2, cb); },
            [](auto c, auto cb) { ppp::salvarUsuarioQueDisca(c, ppp::Pppoe, usuarioNovo(), cb); },
            [](auto c, auto cb) { ppp::removerUsuarioQueDisca(c, ppp::L2tp, 3, cb); },
        };
        for (const Alteracao& a : mudancas) {
            const Resultado r = alterar(a);
            QVERIFY(!r.ok);
            QCOMPARE(r.mensagem, QString());
            QCOMPARE(r.erro, QStringLiteral("Esta conta só tem acesso de leitura; a alteração foi recusada."));
        }
        QCOMPARE(eq.linhas().size(), mudancas.size());
        QCOMPARE(compacto(eq.estado(QStringLiteral("ppp"))), antes);
        const auto [ok, lista, erro] =
            ler<ppp::PoolDeEnderecos>([](auto c, auto cb) { ppp::pedirPools(c, ppp::Pppoe, cb); });
        QVERIFY2(ok, qPrintable(erro));
        QCOMPARE(lista.size(), 3);
        QVERIFY(zuna::teste::entrarNaSessao(eq, QStringLiteral("admin")));
    }

    // A context destroyed before the reply: nothing is called.
    void contextoDestruido()
    {
        bool chamado = false;
        {
            QObject contexto;
            ppp::removerPool(&contexto, ppp::Pppoe, 1, [&](bool, const QString&, const QString&) { chamado = true; });
        }
        bool depois = false;
        ppp::pedirPools(this, ppp::Pppoe,
                        [&](bool, const QList<ppp::PoolDeEnderecos>&, const QString&) { depois = true; });
        QTRY_VERIFY_WITH_TIMEOUT(depois, 10000);
        QVERIFY(!chamado);
    }
};

ZUNA_TESTE_GUILESS_MAIN(tst_ppp_pedidos, TestePppPedidos)
#include "tst_ppp_pedidos.moc"
