// The request helpers against the simulated appliance: the record, the
// module's own text when the answer lacks what the record needs, the reply's
// error, standard input, a context gone before the reply, and the turn each
// answer is handled in.
#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "core/Comando.h"
#include "core/Leitura.h"
#include "core/OrigemDosPedidos.h"
#include "core/Pedidos.h"
#include "core/Sessao.h"

#include <QJsonObject>
#include <QMap>
#include <QScopeGuard>
#include <QSemaphore>
#include <QTest>
#include "principal/RegistroDeTestes.h"
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <memory>
#include <utility>

namespace dom = zuna::dominio;
namespace le = zuna::dominio::leitura;
using zuna::teste::EquipamentoSimulado;

namespace {

const QString kFerramenta = QStringLiteral("/opt/zuna/bin/TesteDeTransporte");

// The line that makes the appliance print `saida` as the tool's whole answer.
QString linhaQueResponde(const QString& saida)
{
    return zuna::comando::montar(kFerramenta, QStringLiteral("ecoar"),
                                 le::jsonCompacto({{QStringLiteral("saida"), saida + QLatin1Char('\n')}}));
}

struct Registro {
    QString nome;
    int n = -1;
};

// The record needs "nome"; "n" is read when it is there.
bool lerRegistro(const QJsonObject& d, Registro& r)
{
    bool tem = false;
    r.nome = le::texto(d, "nome", &tem);
    r.n = le::inteiro(d, "n", -1);
    return tem;
}

struct Leitura {
    int chamadas = 0;
    bool ok = false;
    Registro registro;
    QString erro;
    QThread* fio = nullptr;   // where the callback ran

    dom::AoLer<Registro> aoLer()
    {
        return [this](bool o, const Registro& r, const QString& e) {
            ++chamadas;
            fio = QThread::currentThread();
            ok = o;
            registro = r;
            erro = e;
        };
    }
};

struct Alteracao {
    int chamadas = 0;
    bool ok = false;
    QString mensagem;
    QString erro;
    QString codigo;

    // The short form of the callback.
    dom::AoAlterar aoAlterar()
    {
        return [this](bool o, const QString& m, const QString& e) {
            ++chamadas;
            ok = o;
            mensagem = m;
            erro = e;
        };
    }
    // The whole result, with the reply's code.
    dom::AoAlterar aoConcluir()
    {
        return [this](const dom::ResultadoDeAlteracao& r) {
            ++chamadas;
            ok = r.ok;
            mensagem = r.mensagem;
            erro = r.erro;
            codigo = r.codigo;
        };
    }
};

} // namespace

class TestePedidos : public QObject {
    Q_OBJECT
    zuna::teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;

private slots:
    void initTestCase()
    {
        QVERIFY(chavesDoTeste.valida());
        eq.acrescentarConta(QStringLiteral("admin"));
        QVERIFY2(eq.iniciar(), qPrintable(eq.erro()));
        QVERIFY(zuna::teste::entrarNaSessao(eq, QStringLiteral("admin")));
    }
    void cleanupTestCase() { zuna::Sessao::instancia()->encerrar(); }
    void init()
    {
        eq.limparFalhas();
        eq.limparComandos();
    }

    // The check after a change whose answer never came: made only when the
    // list before it was sent did not show it and the list after does.
    void conferenciaAntesEDepois_data()
    {
        using zuna::dominio::AntesDoEnvio;
        using zuna::dominio::Conferido;
        QTest::addColumn<AntesDoEnvio>("antes");
        QTest::addColumn<bool>("lida");
        QTest::addColumn<bool>("achada");
        QTest::addColumn<Conferido>("conferido");
        QTest::newRow("ausente antes, mostrada depois") << AntesDoEnvio::Ausente << true << true << Conferido::Feita;
        QTest::newRow("ausente antes e depois") << AntesDoEnvio::Ausente << true << false << Conferido::Ausente;
        QTest::newRow("já estava antes, mostrada depois")
            << AntesDoEnvio::Presente << true << true << Conferido::Incerta;
        QTest::newRow("antes não lida, mostrada depois")
            << AntesDoEnvio::NaoLido << true << true << Conferido::Incerta;
        QTest::newRow("já estava antes, sumiu depois") << AntesDoEnvio::Presente << true << false << Conferido::Ausente;
        QTest::newRow("depois não lida") << AntesDoEnvio::Ausente << false << false << Conferido::NaoLida;
    }
    void conferenciaAntesEDepois()
    {
        QFETCH(zuna::dominio::AntesDoEnvio, antes);
        QFETCH(bool, lida);
        QFETCH(bool, achada);
        QFETCH(zuna::dominio::Conferido, conferido);
        QCOMPARE(int(zuna::dominio::conferirAntesEDepois(antes, lida, achada)), int(conferido));
    }

