// The database module's readers and fixed tables: tables for maintenance,
// running queries, the engine constants and the password check.

#include "databases/Bancos.h"

#include "principal/RegistroDeTestes.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

namespace bancos = zuna::dominio::bancos;

namespace {

QJsonObject objetoBancosLeitura(const char* json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

} // namespace

class TesteBancosLeitura : public QObject {
    Q_OBJECT

private slots:
    void motores_data()
    {
        QTest::addColumn<int>("motor");
        QTest::addColumn<QString>("caminho");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<bool>("redefine");
        QTest::newRow("mariadb") << 0 << "/opt/zuna/bin/ServidorMariaDB"
                                 << "MariaDB" << true;
        QTest::newRow("postgre") << 1 << "/opt/zuna/bin/ServidorPostgre"
                                 << "PostgreSQL" << false;
        QTest::newRow("firebird") << 2 << "/opt/zuna/bin/ServidorFirebird"
                                  << "Firebird" << true;
        QTest::newRow("fora da faixa vira mariadb") << 7 << "/opt/zuna/bin/ServidorMariaDB"
                                                    << "MariaDB" << true;
        QTest::newRow("negativo vira mariadb") << -1 << "/opt/zuna/bin/ServidorMariaDB"
                                               << "MariaDB" << true;
    }

    void motores()
    {
        QFETCH(int, motor);
        const auto m = static_cast<bancos::Motor>(motor);
        QTEST(bancos::caminhoDaFerramenta(m), "caminho");
        QTEST(bancos::nomeDoServidor(m), "nome");
        QTEST(bancos::permiteRedefinirAdministrador(m), "redefine");
    }

    void senhas_data()
    {
        QTest::addColumn<QString>("senha");
        QTest::addColumn<QString>("erro");
        const QString controle = QStringLiteral("A senha tem um caractere de controle que não serve.");
        QTest::newRow("vazia") << ""
                               << "Informe a senha.";
        QTest::newRow("branco na frente vale") << " s3nha"
                                               << "";
        QTest::newRow("acento e espaco valem") << "pão de açúcar"
                                               << "";
        QTest::newRow("so brancos valem") << "   "
                                          << "";
        QTest::newRow("tab") << "abc\tdef" << controle;
        QTest::newRow("quebra de linha") << "abc\n" << controle;
        QTest::newRow("del") << QStringLiteral("abc") + QChar(127) << controle;
        QTest::newRow("nulo") << QString(QChar(0)) << controle;
    }

    void senhas()
    {
        QFETCH(QString, senha);
        QTEST(bancos::validarSenha(senha), "erro");
    }

    void operacoesDeManutencao()
    {
        const bancos::OpcoesDeTexto ops = bancos::operacoesDeManutencao();
        QStringList valores;
        for (const auto& [valor, rotulo] : ops) {
            valores << valor;
            QVERIFY(!rotulo.isEmpty());
        }
        QCOMPARE(valores, (QStringList{"check", "analyze", "optimize", "repair"}));
        QCOMPARE(ops[2].second, QStringLiteral("Compactar — recupera o espaço desperdiçado (a tabela fica travada)"));
    }

