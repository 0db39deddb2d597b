// Tables, columns, views, procedures and triggers against the simulated
// appliance: the exact argument object of every change per engine, as the
// tool received it.

#include "LojaDeTeste.h"
#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "core/Sessao.h"
#include "databases/BancosTabelas.h"

#include "principal/RegistroDeTestes.h"
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

#include <functional>

using zuna::teste::EquipamentoSimulado;
namespace bancos = zuna::dominio::bancos;

namespace {

struct RespostaTabelasPedidos {
    bool chegou = false;
    bool ok = false;
    QString mensagem;
    QString erro;
};

// One request of the module, started with the test object as context.
struct ChamadaTabelasPedidos {
    std::function<void(const QObject*, zuna::dominio::AoAlterar)> pedir;
};

const char* const kFerramentasTabelasPedidos[] = {"ServidorMariaDB", "ServidorPostgre", "ServidorFirebird"};

bancos::DefinicaoDeColuna colunaTabelasPedidos(const QString& nome, const QString& tipo, const QString& padrao,
                                               bool autoIncremento, bool naoNulo, bool chavePrimaria)
{
    bancos::DefinicaoDeColuna c;
    c.nome = nome;
    c.tipo = tipo;
    c.padrao = padrao;
    c.autoIncremento = autoIncremento;
    c.naoNulo = naoNulo;
    c.chavePrimaria = chavePrimaria;
    return c;
}

} // namespace

Q_DECLARE_METATYPE(ChamadaTabelasPedidos)

class TesteBancosTabelasPedidos : public QObject {
    Q_OBJECT

    zuna::teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;

    RespostaTabelasPedidos alterar(const ChamadaTabelasPedidos& chamada)
    {
        RespostaTabelasPedidos r;
        chamada.pedir(this, [&r](bool ok, const QString& mensagem, const QString& erro) {
            r = {true, ok, mensagem, erro};
        });
        if (!QTest::qWaitFor([&r] { return r.chegou; }, 10000))
            qWarning("sem resposta");
        return r;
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
        for (const char* f : kFerramentasTabelasPedidos)
            eq.ferramenta(QLatin1String(f))->redefinirEstado();
        eq.limparFalhas();
        eq.limparComandos();
    }

    void cleanupTestCase() { zuna::Sessao::instancia()->encerrar(); }

