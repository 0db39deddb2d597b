// The connection settings and server variables of the database module:
// who reaches the server, the value readers, the checks, the catalogues and
// the "config-salvar" document.

#include "core/LinhaUnica.h"
#include "databases/Bancos.h"
#include "shell/Ajuda.h"

#include "principal/RegistroDeTestes.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

namespace bancos = zuna::dominio::bancos;

namespace {

bancos::Variaveis variaveisDeAjustes(const char* json)
{
    return bancos::Variaveis::doJson(QJsonDocument::fromJson(QByteArray(json)).object());
}

QString textoDeAjustes(const QJsonObject& o)
{
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

} // namespace

class TesteBancosAjustes : public QObject {
    Q_OBJECT

private slots:
    void alcance_data()
    {
        QTest::addColumn<int>("motor");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<int>("alcance");
        const int m = bancos::MariaDB, p = bancos::PostgreSQL, f = bancos::Firebird;
        QTest::newRow("mariadb vazio nao da para dizer") << m << "" << 2;
        QTest::newRow("mariadb brancos") << m << "   " << 2;
        QTest::newRow("mariadb local") << m << "127.0.0.1" << 0;
        QTest::newRow("mariadb local e aberto") << m << "127.0.0.1,0.0.0.0" << 1;
        QTest::newRow("mariadb localhost e ::1") << m << "localhost, ::1" << 0;
        QTest::newRow("mariadb estrela") << m << "*" << 1;
        QTest::newRow("mariadb ::") << m << " :: " << 1;
        QTest::newRow("mariadb so virgulas") << m << ",,," << 1;
        QTest::newRow("mariadb endereco da rede") << m << "192.168.0.10" << 1;
        QTest::newRow("mariadb 127 qualquer") << m << "127.8.8.8" << 0;
        QTest::newRow("mariadb [::1]") << m << "[::1]" << 0;
        QTest::newRow("postgre vazio e local") << p << "" << 0;
        QTest::newRow("postgre local") << p << "127.0.0.1" << 0;
        QTest::newRow("postgre local e aberto") << p << "127.0.0.1,0.0.0.0" << 1;
        QTest::newRow("postgre localhost e ::1") << p << "localhost, ::1" << 0;
        QTest::newRow("postgre estrela") << p << "*" << 1;
        QTest::newRow("postgre so virgulas") << p << ",," << 1;
        QTest::newRow("postgre local e rede") << p << "localhost,10.0.0.5" << 1;
        QTest::newRow("postgre estrela depois de local") << p << "localhost , *" << 1;
        QTest::newRow("firebird qualquer valor") << f << "0.0.0.0" << 2;
        QTest::newRow("firebird vazio") << f << "" << 2;
        QTest::newRow("firebird local") << f << "127.0.0.1" << 2;
        QTest::newRow("motor desconhecido como mariadb") << 9 << "" << 2;
    }

    void alcance()
    {
        QFETCH(int, motor);
        QFETCH(QString, valor);
        QTEST(bancos::alcanceDoBanco(static_cast<bancos::Motor>(motor), valor), "alcance");
    }

    void enderecoLocal_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("local");
        QTest::newRow("vazio") << "" << false;
        QTest::newRow("brancos") << "  " << false;
        QTest::newRow("::1") << "::1" << true;
        QTest::newRow("[::1]") << " [::1] " << true;
        QTest::newRow("localhost maiusculo") << "LocalHost" << true;
        QTest::newRow("127 qualquer") << "127.1.2.3" << true;
        QTest::newRow("127 sem ponto") << "1270.0.0.1" << false;
        QTest::newRow("rede") << "10.0.0.5" << false;
        QTest::newRow("0.0.0.0") << "0.0.0.0" << false;
        QTest::newRow("localhost.dominio") << "localhost.local" << false;
    }

    void enderecoLocal()
    {
        QFETCH(QString, texto);
        QTEST(bancos::ehEnderecoLocal(texto), "local");
    }

