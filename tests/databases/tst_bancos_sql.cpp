// A base's objects, a table's rows and SQL typed by the user against the
// simulated appliance: the exact lines the tools receive, what each reply
// gives the caller, and the simulated engines' small SQL layer.

#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "core/Sessao.h"
#include "databases/Bancos.h"

#include "principal/RegistroDeTestes.h"
#include <QJsonArray>
#include <QTest>

using zuna::teste::EquipamentoSimulado;
namespace bancos = zuna::dominio::bancos;

namespace {

template <typename T> struct LidoBancosSql {
    bool chegou = false;
    bool ok = false;
    T registro{};
    QString erro;
};

template <typename T> zuna::dominio::AoLer<T> guardarBancosSql(LidoBancosSql<T>& r)
{
    return [&r](bool ok, const T& registro, const QString& erro) { r = {true, ok, registro, erro}; };
}

QString linhaBancosSql(const char* ferramenta, const QString& resto)
{
    return QStringLiteral("'/opt/zuna/bin/%1' %2").arg(QLatin1String(ferramenta), resto);
}

} // namespace

class TesteBancosSql : public QObject {
    Q_OBJECT

    zuna::teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;

    template <typename T> bool esperar(const LidoBancosSql<T>& r)
    {
        return QTest::qWaitFor([&r] { return r.chegou; }, 10000);
    }

    LidoBancosSql<bancos::ResultadoDeSql> rodar(const QString& sql, const QString& base = QStringLiteral("loja"),
                                                bancos::Motor motor = bancos::MariaDB)
    {
        LidoBancosSql<bancos::ResultadoDeSql> r;
        bancos::executarSql(this, motor, base, sql, guardarBancosSql(r));
        if (!esperar(r))
            qWarning("sem resposta");
        return r;
    }

    QJsonObject tabelaNoSimulador(const QString& base, const QString& tabela)
    {
        for (const QJsonValue& b : eq.estado(QStringLiteral("ServidorMariaDB")).value(QLatin1String("bases")).toArray())
            if (b.toObject().value(QLatin1String("nome")).toString() == base)
                for (const QJsonValue& t : b.toObject().value(QLatin1String("tabelas")).toArray())
                    if (t.toObject().value(QLatin1String("nome")).toString() == tabela)
                        return t.toObject();
        return {};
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
        eq.ferramenta(QStringLiteral("ServidorMariaDB"))->redefinirEstado();
        eq.limparFalhas();
        eq.limparComandos();
    }

    void cleanupTestCase() { zuna::Sessao::instancia()->encerrar(); }

    void estrutura()
    {
        LidoBancosSql<bancos::Estrutura> r;
        bancos::pedirEstrutura(this, bancos::MariaDB, QStringLiteral("loja"), guardarBancosSql(r));
        QVERIFY(esperar(r));
        QCOMPARE(eq.linhas(), QStringList{linhaBancosSql("ServidorMariaDB", R"('objetos-listar' '{"db":"loja"}')")});
        QVERIFY(r.ok);
        QCOMPARE(r.registro.base, QStringLiteral("loja"));
        QStringList vistos;
        for (const bancos::ObjetoDoBanco& o : r.registro.objetos)
            vistos << bancos::nomeDoTipo(o) + QLatin1Char(':') + o.nome;
        QCOMPARE(vistos,
                 (QStringList{"tabela:clientes", "tabela:pedidos", "tabela:produtos", "tabela:estoque",
                              "visão:clientes_ativos", "rotina:total_do_cliente", "rotina:fechar_mes",
                              "gatilho:baixa_estoque", "gatilho:confere_email"}));
        QCOMPARE(bancos::descreverObjeto(r.registro.objetos[0]),
                 QStringLiteral("12840 linha(s)  ·  1.5 MB  ·  InnoDB  ·  utf8mb4_general_ci  ·  2024-02-11 09:30"));
        QCOMPARE(bancos::descreverObjeto(r.registro.objetos[5]),
                 QStringLiteral("FUNCTION  ·  devolve decimal(12,2)  ·  2024-06-18 11:20"));
        QCOMPARE(bancos::descreverObjeto(r.registro.objetos[7]), QStringLiteral("AFTER INSERT  ·  em pedidos"));

        // A table without a row estimate has no count.
        LidoBancosSql<bancos::Estrutura> fin;
        bancos::pedirEstrutura(this, bancos::MariaDB, QStringLiteral("financeiro"), guardarBancosSql(fin));
        QVERIFY(esperar(fin));
        QCOMPARE(fin.registro.objetos.value(2).nome, QStringLiteral("log_antigo"));
        QCOMPARE(fin.registro.objetos.value(2).linhas, -1);

        // A failure still says which base it was for.
        LidoBancosSql<bancos::Estrutura> falha;
        bancos::pedirEstrutura(this, bancos::MariaDB, QStringLiteral("sumida"), guardarBancosSql(falha));
        QVERIFY(esperar(falha));
        QVERIFY(!falha.ok);
        QCOMPARE(falha.erro, QStringLiteral("Não existe a base \"sumida\"."));
        QCOMPARE(falha.registro.base, QStringLiteral("sumida"));
        QVERIFY(falha.registro.objetos.isEmpty());
    }

