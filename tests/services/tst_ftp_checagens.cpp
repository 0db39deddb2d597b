// The FTP module's pure rules: the readers, the object a save sends, the
// eight validators and the firewall hint.
#include "services/Ftp.h"

#include "principal/RegistroDeTestes.h"
#include <QJsonDocument>
#include <QTest>

namespace ftp = zuna::dominio::ftp;

namespace chkFtp {

QJsonObject json(const char* texto)
{
    QJsonParseError erro{};
    const QJsonDocument d = QJsonDocument::fromJson(QByteArray(texto), &erro);
    if (erro.error != QJsonParseError::NoError)
        qFatal("fixture JSON: %s", qPrintable(erro.errorString()));
    return d.object();
}

} // namespace chkFtp

class TesteFtpChecagens : public QObject {
    Q_OBJECT
private slots:
    void leituraDaConfiguracao_data()
    {
        QTest::addColumn<QByteArray>("dados");
        QTest::addColumn<bool>("valido");
        QTest::addColumn<int>("porta");
        QTest::addColumn<QString>("raiz");
        QTest::addColumn<int>("passivaMin");
        QTest::addColumn<bool>("root");
        QTest::newRow("vazio") << QByteArray("{}") << false << 21 << "~" << 0 << false;
        QTest::newRow("raiz em branco") << QByteArray(R"({"default_root":"   "})") << true << 21 << "~" << 0 << false;
        QTest::newRow("raiz com brancos")
            << QByteArray(R"({"default_root":" /srv/ftp "})") << true << 21 << "/srv/ftp" << 0 << false;
        QTest::newRow("porta em texto") << QByteArray(R"({"port":"2121","passive_ports_min":"49152"})") << true
                                        << 2121 << "~" << 49152 << false;
        QTest::newRow("porta que não se entende") << QByteArray(R"({"port":"vinte e um"})")
                                                  << true << 21 << "~" << 0 << false;
        // A flag that says neither yes nor no: the configuration is unread.
        QTest::newRow("flag que não se entende") << QByteArray(R"({"port":2121,"root_login":"talvez"})") << false
                                                 << 2121 << "~" << 0 << false;
        QTest::newRow("tipos certos") << QByteArray(R"({"port":2121,"passive_ports_min":49152,"root_login":true})")
                                      << true << 2121 << "~" << 49152 << true;
        QTest::newRow("booleano em texto") << QByteArray(R"({"root_login":"Yes"})") << true << 21 << "~" << 0 << true;
    }
    void leituraDaConfiguracao()
    {
        QFETCH(QByteArray, dados);
        const ftp::Configuracao c = ftp::lerConfiguracao(chkFtp::json(dados.constData()));
        QTEST(c.valido, "valido");
        QTEST(c.port, "porta");
        QTEST(c.default_root, "raiz");
        QTEST(c.passive_ports_min, "passivaMin");
        QTEST(c.root_login, "root");
        QCOMPARE(c.max_clients, 10);
        QCOMPARE(c.max_instances, 30);
    }

