// The database module's requests against the simulated appliance: the exact
// lines the tools receive, secrets only on standard input, what each reply
// gives the caller, and the simulated engines' effects.

#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "core/Pedidos.h"
#include "core/Sessao.h"
#include "databases/Bancos.h"
#include "simulador/Cenario.h"

#include "principal/RegistroDeTestes.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

#include <functional>

using zuna::teste::EquipamentoSimulado;
namespace bancos = zuna::dominio::bancos;

namespace {

struct RespostaBancosPedidos {
    bool chegou = false;
    bool ok = false;
    QString mensagem;
    QString erro;
};

// One request of the module, started with the test object as context.
using ChamadaBancosPedidos = std::function<void(const QObject*, zuna::dominio::AoAlterar)>;

const char* const kFerramentasBancosPedidos[] = {"ServidorMariaDB", "ServidorPostgre", "ServidorFirebird"};

QJsonObject objetoBancosPedidos(const char* json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

} // namespace

Q_DECLARE_METATYPE(ChamadaBancosPedidos)

class TesteBancosPedidos : public QObject {
    Q_OBJECT

    zuna::teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;

    void mudar(const QString& ferramenta, const std::function<void(QJsonObject&)>& mudanca)
    {
        QJsonObject e = eq.estado(ferramenta);
        mudanca(e);
        eq.definirEstado(ferramenta, e);
    }

    // Installs and starts PostgreSQL and Firebird, with a login that gets in.
    void ligarTodos()
    {
        for (const char* f : {"ServidorPostgre", "ServidorFirebird"})
            mudar(QLatin1String(f), [](QJsonObject& e) {
                QJsonObject s = e.value(QLatin1String("servico")).toObject();
                s.insert(QStringLiteral("instalado"), true);
                s.insert(QStringLiteral("rodando"), true);
                s.insert(QStringLiteral("versao"), QStringLiteral("16.2"));
                e.insert(QStringLiteral("servico"), s);
                e.insert(QStringLiteral("acesso"),
                         QJsonObject{{QStringLiteral("senha_do_servidor"), QStringLiteral("x")},
                                     {QStringLiteral("senha_guardada"), QStringLiteral("x")}});
            });
    }

    RespostaBancosPedidos alterar(const ChamadaBancosPedidos& chamada)
    {
        RespostaBancosPedidos r;
        chamada(this, [&r](bool ok, const QString& mensagem, const QString& erro) { r = {true, ok, mensagem, erro}; });
        if (!QTest::qWaitFor([&r] { return r.chegou; }, 10000))
            qWarning("sem resposta");
        return r;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(chavesDoTeste.valida());
        eq.acrescentarConta(QStringLiteral("admin"));
        eq.acrescentarConta(QStringLiteral("leitor"), QStringLiteral("leitura"));
        QVERIFY2(eq.iniciar(), qPrintable(eq.erro()));
        QVERIFY(zuna::teste::entrarNaSessao(eq, QStringLiteral("admin")));
    }

    void init()
    {
        for (const char* f : kFerramentasBancosPedidos)
            eq.ferramenta(QLatin1String(f))->redefinirEstado();
        eq.limparFalhas();
        eq.limparComandos();
        ligarTodos();
    }

    void cleanupTestCase() { zuna::Sessao::instancia()->encerrar(); }

