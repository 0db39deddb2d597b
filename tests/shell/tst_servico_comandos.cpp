// The service commands as the appliance receives them, against the simulated
// appliance over SSH on 127.0.0.1.
#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"

#include "core/Sessao.h"
#include "shell/Servico.h"

#include <QTest>
#include "principal/RegistroDeTestes.h"

namespace zuna::sim {
std::unique_ptr<Ferramenta> criarServidorWeb();   // the real web-server tool, to put it back
}

using namespace zuna;
namespace servico = zuna::dominio::servico;

namespace {

// A tool whose status forgets "running".
class StatusSemRunning : public sim::Ferramenta {
public:
    StatusSemRunning() : Ferramenta(QStringLiteral("/opt/zuna/bin/ServidorWeb"), "{}")
    {
        verboDeLeitura(QStringLiteral("status"), [](const sim::Pedido&, QJsonObject&) {
            return sim::ok({{QStringLiteral("pendente"), true}});
        });
    }
};

struct Retorno {
    bool chegou = false;
    bool ok = false;
    QString mensagem;
    QString erro;
};

servico::AoAlterar anotar(Retorno& r)
{
    return [&r](bool ok, const QString& mensagem, const QString& erro) {
        r.chegou = true;
        r.ok = ok;
        r.mensagem = mensagem;
        r.erro = erro;
    };
}

} // namespace

class TesteComandosDoServico : public QObject {
    Q_OBJECT

    teste::ChavesDeTeste chavesDoTeste;
    teste::EquipamentoSimulado eq;

private slots:
    void initTestCase()
    {
        QVERIFY(teste::iniciarComAdministrador(eq, chavesDoTeste));
    }

    void init()
    {
        for (const char* f : {"DHCP_Server", "ServidorArquivos", "ServidorFTP", "ServidorWeb", "ServidorMariaDB",
                              "ServidorPostgre", "ServidorFirebird"})
            eq.ferramenta(QLatin1String(f))->redefinirEstado();
        eq.limparFalhas();
        eq.limparComandos();
    }

    void cleanupTestCase()
    {
        Sessao::instancia()->encerrar();
    }

    void mudancas_data()
    {
        QTest::addColumn<QString>("ferramenta");
        QTest::addColumn<QString>("acao");     // iniciar, parar, reiniciar, boot-sim, boot-nao
        QTest::addColumn<int>("dialeto");
        QTest::addColumn<QString>("linha");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("chave");    // key of the service model checked afterwards
        QTest::addColumn<bool>("valor");

        QTest::newRow("ftp iniciar") << "ServidorFTP" << "iniciar" << 0 << "'/opt/zuna/bin/ServidorFTP' 'iniciar'"
                                     << "Serviço iniciado." << "rodando" << true;
        QTest::newRow("arquivos parar") << "ServidorArquivos" << "parar" << 0
                                        << "'/opt/zuna/bin/ServidorArquivos' 'parar'" << "Serviço parado."
                                        << "rodando" << false;
        QTest::newRow("web reiniciar") << "ServidorWeb" << "reiniciar" << 0
                                       << "'/opt/zuna/bin/ServidorWeb' 'reiniciar'" << "Serviço reiniciado."
                                       << "rodando" << true;
        QTest::newRow("dialeto fora da faixa vira verbos") << "ServidorFirebird" << "iniciar" << 7
                                                           << "'/opt/zuna/bin/ServidorFirebird' 'iniciar'"
                                                           << "Serviço iniciado." << "rodando" << true;
        QTest::newRow("dhcp parar") << "DHCP_Server" << "parar" << 1
                                    << "'/opt/zuna/bin/DHCP_Server' 'servico' '{\"acao\":\"stop\"}'"
                                    << "Serviço parado." << "rodando" << false;
        QTest::newRow("dhcp reiniciar") << "DHCP_Server" << "reiniciar" << 1
                                        << "'/opt/zuna/bin/DHCP_Server' 'servico' '{\"acao\":\"restart\"}'"
                                        << "Serviço reiniciado." << "rodando" << true;
        QTest::newRow("web boot sim") << "ServidorWeb" << "boot-sim" << 0
                                      << "'/opt/zuna/bin/ServidorWeb' 'boot' '{\"enabled\":true}'"
                                      << "Passa a subir no boot." << "sobe_no_boot" << true;
        QTest::newRow("mariadb boot nao") << "ServidorMariaDB" << "boot-nao" << 0
                                          << "'/opt/zuna/bin/ServidorMariaDB' 'boot' '{\"enabled\":false}'"
                                          << "Não sobe mais no boot." << "sobe_no_boot" << false;
    }

