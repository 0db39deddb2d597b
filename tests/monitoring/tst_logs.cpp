// The logs module's pure side: parsers, helpers, the join of a source read and
// the follow's generation guard.
#include "monitoring/Logs.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include "principal/RegistroDeTestes.h"

using namespace zuna::dominio::logs;

namespace {

QJsonObject jsonLogs(const QByteArray& texto)
{
    return QJsonDocument::fromJson(texto).object();
}

QList<Arquivo> listaComAuthEmOutroCaminho()
{
    Arquivo a;
    a.nome = QStringLiteral("autenticacao");
    a.caminho = QStringLiteral("/var/log/auth.log");
    return {a};
}

Entrada entrada(const QString& msg, const QString& fonte = {})
{
    Entrada e;
    e.mensagem = msg;
    e.fonte = fonte;
    return e;
}

RespostaDeLog ok(const QString& log, int cursor, QList<Entrada> entradas = {}, bool arquivado = false)
{
    RespostaDeLog r;
    r.log = log;
    r.ok = true;
    r.novidades.cursor = cursor;
    r.novidades.entradas = std::move(entradas);
    r.novidades.arquivado = arquivado;
    return r;
}

RespostaDeLog falha(const QString& log, const QString& erro)
{
    RespostaDeLog r;
    r.log = log;
    r.erro = erro;
    return r;
}

} // namespace

Q_DECLARE_METATYPE(QList<RespostaDeLog>)

