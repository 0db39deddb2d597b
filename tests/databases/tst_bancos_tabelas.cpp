// Tables and columns of the database module without the appliance: the type
// catalogues and their check, the key and null markers, the column reader
// and the trigger option lists.

#include "databases/BancosTabelas.h"

#include "principal/RegistroDeTestes.h"
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace bancos = zuna::dominio::bancos;

namespace {

QStringList valoresDeTabelas(const bancos::OpcoesDeTexto& opcoes)
{
    QStringList saida;
    for (const auto& [valor, rotulo] : opcoes)
        saida << valor;
    return saida;
}

} // namespace

class TesteBancosTabelas : public QObject {
    Q_OBJECT

private slots:
    void catalogos()
    {
        QCOMPARE(valoresDeTabelas(bancos::tiposDeColuna(bancos::MariaDB)),
                 QStringList({"INT", "BIGINT", "VARCHAR(255)", "TEXT", "DECIMAL(10,2)", "DOUBLE", "BOOLEAN", "DATE",
                              "DATETIME", "TIMESTAMP", "TIME", "JSON", "BLOB"}));
        QCOMPARE(valoresDeTabelas(bancos::tiposDeColuna(bancos::PostgreSQL)),
                 QStringList({"INTEGER", "BIGINT", "SERIAL", "BIGSERIAL", "VARCHAR(255)", "TEXT", "NUMERIC(10,2)",
                              "REAL", "BOOLEAN", "DATE", "TIMESTAMP", "JSONB"}));
        QCOMPARE(valoresDeTabelas(bancos::tiposDeColuna(bancos::Firebird)),
                 QStringList({"INTEGER", "BIGINT", "SMALLINT", "VARCHAR(255)", "CHAR(10)", "BLOB SUB_TYPE TEXT",
                              "DECIMAL(10,2)", "DOUBLE PRECISION", "DATE", "TIMESTAMP", "TIME"}));
        QCOMPARE(bancos::tiposDeColuna(bancos::Firebird).at(5).second, QStringLiteral("texto longo"));
        QCOMPARE(bancos::tiposDeColuna(bancos::MariaDB).first().second, QStringLiteral("INT — número inteiro"));
        QCOMPARE(valoresDeTabelas(bancos::motoresDeTabela()), QStringList({"InnoDB", "MyISAM", "MEMORY"}));
        QCOMPARE(valoresDeTabelas(bancos::momentosDeGatilho()), QStringList({"BEFORE", "AFTER"}));
        QCOMPARE(bancos::momentosDeGatilho().at(1).second, QStringLiteral("DEPOIS da gravação"));
        QCOMPARE(valoresDeTabelas(bancos::eventosDeGatilho()), QStringList({"INSERT", "UPDATE", "DELETE"}));
        QCOMPARE(bancos::eventosDeGatilho().at(2).second, QStringLiteral("ao APAGAR"));
    }

    void tipoDeColuna_data()
    {
        QTest::addColumn<int>("motor");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("erro");
        const auto todos = {bancos::MariaDB, bancos::PostgreSQL, bancos::Firebird};
        for (const bancos::Motor m : todos) {
            const QByteArray sufixo = bancos::nomeDoServidor(m).toUtf8();
            QTest::newRow("varchar(100) em " + sufixo) << int(m) << "varchar(100)"
                                                       << "";
            QTest::newRow("VARCHAR (20) em " + sufixo) << int(m) << "VARCHAR (20)"
                                                       << "";
            QTest::newRow("so brancos em " + sufixo) << int(m) << "   "
                                                     << "Escolha o tipo da coluna.";
            QTest::newRow("ponto e virgula antes do catalogo em " + sufixo) << int(m) << "INT;"
                                                                            << "O tipo não pode conter `;`.";
        }
        QTest::newRow("int unsigned no mariadb")
            << int(bancos::MariaDB) << "int unsigned"
            << "O MariaDB não aceita o tipo \"INT UNSIGNED\". Escolha um da lista.";
        QTest::newRow("serial no postgre") << int(bancos::PostgreSQL) << "SERIAL"
                                           << "";
        QTest::newRow("serial no mariadb") << int(bancos::MariaDB) << "serial"
                                           << "O MariaDB não aceita o tipo \"SERIAL\". Escolha um da lista.";
        QTest::newRow("serial no firebird") << int(bancos::Firebird) << "SERIAL"
                                            << "O Firebird não aceita o tipo \"SERIAL\". Escolha um da lista.";
        QTest::newRow("numeric com outra precisao no postgre") << int(bancos::PostgreSQL) << "NUMERIC(12,4)"
                                                               << "";
        QTest::newRow("numeric no firebird") << int(bancos::Firebird) << "NUMERIC(12,4)"
                                             << "O Firebird não aceita o tipo \"NUMERIC\". Escolha um da lista.";
        QTest::newRow("double precision no firebird") << int(bancos::Firebird) << " DOUBLE PRECISION "
                                                      << "";
        QTest::newRow("double precision no mariadb")
            << int(bancos::MariaDB) << "DOUBLE PRECISION"
            << "O MariaDB não aceita o tipo \"DOUBLE PRECISION\". Escolha um da lista.";
        QTest::newRow("blob sub_type text no firebird") << int(bancos::Firebird) << "blob sub_type text"
                                                        << "";
        QTest::newRow("text no firebird") << int(bancos::Firebird) << "TEXT"
                                          << "O Firebird não aceita o tipo \"TEXT\". Escolha um da lista.";
        QTest::newRow("mediumtext no mariadb") << int(bancos::MariaDB) << "mediumtext"
                                               << "O MariaDB não aceita o tipo \"MEDIUMTEXT\". Escolha um da lista.";
    }

