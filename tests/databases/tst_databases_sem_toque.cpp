// Every editor of the database screen, opened on a seeded record that holds
// values of other types than the contract's (numbers and booleans as the
// servers print them), values no option offers and keys the client does not
// know, then confirmed without touching anything: the record the simulated
// appliance keeps says the same before and after. The Servidor tab's save
// then saves nothing and only tests the access again; with one variable
// edited, it sends the variables alone, the others as read.
#include "LojaDeTeste.h"

#include "apoio_gui/UsuarioDeDialogos.h"
#include "core/Leitores.h"
#include "core/Sessao.h"
#include "databases/AbaServidorBanco.h"
#include "shell/CampoCyber.h"
#include "shell/LinhaDeAviso.h"
#include "shell/Rotulo.h"

#include <QJsonDocument>
#include <QTest>

using zuna::teste::DialogoAberto;
using zuna::teste::EquipamentoSimulado;
using zuna::teste::UsuarioDeDialogos;
namespace bancos = zuna::dominio::bancos;

namespace {

QJsonObject objetoSemToqueBancos(const QByteArray& json)
{
    return QJsonDocument::fromJson(json).object();
}

// Each key of `antes` is still there and says the same (read tolerantly:
// "3306" and 3306); no key came or went.
QString diferencaSemToqueBancos(const QJsonObject& antes, const QJsonObject& depois)
{
    if (antes.keys() != depois.keys())
        return QStringLiteral("chaves: %1 -> %2")
            .arg(antes.keys().join(QLatin1Char(',')), depois.keys().join(QLatin1Char(',')));
    for (auto it = antes.begin(); it != antes.end(); ++it)
        if (!zuna::dominio::lidoDizOMesmo(it.value(), depois.value(it.key())))
            return QStringLiteral("%1: %2 -> %3")
                .arg(it.key(),
                     QString::fromUtf8(
                         QJsonDocument(QJsonObject{{QStringLiteral("v"), it.value()}}).toJson(QJsonDocument::Compact)),
                     QString::fromUtf8(QJsonDocument(QJsonObject{{QStringLiteral("v"), depois.value(it.key())}})
                                           .toJson(QJsonDocument::Compact)));
    return QString();
}

QJsonArray colunasDaLojaSemToque(const QJsonObject& estado)
{
    const QJsonArray bases = estado.value(QLatin1String("bases")).toArray();
    for (const QJsonValue& b : bases)
        if (b.toObject().value(QLatin1String("nome")).toString() == QLatin1String("loja"))
            for (const QJsonValue& t : b.toObject().value(QLatin1String("tabelas")).toArray())
                if (t.toObject().value(QLatin1String("nome")).toString() == QLatin1String("clientes"))
                    return t.toObject().value(QLatin1String("colunas")).toArray();
    return {};
}

} // namespace

namespace zuna {

class TesteDatabasesSemToque : public QObject {
    Q_OBJECT
    teste::ChavesDeTeste chavesDoTeste;
    EquipamentoSimulado eq;
    TelaBancos* tela = nullptr;

