// The resources module's requests against the simulated appliance: the exact
// command lines, what a reply without the record gives, the tool's refusals,
// the process table's orders and limits, and ending a process.

#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "core/Sessao.h"
#include "monitoring/Processos.h"
#include "monitoring/Recursos.h"
#include "simulador/Ferramenta.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>
#include "principal/RegistroDeTestes.h"

#include <functional>
#include <map>
#include <memory>

namespace zuna::sim {
std::unique_ptr<Ferramenta> criarRecursos();
}

using namespace zuna;
using namespace zuna::dominio::recursos;
using zuna::teste::EquipamentoSimulado;

namespace {

const QString kRecursos = QStringLiteral("Recursos");

// What a callback received.
struct Recebido {
    bool chamado = false;
    bool ok = false;
    QString erro;
    QString mensagem;
};

// A stand-in "Recursos" that answers one verb with a fixed object, for the
// reply shapes the real tool never gives.
class RespostaFixa : public sim::Ferramenta {
public:
    RespostaFixa(const QString& verbo, const QJsonObject& resposta)
        : Ferramenta(QStringLiteral("/opt/zuna/bin/Recursos"), "{}")
    {
        verboDeLeitura(verbo, [resposta](const sim::Pedido&, QJsonObject&) { return sim::objeto(resposta); });
    }
};

QJsonObject jsonRecursosPedidos(const QByteArray& texto)
{
    return QJsonDocument::fromJson(texto).object();
}

} // namespace

class TestePedidosDeRecursos : public QObject {
    Q_OBJECT

    teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;
    std::unique_ptr<QObject> contexto;

    // Runs `pedir` with a fresh context and waits for its callback.
    template <typename Pedir>
    bool esperar(Recebido& r, Pedir pedir)
    {
        pedir(contexto.get());
        return QTest::qWaitFor([&] { return r.chamado; }, 10000);
    }

    QList<int> pids(Ordem ordem, int limite)
    {
        QList<int> saida;
        Recebido r;
        esperar(r, [&](QObject* c) {
            pedirProcessos(c, ordem, limite, [&](bool ok, const ListaProcessos& l, const QString& erro) {
                r = {true, ok, erro, {}};
                for (const Processo& p : l.processos)
                    saida << p.pid;
            });
        });
        return saida;
    }

    Recebido matar(int pid, Sinal sinal)
    {
        Recebido r;
        esperar(r, [&](QObject* c) {
            matarProcesso(c, pid, sinal, [&](bool ok, const QString& mensagem, const QString& erro) {
                r = {true, ok, erro, mensagem};
            });
        });
        return r;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(teste::iniciarComAdministrador(eq, chavesDoTeste));
    }
    void cleanupTestCase()
    {
        Sessao::instancia()->encerrar();
    }
    void init()
    {
        contexto = std::make_unique<QObject>();
        eq.equipamento().registrar(sim::criarRecursos());
        // The machine the tool answers from, at its seed and still.
        eq.equipamento().maquina().redefinir();
        eq.equipamento().maquina().definirMovimento(false);
        eq.limparFalhas();
        eq.limparComandos();
    }
    void cleanup()
    {
        contexto.reset();
        QTRY_COMPARE(Sessao::instancia()->pedidosPendentes(), 0);
    }

