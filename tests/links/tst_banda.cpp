// The bandwidth module's pure parts: reading queues and traffic, the sent
// object, the rate grammar and the checks.
#include "links/Banda.h"

#include <QJsonDocument>
#include <QTest>
#include "principal/RegistroDeTestes.h"

namespace bd = zuna::dominio::banda;

namespace {

QJsonObject json(const char* texto)
{
    return QJsonDocument::fromJson(texto).object();
}

} // namespace

class TesteBanda : public QObject {
    Q_OBJECT

private slots:
    void lerFila_data()
    {
        QTest::addColumn<QByteArray>("dados");
        QTest::addColumn<QString>("esperado");   // id enabled priority queue_size plr
        QTest::newRow("vazio: padrões da leitura") << QByteArray("{}") << "0 0 8 50 0";
        QTest::newRow("plr 0.5") << QByteArray(R"({"id":2,"plr":0.5,"enabled":true})") << "2 1 8 50 0.5";
        QTest::newRow("plr texto") << QByteArray(R"({"id":2,"plr":"1e-3"})") << "2 0 8 50 1e-3";
        QTest::newRow("plr um quarto") << QByteArray(R"({"id":2,"plr":0.25})") << "2 0 8 50 0.25";
        QTest::newRow("id texto, prioridade fracionária, fila em texto")
            << QByteArray(R"({"id":"3","priority":2.5,"queue_size":"9"})") << "3 0 8 9 0";
        QTest::newRow("prioridade e atraso em texto")
            << QByteArray(R"({"id":4,"priority":" 3 ","delay":"5"})") << "4 0 3 50 0";
        QTest::newRow("enabled como número") << QByteArray(R"({"id":1,"enabled":1,"priority":9})") << "1 1 9 50 0";
    }

    void lerFila()
    {
        QFETCH(QByteArray, dados);
        QFETCH(QString, esperado);
        const bd::Fila f = bd::lerFila(QJsonDocument::fromJson(dados).object());
        QCOMPARE(QStringLiteral("%1 %2 %3 %4 %5").arg(f.id).arg(f.enabled).arg(f.priority).arg(f.queue_size).arg(f.plr),
                 esperado);
        const bd::Fila nova;
        QVERIFY(nova.enabled);
        QCOMPARE(nova.plr, QString());
    }

    void trafego()
    {
        bd::Trafego t = bd::lerTrafego(json(R"({"upload_bytes":5368709120.9,"download_bytes":"7"})"));
        QVERIFY(t.valido);
        QCOMPARE(t.upload_bytes, qint64(5368709120));
        QCOMPARE(t.download_bytes, qint64(0));
        t = bd::lerTrafego(json(R"({"download_bytes":10})"));
        QVERIFY(!t.valido);
    }

    void objetoEnviado()
    {
        bd::Fila f = bd::lerFila(json(R"({"id":4,"order":2,"rule_id_up":9,"rule_id_down":10,"no_kernel":true,
                                          "plr":0.5,"enabled":true})"));
        const QJsonObject o = bd::objetoDaFila(f);
        QCOMPARE(o.size(), 21);
        for (const char* chave : {"order", "rule_id_up", "rule_id_down", "no_kernel"})
            QVERIFY2(!o.contains(QLatin1String(chave)), chave);
        QVERIFY(o.value(QLatin1String("plr")).isString());
        QCOMPARE(o.value(QLatin1String("plr")).toString(), QStringLiteral("0.5"));
        QCOMPARE(bd::objetoDaFila(bd::Fila{}).value(QLatin1String("id")).toInt(-1), 0);
    }

    void taxas_data()
    {
        QTest::addColumn<QString>("taxa");
        QTest::addColumn<bool>("valida");
        for (const char* boa : {"", "0", "1M", "512K", "100G", "1.5m", "2g", "100", "1.5k", "0K"})
            QTest::addRow("boa '%s'", boa) << boa << true;
        for (const char* ruim : {"M", ".5M", "1.M", "5.", "1.5.2M", "1MB", "-1M", "1T", "1 M", "+1M"})
            QTest::addRow("ruim '%s'", ruim) << ruim << false;
    }

    void taxas()
    {
        QFETCH(QString, taxa);
        QFETCH(bool, valida);
        QCOMPARE(bd::taxaValida(taxa), valida);
        QCOMPARE(bd::validarTaxa(QStringLiteral("  %1 ").arg(taxa), QStringLiteral("Máximo de subida")),
                 valida ? QString() : QStringLiteral("Máximo de subida inválido. Use 1M, 512K ou 100G."));
    }

    void alvos_data()
    {
        QTest::addColumn<QString>("alvo");
        QTest::addColumn<QString>("marca");
        QTest::addColumn<QString>("esperado");
        const QString ruim = QStringLiteral("O alvo precisa ser um endereço, uma rede (ex: 192.168.1.0/24) ou \"any\".");
        QTest::newRow("any") << "any" << "" << "";
        QTest::newRow("ANY") << "ANY" << "" << ruim;
        QTest::newRow("/8") << "10.0.0.0/8" << "" << "";
        QTest::newRow("/08") << "10.0.0.0/08" << "" << "";
        QTest::newRow("não é a primeira") << "192.168.1.7/24" << "" << "";
        QTest::newRow("/33") << "10.0.0.0/33" << "" << ruim;
        QTest::newRow("sem prefixo") << "10.0.0.0/" << "" << ruim;
        QTest::newRow("sem endereço") << "/24" << "" << ruim;
        QTest::newRow("/008") << "10.0.0.0/008" << "" << ruim;
        QTest::newRow("vazio com marca") << "" << " 7 " << "";
        QTest::newRow("vazio sem marca") << " " << "" << "Informe o alvo (IP ou rede) ou uma marca de pacote — sem um dos "
                                                         "dois, a fila não pega tráfego nenhum.";
    }

    void alvos()
    {
        QFETCH(QString, alvo);
        QFETCH(QString, marca);
        QFETCH(QString, esperado);
        QCOMPARE(bd::validarAlvo(alvo, marca), esperado);
    }

    void nomesEProblemas()
    {
        QCOMPARE(bd::validarNome(QString(63, 'a')), QString());
        QCOMPARE(bd::validarNome(QString(64, 'a')), QStringLiteral("O nome é longo demais (máximo 63 caracteres)."));
        QCOMPARE(bd::validarNome(QStringLiteral("   ")), QStringLiteral("Informe um nome para a fila."));
        QVERIFY(bd::indicaProblema(QStringLiteral("ipfw falhou na regra 1200")));
        QVERIFY(bd::indicaProblema(QStringLiteral("AVISO: pipe recriado")));
        QVERIFY(!bd::indicaProblema(QStringLiteral("Fila salva.")));
        bd::Fila f;
        QVERIFY(!bd::temGarantiaOuRajada(f));
        f.burst_limit_down = QStringLiteral("2M");
        QVERIFY(bd::temGarantiaOuRajada(f));
    }
};

ZUNA_TESTE_GUILESS_MAIN(tst_banda, TesteBanda)
#include "tst_banda.moc"
