// The worker against the simulated appliance: the login scenarios and the
// transport's edge cases as a tool answers them. The worker is driven
// directly on the test's thread, so its signals arrive synchronously.
#include "apoio/EquipamentoSimulado.h"

#include "core/ChavesConhecidas.h"
#include "core/Comando.h"
#include "core/Trabalhador.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include "principal/RegistroDeTestes.h"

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
                     LoginLixo, LoginQueda, SenhaEstranha, LoginSemPermissao, TituloDoTerminal };

QString passos(const QJsonArray& lista)
{
    return linha("passos", {{"passos", lista}});
}

// Short limits, for as long as it lives (the worker reads them when it connects).
class AjustesCurtos {
public:
    explicit AjustesCurtos(const std::function<void(zuna::AjustesDoTransporte&)>& mudar)
        : antes(zuna::TransporteSsh::ajustes())
    {
        zuna::AjustesDoTransporte a = antes;
        mudar(a);
        zuna::TransporteSsh::definirAjustes(a);
    }
    ~AjustesCurtos() { zuna::TransporteSsh::definirAjustes(antes); }

private:
    zuna::AjustesDoTransporte antes;
};

struct Login {
    bool ok = false;
    QString mensagem, usuario, permissao, nivel;
};

} // namespace

Q_DECLARE_METATYPE(Cenario)
Q_DECLARE_METATYPE(zuna::sim::Falha)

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
                      const QString* entrada = nullptr, int limiteTotal = zuna::kLimiteTotalPadraoMs)
    {
        QSignalSpy pronta(&t, &Trabalhador::respostaPronta);
        t.executar(comando, entrada ? *entrada : QString(), entrada != nullptr, 7, limite, limiteTotal);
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
        connect(&t, &Trabalhador::linhasDisponiveis, &ctx, [&](quint64 bilhete) {
            f.linhas << t.retirarLinhas(bilhete);
            if (pararDepoisDe >= 0 && f.linhas.size() >= pararDepoisDe)
                t.parar.store(1);
        });
        connect(&t, &Trabalhador::fluxoTerminou, &ctx, [&](quint64 bilhete, bool ok, const QString& erro) {
            f.linhas << t.retirarLinhas(bilhete);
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

    // The keep-alive limits the application runs with (tests shorten them):
    // after 10 s without a byte a keep-alive goes out, and 20 s more without
    // an answer mean the connection is lost, about 30 s in all.
    void limitesDeVidaPadrao()
    {
        const zuna::AjustesDoTransporte padrao;
        QCOMPARE(padrao.intervaloDeVidaMs, 10000);
        QCOMPARE(padrao.limiteDeVidaMs, 20000);
        const zuna::AjustesDoTransporte emUso = zuna::TransporteSsh::ajustes(); // nothing changed them yet
        QCOMPARE(emUso.intervaloDeVidaMs, 10000);
        QCOMPARE(emUso.limiteDeVidaMs, 20000);
        QCOMPARE(emUso.prazoDeConexaoMs, 30000);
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
        // The login tool is there but this account cannot run it: no full access.
        QTest::newRow("ferramenta de login sem permissao")
            << Cenario::LoginSemPermissao << "admin" << false
            << "O programa de login do Zuna está no equipamento, mas esta conta não pode executá-lo." << "" << ""
            << "" << false;
        // A shell that sets the terminal's title without a line feed.
        QTest::newRow("titulo do terminal antes de cada saida")
            << Cenario::TituloDoTerminal << "admin" << true << conectado << "admin" << "ADMINISTRADOR GERAL" << "total"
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
        eq.definirFaixa(cenario == Cenario::Faixa              ? QByteArray("Bem-vindo ao equipamento!\n")
                        : cenario == Cenario::TituloDoTerminal ? QByteArray("\x1b]0;admin@zuna: ~\x07")
                                                               : QByteArray());
        eq.equipamento().alterarCenario([cenario](sim::Cenario& c) {
            c.semPermissao.clear();
            if (cenario == Cenario::LoginSemPermissao)
                c.semPermissao.insert(QStringLiteral("/opt/zuna/bin/Autenticacao"));
        });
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
                QTRY_COMPARE_WITH_TIMEOUT(eq.conexoesAbertas(), 0, 10000);
            else // and a logged-in worker gets its replies
                QVERIFY(executar(t, linha("status", {{"status", 0}})).ok);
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
        eq.equipamento().alterarCenario([](sim::Cenario& c) { c.semPermissao.clear(); });
    }

    void nivelDaResposta_data()
    {
        QTest::addColumn<QString>("dados");
        QTest::addColumn<QString>("nivel");
        QTest::newRow("sem a chave: acesso total") << "{}" << "total";
        QTest::newRow("total") << R"({"nivel":"total"})" << "total";
        QTest::newRow("leitura") << R"({"nivel":"leitura"})" << "leitura";
        QTest::newRow("vazio continua vazio") << R"({"nivel":""})" << "";
        QTest::newRow("Total maiusculo fica como veio") << R"({"nivel":"Total"})" << "Total";
        QTest::newRow("numero nao vira total") << R"({"nivel":1})" << "";
        QTest::newRow("nulo nao vira total") << R"({"nivel":null})" << "";
    }
    void nivelDaResposta()
    {
        QFETCH(QString, dados);
        QFETCH(QString, nivel);
        QCOMPARE(Trabalhador::nivelDaResposta(QJsonDocument::fromJson(dados.toUtf8()).object()), nivel);
    }

    // How a command ended, what it printed -> the reply. A command that did not
    // finish counts only when its last non-empty line is a whole answer.
    void envelopeDeComandoInacabado_data()
    {
        QTest::addColumn<bool>("executou");
        QTest::addColumn<QString>("erroDoTransporte");
        QTest::addColumn<QByteArray>("saida");
        QTest::addColumn<QByteArray>("erroPadrao");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("erro");
        QTest::addColumn<QString>("codigo");

        const QString caiu = QStringLiteral("A conexão com o equipamento caiu antes do fim da resposta.");
        const QString demorou =
            QStringLiteral("O equipamento demorou demais para responder; a operação pode ter continuado nele.");
        QTest::newRow("terminou com resposta") << true << "" << QByteArray("{\"ok\":true}\n") << QByteArray() << true
                                               << "" << "";
        QTest::newRow("terminou, resposta so no erro padrao")
            << true << "" << QByteArray() << QByteArray("{\"ok\":true}") << true << "" << "";
        QTest::newRow("caiu: passo ok e meia linha de falha")
            << false << caiu << QByteArray("{\"ok\":true,\"dados\":{\"passo\":1}}\n{\"ok\":false,\"er")
            << QByteArray() << false << caiu << "transporte";
        QTest::newRow("caiu: objeto so no erro padrao")
            << false << caiu << QByteArray() << QByteArray("{\"ok\":true}\n") << false << caiu << "transporte";
        QTest::newRow("silencio: progresso") << false << demorou << QByteArray("{\"etapa\":\"copiando\"}\n")
                                             << QByteArray() << false << demorou << "transporte";
        QTest::newRow("silencio: resposta inteira e canal aberto")
            << false << demorou << QByteArray("{\"ok\":true,\"dados\":{\"x\":1}}\n") << QByteArray() << true << ""
            << "";
        QTest::newRow("caiu: falha inteira da ferramenta")
            << false << caiu << QByteArray("aviso\n{\"ok\":false,\"erro\":\"Disco cheio.\",\"codigo\":\"espaco\"}\n")
            << QByteArray() << false << "Disco cheio." << "espaco";
        QTest::newRow("caiu: falha sem erro nao conta")
            << false << caiu << QByteArray("{\"ok\":false,\"codigo\":\"x\"}") << QByteArray() << false << caiu
            << "transporte";
        QTest::newRow("caiu: ok nao booleano nao conta")
            << false << caiu << QByteArray("{\"ok\":1,\"erro\":\"x\"}") << QByteArray() << false << caiu
            << "transporte";
        QTest::newRow("caiu: resposta e depois progresso")
            << false << caiu << QByteArray("{\"ok\":true}\nprogresso 50%\n") << QByteArray() << false << caiu
            << "transporte";
        QTest::newRow("caiu: resposta e linhas em branco")
            << false << caiu << QByteArray("{\"ok\":true}\n\n  \r\n") << QByteArray() << true << "" << "";
        QTest::newRow("caiu: titulo do terminal antes da resposta")
            << false << caiu << QByteArray("\x1b]0;t\x07{\"ok\":true}") << QByteArray() << true << "" << "";
        QTest::newRow("caiu: JSON formatado inteiro")
            << false << caiu << QByteArray("{\n  \"ok\": true,\n  \"dados\": {\n    \"x\": 1\n  }\n}\n")
            << QByteArray() << true << "" << "";
        QTest::newRow("caiu: falha formatada inteira")
            << false << caiu << QByteArray("{\n  \"ok\": false,\n  \"erro\": \"Disco cheio.\",\n  \"codigo\": \"espaco\"\n}")
            << QByteArray() << false << "Disco cheio." << "espaco";
        QTest::newRow("caiu: JSON formatado pela metade")
            << false << caiu << QByteArray("{\n  \"ok\": true,\n") << QByteArray() << false << caiu << "transporte";
        QTest::newRow("caiu: nada") << false << caiu << QByteArray() << QByteArray() << false << caiu << "transporte";
    }
    void envelopeDeComandoInacabado()
    {
        QFETCH(bool, executou);
        QFETCH(QString, erroDoTransporte);
        QFETCH(QByteArray, saida);
        QFETCH(QByteArray, erroPadrao);
        QFETCH(bool, ok);
        QFETCH(QString, erro);
        QFETCH(QString, codigo);
        zuna::ResultadoBruto r;
        r.executou = executou;
        r.iniciou = true;
        r.erro = erroDoTransporte;
        r.saidaPadrao = saida;
        r.saidaErro = erroPadrao;
        if (!saida.isEmpty())
            r.ordem.emplace_back(0, saida.size());
        if (!erroPadrao.isEmpty())
            r.ordem.emplace_back(1, erroPadrao.size());
        const Envelope e = Trabalhador::envelopeDe(r);
        QCOMPARE(e.ok, ok);
        QCOMPARE(e.erro, erro);
        QCOMPARE(e.codigo, codigo);
        QVERIFY(e.comandoIniciado);
        // The decoded result gives the same reply.
        const Envelope texto = Trabalhador::envelopeDe(r.decodificado());
        QCOMPARE(texto.ok, ok);
        QCOMPARE(texto.erro, erro);
        QCOMPARE(texto.codigo, codigo);
    }

    // The same against the appliance: how the command really ended.
    void comandosQueNaoTerminaram_data()
    {
        QTest::addColumn<QString>("comando");
        QTest::addColumn<int>("silencio");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("erroComeca");
        QTest::addColumn<QString>("codigo");
        QTest::newRow("ok, meia falha e queda")
            << passos({QJsonObject{{"saida", "{\"ok\":true,\"dados\":{\"passo\":1}}\n{\"ok\":false,\"erro\":\"meta"}},
                       QJsonObject{{"cair", true}}})
            << zuna::kSilencioPadraoMs << false << "A conexão com o equipamento caiu antes do fim da resposta."
            << "transporte";
        QTest::newRow("objeto no erro padrao e queda")
            << passos({QJsonObject{{"erro", "{\"ok\":true}\n"}}, QJsonObject{{"cair", true}}}) << zuna::kSilencioPadraoMs
            << false << "A conexão com o equipamento caiu antes do fim da resposta." << "transporte";
        QTest::newRow("progresso e silencio")
            << passos({QJsonObject{{"saida", "{\"etapa\":\"copiando\"}\n"}}, QJsonObject{{"esperar", 30000}}}) << 400
            << false << "O equipamento demorou demais para responder" << "transporte";
        QTest::newRow("resposta inteira e canal que fica aberto")
            << passos({QJsonObject{{"saida", "{\"ok\":true,\"dados\":{\"x\":1}}\n"}}, QJsonObject{{"esperar", 30000}}})
            << 400 << true << "" << "";
    }
    void comandosQueNaoTerminaram()
    {
        QFETCH(QString, comando);
        QFETCH(int, silencio);
        QFETCH(bool, ok);
        QFETCH(QString, erroComeca);
        QFETCH(QString, codigo);
        Trabalhador t;
        QVERIFY(entrar(t, QStringLiteral("admin"), senhaAdmin).ok);
        const Envelope e = executar(t, comando, silencio);
        QCOMPARE(e.ok, ok);
        QCOMPARE(e.codigo, codigo);
        QVERIFY2(erroComeca.isEmpty() ? e.erro.isEmpty() : e.erro.startsWith(erroComeca), qPrintable(e.erro));
        QVERIFY(e.comandoIniciado);
    }

    // Whether the appliance accepted the command, for every kind of reply.
    void comandoIniciado_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<bool>("iniciado");
        QTest::addColumn<QString>("erroComeca");
        QTest::newRow("resposta ok") << "ok" << true << "";
        QTest::newRow("falha da ferramenta") << "okFalso" << true << "Recusado.";
        QTest::newRow("queda no meio") << "queda" << true << "A conexão com o equipamento caiu";
        QTest::newRow("silencio") << "silencio" << true << "O equipamento demorou demais";
        QTest::newRow("sem conexao") << "semConexao" << false << "Sem conexão com o equipamento.";
        QTest::newRow("linha grande demais") << "grande" << false << "O comando ficou grande demais";
        QTest::newRow("caractere nulo") << "nulo" << false << "O comando tem um caractere nulo";
        QTest::newRow("canal recusado") << "canal" << false << "O equipamento não abriu o canal de comando.";
        QTest::newRow("comando recusado") << "exec" << false << "O equipamento recusou o comando.";
        QTest::newRow("conexao ja perdida") << "perdida" << false << "A conexão com o equipamento foi perdida.";
    }
    void comandoIniciado()
    {
        QFETCH(QString, caso);
        QFETCH(bool, iniciado);
        QFETCH(QString, erroComeca);
        Trabalhador t;
        if (caso != QLatin1String("semConexao"))
            QVERIFY(entrar(t, QStringLiteral("admin"), senhaAdmin).ok);
        QString comando = linha("status", {{"status", 0}});
        int silencio = zuna::kSilencioPadraoMs;
        if (caso == QLatin1String("okFalso"))
            eq.definirFalha("TesteDeTransporte", "status", sim::Falha::okFalso("nao", "Recusado."));
        if (caso == QLatin1String("queda") || caso == QLatin1String("perdida"))
            eq.definirFalha("TesteDeTransporte", "status", sim::Falha::queda());
        if (caso == QLatin1String("perdida"))
            executar(t, comando);
        if (caso == QLatin1String("silencio")) {
            comando = linha("silencio", {{"ms", 30000}});
            silencio = 300;
        }
        if (caso == QLatin1String("grande"))
            comando = cmd::montar(kTeste, QStringLiteral("eco-entrada"), QString(40000, QLatin1Char('x')));
        if (caso == QLatin1String("nulo"))
            comando = cmd::montar(kTeste, QStringLiteral("eco-entrada"), QStringLiteral("a") + QChar(0) + "b");
        eq.equipamento().alterarCenario([&caso](sim::Cenario& c) {
            c.recusarCanais = caso == QLatin1String("canal");
            c.recusarComandos = caso == QLatin1String("exec");
        });
        const Envelope e = executar(t, comando, silencio);
        eq.equipamento().alterarCenario([](sim::Cenario& c) {
            c.recusarCanais = false;
            c.recusarComandos = false;
        });
        eq.limparFalhas();
        QCOMPARE(e.comandoIniciado, iniciado);
        QVERIFY2(erroComeca.isEmpty() ? e.erro.isEmpty() : e.erro.startsWith(erroComeca), qPrintable(e.erro));
        if (!e.ok && caso != QLatin1String("okFalso"))
            QCOMPARE(e.codigo, QStringLiteral("transporte"));
    }

    // One reply is capped; past the cap the reading stops at once.
    void respostaLimitada_data()
    {
        QTest::addColumn<QString>("comando");
        QTest::addColumn<bool>("ok");
        QTest::newRow("abaixo do limite") << linha("grande", {{"bytes", 900 * 1024}}) << true;
        QTest::newRow("saida sem fim") << linha("jorro") << false;
        QTest::newRow("saida e erro juntos passam") << linha("jorro", {{"erro", true}}) << false;
    }
    void respostaLimitada()
    {
        QFETCH(QString, comando);
        QFETCH(bool, ok);
        QCOMPARE(zuna::AjustesDoTransporte().maiorResposta, qsizetype(64) * 1024 * 1024);
        AjustesCurtos curtos([](zuna::AjustesDoTransporte& a) { a.maiorResposta = 1024 * 1024; });
        Trabalhador t;
        QVERIFY(entrar(t, QStringLiteral("admin"), senhaAdmin).ok);
        const Envelope e = executar(t, comando);
        QCOMPARE(e.ok, ok);
        if (!ok) {
            QCOMPARE(e.erro, QStringLiteral("O equipamento mandou uma resposta grande demais (mais de 1 MiB); "
                                            "a leitura foi interrompida."));
            QCOMPARE(e.codigo, QStringLiteral("transporte"));
            QVERIFY(e.comandoIniciado);
        }
        // The connection goes on serving.
        QCOMPARE(executar(t, linha("status", {{"status", 0}})).inteiro(QStringLiteral("status"), -1), 0);
    }

    // A command that trickles one byte at a time never passes its overall
    // limit. The trickle is never silent and never ends by itself: the
    // overall limit is the only thing that can end it, and says so.
    void limiteTotalDoComando()
    {
        Trabalhador t;
        QVERIFY(entrar(t, QStringLiteral("admin"), senhaAdmin).ok);
        const Envelope e = executar(t, linha("gotejar", {{"intervalo", 100}}), zuna::kSilencioPadraoMs, nullptr, 2000);
        QVERIFY2(!e.ok, qPrintable(e.erro));
        QCOMPARE(e.erro, QStringLiteral("O equipamento passou do tempo máximo desta operação (2 s); "
                                        "ela pode ter continuado nele."));
        QCOMPARE(e.codigo, QStringLiteral("transporte"));
        QVERIFY(e.comandoIniciado);
        QCOMPARE(executar(t, linha("status", {{"status", 0}})).inteiro(QStringLiteral("status"), -1), 0);
    }

    // A dropped and a black-holed connection are noticed: the request that
    // meets it fails, the worker says so once, and everything after fails at
    // once with the same message, streams too.
    void conexaoPerdida_data()
    {
        QTest::addColumn<bool>("buracoNegro");
        QTest::addColumn<QString>("erroComeca");
        QTest::newRow("queda") << false << "A conexão com o equipamento caiu antes do fim da resposta.";
        QTest::newRow("buraco negro") << true << "A conexão com o equipamento foi perdida.";
    }
    void conexaoPerdida()
    {
        QFETCH(bool, buracoNegro);
        QFETCH(QString, erroComeca);
        const QString perdida = zuna::TransporteSsh::mensagemDePerda();
        AjustesCurtos curtos([](zuna::AjustesDoTransporte& a) {
            a.intervaloDeVidaMs = 500;
            a.limiteDeVidaMs = 5000;
        });
        Trabalhador t;
        QVERIFY(entrar(t, QStringLiteral("admin"), senhaAdmin).ok);
        // A silent command on a live connection is not taken for a dead one.
        QVERIFY(executar(t, linha("silencio", {{"ms", 8000}})).ok);

        QSignalSpy perdas(&t, &Trabalhador::conexaoPerdida);
        eq.definirFalha("TesteDeTransporte", "status", buracoNegro ? sim::Falha::congelar() : sim::Falha::queda());
        Envelope e = executar(t, linha("status"));
        eq.limparFalhas();
        QVERIFY2(e.erro.startsWith(erroComeca), qPrintable(e.erro));
        QCOMPARE(e.codigo, QStringLiteral("transporte"));
        QCOMPARE(perdas.size(), 1);
        QCOMPARE(perdas.at(0).at(0).toString(), perdida);

        // Refused here, without trying the lost connection.
        e = executar(t, linha("status"));
        QCOMPARE(e.erro, perdida);
        QVERIFY(!e.comandoIniciado);
        const Fluxo f = acompanhar(t, linha("fluxo"));
        QVERIFY(!f.ok);
        QCOMPARE(f.erro, perdida);
        QVERIFY(f.linhas.isEmpty());
        QCOMPARE(perdas.size(), 1); // said once

        // A new login works again.
        QVERIFY(entrar(t, QStringLiteral("admin"), senhaAdmin).ok);
        QVERIFY(executar(t, linha("status", {{"status", 0}})).ok);
    }

    // Faults of the link as the caller meets them: a whole answer is the
    // tool's answer even when the connection drops right after it; a frozen
    // appliance is said as lost (not as slow) within the keep-alive window,
    // whatever the command's own silence limit; a slow command on a live link
    // is slow. "antesDe": what the answer comes before, counted from the
    // request (ms): the silence limit that would end it were the fault not
    // noticed, or the end of a slow command that would answer it; 0 when
    // nothing else could end it.
    void faltasDoEnlace_data()
    {
        QTest::addColumn<QString>("comando");
        QTest::addColumn<int>("silencio");     // the request's silence limit
        QTest::addColumn<sim::Falha>("falha"); // on TesteDeTransporte status
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("erro"); // exact, or the start when it ends in "…"
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("perdida"); // the worker says the connection is lost
        QTest::addColumn<int>("antesDe");

        // Long, so that only a wait for it can reach it.
        const int longo = 120000;
        const QString perdida = zuna::TransporteSsh::mensagemDePerda();
        sim::Falha falhaEQueda = sim::Falha::okFalso(QStringLiteral("espaco"), QStringLiteral("Disco cheio."));
        falhaEQueda.quedaAposResposta = true;

        QTest::newRow("resposta inteira e queda")
            << linha("status", {{"status", 0}}) << longo << sim::Falha::respostaEQueda() << true << ""
            << "" << true << longo;
        QTest::newRow("falha da ferramenta e queda")
            << linha("status") << longo << falhaEQueda << false << "Disco cheio."
            << "espaco" << true << longo;
        QTest::newRow("queda sem resposta") << linha("status") << longo << sim::Falha::queda() << false
                                            << "A conexão com o equipamento caiu antes do fim da resposta.…"
                                            << "transporte" << true << longo;
        // The keep-alives find it during the command, not its silence limit
        // (which, on a frozen link, would also end as lost).
        QTest::newRow("congelado no meio do comando")
            << linha("status") << longo << sim::Falha::congelar() << false << perdida << "transporte" << true << longo;
        // The command's own limit runs out first: a keep-alive decides.
        QTest::newRow("congelado, limite de silencio curto")
            << linha("status") << 1000 << sim::Falha::congelar() << false << perdida << "transporte" << true << 0;
        // Given up at its silence limit: waiting for the command's end would
        // have brought its answer.
        QTest::newRow("lento em conexao viva")
            << linha("silencio", {{"ms", 60000}}) << 1500 << sim::Falha() << false
            << "O equipamento demorou demais para responder; a operação pode ter continuado nele."
            << "transporte" << false << 60000;
    }
    void faltasDoEnlace()
    {
        QFETCH(QString, comando);
        QFETCH(int, silencio);
        QFETCH(sim::Falha, falha);
        QFETCH(bool, ok);
        QFETCH(QString, erro);
        QFETCH(QString, codigo);
        QFETCH(bool, perdida);
        QFETCH(int, antesDe);
        // Short keep-alives only where a frozen link is to be found by them.
        // Elsewhere the simulated appliance, which shares this process, must
        // not be taken for frozen when a busy machine holds it up for a few
        // seconds: the usual limits.
        const bool congela = falha.tipo == sim::Falha::Tipo::Congelar;
        AjustesCurtos curtos([congela](zuna::AjustesDoTransporte& a) {
            if (congela) {
                a.intervaloDeVidaMs = 1000;
                a.limiteDeVidaMs = 3000;
            }
        });
        Trabalhador t;
        QVERIFY(entrar(t, QStringLiteral("admin"), senhaAdmin).ok);
        QSignalSpy perdas(&t, &Trabalhador::conexaoPerdida);
        QStringList ordem;
        QObject ctx;
        connect(&t, &Trabalhador::respostaPronta, &ctx, [&] { ordem << QStringLiteral("resposta"); });
        connect(&t, &Trabalhador::conexaoPerdida, &ctx, [&] { ordem << QStringLiteral("perda"); });
        eq.definirFalha("TesteDeTransporte", "status", falha);
        QElapsedTimer relogio;
        relogio.start();
        const Envelope e = executar(t, comando, silencio);
        const qint64 levou = relogio.elapsed();
        eq.limparFalhas();
        // The tool's whole answer comes first, marked, and then the loss;
        // without an answer the loss is known when the reply comes.
        const bool daFerramenta = perdida && e.codigo != QLatin1String("transporte");
        QCOMPARE(e.conexaoPerdidaLogoApos, daFerramenta);
        if (perdida)
            QCOMPARE(ordem, (daFerramenta ? QStringList{"resposta", "perda"} : QStringList{"perda", "resposta"}));
        QVERIFY2(e.ok == ok, qPrintable(e.erro));
        if (erro.endsWith(QStringLiteral("…")))
            QVERIFY2(e.erro.startsWith(erro.chopped(1)), qPrintable(e.erro));
        else
            QCOMPARE(e.erro, erro);
        QCOMPARE(e.codigo, codigo);
        QVERIFY(e.comandoIniciado);
        QCOMPARE(perdas.size(), perdida ? 1 : 0);
        if (antesDe > 0)
            QVERIFY2(levou < antesDe, qPrintable(QString::number(levou)));
        if (ok)
            QCOMPARE(e.inteiro(QStringLiteral("status"), -1), 0);
        if (!perdida)
            QVERIFY(executar(t, linha("status", {{"status", 0}})).ok);
    }

    // An appliance that freezes while the client is idle is found out by the
    // keep-alives alone: the worker says so without any request, and no
    // command line went to the appliance for it. A live idle connection is
    // never taken for a frozen one.
    void congeladoComOClienteParado_data()
    {
        QTest::addColumn<bool>("congelar");
        QTest::newRow("congelado") << true;
        QTest::newRow("vivo") << false;
    }
    void congeladoComOClienteParado()
    {
        QFETCH(bool, congelar);
        // The live connection's keep-alives go out every second, as the
        // frozen one's; each may take a busy machine's seconds to be answered.
        AjustesCurtos curtos([congelar](zuna::AjustesDoTransporte& a) {
            a.intervaloDeVidaMs = 1000;
            a.limiteDeVidaMs = congelar ? 3000 : 8000;
        });
        Trabalhador t;
        QVERIFY(entrar(t, QStringLiteral("admin"), senhaAdmin).ok);
        QSignalSpy perdas(&t, &Trabalhador::conexaoPerdida);
        const QStringList antes = eq.linhas();
        eq.congelarConexoes(congelar);
        if (congelar) {
            QTRY_COMPARE_WITH_TIMEOUT(perdas.size(), 1, 20000);
            QCOMPARE(perdas.at(0).at(0).toString(), zuna::TransporteSsh::mensagemDePerda());
        } else {
            QTest::qWait(7000); // several keep-alive periods
            QCOMPARE(perdas.size(), 0);
        }
        eq.congelarConexoes(false);
        QCOMPARE(eq.linhas(), antes);
        const Envelope e = executar(t, linha("status", {{"status", 0}}));
        QCOMPARE(e.ok, !congelar);
        if (congelar) {
            QCOMPARE(e.erro, zuna::TransporteSsh::mensagemDePerda());
            QVERIFY(!e.comandoIniciado);
        }
    }

    // A peer that floods garbage where the SSH banner belongs is given up
    // after a bounded amount of it, long before the connect's deadline.
    void inundacaoAntesDaFaixa()
    {
        eq.inundarAntesDaFaixa(true);
        Trabalhador t;
        const Login l = entrar(t, QStringLiteral("admin"), senhaAdmin);
        eq.inundarAntesDaFaixa(false);
        QVERIFY(!l.ok);
        // Past the deadline the message would be the deadline's.
        QCOMPARE(l.mensagem, QStringLiteral("O equipamento respondeu, mas não é um acesso seguro válido."));
        QVERIFY(entrar(t, QStringLiteral("admin"), senhaAdmin).ok);
    }

    // A stream over a connection that goes silent ends with the loss.
    void fluxoEmConexaoSemVida()
    {
        AjustesCurtos curtos([](zuna::AjustesDoTransporte& a) {
            a.intervaloDeVidaMs = 500;
            a.limiteDeVidaMs = 5000;
        });
        Trabalhador t;
        QVERIFY(entrar(t, QStringLiteral("admin"), senhaAdmin).ok);
        eq.definirFalha("TesteDeTransporte", "fluxo", sim::Falha::congelar());
        const Fluxo f = acompanhar(t, linha("fluxo"));
        eq.limparFalhas();
        QVERIFY(!f.ok);
        QCOMPARE(f.erro, zuna::TransporteSsh::mensagemDePerda());
        QCOMPARE(f.fins, 1);
    }

    // A peer that stays connected but stops answering in the middle of the
    // login is cut off by the connect's deadline, not by the login tool's
    // silence limit (which would also be told as the deadline's).
    void prazoDoLogin()
    {
        AjustesCurtos curtos([](zuna::AjustesDoTransporte& a) { a.prazoDeConexaoMs = 2000; });
        eq.definirFalha("Autenticacao", "login", sim::Falha::congelar());
        Trabalhador t;
        QElapsedTimer relogio;
        relogio.start();
        const Login l = entrar(t, QStringLiteral("admin"), senhaAdmin);
        eq.limparFalhas();
        QVERIFY(!l.ok);
        QCOMPARE(l.mensagem, QStringLiteral("O equipamento não completou a conexão em 2 s. Confira o endereço e a "
                                            "porta e tente de novo."));
        QVERIFY2(relogio.elapsed() < zuna::kSilencioPadraoMs, qPrintable(QString::number(relogio.elapsed())));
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
        QTest::newRow("grande") << linha("grande", {{"bytes", 8 * 1024 * 1024}}) << 120000 << true << "" << ""
                                << "caso" << "grande";
        QTest::newRow("status nao zero") << linha("status", {{"status", 3}}) << padrao << true << "" << "" << "status"
                                         << "3";
        QTest::newRow("silencio curto") << linha("silencio", {{"ms", 300}}) << padrao << true << "" << "" << "caso"
                                        << "silencio";
        // Had the wait lasted to the command's end, its answer would have come.
        QTest::newRow("silencio longo")
            << linha("silencio", {{"ms", 60000}}) << 300 << false << "transporte"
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
        const Envelope e = executar(t, comando, limite);
        QVERIFY2(e.ok == ok, qPrintable(e.erro));
        QCOMPARE(e.codigo, codigo);
        QVERIFY2(erroComeca.isEmpty() ? e.erro.isEmpty() : e.erro.startsWith(erroComeca), qPrintable(e.erro));
        if (!chave.isEmpty())
            QCOMPARE(e.dados.value(chave).toVariant().toString(), valor);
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
        // "sem-fim" never ends by itself: it ended at the stop, after the
        // third line.
        const Fluxo f = acompanhar(t, linha("sem-fim", {{"intervalo", 30}}), 3);
        QVERIFY(f.ok);
        QCOMPARE(f.erro, QString());
        QCOMPARE(f.linhas.size(), 3);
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

ZUNA_TESTE_GUILESS_MAIN(tst_trabalhador_simulador, TesteTrabalhadorSimulador)
#include "tst_trabalhador_simulador.moc"