    void leitoresDeValor_data()
    {
        QTest::addColumn<QString>("json"); // {"v": ...}
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("inteiro"); // with default 77
        QTest::addColumn<bool>("ligado");
        QTest::newRow("texto numerico") << R"({"v":"151"})"
                                        << "151" << 151 << false;
        QTest::newRow("texto com brancos") << R"({"v":" 42 "})"
                                           << " 42 " << 42 << false;
        QTest::newRow("texto com unidade") << R"({"v":"1G"})"
                                           << "1G" << 77 << false;
        // Only 1 and 0 are flags: a switch holding 16 leaves the variables
        // unread (lerVariaveis), never on.
        QTest::newRow("numero inteiro") << R"({"v":16})"
                                        << "16" << 16 << false;
        // A number is shown whole, however large.
        QTest::newRow("numero fracionario") << R"({"v":2.5})"
                                            << "2.5" << 0 << false;
        QTest::newRow("numero fora de 32 bits") << R"({"v":5000000000})"
                                                << "5000000000" << 0 << false;
        QTest::newRow("numero de 64 bits") << R"({"v":17179869184})"
                                           << "17179869184" << 0 << false;
        QTest::newRow("zero") << R"({"v":0})"
                              << "0" << 0 << false;
        QTest::newRow("true") << R"({"v":true})"
                              << "1" << 77 << true;
        QTest::newRow("false") << R"({"v":false})"
                               << "0" << 77 << false;
        QTest::newRow("ON") << R"({"v":"ON"})"
                            << "ON" << 77 << true;
        QTest::newRow(" yes ") << R"({"v":" Yes "})"
                               << " Yes " << 77 << true;
        QTest::newRow("true em texto") << R"({"v":"TRUE"})"
                                       << "TRUE" << 77 << true;
        QTest::newRow("1 em texto") << R"({"v":"1"})"
                                    << "1" << 1 << true;
        QTest::newRow("sim liga") << R"({"v":"sim"})"
                                  << "sim" << 77 << true;
        QTest::newRow("enabled liga") << R"({"v":"enabled"})"
                                      << "enabled" << 77 << true;
        QTest::newRow("ausente") << R"({})"
                                 << "" << 77 << false;
        QTest::newRow("nulo") << R"({"v":null})"
                              << "" << 77 << false;
        QTest::newRow("lista") << R"({"v":[1]})"
                               << "" << 77 << false;
        QTest::newRow("texto fora de 32 bits") << R"({"v":"3000000000"})"
                                               << "3000000000" << 77 << false;
    }

    void leitoresDeValor()
    {
        QFETCH(QString, json);
        const bancos::Variaveis v = variaveisDeAjustes(json.toUtf8().constData());
        const QString k = QStringLiteral("v");
        QTEST(bancos::valorEmTexto(v, k), "texto");
        QTEST(bancos::valorInteiro(v, k, 77), "inteiro");
        QTEST(bancos::valorLigado(v, k), "ligado");
    }