    // Each change's line: keys sorted, only those the engine understands,
    // names trimmed only where the request says so.
    void linhas_data()
    {
        QTest::addColumn<ChamadaTabelasPedidos>("chamada");
        QTest::addColumn<QString>("linha");
        using Cb = zuna::dominio::AoAlterar;
        auto C = [](std::function<void(const QObject*, Cb)> pedir) { return ChamadaTabelasPedidos{std::move(pedir)}; };

        QTest::newRow("colunas-listar") << C([](const QObject* c, Cb fim) {
            bancos::pedirColunas(
                c, bancos::PostgreSQL, QStringLiteral("erp"), QStringLiteral("itens"),
                [fim](bool ok, const QList<bancos::ColunaDaTabela>&, const QString& e) { fim(ok, QString(), e); });
        }) << R"j('/opt/zuna/bin/ServidorPostgre' 'colunas-listar' '{"db":"erp","table":"itens"}')j";

        QTest::newRow("tabela nova mariadb: innodb e todas as marcas") << C([](const QObject* c, Cb fim) {
            bancos::criarTabela(c, bancos::MariaDB, QStringLiteral("loja"), QStringLiteral("clientes"),
                                QStringLiteral("InnoDB"),
                                {colunaTabelasPedidos(QStringLiteral(" id "), QStringLiteral(" INT "),
                                                      QStringLiteral("5"), true, true, true)},
                                fim);
        }) << R"j('/opt/zuna/bin/ServidorMariaDB' 'tabela-criar' '{"columns":[{"auto_increment":true,"name":"id","not_null":true,"primary_key":true,"type":"INT"}],"db":"loja","engine":"InnoDB","table":"clientes"}')j";
        QTest::newRow("tabela nova mariadb sem motor da tabela") << C([](const QObject* c, Cb fim) {
            bancos::criarTabela(
                c, bancos::MariaDB, QStringLiteral("loja"), QStringLiteral("t"), QString(),
                {colunaTabelasPedidos(QStringLiteral("id"), QStringLiteral("INT"), QString(), false, false, false)},
                fim);
        }) << R"j('/opt/zuna/bin/ServidorMariaDB' 'tabela-criar' '{"columns":[{"auto_increment":false,"name":"id","not_null":false,"primary_key":false,"type":"INT"}],"db":"loja","table":"t"}')j";
        QTest::newRow("tabela nova postgre: padrao aparado, sem auto_increment nem motor") << C([](const QObject* c,
                                                                                                   Cb fim) {
            bancos::criarTabela(c, bancos::PostgreSQL, QStringLiteral("erp"), QStringLiteral("itens"),
                                QStringLiteral("InnoDB"),
                                {colunaTabelasPedidos(QStringLiteral("id"), QStringLiteral("SERIAL"),
                                                      QStringLiteral(" 0 "), true, true, true)},
                                fim);
        }) << R"j('/opt/zuna/bin/ServidorPostgre' 'tabela-criar' '{"columns":[{"default_val":"0","name":"id","not_null":true,"primary_key":true,"type":"SERIAL"}],"db":"erp","table":"itens"}')j";
        QTest::newRow("tabela nova firebird: padrao em branco nao vai") << C([](const QObject* c, Cb fim) {
            bancos::criarTabela(c, bancos::Firebird, QStringLiteral("FB"), QStringLiteral("ITENS"),
                                QStringLiteral("InnoDB"),
                                {colunaTabelasPedidos(QStringLiteral("ID"), QStringLiteral("INTEGER"),
                                                      QStringLiteral("   "), true, false, true)},
                                fim);
        }) << R"j('/opt/zuna/bin/ServidorFirebird' 'tabela-criar' '{"columns":[{"name":"ID","not_null":false,"type":"INTEGER"}],"db":"FB","table":"ITENS"}')j";

        QTest::newRow("renomear mariadb: nomes sem aparar, motor quando dado") << C([](const QObject* c, Cb fim) {
            bancos::renomearTabela(c, bancos::MariaDB, QStringLiteral("loja"), QStringLiteral(" velha"),
                                   QStringLiteral("nova "), QStringLiteral("MyISAM"), fim);
        }) << R"j('/opt/zuna/bin/ServidorMariaDB' 'tabela-renomear' '{"db":"loja","engine":"MyISAM","new_name":"nova ","orig_name":" velha"}')j";
        QTest::newRow("renomear postgre: motor nunca vai") << C([](const QObject* c, Cb fim) {
            bancos::renomearTabela(c, bancos::PostgreSQL, QStringLiteral("erp"), QStringLiteral("a"),
                                   QStringLiteral("b"), QStringLiteral("InnoDB"), fim);
        }) << R"j('/opt/zuna/bin/ServidorPostgre' 'tabela-renomear' '{"db":"erp","new_name":"b","orig_name":"a"}')j";
        QTest::newRow("remover tabela") << C([](const QObject* c, Cb fim) {
            bancos::removerTabela(c, bancos::Firebird, QStringLiteral("FB"), QStringLiteral(" T "), fim);
        }) << R"j('/opt/zuna/bin/ServidorFirebird' 'tabela-dropar' '{"db":"FB","table":" T "}')j";

        QTest::newRow("coluna nova mariadb: nome aparado, sem obrigatoria nem padrao") << C([](const QObject* c,
                                                                                               Cb fim) {
            bancos::adicionarColuna(c, bancos::MariaDB, QStringLiteral("loja"), QStringLiteral("clientes"),
                                    colunaTabelasPedidos(QStringLiteral(" email "), QStringLiteral("VARCHAR(120)"),
                                                         QStringLiteral("x"), false, true, false),
                                    fim);
        }) << R"j('/opt/zuna/bin/ServidorMariaDB' 'coluna-adicionar' '{"auto_increment":false,"col_name":"email","col_type":"VARCHAR(120)","db":"loja","primary_key":false,"table":"clientes"}')j";
        QTest::newRow("coluna nova firebird: obrigatoria e padrao, sem chave") << C([](const QObject* c, Cb fim) {
            bancos::adicionarColuna(c, bancos::Firebird, QStringLiteral("FB"), QStringLiteral("ITENS"),
                                    colunaTabelasPedidos(QStringLiteral("QTD"), QStringLiteral("INTEGER"),
                                                         QStringLiteral(" 1 "), true, true, true),
                                    fim);
        }) << R"j('/opt/zuna/bin/ServidorFirebird' 'coluna-adicionar' '{"col_name":"QTD","col_type":"INTEGER","db":"FB","default_val":"1","not_null":true,"table":"ITENS"}')j";
        QTest::newRow("alterar coluna mariadb: sem not_null nem default_val") << C([](const QObject* c, Cb fim) {
            bancos::editarColuna(c, bancos::MariaDB, QStringLiteral("loja"), QStringLiteral("clientes"),
                                 QStringLiteral(" nome"),
                                 colunaTabelasPedidos(QStringLiteral(" nome_completo "), QStringLiteral("TEXT"),
                                                      QString(), false, true, false),
                                 fim);
        }) << R"j('/opt/zuna/bin/ServidorMariaDB' 'coluna-editar' '{"auto_increment":false,"col_type":"TEXT","db":"loja","new_name":"nome_completo","orig_name":" nome","primary_key":false,"table":"clientes"}')j";
        QTest::newRow("alterar coluna postgre: padrao vazio vai vazio") << C([](const QObject* c, Cb fim) {
            bancos::editarColuna(c, bancos::PostgreSQL, QStringLiteral("erp"), QStringLiteral("itens"),
                                 QStringLiteral("preco"),
                                 colunaTabelasPedidos(QStringLiteral("preco"), QStringLiteral("NUMERIC(12,4)"),
                                                      QStringLiteral("  "), false, false, false),
                                 fim);
        }) << R"j('/opt/zuna/bin/ServidorPostgre' 'coluna-editar' '{"col_type":"NUMERIC(12,4)","db":"erp","default_val":"","new_name":"preco","not_null":false,"orig_name":"preco","primary_key":false,"table":"itens"}')j";
        QTest::newRow("remover coluna: nome sem aparar") << C([](const QObject* c, Cb fim) {
            bancos::removerColuna(c, bancos::MariaDB, QStringLiteral("loja"), QStringLiteral("clientes"),
                                  QStringLiteral(" email "), fim);
        }) << R"j('/opt/zuna/bin/ServidorMariaDB' 'coluna-dropar' '{"col_name":" email ","db":"loja","table":"clientes"}')j";

        QTest::newRow("gatilho: as seis chaves") << C([](const QObject* c, Cb fim) {
            bancos::criarGatilho(c, bancos::MariaDB, QStringLiteral("loja"), QStringLiteral("log_pedido"),
                                 QStringLiteral("pedidos"), QStringLiteral("AFTER"), QStringLiteral("DELETE"),
                                 QStringLiteral("INSERT INTO auditoria (quando) VALUES (NOW());"), fim);
        }) << R"j('/opt/zuna/bin/ServidorMariaDB' 'trigger-criar' '{"db":"loja","event":"DELETE","name":"log_pedido","sql":"INSERT INTO auditoria (quando) VALUES (NOW());","table":"pedidos","timing":"AFTER"}')j";
        QTest::newRow("visao: aspas e quebra de linha intactas")
            << C([](const QObject* c, Cb fim) {
                   bancos::criarVisao(c, bancos::PostgreSQL, QStringLiteral("erp"), QStringLiteral("ativos"),
                                      QStringLiteral("SELECT 'a' AS \"b\"\n  FROM t "), fim);
               })
            << "'/opt/zuna/bin/ServidorPostgre' 'view-criar' "
               "'{\"db\":\"erp\",\"name\":\"ativos\",\"sql\":\"SELECT '\\''a'\\'' AS \\\"b\\\"\\n  FROM t \"}'";
        QTest::newRow("procedimento: corpo sem aparar") << C([](const QObject* c, Cb fim) {
            bancos::criarProcedimento(c, bancos::Firebird, QStringLiteral("FB"), QStringLiteral("FECHA"),
                                      QStringLiteral("BEGIN\n  x;\nEND\n"), fim);
        }) << R"j('/opt/zuna/bin/ServidorFirebird' 'procedure-criar' '{"db":"FB","name":"FECHA","sql":"BEGIN\n  x;\nEND\n"}')j";
        QTest::newRow("remover funcao") << C([](const QObject* c, Cb fim) {
            bancos::removerObjeto(c, bancos::PostgreSQL, QStringLiteral("erp"), QStringLiteral("function"),
                                  QStringLiteral("soma"), fim);
        }) << R"j('/opt/zuna/bin/ServidorPostgre' 'objeto-dropar' '{"db":"erp","kind":"function","name":"soma"}')j";
        QTest::newRow("remover procedimento") << C([](const QObject* c, Cb fim) {
            bancos::removerObjeto(c, bancos::MariaDB, QStringLiteral("loja"), QStringLiteral("procedure"),
                                  QStringLiteral("fecha_mes"), fim);
        }) << R"j('/opt/zuna/bin/ServidorMariaDB' 'objeto-dropar' '{"db":"loja","kind":"procedure","name":"fecha_mes"}')j";
    }

