// The zuna-equipamento program: what it prints, its options, and a clean
// stop on SIGTERM.
#include "apoio/ClienteOpenSsh.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include "principal/RegistroDeTestes.h"

#include <csignal>

namespace {

// Starts the program and reads its KEY=value lines up to PRONTO.
bool iniciar(QProcess& p, const QStringList& argumentos, QMultiMap<QString, QString>* valores,
             const QProcessEnvironment& ambiente = QProcessEnvironment::systemEnvironment())
{
    p.setProcessEnvironment(ambiente);
    p.start(QStringLiteral(ZUNA_EQUIPAMENTO), argumentos);
    if (!p.waitForStarted(10000))
        return false;
    QByteArray lido;
    while (!lido.contains("PRONTO\n")) {
        if (!p.waitForReadyRead(10000))
            return false;
        lido += p.readAllStandardOutput();
    }
    for (const QByteArray& linha : lido.split('\n')) {
        const qsizetype igual = linha.indexOf('=');
        if (igual > 0)
            valores->insert(QString::fromUtf8(linha.left(igual)), QString::fromUtf8(linha.mid(igual + 1)));
    }
    return true;
}

bool terminar(QProcess& p)
{
    ::kill(pid_t(p.processId()), SIGTERM);
    return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

QString shZunaEquipamento(const QString& linha)
{
    QString s = linha;
    s.replace(QLatin1String("'"), QLatin1String("'\\''"));
    return QStringLiteral("sh -c '") + s + QLatin1Char('\'');
}

} // namespace

class TesteZunaEquipamento : public QObject {
    Q_OBJECT
    QTemporaryDir pasta;

private slots:
    void initTestCase()
    {
        if (!zuna::teste::openSshDisponivel())
            QSKIP("ssh ou sshpass não instalados (scripts/test os instala)");
        QVERIFY(pasta.isValid());
    }

    // No password given: one is generated, printed, and works; the key
    // folder is filled once and reused by the next start.
    void senhaGeradaEChaveReusada()
    {
        QProcess p;
        QMultiMap<QString, QString> v;
        QVERIFY(iniciar(p, {QStringLiteral("--chaves"), pasta.filePath(QStringLiteral("chaves"))}, &v));
        QCOMPARE(v.value(QStringLiteral("ENDERECO")), QStringLiteral("127.0.0.1"));
        QCOMPARE(v.value(QStringLiteral("USUARIO")), QStringLiteral("admin"));
        QCOMPARE(v.value(QStringLiteral("NIVEL")), QStringLiteral("total"));
        const QString senha = v.value(QStringLiteral("SENHA"));
        QVERIFY(senha.size() >= 16);
        const quint16 porta = v.value(QStringLiteral("PORTA")).toUShort();
        QVERIFY(porta > 0);
        const QString digital = v.value(QStringLiteral("DIGITAL"));
        QVERIFY(digital.startsWith(QLatin1String("SHA256:")));

        // The key the program announced is the one the client is told to trust.
        QFile publica(pasta.filePath(QStringLiteral("chaves/ssh_host_ed25519_key")));
        QVERIFY(publica.exists());
        QProcess chave;
        chave.start(QStringLiteral("ssh-keygen"), {QStringLiteral("-y"), QStringLiteral("-f"), publica.fileName()});
        QVERIFY(chave.waitForFinished(10000));
        const QString linhaPublica = QString::fromUtf8(chave.readAllStandardOutput()).trimmed();
        QVERIFY(linhaPublica.startsWith(QLatin1String("ssh-ed25519 ")));

        const auto r = zuna::teste::rodarComOpenSsh({porta, linhaPublica, QStringLiteral("admin"), senha},
                                                    shZunaEquipamento(QStringLiteral("echo pronto")));
        QCOMPARE(r.saida, QByteArray("pronto\n"));
        QVERIFY(terminar(p));

        QProcess de_novo;
        QMultiMap<QString, QString> v2;
        QVERIFY(iniciar(de_novo, {QStringLiteral("--chaves"), pasta.filePath(QStringLiteral("chaves"))}, &v2));
        QCOMPARE(v2.value(QStringLiteral("DIGITAL")), digital);
        QVERIFY(v2.value(QStringLiteral("SENHA")) != senha);
        QVERIFY(terminar(de_novo));
    }