    bool esperarTudo() { return teste::esperarRespostasDaLoja(); }

private slots:
    void initTestCase()
    {
        QVERIFY(chavesDoTeste.valida());
        eq.acrescentarConta(QStringLiteral("admin"));
        QVERIFY2(eq.iniciar(), qPrintable(eq.erro()));
        QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("admin")));
    }

    void init()
    {
        for (const char* f : teste::kFerramentasDaLoja)
            eq.ferramenta(QLatin1String(f))->redefinirEstado();
        eq.limparFalhas();
        eq.limparComandos();
        tela = new TelaBancos;
        tela->resize(1280, 720);
    }

    void cleanup()
    {
        delete tela;
        tela = nullptr;
        QVERIFY(teste::esperarSemPedidos());
    }

    void cleanupTestCase() { Sessao::instancia()->encerrar(); }

    // SALVAR E TESTAR with nothing touched.
    void ajustesDoServidor_data()
    {
        QTest::addColumn<int>("motor");
        QTest::addColumn<QByteArray>("variaveis");
        QTest::addColumn<QByteArray>("config");
        QTest::newRow("mariadb: como o servidor imprime")
            << int(bancos::MariaDB)
            << QByteArray(R"({"bind_address":"10.1.2.3","max_connections":"151","general_log":"OFF",
                "slow_query_log":1,"long_query_time":"10.000000","innodb_buffer_pool_size":"1G",
                "query_cache_type":"DEMAND","key_buffer_size":8,"thread_cache_size":" 8 ",
                "sort_buffer_size":null,"sql_mode":"STRICT_TRANS_TABLES"})")
            << QByteArray(R"({"host":"127.0.0.1","port":"3306","admin_user":"root","ssl":"1",
                "socket":"/run/mysqld/mysqld.sock"})");
        QTest::newRow("postgre: unidades e escolha desconhecida")
            << int(bancos::PostgreSQL)
            << QByteArray(R"({"listen_addresses":"localhost,10.0.0.5","max_connections":"100",
                "shared_buffers":"128MB","log_statement":"verbose","log_min_duration_statement":-1,
                "work_mem":4.5,"timezone":"UTC"})")
            << QByteArray(R"({"host":"localhost","port":5432,"admin_user":"postgres","ssl":"on"})");
        QTest::newRow("firebird: números em texto")
            << int(bancos::Firebird)
            << QByteArray(R"({"ServerMode":"SuperServer","MaxConnections":"256","DefaultDbCachePages":"2048",
                "RemoteServicePort":"3050","TempBlockSize":1048576,"AuthServer":"Srp256, Legacy_Auth",
                "WireCrypt":"enabled","RemoteAuxPort":"0"})")
            << QByteArray(R"({"host":"127.0.0.1","port":3050,"admin_user":"SYSDBA","ssl":"talvez",
                "db_path":"/var/lib/firebird/data","extra":1})");
    }
    void ajustesDoServidor()
    {
        QFETCH(int, motor);
        QFETCH(QByteArray, variaveis);
        QFETCH(QByteArray, config);
        teste::ligarMotoresComLoja(eq, QJsonObject());
        const QString ferramenta = QLatin1String(teste::kFerramentasDaLoja[motor]);
        QJsonObject e = eq.estado(ferramenta);
        e.insert(QStringLiteral("variaveis"), objetoSemToqueBancos(variaveis));
        e.insert(QStringLiteral("config"), objetoSemToqueBancos(config));
        eq.definirEstado(ferramenta, e);
        const QJsonObject antes = eq.estado(ferramenta);

        tela->entrar();
        QVERIFY(esperarTudo());
        if (motor != tela->paginaMostrada()) {
            tela->recarregarPagina(motor);
            QVERIFY(esperarTudo());
        }
        eq.limparComandos();
        UsuarioDeDialogos usuario;
        tela->salvarAjustes(motor);
        QVERIFY(esperarTudo());
        // A reach the form cannot tell is left as it was: nothing to ask.
        QVERIFY(usuario.vistos().isEmpty());
        // Nothing was edited: nothing is saved, and the access is read again.
        const QStringList linhas = eq.linhas();
        for (const QString& l : linhas)
            QVERIFY2(!l.contains(QLatin1String("salvar'")), qPrintable(l));
        QVERIFY2(!linhas.filter(QStringLiteral("' 'status'")).isEmpty(), qPrintable(linhas.join(QLatin1Char('\n'))));
        QCOMPARE(tela->linhaDeAviso()->texto(),
                 QStringLiteral("Nada mudou; nada foi gravado. O acesso ao banco foi testado de novo."));
        QCOMPARE(tela->linhaDeAviso()->cor(), Rotulo::Ok);

        const QJsonObject depois = eq.estado(ferramenta);
        QCOMPARE(depois.value(QLatin1String("variaveis")), antes.value(QLatin1String("variaveis")));
        const QString diferenca = diferencaSemToqueBancos(antes.value(QLatin1String("config")).toObject(),
                                                          depois.value(QLatin1String("config")).toObject());
        QVERIFY2(diferenca.isEmpty(), qPrintable(diferenca));
        QCOMPARE(depois.value(QLatin1String("acesso")), antes.value(QLatin1String("acesso")));
    }

    // SALVAR E TESTAR with one variable edited: only the variables go, each
    // one left alone in the contract's type when the form understood it
    // ("151" as 151, "OFF" as false, " 8 " as 8), else exactly as read.
    void umaVariavelTocada_data()
    {
        QTest::addColumn<int>("motor");
        QTest::addColumn<QByteArray>("variaveis");
        QTest::addColumn<QString>("tocada");
        QTest::addColumn<QString>("enviado");
        QTest::newRow("mariadb")
            << int(bancos::MariaDB)
            << QByteArray(R"({"bind_address":"127.0.0.1","max_connections":"151","general_log":"OFF",
                "slow_query_log":1,"long_query_time":"10.000000","innodb_buffer_pool_size":"1G",
                "query_cache_type":"DEMAND","key_buffer_size":8,"thread_cache_size":" 8 ",
                "table_open_cache":5000000000,"sort_buffer_size":null,"sql_mode":"STRICT_TRANS_TABLES"})")
            << "max_connections"
            << R"({"bind_address":"127.0.0.1","general_log":false,"innodb_buffer_pool_size":"1G",)"
               R"("key_buffer_size":8,"long_query_time":"10.000000","max_connections":152,)"
               R"("query_cache_type":"DEMAND","slow_query_log":true,"sql_mode":"STRICT_TRANS_TABLES",)"
               R"("table_open_cache":5000000000,"thread_cache_size":8})";
        QTest::newRow("postgre")
            << int(bancos::PostgreSQL)
            << QByteArray(R"({"listen_addresses":"localhost","max_connections":"100","shared_buffers":"128MB",
                "log_statement":"verbose","log_min_duration_statement":"-1","work_mem":4.5,"timezone":"UTC"})")
            << "max_connections"
            << R"({"listen_addresses":"localhost","log_min_duration_statement":-1,"log_statement":"verbose",)"
               R"("max_connections":152,"shared_buffers":"128MB","timezone":"UTC","work_mem":4.5})";
        QTest::newRow("firebird")
            << int(bancos::Firebird)
            << QByteArray(R"({"ServerMode":"Super","MaxConnections":"256","DefaultDbCachePages":"2048",
                "RemoteServicePort":"3050","TempBlockSize":1048576,"AuthServer":"Srp256",
                "WireCrypt":"Enabled","RemoteAuxPort":"0"})")
            << "MaxConnections"
            << R"({"AuthServer":"Srp256","DefaultDbCachePages":2048,"MaxConnections":152,"RemoteAuxPort":"0",)"
               R"("RemoteServicePort":3050,"ServerMode":"Super","TempBlockSize":1048576,"WireCrypt":"Enabled"})";
    }
    void umaVariavelTocada()
    {
        QFETCH(int, motor);
        QFETCH(QByteArray, variaveis);
        QFETCH(QString, tocada);
        QFETCH(QString, enviado);
        teste::ligarMotoresComLoja(eq, QJsonObject());
        const QString ferramenta = QLatin1String(teste::kFerramentasDaLoja[motor]);
        QJsonObject e = eq.estado(ferramenta);
        e.insert(QStringLiteral("variaveis"), objetoSemToqueBancos(variaveis));
        eq.definirEstado(ferramenta, e);
        const QJsonObject antes = eq.estado(ferramenta);

        tela->entrar();
        QVERIFY(esperarTudo());
        if (motor != tela->paginaMostrada()) {
            tela->recarregarPagina(motor);
            QVERIFY(esperarTudo());
        }
        eq.limparComandos();
        CampoCyber* campo = nullptr;
        for (const CampoDeVariavel& c : tela->paginas[motor].abaServidor->camposDeVariavel)
            if (c.variavel.chave == tocada)
                campo = c.campo;
        QVERIFY(campo);
        campo->setText(QStringLiteral("152"));
        UsuarioDeDialogos usuario;
        tela->salvarAjustes(motor);
        QVERIFY(esperarTudo());
        QVERIFY(usuario.vistos().isEmpty());
        QStringList salvos;
        for (const QString& l : eq.linhas())
            if (l.contains(QLatin1String("salvar'")))
                salvos << l;
        const QString verbo =
            motor == bancos::Firebird ? QStringLiteral("server-salvar") : QStringLiteral("servidor-salvar");
        QCOMPARE(salvos, QStringList{teste::linhaDaLoja(motor, QStringLiteral("'%1' '%2'").arg(verbo, enviado))});
        QCOMPARE(tela->linhaDeAviso()->texto(), QStringLiteral("Variáveis salvas. Reinicie o banco para valerem."));
        const QJsonObject depois = eq.estado(ferramenta);
        QJsonObject esperadas = antes.value(QLatin1String("variaveis")).toObject();
        esperadas.insert(tocada, 152);
        const QString diferenca =
            diferencaSemToqueBancos(esperadas, depois.value(QLatin1String("variaveis")).toObject());
        QVERIFY2(diferenca.isEmpty(), qPrintable(diferenca));
        QCOMPARE(depois.value(QLatin1String("config")), antes.value(QLatin1String("config")));
    }

    // A column's "Alterar" with nothing touched.
    void colunaDaTabela_data()
    {
        QTest::addColumn<int>("motor");
        QTest::addColumn<QByteArray>("coluna");
        QTest::newRow("mariadb: tipo fora do catálogo, extra que o formulário não mostra")
            << int(bancos::MariaDB) << QByteArray(R"j({"nome":"atualizado","tipo":"datetime(6)","chave":"","nulo":false,
                "padrao":"current_timestamp(6)","extra":"on update current_timestamp(6)","comentario":"x"})j");
        QTest::newRow("postgre: tipo com argumentos, nulo em texto")
            << int(bancos::PostgreSQL)
            << QByteArray(R"j({"nome":"local","tipo":"geography(Point,4326)","chave":"","nulo":"YES",
                "padrao":"nextval('local_seq'::regclass)","extra":""})j");
        QTest::newRow("firebird: tipo de duas palavras")
            << int(bancos::Firebird)
            << QByteArray(R"({"nome":"OBS","tipo":"BLOB SUB_TYPE TEXT","chave":"","nulo":true,"extra":""})");
    }
    void colunaDaTabela()
    {
        QFETCH(int, motor);
        QFETCH(QByteArray, coluna);
        const QJsonObject semente = objetoSemToqueBancos(coluna);
        const QJsonObject id{{QStringLiteral("nome"), QStringLiteral("id")},
                             {QStringLiteral("tipo"), QStringLiteral("INTEGER")},
                             {QStringLiteral("chave"), QStringLiteral("PRI")},
                             {QStringLiteral("nulo"), false}};
        teste::ligarMotoresComLoja(
            eq,
            QJsonObject{{QStringLiteral("tabelas"),
                         QJsonArray{QJsonObject{{QStringLiteral("nome"), QStringLiteral("clientes")},
                                                {QStringLiteral("colunas"), QJsonArray{id, semente}},
                                                {QStringLiteral("registros"), QJsonArray()}}}}});
        const QString ferramenta = QLatin1String(teste::kFerramentasDaLoja[motor]);
        const QJsonArray antes = colunasDaLojaSemToque(eq.estado(ferramenta));
        QCOMPARE(antes.size(), 2);
        QVERIFY(teste::entrarNaLoja(*tela, motor));
        eq.limparComandos();

        const QString nome = semente.value(QLatin1String("nome")).toString();
        UsuarioDeDialogos usuario;
        usuario.responder([&](DialogoAberto& d) {
            d.escolher(QStringLiteral("Coluna"), nome);
            d.escolher(QStringLiteral("O que fazer"), QStringLiteral("editar"));
            QVERIFY(d.confirmar());
        });
        usuario.responder([&](DialogoAberto& d) {
            QCOMPARE(d.titulo(), QStringLiteral("Alterar a coluna %1").arg(nome));
            QVERIFY2(d.confirmar(), qPrintable(d.erro()));
        });
        tela->abrirColunas(motor, QStringLiteral("loja"), QStringLiteral("clientes"));
        QVERIFY(esperarTudo());
        QCOMPARE(usuario.pendentes(), 0);
        for (const QString& l : eq.linhas())
            QVERIFY2(!l.contains(QLatin1String("'coluna-editar'")), qPrintable(l));
        QCOMPARE(tela->linhaDeAviso()->texto(), QStringLiteral("Nada foi alterado."));
        QCOMPARE(colunasDaLojaSemToque(eq.estado(ferramenta)), antes);
    }
};

} // namespace zuna

#include "principal/RegistroDeTestes.h"
ZUNA_TESTE_MAIN(tst_databases_sem_toque, zuna::TesteDatabasesSemToque)
#include "tst_databases_sem_toque.moc"
