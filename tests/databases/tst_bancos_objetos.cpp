// What the database module reads about a base's objects and SQL results, and
// the checks it makes before an object name or an SQL text is sent.

#include "databases/Bancos.h"

#include "principal/RegistroDeTestes.h"
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace bancos = zuna::dominio::bancos;
using bancos::TipoDeObjeto;

namespace {

QJsonObject jsonDeObjetos(const char* texto)
{
    return QJsonDocument::fromJson(QByteArray(texto)).object();
}

bancos::ObjetoDoBanco objetoDeTipo(TipoDeObjeto tipo)
{
    bancos::ObjetoDoBanco o;
    o.tipo = tipo;
    return o;
}

} // namespace

Q_DECLARE_METATYPE(bancos::ObjetoDoBanco)

class TesteBancosObjetos : public QObject {
    Q_OBJECT

private slots:
    void capacidades_data()
    {
        QTest::addColumn<int>("numeroDoMotor");
        QTest::addColumn<QList<bool>>("esperado"); // in the record's member order
        QTest::newRow("MariaDB") << int(bancos::MariaDB) << QList<bool>{true, true, true, true, false, false};
        QTest::newRow("PostgreSQL") << int(bancos::PostgreSQL) << QList<bool>{true, false, false, true, true, true};
        QTest::newRow("Firebird") << int(bancos::Firebird) << QList<bool>{false, false, false, false, true, true};
    }
    void capacidades()
    {
        QFETCH(int, numeroDoMotor);
        const auto motor = bancos::Motor(numeroDoMotor);
        QFETCH(QList<bool>, esperado);
        const bancos::CapacidadesDeMotor c = bancos::capacidadesDeMotor(motor);
        QCOMPARE((QList<bool>{c.renomeiaTabela, c.escolheMotorDaTabela, c.temAutoIncremento, c.marcaChave,
                              c.marcaObrigatoria, c.temValorPadrao}),
                 esperado);
    }

    void estrutura()
    {
        const bancos::Estrutura e = bancos::lerEstrutura(jsonDeObjetos(R"({
            "triggers": [{"name": "g1", "table": "clientes", "timing": "BEFORE", "event": "INSERT"}],
            "tables": [{"name": "a", "rows_count": 12.9, "size": "16 KB", "engine": "InnoDB", "collation": 7},
                       {"size": "sem nome"}, {"name": ""}, {"name": 5}, "texto", 3,
                       {"name": "b", "rows_count": "42", "created": "2024-01-01"},
                       {"name": "c"}],
            "views": [{"name": "v", "body": "SELECT 1", "engine": true}],
            "routines": {"name": "não é lista"}
        })"));
        QVERIFY(e.valido);
        QVERIFY(e.base.isEmpty());
        QStringList nomes;
        for (const bancos::ObjetoDoBanco& o : e.objetos)
            nomes << o.nome;
        // Tables first, then views, routines and triggers, each in reply order.
        QCOMPARE(nomes, (QStringList{"a", "b", "c", "v", "g1"}));
        QCOMPARE(e.objetos[0].tipo, TipoDeObjeto::Tabela);
        QCOMPARE(e.objetos[0].linhas, 12);
        QCOMPARE(e.objetos[0].tamanho, QStringLiteral("16 KB"));
        QCOMPARE(e.objetos[0].colacao, QString()); // a number is no text
        QCOMPARE(e.objetos[1].linhas, 0);          // a text of digits is no number
        QCOMPARE(e.objetos[1].criadoEm, QStringLiteral("2024-01-01"));
        QCOMPARE(e.objetos[2].linhas, -1); // absent
        QCOMPARE(e.objetos[3].tipo, TipoDeObjeto::Visao);
        QCOMPARE(e.objetos[3].corpo, QStringLiteral("SELECT 1"));
        QCOMPARE(e.objetos[3].motorDaTabela, QString());
        QCOMPARE(e.objetos[4].tipo, TipoDeObjeto::Gatilho);
        QCOMPARE(e.objetos[4].tabela, QStringLiteral("clientes"));

        QVERIFY(!bancos::lerEstrutura({}).valido);
        const bancos::Estrutura vazia = bancos::lerEstrutura(jsonDeObjetos(R"({"views": []})"));
        QVERIFY(vazia.valido);
        QVERIFY(vazia.objetos.isEmpty());
    }