    void definicao_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("comeco");
        QTest::newRow("tabela") << "clientes"
                                << "table" << true
                                << "CREATE TABLE `clientes` (\n  `id` int(11) NOT NULL AUTO_INCREMENT";
        QTest::newRow("visão") << "clientes_ativos"
                               << "view" << true << "CREATE VIEW `clientes_ativos` AS SELECT id, nome";
        QTest::newRow("função") << "total_do_cliente"
                                << "function" << true << "CREATE FUNCTION total_do_cliente";
        QTest::newRow("gatilho") << "confere_email"
                                 << "trigger" << true << "CREATE TRIGGER confere_email BEFORE UPDATE";
        QTest::newRow("tipo trocado") << "clientes"
                                      << "view" << false << "Não existe view \"clientes\" em loja.";
    }
    void definicao()
    {
        QFETCH(QString, nome);
        QFETCH(QString, tipo);
        QFETCH(bool, ok);
        QFETCH(QString, comeco);
        LidoBancosSql<QString> r;
        bancos::pedirDefinicao(this, bancos::MariaDB, QStringLiteral("loja"), nome, tipo, guardarBancosSql(r));
        QVERIFY(esperar(r));
        QCOMPARE(eq.linhas(),
                 QStringList{linhaBancosSql(
                     "ServidorMariaDB",
                     QStringLiteral(R"('definicao' '{"db":"loja","name":"%1","type":"%2"}')").arg(nome, tipo))});
        QCOMPARE(r.ok, ok);
        QVERIFY2((ok ? r.registro : r.erro).startsWith(comeco), qPrintable(ok ? r.registro : r.erro));
    }

    void grade()
    {
        LidoBancosSql<bancos::Grade> r;
        bancos::pedirGrade(this, bancos::MariaDB, QStringLiteral("loja"), QStringLiteral("clientes"), 2, 1,
                           guardarBancosSql(r));
        QVERIFY(esperar(r));
        QCOMPARE(eq.linhas(),
                 QStringList{linhaBancosSql(
                     "ServidorMariaDB", R"('tabela-dados' '{"db":"loja","limit":2,"offset":1,"table":"clientes"}')")});
        QVERIFY(r.ok);
        QCOMPARE(r.registro.colunas, (QStringList{"id", "nome", "email", "cidade", "ativo"}));
        QCOMPARE(r.registro.linhas,
                 (QList<QStringList>{{"2", "Bruno Lima", "bruno@exemplo.com.br", "Londrina", "1"},
                                     {"3", "Carla Dias", "(nulo)", "Curitiba", "0"}}));
        QCOMPARE(r.registro.total, 5);
        QVERIFY(r.registro.limitado);

        LidoBancosSql<bancos::Grade> fim;
        bancos::pedirGrade(this, bancos::MariaDB, QStringLiteral("loja"), QStringLiteral("clientes"), 50, 0,
                           guardarBancosSql(fim));
        QVERIFY(esperar(fim));
        QCOMPARE(fim.registro.linhas.size(), 5);
        QVERIFY(!fim.registro.limitado);
    }

    void linhaDoSql()
    {
        const LidoBancosSql<bancos::ResultadoDeSql> r = rodar(QStringLiteral("SELECT nome FROM clientes WHERE id = 1"));
        QCOMPARE(eq.linhas(),
                 QStringList{linhaBancosSql(
                     "ServidorMariaDB",
                     R"('sql-executar' '{"db":"loja","sql":"SELECT nome FROM clientes WHERE id = 1"}')")});
        QVERIFY(r.ok);
        QVERIFY(r.registro.ehConsulta);
        QCOMPARE(r.registro.grade.linhas, QList<QStringList>{{"Ana Souza"}});
        // The text goes as it was given: quotes and line breaks inside the JSON word.
        eq.limparComandos();
        const LidoBancosSql<bancos::ResultadoDeSql> aspas =
            rodar(QStringLiteral("SELECT id FROM clientes\nWHERE nome = 'D''Ávila'"));
        QVERIFY(aspas.ok);
        QCOMPARE(aspas.registro.grade.linhas.size(), 0);
        QCOMPARE(eq.linhas(),
                 QStringList{linhaBancosSql("ServidorMariaDB",
                                            QStringLiteral("'sql-executar' '{\"db\":\"loja\",\"sql\":\"SELECT id FROM "
                                                           "clientes\\nWHERE nome = '\\''D'\\'''\\''Ávila'\\''\"}'"))});
    }

    // Past what one command line carries: the check says so, and a request
    // sent anyway is refused at once; nothing reaches the appliance.
    void linhaGrandeDemais()
    {
        const QString sql = QStringLiteral("SELECT '") + QString(12000, QLatin1Char('\'')) + QStringLiteral("'");
        QVERIFY(bancos::validarSql(sql).startsWith(QLatin1String("O comando passa de 32 KB")));
        const LidoBancosSql<bancos::ResultadoDeSql> r = rodar(sql);
        QVERIFY(!r.ok);
        QVERIFY2(r.erro.startsWith(QStringLiteral("O comando ficou grande demais para ser enviado ao equipamento")),
                 qPrintable(r.erro));
        QVERIFY(!r.registro.valido);
        QVERIFY(eq.linhas().isEmpty());
    }

    void camadaSql_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<bool>("consulta");
        QTest::addColumn<QStringList>("colunas");
        QTest::addColumn<int>("linhas");
        QTest::addColumn<qint64>("afetadas");
        QTest::addColumn<QString>("texto"); // the message, or the error's start
        QTest::newRow("select *") << "SELECT * FROM clientes" << true << true
                                  << QStringList{"id", "nome", "email", "cidade", "ativo"} << 5 << qint64(0) << "";
        QTest::newRow("select colunas, where e limit")
            << "select nome, cidade from clientes where cidade = 'Curitiba' limit 1;" << true << true
            << QStringList{"nome", "cidade"} << 1 << qint64(0) << "";
        QTest::newRow("count") << "SELECT COUNT(*) FROM pedidos WHERE total > 50" << true << true
                               << QStringList{"COUNT(*)"} << 1 << qint64(0) << "";
        QTest::newRow("select sem from") << "SELECT 1" << true << true << QStringList{"1"} << 1 << qint64(0) << "";
        QTest::newRow("show tables") << "SHOW TABLES" << true << true << QStringList{"Tables_in_loja"} << 4 << qint64(0)
                                     << "";
        QTest::newRow("insert") << "INSERT INTO produtos (id, nome, preco) VALUES (4, 'Régua', 3.2), (5, 'Cola', 4)"
                                << true << false << QStringList() << 0 << qint64(2)
                                << "2 linha(s) inserida(s) em produtos.";
        QTest::newRow("update") << "UPDATE clientes SET ativo = 0 WHERE cidade = 'Curitiba'" << true << false
                                << QStringList() << 0 << qint64(2) << "2 linha(s) alterada(s).";
        QTest::newRow("delete sem where")
            << "DELETE FROM estoque" << true << false << QStringList() << 0 << qint64(3) << "3 linha(s) apagada(s).";
        QTest::newRow("create table") << "CREATE TABLE notas (id int(11), texto varchar(200))" << true << false
                                      << QStringList() << 0 << qint64(0) << "Tabela notas criada.";
        QTest::newRow("drop table") << "DROP TABLE pedidos" << true << false << QStringList() << 0 << qint64(0)
                                    << "Tabela pedidos removida.";
        QTest::newRow("tabela que não existe") << "SELECT * FROM sumida" << false << false << QStringList() << 0
                                               << qint64(0) << "ERROR 1146 (42S02) at line 1: Table 'loja.sumida'";
        QTest::newRow("coluna que não existe") << "SELECT idade FROM clientes" << false << false << QStringList() << 0
                                               << qint64(0) << "ERROR 1054 (42S22) at line 1: Unknown column 'idade'";
        QTest::newRow("tabela repetida") << "CREATE TABLE clientes (id int)" << false << false << QStringList() << 0
                                         << qint64(0) << "ERROR 1050 (42S01)";
        QTest::newRow("outro comando") << "TRUNCATE clientes" << false << false << QStringList() << 0 << qint64(0)
                                       << "ERROR 1064 (42000) at line 1: You have an error in your SQL syntax";
        QTest::newRow("segundo comando") << "SELECT 1; DROP TABLE clientes" << false << false << QStringList() << 0
                                         << qint64(0) << "ERROR 1064 (42000)";
        QTest::newRow("aspa aberta") << "SELECT 'x" << false << false << QStringList() << 0 << qint64(0)
                                     << "ERROR 1064 (42000)";
    }
    void camadaSql()
    {
        QFETCH(QString, sql);
        QFETCH(bool, ok);
        QFETCH(bool, consulta);
        QFETCH(QStringList, colunas);
        QFETCH(int, linhas);
        QFETCH(qint64, afetadas);
        QFETCH(QString, texto);
        const QJsonObject antes = eq.estado(QStringLiteral("ServidorMariaDB"));
        const LidoBancosSql<bancos::ResultadoDeSql> r = rodar(sql);
        QCOMPARE(r.ok, ok);
        if (!ok) {
            QVERIFY2(r.erro.startsWith(texto), qPrintable(r.erro));
            // A refused command changes nothing.
            QCOMPARE(eq.estado(QStringLiteral("ServidorMariaDB")), antes);
            return;
        }
        QCOMPARE(r.registro.ehConsulta, consulta);
        QCOMPARE(r.registro.grade.colunas, colunas);
        QCOMPARE(r.registro.grade.linhas.size(), linhas);
        QCOMPARE(r.registro.afetadas, afetadas);
        QCOMPARE(r.registro.mensagem, texto);
    }

    // The changes reach what later reads see.
    void efeitosDoSql()
    {
        QVERIFY(rodar(QStringLiteral("DELETE FROM clientes WHERE ativo = 0")).ok);
        QCOMPARE(tabelaNoSimulador(QStringLiteral("loja"), QStringLiteral("clientes"))
                     .value(QLatin1String("registros"))
                     .toArray()
                     .size(),
                 4);
        // The row estimate follows.
        QCOMPARE(tabelaNoSimulador(QStringLiteral("loja"), QStringLiteral("clientes"))
                     .value(QLatin1String("linhas"))
                     .toInt(),
                 12839);
        QVERIFY(rodar(QStringLiteral("UPDATE clientes SET nome = 'Ana S.' WHERE id = 1")).ok);
        const LidoBancosSql<bancos::ResultadoDeSql> nome =
            rodar(QStringLiteral("SELECT nome FROM clientes WHERE id = 1"));
        QCOMPARE(nome.registro.grade.linhas, QList<QStringList>{{"Ana S."}});

        QVERIFY(rodar(QStringLiteral("CREATE TABLE notas (id int)")).ok);
        QVERIFY(rodar(QStringLiteral("INSERT INTO notas VALUES (7)")).ok);
        LidoBancosSql<bancos::Estrutura> e;
        bancos::pedirEstrutura(this, bancos::MariaDB, QStringLiteral("loja"), guardarBancosSql(e));
        QVERIFY(esperar(e));
        QCOMPARE(e.registro.objetos.value(4).nome, QStringLiteral("notas"));
        QCOMPARE(e.registro.objetos.value(4).linhas, 1);

        // Dropping a table takes its triggers along.
        QVERIFY(rodar(QStringLiteral("DROP TABLE pedidos")).ok);
        LidoBancosSql<bancos::Estrutura> depois;
        bancos::pedirEstrutura(this, bancos::MariaDB, QStringLiteral("loja"), guardarBancosSql(depois));
        QVERIFY(esperar(depois));
        QStringList nomes;
        for (const bancos::ObjetoDoBanco& o : depois.registro.objetos)
            nomes << o.nome;
        QVERIFY(!nomes.contains(QStringLiteral("pedidos")));
        QVERIFY(!nomes.contains(QStringLiteral("baixa_estoque")));
        QVERIFY(nomes.contains(QStringLiteral("confere_email")));
    }

    // The tool answers a query's rows up to its cap and says it cut them.
    void tetoDeLinhas()
    {
        QJsonObject e = eq.estado(QStringLiteral("ServidorMariaDB"));
        e.insert(QStringLiteral("limite_de_linhas_sql"), 3);
        eq.definirEstado(QStringLiteral("ServidorMariaDB"), e);
        const LidoBancosSql<bancos::ResultadoDeSql> r = rodar(QStringLiteral("SELECT id FROM clientes"));
        QVERIFY(r.ok);
        QCOMPARE(r.registro.grade.linhas, (QList<QStringList>{{"1"}, {"2"}, {"3"}}));
        QCOMPARE(r.registro.grade.total, 5);
        QVERIFY(r.registro.grade.limitado);
        const LidoBancosSql<bancos::ResultadoDeSql> curta = rodar(QStringLiteral("SELECT id FROM clientes LIMIT 3"));
        QVERIFY(!curta.registro.grade.limitado);
    }

    // Each engine words its errors its own way.
    void errosPorMotor_data()
    {
        QTest::addColumn<int>("numeroDoMotor");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("erro");
        QTest::newRow("PostgreSQL") << int(bancos::PostgreSQL) << "erp"
                                    << "ERROR:  syntax error at or near \"VACUUM\"";
        QTest::newRow("Firebird")
            << int(bancos::Firebird) << "ESTOQUE.FDB"
            << "Dynamic SQL Error\nSQL error code = -104\nToken unknown - line 1, column 1\nVACUUM";
    }
    void errosPorMotor()
    {
        QFETCH(int, numeroDoMotor);
        const auto motor = bancos::Motor(numeroDoMotor);
        QFETCH(QString, base);
        QFETCH(QString, erro);
        const QString ferramenta =
            motor == bancos::PostgreSQL ? QStringLiteral("ServidorPostgre") : QStringLiteral("ServidorFirebird");
        eq.ferramenta(ferramenta)->redefinirEstado();
        QJsonObject e = eq.estado(ferramenta);
        QJsonObject s = e.value(QLatin1String("servico")).toObject();
        s.insert(QStringLiteral("instalado"), true);
        s.insert(QStringLiteral("rodando"), true);
        e.insert(QStringLiteral("servico"), s);
        e.insert(QStringLiteral("acesso"),
                 QJsonObject{{QStringLiteral("senha_do_servidor"), QStringLiteral("x")},
                             {QStringLiteral("senha_guardada"), QStringLiteral("x")}});
        eq.definirEstado(ferramenta, e);
        const LidoBancosSql<bancos::ResultadoDeSql> r = rodar(QStringLiteral("VACUUM"), base, motor);
        QVERIFY(!r.ok);
        QCOMPARE(r.erro, erro);
        QVERIFY(rodar(QStringLiteral("SELECT * FROM ") + (motor == bancos::Firebird ? "PRODUTOS" : "fornecedores"),
                      base, motor)
                    .ok);
    }
};

ZUNA_TESTE_GUILESS_MAIN(tst_bancos_sql, TesteBancosSql)
#include "tst_bancos_sql.moc"