    // The line each function sends, as the appliance receives it.
    void linhasDeComando_data()
    {
        QTest::addColumn<QString>("pedido");
        QTest::addColumn<QString>("linha");
        const QString r = QStringLiteral("'/opt/zuna/bin/Recursos' ");
        QTest::newRow("resumo") << "resumo" << r + "'resumo'";
        QTest::newRow("detalhes") << "detalhes" << r + "'detalhes'";
        QTest::newRow("memoria") << "memoria" << r + "'memoria'";
        QTest::newRow("discos-io") << "discosIo" << r + "'discos-io'";
        QTest::newRow("sensores") << "sensores" << r + "'sensores'";
        QTest::newRow("rede") << "rede" << r + "'rede'";
        QTest::newRow("processos por cpu") << "processosCpu" << r + R"('processos' '{"limite":200,"ordenar":"cpu"}')";
        QTest::newRow("processos por memória") << "processosMem" << r + R"('processos' '{"limite":50,"ordenar":"mem"}')";
        QTest::newRow("processos por pid") << "processosPid" << r + R"('processos' '{"limite":1,"ordenar":"pid"}')";
        QTest::newRow("ordem fora da faixa vai por cpu") << "processos7" << r + R"('processos' '{"limite":200,"ordenar":"cpu"}')";
        QTest::newRow("detalhe") << "detalhe" << r + R"('processo-detalhe' '{"pid":812}')";
        QTest::newRow("TERM") << "term" << r + R"('processo-matar' '{"pid":812,"sinal":"TERM"}')";
        QTest::newRow("KILL") << "kill" << r + R"('processo-matar' '{"pid":812,"sinal":"KILL"}')";
        QTest::newRow("sinal fora da faixa vai TERM") << "sinal9" << r + R"('processo-matar' '{"pid":1204,"sinal":"TERM"}')";
    }
    void linhasDeComando()
    {
        QFETCH(QString, pedido);
        QFETCH(QString, linha);
        bool respondido = false;
        const auto leitura = [&](bool, const auto&, const QString&) { respondido = true; };
        const auto mudanca = [&](bool, const QString&, const QString&) { respondido = true; };
        const std::map<QString, std::function<void(QObject*)>> pedidos = {
            {"resumo", [&](QObject* c) { recursos::pedirResumo(c, leitura); }},
            {"detalhes", [&](QObject* c) { pedirDetalhes(c, leitura); }},
            {"memoria", [&](QObject* c) { pedirMemoria(c, leitura); }},
            {"discosIo", [&](QObject* c) { pedirDiscosIo(c, leitura); }},
            {"sensores", [&](QObject* c) { pedirSensores(c, leitura); }},
            {"rede", [&](QObject* c) { pedirRede(c, leitura); }},
            {"processosCpu", [&](QObject* c) { pedirProcessos(c, Ordem::PorCpu, 200, leitura); }},
            {"processosMem", [&](QObject* c) { pedirProcessos(c, Ordem::PorMemoria, 50, leitura); }},
            {"processosPid", [&](QObject* c) { pedirProcessos(c, Ordem::PorPid, 1, leitura); }},
            {"processos7", [&](QObject* c) { pedirProcessos(c, static_cast<Ordem>(7), 200, leitura); }},
            {"detalhe", [&](QObject* c) { pedirProcesso(c, 812, leitura); }},
            {"term", [&](QObject* c) { matarProcesso(c, 812, Sinal::Term, mudanca); }},
            {"kill", [&](QObject* c) { matarProcesso(c, 812, Sinal::Kill, mudanca); }},
            {"sinal9", [&](QObject* c) { matarProcesso(c, 1204, static_cast<Sinal>(9), mudanca); }},
        };
        pedidos.at(pedido)(contexto.get());
        QTRY_VERIFY(respondido);
        QCOMPARE(eq.linhas(), QStringList{linha});
    }

    // Each reading, against the tool's seed data, arrives as a valid record.
    void leiturasDoEquipamento()
    {
        Recebido r;
        recursos::Resumo resumo;
        QVERIFY(esperar(r, [&](QObject* c) {
            recursos::pedirResumo(c, [&](bool ok, const recursos::Resumo& x, const QString& e) { r = {true, ok, e, {}}; resumo = x; });
        }));
        QVERIFY2(r.ok, qPrintable(r.erro));
        QCOMPARE(resumo.nucleos, 4);
        QCOMPARE(resumo.cpuPorNucleo.size(), 4);
        QCOMPARE(resumo.processos, 16);
        // Every card of the network model, loopback included.
        QCOMPARE(resumo.rede.size(), 20);

        r = {};
        Detalhes detalhes;
        QVERIFY(esperar(r, [&](QObject* c) {
            pedirDetalhes(c, [&](bool ok, const Detalhes& x, const QString& e) { r = {true, ok, e, {}}; detalhes = x; });
        }));
        QVERIFY(r.ok);
        QCOMPARE(detalhes.sistemaOperacional, QStringLiteral("FreeBSD 14.1-RELEASE-p5"));
        QCOMPARE(detalhes.discos.size(), 7);   // the storage model's disks

        r = {};
        QList<InterfaceRede> interfaces;
        QVERIFY(esperar(r, [&](QObject* c) {
            pedirRede(c, [&](bool ok, const QList<InterfaceRede>& x, const QString& e) {
                r = {true, ok, e, {}}; interfaces = x;
            });
        }));
        QVERIFY(r.ok);
        QCOMPARE(interfaces.size(), 20);
        QCOMPARE(interfaces.at(2).iface, QStringLiteral("em1"));
        QCOMPARE(interfaces.at(2).txErros, 3);
        QCOMPARE(interfaces.at(2).descartes, 1);
    }

