// What is still to come on the channels of requests given up, and whether a
// new connection is worth it rather than waiting for it: on numbers the test
// sets (no server, no clock).
#include "core/CanaisDesistidos.h"

#include "principal/RegistroDeTestes.h"
#include <QTest>

#include <vector>

using zuna::CanalDesistido;
using zuna::RestoDesistido;

Q_DECLARE_METATYPE(std::vector<zuna::CanalDesistido>)

namespace {

// What each channel may still send, in these tests: a thousand bytes per
// ticket number, so that a sum tells which channels it counted.
qint64 milPorBilhete(const CanalDesistido& c)
{
    return qint64(c.bilhete) * 1000;
}

CanalDesistido desistido(quint64 bilhete, qint64 ultimoDado, bool esperado, bool trouxe)
{
    CanalDesistido c;
    c.bilhete = bilhete;
    c.ultimoDado = ultimoDado;
    c.esperado = esperado;
    c.trouxe = trouxe;
    return c;
}

} // namespace

class TesteCanaisDesistidos : public QObject {
    Q_OBJECT

private slots:
    // Short lines arrive in packets of their own and weigh about twice their
    // size on the link; a packet carries at least what it holds.
    void pesoNoElo_data()
    {
        QTest::addColumn<qint64>("noElo");
        QTest::addColumn<qint64>("saida");
        QTest::addColumn<qint64>("milesimos");

        QTest::newRow("pouca saída não diz nada") << qint64(50000) << qint64(8191) << qint64(1000);
        QTest::newRow("nada saiu") << qint64(4000) << qint64(0) << qint64(1000);
        QTest::newRow("blocos grandes") << qint64(1010000) << qint64(1000000) << qint64(1010);
        QTest::newRow("linhas curtas, o dobro") << qint64(200000) << qint64(100000) << qint64(2000);
        QTest::newRow("nunca mais que o triplo") << qint64(1000000) << qint64(100000) << qint64(3000);
        QTest::newRow("nunca menos que a saída") << qint64(50000) << qint64(100000) << qint64(1000);
    }
    void pesoNoElo()
    {
        QFETCH(qint64, noElo);
        QFETCH(qint64, saida);
        QFETCH(qint64, milesimos);
        QCOMPARE(zuna::ssh::milesimosNoElo(noElo, saida), milesimos);
    }

    void aCaminho_data()
    {
        QTest::addColumn<qint64>("aberta");
        QTest::addColumn<qint64>("chegou");
        QTest::addColumn<qint64>("milesimos");
        QTest::addColumn<qint64>("bytes");

        QTest::newRow("a janela inteira por vir") << qint64(65536) << qint64(0) << qint64(1000) << qint64(65536);
        QTest::newRow("o que já chegou não está a caminho")
            << qint64(65536) << qint64(16384) << qint64(1000) << qint64(49152);
        QTest::newRow("linhas curtas pesam o dobro") << qint64(65536) << qint64(16384) << qint64(2000) << qint64(98304);
        QTest::newRow("tudo chegou") << qint64(8192) << qint64(8192) << qint64(3000) << qint64(0);
        QTest::newRow("chegou mais do que a janela dizia") << qint64(100) << qint64(8192) << qint64(1000) << qint64(0);
    }
    void aCaminho()
    {
        QFETCH(qint64, aberta);
        QFETCH(qint64, chegou);
        QFETCH(qint64, milesimos);
        QFETCH(qint64, bytes);
        QCOMPARE(zuna::ssh::aCaminhoNoElo(aberta, chegou, milesimos), bytes);
    }

    // At 10 s on the connection's clock; the link counts as quiet after 500 ms.
    void resto_data()
    {
        QTest::addColumn<std::vector<CanalDesistido>>("canais");
        QTest::addColumn<quint64>("bilhete");
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<qint64>("chegando");

        QTest::newRow("nenhum") << std::vector<CanalDesistido>{} << quint64(0) << qint64(0) << qint64(0);
        QTest::newRow("um ainda chegando")
            << std::vector<CanalDesistido>{desistido(3, 9800, true, true)} << quint64(3) << qint64(3000) << qint64(3000);
        // Given up while silent: held for the link's silence, not for the pace.
        QTest::newRow("um dado de lado calado")
            << std::vector<CanalDesistido>{desistido(3, 9800, true, false)} << quint64(3) << qint64(3000) << qint64(0);
        QTest::newRow("um que ficou quieto")
            << std::vector<CanalDesistido>{desistido(3, 9500, true, true)} << quint64(0) << qint64(0) << qint64(3000);
        QTest::newRow("um que já não se espera")
            << std::vector<CanalDesistido>{desistido(3, 9990, false, true)} << quint64(0) << qint64(0) << qint64(0);
        QTest::newRow("dois chegando: o bilhete do mais antigo")
            << std::vector<CanalDesistido>{desistido(2, 9900, true, true), desistido(5, 9990, true, true)}
            << quint64(2) << qint64(7000) << qint64(7000);
        QTest::newRow("o mais antigo já quieto")
            << std::vector<CanalDesistido>{desistido(2, 9000, true, true), desistido(5, 9990, true, true)}
            << quint64(5) << qint64(5000) << qint64(7000);
        QTest::newRow("o mais antigo já não se espera")
            << std::vector<CanalDesistido>{desistido(2, 9990, false, true), desistido(5, 9990, true, false)}
            << quint64(5) << qint64(5000) << qint64(0);
    }
    void resto()
    {
        QFETCH(std::vector<CanalDesistido>, canais);
        QFETCH(quint64, bilhete);
        QFETCH(qint64, bytes);
        QFETCH(qint64, chegando);
        const RestoDesistido r = zuna::ssh::restoDe(canais, 10000, 500, &milPorBilhete);
        QCOMPARE(r.bilhete, bilhete);
        QCOMPARE(r.bytes, bytes);
        QCOMPARE(zuna::ssh::chegandoDe(canais, &milPorBilhete), chegando);
    }

    // The longest wait 3 s, a connect's deadline 30 s.
    void religar_data()
    {
        QTest::addColumn<qint64>("espera");
        QTest::addColumn<qint64>("novaConexao");
        QTest::addColumn<bool>("compensa");

        QTest::newRow("espera curta") << qint64(3000) << qint64(100) << false;
        QTest::newRow("espera longa, conexão rápida") << qint64(120000) << qint64(2000) << true;
        QTest::newRow("ritmo desconhecido") << qint64(-1) << qint64(-1) << false;
        QTest::newRow("a conexão não chega bem antes") << qint64(8000) << qint64(4000) << false;
        QTest::newRow("a conexão chega bem antes") << qint64(8001) << qint64(4000) << true;
        QTest::newRow("a conexão mal caberia no seu prazo") << qint64(600000) << qint64(10000) << false;
        QTest::newRow("a conexão cabe no seu prazo") << qint64(600000) << qint64(9999) << true;
    }
    void religar()
    {
        QFETCH(qint64, espera);
        QFETCH(qint64, novaConexao);
        QFETCH(bool, compensa);
        QCOMPARE(zuna::ssh::religarCompensa(espera, novaConexao, 3000, 30000), compensa);
    }
};

ZUNA_TESTE_GUILESS_MAIN(tst_canais_desistidos, TesteCanaisDesistidos)
#include "tst_canais_desistidos.moc"