    void leitura_data()
    {
        QTest::addColumn<QString>("saida");
        QTest::addColumn<QString>("semDados");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("erro");
        QTest::newRow("registro completo")
            << R"({"ok":true,"dados":{"nome":"eth0","n":3}})" << "Sem nome." << true << "eth0" << 3 << "";
        QTest::newRow("sem a chave: o texto do módulo, com o que foi lido")
            << R"({"ok":true,"dados":{"n":3}})" << "Sem nome." << false << "" << 3 << "Sem nome.";
        QTest::newRow("sem a chave e sem texto do módulo")
            << R"({"ok":true,"dados":{"nome":7}})" << "" << false << "" << -1
            << "O equipamento respondeu sem os dados esperados.";
        QTest::newRow("sem dados") << R"({"ok":true})" << "Sem nome." << false << "" << -1 << "Sem nome.";
        QTest::newRow("erro da resposta: registro vazio")
            << R"({"ok":false,"erro":"Ocupado agora.","codigo":"ocupado","dados":{"nome":"x","n":1}})"
            << "Sem nome." << false << "" << -1 << "Ocupado agora.";
    }
    void leitura()
    {
        QFETCH(QString, saida);
        QFETCH(QString, semDados);
        const QString linha = linhaQueResponde(saida);
        Leitura l;
        dom::pedirLeitura<Registro>(linha, this, lerRegistro, l.aoLer(), semDados);
        QTRY_COMPARE_WITH_TIMEOUT(l.chamadas, 1, 10000);
        QTEST(l.ok, "ok");
        QTEST(l.registro.nome, "nome");
        QTEST(l.registro.n, "n");
        QTEST(l.erro, "erro");
        QCOMPARE(eq.linhas(), QStringList{linha});

        // The same answer read on a pool thread, handed over on this one.
        std::atomic<QThread*> fioDaLeitura{nullptr};
        Leitura s;
        dom::pedirLeituraEmSegundoPlano<Registro>(
            linha, this,
            [&fioDaLeitura](const QJsonObject& d, Registro& r) {
                fioDaLeitura = QThread::currentThread();
                return lerRegistro(d, r);
            },
            s.aoLer(), semDados);
        QTRY_COMPARE_WITH_TIMEOUT(s.chamadas, 1, 10000);
        QTEST(s.ok, "ok");
        QTEST(s.registro.nome, "nome");
        QTEST(s.registro.n, "n");
        QTEST(s.erro, "erro");
        QCOMPARE(s.fio, thread());
        QVERIFY(fioDaLeitura.load() != thread());
        QCOMPARE(eq.linhas(), (QStringList{linha, linha}));
    }

    // A long list the callback did not keep is freed on a pool thread, not
    // on the GUI thread; a list it kept is whole.
    void listaNaoGuardadaSoltaForaDaJanela()
    {
        struct Marca {
            std::shared_ptr<std::atomic<int>> naJanela;
            Marca(std::shared_ptr<std::atomic<int>> c = {}) : naJanela(std::move(c)) {}
            Marca(const Marca&) = default;
            Marca& operator=(const Marca&) = default;
            ~Marca()
            {
                if (naJanela && QThread::currentThread() == QCoreApplication::instance()->thread())
                    ++*naJanela;
            }
        };
        const auto naJanela = std::make_shared<std::atomic<int>>(0);
        const auto ler = [naJanela](const QJsonObject&, QList<Marca>& l) {
            l = QList<Marca>(5000, Marca(naJanela));
            return true;
        };
        const QString linha = linhaQueResponde(QStringLiteral(R"({"ok":true,"dados":{}})"));

        int chamadas = 0;
        dom::pedirLeituraEmSegundoPlano<QList<Marca>>(linha, this, ler,
                                                      [&](bool ok, const QList<Marca>& l, const QString&) {
                                                          ++chamadas;
                                                          QVERIFY(ok);
                                                          QCOMPARE(l.size(), 5000);
                                                      });
        QTRY_COMPARE_WITH_TIMEOUT(chamadas, 1, 10000);
        QVERIFY(QThreadPool::globalInstance()->waitForDone(10000));
        QCoreApplication::sendPostedEvents();
        QCOMPARE(naJanela->load(), 0);

        QList<Marca> guardada;
        dom::pedirLeituraEmSegundoPlano<QList<Marca>>(
            linha, this, ler, [&](bool, const QList<Marca>& l, const QString&) { guardada = l; });
        QTRY_COMPARE_WITH_TIMEOUT(guardada.size(), 5000, 10000);
        QVERIFY(QThreadPool::globalInstance()->waitForDone(10000));
        QCoreApplication::sendPostedEvents();
        QCOMPARE(guardada.size(), 5000);
        QVERIFY(guardada.first().naJanela == naJanela);
        guardada = {};
        naJanela->store(0);
    }

