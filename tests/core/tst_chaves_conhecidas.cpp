// The known-hosts names: one per address and port, never shared.
#include "core/ChavesConhecidas.h"

#include "principal/RegistroDeTestes.h"
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageAuthenticationCode>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {
// The owner's, group's and others' bits of a file's mode (not Qt's
// "current user" ones).
constexpr int kModoSemUsuario = 0x7077;
} // namespace

class TesteChavesConhecidas : public QObject {
    Q_OBJECT
private slots:
    void nomeDoHost_data()
    {
        QTest::addColumn<QString>("equipamento");
        QTest::addColumn<int>("porta");
        QTest::addColumn<QString>("nome");
        QTest::newRow("porta 22") << "10.0.0.1" << 22 << "10.0.0.1";
        QTest::newRow("outra porta") << "10.0.0.1" << 2222 << "[10.0.0.1]:2222";
        QTest::newRow("nome em minusculas") << " Caixa.LAN " << 22 << "caixa.lan";
        QTest::newRow("zona e porta") << "fe80::1%1" << 23 << "[fe80::1%1]:23";
        QTest::newRow("outra zona e outra porta") << "fe80::12%1" << 3 << "[fe80::12%1]:3";
        QTest::newRow("zona na porta 22") << "FE80::1%eth0" << 22 << "fe80::1%eth0";
        QTest::newRow("zona com maiuscula fica") << "fe80::1%Wlan0" << 2222 << "[fe80::1%Wlan0]:2222";
        QTest::newRow("placeholder no endereco") << "fe80::1%2" << 4 << "[fe80::1%2]:4";
    }
    void nomeDoHost()
    {
        QFETCH(QString, equipamento);
        QFETCH(int, porta);
        QFETCH(QString, nome);
        QCOMPARE(zuna::chaves::nomeDoHost(equipamento, porta), nome);
    }

    // Addresses with zones ("%1", "%2"...) and ports that once ran together.
    void nomesNuncaSeConfundem()
    {
        QSet<QString> vistos;
        int pares = 0;
        for (const QString& base : {QStringLiteral("fe80::1"), QStringLiteral("fe80::12"), QStringLiteral("fe80::123")}) {
            for (const QString& zona : {QString(), QStringLiteral("%1"), QStringLiteral("%2"), QStringLiteral("%12")}) {
                for (int porta : {2, 3, 22, 23, 123}) {
                    vistos.insert(zuna::chaves::nomeDoHost(base + zona, porta));
                    ++pares;
                }
            }
        }
        QCOMPARE(vistos.size(), pares);
    }