    // Every shape as the appliance receives it: the reads (with and without
    // an argument), the changes (JSON as one word, keys sorted) and the
    // changes with a secret (the line ends in "-").
    void linhas_data()
    {
        QTest::addColumn<ChamadaBancosPedidos>("chamada");
        QTest::addColumn<QString>("linha");
        auto ler = [](auto pedir) {
            return ChamadaBancosPedidos([pedir](const QObject* ctx, zuna::dominio::AoAlterar fim) { pedir(ctx, fim); });
        };
        QTest::newRow("leitura sem argumento: duas palavras")
            << ler([](const QObject* c, zuna::dominio::AoAlterar fim) {
                   bancos::pedirProcessos(
                       c, bancos::MariaDB,
                       [fim](bool ok, const QList<bancos::Processo>&, const QString& e) { fim(ok, QString(), e); });
               })
            << "'/opt/zuna/bin/ServidorMariaDB' 'processos-listar'";
        QTest::newRow("leitura com json: base aparada") << ler([](const QObject* c, zuna::dominio::AoAlterar fim) {
            bancos::pedirTabelasParaManutencao(
                c, bancos::PostgreSQL, QStringLiteral("  erp "),
                [fim](bool ok, const QList<bancos::Tabela>&, const QString& e) { fim(ok, QString(), e); });
        }) << R"('/opt/zuna/bin/ServidorPostgre' 'manutencao-tabelas' '{"db":"erp"}')";
        QTest::newRow("json com apostrofo continua uma palavra")
            << ler([](const QObject* c, zuna::dominio::AoAlterar fim) {
                   bancos::pedirTabelasParaManutencao(
                       c, bancos::Firebird, QStringLiteral("d'oeste"),
                       [fim](bool ok, const QList<bancos::Tabela>&, const QString& e) { fim(ok, QString(), e); });
               })
            << R"('/opt/zuna/bin/ServidorFirebird' 'manutencao-tabelas' '{"db":"d'\''oeste"}')";
        QTest::newRow("manutencao: tabelas sem aparar, na ordem dada") << ChamadaBancosPedidos([](const QObject* c,
                                                                                                  zuna::dominio::
                                                                                                      AoAlterar fim) {
            bancos::executarManutencao(c, bancos::MariaDB, QStringLiteral(" loja "), QStringLiteral("check"),
                                       {QStringLiteral("pedidos"), QStringLiteral(" clientes")}, fim);
        }) << R"('/opt/zuna/bin/ServidorMariaDB' 'manutencao-op' '{"action":"check","db":"loja","tables":["pedidos"," clientes"]}')";
        QTest::newRow("manutencao de todas: lista vazia") << ChamadaBancosPedidos([](const QObject* c,
                                                                                     zuna::dominio::AoAlterar fim) {
            bancos::executarManutencao(c, bancos::MariaDB, QStringLiteral("loja"), QStringLiteral("optimize"), {}, fim);
        }) << R"('/opt/zuna/bin/ServidorMariaDB' 'manutencao-op' '{"action":"optimize","db":"loja","tables":[]}')";
        QTest::newRow("interromper: id como numero")
            << ChamadaBancosPedidos([](const QObject* c, zuna::dominio::AoAlterar fim) {
                   bancos::encerrarProcesso(c, bancos::MariaDB, 12, fim);
               })
            << R"('/opt/zuna/bin/ServidorMariaDB' 'processo-matar' '{"id":12}')";
        QTest::newRow("conexao: leitura sem argumento") << ler([](const QObject* c, zuna::dominio::AoAlterar fim) {
            bancos::pedirConexao(c, bancos::PostgreSQL,
                                 [fim](bool ok, const bancos::Conexao&, const QString& e) { fim(ok, QString(), e); });
        }) << "'/opt/zuna/bin/ServidorPostgre' 'config-ler'";
        QTest::newRow("variaveis do mariadb") << ler([](const QObject* c, zuna::dominio::AoAlterar fim) {
            bancos::pedirVariaveis(c, bancos::MariaDB, [fim](bool ok, const bancos::Variaveis&, const QString& e) {
                fim(ok, QString(), e);
            });
        }) << "'/opt/zuna/bin/ServidorMariaDB' 'servidor-ler'";
        QTest::newRow("variaveis do firebird") << ler([](const QObject* c, zuna::dominio::AoAlterar fim) {
            bancos::pedirVariaveis(c, bancos::Firebird, [fim](bool ok, const bancos::Variaveis&, const QString& e) {
                fim(ok, QString(), e);
            });
        }) << "'/opt/zuna/bin/ServidorFirebird' 'server-ler'";
        QTest::newRow("salvar variaveis do postgre: valores como estao")
            << ChamadaBancosPedidos([](const QObject* c, zuna::dominio::AoAlterar fim) {
                   bancos::Variaveis v;
                   v.valores = objetoBancosPedidos(R"({"work_mem":"4","max_connections":120,"x":true})");
                   v.valores.insert(QStringLiteral("nome"), QStringLiteral("d") + QChar(0x27) + QStringLiteral("x"));
                   bancos::salvarVariaveis(c, bancos::PostgreSQL, v, fim);
               })
            << QStringLiteral("'/opt/zuna/bin/ServidorPostgre' 'servidor-salvar' "
                              "'{\"max_connections\":120,\"nome\":\"d'\\''x\",\"work_mem\":\"4\",\"x\":true}'");
        QTest::newRow("salvar variaveis do firebird")
            << ChamadaBancosPedidos([](const QObject* c, zuna::dominio::AoAlterar fim) {
                   bancos::Variaveis v;
                   v.valores = objetoBancosPedidos(R"({"MaxConnections":300})");
                   bancos::salvarVariaveis(c, bancos::Firebird, v, fim);
               })
            << R"('/opt/zuna/bin/ServidorFirebird' 'server-salvar' '{"MaxConnections":300}')";
        QTest::newRow("salvar conexao: senha so na entrada")
            << ChamadaBancosPedidos([](const QObject* c, zuna::dominio::AoAlterar fim) {
                   bancos::Conexao x;
                   x.host = QStringLiteral("127.0.0.1");
                   x.porta = 3306;
                   x.usuarioAdmin = QStringLiteral("root");
                   x.senhaAdmin = QStringLiteral("n0va'Senha");
                   bancos::salvarConexao(c, bancos::MariaDB, x, fim);
               })
            << "'/opt/zuna/bin/ServidorMariaDB' 'config-salvar' -";
        QTest::newRow("bases: leitura sem argumento") << ler([](const QObject* c, zuna::dominio::AoAlterar fim) {
            bancos::pedirBases(c, bancos::MariaDB,
                               [fim](bool ok, const QList<bancos::Base>&, const QString& e) { fim(ok, QString(), e); });
        }) << "'/opt/zuna/bin/ServidorMariaDB' 'bancos-listar'";
        QTest::newRow("contas: leitura sem argumento") << ler([](const QObject* c, zuna::dominio::AoAlterar fim) {
            bancos::pedirContas(c, bancos::Firebird, [fim](bool ok, const QList<bancos::Conta>&, const QString& e) {
                fim(ok, QString(), e);
            });
        }) << "'/opt/zuna/bin/ServidorFirebird' 'usuarios-listar'";
        QTest::newRow("permissoes: usuario e host sem aparar") << ler([](const QObject* c,
                                                                         zuna::dominio::AoAlterar fim) {
            bancos::pedirPermissoes(c, bancos::PostgreSQL,
                                    {QStringLiteral(" erp"), QStringLiteral("10.0.0.40 "), false, false},
                                    [fim](bool ok, const QStringList&, const QString& e) { fim(ok, QString(), e); });
        }) << R"('/opt/zuna/bin/ServidorPostgre' 'grants-listar' '{"host":"10.0.0.40 ","username":" erp"}')";
        QTest::newRow("criar base: nome aparado")
            << ChamadaBancosPedidos([](const QObject* c, zuna::dominio::AoAlterar fim) {
                   bancos::criarBase(c, bancos::MariaDB, QStringLiteral("  vendas "), fim);
               })
            << R"('/opt/zuna/bin/ServidorMariaDB' 'banco-criar' '{"name":"vendas"}')";
        QTest::newRow("remover base") << ChamadaBancosPedidos([](const QObject* c, zuna::dominio::AoAlterar fim) {
            bancos::removerBase(c, bancos::PostgreSQL, QStringLiteral("erp "), fim);
        }) << R"('/opt/zuna/bin/ServidorPostgre' 'banco-dropar' '{"name":"erp"}')";
        QTest::newRow("criar conta: senha so na entrada")
            << ChamadaBancosPedidos([](const QObject* c, zuna::dominio::AoAlterar fim) {
                   bancos::criarConta(c, bancos::MariaDB, {QStringLiteral("novo"), QStringLiteral("%"), false, false},
                                      QStringLiteral("n0va'Senha"), fim);
               })
            << "'/opt/zuna/bin/ServidorMariaDB' 'usuario-criar' -";
        QTest::newRow("trocar senha: senha so na entrada")
            << ChamadaBancosPedidos([](const QObject* c, zuna::dominio::AoAlterar fim) {
                   bancos::trocarSenha(c, bancos::Firebird, {QStringLiteral("SYSDBA"), QString(), false, false},
                                       QStringLiteral("n0va'Senha"), fim);
               })
            << "'/opt/zuna/bin/ServidorFirebird' 'usuario-senha' -";
        QTest::newRow("remover conta: aparada")
            << ChamadaBancosPedidos([](const QObject* c, zuna::dominio::AoAlterar fim) {
                   bancos::removerConta(c, bancos::MariaDB,
                                        {QStringLiteral(" app_loja "), QStringLiteral(" % "), false, false}, fim);
               })
            << R"('/opt/zuna/bin/ServidorMariaDB' 'usuario-dropar' '{"host":"%","username":"app_loja"}')";
        QTest::newRow("conceder: tudo aparado") << ChamadaBancosPedidos([](const QObject* c,
                                                                           zuna::dominio::AoAlterar fim) {
            bancos::concederPermissao(c, bancos::MariaDB,
                                      {QStringLiteral("relatorios"), QStringLiteral("192.168.%"), false, false},
                                      QStringLiteral(" loja "), QStringLiteral(" SELECT "), fim);
        }) << R"('/opt/zuna/bin/ServidorMariaDB' 'grant-conceder' '{"database":"loja","host":"192.168.%","privileges":"SELECT","username":"relatorios"}')";
        QTest::newRow("revogar: sem privileges") << ChamadaBancosPedidos([](const QObject* c,
                                                                            zuna::dominio::AoAlterar fim) {
            bancos::revogarPermissao(c, bancos::MariaDB,
                                     {QStringLiteral("relatorios"), QStringLiteral("192.168.%"), false, false},
                                     QStringLiteral("financeiro"), fim);
        }) << R"('/opt/zuna/bin/ServidorMariaDB' 'grant-revogar' '{"database":"financeiro","host":"192.168.%","username":"relatorios"}')";
        QTest::newRow("tabelas para copiar: base sem aparar")
            << ler([](const QObject* c, zuna::dominio::AoAlterar fim) {
                   bancos::pedirTabelasParaExportar(
                       c, bancos::MariaDB, QStringLiteral(" loja"),
                       [fim](bool ok, const QStringList&, const QString& e) { fim(ok, QString(), e); });
               })
            << R"('/opt/zuna/bin/ServidorMariaDB' 'export-tabelas-listar' '{"db":" loja"}')";
        QTest::newRow("copia: base aparada e all_tables sempre") << ChamadaBancosPedidos(
            [](const QObject* c, zuna::dominio::AoAlterar fim) {
                bancos::exportar(c, bancos::MariaDB, QStringLiteral(" loja "), QStringLiteral("csv"),
                                 [fim](bool ok, const QString&, const QString& m, const QString& e) { fim(ok, m, e); });
            }) << R"('/opt/zuna/bin/ServidorMariaDB' 'exportar' '{"all_tables":true,"db":"loja","formato":"csv"}')";
        QTest::newRow("restauracao: caminho aparado") << ChamadaBancosPedidos([](const QObject* c,
                                                                                 zuna::dominio::AoAlterar fim) {
            bancos::importar(c, bancos::MariaDB, QStringLiteral("loja "), QStringLiteral("  /var/backups/base.sql "),
                             false, fim);
        }) << R"('/opt/zuna/bin/ServidorMariaDB' 'importar' '{"caminho":"/var/backups/base.sql","db":"loja","gz":false}')";
        QTest::newRow("reset do mariadb: senha so na entrada")
            << ChamadaBancosPedidos([](const QObject* c, zuna::dominio::AoAlterar fim) {
                   bancos::redefinirSenhaDoAdministrador(c, bancos::MariaDB, QStringLiteral("n0va'Senha"), fim);
               })
            << "'/opt/zuna/bin/ServidorMariaDB' 'reset-root' -";
        QTest::newRow("reset do postgre usa reset-root")
            << ChamadaBancosPedidos([](const QObject* c, zuna::dominio::AoAlterar fim) {
                   bancos::redefinirSenhaDoAdministrador(c, bancos::PostgreSQL, QStringLiteral("n0va'Senha"), fim);
               })
            << "'/opt/zuna/bin/ServidorPostgre' 'reset-root' -";
        QTest::newRow("reset do firebird usa reset-sysdba")
            << ChamadaBancosPedidos([](const QObject* c, zuna::dominio::AoAlterar fim) {
                   bancos::redefinirSenhaDoAdministrador(c, bancos::Firebird, QStringLiteral("n0va'Senha"), fim);
               })
            << "'/opt/zuna/bin/ServidorFirebird' 'reset-sysdba' -";
    }

