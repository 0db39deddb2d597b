// The worker against the simulated appliance: the login scenarios and the
// transport's edge cases as a tool answers them. The worker is driven
// directly on the test's thread, so its signals arrive synchronously.
#include "apoio/EquipamentoSimulado.h"

#include "core/ChavesConhecidas.h"
#include "core/Comando.h"
#include "core/Trabalhador.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using zuna::Envelope;
using zuna::Trabalhador;
using zuna::teste::EquipamentoSimulado;
namespace cmd = zuna::comando;
namespace sim = zuna::sim;

namespace {

const QString kTeste = QStringLiteral("/opt/zuna/bin/TesteDeTransporte");

QString linha(const QString& verbo, const QJsonObject& arg = {})
{
    return cmd::montar(kTeste, verbo,
                       arg.isEmpty() ? QString() : QString::fromUtf8(QJsonDocument(arg).toJson(QJsonDocument::Compact)));
}

enum class Cenario { Normal, Leitura, SemFerramenta, SoOk, Faixa, SemComandos, SenhaRecusada, LoginRecusado,
                     LoginLixo, LoginQueda, SenhaEstranha };

struct Login {
    bool ok = false;
    QString mensagem, usuario, permissao, nivel;
};

} // namespace

Q_DECLARE_METATYPE(Cenario)

class TesteTrabalhadorSimulador : public QObject {
    Q_OBJECT

    EquipamentoSimulado eq;
    QTemporaryDir pasta;
    QString senhaAdmin;

    Login entrar(Trabalhador& t, const QString& usuario, const QString& senha)
    {
        QSignalSpy pronta(&t, &Trabalhador::conexaoPronta);
        t.conectar(eq.endereco(), eq.porta(), usuario, senha);
        Login l;
        if (pronta.size() != 1)
            return l;
        const QList<QVariant> a = pronta.at(0);
        l.ok = a.at(0).toBool();
        l.mensagem = a.at(1).toString();
        l.usuario = a.at(2).toString();
        l.permissao = a.at(3).toString();
        l.nivel = a.at(4).toString();
        return l;
    }

    Envelope executar(Trabalhador& t, const QString& comando, int limite = zuna::kSilencioPadraoMs,
                      const QString* entrada = nullptr)
    {
        QSignalSpy pronta(&t, &Trabalhador::respostaPronta);
        t.executar(comando, entrada ? *entrada : QString(), entrada != nullptr, 7, limite);
        if (pronta.size() != 1 || pronta.at(0).at(0).toULongLong() != 7)
            return Envelope::comErro(QStringLiteral("sem resposta"), QStringLiteral("teste"));
        return pronta.at(0).at(1).value<Envelope>();
    }

