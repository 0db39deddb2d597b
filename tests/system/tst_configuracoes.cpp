// The settings module's readers without an appliance: strict reading by JSON
// type for the rescue address, the web panel, the panel access and the cards.

#include "system/Configuracoes.h"

#include <QJsonDocument>
#include <QTest>
#include "principal/RegistroDeTestes.h"

namespace cf = zuna::dominio::configuracoes;

namespace {
QJsonObject jsonConfiguracoes(const QByteArray& texto)
{
    return QJsonDocument::fromJson(texto).object();
}
} // namespace

class TesteConfiguracoes : public QObject {
    Q_OBJECT
private slots:
    void resgate_data()
    {
        QTest::addColumn<QByteArray>("dados");
        QTest::addColumn<bool>("valido");
        QTest::addColumn<bool>("ligado");
        QTest::addColumn<QString>("textos");   // interface|ip|mascara|padrao|mensagem
        QTest::newRow("ligado") << QByteArray(R"({"ligado":true,"interface":"em1","ip":"169.254.77.1",
            "mascara":"255.255.0.0","padrao":"169.254.77.1","mensagem":"ok"})")
                                << true << true << "em1|169.254.77.1|255.255.0.0|169.254.77.1|ok";
        QTest::newRow("desligado") << QByteArray(R"({"ligado":false})") << true << false << "||||";
        QTest::newRow("ligado texto") << QByteArray(R"({"ligado":"true","ip":3})") << true << true << "||||";
        QTest::newRow("ligado 1") << QByteArray(R"({"ligado":1})") << true << true << "||||";
        QTest::newRow("ligado que não diz") << QByteArray(R"({"ligado":"talvez"})") << false << false << "||||";
        QTest::newRow("ligado nulo") << QByteArray(R"({"ligado":null,"ip":""})") << true << false << "||||";
        QTest::newRow("sem ligado com ip") << QByteArray(R"({"ip":"10.0.0.1"})") << false << false << "||||";
    }
    void resgate()
    {
        QFETCH(QByteArray, dados);
        QFETCH(bool, valido);
        QFETCH(bool, ligado);
        QFETCH(QString, textos);
        const cf::Resgate r = cf::lerResgate(jsonConfiguracoes(dados));
        QCOMPARE(r.valido, valido);
        QCOMPARE(r.ligado, ligado);
        QCOMPARE(QStringList({r.interface, r.ip, r.mascara, r.padrao, r.mensagem}).join(QLatin1Char('|')), textos);
    }

    void painelWeb_data()
    {
        QTest::addColumn<QByteArray>("dados");
        QTest::addColumn<bool>("valido");
        QTest::addColumn<int>("porta");
        QTest::addColumn<qint64>("segundos");
        QTest::addColumn<QString>("aviso");
        QTest::newRow("8443") << QByteArray(R"({"instalado":true,"porta":8443,"uptime_seconds":59.9,"aviso_desativar":"x"})")
                              << true << 8443 << qint64(59) << "x";
        QTest::newRow("8443.0") << QByteArray(R"({"instalado":false,"porta":8443.0})") << true << 8443 << qint64(0) << "";
        QTest::newRow("8443.5") << QByteArray(R"({"instalado":1,"porta":8443.5,"uptime_seconds":"60"})") << true << 0
                                << qint64(0) << "";
        QTest::newRow("porta texto") << QByteArray(R"({"instalado":null,"porta":"8443","aviso_desativar":null})") << true
                                     << 0 << qint64(0) << "";
        QTest::newRow("sem instalado") << QByteArray(R"({"porta":8443,"rodando":true})") << false << 0 << qint64(0) << "";
    }
    void painelWeb()
    {
        QFETCH(QByteArray, dados);
        QFETCH(bool, valido);
        QFETCH(int, porta);
        QFETCH(qint64, segundos);
        QFETCH(QString, aviso);
        const cf::PainelWeb p = cf::lerPainelWeb(jsonConfiguracoes(dados));
        QCOMPARE(p.valido, valido);
        QCOMPARE(p.porta, porta);
        QCOMPARE(p.segundosNoAr, segundos);
        QCOMPARE(p.avisoDesativar, aviso);
    }

    void flagsDoPainel()
    {
        const cf::PainelWeb p = cf::lerPainelWeb(
            jsonConfiguracoes(R"({"instalado":true,"ativo":true,"rodando":"true","config_ok":1})"));
        QVERIFY(p.instalado);
        QVERIFY(p.ativo);
        QVERIFY(p.rodando); // "true" and 1 say yes
        QVERIFY(p.configOk);
    }

    void acesso_data()
    {
        QTest::addColumn<QByteArray>("dados");
        QTest::addColumn<bool>("valido");
        QTest::addColumn<QStringList>("usuarios");
        QTest::newRow("lista") << QByteArray(R"({"grupo":"g","grupo_existe":true,"usuarios":[{"usuario":"a","permitido":true},
            {"usuario":"b","sempre":true}]})") << true << QStringList{"a", "b"};
        QTest::newRow("elementos estranhos") << QByteArray(R"({"usuarios":[{"nome":"x"},{"usuario":""},7,{"usuario":"c"}]})")
                                             << true << QStringList{"c"};
        QTest::newRow("vazia") << QByteArray(R"({"usuarios":[]})") << true << QStringList{};
        QTest::newRow("objeto") << QByteArray(R"({"usuarios":{"usuario":"a"},"grupo":"g"})") << false << QStringList{};
    }
    void acesso()
    {
        QFETCH(QByteArray, dados);
        QFETCH(bool, valido);
        QFETCH(QStringList, usuarios);
        const cf::AcessoAoPainel a = cf::lerAcessoAoPainel(jsonConfiguracoes(dados));
        QCOMPARE(a.valido, valido);
        QStringList nomes;
        for (const cf::ContaDoPainel& c : a.usuarios)
            nomes << c.usuario;
        QCOMPARE(nomes, usuarios);
        if (!valido)
            QCOMPARE(a.grupo, QString());
    }

    void camposDaConta()
    {
        const cf::AcessoAoPainel a = cf::lerAcessoAoPainel(jsonConfiguracoes(R"({"grupo":"zuna","grupo_existe":"sim","usuarios":[
            {"usuario":"a","nome":"Ana","uid":1001.5,"permitido":true,"sempre":1}]})"));
        QCOMPARE(a.grupo, QStringLiteral("zuna"));
        QVERIFY(a.grupoExiste);
        QCOMPARE(a.usuarios.at(0).nome, QStringLiteral("Ana"));
        QCOMPARE(a.usuarios.at(0).uid, 0);
        QVERIFY(a.usuarios.at(0).permitido);
        QVERIFY(a.usuarios.at(0).sempre);
    }

    void placas_data()
    {
        QTest::addColumn<QByteArray>("dados");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QStringList>("nomes");
        QTest::newRow("lista") << QByteArray(R"({"interfaces":[{"nome":"em0","ip_primario":"10.0.0.1","ativa":true},
            {"nome":"em1"}]})") << true << QStringList{"em0", "em1"};
        // Cards came and none has a name: a failed read, never a chooser of none.
        QTest::newRow("sem nomes") << QByteArray(R"({"interfaces":[{"tipo":"x"},{"nome":""},3]})") << false << QStringList{};
        QTest::newRow("vazia") << QByteArray(R"({"interfaces":[]})") << true << QStringList{};
        QTest::newRow("sem interfaces") << QByteArray(R"({"placas":[]})") << false << QStringList{};
        QTest::newRow("objeto") << QByteArray(R"({"interfaces":{"nome":"em0"}})") << false << QStringList{};
    }
    void placas()
    {
        QFETCH(QByteArray, dados);
        QFETCH(bool, ok);
        QFETCH(QStringList, nomes);
        QList<cf::Placa> lista;
        QCOMPARE(cf::lerPlacas(jsonConfiguracoes(dados), lista), ok);
        QStringList lidos;
        for (const cf::Placa& p : lista)
            lidos << p.nome;
        QCOMPARE(lidos, nomes);
    }
};

ZUNA_TESTE_GUILESS_MAIN(tst_configuracoes, TesteConfiguracoes)
#include "tst_configuracoes.moc"
