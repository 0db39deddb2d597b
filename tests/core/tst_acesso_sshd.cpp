// The login against OpenSSH servers configured as appliances and hardening
// guides configure them: how the password goes in, which host key is used,
// which algorithms are agreed, and what the appliance says when it refuses.
#include "ServidorSshd.h"

#include "core/ChavesConhecidas.h"
#include "core/Trabalhador.h"
#include "core/TransporteSsh.h"

#include "principal/RegistroDeTestes.h"
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using zuna::ChaveDoEquipamento;
using zuna::TransporteSsh;

class TesteAcessoSshd : public QObject {
    Q_OBJECT

    ServidorSshd servidor{QStringLiteral("zuna_acesso")};
    QTemporaryDir pastaDeChaves;
    QString chaveEcdsa, chaveRsa; // extra host keys (.pub), for the servers that use them

    QString arquivoDeChaves() const { return pastaDeChaves.path() + QStringLiteral("/known_hosts"); }

    bool conectar(TransporteSsh& x, QString* erro, const QString& senha = {})
    {
        return x.conectar(QStringLiteral("127.0.0.1"), servidor.porta(), servidor.usuario(),
                          senha.isNull() ? servidor.senha() : senha, erro);
    }

    // The server restarted with `linhas` first in its configuration.
    bool configurar(const QString& linhas)
    {
        QString motivo;
        if (!servidor.reconfigurar(linhas, &motivo)) {
            qWarning("%s", qPrintable(motivo));
            return false;
        }
        return true;
    }

    static QString semExtensao(const QString& pub) { return pub.left(pub.size() - 4); }

    // The known-hosts file holds exactly these public keys for the server.
    bool confiarEm(const QStringList& pubs)
    {
        QFile f(arquivoDeChaves());
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        for (const QString& pub : pubs) {
            QFile p(pub);
            if (!p.open(QIODevice::ReadOnly))
                return false;
            const QList<QByteArray> partes = p.readAll().split(' ');
            f.write(QStringLiteral("[127.0.0.1]:%1 ").arg(servidor.porta()).toUtf8() + partes.at(0) + ' '
                    + partes.at(1).trimmed() + '\n');
        }
        return true;
    }

    int logins() { return servidor.registro().count(QStringLiteral("Accepted ")); }

private slots:
    void initTestCase()
    {
        ZUNA_EXIGIR_SSHD(servidor);
        QVERIFY(pastaDeChaves.isValid());
        zuna::chaves::definirArquivo(arquivoDeChaves());
        chaveEcdsa = ServidorSshd::gerarChave(servidor.pasta(), QStringLiteral("extra_ecdsa"), QStringLiteral("ecdsa"));
        chaveRsa = ServidorSshd::gerarChave(servidor.pasta(), QStringLiteral("extra_rsa"), QStringLiteral("rsa"));
        QVERIFY(!chaveEcdsa.isEmpty() && !chaveRsa.isEmpty());
    }

    void init() { QFile::remove(arquivoDeChaves()); }

    // PAM's keyboard-interactive login (the stock setting of many systems)
    // takes the typed password; a wrong one is refused as a wrong password.
    void loginPorTecladoInterativo()
    {
        QVERIFY(
            configurar(QStringLiteral("UsePAM yes\nPasswordAuthentication no\nKbdInteractiveAuthentication yes\n")));
        QVERIFY(confiarEm({servidor.chavePublica()}));
        TransporteSsh x;
        QString erro;
        QVERIFY2(conectar(x, &erro), qPrintable(erro));
        const zuna::Resultado r = x.executar(QStringLiteral("echo dentro"));
        QCOMPARE(r.saidaPadrao, QStringLiteral("dentro\n"));
        QVERIFY2(servidor.registro().contains(QStringLiteral("Accepted keyboard-interactive/pam")),
                 qPrintable(servidor.registro().right(600)));

        TransporteSsh y;
        QVERIFY(!conectar(y, &erro, QStringLiteral("outra-senha")));
        QVERIFY2(erro.startsWith(QStringLiteral("Usuário ou senha do equipamento não conferem.")), qPrintable(erro));
    }