    void checagens_data()
    {
        QTest::addColumn<QString>("qual");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("erro");
        const QString endereco = QStringLiteral("O endereço só aceita letras, números, ponto, traço e _.");
        const QString porta = QStringLiteral("A porta vai de 1 a 65535.");
        const QString pasta = QStringLiteral("A pasta dos bancos não pode conter ; & | ` ou $.");
        QTest::newRow("endereco ok") << "endereco"
                                     << " db-1.local_x "
                                     << "";
        QTest::newRow("endereco vazio") << "endereco"
                                        << "  "
                                        << "Informe o endereço do banco.";
        QTest::newRow("endereco com dois pontos") << "endereco"
                                                  << "::1" << endereco;
        QTest::newRow("endereco com espaco") << "endereco"
                                             << "a b" << endereco;
        QTest::newRow("endereco acentuado") << "endereco"
                                            << "servidão" << endereco;
        QTest::newRow("porta ok com brancos") << "porta"
                                              << " 3306 "
                                              << "";
        QTest::newRow("porta 1") << "porta"
                                 << "1"
                                 << "";
        QTest::newRow("porta 65535") << "porta"
                                     << "65535"
                                     << "";
        QTest::newRow("porta zero") << "porta"
                                    << "0" << porta;
        QTest::newRow("porta 65536") << "porta"
                                     << "65536" << porta;
        QTest::newRow("porta letras") << "porta"
                                      << "abc" << porta;
        QTest::newRow("porta vazia") << "porta"
                                     << "" << porta;
        QTest::newRow("porta enorme") << "porta"
                                      << "99999999999" << porta;
        QTest::newRow("faixa -1 no log do postgre") << "faixa-log"
                                                    << "-1"
                                                    << "";
        QTest::newRow("faixa 0 nas paginas de cache") << "faixa-paginas"
                                                      << "0"
                                                      << "Páginas de cache: use um número de 100 a 10000000.";
        QTest::newRow("faixa letras") << "faixa-paginas"
                                      << "12a"
                                      << "Páginas de cache: use um número de 100 a 10000000.";
        QTest::newRow("faixa limite de cima") << "faixa-paginas"
                                              << " 10000000 "
                                              << "";
        QTest::newRow("pasta ok") << "pasta"
                                  << "/var/lib/firebird"
                                  << "";
        QTest::newRow("pasta brancos") << "pasta"
                                       << "   "
                                       << "Informe a pasta onde ficam os bancos do Firebird.";
        QTest::newRow("pasta com dolar") << "pasta"
                                         << "/var/$HOME" << pasta;
        QTest::newRow("pasta com ponto e virgula") << "pasta"
                                                   << "/a;rm" << pasta;
        QTest::newRow("pasta com crase") << "pasta"
                                         << "/a`x`" << pasta;
        QTest::newRow("pasta com barra vertical") << "pasta"
                                                  << "/a|b" << pasta;
        QTest::newRow("pasta com e comercial") << "pasta"
                                               << "/a&b" << pasta;
        const QString subida = QStringLiteral("A pasta dos bancos não pode ter \"..\" no caminho.");
        QTest::newRow("pasta que sobe") << "pasta"
                                        << "/var/db/../../etc" << subida;
        QTest::newRow("pasta que termina subindo") << "pasta"
                                                   << "/var/db/.." << subida;
        QTest::newRow("pasta com pontos no nome") << "pasta"
                                                  << "/var/db..velho/fb"
                                                  << "";
        QTest::newRow("linha unica ok") << "linha"
                                        << "root"
                                        << "";
        QTest::newRow("linha unica com quebra") << "linha"
                                                << "root\nx"
                                                << "Conta: sem quebra de linha nem caractere de controle.";
    }

    void checagens()
    {
        QFETCH(QString, qual);
        QFETCH(QString, texto);
        QString erro;
        if (qual == QLatin1String("endereco"))
            erro = bancos::validarEnderecoDoBanco(texto);
        else if (qual == QLatin1String("porta"))
            erro = bancos::validarPorta(texto);
        else if (qual == QLatin1String("faixa-log"))
            erro = bancos::validarFaixa(texto, QStringLiteral("Registrar acima de (ms)"), -1, 86400000);
        else if (qual == QLatin1String("faixa-paginas"))
            erro = bancos::validarFaixa(texto, QStringLiteral("Páginas de cache"), 100, 10000000);
        else if (qual == QLatin1String("pasta"))
            erro = bancos::validarPastaDoFirebird(texto);
        else
            erro = zuna::dominio::validarLinhaUnica(QStringLiteral("Conta"), texto);
        QTEST(erro, "erro");
    }

