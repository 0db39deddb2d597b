// The ZFS tool's readers: texts, byte counts, whole numbers and flags of
// every record, and the pool layouts' minimum disk counts.

#include "storage/Zfs.h"

#include "principal/RegistroDeTestes.h"
#include <QJsonDocument>
#include <QTest>

namespace zfs = zuna::dominio::zfs;

namespace {

QJsonObject objeto(const QByteArray& json)
{
    return QJsonDocument::fromJson(json).object();
}

} // namespace

class TesteZfsLeitura : public QObject {
    Q_OBJECT

private slots:
    void textos_data()
    {
        QTest::addColumn<QByteArray>("valor");
        QTest::addColumn<QString>("texto");
        QTest::newRow("texto") << QByteArray(R"("ONLINE")") << "ONLINE";
        QTest::newRow("texto vazio") << QByteArray(R"("")") << "";
        QTest::newRow("inteiro") << QByteArray("3") << "3";
        QTest::newRow("meio") << QByteArray("0.5") << "0.5";
        // A number keeps every digit.
        QTest::newRow("grande") << QByteArray("1234567") << "1234567";
        QTest::newRow("data") << QByteArray("20240115") << "20240115";
        QTest::newRow("acima de 32 bits") << QByteArray("1099511627776") << "1099511627776";
        QTest::newRow("fracao") << QByteArray("12.3456789") << "12.3456789";
        QTest::newRow("seis dígitos") << QByteArray("123456") << "123456";
        QTest::newRow("zero") << QByteArray("0") << "0";
        QTest::newRow("nulo") << QByteArray("null") << "";
        QTest::newRow("booleano") << QByteArray("true") << "";
        QTest::newRow("lista") << QByteArray("[1]") << "";
        QTest::newRow("objeto") << QByteArray(R"({"a":1})") << "";
    }
    void textos()
    {
        QFETCH(QByteArray, valor);
        const QJsonObject o = objeto("{\"name\":" + valor + ",\"quota\":" + valor + "}");
        QTEST(zfs::lerPool(o).nome, "texto");
        QTEST(zfs::lerDataset(o).cota, "texto");
        QCOMPARE(zfs::lerPool(objeto("{}")).nome, QString());
    }

    void bytes_data()
    {
        QTest::addColumn<QByteArray>("valor");
        QTest::addColumn<qint64>("bytes");
        QTest::newRow("1.9e3") << QByteArray("1.9e3") << qint64(1900);
        QTest::newRow("12.7") << QByteArray("12.7") << qint64(12);
        QTest::newRow("-12.7") << QByteArray("-12.7") << qint64(-12);
        QTest::newRow("texto 12") << QByteArray(R"("12")") << qint64(12);
        QTest::newRow("texto com letras") << QByteArray(R"("12K")") << qint64(0);
        QTest::newRow("2^40") << QByteArray("1099511627776") << (qint64(1) << 40);
        QTest::newRow("acima de 32 bits") << QByteArray("4294967297") << qint64(4294967297LL);
        QTest::newRow("nulo") << QByteArray("null") << qint64(0);
        QTest::newRow("booleano") << QByteArray("true") << qint64(0);
    }
    void bytes()
    {
        QFETCH(QByteArray, valor);
        const QJsonObject o = objeto("{\"size\":" + valor + ",\"used\":" + valor + ",\"refer\":" + valor + "}");
        QTEST(zfs::lerPool(o).tamanho, "bytes");
        QTEST(zfs::lerDiscoLivre(o).tamanho, "bytes");
        QTEST(zfs::lerDataset(o).usado, "bytes");
        QTEST(zfs::lerSnapshot(o).referenciado, "bytes");
    }

    // "frag" and "cap" use the tolerant whole-number reader.
    void percentuais_data()
    {
        QTest::addColumn<QByteArray>("valor");
        QTest::addColumn<int>("numero");
        QTest::newRow("85") << QByteArray("85") << 85;
        QTest::newRow("texto 85") << QByteArray(R"("85")") << 85;
        QTest::newRow("texto 85%") << QByteArray(R"(" 85%")") << 85;
        QTest::newRow("fração") << QByteArray("85.5") << 0;
        QTest::newRow("fora de 32 bits") << QByteArray("3000000000") << 0;
        QTest::newRow("nulo") << QByteArray("null") << 0;
        QTest::newRow("palavra") << QByteArray(R"("muito")") << 0;
    }
    void percentuais()
    {
        QFETCH(QByteArray, valor);
        const zfs::Pool p = zfs::lerPool(objeto("{\"frag\":" + valor + ",\"cap\":" + valor + "}"));
        QTEST(p.fragmentacao, "numero");
        QTEST(p.capacidade, "numero");
        QCOMPARE(zfs::lerPool(objeto("{}")).capacidade, 0);
    }