    // A context destroyed while its answer is being read on a pool thread is
    // never called back.
    void contextoDestruidoDuranteALeituraEmSegundoPlano()
    {
        const QString resposta = QStringLiteral(R"({"ok":true,"dados":{"nome":"x"}})");
        QSemaphore comecou, pode;
        auto contexto = std::make_unique<QObject>();
        Leitura l;
        dom::pedirLeituraEmSegundoPlano<Registro>(
            linhaQueResponde(resposta), contexto.get(),
            [&comecou, &pode](const QJsonObject& d, Registro& r) {
                comecou.release();
                pode.tryAcquire(1, 10000);
                return lerRegistro(d, r);
            },
            l.aoLer());
        QTRY_COMPARE_WITH_TIMEOUT(comecou.available(), 1, 10000);
        contexto.reset();
        pode.release();

        Leitura depois;
        dom::pedirLeituraEmSegundoPlano<Registro>(linhaQueResponde(resposta), this, lerRegistro, depois.aoLer());
        QTRY_COMPARE_WITH_TIMEOUT(depois.chamadas, 1, 10000);
        QVERIFY(QThreadPool::globalInstance()->waitForDone(10000));
        QCoreApplication::sendPostedEvents();
        QCOMPARE(l.chamadas, 0);
        QCOMPARE(depois.registro.nome, QStringLiteral("x"));
    }

