// The simulated appliance's shell and tool registry, without the network:
// what one exec request prints, its exit status, the command log, the
// read-only refusal, the login tool and the fault switches.
#include "simulador/Equipamento.h"

#include <QJsonDocument>

#include <atomic>
#include <thread>
#include <QTest>
#include "principal/RegistroDeTestes.h"

using namespace zuna::sim;

namespace {

// The SSH channel, as a recording.
class TerminalDeTeste : public Terminal {
public:
    bool escrever(const QByteArray& d) override
    {
        saida += d;
        if (--escritasAteFechar == 0)
            fechado = true;
        return !fechado;
    }
    bool escreverErro(const QByteArray& d) override { erro += d; return !fechado; }
    bool esperar(int ms) override { esperado += ms; return !fechado; }
    bool aberto() const override { return !fechado; }
    void definirStatus(int s) override { status = s; }
    void derrubarConexao() override { derrubada = true; fechado = true; }

    QByteArray saida, erro;
    int status = -1;
    int esperado = 0;
    bool derrubada = false;
    bool fechado = false;
    int escritasAteFechar = -1;   // the client closes the channel after this many writes
};

// A channel whose waits take time, on the command's own thread, and whose
// client may hang up from the test's thread.
class TerminalQueEspera : public TerminalDeTeste {
public:
    bool esperar(int) override
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return !desligou;
    }
    bool aberto() const override { return !desligou; }
    std::atomic<bool> desligou{false};
};

// A tool of this test: a counter with a read verb, a change verb and a stream.
class Contador : public Ferramenta {
public:
    Contador() : Ferramenta(QStringLiteral("/opt/zuna/bin/Contador"), "{\"valor\":1}")
    {
        verboDeLeitura(QStringLiteral("ler"), [](const Pedido&, QJsonObject& e) { return ok(e); });
        verboDeAlteracao(QStringLiteral("somar"), [](const Pedido& p, QJsonObject& e) {
            if (!p.argumentoValido())
                return falha(QStringLiteral("Argumento inválido."), QStringLiteral("argumento"));
            e.insert(QStringLiteral("valor"), e.value(QLatin1String("valor")).toInt()
                                                  + p.argumentoJson().value(QLatin1String("n")).toInt());
            return ok(e);
        });
        verboEmFluxo(QStringLiteral("contar"), [](const Pedido&, Canal& c) {
            for (int i = 1; i <= 3 && c.escrever(QByteArray::number(i) + '\n') && c.esperar(10); ++i) {
            }
        });
    }
};

QString sh(const QString& linha)
{
    QString citada = linha;
    citada.replace(QLatin1String("'"), QLatin1String("'\\''"));
    return QStringLiteral("sh -c '") + citada + QLatin1Char('\'');
}

QByteArray json(const QJsonObject& o)
{
    return QJsonDocument(o).toJson(QJsonDocument::Compact) + '\n';
}

QByteArray respostaDeFalha(const char* erro, const char* codigo)
{
    return json({{"ok", false}, {"erro", QString::fromUtf8(erro)}, {"codigo", codigo}});
}

} // namespace

Q_DECLARE_METATYPE(zuna::sim::Falha)

class TesteEquipamento : public QObject {
    Q_OBJECT

    std::unique_ptr<Equipamento> eq;

    TerminalDeTeste rodar(const QString& linha, const QString& usuario = QStringLiteral("admin"),
                          const QByteArray& entrada = {})
    {
        TerminalDeTeste t;
        eq->executar(sh(linha), usuario, entrada, t);
        return t;
    }

private slots:
    void init()
    {
        eq = std::make_unique<Equipamento>();
        eq->registrar(std::make_unique<Contador>());
        eq->acrescentarConta({QStringLiteral("admin"), QStringLiteral("s3nh'a\"x"), QStringLiteral("total"), {}});
        eq->acrescentarConta({QStringLiteral("leitor"), QStringLiteral("l"), QStringLiteral("leitura"), {}});
    }