    void leituraDasContas()
    {
        const QList<ftp::Conta> contas = ftp::lerContas(chkFtp::json(R"({"usuarios":[
            {"username":"ana","home":"/home/ana","shell":"/usr/sbin/nologin","is_zuna_ftp":true},
            {"username":""},
            7,
            {"username":"root","shell":"/bin/csh","protegido":true,"motivo":"<b>não</b>"},
            {"username":"x","shell":""},
            {"username":"y","shell":"/usr/sbin/NOLOGIN","is_zuna_ftp":"não","protegido":"on"},
            {"username":"z","is_zuna_ftp":"talvez"}]})"));
        QCOMPARE(contas.size(), 4);
        // No name, no object, a flag that says neither: left out and counted.
        QCOMPARE(ftp::lerContas(chkFtp::json(R"({"usuarios":[
            {"username":"ana"},{"username":""},7,{"username":"z","is_zuna_ftp":"talvez"}]})")).ilegiveis,
                 qsizetype(3));
        QCOMPARE(contas.at(0).username, QStringLiteral("ana"));
        QVERIFY(!contas.at(0).acessoSsh);
        QVERIFY(contas.at(0).is_zuna_ftp);
        QVERIFY(contas.at(1).acessoSsh);
        QVERIFY(contas.at(1).protegido);
        QCOMPARE(contas.at(1).motivo, QStringLiteral("<b>não</b>"));
        QVERIFY(contas.at(2).acessoSsh); // an empty shell counts as SSH
        QVERIFY(contas.at(3).acessoSsh); // the search is case-sensitive
        QVERIFY(!contas.at(3).is_zuna_ftp);
        QVERIFY(contas.at(3).protegido);
        QVERIFY(ftp::lerContas(chkFtp::json(R"({"usuarios":{}})")).isEmpty());
    }

    void leituraDasSessoesERegistros()
    {
        const QList<ftp::SessaoDeFtp> s = ftp::lerSessoes(chkFtp::json(
            R"({"sessoes":[{"pid":12,"user":"ana","host":"10.0.0.2","status":"RETR","idle":"1s","file":"a.txt"},
                           {},
                           {"pid":"13","user":5},
                           {"pid":"treze"}]})"));
        QCOMPARE(s.size(), 4);
        QCOMPARE(s.at(0).pid, 12);
        QCOMPARE(s.at(0).file, QStringLiteral("a.txt"));
        QCOMPARE(s.at(2).pid, 13);
        QCOMPARE(s.at(3).pid, 0);
        QVERIFY(s.at(2).user.isEmpty());
        QCOMPARE(ftp::lerRegistros(chkFtp::json(R"({"linhas":["a <b>",3,null,"c & d"]})")),
                 (QStringList{"a <b>", "c & d"}));
        QVERIFY(ftp::lerRegistros(QJsonObject()).isEmpty());
    }

    void objetoSalvo()
    {
        ftp::Configuracao c;
        c.valido = true;
        c.server_name = QStringLiteral("  Meu FTP ");
        c.umask = QStringLiteral(" 022 ");
        c.masquerade_address = QStringLiteral(" 203.0.113.7 ");
        c.default_root = QStringLiteral("   ");
        c.timeout_no_transfer = 900;
        const QJsonObject o = ftp::objetoDaConfiguracao(c);
        QCOMPARE(o.size(), 15);
        QCOMPARE(o.value(QLatin1String("server_name")), QJsonValue(QStringLiteral("Meu FTP")));
        QCOMPARE(o.value(QLatin1String("umask")), QJsonValue(QStringLiteral("022")));
        QCOMPARE(o.value(QLatin1String("masquerade_address")), QJsonValue(QStringLiteral("203.0.113.7")));
        QCOMPARE(o.value(QLatin1String("default_root")), QJsonValue(QStringLiteral("~")));
        QCOMPARE(o.value(QLatin1String("timeout_no_transfer")), QJsonValue(900));
        QCOMPARE(o.value(QLatin1String("port")), QJsonValue(21));
        QCOMPARE(o.value(QLatin1String("use_ipv6")), QJsonValue(false));
        QVERIFY(!o.contains(QLatin1String("valido")));
        c.default_root = QStringLiteral(" /srv/ftp ");
        QCOMPARE(ftp::objetoDaConfiguracao(c).value(QLatin1String("default_root")),
                 QJsonValue(QStringLiteral("/srv/ftp")));
    }

    // A port stored as text goes back as text unless the field was edited.
    void tiposIlegiveisVoltamComoLidos()
    {
        const ftp::Configuracao lida = ftp::lerConfiguracao(chkFtp::json(
            R"({"port":"2121","max_clients":20,"umask":22,"use_ipv6":"off","max_instances":"muitos"})"));
        ftp::Configuracao c = lida;
        QCOMPARE(c.port, 2121);
        QVERIFY(ftp::configuracaoSemMudanca(lida, c));
        // Understood in another spelling: the contract's type; not understood: as read.
        QCOMPARE(ftp::objetoDaConfiguracao(c).value(QLatin1String("port")), QJsonValue(2121));
        QCOMPARE(ftp::objetoDaConfiguracao(c).value(QLatin1String("use_ipv6")), QJsonValue(false));
        QCOMPARE(ftp::objetoDaConfiguracao(c).value(QLatin1String("umask")), QJsonValue(22));
        QCOMPARE(ftp::objetoDaConfiguracao(c).value(QLatin1String("max_instances")),
                 QJsonValue(QStringLiteral("muitos")));
        QCOMPARE(ftp::objetoDaConfiguracao(c).value(QLatin1String("max_clients")), QJsonValue(20));
        c.port = 2200;
        c.umask = QStringLiteral("027");
        QVERIFY(!ftp::configuracaoSemMudanca(lida, c));
        QCOMPARE(ftp::objetoDaConfiguracao(c).value(QLatin1String("port")), QJsonValue(2200));
        QCOMPARE(ftp::objetoDaConfiguracao(c).value(QLatin1String("umask")), QJsonValue(QStringLiteral("027")));
        QCOMPARE(ftp::objetoDaConfiguracao(c).value(QLatin1String("max_instances")),
                 QJsonValue(QStringLiteral("muitos")));
    }

    void validadores_data()
    {
        QTest::addColumn<QString>("validador");
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QString>("mensagem");
        const QString conta = QStringLiteral("O nome da conta só aceita letras, números, _ e -. Encontrei \"%1\".");
        QTest::newRow("conta com brancos") << "conta"
                                           << " ana_1 "
                                           << ""
                                           << "";
        QTest::newRow("conta vazia") << "conta"
                                     << "  "
                                     << ""
                                     << "Informe o nome da conta.";
        QTest::newRow("conta acentuada") << "conta"
                                         << "joão"
                                         << "" << conta.arg("ã");
        QTest::newRow("conta com ponto") << "conta"
                                         << "a.b"
                                         << "" << conta.arg(".");

        QTest::newRow("senha com brancos") << "senha"
                                           << " s3nh@ "
                                           << ""
                                           << "";
        QTest::newRow("senha vazia") << "senha"
                                     << ""
                                     << ""
                                     << "Informe a senha.";
        QTest::newRow("senha com tabulação") << "senha"
                                             << "a\tb"
                                             << ""
                                             << "A senha tem um caractere de controle que não serve.";
        QTest::newRow("senha com DEL") << "senha" << QString(QChar(127)) << ""
                                       << "A senha tem um caractere de controle que não serve.";

        const QString porta = QStringLiteral("A porta vai de 1 a 65535.");
        QTest::newRow("porta com brancos") << "porta"
                                           << " 21 "
                                           << ""
                                           << "";
        QTest::newRow("porta vazia") << "porta"
                                     << ""
                                     << "" << porta;
        QTest::newRow("porta 0") << "porta"
                                 << "0"
                                 << "" << porta;
        QTest::newRow("porta 65536") << "porta"
                                     << "65536"
                                     << "" << porta;
        QTest::newRow("porta texto") << "porta"
                                     << "ftp"
                                     << "" << porta;

        QTest::newRow("umask vazia") << "umask"
                                     << ""
                                     << ""
                                     << "";
        QTest::newRow("umask 0022") << "umask"
                                    << "0022"
                                    << ""
                                    << "";
        QTest::newRow("umask 22") << "umask"
                                  << "22"
                                  << ""
                                  << "A máscara tem 3 ou 4 dígitos (por exemplo 022).";
        QTest::newRow("umask 028") << "umask"
                                   << "028"
                                   << ""
                                   << "Cada dígito da máscara vai de 0 a 7.";

        const QString comeco = QStringLiteral("O caminho precisa começar com / (ou ser ~, a casa de cada conta).");
        QTest::newRow("raiz ~") << "raiz"
                                << "~"
                                << ""
                                << "";
        QTest::newRow("raiz ~/") << "raiz"
                                 << "~/publico"
                                 << ""
                                 << "";
        QTest::newRow("raiz absoluta") << "raiz"
                                       << "/var/ftp/publico"
                                       << ""
                                       << "";
        QTest::newRow("raiz vazia") << "raiz"
                                    << " "
                                    << ""
                                    << "Informe a pasta — use ~ para prender cada conta na casa dela.";
        QTest::newRow("raiz ~x") << "raiz"
                                 << "~x"
                                 << "" << comeco;
        QTest::newRow("raiz relativa") << "raiz"
                                       << "var/ftp"
                                       << "" << comeco;
        QTest::newRow("raiz com espaço")
            << "raiz"
            << "/var/meu ftp"
            << ""
            << "Use ~ ou um caminho com letras, números, ponto, barra, traço e sublinhado.";
        QTest::newRow("raiz longa") << "raiz" << QLatin1Char('/') + QString(200, QLatin1Char('a')) << ""
                                    << "O caminho é longo demais.";

        QTest::newRow("quantidade 1") << "quantidade"
                                      << "1"
                                      << "Máximo de conexões"
                                      << "";
        QTest::newRow("quantidade 10000") << "quantidade"
                                          << "10000"
                                          << "Máximo de conexões"
                                          << "";
        QTest::newRow("quantidade 0") << "quantidade"
                                      << "0"
                                      << "Máximo de processos"
                                      << "Máximo de processos: use um número de 1 a 10000.";
        QTest::newRow("quantidade vazia") << "quantidade"
                                          << ""
                                          << "Máximo de conexões"
                                          << "Máximo de conexões: use um número de 1 a 10000.";

        const QString tempo = QStringLiteral("O tempo vai de 0 (sem limite) a 86400 segundos.");
        QTest::newRow("tempo vazio") << "tempo"
                                     << ""
                                     << ""
                                     << "";
        QTest::newRow("tempo 0") << "tempo"
                                 << "0"
                                 << ""
                                 << "";
        QTest::newRow("tempo 86400") << "tempo"
                                     << "86400"
                                     << ""
                                     << "";
        QTest::newRow("tempo 86401") << "tempo"
                                     << "86401"
                                     << "" << tempo;
        QTest::newRow("tempo negativo") << "tempo"
                                        << "-1"
                                        << "" << tempo;

        const QString poucas = QStringLiteral("A faixa tem só %1 porta(s). Cada arquivo em transferência ocupa uma, e "
                                              "elas demoram a ser liberadas — deixe pelo menos 50.");
        QTest::newRow("faixa vazia") << "faixa"
                                     << " "
                                     << ""
                                     << "";
        QTest::newRow("faixa sem fim") << "faixa"
                                       << "60000"
                                       << ""
                                       << "Informe as duas pontas da faixa, ou deixe as duas vazias.";
        QTest::newRow("faixa de 49") << "faixa"
                                     << "60000"
                                     << "60048" << poucas.arg(49);
        QTest::newRow("faixa de 50") << "faixa"
                                     << "60000"
                                     << "60049"
                                     << "";
        QTest::newRow("faixa abaixo de 1024")
            << "faixa"
            << "1000"
            << "1100"
            << "Use portas acima de 1024: abaixo disso são as dos serviços do sistema.";
        QTest::newRow("faixa em 1024") << "faixa"
                                       << "1024"
                                       << "1073"
                                       << "";
        QTest::newRow("início fora") << "faixa"
                                     << "70000"
                                     << "70100"
                                     << "Porta inicial: A porta vai de 1 a 65535.";
        QTest::newRow("fim fora") << "faixa"
                                  << "60000"
                                  << "0"
                                  << "Porta final: A porta vai de 1 a 65535.";
        QTest::newRow("invertida") << "faixa"
                                   << "60100"
                                   << "60000"
                                   << "A porta final (60000) vem antes da inicial (60100).";
    }
    void validadores()
    {
        QFETCH(QString, validador);
        QFETCH(QString, a);
        QFETCH(QString, b);
        QString erro;
        if (validador == QLatin1String("conta"))
            erro = ftp::validarNomeDaConta(a);
        else if (validador == QLatin1String("senha"))
            erro = ftp::validarSenha(a);
        else if (validador == QLatin1String("porta"))
            erro = ftp::validarPorta(a);
        else if (validador == QLatin1String("umask"))
            erro = ftp::validarUmask(a);
        else if (validador == QLatin1String("raiz"))
            erro = ftp::validarPastaRaiz(a);
        else if (validador == QLatin1String("quantidade"))
            erro = ftp::validarQuantidade(a, b);
        else if (validador == QLatin1String("tempo"))
            erro = ftp::validarTempo(a);
        else
            erro = ftp::validarFaixaPassiva(a, b);
        QTEST(erro, "mensagem");
    }

    void dicaDeFirewall_data()
    {
        QTest::addColumn<int>("minimo");
        QTest::addColumn<int>("maximo");
        QTest::addColumn<bool>("comFaixa");
        QTest::newRow("sem faixa") << 0 << 0 << false;
        QTest::newRow("só o fim") << 0 << 50000 << false;
        QTest::newRow("negativa") << -1 << 50000 << false;
        QTest::newRow("com faixa") << 49152 << 50000 << true;
    }
    void dicaDeFirewall()
    {
        QFETCH(int, minimo);
        QFETCH(int, maximo);
        QFETCH(bool, comFaixa);
        ftp::Configuracao c;
        c.port = 2121;
        c.passive_ports_min = minimo;
        c.passive_ports_max = maximo;
        const QString dica = ftp::dicaDeFirewall(c);
        if (comFaixa)
            QCOMPARE(dica,
                     QStringLiteral("Libere no firewall as portas 49152 a 50000 (TCP), além da porta 2121. Sem "
                                    "isso o cliente conecta, entra, lista a pasta e trava ao baixar."));
        else
            QVERIFY(dica.startsWith(QStringLiteral("Sem faixa de portas declarada")));
    }
};

ZUNA_TESTE_GUILESS_MAIN(tst_ftp_checagens, TesteFtpChecagens)
#include "tst_ftp_checagens.moc"