    // The catalogues, one line per entry: key|label|type|min|max|default|tip|options.
    void catalogos_data()
    {
        QTest::addColumn<int>("motor");
        QTest::addColumn<QStringList>("linhas");
        QTest::newRow("mariadb")
            << int(bancos::MariaDB)
            << QStringList{
                   "bind_address|Quem alcança o banco|2|0|0|127.0.0.1|Abrir para a rede exige fechar a porta no "
                   "firewall.|"
                   "127.0.0.1=só este equipamento (127.0.0.1);0.0.0.0=outras máquinas também (0.0.0.0)",
                   "max_connections|Máximo de conexões|0|1|100000|151||",
                   "max_allowed_packet|Pacote máximo (MB)|0|1|1024|16||",
                   "innodb_buffer_pool_size|Memória para dados (MB)|0|1|1048576|128|Grande demais e o banco não sobe "
                   "mais.|",
                   "key_buffer_size|Memória de índice (MB)|0|1|1048576|8||",
                   "tmp_table_size|Tabela temporária (MB)|0|1|1048576|16||",
                   "table_open_cache|Tabelas abertas|0|1|1000000|2000||",
                   "thread_cache_size|Cache de conexões|0|0|100000|8||",
                   "sort_buffer_size|Ordenação (KB)|0|1|1048576|256||",
                   "query_cache_type|Cache de consultas|2|0|0|OFF||OFF=desligado;ON=ligado;DEMAND=só quando a consulta "
                   "pedir",
                   "query_cache_size|Cache de consultas (MB)|0|0|1048576|0||",
                   "general_log|Registrar TODA consulta|1|0|0||Enche o disco depressa — é para achar problema, não "
                   "para deixar "
                   "ligado.|",
                   "slow_query_log|Registrar as consultas lentas|1|0|0|||",
                   "long_query_time|Lenta a partir de (s)|0|0|86400|10|Zero registra todas.|",
               };
        QTest::newRow("postgre")
            << int(bancos::PostgreSQL)
            << QStringList{
                   "listen_addresses|Quem alcança o banco|2|0|0|localhost|Abrir para a rede exige fechar a porta no "
                   "firewall.|"
                   "localhost=só este equipamento;*=qualquer máquina (*)",
                   "max_connections|Máximo de conexões|0|1|100000|100||",
                   "shared_buffers|Memória compartilhada (MB)|0|1|1048576|128|Grande demais e o banco não sobe mais.|",
                   "work_mem|Memória por operação (MB)|0|1|1048576|4|Vale por consulta: multiplique pelas conexões.|",
                   "maintenance_work_mem|Memória de manutenção (MB)|0|1|1048576|64||",
                   "effective_cache_size|Cache estimado do sistema (MB)|0|1|1048576|512|Só uma estimativa para o "
                   "planejador — "
                   "não reserva memória.|",
                   "wal_buffers|Buffers de WAL (MB)|0|-1|1048576|4|-1 deixa o servidor calcular.|",
                   "log_statement|Registrar comandos|2|0|0|none|\"todos\" enche o disco depressa.|none=nenhum;ddl=só "
                   "os que "
                   "mudam estrutura;mod=os que mudam dados e estrutura;all=todos",
                   "log_min_duration_statement|Registrar acima de (ms)|0|-1|86400000|-1|-1 desliga. Zero registra "
                   "todas.|",
               };
        QTest::newRow("firebird")
            << int(bancos::Firebird)
            << QStringList{
                   "ServerMode|Modo do servidor|2|0|0|Super|Mudar exige reiniciar o serviço.|Super=Super (um processo, "
                   "cache "
                   "comum);SuperClassic=SuperClassic;Classic=Classic (um processo por conexão)",
                   "MaxConnections|Máximo de conexões|0|1|100000|256||",
                   "DefaultDbCachePages|Páginas de cache|0|100|10000000|2048|O binário não aceita menos de 100.|",
                   "TempBlockSize|Bloco temporário (bytes)|0|65536|1073741824|1048576|O binário não aceita menos de "
                   "65536.|",
                   "WireCrypt|Cifrar a conversa na rede|2|0|0|Enabled|Desligado, senha e dados andam em texto claro "
                   "pela "
                   "rede.|Enabled=quando o cliente aceitar;Required=sempre (recusa quem não cifra);Disabled=nunca",
                   "AuthServer|Autenticação aceita|3|0|0|Srp256|Lista separada por vírgula, ex.: Srp256. Só letras, "
                   "números, "
                   "_ e ,|",
                   "RemoteServicePort|Porta do serviço|0|1|65535|3050||",
               };
    }

