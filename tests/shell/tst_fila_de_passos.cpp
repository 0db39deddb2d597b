// The GUI thread's queue of steps: every step waiting shares one slice per
// turn of the event loop, in turn, and a step whose owner is gone never runs.
#include "shell/FilaDePassos.h"

#include "principal/RegistroDeTestes.h"

#include <QDeadlineTimer>
#include <QStringList>
#include <QTest>

#include <memory>

using namespace zuna;

class TstFilaDePassos : public QObject {
    Q_OBJECT
private slots:
    // Steps run in the order asked; one that asks again goes behind those
    // already waiting; asked again while waiting, a step keeps its place
    // and runs once, as last asked.
    void emOrdem()
    {
        QObject a, b, c;
        QStringList feitos;
        int restantesDeA = 2;
        std::function<void(const QDeadlineTimer&)> passoDeA = [&](const QDeadlineTimer&) {
            feitos << QStringLiteral("a");
            if (--restantesDeA > 0)
                filaDePassos::agendar(&a, 0, passoDeA);
        };
        filaDePassos::agendar(&a, 0, passoDeA);
        filaDePassos::agendar(&b, 0, [&](const QDeadlineTimer&) { feitos << QStringLiteral("b antigo"); });
        filaDePassos::agendar(&c, 0, [&](const QDeadlineTimer&) { feitos << QStringLiteral("c"); });
        filaDePassos::agendar(&b, 0, [&](const QDeadlineTimer&) { feitos << QStringLiteral("b"); });
        // Another kind of step of the same owner is a step of its own.
        filaDePassos::agendar(&c, 1, [&](const QDeadlineTimer&) { feitos << QStringLiteral("c1"); });
        QTRY_COMPARE(feitos.size(), 5);
        QCOMPARE(feitos, (QStringList{"a", "b", "c", "c1", "a"}));
    }

    // An owner destroyed while its step waits: the step never runs, and
    // the steps behind it still do.
    void donoDesfeito()
    {
        auto dono = std::make_unique<QObject>();
        QObject outro;
        bool rodouOPerdido = false;
        bool rodouOOutro = false;
        filaDePassos::agendar(dono.get(), 0, [&](const QDeadlineTimer&) { rodouOPerdido = true; });
        filaDePassos::agendar(&outro, 0, [&](const QDeadlineTimer&) { rodouOOutro = true; });
        dono.reset();
        QTRY_VERIFY(rodouOOutro);
        QVERIFY(!rodouOPerdido);
    }

    // One slice per turn, shared: a step that spends it leaves the next
    // step for a later turn (with a deadline of its own), instead of each
    // taking a slice in the same turn.
    void umaFatiaPorVez()
    {
        QObject a, b;
        qint64 prazoDeA = -1;
        qint64 prazoDeB = -1;
        bool aGastou = false;
        filaDePassos::agendar(&a, 0, [&](const QDeadlineTimer& prazo) {
            prazoDeA = prazo.deadlineNSecs();
            while (!prazo.hasExpired()) {
            }
            aGastou = true;
        });
        filaDePassos::agendar(&b, 0, [&](const QDeadlineTimer& prazo) { prazoDeB = prazo.deadlineNSecs(); });
        QTRY_VERIFY(prazoDeB >= 0);
        QVERIFY(aGastou);
        QVERIFY(prazoDeA >= 0);
        QVERIFY2(prazoDeB > prazoDeA, "the second step ran in the slice the first had spent");
    }
};

ZUNA_TESTE_GUILESS_MAIN(tst_fila_de_passos, TstFilaDePassos)
#include "tst_fila_de_passos.moc"