    void linhas_data()
    {
        QTest::addColumn<QString>("linha");
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QByteArray>("saida");
        QTest::addColumn<QByteArray>("erro");
        QTest::addColumn<int>("status");

        const QString sonda = QStringLiteral("test -x /opt/zuna/bin/Autenticacao && echo __TEM__ || echo __NAO_TEM__");
        QTest::newRow("sonda") << sonda << "admin" << QByteArray("__TEM__\n") << QByteArray() << 0;
        QTest::newRow("sonda de outra ferramenta")
            << "test -x /opt/zuna/bin/NaoExiste && echo __TEM__ || echo __NAO_TEM__" << "admin"
            << QByteArray("__NAO_TEM__\n") << QByteArray() << 0;
        QTest::newRow("leitura citada") << "'/opt/zuna/bin/Contador' 'ler'" << "admin"
                                        << json({{"ok", true}, {"dados", QJsonObject{{"valor", 1}}}}) << QByteArray()
                                        << 0;
        QTest::newRow("alteracao com argumento")
            << "'/opt/zuna/bin/Contador' 'somar' '{\"n\":41}'" << "admin"
            << json({{"ok", true}, {"dados", QJsonObject{{"valor", 42}}}}) << QByteArray() << 0;
        QTest::newRow("alteracao somente leitura")
            << "'/opt/zuna/bin/Contador' 'somar' '{\"n\":41}'" << "leitor"
            << respostaDeFalha("Esta conta só tem acesso de leitura; a alteração foi recusada.", "somente_leitura")
            << QByteArray() << 1;
        QTest::newRow("leitura de conta somente leitura")
            << "'/opt/zuna/bin/Contador' 'ler'" << "leitor"
            << json({{"ok", true}, {"dados", QJsonObject{{"valor", 1}}}}) << QByteArray() << 0;
        QTest::newRow("verbo desconhecido") << "'/opt/zuna/bin/Contador' 'dividir'" << "admin"
                                            << respostaDeFalha("Verbo desconhecido: dividir", "verbo_desconhecido")
                                            << QByteArray() << 1;
        QTest::newRow("sem verbo") << "'/opt/zuna/bin/Contador'" << "admin"
                                   << respostaDeFalha("Nenhum verbo informado.", "verbo_desconhecido") << QByteArray()
                                   << 1;
        QTest::newRow("ferramenta desconhecida") << "'/opt/zuna/bin/Nada' 'x'" << "admin" << QByteArray()
                                                 << QByteArray("sh: 1: /opt/zuna/bin/Nada: not found\n") << 127;
        QTest::newRow("programa sem caminho") << "Contador ler" << "admin" << QByteArray()
                                              << QByteArray("sh: 1: Contador: not found\n") << 127;
        QTest::newRow("2>/dev/null cala o erro padrao")
            << "'/opt/zuna/bin/Nada' 'x' 2>/dev/null" << "admin" << QByteArray() << QByteArray() << 127;
        QTest::newRow("erro padrao para a saida")
            << "'/opt/zuna/bin/TesteDeTransporte' 'so-erro' 2>&1" << "admin"
            << json({{"ok", true}, {"dados", QJsonObject{{"caso", "so-erro"}}}}) << QByteArray() << 0;
        QTest::newRow("erro de sintaxe") << "'/opt/zuna/bin/Contador' 'ler" << "admin" << QByteArray()
                                         << QByteArray("sh: 1: Syntax error: aspas simples sem fechamento\n") << 2;
        QTest::newRow("status diferente de zero") << "'/opt/zuna/bin/TesteDeTransporte' 'status' '{\"status\":7}'"
                                                  << "admin"
                                                  << json({{"ok", true},
                                                           {"dados", QJsonObject{{"caso", "status"}, {"status", 7}}}})
                                                  << QByteArray() << 7;
        QTest::newRow("fluxo") << "'/opt/zuna/bin/Contador' 'contar'" << "admin" << QByteArray("1\n2\n3\n")
                               << QByteArray() << 0;
    }
    void linhas()
    {
        QFETCH(QString, linha);
        QFETCH(QString, usuario);
        QFETCH(QByteArray, saida);
        QFETCH(QByteArray, erro);
        QFETCH(int, status);
        const TerminalDeTeste t = rodar(linha, usuario);
        QCOMPARE(t.saida, saida);
        QCOMPARE(t.erro, erro);
        QCOMPARE(t.status, status);
    }

