// Tables, columns, views, procedures and triggers against the simulated
// appliance: the exact argument object of every change per engine, as the
// tool received it.

#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "core/Sessao.h"
#include "databases/BancosTabelas.h"

#include "principal/RegistroDeTestes.h"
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
};

#include "tst_bancos_tabelas_pedidos.moc"
ZUNA_TESTE_MAIN(tst_bancos_tabelas_pedidos, TesteBancosTabelasPedidos)
