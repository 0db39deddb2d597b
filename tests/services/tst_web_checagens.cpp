// The web server module's pure rules: the readers, normalizarSite, the
// objects sent and the nine validators, with folders judged however they are
// spelled.
#include "services/ServidorWeb.h"

#include "principal/RegistroDeTestes.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

namespace web = zuna::dominio::servidorweb;

namespace chkWeb {

QJsonObject json(const char* texto)
{
    QJsonParseError erro{};
    const QJsonDocument d = QJsonDocument::fromJson(QByteArray(texto), &erro);
    if (erro.error != QJsonParseError::NoError)
        qFatal("fixture JSON: %s", qPrintable(erro.errorString()));
    return d.object();
}

} // namespace chkWeb

class TesteWebChecagens : public QObject {
    Q_OBJECT
private slots:
    void leitura()
    {
        const web::Config c = web::lerConfig(chkWeb::json(R"({"server_tokens":"","timeout":"90","keepalive":"false",
            "enabled":false,"vhosts":[{"id":3,"server_name":"a","allow_override":""},
                                      {"port":"8000","php_enabled":1,"allow_override":"Options=Indexes"},
                                      7,
                                      {"id":"5","port":"oitenta","php_enabled":"0","enabled":0},
                                      {"id":2.5,"php_enabled":"sim","enabled":"NO"},
                                      {"id":6,"php_enabled":"talvez"}]})"));
        QCOMPARE(c.server_tokens, QStringLiteral("Prod"));
        QCOMPARE(c.timeout, 90);
        QVERIFY(!c.keepalive);
        QVERIFY(!c.enabled);
        QCOMPARE(c.vhosts.size(), 4);
        // The element that is no object and the site whose flag says neither
        // yes nor no, counted.
        QCOMPARE(c.vhosts.ilegiveis, qsizetype(2));
        QCOMPARE(c.vhosts.at(0).id, 3);
        QCOMPARE(c.vhosts.at(0).allow_override, QStringLiteral("All"));
        QCOMPARE(c.vhosts.at(0).port, 80);
        QVERIFY(c.vhosts.at(0).php_enabled);
        QCOMPARE(c.vhosts.at(1).port, 8000);
        QVERIFY(c.vhosts.at(1).php_enabled);
        QCOMPARE(c.vhosts.at(1).allow_override, QStringLiteral("Options=Indexes"));
        QCOMPARE(c.vhosts.at(1).server_name, QString());
        QVERIFY(c.vhosts.at(1).enabled);
        // Numbers and flags written as text read as what they say: "0" and 0
        // never switch a site or its PHP on.
        QCOMPARE(c.vhosts.at(2).id, 5);
        QCOMPARE(c.vhosts.at(2).port, 80);
        QVERIFY(!c.vhosts.at(2).php_enabled);
        QVERIFY(!c.vhosts.at(2).enabled);
        QCOMPARE(c.vhosts.at(3).id, 0); // no whole number: names no site
        QVERIFY(c.vhosts.at(3).php_enabled);
        QVERIFY(!c.vhosts.at(3).enabled);
        const web::Config vazia = web::lerConfig(QJsonObject());
        QVERIFY(vazia.enabled && vazia.keepalive && !vazia.server_signature);
        QCOMPARE(vazia.server_tokens, QStringLiteral("Prod"));
        QVERIFY(vazia.vhosts.isEmpty());
    }