    void descricao_data()
    {
        QTest::addColumn<bancos::ObjetoDoBanco>("objeto");
        QTest::addColumn<QString>("descricao");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("palavra");

        bancos::ObjetoDoBanco t = objetoDeTipo(TipoDeObjeto::Tabela);
        t.tamanho = QStringLiteral("16 KB");
        t.motorDaTabela = QStringLiteral("InnoDB");
        QTest::newRow("tabela sem contagem") << t << "16 KB  ·  InnoDB"
                                             << "tabela"
                                             << "table";
        t.linhas = 3;
        t.colacao = QStringLiteral("utf8mb4_bin");
        t.criadoEm = QStringLiteral("2024-05-01");
        QTest::newRow("tabela completa") << t << "3 linha(s)  ·  16 KB  ·  InnoDB  ·  utf8mb4_bin  ·  2024-05-01"
                                         << "tabela"
                                         << "table";
        bancos::ObjetoDoBanco zero = objetoDeTipo(TipoDeObjeto::Tabela);
        zero.linhas = 0;
        QTest::newRow("tabela vazia conta zero") << zero << "0 linha(s)"
                                                 << "tabela"
                                                 << "table";
        QTest::newRow("tabela sem nada") << objetoDeTipo(TipoDeObjeto::Tabela) << ""
                                         << "tabela"
                                         << "table";

        bancos::ObjetoDoBanco g = objetoDeTipo(TipoDeObjeto::Gatilho);
        g.momento = QStringLiteral("BEFORE");
        g.evento = QStringLiteral("INSERT");
        g.tabela = QStringLiteral("clientes");
        QTest::newRow("gatilho") << g << "BEFORE INSERT  ·  em clientes"
                                 << "gatilho"
                                 << "trigger";
        g.momento.clear();
        QTest::newRow("gatilho sem momento") << g << "INSERT  ·  em clientes"
                                             << "gatilho"
                                             << "trigger";
        g.evento.clear();
        g.tabela.clear();
        g.momento = QStringLiteral("  ");
        QTest::newRow("gatilho em branco") << g << ""
                                           << "gatilho"
                                           << "trigger";

        bancos::ObjetoDoBanco f = objetoDeTipo(TipoDeObjeto::Rotina);
        f.tipoDaRotina = QStringLiteral("FUNCTION");
        f.retorno = QStringLiteral("INT");
        QTest::newRow("função") << f << "FUNCTION  ·  devolve INT"
                                << "rotina"
                                << "function";
        f.tipoDaRotina = QStringLiteral("function");
        f.retorno.clear();
        QTest::newRow("função em minúsculas") << f << "function"
                                              << "rotina"
                                              << "function";
        f.tipoDaRotina = QStringLiteral("PROCEDURE");
        QTest::newRow("procedimento") << f << "PROCEDURE"
                                      << "rotina"
                                      << "procedure";
        f.tipoDaRotina.clear();
        f.criadoEm = QStringLiteral("ontem");
        QTest::newRow("rotina sem tipo") << f << "ontem"
                                         << "rotina"
                                         << "procedure";

        bancos::ObjetoDoBanco v = objetoDeTipo(TipoDeObjeto::Visao);
        v.tamanho = QStringLiteral("não entra");
        v.criadoEm = QStringLiteral("2024-01-01");
        QTest::newRow("visão só com a data") << v << "2024-01-01"
                                             << "visão"
                                             << "view";
    }
    void descricao()
    {
        QFETCH(bancos::ObjetoDoBanco, objeto);
        QFETCH(QString, descricao);
        QFETCH(QString, nome);
        QFETCH(QString, palavra);
        QCOMPARE(bancos::descreverObjeto(objeto), descricao);
        QCOMPARE(bancos::nomeDoTipo(objeto), nome);
        QCOMPARE(bancos::palavraDoTipo(objeto), palavra);
    }

