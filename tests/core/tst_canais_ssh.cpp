// What follows a channel opening that libssh2 ended without a channel: on
// times and states the test sets (no server, no clock).
#include "core/CanaisSsh.h"

#include "principal/RegistroDeTestes.h"
#include <QTest>

#include <libssh2.h>

using zuna::ssh::AberturaFalhou;
using zuna::ssh::Reabertura;

Q_DECLARE_METATYPE(zuna::ssh::Reabertura)

class TesteCanaisSsh : public QObject {
    Q_OBJECT

private slots:
    // The keep-alive interval is 10 s throughout; a server that allows few
    // sessions is tried again for 3 s after a channel of this connection closed.
    void reabertura_data()
    {
        QTest::addColumn<int>("rc");
        QTest::addColumn<qint64>("desdeOUltimoByte");
        QTest::addColumn<bool>("canaisFechando");
        QTest::addColumn<qint64>("desdeOUltimoFechamento");
        QTest::addColumn<bool>("insistir");
        QTest::addColumn<bool>("insistenciaAcabou");
        QTest::addColumn<Reabertura>("esperada");

        // libssh2 gave up on its own while bytes still come: a slow link.
        QTest::newRow("libssh2 desistiu, o elo ainda traz bytes")
            << LIBSSH2_ERROR_TIMEOUT << qint64(500) << false << qint64(-1) << true << false
            << Reabertura::DepoisDoSilencio;
        QTest::newRow("resposta de uma abertura antiga (-1), elo vivo")
            << LIBSSH2_ERROR_SOCKET_NONE << qint64(9999) << true << qint64(100) << true << false
            << Reabertura::DepoisDoSilencio;
        QTest::newRow("libssh2 desistiu com o elo calado o intervalo inteiro")
            << LIBSSH2_ERROR_TIMEOUT << qint64(10000) << false << qint64(-1) << true << false
            << Reabertura::Perdida;
        QTest::newRow("-1 com o elo calado, mesmo com canais fechando")
            << LIBSSH2_ERROR_SOCKET_NONE << qint64(30000) << true << qint64(100) << true << false
            << Reabertura::Perdida;
        QTest::newRow("o soquete falhou ao enviar")
            << LIBSSH2_ERROR_SOCKET_SEND << qint64(0) << false << qint64(-1) << true << false << Reabertura::Perdida;
        QTest::newRow("o equipamento encerrou a conexão")
            << LIBSSH2_ERROR_SOCKET_DISCONNECT << qint64(0) << true << qint64(0) << true << false
            << Reabertura::Perdida;
        // Refused by a server that lets a closed session go a moment late.
        QTest::newRow("recusa enquanto canais fecham")
            << LIBSSH2_ERROR_CHANNEL_FAILURE << qint64(0) << true << qint64(-1) << true << false
            << Reabertura::DepoisDaPausa;
        QTest::newRow("recusa logo depois de um fechamento")
            << LIBSSH2_ERROR_CHANNEL_FAILURE << qint64(0) << false << qint64(2999) << true << false
            << Reabertura::DepoisDaPausa;
        QTest::newRow("recusa num elo calado não é perda")
            << LIBSSH2_ERROR_CHANNEL_FAILURE << qint64(60000) << true << qint64(-1) << true << false
            << Reabertura::DepoisDaPausa;
        QTest::newRow("recusa bem depois do último fechamento")
            << LIBSSH2_ERROR_CHANNEL_FAILURE << qint64(0) << false << qint64(3000) << true << false
            << Reabertura::Recusada;
        QTest::newRow("recusa sem fechamento algum")
            << LIBSSH2_ERROR_CHANNEL_FAILURE << qint64(0) << false << qint64(-1) << true << false
            << Reabertura::Recusada;
        QTest::newRow("recusa de quem não insiste (canal de reserva)")
            << LIBSSH2_ERROR_CHANNEL_FAILURE << qint64(0) << true << qint64(10) << false << false
            << Reabertura::Recusada;
        QTest::newRow("recusa depois de insistir o bastante")
            << LIBSSH2_ERROR_CHANNEL_FAILURE << qint64(0) << true << qint64(10) << true << true
            << Reabertura::Recusada;
        QTest::newRow("tipo de canal desconhecido, canais fechando")
            << LIBSSH2_ERROR_CHANNEL_UNKNOWN << qint64(0) << true << qint64(10) << true << false
            << Reabertura::Recusada;
    }
    void reabertura()
    {
        QFETCH(int, rc);
        QFETCH(qint64, desdeOUltimoByte);
        QFETCH(bool, canaisFechando);
        QFETCH(qint64, desdeOUltimoFechamento);
        QFETCH(bool, insistir);
        QFETCH(bool, insistenciaAcabou);
        QFETCH(Reabertura, esperada);
        AberturaFalhou f;
        f.rc = rc;
        f.msDesdeOUltimoByte = desdeOUltimoByte;
        f.intervaloDeVidaMs = 10000;
        f.canaisFechando = canaisFechando;
        f.msDesdeOUltimoFechamento = desdeOUltimoFechamento;
        f.insistir = insistir;
        f.insistenciaAcabou = insistenciaAcabou;
        QCOMPARE(zuna::ssh::decidirReabertura(f), esperada);
    }
};

ZUNA_TESTE_GUILESS_MAIN(tst_canais_ssh, TesteCanaisSsh)
#include "tst_canais_ssh.moc"