    void normalizacao_data()
    {
        QTest::addColumn<QString>("pasta");
        QTest::addColumn<QString>("apelidos");
        QTest::addColumn<QString>("pastaEsperada");
        QTest::addColumn<QString>("apelidosEsperados");
        QTest::newRow("barras no fim") << " /srv/site/// "
                                       << "a  b\t\tc\nd"
                                       << "/srv/site"
                                       << "a b c d";
        QTest::newRow("raiz fica") << "/"
                                   << ""
                                   << "/"
                                   << "";
        QTest::newRow("resolvida") << "/usr/local/www/x/../../../../etc"
                                   << " a "
                                   << "/etc"
                                   << "a";
        QTest::newRow("barra dupla") << "//usr/local/www//zuna/."
                                     << ""
                                     << "/usr/local/www/zuna"
                                     << "";
        QTest::newRow("relativa fica como veio") << "usr/site/"
                                                 << ""
                                                 << "usr/site"
                                                 << "";
    }
    void normalizacao()
    {
        QFETCH(QString, pasta);
        QFETCH(QString, apelidos);
        web::Site s;
        s.id = 7;
        s.server_name = QStringLiteral("  exemplo.com.br ");
        s.document_root = pasta;
        s.server_alias = apelidos;
        s.comment = QStringLiteral(" ") + QString(250, QLatin1Char('c'));
        s.allow_override.clear();
        s.port = 8000;
        s.php_enabled = false;
        const web::Site n = web::normalizarSite(s);
        QTEST(n.document_root, "pastaEsperada");
        QTEST(n.server_alias, "apelidosEsperados");
        QCOMPARE(n.server_name, QStringLiteral("exemplo.com.br"));
        QCOMPARE(n.comment, QString(200, QLatin1Char('c')));
        QCOMPARE(n.allow_override, QStringLiteral("All"));
        QCOMPARE(n.id, 7);
        QCOMPARE(n.port, 8000);
        QVERIFY(!n.php_enabled);
    }

    void objetos()
    {
        web::Site s;
        s.server_name = QStringLiteral(" a.com ");
        s.document_root = QStringLiteral("/srv/a/");
        s.allow_override = QStringLiteral("Options=Indexes");
        const QJsonObject o = web::objetoDoSite(s);
        QCOMPARE(o.size(), 9);
        QCOMPARE(o.value(QLatin1String("document_root")), QJsonValue(QStringLiteral("/srv/a")));
        QCOMPARE(o.value(QLatin1String("allow_override")), QJsonValue(QStringLiteral("Options=Indexes")));
        QCOMPARE(o.value(QLatin1String("port")), QJsonValue(80));
        web::Config c;
        c.server_admin = QStringLiteral(" adm@x.com ");
        c.server_tokens = QStringLiteral("ProductOnly");
        c.vhosts.append(s);
        const QJsonObject g = web::objetoDasOpcoes(c);
        QCOMPARE(g.size(), 7);
        QCOMPARE(g.value(QLatin1String("server_admin")), QJsonValue(QStringLiteral("adm@x.com")));
        QCOMPARE(g.value(QLatin1String("server_tokens")), QJsonValue(QStringLiteral("ProductOnly")));
        QVERIFY(!g.contains(QLatin1String("vhosts")));
    }

    // An option stored with another type goes back as read unless edited.
    void tiposIlegiveisVoltamComoLidos()
    {
        const web::Config lida = web::lerConfig(chkWeb::json(R"({"timeout":"90","keepalive":1,
            "server_signature":"talvez","server_admin":" a@b.c ","vhosts":[{"id":1}]})"));
        web::Config c = lida;
        QCOMPARE(c.timeout, 90);
        QVERIFY(web::opcoesSemMudanca(lida, c));
        QJsonObject o = web::objetoDasOpcoes(c);
        // Understood in another spelling: the contract's type.
        QCOMPARE(o.value(QLatin1String("timeout")), QJsonValue(90));
        QCOMPARE(o.value(QLatin1String("keepalive")), QJsonValue(true));
        // Not understood, or a text the save would trim: as read.
        QCOMPARE(o.value(QLatin1String("server_signature")), QJsonValue(QStringLiteral("talvez")));
        QCOMPARE(o.value(QLatin1String("server_admin")), QJsonValue(QStringLiteral(" a@b.c ")));
        QVERIFY(!o.contains(QLatin1String("vhosts")));
        c.timeout = 120;
        c.keepalive = false;
        QVERIFY(!web::opcoesSemMudanca(lida, c));
        o = web::objetoDasOpcoes(c);
        QCOMPARE(o.value(QLatin1String("timeout")), QJsonValue(120));
        QCOMPARE(o.value(QLatin1String("keepalive")), QJsonValue(false));
        QCOMPARE(o.value(QLatin1String("server_signature")), QJsonValue(QStringLiteral("talvez")));
    }