    void linhas()
    {
        QFETCH(ChamadaBancosPedidos, chamada);
        const RespostaBancosPedidos r = alterar(chamada);
        QVERIFY(r.chegou);
        QTEST(eq.linhas().join(QLatin1Char('\n')), "linha");
        QVERIFY(!eq.linhas().join(QLatin1Char('\n')).contains(QLatin1String("n0va")));
    }

    // The document as the tool received it on standard input.
    // The document as the tool received it on standard input, and the
    // password the tool logs in with afterwards.
    void documentoDaConexaoNoEquipamento_data()
    {
        QTest::addColumn<QString>("ferramenta");
        QTest::addColumn<int>("motor");
        QTest::addColumn<QString>("senha");
        QTest::addColumn<bool>("soPeloSocket"); // the administrator enters only through the socket
        QTest::addColumn<QString>("documento");
        QTest::addColumn<QString>("guardada");
        QTest::newRow("sem senha fica a guardada")
            << "ServidorMariaDB" << int(bancos::MariaDB) << "" << false
            << R"({"admin_user":"root","host":"127.0.0.1","port":3306,"ssl":true})"
            << "r00t-Zuna";
        QTest::newRow("com senha")
            << "ServidorPostgre" << int(bancos::PostgreSQL) << " n0va " << false
            << R"({"admin_pass":" n0va ","admin_user":"root","host":"127.0.0.1","port":3306,"ssl":true})"
            << " n0va ";
        QTest::newRow("firebird com pasta")
            << "ServidorFirebird" << int(bancos::Firebird) << "" << false
            << R"({"admin_user":"root","db_path":"/var/fb","host":"127.0.0.1","port":3306,"ssl":true})"
            << "x";
        // The test of a save without a password enters through the socket.
        QTest::newRow("sem senha, so pelo socket")
            << "ServidorPostgre" << int(bancos::PostgreSQL) << "" << true
            << R"({"admin_user":"root","host":"127.0.0.1","port":3306,"ssl":true})"
            << "";
    }

