#include "shell/Servico.h"

#include <QJsonDocument>
#include <QTest>
#include "principal/RegistroDeTestes.h"

#include <limits>

using zuna::dominio::servico::Estado;

namespace {

QJsonObject json(const char* texto)
{
    return QJsonDocument::fromJson(texto).object();
}

} // namespace

class TesteEstadoDoServico : public QObject {
    Q_OBJECT

private slots:
    void padrao()
    {
        const Estado e;
        QVERIFY(!e.valido);
        QVERIFY(e.instalado);
        QVERIFY(!e.rodando);
        QVERIFY(!e.sobeNoBoot);
        QVERIFY(e.versao.isEmpty());
        QCOMPARE(e.segundosNoAr, qint64(0));
        QVERIFY(e.dados.isEmpty());
    }

    void doJson_data()
    {
        QTest::addColumn<QByteArray>("entrada");
        QTest::addColumn<bool>("valido");
        QTest::addColumn<bool>("instalado");
        QTest::addColumn<bool>("rodando");
        QTest::addColumn<bool>("boot");
        QTest::addColumn<QString>("versao");
        QTest::addColumn<qint64>("segundos");

        QTest::newRow("vazio") << QByteArray("{}") << false << true << false << false << QString() << qint64(0);
        QTest::newRow("sem running nada se le")
            << QByteArray(R"({"pkg_installed":false,"boot":true,"version":"1","uptime":9})")
            << false << true << false << false << QString() << qint64(0);
        QTest::newRow("so running") << QByteArray(R"({"running":true})")
                                    << true << true << true << false << QString() << qint64(0);
        QTest::newRow("running null") << QByteArray(R"({"running":null})")
                                      << true << true << false << false << QString() << qint64(0);
        QTest::newRow("running em texto") << QByteArray(R"({"running":"yes"})")
                                          << true << true << true << false << QString() << qint64(0);
        QTest::newRow("running numero") << QByteArray(R"({"running":1})")
                                        << true << true << true << false << QString() << qint64(0);
        // A word that says neither is no state, never "parado".
        QTest::newRow("running que nao diz") << QByteArray(R"({"running":"talvez"})")
                                             << false << true << false << false << QString() << qint64(0);
        QTest::newRow("boot_enabled decide mesmo nulo")
            << QByteArray(R"({"running":true,"boot_enabled":null,"boot":true})")
            << true << true << true << false << QString() << qint64(0);
        QTest::newRow("boot sem boot_enabled") << QByteArray(R"({"running":false,"boot":true})")
                                               << true << true << false << true << QString() << qint64(0);
        QTest::newRow("boot_enabled vence boot") << QByteArray(R"({"running":false,"boot_enabled":true,"boot":false})")
                                                 << true << true << false << true << QString() << qint64(0);
        QTest::newRow("nao instalado") << QByteArray(R"({"running":false,"pkg_installed":false})")
                                       << true << false << false << false << QString() << qint64(0);
        QTest::newRow("pkg_installed 0 nao instalado") << QByteArray(R"({"running":false,"pkg_installed":0})")
                                                       << true << false << false << false << QString() << qint64(0);
        QTest::newRow("pkg_installed texto") << QByteArray(R"({"running":false,"pkg_installed":"false"})")
                                             << true << false << false << false << QString() << qint64(0);
        QTest::newRow("versao texto") << QByteArray(R"({"running":true,"version":"2.4.58"})")
                                      << true << true << true << false << QStringLiteral("2.4.58") << qint64(0);
        QTest::newRow("versao numero ignorada") << QByteArray(R"({"running":true,"version":10.11})")
                                                << true << true << true << false << QString() << qint64(0);
        QTest::newRow("uptime_seconds truncado") << QByteArray(R"({"uptime_seconds":3599.9,"running":true})")
                                                 << true << true << true << false << QString() << qint64(3599);
        QTest::newRow("uptime_seconds vence uptime") << QByteArray(R"({"running":true,"uptime_seconds":5,"uptime":99})")
                                                     << true << true << true << false << QString() << qint64(5);
        QTest::newRow("uptime_seconds nulo decide") << QByteArray(R"({"running":true,"uptime_seconds":null,"uptime":99})")
                                                    << true << true << true << false << QString() << qint64(0);
        QTest::newRow("uptime sem uptime_seconds") << QByteArray(R"({"running":true,"uptime":7200})")
                                                   << true << true << true << false << QString() << qint64(7200);
        QTest::newRow("uptime em texto") << QByteArray(R"({"running":true,"uptime":"7200"})")
                                         << true << true << true << false << QString() << qint64(0);
        QTest::newRow("uptime negativo truncado") << QByteArray(R"({"running":true,"uptime":-2.7})")
                                                   << true << true << true << false << QString() << qint64(-2);
        QTest::newRow("uptime enorme") << QByteArray(R"({"running":true,"uptime":1e300})")
                                       << true << true << true << false << QString()
                                       << std::numeric_limits<qint64>::max();
    }

    void doJson()
    {
        QFETCH(QByteArray, entrada);
        QFETCH(bool, valido);
        QFETCH(bool, instalado);
        QFETCH(bool, rodando);
        QFETCH(bool, boot);
        QFETCH(QString, versao);
        QFETCH(qint64, segundos);
        const QJsonObject objeto = json(entrada.constData());
        const Estado e = Estado::doJson(objeto);
        QCOMPARE(e.valido, valido);
        QCOMPARE(e.instalado, instalado);
        QCOMPARE(e.rodando, rodando);
        QCOMPARE(e.sobeNoBoot, boot);
        QCOMPARE(e.versao, versao);
        QCOMPARE(e.segundosNoAr, segundos);
        QCOMPARE(e.dados, valido ? objeto : QJsonObject());
    }

    void tempoNoAr_data()
    {
        QTest::addColumn<qint64>("segundos");
        QTest::addColumn<QString>("texto");
        QTest::newRow("zero") << qint64(0) << QString();
        QTest::newRow("negativo") << qint64(-5) << QString();
        QTest::newRow("59 s") << qint64(59) << QStringLiteral("0 min");
        QTest::newRow("60 s") << qint64(60) << QStringLiteral("1 min");
        QTest::newRow("3599 s") << qint64(3599) << QStringLiteral("59 min");
        QTest::newRow("3600 s") << qint64(3600) << QStringLiteral("1 h e 0 min");
        QTest::newRow("86399 s") << qint64(86399) << QStringLiteral("23 h e 59 min");
        QTest::newRow("86400 s") << qint64(86400) << QStringLiteral("1 dia(s) e 0 h");
        QTest::newRow("2 dias 3 h") << qint64(2 * 86400 + 3 * 3600 + 25 * 60 + 7) << QStringLiteral("2 dia(s) e 3 h");
        QTest::newRow("muitos dias") << qint64(400) * 86400 + 23 * 3600 << QStringLiteral("400 dia(s) e 23 h");
    }

    void tempoNoAr()
    {
        QFETCH(qint64, segundos);
        QFETCH(QString, texto);
        Estado e;
        e.segundosNoAr = segundos;
        QCOMPARE(e.tempoNoAr(), texto);
    }
};

ZUNA_TESTE_GUILESS_MAIN(tst_servico_estado, TesteEstadoDoServico)
#include "tst_servico_estado.moc"
