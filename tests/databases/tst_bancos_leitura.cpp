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
        QTest::newRow("elemento que nao e objeto fica de fora")
            << R"({"processos":["x",{"id":2}]})" << QStringList{"2|||||||0"};
        QTest::newRow("id em texto") << R"({"processos":[{"id":"7"}]})" << QStringList{"7|||||||0"};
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

    void nomes_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("base");  // validarNomeDaBase
        QTest::addColumn<QString>("conta"); // validarNomeDaConta
        const QString base =
            QStringLiteral("O nome da base só aceita letras, números e _ — sem espaço, acento, ponto ou traço.");
        const QString conta =
            QStringLiteral("O nome da conta só aceita letras, números e _ — sem espaço, acento, ponto ou traço.");
        QTest::newRow("simples") << "vendas_2024"
                                 << ""
                                 << "";
        QTest::newRow("brancos em volta") << "  loja  "
                                          << ""
                                          << "";
        QTest::newRow("vazio") << ""
                               << "Informe o nome da base."
                               << "Informe o nome da conta.";
        QTest::newRow("so brancos") << "   "
                                    << "Informe o nome da base."
                                    << "Informe o nome da conta.";
        QTest::newRow("hifen") << "minha-base" << base << conta;
        QTest::newRow("espaco no meio") << "minha base" << base << conta;
        QTest::newRow("acento") << "situação" << base << conta;
        QTest::newRow("ponto") << "a.b" << base << conta;
        QTest::newRow("apostrofo") << "d'x" << base << conta;
    }

    void nomes()
    {
        QFETCH(QString, nome);
        QTEST(bancos::validarNomeDaBase(nome), "base");
        QTEST(bancos::validarNomeDaConta(nome), "conta");
    }

    void baseEContaNovas()
    {
        const QList<bancos::Base> bases{{QStringLiteral("Loja"), QString(), 0}, {QStringLiteral("rh"), QString(), 0}};
        QCOMPARE(bancos::validarBaseNova(bases, QStringLiteral(" LOJA ")),
                 QStringLiteral("Já existe uma base chamada \"LOJA\"."));
        QCOMPARE(bancos::validarBaseNova(bases, QStringLiteral("loja2")), QString());
        QCOMPARE(bancos::validarBaseNova({}, QStringLiteral("x")), QString());

        const QList<bancos::Conta> contas{{QStringLiteral("app"), QStringLiteral("%"), false, false}};
        QCOMPARE(bancos::validarContaNova(contas, {QStringLiteral(" app "), QStringLiteral(" % "), false, false}),
                 QStringLiteral("Já existe a conta \"app\" vindo de \"%\"."));
        QCOMPARE(bancos::validarContaNova(contas, {QStringLiteral("App"), QStringLiteral("%"), false, false}),
                 QString());
        QCOMPARE(bancos::validarContaNova(contas, {QStringLiteral("app"), QStringLiteral("localhost"), false, false}),
                 QString());
    }

    void doSistema_data()
    {
        QTest::addColumn<int>("motor");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<bool>("base");
        QTest::addColumn<bool>("administrador");
        const int m = bancos::MariaDB, p = bancos::PostgreSQL, f = bancos::Firebird;
        QTest::newRow("mysql em maiusculas com brancos") << m << " MYSQL " << true << false;
        QTest::newRow("mysql no postgre") << p << "mysql" << false << false;
        QTest::newRow("information_schema") << m << "information_schema" << true << false;
        QTest::newRow("template1") << p << "Template1" << true << false;
        QTest::newRow("postgres e administrador e base") << p << "postgres" << true << true;
        QTest::newRow("security4 do firebird") << f << "SECURITY4.FDB" << true << false;
        QTest::newRow("sysdba em maiusculas") << f << "SYSDBA" << false << true;
        QTest::newRow("root no mariadb") << m << " root" << false << true;
        QTest::newRow("root no firebird") << f << "root" << false << false;
        QTest::newRow("vazio") << m << "" << false << false;
        QTest::newRow("base de uso") << m << "loja" << false << false;
        QTest::newRow("comeca como a do sistema") << m << "sys_loja" << false << false;
        QTest::newRow("termina como a conta") << m << "myroot" << false << false;
        QTest::newRow("quebra de linha em volta") << p << "\npostgres\t" << true << true;
    }

    void doSistema()
    {
        QFETCH(int, motor);
        QFETCH(QString, nome);
        QTEST(bancos::ehBaseDoSistema(static_cast<bancos::Motor>(motor), nome), "base");
        QTEST(bancos::ehContaDeAdministrador(static_cast<bancos::Motor>(motor), nome), "administrador");
    }

    void privilegios()
    {
        const bancos::OpcoesDeTexto p = bancos::privilegiosPredefinidos();
        QCOMPARE(p.size(), 3);
        QCOMPARE(p[0].first, QStringLiteral("SELECT"));
        QCOMPARE(p[1].first, QStringLiteral("SELECT, INSERT, UPDATE, DELETE"));
        QCOMPARE(p[2].first, QStringLiteral("ALL PRIVILEGES"));
        QCOMPARE(p[2].second, QStringLiteral("Tudo nesta base — inclusive apagá-la"));
    }

    void bases_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QStringList>("esperadas"); // "nome|tamanho|tabelas"
        QTest::newRow("tamanho em texto")
            << R"({"bancos":[{"name":"loja","size":"48.2 MB","tables":4}]})" << QStringList{"loja|48.2 MB|4"};
        QTest::newRow("tamanho numerico em bytes, nas unidades das outras listas")
            << R"({"bancos":[{"name":"a","size":7364610},{"name":"b","size":2048},{"name":"c","size":0.5},)"
               R"({"name":"d","size":-3},{"name":"e","size":1e30}]})"
            << QStringList{"a|7.0 MB|0", "b|2.0 KB|0", "c|1 B|0", "d||0", "e|8192.0 PB|0"};
        QTest::newRow("tabelas em texto dao zero")
            << R"({"bancos":[{"name":"x","tables":"3"}]})" << QStringList{"x||0"};
        QTest::newRow("tabelas fracionarias dao zero")
            << R"({"bancos":[{"name":"x","tables":2.5}]})" << QStringList{"x||0"};
        QTest::newRow("sem nome fica de fora")
            << R"({"bancos":[{"size":"1 MB"},{"name":""},"loja",{"name":"ok","size":null}]})" << QStringList{"ok||0"};
        QTest::newRow("sem a chave") << R"({"bases":[{"name":"x"}]})" << QStringList{};
    }

    void bases()
    {
        QFETCH(QString, json);
        QStringList lidas;
        for (const bancos::Base& b : bancos::lerBases(objetoBancosLeitura(json.toUtf8().constData())))
            lidas << QStringList{b.nome, b.tamanho, QString::number(b.tabelas)}.join(QLatin1Char('|'));
        QTEST(lidas, "esperadas");
    }

    void contas_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QStringList>("esperadas"); // "usuario|host|papel|sistema"
        QTest::newRow("completa") << R"({"usuarios":[{"user":"root","host":"localhost","role":false,"sistema":true}]})"
                                  << QStringList{"root|localhost|0|1"};
        QTest::newRow("username quando user falta")
            << R"({"usuarios":[{"username":"erp","role":true},{"user":"","username":"b"},{"user":7,"username":"c"}]})"
            << QStringList{"erp||1|0", "b||0|0", "c||0|0"};
        QTest::newRow("user ganha de username")
            << R"({"usuarios":[{"user":"a","username":"b","host":"%"}]})" << QStringList{"a|%|0|0"};
        QTest::newRow("sem nenhum fica de fora") << R"({"usuarios":[{"host":"%"},{"user":""},3]})" << QStringList{};
        // The flags as the appliance may write them.
        QTest::newRow("flags em numero e texto")
            << R"({"usuarios":[{"user":"a","role":1,"sistema":"true"},{"user":"b","role":"YES","sistema":"1"},)"
               R"({"user":"c","role":"no","sistema":0},{"user":"d","role":"talvez","sistema":null}]})"
            << QStringList{"a||1|1", "b||1|1", "c||0|0", "d||0|0"};
    }

    void contas()
    {
        QFETCH(QString, json);
        QStringList lidas;
        for (const bancos::Conta& c : bancos::lerContas(objetoBancosLeitura(json.toUtf8().constData())))
            lidas << QStringList{c.usuario, c.host, QString::number(c.papel), QString::number(c.sistema)}.join(
                QLatin1Char('|'));
        QTEST(lidas, "esperadas");
    }

    void permissoes_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QStringList>("esperadas");
        QTest::addColumn<int>("ilegiveis"); // elements that say no grant, counted for the dialog to say
        QTest::newRow("textos, vazio contado")
            << R"({"grants":["GRANT SELECT ON *.* TO x",""]})" << QStringList{"GRANT SELECT ON *.* TO x"} << 1;
        QTest::newRow("privilegio e relacao") << R"({"grants":[{"privilegio_nome":"SELECT","relation":"erp"}]})"
                                              << QStringList{"GRANT SELECT ON erp"} << 0;
        QTest::newRow("so relacao") << R"({"grants":[{"relation":"erp"}]})" << QStringList{"GRANT  ON erp"} << 0;
        QTest::newRow("privilege de reserva")
            << R"({"grants":[{"privilegio_nome":"","privilege":"ALL"}]})" << QStringList{"ALL"} << 0;
        QTest::newRow("texto ganha") << R"({"grants":[{"texto":"ALL ON x","privilegio_nome":"SELECT","relation":"y"}]})"
                                     << QStringList{"ALL ON x"} << 0;
        QTest::newRow("objeto vazio e numero contados")
            << R"({"grants":[{},7,null,{"texto":""}]})" << QStringList{} << 4;
        QTest::newRow("sem a chave") << R"({"permissoes":["x"]})" << QStringList{} << 0;
    }

    void permissoes()
    {
        QFETCH(QString, json);
        const zuna::dominio::leitura::ListaLida<QString> lidas =
            bancos::lerPermissoes(objetoBancosLeitura(json.toUtf8().constData()));
        QTEST(static_cast<const QStringList&>(lidas), "esperadas");
        QTEST(int(lidas.ilegiveis), "ilegiveis");
    }

    void tabelasParaExportar_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QStringList>("esperadas");
        QTest::addColumn<int>("ilegiveis"); // elements without a name: counted, for the dialog to say
        QTest::newRow("mistura das duas chaves")
            << R"({"tabelas":["a",{"name":"b"},{"schema":"x"},7],"tables":["a"]})" << QStringList{"a", "b", "a"} << 2;
        QTest::newRow("so tables") << R"({"tables":[{"name":"t1"},{"name":""},""]})" << QStringList{"t1"} << 2;
        QTest::newRow("chave que nao e lista") << R"({"tabelas":"a","tables":{"name":"b"}})" << QStringList{} << 0;
    }

    void tabelasParaExportar()
    {
        QFETCH(QString, json);
        const zuna::dominio::leitura::ListaLida<QString> lidas =
            bancos::lerTabelasParaExportar(objetoBancosLeitura(json.toUtf8().constData()));
        QTEST(static_cast<const QStringList&>(lidas), "esperadas");
        QTEST(int(lidas.ilegiveis), "ilegiveis");
    }

    void resultadoDaCopia_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("caminho");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("so path") << R"({"path":"/b/x.sql"})"
                                 << "/b/x.sql"
                                 << "Cópia gerada.";
        QTest::newRow("arquivo vazio, caminho e mensagem")
            << R"({"arquivo":"","caminho":"/c/y.sql","mensagem":"Feito."})"
            << "/c/y.sql"
            << "Feito.";
        QTest::newRow("arquivo ganha") << R"({"arquivo":"/a","path":"/b","caminho":"/c"})"
                                       << "/a"
                                       << "Cópia gerada.";
        QTest::newRow("arquivo numerico cai para path") << R"({"arquivo":3,"path":"/b"})"
                                                        << "/b"
                                                        << "Cópia gerada.";
        QTest::newRow("mensagem vazia vale") << R"({"mensagem":""})"
                                             << ""
                                             << "";
        QTest::newRow("mensagem numerica nao") << R"({"mensagem":1})"
                                               << ""
                                               << "Cópia gerada.";
    }

    void resultadoDaCopia()
    {
        QFETCH(QString, json);
        const bancos::ResultadoDeCopia r =
            bancos::ResultadoDeCopia::doJson(objetoBancosLeitura(json.toUtf8().constData()));
        QTEST(r.caminho, "caminho");
        QTEST(r.mensagem, "mensagem");
    }

    void formatosDeCopia()
    {
        QStringList valores;
        for (const auto& [valor, rotulo] : bancos::formatosDeExportacao())
            valores << valor;
        QCOMPARE(valores, (QStringList{"full", "tables", "csv", "txt"}));
    }
};

ZUNA_TESTE_APPLESS_MAIN(tst_bancos_leitura, TesteBancosLeitura)
#include "tst_bancos_leitura.moc"
