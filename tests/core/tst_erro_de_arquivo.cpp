// What the system says about a file, in the program's words.
#include "core/ErroDeArquivo.h"

#include "principal/RegistroDeTestes.h"
#include <QTest>

#include <cerrno>

using zuna::dominio::motivoDoErroDeArquivo;

class TesteErroDeArquivo : public QObject {
    Q_OBJECT

private slots:
    void motivo_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("dito");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("disco só de leitura")
            << int(QFileDevice::WriteError) << qt_error_string(EROFS) << QStringLiteral("o disco só permite leitura");
        QTest::newRow("sem permissão") << int(QFileDevice::OpenError) << qt_error_string(EACCES)
                                       << QStringLiteral("sem permissão para gravar ali");
        QTest::newRow("disco cheio") << int(QFileDevice::WriteError) << qt_error_string(ENOSPC)
                                     << QStringLiteral("não há mais espaço no disco");
        QTest::newRow("pasta que não existe")
            << int(QFileDevice::OpenError) << qt_error_string(ENOENT) << QStringLiteral("a pasta não existe");
        QTest::newRow("motivo sem palavras nossas")
            << int(QFileDevice::WriteError) << qt_error_string(EPIPE)
            << QStringLiteral("falha ao gravar (erro %1 do sistema)").arg(EPIPE);
        QTest::newRow("frase do próprio Qt")
            << int(QFileDevice::OpenError) << QStringLiteral("O arquivo existente x não é gravável")
            << QStringLiteral("O arquivo existente x não é gravável");
        QTest::newRow("nada dito") << int(QFileDevice::RenameError) << QString()
                                   << QStringLiteral("não foi possível dar o nome final ao arquivo");
    }
    void motivo()
    {
        QFETCH(int, tipo);
        QFETCH(QString, dito);
        QFETCH(QString, esperado);
        QCOMPARE(motivoDoErroDeArquivo(QFileDevice::FileError(tipo), dito), esperado);
    }
};

ZUNA_TESTE_GUILESS_MAIN(tst_erro_de_arquivo, TesteErroDeArquivo)
#include "tst_erro_de_arquivo.moc"
