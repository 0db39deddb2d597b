// The receive window's rule, on a link simulated at a pace the test sets
// (times are given, no clock is read).
#include "core/JanelaDeRecepcao.h"

#include "principal/RegistroDeTestes.h"
#include <QTest>

#include <algorithm>

using zuna::JanelaDeRecepcao;

namespace {

// An appliance that always has output, behind a link of a given pace: what
// the window grants is sent at once and waits on the path, which hands the
// client `ritmo` bytes a second; the client takes what comes every 10 ms and
// grants the window again as the transport does (back up to its size once
// less than three quarters of it is left).
struct EloSimulado {
    JanelaDeRecepcao janela;
    qint64 agoraMs = 0;
    qint64 noCaminho = 0; // granted and not yet taken: what a stop must drain
    qint64 entregues = 0;
    qint64 concedidoDesde = 0; // granted since the last reset of this count
    double fracao = 0;

    void conceder()
    {
        const qint64 alvo = janela.tamanho();
        if (noCaminho < alvo - alvo / 4) {
            concedidoDesde += alvo - noCaminho;
            noCaminho = alvo;
        }
    }
    // `ms` of the link at `ritmo` bytes a second.
    void passar(qint64 ms, qint64 ritmo)
    {
        for (qint64 fim = agoraMs + ms; agoraMs < fim;) {
            agoraMs += 10;
            fracao += double(ritmo) / 100.0;
            const qint64 n = std::min(noCaminho, qint64(fracao));
            fracao -= double(n);
            if (n > 0) {
                noCaminho -= n;
                entregues += n;
                janela.tomou(n, agoraMs);
            }
            conceder();
        }
    }
};

} // namespace

class TesteJanelaDeRecepcao : public QObject {
    Q_OBJECT

private slots:
    // A link that slows down in the middle of a stream: within a few seconds
    // the window is about a second's worth of the new pace and nothing more
    // is granted while more than that is on the path; once what the fast
    // link had been granted has come, what a stop must drain stays a few
    // seconds' worth at the new pace, however long the stream goes on.
    void eloQueFicaLento_data()
    {
        QTest::addColumn<qint64>("rapido");
        QTest::addColumn<qint64>("lento");
        QTest::newRow("20 MB/s a 3 KB/s") << qint64(20000000) << qint64(3000);
        QTest::newRow("20 MB/s a 40 KB/s") << qint64(20000000) << qint64(40000);
        QTest::newRow("2 MB/s a 300 KB/s") << qint64(2000000) << qint64(300000);
        QTest::newRow("1 MB/s a 1 KB/s") << qint64(1000000) << qint64(1000);
    }
    void eloQueFicaLento()
    {
        QFETCH(qint64, rapido);
        QFETCH(qint64, lento);
        const qint64 poucosSegundos = std::max<qint64>(JanelaDeRecepcao::kMinima, 3 * lento);
        EloSimulado elo;
        elo.conceder();
        elo.passar(10000, rapido);
        // The fast link earned a large window: its pace is not held back.
        QVERIFY2(elo.janela.tamanho() >= std::min<qint64>(JanelaDeRecepcao::kMaxima, rapido / 2),
                 qPrintable(QString::number(elo.janela.tamanho())));
        const qint64 naQueda = elo.noCaminho;

        elo.passar(5000, lento);
        QVERIFY2(elo.janela.tamanho() <= poucosSegundos, qPrintable(QString::number(elo.janela.tamanho())));
        // From here nothing is granted until the path holds less than the window.
        elo.concedidoDesde = 0;
        while (elo.noCaminho > elo.janela.tamanho()) {
            elo.passar(10, lento);
            QCOMPARE(elo.concedidoDesde, qint64(0));
        }
        // The fast link's grant drained at the new pace, and not more than it.
        QVERIFY2(elo.agoraMs <= 10000 + 5000 + 1000 * (naQueda / lento + 2), qPrintable(QString::number(elo.agoraMs)));
        for (int i = 0; i < 600; ++i) {
            elo.passar(1000, lento);
            QVERIFY2(elo.noCaminho <= poucosSegundos,
                     qPrintable(QStringLiteral("%1 s depois: %2 bytes no caminho").arg(i).arg(elo.noCaminho)));
        }
        // The slow link is still kept busy.
        const qint64 antes = elo.entregues;
        elo.passar(10000, lento);
        QVERIFY2(elo.entregues - antes >= 10 * lento * 9 / 10, qPrintable(QString::number(elo.entregues - antes)));
    }

    // A link fast from the start takes the largest window at once and keeps
    // it; one slow from the start never leaves the least one.
    void ritmoConstante_data()
    {
        QTest::addColumn<qint64>("ritmo");
        QTest::addColumn<qint64>("janela");
        QTest::newRow("rapido") << qint64(50000000) << qint64(JanelaDeRecepcao::kMaxima);
        QTest::newRow("lento") << qint64(2000) << qint64(JanelaDeRecepcao::kMinima);
    }
    void ritmoConstante()
    {
        QFETCH(qint64, ritmo);
        QFETCH(qint64, janela);
        EloSimulado elo;
        elo.conceder();
        elo.passar(3000, ritmo);
        QCOMPARE(elo.janela.tamanho(), janela);
        for (int i = 0; i < 60; ++i) {
            elo.passar(1000, ritmo);
            QCOMPARE(elo.janela.tamanho(), janela);
        }
    }
};

ZUNA_TESTE_GUILESS_MAIN(tst_janela_de_recepcao, TesteJanelaDeRecepcao)
#include "tst_janela_de_recepcao.moc"
