// The keep-alive watch during an operation: on times the test sets (no
// server, no clock). The keep-alive interval is 10 s and its limit 20 s.
#include "core/VigiaDaConexao.h"

#include "principal/RegistroDeTestes.h"
#include <QTest>

using zuna::ssh::Lembrete;
using zuna::ssh::SinaisDaConexao;

Q_DECLARE_METATYPE(zuna::ssh::Lembrete)

class TesteVigiaDaConexao : public QObject {
    Q_OBJECT

private slots:
    void lembrete_data()
    {
        QTest::addColumn<qint64>("agora");
        QTest::addColumn<qint64>("ultimoSinal");
        QTest::addColumn<qint64>("ultimoLembrete");
        QTest::addColumn<qint64>("ultimoEnvio");
        QTest::addColumn<bool>("pendente");
        QTest::addColumn<bool>("exigir");
        QTest::addColumn<Lembrete>("esperado");

        QTest::newRow("o elo falou há pouco")
            << qint64(60000) << qint64(55000) << qint64(-1) << qint64(-2000) << false << false << Lembrete::Nenhum;
        QTest::newRow("calado o intervalo inteiro")
            << qint64(60000) << qint64(50000) << qint64(-1) << qint64(-2000) << false << false << Lembrete::Mandar;
        QTest::newRow("um sinal pedido agora, com o elo falando")
            << qint64(60000) << qint64(59900) << qint64(-1) << qint64(-2000) << false << true << Lembrete::Mandar;
        // libssh2 would send none within its own interval: asking is pointless.
        QTest::newRow("pedido, mas libssh2 mandou um há 1 s")
            << qint64(60000) << qint64(59900) << qint64(40000) << qint64(59000) << false << true << Lembrete::Nenhum;
        QTest::newRow("pedido, libssh2 mandou um há 2 s")
            << qint64(60000) << qint64(59900) << qint64(40000) << qint64(58000) << false << true << Lembrete::Mandar;
        QTest::newRow("um lembrete espera resposta dentro do limite")
            << qint64(60000) << qint64(44000) << qint64(45000) << qint64(45000) << true << true << Lembrete::Nenhum;
        QTest::newRow("um lembrete sem resposta pelo limite inteiro")
            << qint64(60000) << qint64(35000) << qint64(40000) << qint64(40000) << true << false << Lembrete::Perdida;
        // No keep-alive could go out (the socket never took one).
        QTest::newRow("calado o intervalo e o limite juntos")
            << qint64(60000) << qint64(30000) << qint64(-1) << qint64(-2000) << false << false << Lembrete::Perdida;
        QTest::newRow("calado quase o intervalo e o limite")
            << qint64(60000) << qint64(30001) << qint64(-1) << qint64(-2000) << false << false << Lembrete::Mandar;
    }
    void lembrete()
    {
        QFETCH(qint64, agora);
        QFETCH(qint64, ultimoSinal);
        QFETCH(qint64, ultimoLembrete);
        QFETCH(qint64, ultimoEnvio);
        QFETCH(bool, pendente);
        QFETCH(bool, exigir);
        QFETCH(Lembrete, esperado);
        SinaisDaConexao s;
        s.agora = agora;
        s.ultimoSinal = ultimoSinal;
        s.ultimoLembrete = ultimoLembrete;
        s.ultimoEnvioDeLembrete = ultimoEnvio;
        s.lembretePendente = pendente;
        s.exigirSinal = exigir;
        s.intervaloDeVidaMs = 10000;
        s.limiteDeVidaMs = 20000;
        QCOMPARE(zuna::ssh::decidirLembrete(s), esperado);
    }
};

ZUNA_TESTE_GUILESS_MAIN(tst_vigia_da_conexao, TesteVigiaDaConexao)
#include "tst_vigia_da_conexao.moc"