    void flags_data()
    {
        QTest::addColumn<QByteArray>("valor");
        QTest::addColumn<bool>("flag");
        QTest::newRow("true") << QByteArray("true") << true;
        QTest::newRow("false") << QByteArray("false") << false;
        QTest::newRow("1") << QByteArray("1") << true;
        QTest::newRow("0") << QByteArray("0") << false;
        QTest::newRow("2") << QByteArray("2") << false;
        QTest::newRow("texto true") << QByteArray(R"("true")") << true;
        QTest::newRow("texto YES") << QByteArray(R"(" YES ")") << true;
        QTest::newRow("texto on") << QByteArray(R"("on")") << true;
        QTest::newRow("texto off") << QByteArray(R"("off")") << false;
        QTest::newRow("texto sim") << QByteArray(R"("sim")") << true;
        QTest::newRow("texto talvez") << QByteArray(R"("talvez")") << false;
        QTest::newRow("nulo") << QByteArray("null") << false;
    }
    void flags()
    {
        QFETCH(QByteArray, valor);
        QTEST(zfs::lerDiscoLivre(objeto("{\"name\":\"ada2\",\"in_use\":" + valor + "}")).emUso, "flag");
    }

    void registros()
    {
        const zfs::Pool p = zfs::lerPool(objeto(R"({"name":"dados","health":"DEGRADED","scrub":"em andamento",
            "dedup":1.5,"size":1992864825344,"alloc":1.6e12,"free":"x","frag":12,"cap":81})"));
        QCOMPARE(p.saude, QStringLiteral("DEGRADED"));
        QCOMPARE(p.scrub, QStringLiteral("em andamento"));
        QCOMPARE(p.dedup, QStringLiteral("1.5"));
        QCOMPARE(p.tamanho, qint64(1992864825344));
        QCOMPARE(p.alocado, qint64(1600000000000));
        QCOMPARE(p.livre, qint64(0));
        const zfs::Dataset d = zfs::lerDataset(objeto(R"({"name":"dados/backup","mountpoint":"/dados/backup",
            "compression":"zstd","quota":0,"compressratio":"1.35x","used":"1","avail":240518168576,"refer":8})"));
        QCOMPARE(d.pontoDeMontagem, QStringLiteral("/dados/backup"));
        QCOMPARE(d.compressao, QStringLiteral("zstd"));
        QCOMPARE(d.cota, QStringLiteral("0"));
        QCOMPARE(d.taxaDeCompressao, QStringLiteral("1.35x"));
        QCOMPARE(d.usado, qint64(1));
        QCOMPARE(d.disponivel, qint64(240518168576));
        const zfs::Snapshot s = zfs::lerSnapshot(objeto(R"({"name":"a/b@c","dataset":"a/b","snapname":"c",
            "creation":"01/12/2026 03:00","used":1024})"));
        QCOMPARE(s.dataset, QStringLiteral("a/b"));
        QCOMPARE(s.nomeDoSnapshot, QStringLiteral("c"));
        QCOMPARE(s.criadoEm, QStringLiteral("01/12/2026 03:00"));
        QCOMPARE(s.usado, qint64(1024));
    }

    void minimoDeDiscos_data()
    {
        QTest::addColumn<int>("arranjo");
        QTest::addColumn<int>("minimo");
        QTest::newRow("stripe") << 0 << 1;
        QTest::newRow("mirror") << 1 << 2;
        QTest::newRow("raidz1") << 2 << 3;
        QTest::newRow("raidz2") << 3 << 4;
        QTest::newRow("raidz3") << 4 << 5;
        QTest::newRow("-1") << -1 << 1;
        QTest::newRow("5") << 5 << 1;
        QTest::newRow("7") << 7 << 1;
    }
    void minimoDeDiscos()
    {
        QFETCH(int, arranjo);
        QTEST(zfs::minimoDeDiscos(zfs::Arranjo(arranjo)), "minimo");
    }
};

ZUNA_TESTE_APPLESS_MAIN(tst_zfs_leitura, TesteZfsLeitura)
#include "tst_zfs_leitura.moc"