    // Accounts with their levels, passwords from the environment (never
    // printed), seed files and the scenario options.
    void opcoes()
    {
        QFile semente(pasta.filePath(QStringLiteral("autenticacao.json")));
        QVERIFY(semente.open(QIODevice::WriteOnly));
        semente.write("{\"qualquer\":1}");
        semente.close();
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("ZUNA_SENHA_LEITOR"), QStringLiteral("senha do leitor"));
        QProcess p;
        QMultiMap<QString, QString> v;
        QVERIFY(iniciar(p,
                        {QStringLiteral("--chaves"), pasta.filePath(QStringLiteral("chaves2")), QStringLiteral("--conta"),
                         QStringLiteral("leitor:leitura"), QStringLiteral("--semente"),
                         QStringLiteral("Autenticacao=") + semente.fileName(), QStringLiteral("--falha"),
                         QStringLiteral("TesteDeTransporte:lista=okfalso:ocupado"), QStringLiteral("--sem-login")},
                        &v, ambiente));
        QCOMPARE(v.values(QStringLiteral("USUARIO")), QStringList{"leitor"});
        QCOMPARE(v.value(QStringLiteral("NIVEL")), QStringLiteral("leitura"));
        QVERIFY(!v.contains(QStringLiteral("SENHA")));
        QProcess chave;
        chave.start(QStringLiteral("ssh-keygen"),
                    {QStringLiteral("-y"), QStringLiteral("-f"), pasta.filePath(QStringLiteral("chaves2/ssh_host_ed25519_key"))});
        QVERIFY(chave.waitForFinished(10000));
        const zuna::teste::AcessoSsh acesso{v.value(QStringLiteral("PORTA")).toUShort(),
                                            QString::fromUtf8(chave.readAllStandardOutput()).trimmed(),
                                            QStringLiteral("leitor"), QStringLiteral("senha do leitor")};
        QCOMPARE(zuna::teste::rodarComOpenSsh(
                     acesso, shZunaEquipamento(QStringLiteral("test -x /opt/zuna/bin/Autenticacao && echo __TEM__ || echo __NAO_TEM__")))
                     .saida,
                 QByteArray("__NAO_TEM__\n"));
        const QJsonObject falha = QJsonDocument::fromJson(
            zuna::teste::rodarComOpenSsh(acesso, shZunaEquipamento(QStringLiteral("'/opt/zuna/bin/TesteDeTransporte' 'lista'"))).saida)
                                      .object();
        QCOMPARE(falha.value(QLatin1String("codigo")).toString(), QStringLiteral("ocupado"));
        QVERIFY(terminar(p));
    }

    void opcaoInvalida_data()
    {
        QTest::addColumn<QStringList>("argumentos");
        QTest::newRow("nivel") << QStringList{"--conta", "a:dono"};
        QTest::newRow("falha") << QStringList{"--falha", "TesteDeTransporte:lista=explodir"};
        QTest::newRow("ferramenta da falha") << QStringList{"--falha", "Nada:x=lixo"};
        QTest::newRow("semente ilegivel") << QStringList{"--semente", "Autenticacao=/nao/existe.json"};
        QTest::newRow("porta") << QStringList{"--porta", "70000"};
    }
    void opcaoInvalida()
    {
        QFETCH(QStringList, argumentos);
        QProcess p;
        p.start(QStringLiteral(ZUNA_EQUIPAMENTO),
                argumentos << QStringLiteral("--chaves") << pasta.filePath(QStringLiteral("chaves3")));
        QVERIFY(p.waitForFinished(10000));
        QCOMPARE(p.exitCode(), 2);
        QVERIFY(!p.readAllStandardError().isEmpty());
        QVERIFY(!p.readAllStandardOutput().contains("PRONTO"));
    }
};

ZUNA_TESTE_GUILESS_MAIN(tst_zuna_equipamento, TesteZunaEquipamento)
#include "tst_zuna_equipamento.moc"