    void tipoDeColuna()
    {
        QFETCH(int, motor);
        QFETCH(QString, tipo);
        QTEST(bancos::validarTipoDeColuna(static_cast<bancos::Motor>(motor), tipo), "erro");
    }

    void marcadoresDeChaveENulo_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("chave");
        QTest::addColumn<bool>("nulo");
        QTest::newRow("PRI") << "PRI" << true << true;
        QTest::newRow(" pri ") << " pri " << true << true;
        QTest::newRow("PRIMARY KEY") << "PRIMARY KEY" << true << true;
        QTest::newRow("pk") << "pk" << true << true;
        QTest::newRow("MUL") << "MUL" << false << true;
        QTest::newRow("UNI") << "UNI" << false << true;
        QTest::newRow("vazio") << "" << false << true;
        QTest::newRow("NO") << "NO" << false << false;
        QTest::newRow("no") << " no " << false << false;
        QTest::newRow("N") << "N" << false << false;
        QTest::newRow("F") << "F" << false << false;
        QTest::newRow("0") << "0" << false << false;
        QTest::newRow("false") << "false" << false << false;
        QTest::newRow("YES") << "YES" << false << true;
        QTest::newRow("Y") << "Y" << false << true;
        QTest::newRow("1") << "1" << false << true;
        QTest::newRow("TRUE") << "TRUE" << false << true;
        QTest::newRow("NOT") << "NOT" << false << true;
    }

    // The same text read as the key marker and as the null marker.
    void marcadoresDeChaveENulo()
    {
        QFETCH(QString, texto);
        bancos::ColunaDaTabela c;
        c.chave = texto;
        c.nulo = texto;
        QTEST(bancos::ehChave(c), "chave");
        QTEST(bancos::aceitaNulo(c), "nulo");
    }

    // "nullable", "key" and "default" as an engine may write them: what the
    // column says comes through in any JSON type.
    void colunaEmOutrosTipos_data()
    {
        QTest::addColumn<QString>("campos");
        QTest::addColumn<bool>("aceitaNulo");
        QTest::addColumn<bool>("chave");
        QTest::addColumn<QString>("padrao");
        QTest::newRow("textos") << R"("nullable":"NO","key":"PRI","default":"0")" << false << true << "0";
        QTest::newRow("booleanos") << R"("nullable":false,"key":true,"default":false)" << false << true << "false";
        QTest::newRow("numeros") << R"("nullable":0,"key":1,"default":20240115)" << false << true << "20240115";
        QTest::newRow("palavras") << R"("nullable":"false","key":"yes","default":2.5)" << false << true << "2.5";
        QTest::newRow("aceita e sem chave") << R"("nullable":1,"key":false,"default":null)" << true << false << "";
        QTest::newRow("marcadores do motor")
            << R"("nullable":"N","key":"PRIMARY KEY","default":"x")" << false << true << "x";
        QTest::newRow("ausentes") << R"("extra":"")" << true << false << "";
    }
    void colunaEmOutrosTipos()
    {
        QFETCH(QString, campos);
        const QJsonObject dados =
            QJsonDocument::fromJson(
                QStringLiteral(R"({"colunas":[{"name":"c","type":"int",%1}]})").arg(campos).toUtf8())
                .object();
        const QList<bancos::ColunaDaTabela> colunas = bancos::lerColunas(dados);
        QCOMPARE(colunas.size(), 1);
        QTEST(bancos::aceitaNulo(colunas.at(0)), "aceitaNulo");
        QTEST(bancos::ehChave(colunas.at(0)), "chave");
        QTEST(colunas.at(0).padrao, "padrao");
    }

    void leituraDeColunas()
    {
        const QJsonObject dados = QJsonDocument::fromJson(R"j({"colunas": [
            {"name": "id", "type": "int(11)", "nullable": "NO", "key": "PRI", "default": "0", "extra": "auto_increment"},
            {"name": "", "type": "text"},
            {"type": "sem nome"},
            7,
            {"name": "obs", "type": 12, "nullable": true, "key": null, "default": "NULL", "extra": ["x"]},
            {"name": "criado", "type": "datetime", "nullable": "YES", "key": "", "default": "CURRENT_TIMESTAMP"}
        ]})j")
                                      .object();
        const QList<bancos::ColunaDaTabela> colunas = bancos::lerColunas(dados);
        QCOMPARE(colunas.size(), 3);
        const bancos::ColunaDaTabela& id = colunas.at(0);
        QCOMPARE(QStringList({id.nome, id.tipo, id.nulo, id.chave, id.padrao, id.extra}),
                 QStringList({"id", "int(11)", "NO", "PRI", "0", "auto_increment"}));
        const bancos::ColunaDaTabela& obs = colunas.at(1);
        // The flags in any JSON type; name, type and extra only as JSON strings.
        QCOMPARE(QStringList({obs.nome, obs.tipo, obs.nulo, obs.chave, obs.padrao, obs.extra}),
                 QStringList({"obs", "", "YES", "", "NULL", ""}));
        QCOMPARE(colunas.at(2).nome, QStringLiteral("criado"));

        QVERIFY(bancos::lerColunas(QJsonObject()).isEmpty());
        QVERIFY(bancos::lerColunas(QJsonObject{{QStringLiteral("colunas"), QStringLiteral("id")}}).isEmpty());
    }
};

#include "tst_bancos_tabelas.moc"
ZUNA_TESTE_MAIN(tst_bancos_tabelas, TesteBancosTabelas)