    void alteracaoRecusadaNaoMudaEstado()
    {
        rodar(QStringLiteral("'/opt/zuna/bin/Contador' 'somar' '{\"n\":5}'"), QStringLiteral("leitor"));
        QCOMPARE(eq->ferramenta(QStringLiteral("Contador"))->estado(), QJsonObject({{"valor", 1}}));
        rodar(QStringLiteral("'/opt/zuna/bin/Contador' 'somar' '{\"n\":5}'"));
        QCOMPARE(eq->ferramenta(QStringLiteral("Contador"))->estado(), QJsonObject({{"valor", 6}}));
    }

    void entradaPadrao_data()
    {
        QTest::addColumn<QString>("linha");
        QTest::addColumn<bool>("leEntrada");
        QTest::newRow("hifen final") << "'/p' 'v' -" << true;
        QTest::newRow("hifen e 2>/dev/null") << "/opt/zuna/bin/Autenticacao login - 2>/dev/null" << true;
        QTest::newRow("sem hifen") << "'/p' 'v' '{}'" << false;
        QTest::newRow("hifen no meio") << "'/p' - 'v'" << false;
        QTest::newRow("sonda") << "test -x /p && echo __TEM__ || echo __NAO_TEM__" << false;
        QTest::newRow("linha quebrada") << "'/p' 'v" << false;
    }
    void entradaPadrao()
    {
        QFETCH(QString, linha);
        QFETCH(bool, leEntrada);
        QCOMPARE(eq->leEntrada(sh(linha)), leEntrada);
    }

    void argumentoPelaEntrada()
    {
        const TerminalDeTeste t = rodar(QStringLiteral("'/opt/zuna/bin/Contador' 'somar' -"), QStringLiteral("admin"),
                                        "{\"n\":2}");
        QCOMPARE(t.saida, json({{"ok", true}, {"dados", QJsonObject{{"valor", 3}}}}));
        // Without the "-" the standard input is not the argument.
        const TerminalDeTeste sem = rodar(QStringLiteral("'/opt/zuna/bin/TesteDeTransporte' 'eco-entrada' 'a'"),
                                          QStringLiteral("admin"), "ignorada");
        const QJsonObject dados = QJsonDocument::fromJson(sem.saida).object().value(QLatin1String("dados")).toObject();
        QCOMPARE(dados.value(QLatin1String("entrada")).toString(), QString());
        QCOMPARE(dados.value(QLatin1String("argumentos")).toArray(), QJsonArray({"a"}));
    }

    void login_data()
    {
        QTest::addColumn<QByteArray>("entrada");
        QTest::addColumn<bool>("soOk");
        QTest::addColumn<QByteArray>("saida");
        const QByteArray admin = "{\"cliente\":\"box\",\"senha\":\"s3nh'a\\\"x\",\"usuario\":\"admin\"}";
        QTest::newRow("administrador") << admin << false
                                       << json({{"ok", true},
                                                {"dados", QJsonObject{{"usuario", "admin"},
                                                                      {"permissao", "ADMINISTRADOR"},
                                                                      {"nivel", "total"}}}});
        QTest::newRow("somente leitura")
            << QByteArray("{\"cliente\":\"box\",\"senha\":\"l\",\"usuario\":\"leitor\"}") << false
            << json({{"ok", true},
                     {"dados", QJsonObject{{"usuario", "leitor"}, {"permissao", "SOMENTE LEITURA"},
                                           {"nivel", "leitura"}}}});
        QTest::newRow("senha errada") << QByteArray("{\"cliente\":\"box\",\"senha\":\"x\",\"usuario\":\"admin\"}") << false
                                      << respostaDeFalha("Usuário ou senha inválidos para o Zuna.", "credenciais");
        QTest::newRow("usuario desconhecido") << QByteArray("{\"cliente\":\"box\",\"senha\":\"\",\"usuario\":\"ninguem\"}")
                                              << false
                                              << respostaDeFalha("Usuário ou senha inválidos para o Zuna.",
                                                                 "credenciais");
        QTest::newRow("entrada que nao e json")
            << QByteArray("usuario=admin") << false
            << respostaDeFalha("Envie usuário e senha em JSON pela entrada padrão.", "entrada_invalida");
        QTest::newRow("so ok") << admin << true << QByteArray("{\"ok\":true}\n");
    }
    void login()
    {
        QFETCH(QByteArray, entrada);
        QFETCH(bool, soOk);
        QFETCH(QByteArray, saida);
        eq->alterarCenario([soOk](Cenario& c) { c.loginSoOk = soOk; });
        const TerminalDeTeste t =
            rodar(QStringLiteral("/opt/zuna/bin/Autenticacao login - 2>/dev/null"), QStringLiteral("admin"), entrada);
        QCOMPARE(t.saida, saida);
        QCOMPARE(t.erro, QByteArray());
    }