    void documentoDaConexaoNoEquipamento()
    {
        QFETCH(QString, ferramenta);
        QFETCH(int, motor);
        QFETCH(QString, senha);
        QFETCH(bool, soPeloSocket);
        if (soPeloSocket)
            mudar(ferramenta, [](QJsonObject& e) {
                QJsonObject a = e.value(QLatin1String("acesso")).toObject();
                a.insert(QStringLiteral("so_pelo_socket"), true);
                e.insert(QStringLiteral("acesso"), a);
            });
        bancos::Conexao c;
        c.host = QStringLiteral("127.0.0.1 ");
        c.porta = 3306;
        c.usuarioAdmin = QStringLiteral("root");
        c.senhaAdmin = senha;
        c.ssl = true;
        c.pastaDosBancos = QStringLiteral("/var/fb");
        const RespostaBancosPedidos r = alterar([&](const QObject* ctx, zuna::dominio::AoAlterar fim) {
            bancos::salvarConexao(ctx, static_cast<bancos::Motor>(motor), c, fim);
        });
        QVERIFY2(r.ok, qPrintable(r.erro));
        const QJsonObject estado = eq.estado(ferramenta);
        QTEST(QString::fromUtf8(QJsonDocument(estado.value(QLatin1String("ultimo_config_salvar")).toObject())
                                    .toJson(QJsonDocument::Compact)),
              "documento");
        QTEST(estado.value(QLatin1String("acesso")).toObject().value(QLatin1String("senha_guardada")).toString(),
              "guardada");
        QCOMPARE(eq.linhas(), QStringList{QStringLiteral("'/opt/zuna/bin/%1' 'config-salvar' -").arg(ferramenta)});
    }