    // A link planted at the file or in place of its folder: the list is
    // neither written there nor is the link's target touched (its text nor
    // its mode), and the message says why.
    void linkRecusado_data()
    {
        QTest::addColumn<QString>("onde");
        QTest::newRow("arquivo é link") << "arquivo";
        QTest::newRow("link quebrado") << "quebrado";
        QTest::newRow("pasta é link") << "pasta";
    }
    void linkRecusado()
    {
        QFETCH(QString, onde);
        QTemporaryDir raiz;
        QVERIFY(raiz.isValid());
        QVERIFY(QDir(raiz.path()).mkdir(QStringLiteral("dados")));
        QVERIFY(QDir(raiz.path()).mkdir(QStringLiteral("alheia")));
        const QString alvo = raiz.filePath(QStringLiteral("alheia/known_hosts"));
        // A list another program keeps, one that reads well.
        const QByteArray textoAlheio = "outro.host ssh-ed25519 " + chaveDeTeste('b').chave.toBase64() + "\n";
        {
            QFile f(alvo);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(textoAlheio);
        }
        const auto modoAlheio = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
            | QFileDevice::ReadOther;
        QVERIFY(QFile::setPermissions(alvo, modoAlheio));
        QString caminho = raiz.filePath(QStringLiteral("dados/known_hosts"));
        if (onde == QLatin1String("arquivo")) {
            QVERIFY(QFile::link(alvo, caminho));
        } else if (onde == QLatin1String("quebrado")) {
            QVERIFY(QFile::link(raiz.filePath(QStringLiteral("alheia/nao_existe")), caminho));
        } else {
            QVERIFY(QFile::link(raiz.filePath(QStringLiteral("alheia")), raiz.filePath(QStringLiteral("ligada"))));
            caminho = raiz.filePath(QStringLiteral("ligada/known_hosts"));
        }
        zuna::chaves::definirArquivo(caminho);
        QString erro;
        const bool gravou = zuna::chaves::gravar(chaveDeTeste(), &erro);
        zuna::chaves::definirArquivo(QString());
        QVERIFY(!gravou);
        QVERIFY2(erro.contains(QStringLiteral("link simbólico")), qPrintable(erro));
        QFile f(alvo);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), textoAlheio);
        QCOMPARE(QFile::permissions(alvo) & kModoSemUsuario, modoAlheio);
        QVERIFY(!QFileInfo::exists(raiz.filePath(QStringLiteral("alheia/nao_existe"))));
        QCOMPARE(QDir(raiz.filePath(QStringLiteral("alheia"))).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("known_hosts")});
    }

    // The key types kept for one address and port, in the file's order:
    // hashed entries count, other ports and hosts do not.
    void tiposGuardados()
    {
        QTemporaryDir raiz;
        QVERIFY(raiz.isValid());
        const QString caminho = raiz.filePath(QStringLiteral("known_hosts"));
        const QByteArray sal = QByteArray(20, 's');
        const QByteArray resumo =
            QMessageAuthenticationCode::hash(QByteArrayLiteral("10.0.0.9"), sal, QCryptographicHash::Sha1);
        QFile f(caminho);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[10.0.0.9]:2222 ssh-ed25519 " + blob("ssh-ed25519", 'a').toBase64() + "\n");
        f.write("10.0.0.9 ecdsa-sha2-nistp256 " + blob("ecdsa-sha2-nistp256", 'b').toBase64() + "\n");
        f.write("outro.host ecdsa-sha2-nistp384 " + blob("ecdsa-sha2-nistp384", 'c').toBase64() + "\n");
        f.write("|1|" + sal.toBase64() + '|' + resumo.toBase64() + " ssh-ed25519 " + blob("ssh-ed25519", 'd').toBase64()
                + "\n");
        f.close();
        zuna::chaves::definirArquivo(caminho);
        const QStringList em22 = zuna::chaves::tiposGuardados(QStringLiteral("10.0.0.9"), 22);
        const QStringList em2222 = zuna::chaves::tiposGuardados(QStringLiteral("10.0.0.9"), 2222);
        const QStringList outro = zuna::chaves::tiposGuardados(QStringLiteral("10.0.0.8"), 22);
        zuna::chaves::definirArquivo(QString());
        QCOMPARE(em22, (QStringList{QStringLiteral("ecdsa-sha2-nistp256"), QStringLiteral("ssh-ed25519")}));
        QCOMPARE(em2222, QStringList{QStringLiteral("ssh-ed25519")});
        QCOMPARE(outro, QStringList());
    }

    // A presented key against the kept ones: the same type's kept key tells
    // a trusted key from a changed one; a type not kept is a new key (as for
    // OpenSSH), naming a kept key of another type, never a changed one.
    void conferirPorTipo_data()
    {
        QTest::addColumn<QStringList>("guardadas"); // "host tipo letra" lines ("#" + host: hashed)
        QTest::addColumn<QString>("apresentada");   // "tipo letra"
        QTest::addColumn<int>("situacao");
        QTest::addColumn<QString>("guardada");      // "tipo letra" named with it ("" none)
        using S = zuna::ChaveDoEquipamento::Situacao;
        const QString ed = QStringLiteral("ssh-ed25519 a");
        QTest::newRow("nada guardado") << QStringList() << ed << int(S::Desconhecida) << QString();
        QTest::newRow("a mesma") << QStringList{"10.0.0.9 ssh-ed25519 a"} << ed << int(S::Confiavel) << QString();
        QTest::newRow("mesmo tipo, outra chave")
            << QStringList{"10.0.0.9 ssh-ed25519 b"} << ed << int(S::Mudou) << QStringLiteral("ssh-ed25519 b");
        QTest::newRow("guardada ssh-rsa, recebida ed25519")
            << QStringList{"10.0.0.9 ssh-rsa r"} << ed << int(S::Desconhecida) << QStringLiteral("ssh-rsa r");
        QTest::newRow("ecdsa guardada saiu, recebida ed25519")
            << QStringList{"10.0.0.9 ecdsa-sha2-nistp256 e"} << ed << int(S::Desconhecida)
            << QStringLiteral("ecdsa-sha2-nistp256 e");
        QTest::newRow("ecdsa guardada, recebida ecdsa de outra curva")
            << QStringList{"10.0.0.9 ecdsa-sha2-nistp256 e"} << QStringLiteral("ecdsa-sha2-nistp384 f")
            << int(S::Desconhecida) << QStringLiteral("ecdsa-sha2-nistp256 e");
        QTest::newRow("outro tipo guardado ao lado da que mudou")
            << QStringList{"10.0.0.9 ecdsa-sha2-nistp256 e", "10.0.0.9 ssh-ed25519 b"} << ed << int(S::Mudou)
            << QStringLiteral("ssh-ed25519 b");
        QTest::newRow("outro tipo guardado ao lado da mesma")
            << QStringList{"10.0.0.9 ecdsa-sha2-nistp256 e", "10.0.0.9 ssh-ed25519 a"} << ed << int(S::Confiavel)
            << QString();
        QTest::newRow("outro tipo, endereço cifrado")
            << QStringList{"#10.0.0.9 ecdsa-sha2-nistp256 e"} << ed << int(S::Desconhecida)
            << QStringLiteral("ecdsa-sha2-nistp256 e");
        QTest::newRow("outro tipo só em outra porta")
            << QStringList{"[10.0.0.9]:2222 ecdsa-sha2-nistp256 e"} << ed << int(S::Desconhecida) << QString();
    }
    void conferirPorTipo()
    {
        QFETCH(QStringList, guardadas);
        QFETCH(QString, apresentada);
        QFETCH(int, situacao);
        QFETCH(QString, guardada);
        QTemporaryDir raiz;
        QVERIFY(raiz.isValid());
        const QString caminho = raiz.filePath(QStringLiteral("known_hosts"));
        QVERIFY(escreverLista(caminho, guardadas));
        zuna::chaves::definirArquivo(caminho);
        zuna::ChaveDoEquipamento c;
        QString erro;
        const bool conferiu = zuna::chaves::conferirChave(QStringLiteral("10.0.0.9"), 22, blobDe(apresentada), &c, &erro);
        zuna::chaves::definirArquivo(QString());
        QVERIFY2(conferiu, qPrintable(erro));
        QCOMPARE(int(c.situacao), situacao);
        QCOMPARE(c.tipo, apresentada.section(QLatin1Char(' '), 0, 0));
        QCOMPARE(c.impressao, zuna::chaves::impressaoSha256(blobDe(apresentada)));
        QCOMPARE(c.tipoGuardado, guardada.section(QLatin1Char(' '), 0, 0));
        QCOMPARE(c.impressaoGuardada,
                 guardada.isEmpty() ? QString() : zuna::chaves::impressaoSha256(blobDe(guardada)));
    }

    // What the login says at a key it stops at: a new key of another type
    // names the kept type and is no alarm of a changed key.
    void mensagemDaChave_data()
    {
        QTest::addColumn<int>("situacao");
        QTest::addColumn<QString>("tipoGuardado");
        QTest::addColumn<QString>("mensagem");
        using S = zuna::ChaveDoEquipamento::Situacao;
        QTest::newRow("confiável") << int(S::Confiavel) << QString() << QString();
        QTest::newRow("primeira vez")
            << int(S::Desconhecida) << QString()
            << QStringLiteral("Este equipamento ainda não é conhecido. Confira a impressão digital da chave dele "
                              "(ssh-ed25519 SHA256:nova) antes de confiar nele; a senha não foi enviada.");
        QTest::newRow("nova, com outra de outro tipo guardada")
            << int(S::Desconhecida) << QStringLiteral("ssh-rsa")
            << QStringLiteral("O equipamento apresentou uma chave ssh-ed25519 que este computador ainda não conhece; "
                              "para este endereço ele guardou uma chave de outro tipo (ssh-rsa). Confira a "
                              "impressão digital da chave nova (ssh-ed25519 SHA256:nova) antes de confiar nela; a "
                              "senha não foi enviada.");
        QTest::newRow("mudou")
            << int(S::Mudou) << QStringLiteral("ssh-ed25519")
            << QStringLiteral("A chave do equipamento mudou desde a última conexão: pode ser outro aparelho se "
                              "passando por ele. Guardada: ssh-ed25519 SHA256:velha. Recebida: ssh-ed25519 "
                              "SHA256:nova. A senha não foi enviada.");
    }
    void mensagemDaChave()
    {
        QFETCH(int, situacao);
        QFETCH(QString, tipoGuardado);
        QFETCH(QString, mensagem);
        zuna::ChaveDoEquipamento c = chaveDeTeste();
        c.situacao = zuna::ChaveDoEquipamento::Situacao(situacao);
        c.impressao = QStringLiteral("SHA256:nova");
        c.tipoGuardado = tipoGuardado;
        c.impressaoGuardada = tipoGuardado.isEmpty() ? QString() : QStringLiteral("SHA256:velha");
        QCOMPARE(zuna::chaves::mensagemDaChave(c), mensagem);
    }

    // A confirmed new key is kept beside the host's keys of other types; one
    // that replaces a changed key takes the place of all of them. Other
    // hosts' entries stay.
    void gravarAoLadoOuNoLugar_data()
    {
        QTest::addColumn<QStringList>("guardadas");
        QTest::addColumn<int>("situacao");
        QTest::addColumn<QStringList>("depois"); // this host's "tipo letra", in the file's order
        using S = zuna::ChaveDoEquipamento::Situacao;
        QTest::newRow("nova ao lado da ecdsa")
            << QStringList{"10.0.0.9 ecdsa-sha2-nistp256 e", "outro.host ssh-rsa r"} << int(S::Desconhecida)
            << QStringList{"ecdsa-sha2-nistp256 e", "ssh-ed25519 a"};
        QTest::newRow("nova ao lado da ssh-rsa cifrada")
            << QStringList{"#10.0.0.9 ssh-rsa r", "outro.host ssh-rsa r"} << int(S::Desconhecida)
            << QStringList{"ssh-rsa r", "ssh-ed25519 a"};
        QTest::newRow("mudada substitui todas")
            << QStringList{"10.0.0.9 ecdsa-sha2-nistp256 e", "10.0.0.9 ssh-ed25519 b", "outro.host ssh-rsa r"}
            << int(S::Mudou) << QStringList{"ssh-ed25519 a"};
    }
    void gravarAoLadoOuNoLugar()
    {
        QFETCH(QStringList, guardadas);
        QFETCH(int, situacao);
        QFETCH(QStringList, depois);
        QTemporaryDir raiz;
        QVERIFY(raiz.isValid());
        const QString caminho = raiz.filePath(QStringLiteral("known_hosts"));
        QVERIFY(escreverLista(caminho, guardadas));
        zuna::chaves::definirArquivo(caminho);
        zuna::ChaveDoEquipamento nova = chaveDeTeste();
        nova.situacao = zuna::ChaveDoEquipamento::Situacao(situacao);
        QString erro;
        const bool gravou = zuna::chaves::gravar(nova, &erro);
        QStringList achadas;
        for (const QString& tipo : zuna::chaves::tiposGuardados(QStringLiteral("10.0.0.9"), 22)) {
            zuna::ChaveDoEquipamento c;
            for (const char letra : {'a', 'b', 'e', 'r'}) {
                const QString nome = tipo + QLatin1Char(' ') + QLatin1Char(letra);
                if (zuna::chaves::conferirChave(QStringLiteral("10.0.0.9"), 22, blobDe(nome), &c, &erro)
                    && c.situacao == zuna::ChaveDoEquipamento::Situacao::Confiavel)
                    achadas << nome;
            }
        }
        const QStringList outros = zuna::chaves::tiposGuardados(QStringLiteral("outro.host"), 22);
        zuna::chaves::definirArquivo(QString());
        QVERIFY2(gravou, qPrintable(erro));
        QCOMPARE(achadas, depois);
        QCOMPARE(outros, QStringList{QStringLiteral("ssh-rsa")});
    }

