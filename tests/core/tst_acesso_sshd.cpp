// The login against OpenSSH servers configured as appliances and hardening
// guides configure them: how the password goes in, which host key is used,
// which algorithms are agreed, and what the appliance says when it refuses.
#include "Intermediario.h"
#include "ServidorSshd.h"

#include "core/ChavesConhecidas.h"
#include "core/Trabalhador.h"
#include "core/TransporteSsh.h"

#include "principal/RegistroDeTestes.h"
#include <QDate>
#include <QFile>
#include <QProcess>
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
                           "o equipamento aceita rsa-sha2-512, rsa-sha2-256;", "ssh-ed25519",
                           "Dê ao equipamento uma chave de identificação Ed25519 ou ECDSA"};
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
    // ones it insisted on named (hmac-sha1 is still among OpenSSH's own), and
    // what to do: current algorithms, and for the host key one of the types
    // this client uses.
    void algoritmosFracosRecusados_data()
    {
        QTest::addColumn<QString>("linhas");
        QTest::addColumn<QString>("mensagem");
        const QString conselhoDaChave = QStringLiteral(
            " Dê ao equipamento uma chave de identificação Ed25519 ou ECDSA: no OpenSSH, ssh-keygen -A cria as que "
            "faltam, e o sshd passa a usá-las ao reiniciar.");
        QTest::newRow("tudo fraco")
            << QStringLiteral("HostKey %1\nHostKeyAlgorithms ssh-rsa\nKexAlgorithms diffie-hellman-group1-sha1\n"
                              "Ciphers aes128-cbc\nMACs hmac-sha1\n")
            << QStringLiteral("O equipamento só aceita algoritmos fracos, que este programa não usa por "
                              "segurança: troca de chaves diffie-hellman-group1-sha1; chave do equipamento "
                              "ssh-rsa; cifra aes128-cbc. Ative no equipamento algoritmos atuais.")
                + conselhoDaChave;
        QTest::newRow("só MAC fraco")
            << QStringLiteral("MACs hmac-md5\n")
            << QStringLiteral("O equipamento só aceita algoritmos fracos, que este programa não usa por "
                              "segurança: MAC (verificação de integridade) hmac-md5. Ative no equipamento "
                              "algoritmos atuais.");
        QTest::newRow("só chave ssh-rsa")
            << QStringLiteral("HostKey %1\nHostKeyAlgorithms ssh-rsa\n")
            << QStringLiteral("O equipamento só aceita algoritmos fracos, que este programa não usa por "
                              "segurança: chave do equipamento ssh-rsa.")
                + conselhoDaChave;
    }
    void algoritmosFracosRecusados()
    {
        QFETCH(QString, linhas);
        QFETCH(QString, mensagem);
        QVERIFY(configurar(linhas.contains(QLatin1String("%1")) ? linhas.arg(semExtensao(chaveRsa)) : linhas));
        QVERIFY(confiarEm({chaveRsa}));
        const int antes = logins();
        TransporteSsh x;
        QString erro;
        QVERIFY(!conectar(x, &erro));
        QCOMPARE(erro, mensagem);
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

    // A kept key of a type the appliance no longer shows (an ssh-rsa key
    // this client cannot ask for, an ECDSA key the appliance dropped) makes
    // the key it shows a new one to confirm, with the kept type named, not a
    // changed key; confirmed, it is kept beside the other and the login goes
    // on. A changed key of the kept type is still refused as such.
    void chaveDeOutroTipoENova_data()
    {
        QTest::addColumn<QString>("guardada"); // "rsa", "ecdsa" or "ed25519" (another Ed25519 key)
        QTest::addColumn<QString>("tipoGuardado");
        QTest::addColumn<int>("situacao");
        using S = ChaveDoEquipamento::Situacao;
        QTest::newRow("ssh-rsa guardada") << QStringLiteral("rsa") << QStringLiteral("ssh-rsa") << int(S::Desconhecida);
        QTest::newRow("ecdsa guardada, tirada do equipamento")
            << QStringLiteral("ecdsa") << QStringLiteral("ecdsa-sha2-nistp256") << int(S::Desconhecida);
        QTest::newRow("ed25519 trocada") << QStringLiteral("ed25519") << QStringLiteral("ssh-ed25519") << int(S::Mudou);
    }
    void chaveDeOutroTipoENova()
    {
        QFETCH(QString, guardada);
        QFETCH(QString, tipoGuardado);
        QFETCH(int, situacao);
        QVERIFY(configurar(QString())); // its Ed25519 key only
        const QString pub = guardada == QLatin1String("rsa")     ? chaveRsa
            : guardada == QLatin1String("ecdsa")                 ? chaveEcdsa
                                                                 : ServidorSshd::gerarChave(pastaDeChaves.path(),
                                                                                          QStringLiteral("outra"),
                                                                                          QStringLiteral("ed25519"));
        QVERIFY(confiarEm({pub}));
        const int antes = logins();
        TransporteSsh x;
        QString erro;
        QVERIFY(!conectar(x, &erro));
        const ChaveDoEquipamento c = x.chaveApresentada();
        QCOMPARE(int(c.situacao), situacao);
        QCOMPARE(c.tipo, QStringLiteral("ssh-ed25519"));
        QCOMPARE(c.impressao, ServidorSshd::impressaoDoArquivo(servidor.chavePublica()));
        QCOMPARE(c.tipoGuardado, tipoGuardado);
        QCOMPARE(c.impressaoGuardada, ServidorSshd::impressaoDoArquivo(pub));
        QCOMPARE(erro, zuna::chaves::mensagemDaChave(c));
        QCOMPARE(logins(), antes); // no password went out
        if (c.situacao != ChaveDoEquipamento::Situacao::Desconhecida) {
            QVERIFY2(erro.startsWith(QStringLiteral("A chave do equipamento mudou")), qPrintable(erro));
            return;
        }
        QVERIFY2(!erro.contains(QStringLiteral("mudou")), qPrintable(erro));
        QVERIFY2(erro.contains(tipoGuardado), qPrintable(erro));

        QVERIFY2(zuna::chaves::gravar(c, &erro), qPrintable(erro));
        TransporteSsh y;
        QVERIFY2(conectar(y, &erro), qPrintable(erro));
        QCOMPARE(zuna::chaves::tiposGuardados(QStringLiteral("127.0.0.1"), servidor.porta()),
                 (QStringList{tipoGuardado, QStringLiteral("ssh-ed25519")}));
    }

    // Refusals at login say their true reason: a password the appliance took
    // while it also asks for a key, an account that used up its tries, what
    // PAM said in a keyboard-interactive login (its colour codes cleaned).
    void recusaDizOMotivo_data()
    {
        QTest::addColumn<QString>("linhas");
        QTest::addColumn<bool>("senhaCerta");
        QTest::addColumn<QByteArray>("manutencao"); // the /etc/nologin text ("": none)
        QTest::addColumn<QString>("mensagem");
        const QString pedeChave = QStringLiteral(
            "A senha confere, mas o equipamento também exige uma chave SSH desta conta para entrar (publickey), e "
            "este programa não usa chaves: entra só com usuário e senha. Para usá-lo, configure o equipamento para "
            "aceitar só a senha (AuthenticationMethods).");
        QTest::newRow("senha e chave exigidas")
            << QStringLiteral("AuthenticationMethods password,publickey\nPubkeyAuthentication yes\n") << true
            << QByteArray() << pedeChave;
        QTest::newRow("teclado e chave exigidos, com PAM")
            << QStringLiteral("UsePAM yes\nPasswordAuthentication no\nKbdInteractiveAuthentication yes\n"
                              "AuthenticationMethods keyboard-interactive,publickey\nPubkeyAuthentication yes\n")
            << true << QByteArray() << pedeChave;
        QTest::newRow("senha e chave exigidas, senha errada")
            << QStringLiteral("AuthenticationMethods password,publickey\nPubkeyAuthentication yes\n") << false
            << QByteArray() << QStringLiteral("Usuário ou senha do equipamento não conferem.");
        QTest::newRow("uma tentativa só, senha errada")
            << QStringLiteral("MaxAuthTries 1\n") << false << QByteArray()
            << QStringLiteral("O equipamento recusou a senha e encerrou a conexão: esta conta esgotou as tentativas "
                              "de entrar que ele aceita por conexão (MaxAuthTries). Confira o usuário e a senha e "
                              "tente de novo. O equipamento disse: “Too many authentication failures”");
        QTest::newRow("/etc/nologin, teclado com PAM")
            << QStringLiteral("UsePAM yes\nPasswordAuthentication no\nKbdInteractiveAuthentication yes\n") << true
            << QByteArray("\x1b[31mEquipamento em manutenção.\x1b[0m\n")
            << QStringLiteral("O equipamento não deixou esta conta entrar. O equipamento disse: “Equipamento em "
                              "manutenção.”");
    }
    void recusaDizOMotivo()
    {
        QFETCH(QString, linhas);
        QFETCH(bool, senhaCerta);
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
        TransporteSsh x;
        QString erro;
        QVERIFY(!conectar(x, &erro, senhaCerta ? QString() : QStringLiteral("senha-errada")));
        QCOMPARE(erro, mensagem);
    }

    // An expired password in PAM's keyboard-interactive login: the
    // appliance's words say so, not a wrong password.
    void senhaExpiradaPeloTeclado()
    {
        QVERIFY(
            configurar(QStringLiteral("UsePAM yes\nPasswordAuthentication no\nKbdInteractiveAuthentication yes\n")));
        QVERIFY(confiarEm({servidor.chavePublica()}));
        const auto chage = [this](const QString& dia) {
            return QProcess::execute(QStringLiteral("chage"), {QStringLiteral("-d"), dia, servidor.usuario()}) == 0;
        };
        QVERIFY(chage(QStringLiteral("0")));
        TransporteSsh x;
        QString erro;
        const bool entrou = conectar(x, &erro);
        QVERIFY(chage(QDate::currentDate().toString(Qt::ISODate)));
        QVERIFY(!entrou);
        QVERIFY2(erro.startsWith(QStringLiteral("O equipamento não deixou esta conta entrar. O equipamento disse: "
                                                "“You are required to change your password immediately")),
                 qPrintable(erro));
    }

    // A slow link and a short time to log in (LoginGraceTime 3): the
    // appliance closes the connection in the middle of the key exchange,
    // and that is what the user reads.
    void tempoDeEntradaEsgotado()
    {
        QVERIFY(configurar(QStringLiteral("LoginGraceTime 3\n")));
        QVERIFY(confiarEm({servidor.chavePublica()}));
        Intermediario elo(quint16(servidor.porta()));
        QVERIFY(elo.porta() != 0);
        elo.gotejar(32, 100); // 320 bytes a second from the appliance
        TransporteSsh x;
        QString erro;
        QVERIFY(!x.conectar(QStringLiteral("127.0.0.1"), elo.porta(), servidor.usuario(), servidor.senha(), &erro));
        QVERIFY2(erro.startsWith(QStringLiteral("O equipamento encerrou a conexão ")), qPrintable(erro));
        QVERIFY2(erro.contains(QStringLiteral("acabou o tempo que ele dá para entrar (LoginGraceTime)")),
                 qPrintable(erro));
    }
};

ZUNA_TESTE_GUILESS_MAIN(tst_acesso_sshd, TesteAcessoSshd)
#include "tst_acesso_sshd.moc"
