// The file server's global settings, without the appliance: reading the
// record, the object a save sends, what the settings expose and the three
// validators.
#include "services/Arquivos.h"

#include "principal/RegistroDeTestes.h"
#include <QJsonDocument>
#include <QTest>

namespace arquivos = zuna::dominio::arquivos;
using arquivos::ConfiguracaoGlobal;

namespace cfgArquivos {

QJsonObject json(const char* texto)
{
    QJsonParseError erro{};
    const QJsonDocument d = QJsonDocument::fromJson(QByteArray(texto), &erro);
    if (erro.error != QJsonParseError::NoError)
        qFatal("fixture JSON: %s", qPrintable(erro.errorString()));
    return d.object();
}

const QString kSmb1 = QStringLiteral("aceita o protocolo antigo SMB1, que tem falhas conhecidas e foi desligado no "
                                     "resto do mundo — só ligue se algum aparelho velho depender dele");
const QString kVisitante = QStringLiteral("deixa quem digitar um nome de usuário que não existe entrar como "
                                          "VISITANTE, em vez de recusar");
const QString kAtalhos = QStringLiteral("permite que um atalho dentro de uma pasta compartilhada aponte para FORA "
                                        "dela — um atalho para a raiz entrega o disco inteiro");
const QString kSemCifra = QStringLiteral("manda as senhas sem cifrar pela rede");
const QString kTodasAsPlacas =
    QStringLiteral("atende por TODAS as placas de rede e não limita de quais máquinas aceita conexão");

// Settings that expose nothing.
ConfiguracaoGlobal segura()
{
    ConfiguracaoGlobal c;
    c.min_protocol = QStringLiteral("SMB2");
    c.map_to_guest = QStringLiteral("Never");
    c.hosts_allow = QStringLiteral("192.168.1.0/24");
    return c;
}

} // namespace cfgArquivos

Q_DECLARE_METATYPE(zuna::dominio::arquivos::ConfiguracaoGlobal)

class TesteArquivosConfiguracao : public QObject {
    Q_OBJECT
private slots:
    // An empty data object: a record of defaults, not valid.
    void leituraVazia()
    {
        const ConfiguracaoGlobal c = arquivos::lerConfiguracaoGlobal(QJsonObject());
        QVERIFY(!c.valido);
        QVERIFY(c.follow_symlinks);
        QVERIFY(c.encrypt_passwords);
        QVERIFY(!c.enabled && !c.wide_links && !c.hide_unreadable && !c.bind_interfaces_only);
        QCOMPARE(c.log_level, 0);
        QVERIFY(c.workgroup.isEmpty() && c.security.isEmpty() && c.os_level.isEmpty());
    }

    void leitura_data()
    {
        QTest::addColumn<QByteArray>("dados");
        QTest::addColumn<QString>("workgroup");
        QTest::addColumn<QString>("osLevel");
        QTest::addColumn<int>("logLevel");
        QTest::addColumn<bool>("encrypt");
        QTest::addColumn<QString>("minProtocol");
        QTest::newRow("só o grupo") << QByteArray(R"({"workgroup":" CASA "})") << " CASA "
                                    << "" << 0 << true << "";
        QTest::newRow("os_level número, log_level texto") << QByteArray(R"({"os_level":20,"log_level":"3"})") << ""
                                                          << "20" << 3 << true << "";
        QTest::newRow("tipos certos") << QByteArray(
            R"({"os_level":"35","log_level":3,"encrypt_passwords":false,"min_protocol":"SMB2 "})")
                                      << ""
                                      << "35" << 3 << false << "SMB2 ";
        QTest::newRow("booleano em texto") << QByteArray(R"({"encrypt_passwords":"false","log_level":2.5})") << ""
                                           << "" << 2 << false << "";
        QTest::newRow("valores que não se entendem")
            << QByteArray(R"({"encrypt_passwords":true,"log_level":"três","os_level":true})") << ""
            << "" << 0 << true << "";
    }
    // A flag that says neither yes nor no leaves the configuration unread:
    // never shown (nor saved back) as off.
    void flagQueNaoSeEntende()
    {
        const ConfiguracaoGlobal c =
            arquivos::lerConfiguracaoGlobal(cfgArquivos::json(R"({"workgroup":"CASA","encrypt_passwords":"talvez"})"));
        QVERIFY(!c.valido);
    }
    void leitura()
    {
        QFETCH(QByteArray, dados);
        const ConfiguracaoGlobal c = arquivos::lerConfiguracaoGlobal(cfgArquivos::json(dados.constData()));
        QVERIFY(c.valido);
        QTEST(c.workgroup, "workgroup");
        QTEST(c.os_level, "osLevel");
        QTEST(c.log_level, "logLevel");
        QTEST(c.encrypt_passwords, "encrypt");
        QTEST(c.min_protocol, "minProtocol");
    }