    // A reply that lacks the record: false, with the function's own message.
    void respostaSemORegistro_data()
    {
        QTest::addColumn<QString>("pedido");
        QTest::addColumn<QByteArray>("estado");
        QTest::addColumn<QString>("erro");
        QTest::newRow("resumo sem ncpu") << "resumo" << QByteArray(R"({"resumo":{"cpu_pct":10}})")
                                         << "O equipamento respondeu, mas sem os dados de uso.";
        QTest::newRow("detalhes sem hostname") << "detalhes" << QByteArray(R"({"detalhes":{"kernel":"GENERIC"}})")
                                               << "O equipamento respondeu, mas sem os dados de hardware.";
        QTest::newRow("memória com top_mem mas sem total_b")
            << "memoria" << QByteArray(R"({"memoria":{"top_mem":[{"pid":1}]}})")
            << "O equipamento respondeu, mas sem os dados de memória.";
        QTest::newRow("discos com devices texto") << "discosIo" << QByteArray(R"({"discos-io":{"devices":"x"}})")
                                                   << "O equipamento respondeu, mas sem os dados dos discos.";
        QTest::newRow("sensores sem listas") << "sensores" << QByteArray(R"({"sensores":{}})")
                                             << "O equipamento respondeu, mas sem os sensores.";
        QTest::newRow("rede com interfaces nula") << "rede" << QByteArray(R"({"rede":{"interfaces":null}})")
                                                  << "O equipamento respondeu, mas sem as interfaces.";
    }
    void respostaSemORegistro()
    {
        QFETCH(QString, pedido);
        QFETCH(QByteArray, estado);
        QFETCH(QString, erro);
        eq.definirEstado(kRecursos, jsonRecursosPedidos(estado));
        Recebido r;
        const auto cb = [&](bool ok, const auto&, const QString& e) { r = {true, ok, e, {}}; };
        const std::map<QString, std::function<void(QObject*)>> pedidos = {
            {"resumo", [&](QObject* c) { recursos::pedirResumo(c, cb); }},
            {"detalhes", [&](QObject* c) { pedirDetalhes(c, cb); }},
            {"memoria", [&](QObject* c) { pedirMemoria(c, cb); }},
            {"discosIo", [&](QObject* c) { pedirDiscosIo(c, cb); }},
            {"sensores", [&](QObject* c) { pedirSensores(c, cb); }},
            {"rede", [&](QObject* c) { pedirRede(c, cb); }},
            {"processos", [&](QObject* c) { pedirProcessos(c, Ordem::PorCpu, 200, cb); }},
        };
        QVERIFY(esperar(r, pedidos.at(pedido)));
        QVERIFY(!r.ok);
        QCOMPARE(r.erro, erro);
    }

    void listaDeProcessosNula()
    {
        eq.equipamento().registrar(std::make_unique<RespostaFixa>(
            QStringLiteral("processos"), jsonRecursosPedidos(R"({"ok":true,"dados":{"processos":null}})")));
        Recebido r;
        QVERIFY(esperar(r, [&](QObject* c) {
            pedirProcessos(c, Ordem::PorCpu, 200,
                           [&](bool ok, const ListaProcessos&, const QString& e) { r = {true, ok, e, {}}; });
        }));
        QVERIFY(!r.ok);
        QCOMPARE(r.erro, QStringLiteral("O equipamento respondeu, mas sem a lista de processos."));
    }

    // An ok:false reply reaches the caller with the tool's own text and a
    // default record, never the partly read one.
    void falhaDaFerramenta()
    {
        eq.definirFalha(kRecursos, QStringLiteral("memoria"), sim::Falha::okFalso(QStringLiteral("ocupado"),
                                                                                  QStringLiteral("Tente de novo.")));
        Recebido r;
        Memoria m;
        m.total = 99;
        QVERIFY(esperar(r, [&](QObject* c) {
            pedirMemoria(c, [&](bool ok, const Memoria& x, const QString& e) { r = {true, ok, e, {}}; m = x; });
        }));
        QVERIFY(!r.ok);
        QCOMPARE(r.erro, QStringLiteral("Tente de novo."));
        QVERIFY(!m.valido);
        QCOMPARE(m.total, 0);
    }

