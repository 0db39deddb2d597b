// The network tools' requests against the simulated appliance: what each
// reply gives the caller, failures passed on unchanged, the lines the
// appliance received, and long silent runs within their own limit.

#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "core/Sessao.h"
#include "tools/Ferramentas.h"

#include "principal/RegistroDeTestes.h"
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using zuna::teste::EquipamentoSimulado;
namespace fe = zuna::dominio::ferramentas;

namespace {

template <typename T> struct RespostaDePedido {
    bool chegou = false;
    bool ok = false;
    T registro{};
    QString erro;
};

} // namespace

class TesteFerramentasPedidos : public QObject {
    Q_OBJECT
    zuna::teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;

    void mudar(const QString& ferramenta, const std::function<void(QJsonObject&)>& f)
    {
        eq.ferramenta(ferramenta)->alterarEstado(f);
    }
    void semEspera()
    {
        for (const char* n : {"Ping", "Traceroute", "Whois", "ScannerPortas", "IPScan"})
            mudar(QLatin1String(n), [](QJsonObject& e) { e.insert(QStringLiteral("msPorSegundo"), 0); });
    }

    template <typename T, typename Pedir> RespostaDePedido<T> esperar(Pedir pedir, int ms = 10000)
    {
        RespostaDePedido<T> r;
        pedir([&r](bool ok, const T& registro, const QString& erro) { r = {true, ok, registro, erro}; });
        [&] { QTRY_VERIFY_WITH_TIMEOUT(r.chegou, ms); }();
        return r;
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
        for (const char* n : {"Ping", "Traceroute", "Whois", "ScannerPortas", "IPScan"})
            eq.ferramenta(QLatin1String(n))->redefinirEstado();
        semEspera();
        eq.limparFalhas();
        eq.limparComandos();
        fe::definirMilissegundosPorSegundo(1000);
    }
    void cleanupTestCase() { zuna::Sessao::instancia()->encerrar(); }

    void executarCadaFerramenta_data()
    {
        QTest::addColumn<int>("qual");
        QTest::addColumn<QJsonObject>("parametros");
        QTest::addColumn<QString>("linha");
        QTest::addColumn<QString>("trecho");
        QTest::newRow("ping") << int(fe::Ping)
                              << QJsonObject{{QStringLiteral("target"), QStringLiteral("10.0.0.1")},
                                             {QStringLiteral("count"), 2}}
                              << "'/opt/zuna/bin/Ping' 'executar' '{\"count\":2,\"target\":\"10.0.0.1\"}'"
                              << "2 packets transmitted";
        QTest::newRow("traceroute") << int(fe::Traceroute)
                                    << QJsonObject{{QStringLiteral("target"), QStringLiteral("nas.lan")}}
                                    << "'/opt/zuna/bin/Traceroute' 'executar' '{\"target\":\"nas.lan\"}'"
                                    << "traceroute to nas.lan";
        QTest::newRow("whois: raw") << int(fe::Whois)
                                    << QJsonObject{{QStringLiteral("target"), QStringLiteral("zuna.com.br")}}
                                    << "'/opt/zuna/bin/Whois' 'executar' '{\"target\":\"zuna.com.br\"}'"
                                    << "domain:      zuna.com.br";
        QTest::newRow("scanner")
            << int(fe::ScannerPortas)
            << QJsonObject{{QStringLiteral("target"), QStringLiteral("10.0.0.1")},
                           {QStringLiteral("ports"), QStringLiteral("20-90")}}
            << "'/opt/zuna/bin/ScannerPortas' 'executar' '{\"ports\":\"20-90\",\"target\":\"10.0.0.1\"}'"
            << "22/tcp   open     ssh";
        QTest::newRow("sem parâmetros") << int(fe::Whois) << QJsonObject() << "'/opt/zuna/bin/Whois' 'executar' '{}'"
                                        << "domain:      destino";
    }
    void executarCadaFerramenta()
    {
        QFETCH(int, qual);
        QFETCH(QJsonObject, parametros);
        QFETCH(QString, linha);
        QFETCH(QString, trecho);
        const auto r = esperar<fe::Resultado>(
            [&](fe::AoExecutar f) { fe::executar(this, static_cast<fe::Qual>(qual), parametros, std::move(f)); });
        QVERIFY2(r.ok, qPrintable(r.erro));
        QVERIFY(r.registro.valido);
        QVERIFY2(r.registro.saida.contains(trecho), qPrintable(r.registro.saida));
        QCOMPARE(eq.linhas(), QStringList{linha});
    }