    // The engine's help names each setting it explains, "(MaxConnections)",
    // after the words the settings form shows for it, in bold.
    void ajudaNomeiaOsAjustesComoOFormulario_data()
    {
        QTest::addColumn<int>("motor");
        QTest::newRow("MariaDB") << int(bancos::MariaDB);
        QTest::newRow("PostgreSQL") << int(bancos::PostgreSQL);
        QTest::newRow("Firebird") << int(bancos::Firebird);
    }
    void ajudaNomeiaOsAjustesComoOFormulario()
    {
        QFETCH(int, motor);
        const QString pagina = motor == bancos::MariaDB      ? zuna::ajuda::corpoMariaDb()
                               : motor == bancos::PostgreSQL ? zuna::ajuda::corpoPostgre()
                                                             : zuna::ajuda::corpoFirebird();
        QStringList errados;
        int citados = 0;
        for (const bancos::VariavelDoServidor& v : bancos::catalogoDeVariaveis(static_cast<bancos::Motor>(motor))) {
            const QString chave = QStringLiteral("(%1)").arg(v.chave);
            for (qsizetype onde = pagina.indexOf(chave); onde >= 0; onde = pagina.indexOf(chave, onde + 1)) {
                ++citados;
                const QString antes = pagina.left(onde).trimmed();
                const qsizetype abre = antes.lastIndexOf(QLatin1String("<b>"));
                const QString dito = antes.endsWith(QLatin1String("</b>")) && abre >= 0
                    ? antes.mid(abre + 3, antes.size() - abre - 7)
                    : QStringLiteral("(sem negrito)");
                if (dito.compare(v.rotulo, Qt::CaseInsensitive) != 0)
                    errados << QStringLiteral("%1: \"%2\" em vez de \"%3\"").arg(v.chave, dito, v.rotulo);
            }
        }
        QVERIFY(citados > 0);
        QVERIFY2(errados.isEmpty(), qPrintable(errados.join(QLatin1String("; "))));
    }

    void catalogos()
    {
        QFETCH(int, motor);
        QStringList linhas;
        for (const bancos::VariavelDoServidor& v : bancos::catalogoDeVariaveis(static_cast<bancos::Motor>(motor))) {
            QStringList opcoes;
            for (const auto& [valor, rotulo] : v.opcoes)
                opcoes << valor + QLatin1Char('=') + rotulo;
            linhas << QStringList{v.chave,
                                  v.rotulo,
                                  QString::number(v.tipo),
                                  QString::number(v.minimo),
                                  QString::number(v.maximo),
                                  v.padrao,
                                  v.dica,
                                  opcoes.join(QLatin1Char(';'))}
                          .join(QLatin1Char('|'));
        }
        QTEST(linhas, "linhas");
        QCOMPARE(bancos::chaveDeAcesso(static_cast<bancos::Motor>(motor)),
                 QStringList({"bind_address", "listen_addresses", ""}).at(motor));
    }

    void leituraDaConexao()
    {
        // The stored password a tool may answer is never kept.
        const bancos::Conexao c = bancos::Conexao::doJson(
            QJsonDocument::fromJson(
                R"({"host":"127.0.0.1","port":3306,"admin_user":"root","admin_pass":"segredo","ssl":true,"db_path":"/x"})")
                .object());
        QVERIFY(c.valido);
        QCOMPARE(c.host, QStringLiteral("127.0.0.1"));
        QCOMPARE(c.porta, 3306);
        QCOMPARE(c.usuarioAdmin, QStringLiteral("root"));
        QVERIFY(c.senhaAdmin.isEmpty());
        QVERIFY(c.ssl);
        QCOMPARE(c.pastaDosBancos, QStringLiteral("/x"));
        // Read tolerant: a port written as text, "ssl" as a number or a word.
        const bancos::Conexao torta =
            bancos::Conexao::doJson(QJsonDocument::fromJson(R"({"port":" 3306 ","ssl":1})").object());
        QVERIFY(torta.valido);
        QCOMPARE(torta.porta, 3306);
        QVERIFY(torta.ssl);
        QVERIFY(bancos::Conexao::doJson(QJsonDocument::fromJson(R"({"ssl":"ON"})").object()).ssl);
        QVERIFY(!bancos::Conexao::doJson(QJsonDocument::fromJson(R"({"ssl":"0"})").object()).ssl);
        QCOMPARE(bancos::Conexao::doJson(QJsonDocument::fromJson(R"({"port":"33o6"})").object()).porta, 0);
        QCOMPARE(bancos::Conexao::doJson(QJsonDocument::fromJson(R"({"port":3306.5})").object()).porta, 0);
        QVERIFY(!c.lido.contains(QLatin1String("admin_pass")));
        QVERIFY(!bancos::Conexao::doJson(QJsonObject()).valido);
        QVERIFY(!bancos::Variaveis::doJson(QJsonObject()).valido);
    }