    void tabelas_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QStringList>("nomes");
        QTest::addColumn<QStringList>("tamanhos");
        QTest::addColumn<QList<qint64>>("linhas");
        QTest::addColumn<QStringList>("motores");
        QTest::addColumn<QStringList>("livres");
        QTest::newRow("completa") << R"({"tabelas":[{"name":"clientes","engine":"InnoDB","size":"1.5 MB",
                                      "rows_count":12840,"data_free":"0 B"}]})"
                                  << QStringList{"clientes"} << QStringList{"1.5 MB"} << QList<qint64>{12840}
                                  << QStringList{"InnoDB"} << QStringList{"0 B"};
        QTest::newRow("tamanho numerico fica vazio")
            << R"({"tabelas":[{"name":"t","size":2048,"data_free":512}]})" << QStringList{"t"} << QStringList{""}
            << QList<qint64>{0} << QStringList{""} << QStringList{""};
        QTest::newRow("linhas fracionarias truncam")
            << R"({"tabelas":[{"name":"a","rows_count":41.9},{"name":"b","rows_count":-3.7}]})" << QStringList{"a", "b"}
            << QStringList{"", ""} << QList<qint64>{41, -3} << QStringList{"", ""} << QStringList{"", ""};
        QTest::newRow("linhas em texto dao zero")
            << R"({"tabelas":[{"name":"a","rows_count":"12"}]})" << QStringList{"a"} << QStringList{""}
            << QList<qint64>{0} << QStringList{""} << QStringList{""};
        QTest::newRow("sem nome fica de fora")
            << R"({"tabelas":[{"engine":"InnoDB"},{"name":""},{"name":7},"x",{"name":"ok"}]})" << QStringList{"ok"}
            << QStringList{""} << QList<qint64>{0} << QStringList{""} << QStringList{""};
        QTest::newRow("sem a chave") << R"({"tables":[{"name":"x"}]})" << QStringList{} << QStringList{}
                                     << QList<qint64>{} << QStringList{} << QStringList{};
        QTest::newRow("chave nao lista") << R"({"tabelas":{"name":"x"}})" << QStringList{} << QStringList{}
                                         << QList<qint64>{} << QStringList{} << QStringList{};
    }

    void tabelas()
    {
        QFETCH(QString, json);
        const QList<bancos::Tabela> lidas =
            bancos::lerTabelasDeManutencao(objetoBancosLeitura(json.toUtf8().constData()));
        QStringList nomes, tamanhos, motores, livres;
        QList<qint64> linhas;
        for (const bancos::Tabela& t : lidas) {
            nomes << t.nome;
            tamanhos << t.tamanho;
            linhas << t.linhas;
            motores << t.motorDeArmazenamento;
            livres << t.espacoLivre;
        }
        QTEST(nomes, "nomes");
        QTEST(tamanhos, "tamanhos");
        QTEST(linhas, "linhas");
        QTEST(motores, "motores");
        QTEST(livres, "livres");
    }

    void processos_data()
    {
        QTest::addColumn<QString>("json");
        // "id|usuario|host|base|comando|estado|info|tempo" per process.
        QTest::addColumn<QStringList>("esperados");
        QTest::newRow("completo")
            << R"({"processos":[{"id":12,"user":"app","host":"10.0.0.21:5154","db":"loja","command":"Query",
                  "state":"Sending data","info":"SELECT 1","time":47}]})"
            << QStringList{"12|app|10.0.0.21:5154|loja|Query|Sending data|SELECT 1|47"};
        QTest::newRow("sem id continua na lista com zero")
            << R"({"processos":[{"user":"x","time":3}]})" << QStringList{"0|x||||||3"};
        QTest::newRow("tempo fracionario da zero")
            << R"({"processos":[{"id":5,"time":2.5}]})" << QStringList{"5|||||||0"};
        QTest::newRow("id fora de 32 bits da zero")
            << R"({"processos":[{"id":3000000000,"time":1e12}]})" << QStringList{"0|||||||0"};
        QTest::newRow("nulos e numeros em texto ficam vazios")
            << R"({"processos":[{"id":7,"db":null,"info":null,"user":5,"command":"Sleep"}]})"
            << QStringList{"7||||Sleep|||0"};
        QTest::newRow("elemento que nao e objeto vira vazio")
            << R"({"processos":["x",{"id":2}]})" << QStringList{"0|||||||0", "2|||||||0"};
        QTest::newRow("sem a chave") << R"({"threads":[]})" << QStringList{};
    }

    void processos()
    {
        QFETCH(QString, json);
        QStringList lidos;
        for (const bancos::Processo& p : bancos::lerProcessos(objetoBancosLeitura(json.toUtf8().constData())))
            lidos << QStringList{QString::number(p.id),   p.usuario, p.host, p.base, p.comando, p.estado, p.info,
                                 QString::number(p.tempo)}
                         .join(QLatin1Char('|'));
        QTEST(lidos, "esperados");
    }
};

ZUNA_TESTE_APPLESS_MAIN(tst_bancos_leitura, TesteBancosLeitura)
#include "tst_bancos_leitura.moc"