    // Whatever the appliance refuses reaches the caller word for word, with an empty record.
    void falhasPassamSemMudar_data()
    {
        QTest::addColumn<QString>("ferramenta");
        QTest::addColumn<QString>("verbo");
        QTest::newRow("executar") << "Ping"
                                  << "executar";
        QTest::newRow("parar") << "IPScan"
                               << "parar";
        QTest::newRow("verificar") << "Traceroute"
                                   << "verificar";
        QTest::newRow("descobrir") << "IPScan"
                                   << "descobrir";
        QTest::newRow("detalhes") << "IPScan"
                                  << "detalhes";
    }
    void falhasPassamSemMudar()
    {
        QFETCH(QString, ferramenta);
        QFETCH(QString, verbo);
        const QString erro = QStringLiteral("<b>Ocupado</b>: tente %1 depois.");
        eq.definirFalha(ferramenta, verbo, zuna::sim::Falha::okFalso(QStringLiteral("ocupado"), erro));
        bool chegou = false;
        auto conferir = [&](bool ok, bool vazio, const QString& e) {
            chegou = true;
            QVERIFY(!ok);
            QVERIFY(vazio);
            QCOMPARE(e, erro);
        };
        if (verbo == QLatin1String("executar"))
            fe::executar(this, fe::Ping, {}, [&](bool ok, const fe::Resultado& r, const QString& e) {
                conferir(ok, !r.valido && r.dados.isEmpty(), e);
            });
        else if (verbo == QLatin1String("parar"))
            fe::parar(this, fe::IPScan,
                      [&](bool ok, const QString& m, const QString& e) { conferir(ok, m.isEmpty(), e); });
        else if (verbo == QLatin1String("verificar"))
            fe::verificar(this, fe::Traceroute, [&](bool ok, const fe::Disponibilidade& d, const QString& e) {
                conferir(ok, !d.valido && !d.disponivel, e);
            });
        else if (verbo == QLatin1String("descobrir"))
            fe::descobrir(this, QStringLiteral("10.0.0.0/24"), [&](bool ok, const fe::Varredura& v, const QString& e) {
                conferir(ok, !v.valido && v.equipamentos.isEmpty(), e);
            });
        else
            fe::detalhesDoEquipamento(this, QStringLiteral("10.0.0.1"),
                                      [&](bool ok, const fe::DetalhesDoEquipamento& d, const QString& e) {
                                          conferir(ok, !d.valido && d.ip.isEmpty(), e);
                                      });
        QTRY_VERIFY_WITH_TIMEOUT(chegou, 10000);
    }

    // Answers that lack what a record needs: the module's own messages.
    void respostasIncompletas_data()
    {
        QTest::addColumn<QString>("verbo");
        QTest::addColumn<QByteArray>("resposta");
        QTest::addColumn<QString>("erro");
        QTest::newRow("executar sem dados")
            << "executar" << QByteArray(R"({"ok":true,"dados":{}})") << "A ferramenta não devolveu resultado.";
        QTest::newRow("verificar sem disponivel") << "verificar" << QByteArray(R"({"ok":true,"dados":{"x":1}})")
                                                  << "O equipamento não disse se a ferramenta está instalada.";
        QTest::newRow("descobrir sem hosts") << "descobrir" << QByteArray(R"({"ok":true,"dados":{"rede":"x"}})")
                                             << "O equipamento não devolveu a lista da varredura.";
        QTest::newRow("detalhes sem detalhes") << "detalhes" << QByteArray(R"({"ok":true,"dados":{"ip":"1"}})")
                                               << "O equipamento não devolveu os detalhes.";
        QTest::newRow("detalhes não objeto") << "detalhes" << QByteArray(R"({"ok":true,"dados":{"detalhes":[1]}})")
                                             << "O equipamento não devolveu os detalhes.";
        QTest::newRow("detalhes com erro")
            << "detalhes"
            << QByteArray(R"({"ok":true,"dados":{"detalhes":{"ip":"1","state":"up","erro":"Alvo <inválido>."}}})")
            << "Alvo <inválido>.";
    }
    void respostasIncompletas()
    {
        QFETCH(QString, verbo);
        QFETCH(QByteArray, resposta);
        QFETCH(QString, erro);
        zuna::sim::Falha f = zuna::sim::Falha::lixo();
        f.texto = resposta + '\n';
        const QString ferramenta =
            verbo == QLatin1String("executar") ? QStringLiteral("Whois") : QStringLiteral("IPScan");
        eq.definirFalha(ferramenta, verbo, f);
        bool chegou = false;
        QString recebido;
        bool okRecebido = true;
        auto guardar = [&](bool ok, const QString& e) {
            chegou = true;
            okRecebido = ok;
            recebido = e;
        };
        if (verbo == QLatin1String("executar"))
            fe::executar(this, fe::Whois, {}, [&](bool ok, const fe::Resultado&, const QString& e) { guardar(ok, e); });
        else if (verbo == QLatin1String("verificar"))
            fe::verificar(this, fe::IPScan,
                          [&](bool ok, const fe::Disponibilidade&, const QString& e) { guardar(ok, e); });
        else if (verbo == QLatin1String("descobrir"))
            fe::descobrir(this, QStringLiteral("x"),
                          [&](bool ok, const fe::Varredura&, const QString& e) { guardar(ok, e); });
        else
            fe::detalhesDoEquipamento(this, QStringLiteral("1"),
                                      [&](bool ok, const fe::DetalhesDoEquipamento& d, const QString& e) {
                                          QVERIFY(!d.valido);
                                          QCOMPARE(d.estado, QString());
                                          guardar(ok, e);
                                      });
        QTRY_VERIFY_WITH_TIMEOUT(chegou, 10000);
        QVERIFY(!okRecebido);
        QCOMPARE(recebido, erro);
    }

