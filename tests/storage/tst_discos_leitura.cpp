// The disks tool's readers: which entries are kept, how values of every JSON
// kind read, and the hardware order.

#include "storage/Discos.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include "principal/RegistroDeTestes.h"

namespace dd = zuna::dominio::discos;

namespace {

QJsonObject objeto(const char* json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

QJsonArray lista(const char* json)
{
    return QJsonDocument::fromJson(QByteArray(json)).array();
}

} // namespace

class TesteDiscosLeitura : public QObject {
    Q_OBJECT

private slots:
    void discos_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QStringList>("nomes");
        QTest::newRow("vazia") << QByteArray("[]") << QStringList{};
        QTest::newRow("sem nome, nome vazio, nome nulo")
            << QByteArray(R"([{"model":"x"},{"name":""},{"name":null},{"name":"ada0"}])") << QStringList{"ada0"};
        QTest::newRow("nome numérico") << QByteArray(R"([{"name":0},{"name":12.5}])") << QStringList{"0", "12.5"};
        QTest::newRow("elemento que não é objeto") << QByteArray(R"([3,"ada1",{"name":"ada2"}])")
                                                   << QStringList{"ada2"};
    }
    void discos()
    {
        QFETCH(QByteArray, json);
        QFETCH(QStringList, nomes);
        QStringList lidos;
        for (const dd::Disco& d : dd::lerDiscos(QJsonDocument::fromJson(json).array()))
            lidos << d.nome;
        QCOMPARE(lidos, nomes);
    }