    // A stored site: the port and flags written as text go back as numbers
    // and booleans of the same value; what the user edits goes as edited.
    void siteLidoSemToque()
    {
        const web::Site lido = web::lerSite(chkWeb::json(R"({"id":"4","server_name":"loja.exemplo.com.br",
            "document_root":"/usr/local/www/loja/","port":"8081","php_enabled":"0","enabled":"no",
            "allow_override":"None","comment":" loja "})"));
        QCOMPARE(lido.port, 8081);
        QVERIFY(!lido.php_enabled && !lido.enabled);
        web::Site s = lido;
        QVERIFY(web::siteSemMudanca(lido, s));
        QJsonObject o = web::objetoDoSite(s);
        QCOMPARE(o.value(QLatin1String("id")), QJsonValue(4));
        QCOMPARE(o.value(QLatin1String("port")), QJsonValue(8081));
        QCOMPARE(o.value(QLatin1String("php_enabled")), QJsonValue(false));
        QCOMPARE(o.value(QLatin1String("enabled")), QJsonValue(false));
        QCOMPARE(o.value(QLatin1String("document_root")), QJsonValue(QStringLiteral("/usr/local/www/loja/")));
        QCOMPARE(o.value(QLatin1String("comment")), QJsonValue(QStringLiteral(" loja ")));
        s.comment = QStringLiteral("loja nova ");
        QVERIFY(!web::siteSemMudanca(lido, s));
        o = web::objetoDoSite(s);
        QCOMPARE(o.value(QLatin1String("comment")), QJsonValue(QStringLiteral("loja nova")));
        QCOMPARE(o.value(QLatin1String("port")), QJsonValue(8081));
        QCOMPARE(o.value(QLatin1String("enabled")), QJsonValue(false));
        // A new site is always sent.
        QVERIFY(!web::siteSemMudanca(web::Site(), web::Site()));
    }