    // Each answer is handled in the turn of the intention that asked it:
    // its request's ticket, or, for a request asked from an answer, that
    // answer's turn. A record read on a pool thread keeps its turn whatever
    // order it comes back in; outside an answer there is none.
    void vezDeCadaResposta_data()
    {
        QTest::addColumn<bool>("invertidas");
        QTest::newRow("registros na ordem dos pedidos") << false;
        QTest::newRow("o registro do segundo pedido antes") << true;
    }
    void vezDeCadaResposta()
    {
        QFETCH(bool, invertidas);
        QList<std::function<void()>> lidas;
        dom::definirExecutorDeLeituras([&lidas](std::function<void()> tarefa) { lidas.append(tarefa); });
        const auto devolverAoPool = qScopeGuard([] { dom::definirExecutorDeLeituras({}); });
        const QString linha = linhaQueResponde(QStringLiteral(R"({"ok":true,"dados":{"nome":"x"}})"));
        QStringList chegadas;
        QMap<QString, quint64> vezes;
        const auto anotar = [&](const QString& quem) {
            chegadas << quem;
            vezes.insert(quem, zuna::VezDoPedido::atual());
        };
        const auto lida = [&](const QString& quem) {
            return [&anotar, quem](bool, const Registro&, const QString&) { anotar(quem); };
        };
        const quint64 primeiro = zuna::Sessao::instancia()->proximoBilhete();
        dom::pedirLeituraEmSegundoPlano<Registro>(linha, this, lerRegistro, lida(QStringLiteral("a")));
        dom::pedirLeituraEmSegundoPlano<Registro>(linha, this, lerRegistro, lida(QStringLiteral("b")));
        dom::pedirLeitura<Registro>(linha, this, lerRegistro, [&](bool, const Registro&, const QString&) {
            anotar(QStringLiteral("c"));
            dom::pedirLeitura<Registro>(linha, this, lerRegistro, lida(QStringLiteral("d")));
        });
        dom::pedirAlteracao(linha, this, [&](const dom::ResultadoDeAlteracao&) { anotar(QStringLiteral("e")); });
        QCOMPARE(zuna::VezDoPedido::atual(), quint64(0));
        QTRY_COMPARE_WITH_TIMEOUT(chegadas.size(), 3, 10000);
        QCOMPARE(chegadas, (QStringList{QStringLiteral("c"), QStringLiteral("e"), QStringLiteral("d")}));
        QCOMPARE(lidas.size(), 2);
        if (invertidas)
            std::reverse(lidas.begin(), lidas.end());
        for (const std::function<void()>& ler : std::exchange(lidas, {}))
            ler();
        QTRY_COMPARE_WITH_TIMEOUT(chegadas.size(), 5, 10000);
        QCOMPARE(chegadas.mid(3), invertidas ? (QStringList{QStringLiteral("b"), QStringLiteral("a")})
                                             : (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
        const QMap<QString, quint64> esperadas{{QStringLiteral("a"), primeiro},
                                               {QStringLiteral("b"), primeiro + 1},
                                               {QStringLiteral("c"), primeiro + 2},
                                               {QStringLiteral("d"), primeiro + 2},
                                               {QStringLiteral("e"), primeiro + 3}};
        QCOMPARE(vezes, esperadas);
        QCOMPARE(zuna::VezDoPedido::atual(), quint64(0));
    }

    // An answer that is not JSON: the envelope's own error, never an empty one.
    void leituraDeLixo()
    {
        eq.definirFalha(QStringLiteral("TesteDeTransporte"), QStringLiteral("ecoar"), zuna::sim::Falha::lixo());
        Leitura l;
        dom::pedirLeitura<Registro>(linhaQueResponde(QStringLiteral("{}")), this, lerRegistro, l.aoLer(),
                                    QStringLiteral("Sem nome."));
        QTRY_COMPARE_WITH_TIMEOUT(l.chamadas, 1, 10000);
        QVERIFY(!l.ok);
        QVERIFY(!l.erro.isEmpty());
        QVERIFY(l.erro != QStringLiteral("Sem nome."));
        QCOMPARE(l.registro.n, -1);
    }

    // The document travels on standard input, never on the line.
    void leituraComEntrada()
    {
        const QString linha = zuna::comando::montarComEntrada(kFerramenta, QStringLiteral("eco-entrada"));
        const QString entrada = le::jsonCompacto({{QStringLiteral("senha"), QStringLiteral("s3gr3d0 'x'")}});
        int chamadas = 0;
        QString recebida;
        dom::pedirLeituraComEntrada<QString>(
            linha, entrada, this,
            [](const QJsonObject& d, QString& r) {
                bool tem = false;
                r = le::texto(d, "entrada", &tem);
                return tem && le::booleano(d, "comEntrada");
            },
            [&](bool ok, const QString& r, const QString& erro) {
                ++chamadas;
                QVERIFY2(ok, qPrintable(erro));
                recebida = r;
            });
        QTRY_COMPARE_WITH_TIMEOUT(chamadas, 1, 10000);
        QCOMPARE(recebida, entrada);
        QCOMPARE(eq.linhas(), QStringList{linha});
        QVERIFY(!eq.linhas().constFirst().contains(QStringLiteral("s3gr3d0")));
    }

    void alteracao_data()
    {
        QTest::addColumn<QString>("saida");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("erro");
        QTest::addColumn<QString>("codigo");
        QTest::newRow("mensagem do equipamento")
            << R"({"ok":true,"dados":{"mensagem":"Regra <b>criada</b>."}})" << true << "Regra <b>criada</b>." << ""
            << "";
        QTest::newRow("mensagem vazia fica vazia") << R"({"ok":true,"dados":{"mensagem":""}})" << true << "" << ""
                                                   << "";
        QTest::newRow("mensagem que não é texto") << R"({"ok":true,"dados":{"mensagem":5}})" << true << "Feito."
                                                  << "" << "";
        QTest::newRow("sem mensagem") << R"({"ok":true})" << true << "Feito." << "" << "";
        // A message is only ever shown, like an error: a long one is cut once, here.
        QTest::newRow("mensagem longa") << QStringLiteral(R"({"ok":true,"dados":{"mensagem":"%1"}})")
                                               .arg(QString(3000, QLatin1Char('m')))
                                        << true << QString(1999, QLatin1Char('m')) + QChar(0x2026) << "" << "";
        QTest::newRow("erro da resposta")
            << R"({"ok":false,"erro":"Sem espaço.","dados":{"mensagem":"não"}})" << false << "" << "Sem espaço." << "";
        QTest::newRow("erro com código") << R"({"ok":false,"erro":"Em uso.","codigo":"ocupado"})" << false << ""
                                         << "Em uso." << "ocupado";
    }
    void alteracao()
    {
        QFETCH(QString, saida);
        Alteracao a;
        dom::pedirAlteracao(linhaQueResponde(saida), this, a.aoAlterar(), QStringLiteral("Feito."));
        QTRY_COMPARE_WITH_TIMEOUT(a.chamadas, 1, 10000);
        QTEST(a.ok, "ok");
        QTEST(a.mensagem, "mensagem");
        QTEST(a.erro, "erro");

        // The same through standard input.
        Alteracao b;
        dom::pedirAlteracaoComEntrada(zuna::comando::montarComEntrada(kFerramenta, QStringLiteral("ecoar")),
                                      le::jsonCompacto({{QStringLiteral("saida"), saida}}), this, b.aoAlterar(),
                                      QStringLiteral("Feito."));
        QTRY_COMPARE_WITH_TIMEOUT(b.chamadas, 1, 10000);
        QTEST(b.ok, "ok");
        QTEST(b.mensagem, "mensagem");
        QTEST(b.erro, "erro");

        // The whole result carries the reply's code as well.
        Alteracao c;
        dom::pedirAlteracao(linhaQueResponde(saida), this, c.aoConcluir(), QStringLiteral("Feito."));
        QTRY_COMPARE_WITH_TIMEOUT(c.chamadas, 1, 10000);
        QTEST(c.ok, "ok");
        QTEST(c.mensagem, "mensagem");
        QTEST(c.erro, "erro");
        QTEST(c.codigo, "codigo");
    }

    // A screen that goes away before the answer is never called back; the
    // requests after it are answered as usual.
    void contextoDestruidoAntesDaResposta()
    {
        eq.definirFalha(QStringLiteral("TesteDeTransporte"), QStringLiteral("ecoar"), zuna::sim::Falha::atraso(300));
        const QString resposta = QStringLiteral(R"({"ok":true,"dados":{"nome":"x","mensagem":"m"}})");
        auto contexto = std::make_unique<QObject>();
        Leitura l;
        Alteracao a;
        dom::pedirLeitura<Registro>(linhaQueResponde(resposta), contexto.get(), lerRegistro, l.aoLer());
        dom::pedirAlteracao(linhaQueResponde(resposta), contexto.get(), a.aoAlterar());
        dom::pedirAlteracaoComEntrada(zuna::comando::montarComEntrada(kFerramenta, QStringLiteral("ecoar")),
                                      le::jsonCompacto({{QStringLiteral("saida"), resposta}}), contexto.get(),
                                      a.aoAlterar());
        contexto.reset();

        Leitura depois;
        dom::pedirLeitura<Registro>(linhaQueResponde(resposta), this, lerRegistro, depois.aoLer());
        QTRY_COMPARE_WITH_TIMEOUT(depois.chamadas, 1, 10000);
        QVERIFY(depois.ok);
        QCOMPARE(eq.linhas().size(), 4);   // every request did reach the appliance
        QCOMPARE(zuna::Sessao::instancia()->pedidosPendentes(), 0);
        QCOMPARE(l.chamadas, 0);
        QCOMPARE(a.chamadas, 0);
    }

    // A null context is never answered either (the session's rule), and an
    // empty callback is allowed.
    void semContextoOuSemCallback()
    {
        Leitura l;
        dom::pedirLeitura<Registro>(linhaQueResponde(QStringLiteral(R"({"ok":true,"dados":{"nome":"x"}})")),
                                    nullptr, lerRegistro, l.aoLer());
        dom::pedirAlteracao(linhaQueResponde(QStringLiteral(R"({"ok":true})")), this, {});
        dom::pedirLeitura<Registro>(linhaQueResponde(QStringLiteral(R"({"ok":true})")), this, lerRegistro, {});
        Leitura depois;
        dom::pedirLeitura<Registro>(linhaQueResponde(QStringLiteral(R"({"ok":true,"dados":{"nome":"y"}})")), this,
                                    lerRegistro, depois.aoLer());
        QTRY_COMPARE_WITH_TIMEOUT(depois.chamadas, 1, 10000);
        QCOMPARE(depois.registro.nome, QStringLiteral("y"));
        QCOMPARE(l.chamadas, 0);
    }
};

ZUNA_TESTE_GUILESS_MAIN(tst_pedidos, TestePedidos)
#include "tst_pedidos.moc"