    void mudancas()
    {
        QFETCH(QString, ferramenta);
        QFETCH(QString, acao);
        QFETCH(int, dialeto);
        QFETCH(QString, linha);
        QFETCH(QString, mensagem);
        QFETCH(QString, chave);
        QFETCH(bool, valor);

        const QString programa = QStringLiteral("/opt/zuna/bin/") + ferramenta;
        const auto d = static_cast<servico::Dialeto>(dialeto);
        Retorno r;
        if (acao == QLatin1String("iniciar"))
            servico::iniciar(this, programa, anotar(r), d);
        else if (acao == QLatin1String("parar"))
            servico::parar(this, programa, anotar(r), d);
        else if (acao == QLatin1String("reiniciar"))
            servico::reiniciar(this, programa, anotar(r), d);
        else
            servico::definirBoot(this, programa, acao == QLatin1String("boot-sim"), anotar(r));
        QTRY_VERIFY_WITH_TIMEOUT(r.chegou, 10000);
        QVERIFY2(r.ok, qPrintable(r.erro));
        QCOMPARE(r.mensagem, mensagem);
        QVERIFY(r.erro.isEmpty());
        QCOMPARE(eq.linhas(), QStringList{linha});
        QCOMPARE(eq.estado(ferramenta).value(QLatin1String("servico")).toObject().value(chave).toBool(), valor);
    }

    void mensagemDaFerramentaVence()
    {
        // The file server is already running: the tool says so in "mensagem".
        Retorno r;
        servico::iniciar(this, QStringLiteral("/opt/zuna/bin/ServidorArquivos"), anotar(r), servico::Verbos);
        QTRY_VERIFY_WITH_TIMEOUT(r.chegou, 10000);
        QVERIFY(r.ok);
        QCOMPARE(r.mensagem, QStringLiteral("O serviço já estava no ar."));
    }

    void falhasTrazemOErroDaFerramenta_data()
    {
        QTest::addColumn<QString>("ferramenta");
        QTest::addColumn<QString>("acao");
        QTest::addColumn<QString>("erro");
        QTest::newRow("nao instalado") << "ServidorPostgre" << "iniciar"
                                       << "O programa deste serviço não está instalado no equipamento.";
        QTest::newRow("dhcp nao tem boot") << "DHCP_Server" << "boot" << "Verbo desconhecido: boot";
        QTest::newRow("ferramenta antiga") << "ServidorFTP" << "antiga" << "Verbo desconhecido: boot";
        QTest::newRow("ok falso") << "ServidorWeb" << "falha" << "Tente de novo.";
    }

    void falhasTrazemOErroDaFerramenta()
    {
        QFETCH(QString, ferramenta);
        QFETCH(QString, acao);
        QFETCH(QString, erro);
        const QString programa = QStringLiteral("/opt/zuna/bin/") + ferramenta;
        Retorno r;
        if (acao == QLatin1String("iniciar")) {
            servico::iniciar(this, programa, anotar(r), servico::Verbos);
        } else if (acao == QLatin1String("boot")) {
            servico::definirBoot(this, programa, true, anotar(r));
        } else if (acao == QLatin1String("antiga")) {
            QJsonObject estado = eq.estado(ferramenta);
            QJsonObject modelo = estado.value(QLatin1String("servico")).toObject();
            modelo.insert(QStringLiteral("antiga"), true);
            estado.insert(QStringLiteral("servico"), modelo);
            eq.definirEstado(ferramenta, estado);
            servico::definirBoot(this, programa, true, anotar(r));
        } else {
            eq.definirFalha(ferramenta, QStringLiteral("reiniciar"), sim::Falha::okFalso(QStringLiteral("ocupado"), erro));
            servico::reiniciar(this, programa, anotar(r), servico::Verbos);
        }
        QTRY_VERIFY_WITH_TIMEOUT(r.chegou, 10000);
        QVERIFY(!r.ok);
        QVERIFY(r.mensagem.isEmpty());
        QCOMPARE(r.erro, erro);
    }

