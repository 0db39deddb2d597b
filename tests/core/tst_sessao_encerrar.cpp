// Shutting the session down at exit, in a process of its own (the session is
// a process-wide singleton and cannot be used after this).
#include "ServidorSshd.h"

#include "core/ChavesConhecidas.h"
#include "core/Sessao.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include "principal/RegistroDeTestes.h"

using zuna::ChaveDoEquipamento;
using zuna::Envelope;
using zuna::Sessao;

class TesteSessaoEncerrar : public QObject {
    Q_OBJECT

    ServidorSshd servidor{QStringLiteral("zuna_encerrar")};
    QTemporaryDir pastaDeChaves;

private slots:
    void encerrarComComandoParadoNoEquipamento()
    {
        ZUNA_EXIGIR_SSHD(servidor);
        zuna::chaves::definirArquivo(pastaDeChaves.path() + QStringLiteral("/known_hosts"));
        Sessao* s = Sessao::instancia();
        QSignalSpy chave(s, &Sessao::chaveNaoConfirmada);
        QSignalSpy concluida(s, &Sessao::conexaoConcluida);
        // Every wait is on a condition with a generous bound: on a loaded
        // machine a login to sshd may take seconds.
        s->conectar(QStringLiteral("127.0.0.1"), servidor.porta(), servidor.usuario(), servidor.senha());
        QTRY_COMPARE_WITH_TIMEOUT(concluida.size(), 1, 30000);
        QCOMPARE(chave.size(), 1);
        s->confiarNaChave(chave.at(0).at(0).value<ChaveDoEquipamento>(), servidor.usuario(), servidor.senha());
        QTRY_COMPARE_WITH_TIMEOUT(concluida.size(), 2, 30000);
        QVERIFY2(concluida.at(1).at(0).toBool(), qPrintable(concluida.at(1).at(1).toString()));
        QVERIFY(s->conectado());

        // The worker is blocked on a command that stays silent for 60 s (its
        // silence limit longer still), with more work queued behind it.
        QObject ctx;
        int chamadas = 0;
        const QString marca = QStringLiteral("/tmp/zuna-encerrar-%1").arg(QCoreApplication::applicationPid());
        QFile::remove(marca);
        const int sono = 60000;
        QElapsedTimer relogio;
        relogio.start();
        s->executar(
            QStringLiteral("touch %1 && sleep %2").arg(marca, QString::number(sono / 1000)), &ctx,
            [&](Envelope) { ++chamadas; }, 2 * sono);
        s->executar(QStringLiteral("echo '{\"ok\":true}'"), &ctx, [&](Envelope) { ++chamadas; });
        s->executarEmFluxo(QStringLiteral("seq 1 3"), &ctx, [&](const QString&) { ++chamadas; },
                           [&](bool, const QString&) { ++chamadas; });
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marca), 30000); // the sleep runs on the appliance
        QFile::remove(marca);

        // encerrar does not wait for the command: it returns before the
        // sleep could have ended, counted from the request.
        s->encerrar();
        QVERIFY2(relogio.elapsed() < sono, qPrintable(QString::number(relogio.elapsed())));
        QVERIFY(!s->conectado());
        QCOMPARE(s->pedidosPendentes(), 0);
        QTest::qWait(100);
        QCOMPARE(chamadas, 0);

        // Afterwards everything answers at once, before returning.
        bool respondeu = false;
        s->executar(QStringLiteral("true"), nullptr, [&](Envelope e) {
            respondeu = true;
            QCOMPARE(e.codigo, QStringLiteral("sem_sessao"));
            QCOMPARE(e.erro, QStringLiteral("A conexão com o equipamento foi encerrada."));
        });
        QVERIFY(respondeu);
        respondeu = false;
        s->executarComEntrada(QStringLiteral("cat"), QStringLiteral("x"), &ctx, [&](Envelope e) {
            respondeu = e.codigo == QLatin1String("sem_sessao");
        });
        QVERIFY(respondeu);
        QString erroDoFluxo;
        s->executarEmFluxo(QStringLiteral("seq 1 3"), &ctx, {}, [&](bool ok, const QString& erro) {
            QVERIFY(!ok);
            erroDoFluxo = erro;
        });
        QCOMPARE(erroDoFluxo, QStringLiteral("A conexão com o equipamento foi encerrada."));

        QSignalSpy saiu(s, &Sessao::desconectou);
        s->desconectar();
        s->pararFluxo();
        s->conectar(QStringLiteral("127.0.0.1"), servidor.porta(), servidor.usuario(), servidor.senha());
        QVERIFY(!concluida.wait(300));
        QCOMPARE(saiu.size(), 0);
        s->encerrar(); // a second time: nothing
    }
};

ZUNA_TESTE_GUILESS_MAIN(tst_sessao_encerrar, TesteSessaoEncerrar)
#include "tst_sessao_encerrar.moc"
