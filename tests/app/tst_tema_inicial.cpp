#include "app/TemaInicial.h"
#include "shell/Tema.h"

#include "principal/RegistroDeTestes.h"
#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using zuna::Tema;

class TesteTemaInicial : public QObject {
    Q_OBJECT
    QTemporaryDir pasta;

    static QApplication* app() { return qobject_cast<QApplication*>(QCoreApplication::instance()); }

private slots:
    void initTestCase()
    {
        QVERIFY(pasta.isValid());
        QCoreApplication::setOrganizationName(QStringLiteral("ZunaTeste"));
        QCoreApplication::setApplicationName(QStringLiteral("TemaInicial"));
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, pasta.path());
    }
    void init()
    {
        // prepararTema runs once per process in the program; here each case
        // starts without the connections an earlier case made.
        QObject::disconnect(Tema::instancia(), &Tema::mudou, app(), nullptr);
        QSettings().clear();
    }

    void escolheOTema_data()
    {
        QTest::addColumn<QString>("linhaDeComando");
        QTest::addColumn<QString>("guardado"); // empty: nothing stored
        QTest::addColumn<QString>("esperado");
        QTest::newRow("linha de comando vence o guardado") << "claro"
                                                           << "escuro"
                                                           << "claro";
        QTest::newRow("guardado sem opcao") << ""
                                            << "escuro"
                                            << "escuro";
        QTest::newRow("nada guardado") << ""
                                       << ""
                                       << "neon";
        QTest::newRow("guardado claro") << ""
                                        << "claro"
                                        << "claro";
    }
    void escolheOTema()
    {
        QFETCH(QString, linhaDeComando);
        QFETCH(QString, guardado);
        QFETCH(QString, esperado);
        // Start from another theme so a stale variant cannot pass the test.
        Tema::instancia()->definirVariante(
            Tema::varianteDoNome(esperado == QLatin1String("neon") ? QStringLiteral("claro") : QStringLiteral("neon")));
        QSettings().clear();
        if (!guardado.isEmpty())
            QSettings().setValue(QStringLiteral("interface/tema"), guardado);

        zuna::prepararTema(*app(), linhaDeComando);

        QCOMPARE(Tema::instancia()->nomeDaVariante(), esperado);
        QCOMPARE(app()->styleSheet(), Tema::instancia()->folhaDeEstilo());
        // Choosing at start-up stores nothing.
        QCOMPARE(QSettings().value(QStringLiteral("interface/tema"), QString()).toString(), guardado);
    }

    void mudancasPosterioresSaoGuardadasEAplicadas()
    {
        zuna::prepararTema(*app(), QStringLiteral("neon"));
        Tema::instancia()->definirVariante(Tema::varianteDoNome(QStringLiteral("escuro")));
        QCOMPARE(QSettings().value(QStringLiteral("interface/tema")).toString(), QStringLiteral("escuro"));
        QCOMPARE(app()->styleSheet(), Tema::instancia()->folhaDeEstilo());
        Tema::instancia()->definirVariante(Tema::varianteDoNome(QStringLiteral("claro")));
        QCOMPARE(QSettings().value(QStringLiteral("interface/tema")).toString(), QStringLiteral("claro"));
        QCOMPARE(app()->styleSheet(), Tema::instancia()->folhaDeEstilo());
    }
};

ZUNA_TESTE_MAIN(tst_tema_inicial, TesteTemaInicial)
#include "tst_tema_inicial.moc"