    void pedirEstado()
    {
        bool chegou = false;
        servico::pedirEstado(this, QStringLiteral("/opt/zuna/bin/DHCP_Server"),
                             [&](bool ok, const servico::Estado& e, const QString& erro) {
                                 chegou = true;
                                 QVERIFY(ok);
                                 QVERIFY(erro.isEmpty());
                                 QVERIFY(e.valido);
                                 QVERIFY(e.rodando);
                                 QVERIFY(e.sobeNoBoot);   // spelled "boot" by this tool
                                 QCOMPARE(e.segundosNoAr, qint64(93784));   // spelled "uptime"
                                 QCOMPARE(e.tempoNoAr(), QStringLiteral("1 dia(s) e 2 h"));
                                 QCOMPARE(e.versao, QStringLiteral("isc-dhcpd 4.4.3"));
                             });
        QTRY_VERIFY_WITH_TIMEOUT(chegou, 10000);
        QCOMPARE(eq.linhas(), QStringList{QStringLiteral("'/opt/zuna/bin/DHCP_Server' 'status'")});

        chegou = false;
        servico::pedirEstado(this, QStringLiteral("/opt/zuna/bin/ServidorPostgre"),
                             [&](bool ok, const servico::Estado& e, const QString&) {
                                 chegou = true;
                                 QVERIFY(ok);
                                 QVERIFY(e.valido);
                                 QVERIFY(!e.instalado);
                             });
        QTRY_VERIFY_WITH_TIMEOUT(chegou, 10000);
    }

    void pedirEstadoFalhas()
    {
        bool chegou = false;
        eq.definirFalha(QStringLiteral("ServidorFTP"), QStringLiteral("status"),
                        sim::Falha::okFalso(QStringLiteral("erro"), QStringLiteral("O serviço não respondeu.")));
        servico::pedirEstado(this, QStringLiteral("/opt/zuna/bin/ServidorFTP"),
                             [&](bool ok, const servico::Estado& e, const QString& erro) {
                                 chegou = true;
                                 QVERIFY(!ok);
                                 QVERIFY(!e.valido);
                                 QVERIFY(e.dados.isEmpty());
                                 QCOMPARE(erro, QStringLiteral("O serviço não respondeu."));
                             });
        QTRY_VERIFY_WITH_TIMEOUT(chegou, 10000);

        // A status without "running": failure, with the record that was read.
        eq.equipamento().registrar(std::make_unique<StatusSemRunning>());
        chegou = false;
        servico::pedirEstado(this, QStringLiteral("/opt/zuna/bin/ServidorWeb"),
                             [&](bool ok, const servico::Estado& e, const QString& erro) {
                                 chegou = true;
                                 QVERIFY(!ok);
                                 QVERIFY(!e.valido);
                                 QCOMPARE(erro, QStringLiteral("Não consegui ler o estado do serviço."));
                             });
        QTRY_VERIFY_WITH_TIMEOUT(chegou, 10000);
        eq.equipamento().registrar(sim::criarServidorWeb());
    }

    void contextoDestruidoNaoResponde()
    {
        auto* contexto = new QObject;
        bool chamado = false;
        eq.definirFalha(QStringLiteral("ServidorFTP"), QStringLiteral("iniciar"), sim::Falha::atraso(200));
        servico::iniciar(contexto, QStringLiteral("/opt/zuna/bin/ServidorFTP"),
                         [&](bool, const QString&, const QString&) { chamado = true; }, servico::Verbos);
        delete contexto;
        // A later request on a live context is answered after it, in order.
        Retorno r;
        servico::parar(this, QStringLiteral("/opt/zuna/bin/ServidorFTP"), anotar(r), servico::Verbos);
        QTRY_VERIFY_WITH_TIMEOUT(r.chegou, 10000);
        QVERIFY(!chamado);
    }

    // Last: it logs in again with the read-only account.
    void contaSoLeituraEhRecusadaPeloEquipamento()
    {
        QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("leitor")));
        Retorno r;
        servico::definirBoot(this, QStringLiteral("/opt/zuna/bin/ServidorWeb"), true, anotar(r));
        QTRY_VERIFY_WITH_TIMEOUT(r.chegou, 10000);
        QVERIFY(!r.ok);
        QVERIFY(!r.erro.isEmpty());
        QVERIFY(!eq.estado(QStringLiteral("ServidorWeb")).value(QLatin1String("servico")).toObject()
                     .value(QLatin1String("sobe_no_boot")).toBool());

        bool chegou = false;   // reads still work
        servico::pedirEstado(this, QStringLiteral("/opt/zuna/bin/ServidorFTP"),
                             [&](bool ok, const servico::Estado&, const QString&) {
                                 chegou = true;
                                 QVERIFY(ok);
                             });
        QTRY_VERIFY_WITH_TIMEOUT(chegou, 10000);
    }
};

ZUNA_TESTE_GUILESS_MAIN(tst_servico_comandos, TesteComandosDoServico)
#include "tst_servico_comandos.moc"