    void validadores_data()
    {
        QTest::addColumn<QString>("validador");
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<QString>("mensagem");
        const QString invalido = QStringLiteral("Nome inválido — use algo como exemplo.com.br, sem espaços.");
        QTest::newRow("nome certo") << "nome"
                                    << " exemplo.com.br "
                                    << "";
        QTest::newRow("nome vazio") << "nome"
                                    << ""
                                    << "Informe o nome do site.";
        QTest::newRow("nome com espaço") << "nome"
                                         << "meu site" << invalido;
        QTest::newRow("nome curinga")
            << "nome"
            << "*.exemplo.com.br"
            << "O nome do site não pode ter \"*\". O servidor web recusaria a configuração inteira, e nenhum site — "
               "nem "
               "os outros — seria publicado. Ponha o nome exato aqui (ex.: exemplo.com.br) e use o campo de APELIDOS "
               "para o curinga (ex.: *.exemplo.com.br).";
        QTest::newRow("nome do painel") << "nome"
                                        << "ZUNA-PAINEL"
                                        << "Este nome pertence ao painel de administração do Zuna. Escolha outro nome "
                                           "para o site.";

        QTest::newRow("apelidos vazios") << "apelidos"
                                         << "  "
                                         << "";
        QTest::newRow("apelido curinga") << "apelidos"
                                         << "*.exemplo.com.br www.exemplo.com.br"
                                         << "";
        QTest::newRow("apelidos com vírgula") << "apelidos"
                                              << "a.com, b.com"
                                              << "Apelido inválido: \"a.com,\". Separe os apelidos por espaço.";

        const QString painel = QStringLiteral(
            "Esta pasta é do painel de administração do Zuna e não pode virar um site: os arquivos de configuração do "
            "equipamento ficariam abertos para download. Use outra pasta, por exemplo /usr/local/www/nome-do-site.");
        const QString contem = QStringLiteral("Esta pasta CONTÉM a pasta do painel do Zuna — publicar o site aqui "
                                              "exporia o painel junto. Escolha uma pasta só do site (ex.: "
                                              "/usr/local/www/nome-do-site).");
        const QString raiz = QStringLiteral("Publicar a raiz do sistema (\"/\") entregaria pela web tudo que estiver "
                                            "legível no equipamento. Escolha a pasta do site.");
        const QString sistema = QStringLiteral("%1 é uma pasta do sistema (fica dentro de %2) e não pode virar site: o "
                                               "conteúdo dela passaria a ser baixável pela web. Use a pasta do site, "
                                               "por exemplo /usr/local/www/nome-do-site.");
        QTest::newRow("pasta certa") << "pasta"
                                     << "/usr/local/www/loja"
                                     << "";
        QTest::newRow("pasta vazia") << "pasta"
                                     << " "
                                     << "Informe a pasta do site.";
        QTest::newRow("pasta relativa") << "pasta"
                                        << "usr/local/www/site"
                                        << "A pasta precisa ser o caminho completo, começando com /.";
        QTest::newRow("pasta com espaço") << "pasta"
                                          << "/srv/meu site"
                                          << "A pasta tem caracteres que não servem — use apenas letras, números, "
                                             "ponto, traço e barra.";
        QTest::newRow("painel com barra") << "pasta"
                                          << "/usr/local/www/zuna/" << painel;
        QTest::newRow("dentro do painel") << "pasta"
                                          << "/usr/local/www/zuna/img" << painel;
        QTest::newRow("painel por barra dupla") << "pasta"
                                                << "/usr/local/www//zuna" << painel;
        QTest::newRow("painel por ponto") << "pasta"
                                          << "/usr/local/./www/zuna" << painel;
        QTest::newRow("painel por volta") << "pasta"
                                          << "/usr/local/www/site/../zuna" << painel;
        QTest::newRow("painel2") << "pasta"
                                 << "/usr/local/www/zuna2"
                                 << "";
        QTest::newRow("contém o painel") << "pasta"
                                         << "/usr/local/www" << contem;
        QTest::newRow("usr") << "pasta"
                             << "/usr" << contem;
        QTest::newRow("contém por volta") << "pasta"
                                          << "/usr/local/www/site/.." << contem;
        QTest::newRow("raiz") << "pasta"
                              << "/" << raiz;
        QTest::newRow("barra dupla é raiz") << "pasta"
                                            << "//" << raiz;
        QTest::newRow("sobe até a raiz") << "pasta"
                                         << "/srv/../.." << raiz;
        QTest::newRow("etc") << "pasta"
                             << "/etc" << sistema.arg("/etc", "/etc");
        QTest::newRow("dentro de etc") << "pasta"
                                       << "/etc/site/" << sistema.arg("/etc/site", "/etc");
        QTest::newRow("etc por volta") << "pasta"
                                       << "/usr/local/www/x/../../../../etc" << sistema.arg("/etc", "/etc");
        QTest::newRow("etc por barra dupla") << "pasta"
                                             << "//etc" << sistema.arg("/etc", "/etc");
        QTest::newRow("usr/local/etc") << "pasta"
                                       << "/usr/local/etc/www" << sistema.arg("/usr/local/etc/www", "/usr/local/etc");
        QTest::newRow("var/db") << "pasta"
                                << "/var/db/x" << sistema.arg("/var/db/x", "/var/db");
        QTest::newRow("var/dbx") << "pasta"
                                 << "/var/dbx"
                                 << "";
        QTest::newRow("etcetera") << "pasta"
                                  << "/etcetera"
                                  << "";
        QTest::newRow("dev") << "pasta"
                             << "/dev" << sistema.arg("/dev", "/dev");
        const QString contemSistema = QStringLiteral("%1 contém uma pasta do sistema (%2) e não pode virar site: o "
                                                     "conteúdo dela passaria a ser baixável pela web. Use a pasta do "
                                                     "site, por exemplo /usr/local/www/nome-do-site.");
        QTest::newRow("var contém var/db") << "pasta"
                                           << "/var" << contemSistema.arg("/var", "/var/db");
        QTest::newRow("var por volta") << "pasta"
                                       << "/var/www/.." << contemSistema.arg("/var", "/var/db");
        QTest::newRow("var/www") << "pasta"
                                 << "/var/www/site"
                                 << "";

        QTest::newRow("porta 80") << "porta"
                                  << " 80 "
                                  << "";
        QTest::newRow("porta vazia") << "porta"
                                     << ""
                                     << "Informe a porta.";
        QTest::newRow("porta 0") << "porta"
                                 << "0"
                                 << "A porta precisa ficar entre 1 e 65535.";
        QTest::newRow("porta 65536") << "porta"
                                     << "65536"
                                     << "A porta precisa ficar entre 1 e 65535.";
        QTest::newRow("porta do painel") << "porta"
                                         << " 8080 "
                                         << "A porta 8080 é só do painel de administração do Zuna. Um site aqui "
                                            "disputaria o atendimento com ele.";

        QTest::newRow("comentário vazio") << "comentario"
                                          << ""
                                          << "";
        QTest::newRow("comentário de 200") << "comentario" << QString(200, QLatin1Char('x')) << "";
        QTest::newRow("comentário de 201")
            << "comentario" << QString(201, QLatin1Char('x')) << "O comentário passa de 200 letras.";
        QTest::newRow("comentário em duas linhas") << "comentario"
                                                   << "a\n# Include /etc"
                                                   << "Comentário: sem quebra de linha nem caractere de controle.";

        QTest::newRow("servidor vazio") << "servidor"
                                        << ""
                                        << "";
        QTest::newRow("servidor curinga") << "servidor"
                                          << "*.exemplo.com.br"
                                          << "";
        QTest::newRow("servidor com espaço") << "servidor"
                                             << "meu servidor"
                                             << "Nome inválido — use algo como servidor.exemplo.com.br, sem espaços.";

        QTest::newRow("e-mail vazio") << "email"
                                      << ""
                                      << "";
        QTest::newRow("e-mail sem arroba") << "email"
                                           << "admin"
                                           << "";
        QTest::newRow("e-mail com espaço") << "email"
                                           << "ad min@x.com"
                                           << "O e-mail tem um caractere que não serve: \" \".";
        QTest::newRow("e-mail com exclamação") << "email"
                                               << "a!b@x.com"
                                               << "O e-mail tem um caractere que não serve: \"!\".";

        QTest::newRow("tempo 1") << "tempo"
                                 << "1"
                                 << "";
        QTest::newRow("tempo 3600") << "tempo"
                                    << " 3600 "
                                    << "";
        QTest::newRow("tempo vazio") << "tempo"
                                     << ""
                                     << "Informe o tempo limite.";
        QTest::newRow("tempo 0") << "tempo"
                                 << "0"
                                 << "O tempo limite precisa ficar entre 1 e 3600 segundos.";
        QTest::newRow("tempo 3601") << "tempo"
                                    << "3601"
                                    << "O tempo limite precisa ficar entre 1 e 3600 segundos.";
    }
    void validadores()
    {
        QFETCH(QString, validador);
        QFETCH(QString, entrada);
        QString erro;
        if (validador == QLatin1String("nome"))
            erro = web::validarNomeDoSite(entrada);
        else if (validador == QLatin1String("apelidos"))
            erro = web::validarApelidos(entrada);
        else if (validador == QLatin1String("pasta"))
            erro = web::validarPastaDoSite(entrada);
        else if (validador == QLatin1String("porta"))
            erro = web::validarPortaDoSite(entrada);
        else if (validador == QLatin1String("comentario"))
            erro = web::validarComentario(entrada);
        else if (validador == QLatin1String("servidor"))
            erro = web::validarNomeDoServidor(entrada);
        else if (validador == QLatin1String("email"))
            erro = web::validarEmail(entrada);
        else
            erro = web::validarTempoLimite(entrada);
        QTEST(erro, "mensagem");
    }

    void siteRepetido()
    {
        web::Site a;
        a.id = 1;
        a.server_name = QStringLiteral("exemplo.com.br");
        a.port = 80;
        web::Site b;
        b.id = 2;
        b.server_name = QStringLiteral("loja.com.br");
        b.port = 443;
        web::Site candidato = a;
        QVERIFY(web::validarSiteRepetido({a, b}, candidato).isEmpty()); // the site itself
        candidato.id = 0;
        candidato.server_name = QStringLiteral(" EXEMPLO.com.br ");
        QCOMPARE(web::validarSiteRepetido({a, b}, candidato),
                 QStringLiteral("Já existe um site chamado EXEMPLO.com.br na porta 80."));
        candidato.port = 8000;
        QVERIFY(web::validarSiteRepetido({a, b}, candidato).isEmpty());
        candidato.id = 2; // another site renamed onto the first
        candidato.port = 80;
        QVERIFY(!web::validarSiteRepetido({a, b}, candidato).isEmpty());
    }
};

ZUNA_TESTE_GUILESS_MAIN(tst_web_checagens, TesteWebChecagens)
#include "tst_web_checagens.moc"