    struct Fluxo {
        QStringList linhas;
        bool ok = false;
        QString erro;
        int fins = 0;
    };
    Fluxo acompanhar(Trabalhador& t, const QString& comando, int pararDepoisDe = -1)
    {
        Fluxo f;
        QObject ctx;
        connect(&t, &Trabalhador::linhaDoFluxo, &ctx, [&](quint64, const QString& l) {
            f.linhas << l;
            if (pararDepoisDe >= 0 && f.linhas.size() >= pararDepoisDe)
                t.parar.store(1);
        });
        connect(&t, &Trabalhador::fluxoTerminou, &ctx, [&](quint64, bool ok, const QString& erro) {
            f.ok = ok;
            f.erro = erro;
            ++f.fins;
        });
        t.parar.store(0);
        t.acompanhar(comando, 9);
        t.parar.store(0);
        return f;
    }

private slots:
    void initTestCase()
    {
        Envelope::registrarTipo();
        QVERIFY(pasta.isValid());
        senhaAdmin = eq.acrescentarConta(QStringLiteral("admin"), QStringLiteral("total"), {},
                                         QStringLiteral("ADMINISTRADOR GERAL"));
        eq.acrescentarConta(QStringLiteral("leitor"), QStringLiteral("leitura"), QStringLiteral("l1"));
        eq.acrescentarConta(QStringLiteral("estranho"), QStringLiteral("total"), QStringLiteral("a'b\"c\\ d $x"));
        QVERIFY2(eq.iniciar(), qPrintable(eq.erro()));
        const QString arquivo = pasta.path() + QStringLiteral("/known_hosts");
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("[127.0.0.1]:%1 %2\n").arg(QString::number(eq.porta()), eq.chavePublica()).toUtf8());
        f.close();
        zuna::chaves::definirArquivo(arquivo);
    }

    void cenariosDeLogin_data()
    {
        QTest::addColumn<Cenario>("cenario");
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("usuarioFinal");
        QTest::addColumn<QString>("permissao");
        QTest::addColumn<QString>("nivel");
        QTest::addColumn<bool>("usouFerramenta");

        const QString conectado = QStringLiteral("Conectado.");
        const QString antigo =
            QStringLiteral("Conectado. (Equipamento anterior ao controle de permissão por programa — acesso total.)");
        const QString semComandos = QStringLiteral("Esta conta entra no equipamento, mas não pode executar comandos "
                                                   "nele — o Zuna não consegue ser gerenciado por ela.");
        QTest::newRow("ferramenta de login, total")
            << Cenario::Normal << "admin" << true << conectado << "admin" << "ADMINISTRADOR GERAL" << "total" << true;
        QTest::newRow("ferramenta de login, leitura")
            << Cenario::Leitura << "leitor" << true << conectado << "leitor" << "SOMENTE LEITURA" << "leitura" << true;
        QTest::newRow("equipamento sem ferramenta de login")
            << Cenario::SemFerramenta << "admin" << true << antigo << "admin" << "ADMINISTRADOR" << "total" << false;
        QTest::newRow("ferramenta responde so ok")
            << Cenario::SoOk << "admin" << true << conectado << "admin" << "ADMINISTRADOR" << "total" << true;
        QTest::newRow("faixa antes do marcador")
            << Cenario::Faixa << "admin" << true << conectado << "admin" << "ADMINISTRADOR GERAL" << "total" << true;
        QTest::newRow("conta sem comandos")
            << Cenario::SemComandos << "admin" << false << semComandos << "" << "" << "" << false;
        QTest::newRow("senha recusada pelo ssh")
            << Cenario::SenhaRecusada << "admin" << false << "Usuário ou senha do equipamento não conferem." << ""
            << "" << "" << false;
        QTest::newRow("ferramenta recusa")
            << Cenario::LoginRecusado << "admin" << false << "Acesso negado pelo Zuna." << "" << "" << "" << true;
        QTest::newRow("ferramenta responde lixo")
            << Cenario::LoginLixo << "admin" << false << "Resposta inválida do equipamento:" << "" << "" << "" << true;
        QTest::newRow("conexao cai no login")
            << Cenario::LoginQueda << "admin" << false << "A conexão com o equipamento caiu" << "" << "" << "" << true;
        QTest::newRow("senha com aspas e apostrofos")
            << Cenario::SenhaEstranha << "estranho" << true << conectado << "estranho" << "ADMINISTRADOR" << "total"
            << true;
    }
    void cenariosDeLogin()
    {
        QFETCH(Cenario, cenario);
        QFETCH(QString, usuario);
        QFETCH(bool, ok);
        QFETCH(QString, mensagem);
        QFETCH(QString, usuarioFinal);
        QFETCH(QString, permissao);
        QFETCH(QString, nivel);
        QFETCH(bool, usouFerramenta);

        eq.semFerramentaDeLogin(cenario == Cenario::SemFerramenta);
        eq.loginSoOk(cenario == Cenario::SoOk);
        eq.definirFaixa(cenario == Cenario::Faixa ? QByteArray("Bem-vindo ao equipamento!\n") : QByteArray());
        eq.semComandos(cenario == Cenario::SemComandos);
        eq.recusarSenhas(cenario == Cenario::SenhaRecusada);
        eq.limparFalhas();
        if (cenario == Cenario::LoginRecusado)
            eq.definirFalha("Autenticacao", "login", sim::Falha::okFalso("negado", "Acesso negado pelo Zuna."));
        if (cenario == Cenario::LoginLixo)
            eq.definirFalha("Autenticacao", "login", sim::Falha::lixo());
        if (cenario == Cenario::LoginQueda)
            eq.definirFalha("Autenticacao", "login", sim::Falha::queda());
        eq.limparComandos();

        const QString senha = eq.senhaDe(usuario);
        Login l;
        {
            Trabalhador t;
            l = entrar(t, usuario, senha);
            QCOMPARE(l.ok, ok);
            QVERIFY2(l.mensagem.startsWith(mensagem), qPrintable(l.mensagem));
            QCOMPARE(l.usuario, usuarioFinal);
            QCOMPARE(l.permissao, permissao);
            QCOMPARE(l.nivel, nivel);
            if (!ok) // nothing stays open after a refused login
                QTRY_COMPARE_WITH_TIMEOUT(eq.conexoesAbertas(), 0, 3000);
        }
        const QStringList linhas = eq.linhas();
        bool usou = false;
        for (const QString& l : linhas) {
            QVERIFY2(!l.contains(senha), "a senha apareceu numa linha de comando");
            usou = usou || l.startsWith(QStringLiteral("/opt/zuna/bin/Autenticacao login"));
        }
        QCOMPARE(usou, usouFerramenta);
        if (cenario != Cenario::SenhaRecusada)
            QCOMPARE(linhas.value(0),
                     QStringLiteral("test -x /opt/zuna/bin/Autenticacao && echo __TEM__ || echo __NAO_TEM__"));
        eq.semFerramentaDeLogin(false);
        eq.loginSoOk(false);
        eq.definirFaixa({});
        eq.semComandos(false);
        eq.recusarSenhas(false);
        eq.limparFalhas();
    }

    void respostasDasFerramentas_data()
    {
        QTest::addColumn<QString>("comando");
        QTest::addColumn<int>("limite");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("erroComeca");
        QTest::addColumn<QString>("chave");  // a key of dados to check
        QTest::addColumn<QString>("valor");  // its expected value (string form)

        const int padrao = zuna::kSilencioPadraoMs;
        QTest::newRow("aviso antes") << linha("aviso-antes") << padrao << true << "" << "" << "caso" << "aviso-antes";
        QTest::newRow("duas linhas: a ultima") << linha("duas-linhas") << padrao << true << "" << "" << "linha" << "2";
        QTest::newRow("ultima quebrada") << linha("duas-linhas-ultima-quebrada") << padrao << true << "" << ""
                                         << "linha" << "1";
        QTest::newRow("json formatado") << linha("json-formatado") << padrao << true << "" << "" << "caso"
                                        << "json-formatado";
        QTest::newRow("lista") << linha("lista") << padrao << false << "parse" << "Resposta inválida do equipamento: "
                               << "" << "";
        QTest::newRow("so no erro padrao") << linha("so-erro") << padrao << true << "" << "" << "caso" << "so-erro";
        QTest::newRow("erro intercalado") << linha("erro-intercalado", {{"bytes", 300000}}) << padrao << true << ""
                                          << "" << "caso" << "erro-intercalado";
        QTest::newRow("grande") << linha("grande", {{"bytes", 8 * 1024 * 1024}}) << padrao << true << "" << ""
                                << "caso" << "grande";
        QTest::newRow("status nao zero") << linha("status", {{"status", 3}}) << padrao << true << "" << "" << "status"
                                         << "3";
        QTest::newRow("silencio curto") << linha("silencio", {{"ms", 300}}) << padrao << true << "" << "" << "caso"
                                        << "silencio";
        QTest::newRow("silencio longo")
            << linha("silencio", {{"ms", 5000}}) << 300 << false << "transporte"
            << "O equipamento demorou demais para responder; a operação pode ter continuado nele." << "" << "";
        QTest::newRow("nada") << linha("ecoar", {{"saida", ""}}) << padrao << false << "vazio"
                              << "O equipamento não respondeu nada." << "" << "";
        QTest::newRow("ferramenta inexistente") << cmd::montar("/opt/zuna/bin/NaoExiste", "x") << padrao << false
                                                << "parse" << "Resposta inválida do equipamento: sh: 1:" << "" << "";
    }
    void respostasDasFerramentas()
    {
        QFETCH(QString, comando);
        QFETCH(int, limite);
        QFETCH(bool, ok);
        QFETCH(QString, codigo);
        QFETCH(QString, erroComeca);
        QFETCH(QString, chave);
        QFETCH(QString, valor);
        Trabalhador t;
        QVERIFY(entrar(t, QStringLiteral("admin"), senhaAdmin).ok);
        QElapsedTimer relogio;
        relogio.start();
        const Envelope e = executar(t, comando, limite);
        QCOMPARE(e.ok, ok);
        QCOMPARE(e.codigo, codigo);
        QVERIFY2(erroComeca.isEmpty() ? e.erro.isEmpty() : e.erro.startsWith(erroComeca), qPrintable(e.erro));
        if (!chave.isEmpty())
            QCOMPARE(e.dados.value(chave).toVariant().toString(), valor);
        if (limite < zuna::kSilencioPadraoMs) // the silence limit cut the wait short
            QVERIFY(relogio.elapsed() < 4000);
        if (QByteArray(QTest::currentDataTag()) == "grande") {
            QVERIFY(e.texto(QStringLiteral("texto")).size() > 8 * 1024 * 1024 - 100);
        }
        // Still usable afterwards.
        QCOMPARE(executar(t, linha("status", {{"status", 0}})).inteiro(QStringLiteral("status")), 0);
    }

    void entradaPadraoEConexaoCaida()
    {
        Trabalhador t;
        QVERIFY(entrar(t, QStringLiteral("admin"), senhaAdmin).ok);
        const QString doc = QStringLiteral("{\"senha\":\"x'y\\\"z\"}");
        Envelope e = executar(t, cmd::montarComEntrada(kTeste, QStringLiteral("eco-entrada")), zuna::kSilencioPadraoMs,
                              &doc);
        QVERIFY2(e.ok, qPrintable(e.erro));
        QCOMPARE(e.texto(QStringLiteral("entrada")), doc);

        eq.definirFalha("TesteDeTransporte", "status", sim::Falha::queda());
        e = executar(t, linha("status"));
        QVERIFY(!e.ok);
        QCOMPARE(e.codigo, QStringLiteral("transporte"));
        eq.limparFalhas();
        e = executar(t, linha("status"));
        QCOMPARE(e.codigo, QStringLiteral("transporte")); // the connection is gone until the next login
    }

    void fluxos_data()
    {
        QTest::addColumn<QString>("comando");
        QTest::addColumn<QStringList>("linhas");
        QTest::addColumn<QString>("erro");
        QTest::newRow("crlf") << linha("crlf") << QStringList{"a", "b"} << "";
        QTest::newRow("crlf com vazias e ultima sem quebra")
            << linha("fluxo", {{"linhas", 3}, {"intervalo", 20}, {"fim", "crlf"}, {"vazias", true},
                               {"ultimaSemQuebra", true}})
            << QStringList{"linha 1", "linha 2", "linha 3"} << "";
    }
    void fluxos()
    {
        QFETCH(QString, comando);
        QFETCH(QStringList, linhas);
        QFETCH(QString, erro);
        Trabalhador t;
        QVERIFY(entrar(t, QStringLiteral("admin"), senhaAdmin).ok);
        const Fluxo f = acompanhar(t, comando);
        QCOMPARE(f.linhas, linhas);
        QCOMPARE(f.fins, 1);
        QCOMPARE(f.ok, erro.isEmpty());
        QCOMPARE(f.erro, erro);
    }

    void fluxoLinhaLonga_data()
    {
        QTest::addColumn<int>("bytes");
        QTest::addColumn<bool>("ok");
        QTest::newRow("exatamente 1 MiB") << 1048576 << true;
        QTest::newRow("1 MiB e um byte") << 1048577 << false;
    }
    void fluxoLinhaLonga()
    {
        QFETCH(int, bytes);
        QFETCH(bool, ok);
        Trabalhador t;
        QVERIFY(entrar(t, QStringLiteral("admin"), senhaAdmin).ok);
        const Fluxo f = acompanhar(t, linha("linha-longa", {{"bytes", bytes}}));
        QCOMPARE(f.ok, ok);
        // Exactly 1 MiB is one last line; one byte more is no line at all.
        QCOMPARE(f.linhas.size(), ok ? 1 : 0);
        if (ok)
            QCOMPARE(f.linhas.at(0).size(), bytes);
        if (!ok)
            QCOMPARE(f.erro, QStringLiteral("O equipamento mandou uma linha maior do que o esperado; "
                                            "o acompanhamento foi encerrado."));
    }

    void fluxoParado()
    {
        Trabalhador t;
        QVERIFY(entrar(t, QStringLiteral("admin"), senhaAdmin).ok);
        QElapsedTimer relogio;
        relogio.start();
        const Fluxo f = acompanhar(t, linha("sem-fim", {{"intervalo", 30}}), 3);
        QVERIFY(f.ok);
        QCOMPARE(f.erro, QString());
        QCOMPARE(f.linhas.size(), 3);
        QVERIFY(relogio.elapsed() < 2000);
        // The channel was closed: the appliance holds no command any more.
        QCOMPARE(executar(t, linha("status", {{"status", 0}})).inteiro(QStringLiteral("status")), 0);
    }

    void fluxoSemConexao()
    {
        Trabalhador t;
        const Fluxo f = acompanhar(t, linha("crlf"));
        QVERIFY(!f.ok);
        QCOMPARE(f.erro, QStringLiteral("Sem conexão com o equipamento."));
        QVERIFY(f.linhas.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TesteTrabalhadorSimulador)
#include "tst_trabalhador_simulador.moc"