class TesteLogs : public QObject {
    Q_OBJECT
private slots:
    void syslog_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("quando");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("linha clássica") << "Jan  5 10:00:01 zuna sshd[12]: Accepted password"
                                        << "Jan  5 10:00:01" << "sshd[12]: Accepted password";
        QTest::newRow("host separado por tab") << "Mar 12 23:59:59 zuna\t\tkernel: link up"
                                               << "Mar 12 23:59:59" << "kernel: link up";
        QTest::newRow("cortada logo após o host") << "Jan  5 10:00:01 zuna" << ""
                                                  << "Jan  5 10:00:01 zuna";
        QTest::newRow("host seguido só de espaços") << "Jan  5 10:00:01 zuna   " << ""
                                                    << "Jan  5 10:00:01 zuna   ";
        QTest::newRow("começa com dígito") << "2026-01-05 10:00:01 zuna algo" << ""
                                           << "2026-01-05 10:00:01 zuna algo";
        QTest::newRow("menos de 16 caracteres") << "Jan  5 10:00:01" << "" << "Jan  5 10:00:01";
        QTest::newRow("quarto caractere não é espaço") << "Janv 5 10:00:01 zuna msg" << ""
                                                       << "Janv 5 10:00:01 zuna msg";
        QTest::newRow("sétimo caractere não é espaço") << "Jan 15x10:00:01 zuna msg" << ""
                                                       << "Jan 15x10:00:01 zuna msg";
        QTest::newRow("letra acentuada no início") << "Év  5 10:00:01 zuna msg" << ""
                                                   << "Év  5 10:00:01 zuna msg";
    }
    void syslog()
    {
        QFETCH(QString, texto);
        QFETCH(QString, quando);
        QFETCH(QString, mensagem);
        QString q = QStringLiteral("lixo"), m;
        separarSyslog(texto, q, m);
        QCOMPARE(q, quando);
        QCOMPARE(m, mensagem);
    }

    void resultadosDaBusca_data()
    {
        QTest::addColumn<QByteArray>("elemento");
        QTest::addColumn<bool>("fica");
        QTest::addColumn<QString>("quando");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("fonte");
        QTest::addColumn<int>("linha");
        QTest::newRow("syslog com linha")
            << QByteArray(R"({"texto":"Jan  5 10:00:01 zuna su: BAD SU","arquivo":"/var/log/messages","linha":12})")
            << true << "Jan  5 10:00:01" << "su: BAD SU" << "messages" << 12;
        QTest::newRow("texto vazio com arquivo") << QByteArray(R"({"texto":"","arquivo":"/var/log/cron"})") << true
                                                 << "" << "" << "cron" << 0;
        QTest::newRow("sem texto nem arquivo") << QByteArray(R"({"linha":3})") << false << "" << "" << "" << 0;
        QTest::newRow("linha fracionária") << QByteArray(R"({"texto":"x","arquivo":"/tmp/a.log","linha":2.5})")
                                           << true << "" << "x" << "a.log" << 0;
        QTest::newRow("tipos errados") << QByteArray(R"({"texto":5,"arquivo":"/var/log/cron","linha":"7"})") << true
                                       << "" << "" << "cron" << 0;
        QTest::newRow("caminho da lista") << QByteArray(R"({"texto":"oi","arquivo":"/var/log/auth.log"})") << true
                                          << "" << "oi" << "autenticacao" << 0;
    }
    void resultadosDaBusca()
    {
        QFETCH(QByteArray, elemento);
        QFETCH(bool, fica);
        QJsonObject dados;
        dados.insert(QStringLiteral("resultados"), QJsonArray{jsonLogs(elemento), jsonLogs(R"({"texto":"fim"})")});
        const QList<Entrada> r = zuna::dominio::logs::resultadosDaBusca(dados, listaComAuthEmOutroCaminho());
        QCOMPARE(r.size(), fica ? 2 : 1);
        QCOMPARE(r.last().mensagem, QStringLiteral("fim"));   // order kept
        if (!fica)
            return;
        QTEST(r.first().quando, "quando");
        QTEST(r.first().mensagem, "mensagem");
        QTEST(r.first().fonte, "fonte");
        QTEST(r.first().linha, "linha");
        QVERIFY(r.first().assunto.isEmpty());
        QVERIFY(r.first().gravidade.isEmpty());
    }

    void registroDoCaminho_data()
    {
        QTest::addColumn<QString>("caminho");
        QTest::addColumn<bool>("comLista");
        QTest::addColumn<QString>("nome");
        QTest::newRow("tabela conhecida") << "/var/log/auth.log" << false << "auth";
        QTest::newRow("a lista vence a tabela") << "/var/log/auth.log" << true << "autenticacao";
        QTest::newRow("samba") << "/var/log/samba4/log.smbd" << true << "samba";
        QTest::newRow("maiúsculas não casam") << "/VAR/LOG/CRON" << false << "CRON";
        QTest::newRow("fora da tabela") << "/opt/app/saida.log" << false << "saida.log";
        QTest::newRow("sem barra") << "solto.log" << false << "solto.log";
        QTest::newRow("vazio") << "" << true << "";
    }
    void registroDoCaminho()
    {
        QFETCH(QString, caminho);
        QFETCH(bool, comLista);
        QTEST(zuna::dominio::logs::registroDoCaminho(caminho, comLista ? listaComAuthEmOutroCaminho()
                                                                       : QList<Arquivo>{}),
              "nome");
    }

    void nivelDaGravidade_data()
    {
        QTest::addColumn<QString>("palavra");
        QTest::addColumn<int>("nivel");
        QTest::newRow("error") << "error" << 2;
        QTest::newRow("ERR com espaços") << "  ERR " << 2;
        QTest::newRow("critical") << "Critical" << 2;
        QTest::newRow("warning") << "warning" << 1;
        QTest::newRow("WARN") << " WARN" << 1;
        QTest::newRow("aviso") << "aviso" << 1;
        QTest::newRow("err no meio") << "kerr" << 0;
        QTest::newRow("notice") << "notice" << 0;
        QTest::newRow("info") << "info" << 0;
        QTest::newRow("vazia") << "" << 0;
    }
    void nivelDaGravidade()
    {
        QFETCH(QString, palavra);
        QTEST(zuna::dominio::logs::nivelDaGravidade(palavra), "nivel");
    }

    void erroDeNomeDeCopia_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("erro");
        const QString caracteres = QStringLiteral("Use só letras, números, ponto, hífen ou sublinhado.");
        QTest::newRow("válido") << "antes-da-mudanca_2.log" << "";
        QTest::newRow("acentos e dígitos") << "cópia-Ação_3" << "";
        QTest::newRow("espaços em volta") << "  bom  " << "";
        QTest::newRow("64 letras") << QString(64, QLatin1Char('a')) << "";
        QTest::newRow("65 letras") << QString(65, QLatin1Char('a')) << "O nome passa de 64 caracteres.";
        QTest::newRow("64 com espaços em volta") << " " + QString(64, QLatin1Char('a')) + " " << "";
        QTest::newRow("só espaços") << "   " << "Dê um nome para a cópia.";
        QTest::newRow("vazio") << "" << "Dê um nome para a cópia.";
        QTest::newRow("barra e pontos") << "../x" << "O nome não pode ter barras.";
        QTest::newRow("contrabarra") << "a\\b" << "O nome não pode ter barras.";
        QTest::newRow("dois pontos") << "a..b" << "O nome não pode ter \"..\".";
        QTest::newRow("espaço no meio") << "a b" << caracteres;
        QTest::newRow("mais") << "a+b" << caracteres;
        QTest::newRow("vírgula") << "a,b" << caracteres;
        QTest::newRow("aspas") << "a'b" << caracteres;
        QTest::newRow("letra fora do plano básico") << QString::fromUcs4(U"a\U0001D49Cb") << "";
    }
    void erroDeNomeDeCopia()
    {
        QFETCH(QString, nome);
        QTEST(zuna::dominio::logs::erroDeNomeDeCopia(nome), "erro");
    }

    void fontes_data()
    {
        QTest::addColumn<QString>("fonte");
        QTest::addColumn<QStringList>("lidos");
        QTest::addColumn<QStringList>("limpos");
        QTest::newRow("sistema") << "sistema" << QStringList{"l2tp", "pppoe", "security", "messages"}
                                 << QStringList{"security", "messages"};
        QTest::newRow("um registro") << "cron" << QStringList{"cron"} << QStringList{"cron"};
        QTest::newRow("Sistema com maiúscula é um registro") << "Sistema" << QStringList{"Sistema"}
                                                             << QStringList{"Sistema"};
        QTest::newRow("vazia") << "" << QStringList{} << QStringList{};
    }
    void fontes()
    {
        QFETCH(QString, fonte);
        QTEST(logsDaFonte(fonte), "lidos");
        QTEST(logsQueOLimparApaga(fonte), "limpos");
    }

    void juntar_data()
    {
        QTest::addColumn<QString>("fonte");
        QTest::addColumn<QList<RespostaDeLog>>("respostas");
        QTest::addColumn<QStringList>("mensagens");
        QTest::addColumn<QStringList>("fontesDasEntradas");
        QTest::addColumn<QString>("cursores");   // "log=n,log=n" of the result
        QTest::addColumn<QStringList>("arquivados");
        QTest::addColumn<QString>("erro");
        QTest::addColumn<bool>("algumRespondeu");

        // The cursors sent were messages=5 and l2tp=7 in every row.
        QTest::newRow("um registro") << "messages" << QList<RespostaDeLog>{ok("messages", 9, {entrada("a")})}
                                     << QStringList{"a"} << QStringList{"messages"} << "l2tp=7,messages=9"
                                     << QStringList{} << "" << true;
        QTest::newRow("um registro que falha")
            << "messages" << QList<RespostaDeLog>{falha("messages", "Arquivo sumiu.")} << QStringList{}
            << QStringList{} << "l2tp=7,messages=5" << QStringList{} << "messages: Arquivo sumiu." << false;
        QTest::newRow("sistema com a VPN falhando")
            << "sistema"
            << QList<RespostaDeLog>{ok("messages", 2, {entrada("m")}), falha("l2tp", "x"), falha("pppoe", "y"),
                                    ok("security", 3, {entrada("s", "outra")})}
            << QStringList{"s", "m"} << QStringList{"outra", "messages"} << "l2tp=7,messages=2,security=3"
            << QStringList{} << "" << true;
        QTest::newRow("sistema só com a VPN respondendo")
            << "sistema"
            << QList<RespostaDeLog>{ok("pppoe", 1, {entrada("p")}), ok("l2tp", 4, {}, true),
                                    falha("security", "negado"), falha("messages", "")}
            << QStringList{"p"} << QStringList{"pppoe"} << "l2tp=4,messages=5,pppoe=1" << QStringList{"l2tp"}
            << "security: negado; messages: sem resposta do equipamento" << false;
        QTest::newRow("sistema com segurança falhando e um arquivado")
            << "sistema"
            << QList<RespostaDeLog>{ok("l2tp", 8), ok("pppoe", 1), falha("security", "negado"),
                                    ok("messages", 0, {entrada("novo")}, true)}
            << QStringList{"novo"} << QStringList{"messages"} << "l2tp=8,messages=0,pppoe=1"
            << QStringList{"messages"} << "security: negado" << true;
        QTest::newRow("resposta que não chegou") << "cron" << QList<RespostaDeLog>{} << QStringList{}
                                                 << QStringList{} << "l2tp=7,messages=5" << QStringList{}
                                                 << "cron: sem resposta do equipamento" << false;
    }
    void juntar()
    {
        QFETCH(QString, fonte);
        QFETCH(QList<RespostaDeLog>, respostas);
        const QMap<QString, int> enviados{{QStringLiteral("messages"), 5}, {QStringLiteral("l2tp"), 7}};
        const NovidadesDaFonte r = juntarNovidadesDaFonte(fonte, enviados, respostas);
        QStringList mensagens, fontes, cursores;
        for (const Entrada& e : r.entradas) {
            mensagens << e.mensagem;
            fontes << e.fonte;
        }
        for (auto it = r.cursores.cbegin(); it != r.cursores.cend(); ++it)
            cursores << QStringLiteral("%1=%2").arg(it.key()).arg(it.value());
        QTEST(mensagens, "mensagens");
        QTEST(fontes, "fontesDasEntradas");
        QTEST(cursores.join(QLatin1Char(',')), "cursores");
        QTEST(r.arquivados, "arquivados");
        QTEST(r.erro, "erro");
        QTEST(r.algumRespondeu, "algumRespondeu");
    }

    void novidadesDoJson()
    {
        const Novidades n = Novidades::doJson(jsonLogs(R"({"entries":[{},{"ts":"t","msg":"m","source":"cron",
            "topic":"cron","severity":"err"},3],"cursor":42,"rotated":true})"));
        QCOMPARE(n.entradas.size(), 3);   // empty elements are kept in an incremental read
        QCOMPARE(n.entradas.at(1).quando, QStringLiteral("t"));
        QCOMPARE(n.entradas.at(1).assunto, QStringLiteral("cron"));
        QCOMPARE(n.entradas.at(1).gravidade, QStringLiteral("err"));
        QCOMPARE(n.entradas.at(1).linha, 0);
        QCOMPARE(n.cursor, 42);
        QVERIFY(n.arquivado);

        const Novidades tortos = Novidades::doJson(jsonLogs(R"({"entries":{},"cursor":1.5,"rotated":"sim"})"));
        QVERIFY(tortos.entradas.isEmpty());
        QCOMPARE(tortos.cursor, 0);
        QVERIFY(tortos.arquivado); // "sim" says yes
    }

    // A read keeps the newest lines as records and counts every line; an
    // element without "ts" and "msg" texts is no line, wherever it sits.
    void lerLinhas_data()
    {
        QTest::addColumn<QByteArray>("lista");
        QTest::addColumn<int>("limite");
        QTest::addColumn<QStringList>("mensagens");
        QTest::addColumn<int>("total");
        const QByteArray cinco = R"([{"msg":"a"},{"msg":"b"},{"msg":"c"},{"msg":"d"},{"msg":"e"}])";
        QTest::newRow("cabe inteira") << cinco << 10 << QStringList{"a", "b", "c", "d", "e"} << 5;
        QTest::newRow("no limite") << cinco << 5 << QStringList{"a", "b", "c", "d", "e"} << 5;
        QTest::newRow("as mais novas") << cinco << 2 << QStringList{"d", "e"} << 5;
        QTest::newRow("limite zero") << cinco << 0 << QStringList{} << 5;
        QTest::newRow("vazia") << QByteArray("[]") << 3 << QStringList{} << 0;
        // Non-lines among the newest take no place in the records...
        QTest::newRow("nao-linhas no fim")
            << QByteArray(R"([{"msg":"a"},{"msg":"b"},{"msg":"c"},{},{"ts":""},{"msg":7},"x",{"ts":5,"msg":null}])")
            << 2 << QStringList{"b", "c"} << 3;
        // ...and are not counted among the older ones.
        QTest::newRow("nao-linhas no comeco")
            << QByteArray(R"([{},{"ts":"Dec 1"},3,{"msg":""},{"topic":"t"},{"msg":"a"},{"msg":"b"}])") << 1
            << QStringList{"b"} << 3;
        QTest::newRow("so carimbo conta") << QByteArray(R"([{"ts":"t1"},{"ts":"t2","msg":"m"}])") << 1
                                          << QStringList{"m"} << 2;
    }

    void lerLinhas()
    {
        QFETCH(QByteArray, lista);
        QFETCH(int, limite);
        const Linhas l = zuna::dominio::logs::lerLinhas(QJsonDocument::fromJson(lista).array(), limite);
        QStringList mensagens;
        for (const Entrada& e : l.entradas)
            mensagens << e.mensagem;
        QTEST(mensagens, "mensagens");
        QTEST(int(l.total), "total");
    }

    // A long read: the newest records, in the reply's order, with every field.
    void lerLinhasLonga()
    {
        constexpr int n = 100000;
        constexpr int limite = 5000;
        QJsonArray lista;
        for (int i = 0; i < n; ++i)
            lista.append(QJsonObject{{"ts", QStringLiteral("t%1").arg(i)}, {"topic", "sshd"}, {"severity", "err"},
                                     {"msg", QStringLiteral("m%1").arg(i)}, {"source", "auth"}});
        const Linhas l = zuna::dominio::logs::lerLinhas(lista, limite);
        QCOMPARE(l.total, n);
        QCOMPARE(l.entradas.size(), limite);
        QCOMPARE(l.entradas.first().mensagem, QStringLiteral("m%1").arg(n - limite));
        QCOMPARE(l.entradas.last().quando, QStringLiteral("t%1").arg(n - 1));
        QCOMPARE(l.entradas.last().assunto, QStringLiteral("sshd"));
        QCOMPARE(l.entradas.last().gravidade, QStringLiteral("err"));
        QCOMPARE(l.entradas.last().fonte, QStringLiteral("auth"));
    }

    void configuracao_data()
    {
        QTest::addColumn<QByteArray>("dados");
        QTest::addColumn<bool>("valida");
        QTest::addColumn<int>("maxMb");
        QTest::addColumn<bool>("temMinimo");
        QTest::addColumn<bool>("temMaximo");
        QTest::newRow("completa") << QByteArray(R"({"max_mb":50,"min":1,"max":1024})") << true << 50 << true << true;
        QTest::newRow("sem limites") << QByteArray(R"({"max_mb":50})") << true << 50 << false << false;
        QTest::newRow("max_mb nulo") << QByteArray(R"({"max_mb":null,"min":1})") << true << 0 << true << false;
        QTest::newRow("só os limites") << QByteArray(R"({"min":1,"max":10})") << false << 0 << false << false;
        QTest::newRow("limite fracionário, máximo em texto")
            << QByteArray(R"({"max_mb":5,"min":0.5,"max":"9"})") << true << 5 << false << true;
        QTest::newRow("números em texto") << QByteArray(R"({"max_mb":" 80 ","min":"1","max":"2048"})") << true << 80
                                          << true << true;
        QTest::newRow("espaço que não é número") << QByteArray(R"({"max_mb":"muito","max":10})") << true << 0
                                                 << false << true;
    }
    void configuracao()
    {
        QFETCH(QByteArray, dados);
        const Configuracao c = Configuracao::doJson(jsonLogs(dados));
        QTEST(c.valida, "valida");
        QTEST(c.maxMb, "maxMb");
        QTEST(c.temMinimo, "temMinimo");
        QTEST(c.temMaximo, "temMaximo");
        if (!c.valida)
            QCOMPARE(c.minimo + c.maximo, 0);
    }

    void textoJsonCompactoEOrdenado()
    {
        const QJsonObject o{{QStringLiteral("log"), QStringLiteral("messages")}, {QStringLiteral("linhas"), 500},
                            {QStringLiteral("cursor"), 0}};
        QCOMPARE(textoJson(o), QStringLiteral(R"({"cursor":0,"linhas":500,"log":"messages"})"));
        QCOMPARE(textoJson({{QStringLiteral("nome"), QStringLiteral("a b\"ç")}}),
                 QStringLiteral("{\"nome\":\"a b\\\"ç\"}"));
    }

    // ---- the generation guard ----

    void sairDuasVezesSemResposta()
    {
        Acompanhamento a;
        a.recomecar(QStringLiteral("cron"));
        const int g = a.sair();
        QCOMPARE(g, 1);
        QCOMPARE(a.sair(), -1);          // the poll of this generation is still in flight
        QCOMPARE(a.pendente, g);
    }

    void chegadaLiberaONovoPedido()
    {
        Acompanhamento a;
        a.recomecar(QStringLiteral("cron"));
        const int g = a.sair();
        NovidadesDaFonte n;
        n.cursores.insert(QStringLiteral("cron"), 30);
        QVERIFY(a.chegou(g, n));
        QCOMPARE(a.pendente, -1);
        QCOMPARE(a.cursores.value(QStringLiteral("cron")), 30);
        QCOMPARE(a.sair(), g);
    }

    void invalidarDeixaAVelhaRespostaDeFora()
    {
        Acompanhamento a;
        a.recomecar(QStringLiteral("cron"));
        a.cursores.insert(QStringLiteral("cron"), 4);
        const int velha = a.sair();
        a.invalidar();
        const int nova = a.sair();        // a new generation may send at once
        QCOMPARE(nova, velha + 1);
        NovidadesDaFonte n;
        n.cursores.insert(QStringLiteral("cron"), 99);
        QVERIFY(!a.chegou(velha, n));
        QCOMPARE(a.cursores.value(QStringLiteral("cron")), 4);
        QCOMPARE(a.pendente, nova);       // the stale reply does not free the new one
        QCOMPARE(a.sair(), -1);
        QVERIFY(a.chegou(nova, n));
        QCOMPARE(a.cursores.value(QStringLiteral("cron")), 99);
    }

    void recomecarEsvaziaOsCursores()
    {
        Acompanhamento a;
        a.recomecar(QStringLiteral("cron"));
        a.cursores.insert(QStringLiteral("cron"), 4);
        const int velha = a.sair();
        a.recomecar(QStringLiteral("sistema"));
        QCOMPARE(a.fonte, QStringLiteral("sistema"));
        QVERIFY(a.cursores.isEmpty());
        QVERIFY(!a.chegou(velha, NovidadesDaFonte{}));
        QCOMPARE(a.pendente, -1);          // its own in-flight mark is cleared, nothing else
        QCOMPARE(a.sair(), velha + 1);
    }
};

ZUNA_TESTE_GUILESS_MAIN(tst_logs, TesteLogs)
#include "tst_logs.moc"