    void documentoDaConexao_data()
    {
        QTest::addColumn<int>("motor");
        QTest::addColumn<QString>("senha");
        QTest::addColumn<QString>("documento");
        QTest::newRow("mariadb sem senha: sem admin_pass nem db_path")
            << int(bancos::MariaDB) << ""
            << R"({"admin_user":"root","host":"127.0.0.1","port":3306,"ssl":true})";
        QTest::newRow("postgre com senha, sem aparar")
            << int(bancos::PostgreSQL) << " s3 nha "
            << R"({"admin_pass":" s3 nha ","admin_user":"root","host":"127.0.0.1","port":3306,"ssl":true})";
        QTest::newRow("firebird leva db_path aparado")
            << int(bancos::Firebird) << ""
            << R"({"admin_user":"root","db_path":"/var/fb","host":"127.0.0.1","port":3306,"ssl":true})";
    }

    void documentoDaConexao()
    {
        QFETCH(int, motor);
        QFETCH(QString, senha);
        bancos::Conexao c;
        c.host = QStringLiteral(" 127.0.0.1 ");
        c.porta = 3306;
        c.usuarioAdmin = QStringLiteral(" root");
        c.senhaAdmin = senha;
        c.ssl = true;
        c.pastaDosBancos = QStringLiteral(" /var/fb ");
        QTEST(textoDeAjustes(bancos::documentoDeConexao(static_cast<bancos::Motor>(motor), c)), "documento");
    }

    // A save of a connection read with values of other types: what the
    // record understood goes in the contract's type, what it could not goes
    // back as read unless edited.
    void documentoDaConexaoLida_data()
    {
        QTest::addColumn<QString>("lido");
        QTest::addColumn<int>("porta"); // -1: as read
        QTest::addColumn<QString>("documento");
        QTest::newRow("porta em texto, ssl 1")
            << R"({"host":"127.0.0.1","port":"3306","admin_user":"root","ssl":"1","admin_pass":"x"})" << -1
            << R"({"admin_user":"root","host":"127.0.0.1","port":3306,"ssl":true})";
        QTest::newRow("ssl off e numero") << R"({"host":"127.0.0.1","port":3306,"admin_user":"root","ssl":"off"})" << -1
                                          << R"({"admin_user":"root","host":"127.0.0.1","port":3306,"ssl":false})";
        QTest::newRow("ilegiveis voltam como lidos")
            << R"({"host":"127.0.0.1","port":"33o6","admin_user":"root","ssl":"talvez"})" << -1
            << R"({"admin_user":"root","host":"127.0.0.1","port":"33o6","ssl":"talvez"})";
        QTest::newRow("porta ilegivel editada vai como numero")
            << R"({"host":"127.0.0.1","port":"33o6","admin_user":"root","ssl":"talvez"})" << 3307
            << R"({"admin_user":"root","host":"127.0.0.1","port":3307,"ssl":"talvez"})";
        QTest::newRow("sem porta lida nem digitada") << R"({"host":"127.0.0.1","admin_user":"root","ssl":true})" << -1
                                                     << R"({"admin_user":"root","host":"127.0.0.1","ssl":true})";
    }
    void documentoDaConexaoLida()
    {
        QFETCH(QString, lido);
        QFETCH(int, porta);
        bancos::Conexao c = bancos::Conexao::doJson(QJsonDocument::fromJson(lido.toUtf8()).object());
        if (porta >= 0)
            c.porta = porta;
        QTEST(textoDeAjustes(bancos::documentoDeConexao(bancos::MariaDB, c)), "documento");
    }
};

ZUNA_TESTE_APPLESS_MAIN(tst_bancos_ajustes, TesteBancosAjustes)
#include "tst_bancos_ajustes.moc"