    void verificarDisponibilidade()
    {
        auto r =
            esperar<fe::Disponibilidade>([&](fe::AoVerificar f) { fe::verificar(this, fe::IPScan, std::move(f)); });
        QVERIFY(r.ok);
        QVERIFY(r.registro.disponivel);
        QCOMPARE(r.registro.ferramenta, QStringLiteral("nmap"));
        QCOMPARE(r.registro.caminho, QStringLiteral("/usr/bin/nmap"));

        mudar(QStringLiteral("Ping"), [](QJsonObject& e) { e.insert(QStringLiteral("instalado"), false); });
        r = esperar<fe::Disponibilidade>([&](fe::AoVerificar f) { fe::verificar(this, fe::Ping, std::move(f)); });
        QVERIFY(r.ok);
        QVERIFY(r.registro.valido);
        QVERIFY(!r.registro.disponivel);
        // The program missing: a run fails with the appliance's own words.
        const auto e =
            esperar<fe::Resultado>([&](fe::AoExecutar f) { fe::executar(this, fe::Ping, {}, std::move(f)); });
        QVERIFY(!e.ok);
        QCOMPARE(e.erro, QStringLiteral("ping não está instalado neste equipamento."));
        QCOMPARE(eq.linhas(),
                 (QStringList{"'/opt/zuna/bin/IPScan' 'verificar'", "'/opt/zuna/bin/Ping' 'verificar'",
                              "'/opt/zuna/bin/Ping' 'executar' '{}'"}));
    }

    void pararComESemMensagem_data()
    {
        QTest::addColumn<QJsonValue>("mensagem");
        QTest::addColumn<QString>("texto");
        QTest::newRow("com mensagem") << QJsonValue(QStringLiteral("Varredura interrompida."))
                                      << "Varredura interrompida.";
        QTest::newRow("mensagem vazia") << QJsonValue(QString()) << "";
        QTest::newRow("sem mensagem") << QJsonValue(QJsonValue::Null) << "Interrompido.";
    }
    void pararComESemMensagem()
    {
        QFETCH(QJsonValue, mensagem);
        QFETCH(QString, texto);
        mudar(QStringLiteral("IPScan"),
              [&](QJsonObject& e) { e.insert(QStringLiteral("mensagemDeParada"), mensagem); });
        bool chegou = false;
        fe::parar(this, fe::IPScan, [&](bool ok, const QString& m, const QString& erro) {
            chegou = true;
            QVERIFY(ok);
            QCOMPARE(m, texto);
            QCOMPARE(erro, QString());
        });
        QTRY_VERIFY_WITH_TIMEOUT(chegou, 10000);
        QCOMPARE(eq.linhas(), QStringList{"'/opt/zuna/bin/IPScan' 'parar'"});
    }