    void linhas()
    {
        QFETCH(ChamadaTabelasPedidos, chamada);
        const RespostaTabelasPedidos r = alterar(chamada);
        QVERIFY(r.chegou);
        QTEST(eq.linhas().join(QLatin1Char('\n')), "linha");
    }
    // The simulated server keeps what the changes did and refuses what a
    // server refuses; each change answers with the module's own text.
    void mudancasNoSimulador()
    {
        const auto resultado = [this](auto pedir) {
            return alterar(ChamadaTabelasPedidos{
                [pedir](const QObject* c, zuna::dominio::AoAlterar fim) { pedir(c, std::move(fim)); }});
        };
        const auto colunas = [this](const QString& tabela) {
            QList<bancos::ColunaDaTabela> lidas;
            bool chegou = false;
            QString erro;
            bancos::pedirColunas(this, bancos::MariaDB, QStringLiteral("loja"), tabela,
                                 [&](bool, const QList<bancos::ColunaDaTabela>& l, const QString& e) {
                                     lidas = l;
                                     erro = e;
                                     chegou = true;
                                 });
            if (!QTest::qWaitFor([&chegou] { return chegou; }, 10000))
                qWarning("sem resposta");
            return std::make_pair(lidas, erro);
        };
        using Cb = zuna::dominio::AoAlterar;
        const QString loja = QStringLiteral("loja");

        RespostaTabelasPedidos r = resultado([&](const QObject* c, Cb fim) {
            bancos::criarTabela(
                c, bancos::MariaDB, loja, QStringLiteral("t1"), QStringLiteral("MyISAM"),
                {colunaTabelasPedidos(QStringLiteral("id"), QStringLiteral("INT"), QString(), true, true, true)}, fim);
        });
        QVERIFY2(r.ok, qPrintable(r.erro));
        QCOMPARE(r.mensagem, QStringLiteral("Tabela criada."));
        r = resultado([&](const QObject* c, Cb fim) {
            bancos::criarTabela(
                c, bancos::MariaDB, loja, QStringLiteral("T1"), QString(),
                {colunaTabelasPedidos(QStringLiteral("id"), QStringLiteral("INT"), QString(), false, false, false)},
                fim);
        });
        QVERIFY(!r.ok);
        QVERIFY(!r.erro.isEmpty());

        r = resultado([&](const QObject* c, Cb fim) {
            bancos::adicionarColuna(c, bancos::MariaDB, loja, QStringLiteral("t1"),
                                    colunaTabelasPedidos(QStringLiteral("email"), QStringLiteral("VARCHAR(120)"),
                                                         QString(), false, false, false),
                                    fim);
        });
        QCOMPARE(r.mensagem, QStringLiteral("Coluna acrescentada."));
        r = resultado([&](const QObject* c, Cb fim) {
            bancos::adicionarColuna(
                c, bancos::MariaDB, loja, QStringLiteral("t1"),
                colunaTabelasPedidos(QStringLiteral("EMAIL"), QStringLiteral("TEXT"), QString(), false, false, false),
                fim);
        });
        QVERIFY2(!r.ok, "nome de coluna repetido");

        // A change without the key box and without NOT NULL keeps both.
        r = resultado([&](const QObject* c, Cb fim) {
            bancos::editarColuna(
                c, bancos::MariaDB, loja, QStringLiteral("t1"), QStringLiteral("id"),
                colunaTabelasPedidos(QStringLiteral("codigo"), QStringLiteral("BIGINT"), QString(), true, false, false),
                fim);
        });
        QCOMPARE(r.mensagem, QStringLiteral("Coluna alterada."));
        auto [lidas, erro] = colunas(QStringLiteral("t1"));
        QCOMPARE(lidas.size(), 2);
        QCOMPARE(lidas.at(0).nome, QStringLiteral("codigo"));
        QCOMPARE(lidas.at(0).tipo, QStringLiteral("BIGINT"));
        QVERIFY(bancos::ehChave(lidas.at(0)));
        QVERIFY(!bancos::aceitaNulo(lidas.at(0)));
        QCOMPARE(lidas.at(0).extra, QStringLiteral("auto_increment"));
        QVERIFY(bancos::aceitaNulo(lidas.at(1)));
        r = resultado([&](const QObject* c, Cb fim) {
            bancos::editarColuna(
                c, bancos::MariaDB, loja, QStringLiteral("t1"), QStringLiteral("nada"),
                colunaTabelasPedidos(QStringLiteral("x"), QStringLiteral("INT"), QString(), false, false, false), fim);
        });
        QVERIFY2(!r.ok, "coluna desconhecida");

        // A change of letter case only is a rename like any other.
        r = resultado([&](const QObject* c, Cb fim) {
            bancos::renomearTabela(c, bancos::MariaDB, loja, QStringLiteral("t1"), QStringLiteral("T1"), QString(),
                                   fim);
        });
        QCOMPARE(r.mensagem, QStringLiteral("Tabela renomeada."));
        r = resultado([&](const QObject* c, Cb fim) {
            bancos::renomearTabela(c, bancos::MariaDB, loja, QStringLiteral("T1"), QStringLiteral("pedidos"), QString(),
                                   fim);
        });
        QVERIFY2(!r.ok, "nome de outra tabela");

        r = resultado([&](const QObject* c, Cb fim) {
            bancos::criarGatilho(c, bancos::MariaDB, loja, QStringLiteral("g"), QStringLiteral("nao_ha"),
                                 QStringLiteral("AFTER"), QStringLiteral("INSERT"), QStringLiteral("SET @a = 1;"), fim);
        });
        QVERIFY2(!r.ok, "tabela desconhecida");
        r = resultado([&](const QObject* c, Cb fim) {
            bancos::criarGatilho(c, bancos::MariaDB, loja, QStringLiteral("g"), QStringLiteral("T1"),
                                 QStringLiteral("AFTER"), QStringLiteral("INSERT"), QStringLiteral("SET @a = 1;"), fim);
        });
        QCOMPARE(r.mensagem, QStringLiteral("Gatilho criado."));
        r = resultado([&](const QObject* c, Cb fim) {
            bancos::criarGatilho(c, bancos::MariaDB, loja, QStringLiteral("g"), QStringLiteral("T1"),
                                 QStringLiteral("BEFORE"), QStringLiteral("DELETE"), QStringLiteral("SET @a = 2;"),
                                 fim);
        });
        QVERIFY2(!r.ok, "nome de gatilho em uso");

        const QString corpo = QStringLiteral("SELECT 'a' AS \"b\",\n  x FROM T1");
        r = resultado([&](const QObject* c, Cb fim) {
            bancos::criarVisao(c, bancos::MariaDB, loja, QStringLiteral("v"), corpo, fim);
        });
        QCOMPARE(r.mensagem, QStringLiteral("Visão criada."));
        // The body the tool received, quotes and line breaks as typed.
        QString guardado;
        for (const QJsonValue& b : eq.estado(QStringLiteral("ServidorMariaDB")).value(QLatin1String("bases")).toArray())
            for (const QJsonValue& v : b.toObject().value(QLatin1String("visoes")).toArray())
                if (v.toObject().value(QLatin1String("nome")).toString() == QLatin1String("v"))
                    guardado = v.toObject().value(QLatin1String("corpo")).toString();
        QCOMPARE(guardado, corpo);
        r = resultado([&](const QObject* c, Cb fim) {
            bancos::criarProcedimento(c, bancos::MariaDB, loja, QStringLiteral("p"), QStringLiteral("BEGIN END"), fim);
        });
        QCOMPARE(r.mensagem, QStringLiteral("Procedimento criado."));
        r = resultado([&](const QObject* c, Cb fim) {
            bancos::removerObjeto(c, bancos::MariaDB, loja, QStringLiteral("function"), QStringLiteral("p"), fim);
        });
        QVERIFY2(!r.ok, "um procedimento nao se remove como funcao");
        for (const char* tipo : {"procedure", "view", "trigger"}) {
            const QString nome = QLatin1String(tipo).left(1);
            r = resultado([&](const QObject* c, Cb fim) {
                bancos::removerObjeto(c, bancos::MariaDB, loja, QLatin1String(tipo),
                                      nome == QLatin1String("t") ? QStringLiteral("g") : nome, fim);
            });
            QVERIFY2(r.ok, qPrintable(QLatin1String(tipo) + QLatin1String(": ") + r.erro));
            QCOMPARE(r.mensagem, QStringLiteral("Objeto removido."));
        }

        r = resultado([&](const QObject* c, Cb fim) {
            bancos::removerColuna(c, bancos::MariaDB, loja, QStringLiteral("T1"), QStringLiteral("email"), fim);
        });
        QCOMPARE(r.mensagem, QStringLiteral("Coluna removida."));
        r = resultado([&](const QObject* c, Cb fim) {
            bancos::removerTabela(c, bancos::MariaDB, loja, QStringLiteral("T1"), fim);
        });
        QCOMPARE(r.mensagem, QStringLiteral("Tabela removida."));
        std::tie(lidas, erro) = colunas(QStringLiteral("T1"));
        QVERIFY(lidas.isEmpty());
        QVERIFY(!erro.isEmpty());
    }
    // The seeded shop lists its columns as MariaDB spells them.
    void colunasDaSemente_data()
    {
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<bool>("chave");
        QTest::addColumn<bool>("nulo");
        QTest::addColumn<QString>("padrao");
        QTest::newRow("chave e obrigatoria") << "clientes"
                                             << "id" << true << false << "";
        QTest::newRow("anulavel sem padrao: NULL") << "clientes"
                                                   << "email" << false << true << "NULL";
        QTest::newRow("padrao em texto") << "clientes"
                                         << "cidade" << false << true << "Curitiba";
        QTest::newRow("padrao numerico") << "clientes"
                                         << "ativo" << false << false << "1";
        QTest::newRow("obrigatoria sem padrao") << "pedidos"
                                                << "criado_em" << false << false << "";
    }

