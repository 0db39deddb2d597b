// The pace of the link as the transport measures it, on bytes delivered at
// times the test sets (no clock is read).
#include "core/RitmoDoElo.h"

#include "principal/RegistroDeTestes.h"
#include <QTest>

using zuna::RitmoDoElo;

class TesteRitmoDoElo : public QObject {
    Q_OBJECT

private slots:
    // `entregas`: pairs of (ms, bytes); the pace asked at `agora`.
    void ritmo_data()
    {
        QTest::addColumn<QList<qint64>>("entregas");
        QTest::addColumn<qint64>("agora");
        QTest::addColumn<qint64>("porSegundo");

        QList<qint64> constante;
        for (qint64 ms = 0; ms < 3000; ms += 100)
            constante << ms << 400;
        QTest::newRow("nada veio") << QList<qint64>{} << qint64(1000) << qint64(0);
        QTest::newRow("4 KB/s constantes") << constante << qint64(2999) << qint64(4000);
        QList<qint64> rapidoELento;
        for (qint64 ms = 0; ms < 1000; ms += 10)
            rapidoELento << ms << 20000;
        for (qint64 ms = 1000; ms < 4000; ms += 100)
            rapidoELento << ms << 400;
        QTest::newRow("rápido, depois 4 KB/s por 3 s") << rapidoELento << qint64(3999) << qint64(4000);
        QTest::newRow("o primeiro byte agora") << QList<qint64>{5000, 500} << qint64(5100) << qint64(2000);
        QTest::newRow("calado há 3 s") << constante << qint64(6000) << qint64(0);
    }
    void ritmo()
    {
        QFETCH(QList<qint64>, entregas);
        QFETCH(qint64, agora);
        QFETCH(qint64, porSegundo);
        RitmoDoElo r;
        for (qsizetype i = 0; i + 1 < entregas.size(); i += 2)
            r.recebeu(entregas.at(i + 1), entregas.at(i));
        QCOMPARE(r.bytesPorSegundo(agora), porSegundo);
        if (porSegundo > 0)
            QCOMPARE(r.msPara(2 * porSegundo, agora), qint64(2000));
        else
            QCOMPARE(r.msPara(1000, agora), qint64(-1));
        QCOMPARE(r.msPara(0, agora), qint64(0));
    }
};

ZUNA_TESTE_GUILESS_MAIN(tst_ritmo_do_elo, TesteRitmoDoElo)
#include "tst_ritmo_do_elo.moc"