private:
    // A key blob: its type's name, then 32 bytes of `letra`.
    static QByteArray blob(const QByteArray& tipo, char letra)
    {
        QByteArray b;
        b.append(char(0)).append(char(0)).append(char(0)).append(char(tipo.size())).append(tipo);
        b.append(char(0)).append(char(0)).append(char(0)).append(char(32)).append(QByteArray(32, letra));
        return b;
    }

    // The blob of "tipo letra".
    static QByteArray blobDe(const QString& tipoELetra)
    {
        return blob(tipoELetra.section(QLatin1Char(' '), 0, 0).toLatin1(),
                    tipoELetra.section(QLatin1Char(' '), 1, 1).at(0).toLatin1());
    }

    // A known-hosts file of "host tipo letra" lines; a host written "#host"
    // is stored hashed, as OpenSSH's HashKnownHosts does.
    static bool escreverLista(const QString& caminho, const QStringList& linhas)
    {
        QFile f(caminho);
        if (!f.open(QIODevice::WriteOnly))
            return false;
        for (const QString& l : linhas) {
            QString host = l.section(QLatin1Char(' '), 0, 0);
            const QString chave = l.section(QLatin1Char(' '), 1);
            QByteArray nome = host.toLatin1();
            if (host.startsWith(QLatin1Char('#'))) {
                const QByteArray sal = QByteArray(20, 's');
                nome = "|1|" + sal.toBase64() + '|'
                    + QMessageAuthenticationCode::hash(host.mid(1).toLatin1(), sal, QCryptographicHash::Sha1).toBase64();
            }
            f.write(nome + ' ' + chave.section(QLatin1Char(' '), 0, 0).toLatin1() + ' ' + blobDe(chave).toBase64()
                    + '\n');
        }
        return true;
    }

    // An ed25519 key blob (its type's name, then 32 bytes of `letra`) for
    // the host 10.0.0.9.
    static zuna::ChaveDoEquipamento chaveDeTeste(char letra = 'a')
    {
        QByteArray blob;
        const QByteArray tipo = "ssh-ed25519";
        blob.append(char(0)).append(char(0)).append(char(0)).append(char(tipo.size())).append(tipo);
        blob.append(char(0)).append(char(0)).append(char(0)).append(char(32)).append(QByteArray(32, letra));
        zuna::ChaveDoEquipamento c;
        c.equipamento = QStringLiteral("10.0.0.9");
        c.porta = 22;
        c.tipo = QString::fromLatin1(tipo);
        c.chave = blob;
        return c;
    }
};

ZUNA_TESTE_GUILESS_MAIN(tst_chaves_conhecidas, TesteChavesConhecidas)
#include "tst_chaves_conhecidas.moc"