    // The tool takes a password only when there is one: an empty one is
    // refused and changes nothing.
    void senhaVaziaRecusada()
    {
        const QString linha = QStringLiteral("'/opt/zuna/bin/ServidorMariaDB' 'config-salvar' -");
        const RespostaBancosPedidos r = alterar([&](const QObject* ctx, zuna::dominio::AoAlterar fim) {
            // A line written by hand, not by a domain function: it says what it changes itself.
            const zuna::Sessao::Mudanca oQue(QStringLiteral("Conexão com senha vazia"));
            zuna::dominio::pedirAlteracaoComEntrada(
                linha, QStringLiteral(R"({"admin_pass":"","admin_user":"root","host":"127.0.0.1","port":3306})"), ctx,
                fim, QStringLiteral("Conexão salva."));
        });
        QVERIFY(!r.ok);
        QCOMPARE(r.erro, QStringLiteral("A senha veio vazia."));
        QCOMPARE(eq.linhas(), QStringList{linha});
        QCOMPARE(eq.estado(QStringLiteral("ServidorMariaDB"))
                     .value(QLatin1String("acesso"))
                     .toObject()
                     .value(QLatin1String("senha_guardada"))
                     .toString(),
                 QStringLiteral("r00t-Zuna"));
    }

    void resetTrocaASenhaNoServidor_data()
    {
        QTest::addColumn<QString>("ferramenta");
        QTest::addColumn<int>("motor");
        QTest::newRow("mariadb") << "ServidorMariaDB" << int(bancos::MariaDB);
        QTest::newRow("firebird") << "ServidorFirebird" << int(bancos::Firebird);
    }

    void resetTrocaASenhaNoServidor()
    {
        QFETCH(QString, ferramenta);
        QFETCH(int, motor);
        const QString senha = QStringLiteral(" com 'aspas' e \"duplas\" ");
        const RespostaBancosPedidos r = alterar([&](const QObject* c, zuna::dominio::AoAlterar fim) {
            bancos::redefinirSenhaDoAdministrador(c, static_cast<bancos::Motor>(motor), senha, fim);
        });
        QVERIFY(r.ok);
        QCOMPARE(r.mensagem, QStringLiteral("Senha do administrador trocada."));
        // The document reached the tool whole, on standard input only.
        QCOMPARE(eq.estado(ferramenta)
                     .value(QLatin1String("acesso"))
                     .toObject()
                     .value(QLatin1String("senha_do_servidor"))
                     .toString(),
                 senha);
        QVERIFY(!eq.linhas().join(QLatin1Char('\n')).contains(QLatin1String("aspas")));
    }