    void colunasDaSemente()
    {
        QFETCH(QString, tabela);
        QFETCH(QString, coluna);
        QList<bancos::ColunaDaTabela> lidas;
        bool chegou = false;
        bancos::pedirColunas(this, bancos::MariaDB, QStringLiteral("loja"), tabela,
                             [&](bool ok, const QList<bancos::ColunaDaTabela>& l, const QString& erro) {
                                 QVERIFY2(ok, qPrintable(erro));
                                 lidas = l;
                                 chegou = true;
                             });
        QVERIFY(QTest::qWaitFor([&chegou] { return chegou; }, 10000));
        bool achou = false;
        for (const bancos::ColunaDaTabela& c : lidas)
            if (c.nome == coluna) {
                achou = true;
                QTEST(bancos::ehChave(c), "chave");
                QTEST(bancos::aceitaNulo(c), "nulo");
                QTEST(c.padrao, "padrao");
            }
        QVERIFY(achou);
    }
    // Each engine's tool spells the key and NOT NULL its own way; the
    // readers take every spelling.
    void grafiasPorMotor_data()
    {
        QTest::addColumn<int>("motor");
        QTest::addColumn<QStringList>("chaveENulo");
        QTest::addColumn<QString>("padraoAnulavel");
        QTest::newRow("mariadb") << 0 << QStringList({"PRI", "NO", "", "YES"}) << "NULL";
        // PostgreSQL's "false"/"true" read as the words the column uses.
        QTest::newRow("postgre") << 1 << QStringList({"PRIMARY KEY", "NO", "", "YES"}) << "";
        QTest::newRow("firebird") << 2 << QStringList({"PK", "N", "", "Y"}) << "";
    }