    void camposDoDisco_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("tamanho");
        QTest::addColumn<int>("particoes");
        QTest::addColumn<bool>("podeParticionar");
        QTest::addColumn<bool>("sistema");
        // A size sent as a number of bytes reads in the units the others use.
        QTest::newRow("tamanho em número de doze dígitos")
            << QByteArray(R"({"name":"a","size":500107862016})") << "465.8 GB" << 0 << true << false;
        QTest::newRow("tamanho em texto") << QByteArray(R"({"name":"a","size":"931.5G"})") << "931.5 GB" << 0 << true
                                          << false;
        QTest::newRow("número pequeno") << QByteArray(R"({"name":"a","size":512})") << "512 B" << 0 << true << false;
        QTest::newRow("particoes em texto") << QByteArray(R"({"name":"a","particoes":"3"})") << "" << 0 << true
                                            << false;
        QTest::newRow("particoes fracionário") << QByteArray(R"({"name":"a","particoes":2.5})") << "" << 0 << true
                                               << false;
        QTest::newRow("particoes inteiro") << QByteArray(R"({"name":"a","particoes":3})") << "" << 3 << true << false;
        QTest::newRow("pode_particionar em texto") << QByteArray(R"({"name":"a","pode_particionar":"false"})") << ""
                                                   << 0 << false << false;
        QTest::newRow("pode_particionar false") << QByteArray(R"({"name":"a","pode_particionar":false})") << "" << 0
                                                << false << false;
        QTest::newRow("sistema 1") << QByteArray(R"({"name":"a","sistema":1})") << "" << 0 << true << true;
        QTest::newRow("sistema true") << QByteArray(R"({"name":"a","sistema":true,"size":true})") << "" << 0 << true
                                      << true;
    }
    void camposDoDisco()
    {
        QFETCH(QByteArray, json);
        const QJsonArray l{QJsonDocument::fromJson(json).object()};
        const QList<dd::Disco> lidos = dd::lerDiscos(l);
        QCOMPARE(lidos.size(), 1);
        QTEST(lidos[0].tamanho, "tamanho");
        QTEST(lidos[0].particoes, "particoes");
        QTEST(lidos[0].podeParticionar, "podeParticionar");
        QTEST(lidos[0].sistema, "sistema");
    }

    // A flag that says neither yes nor no: the disk is counted, never read
    // with the flag's default.
    void discoComBandeiraIlegivel()
    {
        const auto lidos = dd::lerDiscos(QJsonArray{objeto(R"({"name":"a","pode_particionar":"talvez"})"),
                                                    objeto(R"({"name":"b","sistema":[true]})"),
                                                    objeto(R"({"name":"c","em_uso":"não"})")});
        QCOMPARE(lidos.size(), 1);
        QCOMPARE(lidos[0].nome, QStringLiteral("c"));
        QVERIFY(!lidos[0].emUso);
        QCOMPARE(lidos.ilegiveis, qsizetype(2));
    }

    void validadeDoDetalhe_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("valido");
        QTest::newRow("hardware vazio sem particoes") << QByteArray(R"({"hardware":{},"tipo":"hdd"})") << false;
        QTest::newRow("nada") << QByteArray("{}") << false;
        QTest::newRow("particoes vazia") << QByteArray(R"({"hardware":{},"particoes":[]})") << true;
        QTest::newRow("particoes que não é lista") << QByteArray(R"({"particoes":"x"})") << true;
        QTest::newRow("hardware sem particoes") << QByteArray(R"({"hardware":{"Modelo":"X"}})") << true;
        QTest::newRow("hardware que não é objeto") << QByteArray(R"({"hardware":[1]})") << false;
        // A flag that says neither yes nor no, the disk's or a partition's.
        QTest::newRow("bandeira do disco ilegível")
            << QByteArray(R"({"hardware":{"Modelo":"X"},"pode_particionar":"talvez"})") << false;
        QTest::newRow("bandeira da partição ilegível")
            << QByteArray(R"({"particoes":[{"index":1},{"index":2,"pode_remover":"talvez"}]})") << false;
        QTest::newRow("bandeiras em palavras")
            << QByteArray(R"({"particoes":[{"index":1,"sistema":"sim"}],"protegido":"no"})") << true;
    }
    void validadeDoDetalhe()
    {
        QFETCH(QByteArray, json);
        const dd::Info info = dd::lerInfo(QJsonDocument::fromJson(json).object());
        QTEST(info.valido, "valido");
        if (!info.valido)
            QVERIFY(info.podeParticionar);
    }

    void ordemDoHardware()
    {
        const dd::Info info = dd::lerInfo(objeto(R"({"hardware":{"Serial":"S1","Firmware":"F2","Modelo":"M",
            "Capacidade Total":"1 TB","Aaa":"primeiro dos outros","Ligado":true,"Bloco":512,
            "Setores":7814037168,"Aninhado":{"a":1},"Lista":[1],"Nulo":null,"Meio":0.5}})"));
        QList<dd::LinhaDeHardware> esperado{{"Modelo", "M"},
                                            {"Serial", "S1"},
                                            {"Capacidade Total", "1 TB"},
                                            {"Aaa", "primeiro dos outros"},
                                            {"Aninhado", ""},
                                            {"Bloco", "512"},
                                            {"Firmware", "F2"},
                                            {"Ligado", "true"},
                                            {"Lista", ""},
                                            {"Meio", "0.5"},
                                            {"Nulo", ""},
                                            {"Setores", "7814037168"}};
        QCOMPARE(info.hardware, esperado);
    }

    void restoDoDetalhe()
    {
        const dd::Info info = dd::lerInfo(objeto(R"({"particoes":[{"index":2,"label":"ada4p2","size":64424509440},
            {"index":"3","pode_formatar":false,"pode_remover":"false"},7],
            "livres":[{},{},{}],"avisos":["", "cuidado", 5],"montadas":2,"livre_maior":"50G","esquema":"GPT",
            "protegido":true})"));
        QVERIFY(info.valido);
        QCOMPARE(info.particoes.size(), 3);
        QCOMPARE(info.particoes[0].indice, 2);
        QCOMPARE(info.particoes[0].rotulo, QStringLiteral("ada4p2"));
        QCOMPARE(info.particoes[0].tamanho, QStringLiteral("60.0 GB"));
        QVERIFY(info.particoes[0].podeFormatar && info.particoes[0].podeRemover);
        QCOMPARE(info.particoes[1].indice, 0);
        QVERIFY(!info.particoes[1].podeFormatar);
        QVERIFY(!info.particoes[1].podeRemover); // "false" written as a word
        QCOMPARE(info.particoes[2].rotulo, QString());
        QCOMPARE(info.livres, 3);
        QCOMPARE(info.avisos, QStringList{"cuidado"});
        QCOMPARE(info.montadas, 2);
        QCOMPARE(info.livreMaior, QStringLiteral("50.0 GB"));
        QVERIFY(info.protegido);
        QVERIFY(info.podeParticionar);
        QCOMPARE(dd::lerInfo(objeto(R"({"particoes":[]})")).livres, 0);
    }

    void montagens_data()
    {
        QTest::addColumn<bool>("padrao");
        QTest::addColumn<QList<bool>>("desmontaveis");
        QTest::newRow("mounts") << true << QList<bool>{true, false, true};
        QTest::newRow("outras") << false << QList<bool>{false, false, true};
    }
    void montagens()
    {
        QFETCH(bool, padrao);
        const QJsonArray l = lista(R"([{"device":"/dev/da0s1"},{"device":"/dev/da0s2","desmontavel":false},
            {"mountpoint":"/sem-dispositivo"},{"device":"x","desmontavel":true,"total":1024,"uso_pct":"3%"},
            {"device":"y","desmontavel":"false"},{"device":"z","desmontavel":"talvez"}])");
        const QList<dd::MontagemDisco> lidas = dd::lerMontagens(l, padrao);
        QCOMPARE(lidas.size(), 4);
        // The one without a device, and the one that may or may not be
        // unmounted (never offered as either).
        QCOMPARE(dd::lerMontagens(l, padrao).ilegiveis, qsizetype(2));
        QList<bool> desmontaveis;
        for (int i = 0; i < 3; ++i)
            desmontaveis << lidas[i].desmontavel;
        QTEST(desmontaveis, "desmontaveis");
        // "false" is read as the word it is, whatever the list's default.
        QCOMPARE(lidas[3].desmontavel, false);
        QCOMPARE(lidas[2].total, QStringLiteral("1024"));
        QCOMPARE(dd::lerMontagens(QJsonValue(QStringLiteral("x")), true).size(), 0);
    }
};

ZUNA_TESTE_APPLESS_MAIN(tst_discos_leitura, TesteDiscosLeitura)
#include "tst_discos_leitura.moc"