    void verboDoOutroMotorEDesconhecido()
    {
        // The reset verb is the engine's own: each tool refuses the other's.
        const auto linha = [](const char* ferramenta, const char* verbo) {
            return QStringLiteral("'/opt/zuna/bin/%1' '%2' -").arg(QLatin1String(ferramenta), QLatin1String(verbo));
        };
        for (const auto& [ferramenta, verbo] :
             {std::pair{"ServidorMariaDB", "reset-sysdba"}, std::pair{"ServidorFirebird", "reset-root"}}) {
            RespostaBancosPedidos r;
            zuna::Sessao::instancia()->executarComEntrada(
                linha(ferramenta, verbo), QStringLiteral(R"({"password":"x"})"), this, [&r](zuna::Envelope e) {
                    r = {true, e.ok, QString(), e.codigo};
                });
            QTRY_VERIFY_WITH_TIMEOUT(r.chegou, 10000);
            QVERIFY(!r.ok);
            QCOMPARE(r.erro, QStringLiteral("verbo_desconhecido"));
        }
    }

    // The change reply: "mensagem" as a string (even empty) wins; any other
    // value gives the fixed text; ok:false gives its error and no message.
    void respostasDeAlteracao_data()
    {
        QTest::addColumn<QString>("dados"); // what the tool answers (empty: its own answer)
        QTest::addColumn<QString>("falha"); // ok:false with this error
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("erro");
        QTest::newRow("mensagem em texto") << R"({"mensagem":"Feito pelo equipamento."})"
                                           << "" << true << "Feito pelo equipamento."
                                           << "";
        QTest::newRow("mensagem vazia") << R"({"mensagem":""})"
                                        << "" << true << ""
                                        << "";
        QTest::newRow("mensagem numerica") << R"({"mensagem":3})"
                                           << "" << true << "Consulta interrompida."
                                           << "";
        QTest::newRow("sem mensagem") << R"({})"
                                      << "" << true << "Consulta interrompida."
                                      << "";
        QTest::newRow("ok falso") << ""
                                  << "Não deu." << false << ""
                                  << "Não deu.";
    }

    void respostasDeAlteracao()
    {
        QFETCH(QString, dados);
        QFETCH(QString, falha);
        if (!dados.isEmpty())
            mudar(QStringLiteral("ServidorMariaDB"), [&](QJsonObject& e) {
                e.insert(
                    QStringLiteral("respostas"),
                    QJsonObject{{QStringLiteral("processo-matar"), objetoBancosPedidos(dados.toUtf8().constData())}});
            });
        if (!falha.isEmpty())
            eq.definirFalha(QStringLiteral("ServidorMariaDB"), QStringLiteral("processo-matar"),
                            zuna::sim::Falha::okFalso(QStringLiteral("qualquer"), falha));
        const RespostaBancosPedidos r = alterar([](const QObject* c, zuna::dominio::AoAlterar fim) {
            bancos::encerrarProcesso(c, bancos::MariaDB, 12, fim);
        });
        QVERIFY(r.chegou);
        QTEST(r.ok, "ok");
        QTEST(r.mensagem, "mensagem");
        QTEST(r.erro, "erro");
    }

    void leiturasDoSimulador()
    {
        bool chegou = false;
        QList<bancos::Processo> processos;
        bancos::pedirProcessos(this, bancos::MariaDB,
                               [&](bool ok, const QList<bancos::Processo>& lista, const QString&) {
                                   chegou = true;
                                   QVERIFY(ok);
                                   processos = lista;
                               });
        QTRY_VERIFY_WITH_TIMEOUT(chegou, 10000);
        QVERIFY(processos.size() >= 3);
        QCOMPARE(processos[0].id, 12);
        QCOMPARE(processos[0].base, QStringLiteral("loja"));

        chegou = false;
        QList<bancos::Tabela> tabelas;
        bancos::pedirTabelasParaManutencao(this, bancos::MariaDB, QStringLiteral("financeiro"),
                                           [&](bool ok, const QList<bancos::Tabela>& lista, const QString&) {
                                               chegou = true;
                                               QVERIFY(ok);
                                               tabelas = lista;
                                           });
        QTRY_VERIFY_WITH_TIMEOUT(chegou, 10000);
        QStringList nomes;
        for (const bancos::Tabela& t : tabelas)
            nomes << t.nome;
        QCOMPARE(nomes, (QStringList{"lancamentos", "contas", "log_antigo"}));
        QCOMPARE(tabelas[2].motorDeArmazenamento, QStringLiteral("MyISAM"));
    }

