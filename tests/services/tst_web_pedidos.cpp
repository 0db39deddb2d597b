// The web server module against the simulated appliance: every command line
// as received (the nested "vhost" object, sorted keys), the success texts,
// the state with its pending flag, the test's reply and what the tool stores.
#include "ApoioServicos.h"
#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "core/Sessao.h"
#include "services/ServidorWeb.h"
#include "simulador/Cenario.h"

#include "principal/RegistroDeTestes.h"
#include <QJsonArray>
#include <QTest>

using zuna::teste::EquipamentoSimulado;
using zuna::teste::servicos::Chamada;
namespace web = zuna::dominio::servidorweb;

namespace pedWeb {

QString linha(const char* resto)
{
    return QStringLiteral("'/opt/zuna/bin/ServidorWeb' ") + QString::fromUtf8(resto);
}

struct Teste {
    bool chegou = false;
    bool ok = false;
    bool sintaxeOk = false;
    QString saida;
    QString config;
    QString erro;
};

Teste testarAgora()
{
    Teste t;
    QObject contexto;
    web::testar(&contexto,
                [&t](bool ok, bool sintaxe, const QString& saida, const QString& config, const QString& erro) {
                    t = {true, ok, sintaxe, saida, config, erro};
                });
    [&] { QTRY_VERIFY_WITH_TIMEOUT(t.chegou, 10000); }();
    return t;
}

struct EstadoLido {
    bool chegou = false;
    bool ok = false;
    bool pendente = false;
    QString erro;
};

EstadoLido estadoAgora()
{
    EstadoLido e;
    QObject contexto;
    web::pedirEstadoDoWeb(&contexto,
                          [&e](bool ok, const zuna::dominio::servico::Estado&, bool pendente, const QString& erro) {
                              e = {true, ok, pendente, erro};
                          });
    [&] { QTRY_VERIFY_WITH_TIMEOUT(e.chegou, 10000); }();
    return e;
}

} // namespace pedWeb

class TesteWebPedidos : public QObject {
    Q_OBJECT
    zuna::teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;

    QJsonObject estado() const { return eq.estado(QStringLiteral("ServidorWeb")); }
    void semear(const std::function<void(QJsonObject&)>& mudar)
    {
        eq.ferramenta(QStringLiteral("ServidorWeb"))->alterarEstado(mudar);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(chavesDoTeste.valida());
        eq.acrescentarConta(QStringLiteral("admin"));
        QVERIFY2(eq.iniciar(), qPrintable(eq.erro()));
        QVERIFY(zuna::teste::entrarNaSessao(eq, QStringLiteral("admin")));
    }
    void init()
    {
        eq.ferramenta(QStringLiteral("ServidorWeb"))->redefinirEstado();
        eq.limparFalhas();
        eq.limparComandos();
    }
    void cleanupTestCase() { zuna::Sessao::instancia()->encerrar(); }

    void linhasDasAlteracoes_data()
    {
        QTest::addColumn<Chamada>("chamada");
        QTest::addColumn<QString>("linha");
        QTest::addColumn<QString>("mensagem");
        web::Site s;
        s.server_name = QStringLiteral(" novo.com.br ");
        s.server_alias = QStringLiteral(" www.novo.com.br\t loja.novo.com.br ");
        s.document_root = QStringLiteral("/usr/local/www/novo//");
        s.comment = QStringLiteral(" Site d'Ana ");
        s.port = 8000;
        QTest::newRow("site novo")
            << Chamada([s](const QObject* x, auto cb) { web::salvarSite(x, s, cb); })
            << pedWeb::linha(
                   R"('vhost-salvar' '{"vhost":{"allow_override":"All","comment":"Site d'\''Ana","document_root":"/usr/local/www/novo","enabled":true,"id":0,"php_enabled":true,"port":8000,"server_alias":"www.novo.com.br loja.novo.com.br","server_name":"novo.com.br"}}')")
            << "Site salvo.";
        QTest::newRow("remover") << Chamada([](const QObject* x, auto cb) { web::removerSite(x, 3, cb); })
                                 << pedWeb::linha(R"('vhost-remover' '{"id":3}')") << "Site removido.";
        QTest::newRow("ligar") << Chamada([](const QObject* x, auto cb) { web::alternarSite(x, 3, true, cb); })
                               << pedWeb::linha(R"('vhost-alternar' '{"enabled":true,"id":3}')") << "Site ligado.";
        QTest::newRow("desligar") << Chamada([](const QObject* x, auto cb) { web::alternarSite(x, 1, false, cb); })
                                  << pedWeb::linha(R"('vhost-alternar' '{"enabled":false,"id":1}')")
                                  << "Site desligado.";
        web::Config c;
        c.server_admin = QStringLiteral(" adm@x.com ");
        c.server_tokens = QStringLiteral("ProductOnly");
        c.timeout = 30;
        QTest::newRow("opções")
            << Chamada([c](const QObject* x, auto cb) { web::salvarOpcoesGerais(x, c, cb); })
            << pedWeb::linha(
                   R"('global-salvar' '{"enabled":true,"keepalive":true,"server_admin":"adm@x.com","server_name":"","server_signature":false,"server_tokens":"ProductOnly","timeout":30}')")
            << "Opções gerais salvas.";
        QTest::newRow("aplicar") << Chamada([](const QObject* x, auto cb) { web::aplicar(x, cb); })
                                 << pedWeb::linha("'aplicar'") << "Configuração aplicada.";
    }
    void linhasDasAlteracoes()
    {
        QFETCH(Chamada, chamada);
        const auto r = zuna::teste::servicos::alterar(chamada);
        QVERIFY2(r.ok, qPrintable(r.erro));
        QTEST(r.mensagem, "mensagem");
        QCOMPARE(eq.linhas().size(), 1);
        QTEST(eq.linhas().value(0), "linha");
    }