    // A server that takes no password at all says which ways it takes.
    void semLoginPorSenhaDizOsMetodos()
    {
        QVERIFY(configurar(QStringLiteral("PasswordAuthentication no\nKbdInteractiveAuthentication no\n"
                                          "PubkeyAuthentication yes\n")));
        QVERIFY(confiarEm({servidor.chavePublica()}));
        TransporteSsh x;
        QString erro;
        QVERIFY(!conectar(x, &erro));
        QCOMPARE(erro,
                 QStringLiteral("O equipamento não aceita entrar com senha: os métodos que ele aceita são "
                                "publickey. Este programa entra só com usuário e senha; habilite no "
                                "equipamento o login por senha (password ou keyboard-interactive)."));
    }

    // With Ed25519, ECDSA and RSA keys on the server: an unknown server shows
    // its Ed25519 key (as ssh does), and a trusted key stays the one used,
    // whichever type it is.
    void chaveConfiadaContinuaAUsada_data()
    {
        QTest::addColumn<QString>("guardada"); // "" none, else "ed25519" or "ecdsa"
        QTest::newRow("nenhuma guardada") << QString();
        QTest::newRow("ed25519 guardada, servidor ganhou ecdsa") << QStringLiteral("ed25519");
        QTest::newRow("ecdsa guardada") << QStringLiteral("ecdsa");
    }
    void chaveConfiadaContinuaAUsada()
    {
        QFETCH(QString, guardada);
        QVERIFY(
            configurar(QStringLiteral("HostKey %1\nHostKey %2\n").arg(semExtensao(chaveEcdsa), semExtensao(chaveRsa))));
        const QString pub = guardada == QLatin1String("ecdsa") ? chaveEcdsa : servidor.chavePublica();
        if (!guardada.isEmpty())
            QVERIFY(confiarEm({pub}));
        TransporteSsh x;
        QString erro;
        const bool entrou = conectar(x, &erro);
        const ChaveDoEquipamento c = x.chaveApresentada();
        QCOMPARE(c.impressao, ServidorSshd::impressaoDoArquivo(pub));
        if (guardada.isEmpty()) {
            QVERIFY(!entrou);
            QCOMPARE(c.situacao, ChaveDoEquipamento::Situacao::Desconhecida);
            QCOMPARE(c.tipo, QStringLiteral("ssh-ed25519"));
            QVERIFY2(erro.contains(c.impressao), qPrintable(erro));
        } else {
            QVERIFY2(entrou, qPrintable(erro));
            QCOMPARE(c.situacao, ChaveDoEquipamento::Situacao::Confiavel);
        }
    }

    // Servers whose lists share nothing with this client's are told as such,
    // naming the kind and both lists, before any password is sent.
    void semAlgoritmoEmComum_data()
    {
        QTest::addColumn<QString>("linhas");
        QTest::addColumn<QStringList>("trechos");
        QTest::newRow("só cifras AEAD") << QStringLiteral(
            "Ciphers chacha20-poly1305@openssh.com,aes256-gcm@openssh.com\n")
                                        << QStringList{"não têm nenhuma cifra em comum",
                                                       "o equipamento aceita chacha20-poly1305@openssh.com, "
                                                       "aes256-gcm@openssh.com;",
                                                       "aes256-ctr"};
        QTest::newRow("só MACs ETM") << QStringLiteral(
            "MACs hmac-sha2-256-etm@openssh.com,hmac-sha2-512-etm@openssh.com,umac-128-etm@openssh.com\n")
                                     << QStringList{"não têm nenhum MAC (verificação de integridade) em comum",
                                                    "hmac-sha2-512-etm@openssh.com", "hmac-sha2-256"};
        QTest::newRow("só sntrup761") << QStringLiteral("KexAlgorithms sntrup761x25519-sha512@openssh.com\n")
                                      << QStringList{"não têm nenhum método de troca de chaves em comum",
                                                     "sntrup761x25519-sha512@openssh.com", "curve25519-sha256"};
        QTest::newRow("só chave RSA, assinada com SHA-2")
            << QStringLiteral("HostKey %1\nHostKeyAlgorithms rsa-sha2-512,rsa-sha2-256\n")
            << QStringList{"não têm nenhum tipo de chave do equipamento em comum",
                           "o equipamento aceita rsa-sha2-512, rsa-sha2-256;", "ssh-ed25519"};
    }
    void semAlgoritmoEmComum()
    {
        QFETCH(QString, linhas);
        QFETCH(QStringList, trechos);
        QVERIFY(configurar(linhas.contains(QLatin1String("%1")) ? linhas.arg(semExtensao(chaveRsa)) : linhas));
        TransporteSsh x;
        QString erro;
        QVERIFY(!conectar(x, &erro));
        for (const QString& trecho : trechos)
            QVERIFY2(erro.contains(trecho), qPrintable(erro));
        QVERIFY(!x.chaveApresentada().valida());
    }