    // The save sends all 32 keys in their types: free texts trimmed, the
    // option values exactly as held.
    void objetoSalvo()
    {
        ConfiguracaoGlobal c;
        c.workgroup = QStringLiteral("  ESCRITORIO ");
        c.os_level = QStringLiteral(" 20 ");
        c.log_file = QStringLiteral(" /var/log/x ");
        c.min_protocol = QStringLiteral("SMB2 ");
        c.security = QStringLiteral(" ads");
        c.log_level = 3;
        c.max_log_size = 5000;
        const QJsonObject o = arquivos::objetoDaConfiguracao(c);
        QCOMPARE(o.size(), 32);
        QVERIFY(!o.contains(QLatin1String("valido")));
        QCOMPARE(o.value(QLatin1String("workgroup")), QJsonValue(QStringLiteral("ESCRITORIO")));
        QCOMPARE(o.value(QLatin1String("os_level")), QJsonValue(QStringLiteral("20")));
        QCOMPARE(o.value(QLatin1String("log_file")), QJsonValue(QStringLiteral("/var/log/x")));
        QCOMPARE(o.value(QLatin1String("min_protocol")), QJsonValue(QStringLiteral("SMB2 ")));
        QCOMPARE(o.value(QLatin1String("security")), QJsonValue(QStringLiteral(" ads")));
        QCOMPARE(o.value(QLatin1String("max_protocol")), QJsonValue(QString()));
        QCOMPARE(o.value(QLatin1String("log_level")), QJsonValue(3));
        QCOMPARE(o.value(QLatin1String("max_log_size")), QJsonValue(5000));
        QCOMPARE(o.value(QLatin1String("follow_symlinks")), QJsonValue(true));
        QCOMPARE(o.value(QLatin1String("enabled")), QJsonValue(false));
        int flags = 0;
        int textos = 0;
        for (auto it = o.begin(); it != o.end(); ++it) {
            flags += it.value().isBool();
            textos += it.value().isString();
        }
        QCOMPARE(flags, 11);
        QCOMPARE(textos, 19);
    }

    // A value read in another spelling goes in the contract's type; one the
    // reader cannot use goes back as read, unless edited.
    void tiposIlegiveisVoltamComoLidos_data()
    {
        QTest::addColumn<QString>("editar"); // field edited before the save ("" for none)
        QTest::addColumn<QJsonValue>("osLevel");
        QTest::addColumn<QJsonValue>("logLevel");
        QTest::addColumn<QJsonValue>("maxLogSize");
        const QJsonValue muito(QStringLiteral("muito"));
        QTest::newRow("nada editado") << "" << QJsonValue(QStringLiteral("20")) << QJsonValue(3) << muito;
        QTest::newRow("prioridade editada")
            << "os_level" << QJsonValue(QStringLiteral("30")) << QJsonValue(3) << muito;
        QTest::newRow("detalhe editado") << "log_level" << QJsonValue(QStringLiteral("20")) << QJsonValue(5) << muito;
        QTest::newRow("tamanho editado")
            << "max_log_size" << QJsonValue(QStringLiteral("20")) << QJsonValue(3) << QJsonValue(100);
        QTest::newRow("outro campo editado")
            << "workgroup" << QJsonValue(QStringLiteral("20")) << QJsonValue(3) << muito;
    }
    void tiposIlegiveisVoltamComoLidos()
    {
        QFETCH(QString, editar);
        const ConfiguracaoGlobal lida = arquivos::lerConfiguracaoGlobal(cfgArquivos::json(
            R"({"os_level":20,"log_level":"3","max_log_size":"muito","workgroup":"CASA","security":"user"})"));
        ConfiguracaoGlobal c = lida;
        QCOMPARE(c.os_level, QStringLiteral("20"));
        QCOMPARE(c.log_level, 3);
        QCOMPARE(c.max_log_size, 0);
        if (editar == QLatin1String("os_level"))
            c.os_level = QStringLiteral("30");
        else if (editar == QLatin1String("log_level"))
            c.log_level = 5;
        else if (editar == QLatin1String("max_log_size"))
            c.max_log_size = 100;
        else if (editar == QLatin1String("workgroup"))
            c.workgroup = QStringLiteral("OUTRO");
        QCOMPARE(arquivos::configuracaoSemMudanca(lida, c), editar.isEmpty());
        const QJsonObject o = arquivos::objetoDaConfiguracao(c);
        QTEST(o.value(QLatin1String("os_level")), "osLevel");
        QTEST(o.value(QLatin1String("log_level")), "logLevel");
        QTEST(o.value(QLatin1String("max_log_size")), "maxLogSize");
        QCOMPARE(o.value(QLatin1String("workgroup")).toString(),
                 editar == QLatin1String("workgroup") ? QStringLiteral("OUTRO") : QStringLiteral("CASA"));
        // Keys the reply did not carry go as the record holds them.
        QCOMPARE(o.value(QLatin1String("encrypt_passwords")), QJsonValue(true));
        QCOMPARE(o.size(), 32);
    }