    void falhasDeLeitura()
    {
        // A stopped server and an unknown base are failures with the tool's
        // words and an empty list.
        mudar(QStringLiteral("ServidorFirebird"), [](QJsonObject& e) {
            QJsonObject s = e.value(QLatin1String("servico")).toObject();
            s.insert(QStringLiteral("rodando"), false);
            e.insert(QStringLiteral("servico"), s);
        });
        bool chegou = false;
        bancos::pedirProcessos(this, bancos::Firebird,
                               [&](bool ok, const QList<bancos::Processo>& lista, const QString& erro) {
                                   chegou = true;
                                   QVERIFY(!ok);
                                   QVERIFY(lista.isEmpty());
                                   QCOMPARE(erro, QStringLiteral("O Firebird não está no ar."));
                               });
        QTRY_VERIFY_WITH_TIMEOUT(chegou, 10000);

        chegou = false;
        bancos::pedirTabelasParaManutencao(this, bancos::MariaDB, QStringLiteral("nada"),
                                           [&](bool ok, const QList<bancos::Tabela>& lista, const QString& erro) {
                                               chegou = true;
                                               QVERIFY(!ok);
                                               QVERIFY(lista.isEmpty());
                                               QCOMPARE(erro, QStringLiteral("Não existe a base \"nada\"."));
                                           });
        QTRY_VERIFY_WITH_TIMEOUT(chegou, 10000);
    }

    void interromperEManutencaoNoSimulador()
    {
        RespostaBancosPedidos r = alterar([](const QObject* c, zuna::dominio::AoAlterar fim) {
            bancos::encerrarProcesso(c, bancos::MariaDB, 15, fim);
        });
        QVERIFY(r.ok);
        QCOMPARE(r.mensagem, QStringLiteral("Consulta 15 interrompida."));
        for (const QJsonValue& v :
             eq.estado(QStringLiteral("ServidorMariaDB")).value(QLatin1String("processos")).toArray())
            QVERIFY(v.toObject().value(QLatin1String("id")).toInt() != 15);

        r = alterar([](const QObject* c, zuna::dominio::AoAlterar fim) {
            bancos::encerrarProcesso(c, bancos::MariaDB, 999, fim);
        });
        QVERIFY(!r.ok);
        QCOMPARE(r.erro, QStringLiteral("Não existe a consulta 999."));

        r = alterar([](const QObject* c, zuna::dominio::AoAlterar fim) {
            bancos::executarManutencao(c, bancos::MariaDB, QStringLiteral("loja"), QStringLiteral("analyze"), {}, fim);
        });
        QVERIFY(r.ok);
        QCOMPARE(r.mensagem, QStringLiteral("analyze em 4 tabela(s) de loja: OK."));
    }

    void copiaERestauracaoNoSimulador_data()
    {
        QTest::addColumn<QString>("ferramenta");
        QTest::addColumn<int>("motor");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("mariadb responde em arquivo") << "ServidorMariaDB" << int(bancos::MariaDB) << "loja"
                                                     << "Cópia de loja gerada.";
        QTest::newRow("postgre responde em path") << "ServidorPostgre" << int(bancos::PostgreSQL) << "erp"
                                                  << "Cópia gerada.";
        QTest::newRow("firebird responde em caminho") << "ServidorFirebird" << int(bancos::Firebird) << "ESTOQUE.FDB"
                                                      << "Cópia gerada.";
    }

    void copiaERestauracaoNoSimulador()
    {
        QFETCH(QString, ferramenta);
        QFETCH(int, motor);
        QFETCH(QString, base);
        const auto m = static_cast<bancos::Motor>(motor);
        bool chegou = false;
        QString caminho;
        bancos::exportar(this, m, base, QStringLiteral("full"),
                         [&](bool ok, const QString& c, const QString& mensagem, const QString& erro) {
                             chegou = true;
                             QVERIFY2(ok, qPrintable(erro));
                             QTEST(mensagem, "mensagem");
                             caminho = c;
                         });
        QTRY_VERIFY_WITH_TIMEOUT(chegou, 10000);
        QVERIFY(caminho.startsWith(QLatin1String("/var/backups/zuna/")));
        QVERIFY(eq.estado(ferramenta).value(QLatin1String("arquivos")).toObject().contains(caminho));

        // The copy goes back into the base; a missing file is refused.
        RespostaBancosPedidos r = alterar([&](const QObject* c, zuna::dominio::AoAlterar fim) {
            bancos::importar(c, m, base, QStringLiteral(" ") + caminho, true, fim);
        });
        QVERIFY2(r.ok, qPrintable(r.erro));
        QCOMPARE(r.mensagem, QStringLiteral("Cópia restaurada."));
        r = alterar([&](const QObject* c, zuna::dominio::AoAlterar fim) {
            bancos::importar(c, m, base, QStringLiteral("/var/backups/nao-existe.sql"), false, fim);
        });
        QVERIFY(!r.ok);
        QCOMPARE(r.erro, QStringLiteral("Arquivo não encontrado no equipamento: /var/backups/nao-existe.sql"));
    }