    // A server that allows only weak algorithms is refused, with the weak
    // ones it insisted on named (hmac-sha1 is still among OpenSSH's own).
    void algoritmosFracosRecusados()
    {
        QVERIFY(configurar(
            QStringLiteral("HostKey %1\nHostKeyAlgorithms ssh-rsa\nKexAlgorithms diffie-hellman-group1-sha1\n"
                           "Ciphers aes128-cbc\nMACs hmac-sha1\n")
                .arg(semExtensao(chaveRsa))));
        QVERIFY(confiarEm({chaveRsa}));
        const int antes = logins();
        TransporteSsh x;
        QString erro;
        QVERIFY(!conectar(x, &erro));
        QCOMPARE(erro,
                 QStringLiteral("O equipamento só aceita algoritmos fracos, que este programa não usa por "
                                "segurança: troca de chaves diffie-hellman-group1-sha1; chave do equipamento "
                                "ssh-rsa; cifra aes128-cbc. Ative no equipamento algoritmos atuais."));
        QCOMPARE(logins(), antes);
    }

    // The appliance's own words reach the user: what sshd prints for
    // /etc/nologin while the appliance is under maintenance, what a login
    // shell that refuses the account prints. With PAM, sshd closes the
    // connection after the password instead, saying why only in a notice
    // libssh2 1.10 does not hand over: that is told as such, not as a wrong
    // password.
    void avisoDoEquipamentoChegaAoUsuario_data()
    {
        QTest::addColumn<QString>("linhas");
        QTest::addColumn<QByteArray>("manutencao"); // the /etc/nologin text ("": none)
        QTest::addColumn<QString>("mensagem");
        const QString semComandos = QStringLiteral("Esta conta entra no equipamento, mas não pode executar comandos "
                                                   "nele — o Zuna não consegue ser gerenciado por ela.");
        QTest::newRow("/etc/nologin, sem PAM")
            << QString() << QByteArray("Equipamento em manutenção\naté as 18h.\n")
            << semComandos + QStringLiteral(" O equipamento disse: “Equipamento em manutenção até as 18h.”");
        QTest::newRow("/etc/nologin, com PAM")
            << QStringLiteral("UsePAM yes\n") << QByteArray("Equipamento em manutenção.\n")
            << QStringLiteral("O equipamento encerrou a conexão logo depois de receber a senha, sem dizer o motivo a "
                              "este programa. Ele faz isso quando está em manutenção ou quando esta conta está "
                              "bloqueada nele; um login pelo terminal (ssh) mostra o aviso dele.");
        QTest::newRow("shell que recusa a conta")
            << QStringLiteral("ForceCommand /usr/sbin/nologin\n") << QByteArray()
            << semComandos + QStringLiteral(" O equipamento disse: “This account is currently not available.”");
    }
    void avisoDoEquipamentoChegaAoUsuario()
    {
        QFETCH(QString, linhas);
        QFETCH(QByteArray, manutencao);
        QFETCH(QString, mensagem);
        servidor.definirManutencao(manutencao);
        QString motivo;
        const bool subiu = servidor.reconfigurar(linhas, &motivo);
        servidor.definirManutencao({});
        if (!subiu && !manutencao.isEmpty() && !ServidorSshd::obrigatorio())
            QSKIP(qPrintable(QStringLiteral("sshd com /etc/nologin próprio indisponível: ") + motivo));
        QVERIFY2(subiu, qPrintable(motivo));
        QVERIFY(confiarEm({servidor.chavePublica()}));
        zuna::Trabalhador w;
        QSignalSpy pronta(&w, &zuna::Trabalhador::conexaoPronta);
        w.conectar(QStringLiteral("127.0.0.1"), servidor.porta(), servidor.usuario(), servidor.senha());
        QCOMPARE(pronta.size(), 1);
        QVERIFY(!pronta.at(0).at(0).toBool());
        QCOMPARE(pronta.at(0).at(1).toString(), mensagem);
    }
};

ZUNA_TESTE_GUILESS_MAIN(tst_acesso_sshd, TesteAcessoSshd)
#include "tst_acesso_sshd.moc"
