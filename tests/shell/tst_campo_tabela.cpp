#include "shell/CampoCyber.h"
#include "shell/Tema.h"

#include <QTest>
#include "principal/RegistroDeTestes.h"

using zuna::CampoCyber;
using zuna::Tema;

class TstCampoTabela : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { Tema::instancia()->definirVariante(Tema::Neon); }

    void campo()
    {
        CampoCyber campo(QStringLiteral("procurar..."));
        QCOMPARE(campo.placeholderText(), QStringLiteral("procurar..."));
        QVERIFY(!campo.hasFrame());
        QCOMPARE(campo.textMargins(), QMargins(10, 0, 10, 0));
        QCOMPARE(campo.minimumHeight(), 32);
        QCOMPARE(campo.font().pixelSize(), 12);
        QCOMPARE(campo.styleSheet(),
                 QStringLiteral("QLineEdit { background: transparent; color: #e0f7fa; "
                                "selection-background-color: #00ffff; }"));
        Tema::instancia()->definirVariante(Tema::Claro);
        QCOMPARE(campo.styleSheet(),
                 QStringLiteral("QLineEdit { background: transparent; color: #161b22; "
                                "selection-background-color: #007c91; }"));
    }

    // Focus shows as a glow in neon and as the cyan border alone elsewhere.
    void focoDoCampo_data()
    {
        QTest::addColumn<int>("variante");
        QTest::addColumn<bool>("brilha");
        QTest::newRow("neon") << int(Tema::Neon) << true;
        QTest::newRow("claro") << int(Tema::Claro) << false;
    }
    void focoDoCampo()
    {
        QFETCH(int, variante);
        QFETCH(bool, brilha);
        Tema::instancia()->definirVariante(Tema::Variante(variante));
        QWidget janela;
        janela.resize(260, 60);
        auto* campo = new CampoCyber(QString(), &janela);
        campo->setGeometry(10, 10, 200, 32);
        auto* outro = new CampoCyber(QString(), &janela);
        outro->setGeometry(10, 50, 10, 5);
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        outro->setFocus();
        QTRY_VERIFY(outro->hasFocus());
        const QImage semFoco = campo->grab().toImage();
        campo->setFocus();
        QTRY_VERIFY(campo->hasFocus());
        const QImage comFoco = campo->grab().toImage();
        // The border pixel on the left edge's middle is cyan with focus.
        const QColor borda = comFoco.pixelColor(1, 16);
        QVERIFY(borda != semFoco.pixelColor(1, 16));
        // Inside the box, a few pixels in from the border, only the glow changes anything.
        const bool mudouDentro = comFoco.pixelColor(3, 16) != semFoco.pixelColor(3, 16);
        QCOMPARE(mudouDentro, brilha);
    }
};

ZUNA_TESTE_MAIN(tst_campo_tabela, TstCampoTabela)
#include "tst_campo_tabela.moc"
