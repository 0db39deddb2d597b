// The known-hosts names: one per address and port, never shared.
#include "core/ChavesConhecidas.h"

#include <QSet>
#include <QTest>
#include "principal/RegistroDeTestes.h"

class TesteChavesConhecidas : public QObject {
    Q_OBJECT
private slots:
    void nomeDoHost_data()
    {
        QTest::addColumn<QString>("equipamento");
        QTest::addColumn<int>("porta");
        QTest::addColumn<QString>("nome");
        QTest::newRow("porta 22") << "10.0.0.1" << 22 << "10.0.0.1";
        QTest::newRow("outra porta") << "10.0.0.1" << 2222 << "[10.0.0.1]:2222";
        QTest::newRow("nome em minusculas") << " Caixa.LAN " << 22 << "caixa.lan";
        QTest::newRow("zona e porta") << "fe80::1%1" << 23 << "[fe80::1%1]:23";
        QTest::newRow("outra zona e outra porta") << "fe80::12%1" << 3 << "[fe80::12%1]:3";
        QTest::newRow("zona na porta 22") << "FE80::1%eth0" << 22 << "fe80::1%eth0";
        QTest::newRow("zona com maiuscula fica") << "fe80::1%Wlan0" << 2222 << "[fe80::1%Wlan0]:2222";
        QTest::newRow("placeholder no endereco") << "fe80::1%2" << 4 << "[fe80::1%2]:4";
    }
    void nomeDoHost()
    {
        QFETCH(QString, equipamento);
        QFETCH(int, porta);
        QFETCH(QString, nome);
        QCOMPARE(zuna::chaves::nomeDoHost(equipamento, porta), nome);
    }

    // Addresses with zones ("%1", "%2"...) and ports that once ran together.
    void nomesNuncaSeConfundem()
    {
        QSet<QString> vistos;
        int pares = 0;
        for (const QString& base : {QStringLiteral("fe80::1"), QStringLiteral("fe80::12"), QStringLiteral("fe80::123")}) {
            for (const QString& zona : {QString(), QStringLiteral("%1"), QStringLiteral("%2"), QStringLiteral("%12")}) {
                for (int porta : {2, 3, 22, 23, 123}) {
                    vistos.insert(zuna::chaves::nomeDoHost(base + zona, porta));
                    ++pares;
                }
            }
        }
        QCOMPARE(vistos.size(), pares);
    }
};

ZUNA_TESTE_GUILESS_MAIN(tst_chaves_conhecidas, TesteChavesConhecidas)
#include "tst_chaves_conhecidas.moc"
