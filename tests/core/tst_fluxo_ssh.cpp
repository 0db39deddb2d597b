// The lines of a stream, taken out of its output as it comes in pieces.
#include "core/FluxoSsh.h"

#include "principal/RegistroDeTestes.h"
#include <QTest>

class TesteFluxoSsh : public QObject {
    Q_OBJECT

private slots:
    // `pedacos` arrive one after the other; each is followed by a delivery.
    void linhas_data()
    {
        QTest::addColumn<QList<QByteArray>>("pedacos");
        QTest::addColumn<QStringList>("linhas");
        QTest::addColumn<QByteArray>("resto");

        QTest::newRow("linhas inteiras") << QList<QByteArray>{"um\ndois\n"} << QStringList{"um", "dois"} << QByteArray();
        QTest::newRow("fim de linha CRLF")
            << QList<QByteArray>{"um\r\ndois\r\n"} << QStringList{"um", "dois"} << QByteArray();
        QTest::newRow("só um CR final sai") << QList<QByteArray>{"um\r\r\n"} << QStringList{"um\r"} << QByteArray();
        QTest::newRow("CR no meio fica") << QList<QByteArray>{"a\rb\n"} << QStringList{"a\rb"} << QByteArray();
        QTest::newRow("linhas vazias não saem")
            << QList<QByteArray>{"\n\r\n\nx\n\n"} << QStringList{"x"} << QByteArray();
        QTest::newRow("linha inacabada espera")
            << QList<QByteArray>{"um\ndo"} << QStringList{"um"} << QByteArray("do");
        QTest::newRow("linha em três pedaços")
            << QList<QByteArray>{"ab", "c", "d\ne"} << QStringList{"abcd"} << QByteArray("e");
        QTest::newRow("CR e LF em pedaços diferentes")
            << QList<QByteArray>{"um\r", "\ndois"} << QStringList{"um"} << QByteArray("dois");
        QTest::newRow("caractere UTF-8 partido entre pedaços")
            << QList<QByteArray>{"ol\xc3", "\xa1\n"} << QStringList{QStringLiteral("olá")} << QByteArray();
        QTest::newRow("nada") << QList<QByteArray>{""} << QStringList{} << QByteArray();
    }
    void linhas()
    {
        QFETCH(QList<QByteArray>, pedacos);
        QFETCH(QStringList, linhas);
        QFETCH(QByteArray, resto);
        QStringList entregues;
        QByteArray pendente;
        for (const QByteArray& p : pedacos) {
            pendente.append(p);
            zuna::ssh::entregarLinhas(pendente, [&](const QString& linha) { entregues << linha; });
        }
        QCOMPARE(entregues, linhas);
        QCOMPARE(pendente, resto);
    }

    // Without a receiver the complete lines still leave the pending bytes.
    void semQuemReceba()
    {
        QByteArray pendente("um\ndois\ntr");
        zuna::ssh::entregarLinhas(pendente, {});
        QCOMPARE(pendente, QByteArray("tr"));
    }
};

ZUNA_TESTE_GUILESS_MAIN(tst_fluxo_ssh, TesteFluxoSsh)
#include "tst_fluxo_ssh.moc"