    void grafiasPorMotor()
    {
        QFETCH(int, motor);
        QFETCH(QStringList, chaveENulo);
        QFETCH(QString, padraoAnulavel);
        const QJsonObject tabela{
            {QStringLiteral("nome"), QStringLiteral("t")},
            {QStringLiteral("colunas"),
             QJsonArray{QJsonObject{{"nome", "id"}, {"tipo", "int"}, {"chave", "PRI"}, {"nulo", false}},
                        QJsonObject{{"nome", "obs"}, {"tipo", "text"}, {"chave", ""}, {"nulo", true}}}}};
        zuna::teste::ligarMotoresComLoja(eq, QJsonObject{{QStringLiteral("tabelas"), QJsonArray{tabela}}});
        QList<bancos::ColunaDaTabela> lidas;
        bool chegou = false;
        bancos::pedirColunas(this, static_cast<bancos::Motor>(motor), QStringLiteral("loja"), QStringLiteral("t"),
                             [&](bool, const QList<bancos::ColunaDaTabela>& l, const QString&) {
                                 lidas = l;
                                 chegou = true;
                             });
        QVERIFY(QTest::qWaitFor([&chegou] { return chegou; }, 10000));
        QCOMPARE(lidas.size(), 2);
        QCOMPARE(QStringList({lidas[0].chave, lidas[0].nulo, lidas[1].chave, lidas[1].nulo}), chaveENulo);
        QCOMPARE(lidas[1].padrao, padraoAnulavel);
        QVERIFY(bancos::ehChave(lidas[0]));
        QVERIFY(!bancos::aceitaNulo(lidas[0]));
        QVERIFY(!bancos::ehChave(lidas[1]));
        QVERIFY(bancos::aceitaNulo(lidas[1]));
    }
};

#include "tst_bancos_tabelas_pedidos.moc"
ZUNA_TESTE_MAIN(tst_bancos_tabelas_pedidos, TesteBancosTabelasPedidos)