    void riscos_data()
    {
        using namespace cfgArquivos;
        QTest::addColumn<ConfiguracaoGlobal>("configuracao");
        QTest::addColumn<QStringList>("riscos");
        QTest::newRow("nada") << segura() << QStringList();
        ConfiguracaoGlobal c = segura();
        c.min_protocol = QStringLiteral("nt1");
        QTest::newRow("nt1 em minúsculas") << c << QStringList{kSmb1};
        c = segura();
        c.map_to_guest = QStringLiteral("Bad Password");
        QTest::newRow("Bad Password não conta") << c << QStringList();
        c.map_to_guest = QStringLiteral("bad user");
        QTest::newRow("bad user") << c << QStringList{kVisitante};
        c = segura();
        c.hosts_allow = QStringLiteral("   ");
        QTest::newRow("máquinas em branco") << c << QStringList{kTodasAsPlacas};
        c.bind_interfaces_only = true;
        QTest::newRow("só nas placas escolhidas") << c << QStringList();
        c = segura();
        c.hosts_allow.clear();
        c.hosts_deny = QStringLiteral("10.0.0.9");
        c.interfaces = QStringLiteral("em0");
        QTest::newRow("barradas e placas não contam") << c << QStringList{kTodasAsPlacas};
        c = ConfiguracaoGlobal();
        c.min_protocol = QStringLiteral("NT1");
        c.map_to_guest = QStringLiteral("Bad User");
        c.wide_links = true;
        c.encrypt_passwords = false;
        QTest::newRow("as cinco") << c << QStringList{kSmb1, kVisitante, kAtalhos, kSemCifra, kTodasAsPlacas};
    }
    void riscos()
    {
        QFETCH(ConfiguracaoGlobal, configuracao);
        QTEST(arquivos::riscosDaConfiguracao(configuracao), "riscos");
    }

    void validadores_data()
    {
        QTest::addColumn<QString>("validador");
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<bool>("valido");
        for (const char* ok : {"ESCRITORIO", "Grupo 2", " CASA "})
            QTest::addRow("grupo '%s'", ok) << "grupo" << ok << true;
        for (const char* ruim : {"", "   ", "A-B", "a_b", "ação", "a\tb"})
            QTest::addRow("grupo '%s'", ruim) << "grupo" << ruim << false;
        for (const char* ok : {"0", "10", " 7 "})
            QTest::addRow("detalhe '%s'", ok) << "detalhe" << ok << true;
        for (const char* ruim : {"", "11", "-1", "x", "3.5", "99999999999"})
            QTest::addRow("detalhe '%s'", ruim) << "detalhe" << ruim << false;
        for (const char* ok : {"", "  ", "0", "255", " 20 "})
            QTest::addRow("prioridade '%s'", ok) << "prioridade" << ok << true;
        for (const char* ruim : {"256", "-1", "alta", "2 0"})
            QTest::addRow("prioridade '%s'", ruim) << "prioridade" << ruim << false;
    }
    void validadores()
    {
        QFETCH(QString, validador);
        QFETCH(QString, entrada);
        QFETCH(bool, valido);
        QString erro;
        QString mensagem;
        if (validador == QLatin1String("grupo")) {
            erro = arquivos::validarGrupoDeTrabalho(entrada);
            mensagem = entrada.trimmed().isEmpty() ? QStringLiteral("Informe o grupo de trabalho.")
                                                   : QStringLiteral("O grupo de trabalho só aceita letras, números e "
                                                                    "espaço.");
        } else if (validador == QLatin1String("detalhe")) {
            erro = arquivos::validarDetalheDoRegistro(entrada);
            mensagem = QStringLiteral("O detalhe do registro vai de 0 (só o essencial) a 10 (tudo).");
        } else {
            erro = arquivos::validarPrioridadeDeMestre(entrada);
            mensagem = QStringLiteral("A prioridade de mestre vai de 0 a 255 (deixe vazio para o padrão, 20).");
        }
        QCOMPARE(erro, valido ? QString() : mensagem);
    }
};

ZUNA_TESTE_GUILESS_MAIN(tst_arquivos_configuracao, TesteArquivosConfiguracao)
#include "tst_arquivos_configuracao.moc"
