// The watchdog module's pure parts: reading the board, the test
// description, the checks, the warnings and the minute texts.
#include "links/Watchdog.h"

#include <QJsonDocument>
#include <QTest>
#include "principal/RegistroDeTestes.h"

namespace wd = zuna::dominio::watchdog;


class TesteWatchdog : public QObject {
    Q_OBJECT

private slots:
    void lerQuadro_data()
    {
        QTest::addColumn<QByteArray>("dados");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("vazio") << QByteArray("{}") << "parado";
        QTest::newRow("ids ruins ficam de fora")
            << QByteArray(R"({"daemon_running":true,"monitores":[{"id":5,"name":"a"},{"id":"","name":"b"},
                             {"name":"c"},7,{"id":"x","name":"d"}]})")
            << "rodando | x d 0 5 3 1";
        QTest::newRow("enabled 0 ou texto: desligado, como dizem")
            << QByteArray(R"({"monitores":[{"id":"a","enabled":0},{"id":"b","enabled":"false"},
                             {"id":"c","enabled":false}]})")
            << "parado | a  0 5 3 0 | b  0 5 3 0 | c  0 5 3 0";
        QTest::newRow("porta texto e intervalo 2.5")
            << QByteArray(R"({"monitores":[{"id":"a","port":"http","check_interval":2.5,"num_tests":4}]})")
            << "parado | a  0 5 4 1";
        QTest::newRow("números em texto")
            << QByteArray(R"({"monitores":[{"id":"a","port":"8080","check_interval":"10","num_tests":" 4 "}]})")
            << "parado | a  8080 10 4 1";
        QTest::newRow("daemon_running como texto") << QByteArray(R"({"daemon_running":"true"})") << "rodando";
    }

    void lerQuadro()
    {
        QFETCH(QByteArray, dados);
        QFETCH(QString, esperado);
        const wd::Quadro q = wd::lerQuadro(QJsonDocument::fromJson(dados).object());
        QStringList partes{q.daemon_running ? QStringLiteral("rodando") : QStringLiteral("parado")};
        for (const wd::Monitor& m : q.monitores)
            partes << QStringLiteral("%1 %2 %3 %4 %5 %6")
                          .arg(m.id, m.name)
                          .arg(m.port)
                          .arg(m.check_interval)
                          .arg(m.num_tests)
                          .arg(m.enabled ? 1 : 0);
        QCOMPARE(partes.join(QStringLiteral(" | ")), esperado);
    }

    void descricaoDoTeste_data()
    {
        QTest::addColumn<QByteArray>("dados");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("tcp 22") << QByteArray(R"({"target":"10.0.0.1","protocol":"tcp","port":22})")
                                << "10.0.0.1 por tcp, porta 22";
        QTest::newRow("porta 0") << QByteArray(R"({"target":"10.0.0.1","protocol":"icmp","port":0})")
                                 << "10.0.0.1 por icmp";
        QTest::newRow("sem protocolo") << QByteArray(R"({"target":"a","protocol":"","port":"80"})") << "a";
        QTest::newRow("nada") << QByteArray("{}") << "";
    }

    void descricaoDoTeste()
    {
        QFETCH(QByteArray, dados);
        QFETCH(QString, esperado);
        QCOMPARE(wd::descricaoDoTeste(QJsonDocument::fromJson(dados).object()), esperado);
    }

    void checagens_data()
    {
        QTest::addColumn<QString>("qual");
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QString>("esperado");
        const QString alvoRuim = QStringLiteral("Use um IPv4 (ex.: 8.8.8.8) ou um nome (ex.: www.google.com).");
        QTest::newRow("nome 60") << "nome" << QString(60, 'a') << "" << "";
        QTest::newRow("nome 61") << "nome" << QString(61, 'a') << "" << "O nome tem no máximo 60 caracteres.";
        QTest::newRow("nome com tab") << "nome" << "a\tb" << "" << "Nome: sem quebra de linha nem caractere de controle.";
        QTest::newRow("nome com tab nas pontas") << "nome" << "\tab\t" << "" << "";
        QTest::newRow("nome vazio") << "nome" << "  " << "" << "Dê um nome ao monitor.";
        QTest::newRow("alvo IP") << "alvo" << "192.168.0.1" << "" << "";
        QTest::newRow("alvo nome") << "alvo" << "intranet" << "" << "";
        QTest::newRow("alvo 300 como nome") << "alvo" << "300.1.1.1" << "" << "";
        QTest::newRow("alvo hífen no começo") << "alvo" << "-a" << "" << alvoRuim;
        QTest::newRow("alvo hífen no fim") << "alvo" << "a-" << "" << alvoRuim;
        QTest::newRow("alvo com branco") << "alvo" << "a b" << "" << alvoRuim;
        QTest::newRow("alvo vazio") << "alvo" << "" << "" << "Escreva o alvo (um IP ou um nome).";
        QTest::newRow("tcp vazio") << "porta" << "tcp" << "" << "No TCP a porta é obrigatória (1 a 65535).";
        QTest::newRow("tcp 65536") << "porta" << "tcp" << "65536" << "No TCP a porta é obrigatória (1 a 65535).";
        QTest::newRow("tcp 22") << "porta" << "tcp" << " 22 " << "";
        QTest::newRow("http vazio") << "porta" << "http" << "" << "";
        QTest::newRow("https 0") << "porta" << "https" << "0" << "A porta vai de 1 a 65535 (vazio usa 443).";
        QTest::newRow("icmp letras") << "porta" << "icmp" << "abc" << "";
        QTest::newRow("outro protocolo") << "porta" << "udp" << "x" << "A porta vai de 1 a 65535 (vazio usa 0).";
        QTest::newRow("intervalo 1440") << "intervalo" << "1440" << "" << "";
        QTest::newRow("intervalo 1441") << "intervalo" << "1441" << "" << "O intervalo vai de 1 a 1440 minutos (1 dia).";
        QTest::newRow("intervalo vazio") << "intervalo" << "" << "" << "O intervalo vai de 1 a 1440 minutos (1 dia).";
        QTest::newRow("testes 20") << "testes" << "20" << "" << "";
        QTest::newRow("testes 0") << "testes" << "0" << "" << "O número de testes vai de 1 a 20.";
    }

    void checagens()
    {
        QFETCH(QString, qual);
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(QString, esperado);
        QString r;
        if (qual == QLatin1String("nome"))
            r = wd::validarNome(a);
        else if (qual == QLatin1String("alvo"))
            r = wd::validarAlvo(a);
        else if (qual == QLatin1String("porta"))
            r = wd::validarPorta(a, b);
        else if (qual == QLatin1String("intervalo"))
            r = wd::validarIntervalo(a);
        else
            r = wd::validarTestes(a);
        QCOMPARE(r, esperado);
    }

    void alvoPublico_data()
    {
        QTest::addColumn<QString>("alvo");
        QTest::addColumn<QString>("acao");
        QTest::addColumn<bool>("avisa");
        QTest::newRow("público, reboot") << "203.0.113.5" << "reboot" << true;
        QTest::newRow("público, log") << "203.0.113.5" << "log" << false;
        QTest::newRow("10.") << "10.1.1.1" << "reboot" << false;
        QTest::newRow("127.") << "127.0.0.1" << "reboot" << false;
        QTest::newRow("192.168.") << "192.168.1.1" << "reboot" << false;
        QTest::newRow("172.16") << "172.16.0.1" << "restart_net" << false;
        QTest::newRow("172.31") << "172.31.0.1" << "restart_net" << false;
        QTest::newRow("172.15") << "172.15.0.1" << "restart_net" << true;
        QTest::newRow("172.32") << "172.32.0.1" << "restart_net" << true;
        QTest::newRow("sem ponto") << "intranet" << "reboot" << false;
        QTest::newRow("nome com ponto") << "www.<b>x</b>.com" << "reboot" << true;
        QTest::newRow("vazio") << "  " << "reboot" << false;
    }

    void alvoPublico()
    {
        QFETCH(QString, alvo);
        QFETCH(QString, acao);
        QFETCH(bool, avisa);
        const QString r = wd::avisoDeAlvoPublico(alvo, acao);
        QCOMPARE(!r.isEmpty(), avisa);
        if (avisa)
            QVERIFY(r.contains(QStringLiteral("<b>%1</b>").arg(alvo.trimmed().toHtmlEscaped())));
    }

    void formatarMinutos_data()
    {
        QTest::addColumn<qint64>("minutos");
        QTest::addColumn<QString>("texto");
        QTest::newRow("0") << qint64(0) << "0 min";
        QTest::newRow("15") << qint64(15) << "15 min";
        QTest::newRow("59") << qint64(59) << "59 min";
        QTest::newRow("60") << qint64(60) << "1 h";
        QTest::newRow("90") << qint64(90) << "1 h 30 min";
        QTest::newRow("1440") << qint64(1440) << "24 h";
        QTest::newRow("1440 × 20") << qint64(28800) << "480 h";
        // The product of two typed numbers can pass 32 bits.
        QTest::newRow("enorme") << qint64(2147483647) * 3 << "107374182 h 21 min";
    }

    void formatarMinutos()
    {
        QFETCH(qint64, minutos);
        QFETCH(QString, texto);
        QCOMPARE(wd::formatarMinutos(minutos), texto);
    }

    void tabelas()
    {
        QCOMPARE(wd::portaPadrao(QStringLiteral("https")), 443);
        QCOMPARE(wd::portaPadrao(QStringLiteral("http")), 80);
        QCOMPARE(wd::portaPadrao(QStringLiteral("HTTP")), 0);
        QVERIFY(wd::acaoDestrutiva(QStringLiteral("reboot")));
        QVERIFY(wd::acaoDestrutiva(QStringLiteral("restart_net")));
        QVERIFY(!wd::acaoDestrutiva(QStringLiteral("log")));
        QVERIFY(wd::avisoDaAcao(QStringLiteral("log")).isEmpty());
        QVERIFY(wd::avisoDaAcao(QStringLiteral("reboot")).contains(QStringLiteral("<b>REINICIA O EQUIPAMENTO</b>")));
        QCOMPARE(wd::protocolos().size(), 4);
        QCOMPARE(wd::acoes().at(2).first, QStringLiteral("reboot"));
    }
};

ZUNA_TESTE_GUILESS_MAIN(tst_watchdog, TesteWatchdog)
#include "tst_watchdog.moc"
