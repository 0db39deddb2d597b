#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include "principal/RegistroDeTestes.h"

// Runs the real program: command line, theme choice and the showcase mode.
class TstInicio : public QObject {
    Q_OBJECT
private:
    QTemporaryDir configuracao;

    QProcessEnvironment ambiente() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), configuracao.path());
        return env;
    }

    QString arquivoDeConfiguracao() const { return configuracao.path() + QStringLiteral("/Zuna/ZunaBox.conf"); }

    // Runs to the end and returns (exit code, standard output + error).
    std::pair<int, QString> rodar(const QStringList& argumentos)
    {
        QProcess p;
        p.setProcessEnvironment(ambiente());
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral(ZUNABOX), argumentos);
        if (!p.waitForFinished(10000)) {
            p.kill();
            p.waitForFinished();
            return {-1, QString()};
        }
        return {p.exitCode(), QString::fromUtf8(p.readAll())};
    }

private slots:
    void initTestCase() { QVERIFY(configuracao.isValid()); }

    void versao()
    {
        const auto [codigo, saida] = rodar({QStringLiteral("--version")});
        QCOMPARE(codigo, 0);
        QVERIFY2(saida.contains(QStringLiteral("ZunaBox 1.0.0")), qPrintable(saida));
    }

    void ajuda()
    {
        const auto [codigo, saida] = rodar({QStringLiteral("--help")});
        QCOMPARE(codigo, 0);
        for (const char* trecho : {"Gerenciador do Zuna", "--tema <nome>", "Tema visual: neon (padrão), escuro ou claro.",
                                   "--mostruario", "Abre a vitrine visual sem conectar em equipamento nenhum."})
            QVERIFY2(saida.contains(QString::fromUtf8(trecho)), trecho);
    }

    void opcaoDesconhecida()
    {
        const auto [codigo, saida] = rodar({QStringLiteral("--nao-existe")});
        QVERIFY(codigo != 0);
        QVERIFY(saida.contains(QStringLiteral("nao-existe")));
    }

    // The showcase opens, stays up, and a theme given on the command line is not stored.
    void mostruarioNaoGuardaTema_data()
    {
        QTest::addColumn<QStringList>("argumentos");
        QTest::newRow("escuro") << QStringList{"--mostruario", "--tema", "escuro"};
        QTest::newRow("desconhecido") << QStringList{"--mostruario", "--tema=roxo"};
        QTest::newRow("sem tema") << QStringList{"--mostruario"};
    }
    void mostruarioNaoGuardaTema()
    {
        QFETCH(QStringList, argumentos);
        QFile::remove(arquivoDeConfiguracao());
        QProcess p;
        p.setProcessEnvironment(ambiente());
        p.start(QStringLiteral(ZUNABOX), argumentos);
        QVERIFY(p.waitForStarted(5000));
        QVERIFY(!p.waitForFinished(1500)); // still running: the window is up
        p.terminate();
        if (!p.waitForFinished(5000)) {
            p.kill();
            p.waitForFinished();
        }
        QSettings guardado(arquivoDeConfiguracao(), QSettings::IniFormat);
        QVERIFY(!guardado.contains(QStringLiteral("interface/tema")));
    }
};

ZUNA_TESTE_GUILESS_MAIN(tst_inicio, TstInicio)
#include "tst_inicio.moc"