    void semFerramentaDeLogin()
    {
        eq->alterarCenario([](Cenario& c) { c.definirSemFerramentaDeLogin(true); });
        QCOMPARE(rodar(QStringLiteral("test -x /opt/zuna/bin/Autenticacao && echo __TEM__ || echo __NAO_TEM__")).saida,
                 QByteArray("__NAO_TEM__\n"));
        const TerminalDeTeste t = rodar(QStringLiteral("/opt/zuna/bin/Autenticacao login -"));
        QCOMPARE(t.status, 127);
        QCOMPARE(t.erro, QByteArray("sh: 1: /opt/zuna/bin/Autenticacao: not found\n"));
    }

    void semComandosEFaixa()
    {
        const QString sonda = QStringLiteral("test -x /opt/zuna/bin/Autenticacao && echo __TEM__ || echo __NAO_TEM__");
        eq->alterarCenario([](Cenario& c) { c.faixa = "Bem-vindo ao Zuna\n"; });
        QCOMPARE(rodar(sonda).saida, QByteArray("Bem-vindo ao Zuna\n__TEM__\n"));
        eq->alterarCenario([](Cenario& c) { c.semComandos = true; });
        const TerminalDeTeste t = rodar(sonda);
        QCOMPARE(t.saida, QByteArray());
        QCOMPARE(t.erro, QByteArray());
        QCOMPARE(t.status, 1);
    }

    void falhas_data()
    {
        QTest::addColumn<Falha>("falha");
        QTest::addColumn<QByteArray>("saida");
        QTest::addColumn<int>("esperado");
        QTest::addColumn<bool>("derrubada");
        const QByteArray normal = json({{"ok", true}, {"dados", QJsonObject{{"valor", 1}}}});
        QTest::newRow("ok falso") << Falha::okFalso(QStringLiteral("ocupado"), QStringLiteral("Tente de novo."))
                                  << respostaDeFalha("Tente de novo.", "ocupado") << 0 << false;
        QTest::newRow("vazia") << Falha::vazia() << QByteArray() << 0 << false;
        QTest::newRow("atraso") << Falha::atraso(250) << normal << 250 << false;
        QTest::newRow("queda") << Falha::queda() << QByteArray() << 0 << true;
        QTest::newRow("ruido") << Falha::ruido("aviso: algo\n") << QByteArray("aviso: algo\n" + normal) << 0 << false;
        Falha lenta = Falha::okFalso(QStringLiteral("x"));
        lenta.atrasoMs = 40;
        QTest::newRow("atraso e ok falso") << lenta << respostaDeFalha("Falha simulada no equipamento.", "x") << 40
                                           << false;
    }
    void falhas()
    {
        QFETCH(Falha, falha);
        QFETCH(QByteArray, saida);
        QFETCH(int, esperado);
        QFETCH(bool, derrubada);
        eq->definirFalha(QStringLiteral("Contador"), QStringLiteral("ler"), falha);
        const TerminalDeTeste t = rodar(QStringLiteral("'/opt/zuna/bin/Contador' 'ler'"));
        QCOMPARE(t.saida, saida);
        QCOMPARE(t.esperado, esperado);
        QCOMPARE(t.derrubada, derrubada);
        // Only that verb.
        QCOMPARE(rodar(QStringLiteral("'/opt/zuna/bin/Contador' 'somar' '{\"n\":0}'")).saida,
                 json({{"ok", true}, {"dados", QJsonObject{{"valor", 1}}}}));
    }