    void nomeDeObjeto_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("erro");
        const QString letras = QStringLiteral("O nome aceita só letras, números e _ — sem espaço, ponto ou acento.");
        QTest::newRow("aparado") << "  clientes  "
                                 << "";
        QTest::newRow("sublinhado e número") << "_tmp1"
                                             << "";
        QTest::newRow("64 caracteres") << QString(64, QLatin1Char('a')) << "";
        QTest::newRow("vazio") << ""
                               << "Escreva o nome.";
        QTest::newRow("só brancos") << "   "
                                    << "Escreva o nome.";
        QTest::newRow("65 com espaço: o tamanho vem antes")
            << QString(60, QLatin1Char('a')) + QStringLiteral(" bbbb") << "O nome tem no máximo 64 caracteres.";
        QTest::newRow("começa com número") << "1tabela"
                                           << "O nome não pode começar com número.";
        QTest::newRow("espaço") << "minha tabela" << letras;
        QTest::newRow("ponto") << "a.b" << letras;
        QTest::newRow("hífen") << "a-b" << letras;
        QTest::newRow("acento") << "ação" << letras;
        QTest::newRow("aspas de SQL") << "x`; DROP TABLE y" << letras;
        QTest::newRow("quebra de linha") << "a\nb" << letras;
        QTest::newRow("dígito de outra escrita") << QStringLiteral("a\u0661") << letras;
    }
    void nomeDeObjeto()
    {
        QFETCH(QString, nome);
        QFETCH(QString, erro);
        QCOMPARE(bancos::validarNomeDeObjeto(nome), erro);
    }

    void grade()
    {
        const bancos::Grade g = bancos::lerGrade(jsonDeObjetos(R"({
            "columns": ["a", 5, "", "d"],
            "rows": [[null, true, 3, 2.5, "x", {"o": 1}, [1]],
                     [12345678901234567, 1e20, 0.1, false],
                     "não é linha",
                     []],
            "total": 120.7, "limited": true
        })"));
        QVERIFY(g.valido);
        QCOMPARE(g.colunas, (QStringList{"a", "", "", "d"}));
        QCOMPARE(g.linhas.size(), 4);
        QCOMPARE(g.linhas[0], (QStringList{"(nulo)", "true", "3", "2.5", "x", "", ""}));
        QCOMPARE(g.linhas[1], (QStringList{"1.23456789012346e+16", "1e+20", "0.1", "false"}));
        QCOMPARE(g.linhas[2], QStringList());
        QCOMPARE(g.linhas[3], QStringList());
        QCOMPARE(g.total, 120);
        QVERIFY(g.limitado);

        const bancos::Grade textos = bancos::lerGrade(jsonDeObjetos(R"({"total": "120", "limited": "true"})"));
        QVERIFY(textos.valido);
        QCOMPARE(textos.total, 0);
        QVERIFY(textos.limitado);
        QVERIFY(!bancos::lerGrade({}).valido);
    }

    void resultadoDeSql_data()
    {
        QTest::addColumn<QByteArray>("dados");
        QTest::addColumn<bool>("consulta");
        QTest::addColumn<qint64>("afetadas");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<int>("celulas");
        QTest::newRow("consulta") << QByteArray(
            R"({"type":"query","columns":["n"],"rows":[[1]],"total":1,"limited":false,"affected":9})")
                                  << true << qint64(9) << "" << 1;
        QTest::newRow("alteração") << QByteArray(R"({"type":"exec","affected":3,"mensagem":"ok","rows":[[1]]})")
                                   << false << qint64(3) << "ok" << 0;
        QTest::newRow("QUERY não é consulta")
            << QByteArray(R"({"type":"QUERY","columns":["n"],"rows":[[1]]})") << false << qint64(0) << "" << 0;
        QTest::newRow("sem tipo") << QByteArray(R"({"affected":2.9,"mensagem":5})") << false << qint64(2) << "" << 0;
        QTest::newRow("vazio") << QByteArray("{}") << false << qint64(0) << "" << 0;
    }
    void resultadoDeSql()
    {
        QFETCH(QByteArray, dados);
        QFETCH(bool, consulta);
        QFETCH(qint64, afetadas);
        QFETCH(QString, mensagem);
        QFETCH(int, celulas);
        const bancos::ResultadoDeSql r = bancos::lerResultadoDeSql(QJsonDocument::fromJson(dados).object());
        QVERIFY(r.valido);
        QCOMPARE(r.ehConsulta, consulta);
        QCOMPARE(r.afetadas, afetadas);
        QCOMPARE(r.mensagem, mensagem);
        int total = 0;
        for (const QStringList& l : r.grade.linhas)
            total += int(l.size());
        QCOMPARE(total, celulas);
        QCOMPARE(r.grade.valido, consulta);
        if (consulta)
            QCOMPARE(r.grade.linhas.value(0), QStringList{"1"});
    }

    void validacaoDeSql_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("erro");
        const QString grande = QStringLiteral("O comando passa de 32 KB depois de preparado para o envio, que é o "
                                              "limite do equipamento (aspas, acentos e quebras de linha ocupam mais "
                                              "de um byte).");
        QTest::newRow("aparado") << "  SELECT 1  "
                                 << "";
        QTest::newRow("vazio") << ""
                               << "Escreva o comando SQL.";
        QTest::newRow("só brancos") << " \n\t "
                                    << "Escreva o comando SQL.";
        // What counts is the size on the line that carries the text.
        QTest::newRow("32000 ASCII passam") << QString(32000, QLatin1Char('a')) << "";
        QTest::newRow("33000 ASCII não") << QString(33000, QLatin1Char('a')) << grande;
        QTest::newRow("16000 é passam (2 bytes cada)") << QString(16000, QChar(0x00e9)) << "";
        QTest::newRow("16500 é não") << QString(16500, QChar(0x00e9)) << grande;
        QTest::newRow("2400 apóstrofos passam (13 bytes cada)") << QString(2400, QLatin1Char('\'')) << "";
        QTest::newRow("2600 apóstrofos não") << QString(2600, QLatin1Char('\'')) << grande;
        QTest::newRow("muito além") << QString(50001, QLatin1Char('a')) << grande;
        QTest::newRow("brancos em volta não contam")
            << QStringLiteral("  ") + QString(32000, QLatin1Char('a')) + QStringLiteral("\n\n") << "";
    }
    void validacaoDeSql()
    {
        QFETCH(QString, sql);
        QFETCH(QString, erro);
        QCOMPARE(bancos::validarSql(sql), erro);
    }

    // What runs at once and what asks first.
    void confirmacao_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("pede");
        QTest::newRow("select minúsculo") << "select * from clientes" << false;
        QTest::newRow("show com brancos") << "  SHOW TABLES" << false;
        QTest::newRow("quebra de linha termina a palavra") << "SELECT\n*\nFROM t" << false;
        QTest::newRow("tabulação termina a palavra") << "SELECT\t1" << false;
        QTest::newRow("só a palavra") << "SELECT" << false;
        QTest::newRow("describe") << "describe t" << false;
        QTest::newRow("explain") << "EXPLAIN SELECT * FROM t" << false;
        QTest::newRow("ponto e vírgula no fim") << "SELECT 1;" << false;
        QTest::newRow("into dentro de outra palavra") << "SELECT intoxicado FROM pacientes" << false;
        QTest::newRow("explain de outra coisa") << "EXPLAIN SELECT analyze_x FROM t" << false;

        QTest::newRow("update") << "UPDATE t SET a = 1" << true;
        QTest::newRow("desc") << "DESC t" << true;
        QTest::newRow("with") << "WITH x AS (SELECT 1) SELECT * FROM x" << true;
        QTest::newRow("parêntese") << "(SELECT 1)" << true;
        QTest::newRow("asterisco colado") << "SELECT*FROM t" << true;
        QTest::newRow("ponto e vírgula colado") << "SELECT; DROP TABLE t" << true;
        QTest::newRow("comentário antes") << "-- nota\nSELECT 1" << true;
        QTest::newRow("segundo comando") << "SELECT 1; DROP TABLE clientes" << true;
        QTest::newRow("dois pontos e vírgulas") << "SELECT 1;;" << true;
        QTest::newRow("select into tabela") << "SELECT * INTO copia FROM clientes" << true;
        QTest::newRow("select into outfile") << "select * from t into outfile '/tmp/x'" << true;
        QTest::newRow("into em outra linha") << "SELECT a\nINTO\n@v FROM t" << true;
        QTest::newRow("explain analyze") << "EXPLAIN ANALYZE DELETE FROM t" << true;
        QTest::newRow("explain analyze minúsculo") << "explain  analyze select 1" << true;
        QTest::newRow("explain com opções") << "EXPLAIN (ANALYZE, BUFFERS) DELETE FROM t" << true;
    }
    void confirmacao()
    {
        QFETCH(QString, sql);
        QFETCH(bool, pede);
        QCOMPARE(bancos::sqlPedeConfirmacao(sql), pede);
    }
};

ZUNA_TESTE_APPLESS_MAIN(tst_bancos_objetos, TesteBancosObjetos)
#include "tst_bancos_objetos.moc"
