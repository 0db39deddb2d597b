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

private:
    // A key blob: its type's name, then 32 bytes of `letra`.
    static QByteArray blob(const QByteArray& tipo, char letra)
    {
        QByteArray b;
        b.append(char(0)).append(char(0)).append(char(0)).append(char(tipo.size())).append(tipo);
        b.append(char(0)).append(char(0)).append(char(0)).append(char(32)).append(QByteArray(32, letra));
        return b;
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