    // A held answer stays out until the test lets it go, whatever time
    // passes; then it is the normal answer, and the next run waits again.
    void respostaRetida_data()
    {
        QTest::addColumn<bool>("limpando");
        QTest::newRow("liberada") << false;
        QTest::newRow("falhas limpas") << true;
    }
    void respostaRetida()
    {
        QFETCH(bool, limpando);
        eq->definirFalha(QStringLiteral("Contador"), QStringLiteral("ler"), Falha::retida());
        std::atomic<bool> terminou{false};
        TerminalQueEspera t;
        std::thread fio([&] {
            eq->executar(sh(QStringLiteral("'/opt/zuna/bin/Contador' 'ler'")), QStringLiteral("admin"), {}, t);
            terminou = true;
        });
        QTRY_COMPARE(eq->retidas(), 1);
        // Other verbs and tools are not held meanwhile.
        QCOMPARE(rodar(QStringLiteral("'/opt/zuna/bin/Contador' 'somar' '{\"n\":0}'")).status, 0);
        QTest::qWait(50); // what a fixed delay would have let go by now
        QVERIFY(!terminou);
        if (limpando)
            eq->limparFalhas();
        else
            eq->liberarRetidas();
        fio.join();
        QCOMPARE(eq->retidas(), 0);
        QCOMPARE(t.saida, json({{"ok", true}, {"dados", QJsonObject{{"valor", 1}}}}));
        QCOMPARE(t.status, 0);

        if (limpando)
            return;
        TerminalQueEspera outra;
        std::thread seguinte([&] {
            eq->executar(sh(QStringLiteral("'/opt/zuna/bin/Contador' 'ler'")), QStringLiteral("admin"), {}, outra);
        });
        QTRY_COMPARE(eq->retidas(), 1);
        eq->liberarRetidas();
        seguinte.join();
        QCOMPARE(outra.status, 0);
    }

    // A client that hangs up ends the wait: nothing is written, no thread is left waiting.
    void respostaRetidaSemCliente()
    {
        eq->definirFalha(QStringLiteral("Contador"), QStringLiteral("ler"), Falha::retida());
        TerminalQueEspera t;
        std::thread fio([&] {
            eq->executar(sh(QStringLiteral("'/opt/zuna/bin/Contador' 'ler'")), QStringLiteral("admin"), {}, t);
        });
        QTRY_COMPARE(eq->retidas(), 1);
        t.desligou = true;
        fio.join();
        QCOMPARE(eq->retidas(), 0);
        QCOMPARE(t.saida, QByteArray());
    }

    void falhaDeLixo()
    {
        eq->definirFalha(QStringLiteral("Contador"), {}, Falha::lixo());
        const TerminalDeTeste t = rodar(QStringLiteral("'/opt/zuna/bin/Contador' 'ler'"));
        QVERIFY(!t.saida.isEmpty());
        for (const QByteArray& l : t.saida.split('\n'))
            QVERIFY2(!QJsonDocument::fromJson(l).isObject(), l.constData());
    }

    void falhaEnormeGuardaAResposta()
    {
        eq->definirFalha(QStringLiteral("Contador"), {}, Falha::enorme(3 * 1024 * 1024));
        const TerminalDeTeste t = rodar(QStringLiteral("'/opt/zuna/bin/Contador' 'ler'"));
        QVERIFY(t.saida.size() >= 3 * 1024 * 1024);
        const QJsonObject o = QJsonDocument::fromJson(t.saida).object();
        QCOMPARE(o.value(QLatin1String("ok")), QJsonValue(true));
        QCOMPARE(o.value(QLatin1String("dados")).toObject(), QJsonObject({{"valor", 1}}));
    }

    void falhaDeTodaFerramentaEContada()
    {
        Falha f = Falha::okFalso(QStringLiteral("uma_vez"));
        f.vezes = 1;
        eq->definirFalha(QStringLiteral("/opt/zuna/bin/Contador"), {}, f);
        QVERIFY(rodar(QStringLiteral("'/opt/zuna/bin/Contador' 'ler'")).saida.contains("uma_vez"));
        QCOMPARE(rodar(QStringLiteral("'/opt/zuna/bin/Contador' 'ler'")).saida,
                 json({{"ok", true}, {"dados", QJsonObject{{"valor", 1}}}}));
    }