    // The tool orders and limits; the list keeps the tool's order.
    void ordemELimite_data()
    {
        QTest::addColumn<int>("ordem");
        QTest::addColumn<int>("limite");
        QTest::addColumn<QList<int>>("esperado");
        QTest::newRow("cpu") << 0 << 4 << QList<int>{1204, 977, 813, 877};
        QTest::newRow("memória") << 1 << 4 << QList<int>{1204, 977, 877, 813};
        QTest::newRow("pid") << 2 << 3 << QList<int>{1, 412, 588};
        QTest::newRow("limite acima do total") << 2 << 200
                                               << QList<int>{1, 412, 588, 640, 812, 813, 877, 951, 977, 1204, 1310, 1390, 1455, 2210, 3004, 3050};
    }
    void ordemELimite()
    {
        QFETCH(int, ordem);
        QFETCH(int, limite);
        QFETCH(QList<int>, esperado);
        QCOMPARE(pids(static_cast<Ordem>(ordem), limite), esperado);
    }

    void detalheDoProcesso()
    {
        Recebido r;
        ProcessoDetalhe d;
        QVERIFY(esperar(r, [&](QObject* c) {
            pedirProcesso(c, 1204, [&](bool ok, const ProcessoDetalhe& x, const QString& e) {
                r = {true, ok, e, {}}; d = x;
            });
        }));
        QVERIFY(r.ok);
        QCOMPARE(d.processo.comando, QStringLiteral("mysqld"));
        QCOMPARE(d.processo.usuario, QStringLiteral("mysql"));
        QCOMPARE(d.threads, 38);
        QCOMPARE(d.fds, 112);
        QCOMPARE(d.wchan, QStringLiteral("uwait"));

        r = {};
        QVERIFY(esperar(r, [&](QObject* c) {
            pedirProcesso(c, 4242, [&](bool ok, const ProcessoDetalhe&, const QString& e) { r = {true, ok, e, {}}; });
        }));
        QVERIFY(!r.ok);
        QCOMPARE(r.erro, QStringLiteral("Nenhum processo com o PID 4242."));
    }

    // An ended process leaves the table; a second signal finds nothing.
    void encerrarTiraOProcesso_data()
    {
        QTest::addColumn<int>("sinal");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("TERM") << 0 << "Sinal TERM enviado ao processo 977 (php-fpm).";
        QTest::newRow("KILL") << 1 << "Sinal KILL enviado ao processo 977 (php-fpm).";
    }
    void encerrarTiraOProcesso()
    {
        QFETCH(int, sinal);
        QFETCH(QString, mensagem);
        QVERIFY(pids(Ordem::PorPid, 200).contains(977));
        Recebido r = matar(977, static_cast<Sinal>(sinal));
        QVERIFY2(r.ok, qPrintable(r.erro));
        QCOMPARE(r.mensagem, mensagem);
        QVERIFY(r.erro.isEmpty());
        QVERIFY(!pids(Ordem::PorPid, 200).contains(977));
        QCOMPARE(pids(Ordem::PorPid, 200).size(), 15);

        r = matar(977, static_cast<Sinal>(sinal));
        QVERIFY(!r.ok);
        QCOMPARE(r.erro, QStringLiteral("Nenhum processo com o PID 977."));
        QVERIFY(r.mensagem.isEmpty());
    }

    void processoProtegidoRecusa()
    {
        const Recebido r = matar(1, Sinal::Kill);
        QVERIFY(!r.ok);
        QCOMPARE(r.erro, QStringLiteral("Operação não permitida: o processo 1 não pode receber sinais."));
        QVERIFY(pids(Ordem::PorPid, 1).contains(1));
    }