    // Stored changes wait; the state says so until aplicar.
    void pendenteAteAplicar()
    {
        QVERIFY(!pedWeb::estadoAgora().pendente);
        QVERIFY(
            zuna::teste::servicos::alterar([](const QObject* x, auto cb) { web::alternarSite(x, 3, true, cb); }).ok);
        const pedWeb::EstadoLido e = pedWeb::estadoAgora();
        QVERIFY(e.ok);
        QVERIFY(e.pendente);
        QVERIFY(zuna::teste::servicos::alterar([](const QObject* x, auto cb) { web::aplicar(x, cb); }).ok);
        QVERIFY(!pedWeb::estadoAgora().pendente);
        QCOMPARE(estado().value(QLatin1String("ativo")), estado().value(QLatin1String("config")));
        // A failed status read: no pending flag, the error.
        eq.definirFalha(QStringLiteral("ServidorWeb"), QStringLiteral("status"),
                        zuna::sim::Falha::okFalso(QStringLiteral("x"), QStringLiteral("fora do ar")));
        const pedWeb::EstadoLido falhou = pedWeb::estadoAgora();
        QVERIFY(!falhou.ok);
        QVERIFY(!falhou.pendente);
        QCOMPARE(falhou.erro, QStringLiteral("fora do ar"));
    }

    void leituraDaConfiguracao()
    {
        bool chegou = false;
        web::Config lida;
        QObject contexto;
        web::pedirConfig(&contexto, [&](bool ok, const web::Config& c, const QString&) {
            QVERIFY(ok);
            lida = c;
            chegou = true;
        });
        QTRY_VERIFY_WITH_TIMEOUT(chegou, 10000);
        QCOMPARE(eq.linhas(), QStringList{pedWeb::linha("'config-ler'")});
        QCOMPARE(lida.vhosts.size(), 4);
        QCOMPARE(lida.server_tokens, QStringLiteral("ProductOnly"));
        QCOMPARE(lida.vhosts.at(1).allow_override, QStringLiteral("Options=Indexes"));
        QVERIFY(!lida.vhosts.at(2).enabled);
    }

    void teste_data()
    {
        QTest::addColumn<QByteArray>("resposta");
        QTest::addColumn<bool>("sintaxeOk");
        QTest::addColumn<QString>("saida");
        QTest::addColumn<QString>("config");
        QTest::newRow("válida") << QByteArray(R"({"syntax_ok":true,"saida":"Syntax OK","config":"x"})") << true
                                << "Syntax OK"
                                << "x";
        QTest::newRow("syntax_ok em texto")
            << QByteArray(R"({"syntax_ok":"true","saida":3,"config":null})") << true << ""
            << "";
        QTest::newRow("sem nada") << QByteArray("{}") << false << ""
                                  << "";
    }
    void teste()
    {
        QFETCH(QByteArray, resposta);
        semear([&](QJsonObject& e) {
            e.insert(QStringLiteral("resposta_testar"), zuna::teste::servicos::json(resposta.constData()));
        });
        const pedWeb::Teste t = pedWeb::testarAgora();
        QVERIFY(t.ok);
        QTEST(t.sintaxeOk, "sintaxeOk");
        QTEST(t.saida, "saida");
        QTEST(t.config, "config");
        QCOMPARE(eq.linhas(), QStringList{pedWeb::linha("'testar'")});
    }

    // A verdict that says neither yes nor no is no answer: never "syntax
    // error", never "OK".
    void testeQueNaoSeEntende()
    {
        semear([&](QJsonObject& e) {
            e.insert(QStringLiteral("resposta_testar"),
                     zuna::teste::servicos::json(R"({"syntax_ok":"talvez","saida":"x"})"));
        });
        const pedWeb::Teste t = pedWeb::testarAgora();
        QVERIFY(!t.ok);
        QCOMPARE(t.erro, QStringLiteral("Não consegui ler o resultado do teste."));
    }
};

ZUNA_TESTE_GUILESS_MAIN(tst_web_pedidos, TesteWebPedidos)
#include "tst_web_pedidos.moc"