    void falhaEmFluxo()
    {
        eq->definirFalha(QStringLiteral("Contador"), QStringLiteral("contar"), Falha::okFalso(QStringLiteral("x")));
        QCOMPARE(rodar(QStringLiteral("'/opt/zuna/bin/Contador' 'contar'")).saida,
                 respostaDeFalha("Falha simulada no equipamento.", "x"));
    }

    void fluxoParaQuandoOCanalFecha()
    {
        TerminalDeTeste t;
        t.escritasAteFechar = 2;
        eq->executar(sh(QStringLiteral("'/opt/zuna/bin/TesteDeTransporte' 'sem-fim'")), QStringLiteral("admin"), {},
                     t);
        QCOMPARE(t.saida, QByteArray("sem fim 1\nsem fim 2\n"));
    }

    // Every line with its account, in order; never what came on standard input.
    void registroDeComandos()
    {
        const QByteArray segredo = "{\"cliente\":\"box\",\"senha\":\"s3nh'a\\\"x\",\"usuario\":\"admin\"}";
        rodar(QStringLiteral("test -x /opt/zuna/bin/Autenticacao && echo __TEM__ || echo __NAO_TEM__"));
        rodar(QStringLiteral("/opt/zuna/bin/Autenticacao login - 2>/dev/null"), QStringLiteral("admin"), segredo);
        rodar(QStringLiteral("'/opt/zuna/bin/Contador' 'ler'"), QStringLiteral("leitor"));
        QCOMPARE(eq->linhas(), QStringList({"test -x /opt/zuna/bin/Autenticacao && echo __TEM__ || echo __NAO_TEM__",
                                            "/opt/zuna/bin/Autenticacao login - 2>/dev/null",
                                            "'/opt/zuna/bin/Contador' 'ler'"}));
        const QList<ComandoRecebido> c = eq->comandos();
        QCOMPARE(c.size(), 3);
        QCOMPARE(c[2].usuario, QStringLiteral("leitor"));
        QCOMPARE(c[2].bruto, QStringLiteral("sh -c ''\\''/opt/zuna/bin/Contador'\\'' '\\''ler'\\'''"));
        for (const ComandoRecebido& r : c) {
            QVERIFY(!r.linha.contains(QLatin1String("s3nh")));
            QVERIFY(!r.bruto.contains(QLatin1String("s3nh")));
        }
        eq->limparComandos();
        QVERIFY(eq->comandos().isEmpty());
    }

    void sementes()
    {
        Ferramenta* f = eq->ferramenta(QStringLiteral("Contador"));
        QString erro;
        QVERIFY(eq->semear(QStringLiteral("Contador"), "{\"valor\":10}", &erro));
        QCOMPARE(rodar(QStringLiteral("'/opt/zuna/bin/Contador' 'ler'")).saida,
                 json({{"ok", true}, {"dados", QJsonObject{{"valor", 10}}}}));
        QVERIFY(!eq->semear(QStringLiteral("Contador"), "[1,2]", &erro));
        QVERIFY(!eq->semear(QStringLiteral("Contador"), "{quebrado", &erro));
        QVERIFY(!eq->semear(QStringLiteral("Inexistente"), "{}", &erro));
        QCOMPARE(f->estado(), QJsonObject({{"valor", 10}}));
        f->redefinirEstado();
        QCOMPARE(f->estado(), QJsonObject({{"valor", 1}}));
    }

    // Every registered tool has a path under /opt/zuna/bin and at least one verb.
    void ferramentasRegistradas()
    {
        const QStringList caminhos = eq->caminhos();
        QVERIFY(caminhos.contains(QStringLiteral("/opt/zuna/bin/Autenticacao")));
        QVERIFY(caminhos.contains(QStringLiteral("/opt/zuna/bin/TesteDeTransporte")));
        for (const QString& c : caminhos) {
            QVERIFY2(c.startsWith(QLatin1String("/opt/zuna/bin/")), qPrintable(c));
            QVERIFY2(!eq->ferramenta(c)->verbos().isEmpty(), qPrintable(c));
        }
    }
};

ZUNA_TESTE_GUILESS_MAIN(tst_equipamento, TesteEquipamento)
#include "tst_equipamento.moc"