    // The appliance refuses a read-only login's signal; its reads still work.
    void somenteLeituraRecusada()
    {
        QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("leitor")));
        const Recebido r = matar(977, Sinal::Term);
        QVERIFY(!r.ok);
        QVERIFY(!r.erro.isEmpty());
        QVERIFY(pids(Ordem::PorPid, 200).contains(977));
        QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("admin")));
    }

    // "mensagem" is used when it is a JSON string, even empty.
    void mensagemDoSinal_data()
    {
        QTest::addColumn<QByteArray>("resposta");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("dados vazio") << QByteArray(R"({"ok":true,"dados":{}})") << "Sinal enviado.";
        QTest::newRow("sem dados") << QByteArray(R"({"ok":true})") << "Sinal enviado.";
        QTest::newRow("texto") << QByteArray(R"({"ok":true,"dados":{"mensagem":"Feito."}})") << "Feito.";
        QTest::newRow("texto vazio") << QByteArray(R"({"ok":true,"dados":{"mensagem":""}})") << "";
        QTest::newRow("número") << QByteArray(R"({"ok":true,"dados":{"mensagem":5}})") << "Sinal enviado.";
    }
    void mensagemDoSinal()
    {
        QFETCH(QByteArray, resposta);
        QFETCH(QString, mensagem);
        eq.equipamento().registrar(std::make_unique<RespostaFixa>(QStringLiteral("processo-matar"), jsonRecursosPedidos(resposta)));
        const Recebido r = matar(812, Sinal::Term);
        QVERIFY(r.ok);
        QCOMPARE(r.mensagem, mensagem);
    }

    // The simulated tool refuses malformed arguments as a real tool would.
    void argumentosRecusadosPelaFerramenta_data()
    {
        QTest::addColumn<QString>("resto");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("codigo");
        QTest::newRow("sem argumento: limite e ordem padrão") << "'processos'" << true << "";
        QTest::newRow("ordem desconhecida") << R"('processos' '{"ordenar":"nome"}')" << false << "argumento";
        QTest::newRow("limite zero") << R"('processos' '{"limite":0}')" << false << "argumento";
        QTest::newRow("limite em texto") << R"('processos' '{"limite":"5"}')" << false << "argumento";
        QTest::newRow("argumento que não é JSON") << "'processos' 'cpu'" << false << "argumento";
        QTest::newRow("detalhe sem pid") << "'processo-detalhe' '{}'" << false << "argumento";
        QTest::newRow("sinal desconhecido") << R"('processo-matar' '{"pid":977,"sinal":"HUP"}')" << false
                                            << "argumento";
        QTest::newRow("verbo desconhecido") << "'reiniciar'" << false << "verbo_desconhecido";
    }
    void argumentosRecusadosPelaFerramenta()
    {
        QFETCH(QString, resto);
        QFETCH(bool, ok);
        QFETCH(QString, codigo);
        bool chamado = false;
        Envelope recebido;
        // A line written by hand, not by a domain function: it says what it changes itself.
        const Sessao::Mudanca oQue(QStringLiteral("Linha escrita à mão: %1").arg(resto));
        Sessao::instancia()->executarAlteracao(QStringLiteral("'/opt/zuna/bin/Recursos' ") + resto, contexto.get(),
                                               [&](const Envelope& e) {
                                                   chamado = true;
                                                   recebido = e;
                                               });
        QTRY_VERIFY(chamado);
        QCOMPARE(recebido.ok, ok);
        QCOMPARE(recebido.codigo, codigo);
        if (ok)
            QCOMPARE(recebido.dados.value(QLatin1String("processos")).toArray().size(), 16);
        QVERIFY(pids(Ordem::PorPid, 200).contains(977));
    }

    // A reply whose context is gone calls nothing.
    void contextoDestruido()
    {
        eq.definirFalha(kRecursos, QString(), sim::Falha::atraso(150));
        bool chamado = false;
        recursos::pedirResumo(contexto.get(), [&](bool, const recursos::Resumo&, const QString&) { chamado = true; });
        matarProcesso(contexto.get(), 977, Sinal::Term, [&](bool, const QString&, const QString&) { chamado = true; });
        contexto.reset();
        QTRY_COMPARE(Sessao::instancia()->pedidosPendentes(), 0);
        QVERIFY(!chamado);
        QCOMPARE(eq.linhas().size(), 2);
    }
};

ZUNA_TESTE_GUILESS_MAIN(tst_recursos_pedidos, TestePedidosDeRecursos)
#include "tst_recursos_pedidos.moc"