    // A copy that stays silent longer than the session's default idle limit
    // still ends in success: it waits the module's long limit.
    void copiaSilenciosaTerminaBem()
    {
        const int silencio = zuna::kSilencioPadraoMs + 1500;
        eq.definirFalha(QStringLiteral("ServidorMariaDB"), QStringLiteral("exportar"),
                        zuna::sim::Falha::atraso(silencio));
        bool chegou = false;
        bool certo = false;
        QString erro;
        bancos::exportar(this, bancos::MariaDB, QStringLiteral("loja"), QStringLiteral("full"),
                         [&](bool ok, const QString&, const QString&, const QString& e) {
                             chegou = true;
                             certo = ok;
                             erro = e;
                         });
        QTRY_VERIFY_WITH_TIMEOUT(chegou, silencio + 15000);
        QVERIFY2(certo, qPrintable(erro));
    }

    void basesEContasNoSimulador()
    {
        RespostaBancosPedidos r = alterar([](const QObject* c, zuna::dominio::AoAlterar fim) {
            bancos::criarBase(c, bancos::MariaDB, QStringLiteral("LOJA"), fim);
        });
        QVERIFY(!r.ok);
        QCOMPARE(r.erro, QStringLiteral("Já existe a base \"LOJA\"."));
        r = alterar([](const QObject* c, zuna::dominio::AoAlterar fim) {
            bancos::removerBase(c, bancos::MariaDB, QStringLiteral("nada"), fim);
        });
        QVERIFY(!r.ok);
        QCOMPARE(r.erro, QStringLiteral("Não existe a base \"nada\"."));

        bool chegou = false;
        QStringList permissoes;
        bancos::pedirPermissoes(this, bancos::PostgreSQL,
                                {QStringLiteral("erp"), QStringLiteral("10.0.0.40"), false, false},
                                [&](bool ok, const QStringList& lista, const QString&) {
                                    chegou = true;
                                    QVERIFY(ok);
                                    permissoes = lista;
                                });
        QTRY_VERIFY_WITH_TIMEOUT(chegou, 10000);
        QCOMPARE(permissoes, QStringList{QStringLiteral("GRANT ALL PRIVILEGES ON erp")});

        r = alterar([](const QObject* c, zuna::dominio::AoAlterar fim) {
            bancos::criarConta(c, bancos::MariaDB, {QStringLiteral("nova"), QStringLiteral("%"), false, false},
                               QStringLiteral("s3gredo"), fim);
        });
        QVERIFY2(r.ok, qPrintable(r.erro));
        QCOMPARE(r.mensagem, QStringLiteral("Conta criada."));
        bool achou = false;
        for (const QJsonValue& v :
             eq.estado(QStringLiteral("ServidorMariaDB")).value(QLatin1String("contas")).toArray())
            if (v.toObject().value(QLatin1String("user")).toString() == QLatin1String("nova"))
                achou = v.toObject().value(QLatin1String("senha")).toString() == QLatin1String("s3gredo");
        QVERIFY(achou);
        QVERIFY(!eq.linhas().join(QLatin1Char('\n')).contains(QLatin1String("s3gredo")));
    }

    void somenteLeituraRecusaNoEquipamento()
    {
        QVERIFY(zuna::teste::entrarNaSessao(eq, QStringLiteral("leitor")));
        const RespostaBancosPedidos r = alterar([](const QObject* c, zuna::dominio::AoAlterar fim) {
            bancos::redefinirSenhaDoAdministrador(c, bancos::MariaDB, QStringLiteral("outra"), fim);
        });
        QVERIFY(!r.ok);
        QCOMPARE(eq.estado(QStringLiteral("ServidorMariaDB"))
                     .value(QLatin1String("acesso"))
                     .toObject()
                     .value(QLatin1String("senha_do_servidor"))
                     .toString(),
                 QStringLiteral("r00t-Zuna"));
        QVERIFY(zuna::teste::entrarNaSessao(eq, QStringLiteral("admin")));
    }
};

ZUNA_TESTE_GUILESS_MAIN(tst_bancos_pedidos, TesteBancosPedidos)
#include "tst_bancos_pedidos.moc"
