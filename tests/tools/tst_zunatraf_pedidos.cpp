// The traffic monitor's requests against the simulated appliance: answers
// that lack what a record needs, failures passed on unchanged, and the
// capture that "monitor" keeps until "monitor-parar".

#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "core/Sessao.h"
#include "tools/ZunaTraf.h"

#include "principal/RegistroDeTestes.h"
#include <QTest>

using zuna::teste::EquipamentoSimulado;
namespace zt = zuna::dominio::zunatraf;

class TesteZunaTrafPedidos : public QObject {
    Q_OBJECT
    zuna::teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;

    // The reply `resposta` to the next run of `verbo`.
    void responder(const QString& verbo, const QByteArray& resposta)
    {
        zuna::sim::Falha f = zuna::sim::Falha::lixo();
        f.texto = resposta + '\n';
        eq.definirFalha(QStringLiteral("ZunaTraf"), verbo, f);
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
        eq.ferramenta(QStringLiteral("ZunaTraf"))->redefinirEstado();
        eq.limparFalhas();
        eq.limparComandos();
    }
    void cleanupTestCase() { zuna::Sessao::instancia()->encerrar(); }

    void respostasIncompletas_data()
    {
        QTest::addColumn<QString>("verbo");
        QTest::addColumn<QByteArray>("resposta");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("texto"); // the error, or the message of a stop
        QTest::newRow("placas sem interfaces") << "interfaces" << QByteArray(R"({"ok":true,"dados":{"placas":[]}})")
                                               << false << "O equipamento não devolveu a lista de placas.";
        QTest::newRow("placas vazias") << "interfaces" << QByteArray(R"({"ok":true,"dados":{"interfaces":[]}})") << true
                                       << "";
        QTest::newRow("amostra aquecendo sem conexoes")
            << "amostra" << QByteArray(R"({"ok":true,"dados":{"aquecendo":true,"iface":"eth0"}})") << false
            << "O equipamento não devolveu a leitura do tráfego.";
        QTest::newRow("monitor recusado")
            << "monitor" << QByteArray(R"({"ok":false,"erro":"Placa <eth9> sumiu.","codigo":"x"})") << false
            << "Placa <eth9> sumiu.";
        QTest::newRow("parar sem mensagem")
            << "monitor-parar" << QByteArray(R"({"ok":true,"dados":{}})") << true << "Captura encerrada.";
        QTest::newRow("verificar sem disponivel") << "verificar" << QByteArray(R"({"ok":true,"dados":{}})") << false
                                                  << "O equipamento não disse se a ferramenta está instalada.";
    }
    void respostasIncompletas()
    {
        QFETCH(QString, verbo);
        QFETCH(QByteArray, resposta);
        QFETCH(bool, ok);
        QFETCH(QString, texto);
        responder(verbo, resposta);
        zt::Alvo alvo;
        alvo.iface = QStringLiteral("eth0");
        bool chegou = false;
        bool okRecebido = !ok;
        QString recebido;
        auto guardar = [&](bool o, const QString& t) {
            chegou = true;
            okRecebido = o;
            recebido = t;
        };
        if (verbo == QLatin1String("interfaces"))
            zt::pedirPlacas(this, [&](bool o, const QList<zt::Placa>& p, const QString& e) {
                QVERIFY(p.isEmpty());
                guardar(o, e);
            });
        else if (verbo == QLatin1String("amostra"))
            zt::pedirAmostra(this, alvo, [&](bool o, const zt::Amostra& a, const QString& e) {
                QVERIFY(!a.valido);
                QCOMPARE(a.janela_s, 2);
                guardar(o, e);
            });
        else if (verbo == QLatin1String("monitor"))
            zt::pedirMonitor(this, alvo, [&](bool o, const zt::Amostra&, const QString& e) { guardar(o, e); });
        else if (verbo == QLatin1String("monitor-parar"))
            zt::pararMonitor(this, alvo, [&](bool o, const QString& m, const QString& e) { guardar(o, o ? m : e); });
        else
            zt::verificar(this, [&](bool o, const zuna::dominio::ferramentas::Disponibilidade&, const QString& e) {
                guardar(o, e);
            });
        QTRY_VERIFY_WITH_TIMEOUT(chegou, 10000);
        QCOMPARE(okRecebido, ok);
        QCOMPARE(recebido, texto);
    }

    // One capture per target, warming up first, until it is ended.
    void capturaMantidaEntreChamadas()
    {
        zt::Alvo alvo;
        alvo.iface = QStringLiteral("eth1");
        QList<bool> aquecendo;
        for (int i = 0; i < 3; ++i) {
            bool chegou = false;
            zt::pedirMonitor(this, alvo, [&](bool ok, const zt::Amostra& a, const QString& erro) {
                chegou = true;
                QVERIFY2(ok, qPrintable(erro));
                aquecendo.append(a.aquecendo);
            });
            QTRY_VERIFY_WITH_TIMEOUT(chegou, 10000);
        }
        QCOMPARE(aquecendo, (QList<bool>{true, true, false}));
        QCOMPARE(eq.estado(QStringLiteral("ZunaTraf")).value(QLatin1String("capturas")).toObject().keys(),
                 QStringList{"eth1|||"});
        bool parou = false;
        zt::pararMonitor(this, alvo, [&](bool ok, const QString& m, const QString&) {
            parou = true;
            QVERIFY(ok);
            QCOMPARE(m, QStringLiteral("Captura na eth1 encerrada."));
        });
        QTRY_VERIFY_WITH_TIMEOUT(parou, 10000);
        QVERIFY(eq.estado(QStringLiteral("ZunaTraf")).value(QLatin1String("capturas")).toObject().isEmpty());
    }
};

ZUNA_TESTE_MAIN(tst_zunatraf_pedidos, TesteZunaTrafPedidos)
#include "tst_zunatraf_pedidos.moc"