    void descobrirLista()
    {
        const auto r = esperar<fe::Varredura>(
            [&](fe::AoDescobrir f) { fe::descobrir(this, QStringLiteral("  192.168.1.0/24 "), std::move(f)); });
        QVERIFY(r.ok);
        QCOMPARE(r.registro.rede, QStringLiteral("192.168.1.0/24"));
        // Hosts with and without name, MAC and maker.
        QCOMPARE(r.registro.equipamentos.size(), 5);
        QCOMPARE(r.registro.equipamentos[2].nome, QString());
        QCOMPARE(eq.linhas(), QStringList{"'/opt/zuna/bin/IPScan' 'descobrir' '{\"rede\":\"192.168.1.0/24\"}'"});

        mudar(QStringLiteral("IPScan"), [](QJsonObject& e) {
            e.insert(QStringLiteral("hosts"),
                     QJsonArray{QJsonObject{{QStringLiteral("mac"), QStringLiteral("AA")}},
                                QJsonObject{{QStringLiteral("ip"), QStringLiteral("10.1.1.1")}}});
        });
        const auto semIp = esperar<fe::Varredura>(
            [&](fe::AoDescobrir f) { fe::descobrir(this, QStringLiteral("10.1.1.0/24"), std::move(f)); });
        QVERIFY(semIp.ok);
        QCOMPARE(semIp.registro.equipamentos.size(), 1);
        QCOMPARE(semIp.registro.equipamentos[0].ip, QStringLiteral("10.1.1.1"));
    }

    void detalhesDeTresHosts()
    {
        auto r = esperar<fe::DetalhesDoEquipamento>(
            [&](fe::AoDetalhar f) { fe::detalhesDoEquipamento(this, QStringLiteral(" 192.168.1.1 "), std::move(f)); });
        QVERIFY(r.ok);
        QCOMPARE(r.registro.estado, QStringLiteral("up"));
        QCOMPARE(r.registro.sistemas.size(), 2);
        QCOMPARE(r.registro.portas.size(), 5);
        QCOMPARE(r.registro.scripts.size(), 2);
        QCOMPARE(r.registro.latencia, QStringLiteral("0.00041s"));

        r = esperar<fe::DetalhesDoEquipamento>(
            [&](fe::AoDetalhar f) { fe::detalhesDoEquipamento(this, QStringLiteral("192.168.1.77"), std::move(f)); });
        QVERIFY(r.ok);
        QCOMPARE(r.registro.estado, QStringLiteral("down"));
        QVERIFY(r.registro.portas.isEmpty());

        r = esperar<fe::DetalhesDoEquipamento>(
            [&](fe::AoDetalhar f) { fe::detalhesDoEquipamento(this, QStringLiteral("192.168.1.66"), std::move(f)); });
        QVERIFY(!r.ok);
        QCOMPARE(r.erro, QStringLiteral("O alvo não é um endereço desta rede."));
        QCOMPARE(eq.linhas(),
                 (QStringList{"'/opt/zuna/bin/IPScan' 'detalhes' '{\"ip\":\"192.168.1.1\"}'",
                              "'/opt/zuna/bin/IPScan' 'detalhes' '{\"ip\":\"192.168.1.77\"}'",
                              "'/opt/zuna/bin/IPScan' 'detalhes' '{\"ip\":\"192.168.1.66\"}'"}));
    }

    // Time shrunk a hundredfold: the core's ordinary limit is then 200 ms, a
    // sweep lasts 400 ms on the appliance and may stay silent for 1.1 s.
    void varreduraLongaESilenciosa()
    {
        mudar(QStringLiteral("IPScan"), [](QJsonObject& e) { e.insert(QStringLiteral("msPorSegundo"), 10); });
        fe::definirMilissegundosPorSegundo(10);
        const int padrao = zuna::kSilencioPadraoMs / 100;

        // With the ordinary limit the same line is given up...
        bool chegou = false;
        zuna::Envelope envelope;
        zuna::Sessao::instancia()->executar(
            fe::linhaDeDescobrir(QStringLiteral("10.0.0.0/24")), this,
            [&](zuna::Envelope e) {
                chegou = true;
                envelope = e;
            },
            padrao);
        QTRY_VERIFY_WITH_TIMEOUT(chegou, 10000);
        QVERIFY(!envelope.ok);
        QVERIFY2(envelope.erro.contains(QStringLiteral("demorou")), qPrintable(envelope.erro));

        // ...while the sweep's own limit waits for it.
        QElapsedTimer relogio;
        relogio.start();
        const auto r = esperar<fe::Varredura>(
            [&](fe::AoDescobrir f) { fe::descobrir(this, QStringLiteral("10.0.0.0/24"), std::move(f)); });
        QVERIFY2(r.ok, qPrintable(r.erro));
        QCOMPARE(r.registro.equipamentos.size(), 5);
        QVERIFY(relogio.elapsed() >= 400);
    }
};

ZUNA_TESTE_MAIN(tst_ferramentas_pedidos, TesteFerramentasPedidos)
#include "tst_ferramentas_pedidos.moc"
