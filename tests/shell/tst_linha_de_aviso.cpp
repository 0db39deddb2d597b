// The notice line: text, tone, hiding when empty, wrapping, theme.
#include "shell/LinhaDeAviso.h"
#include "shell/PaginaDeAba.h"
#include "shell/Tema.h"

#include <QTest>
#include "principal/RegistroDeTestes.h"
#include <QVBoxLayout>

using zuna::LinhaDeAviso;
using zuna::Rotulo;
using zuna::Tema;

class TesteLinhaDeAviso : public QObject {
    Q_OBJECT
private slots:
    void init() { Tema::instancia()->definirVariante(Tema::Neon); }

    void mostrarELimpar()
    {
        QWidget janela;
        auto* coluna = new QVBoxLayout(&janela);
        auto* aviso = new LinhaDeAviso(&janela);
        coluna->addWidget(aviso);
        janela.show();
        QVERIFY(aviso->isHidden());
        QCOMPARE(aviso->texto(), QString());

        aviso->mostrar(QStringLiteral("Falhou."), Rotulo::Perigo);
        QVERIFY(aviso->isVisible());
        QCOMPARE(aviso->texto(), QStringLiteral("Falhou."));
        QCOMPARE(aviso->cor(), Rotulo::Perigo);
        QCOMPARE(aviso->corAtual(), Tema::instancia()->perigo());

        aviso->mostrar(QStringLiteral("Feito."));
        QCOMPARE(aviso->cor(), Rotulo::Ciano);
        QCOMPARE(aviso->corAtual(), Tema::instancia()->ciano());

        aviso->mostrar(QString(), Rotulo::Ok);
        QVERIFY(aviso->isHidden());

        aviso->mostrar(QStringLiteral("De novo."), Rotulo::Ok);
        QVERIFY(aviso->isVisible());
        aviso->limpar();
        QVERIFY(aviso->isHidden());
        QCOMPARE(aviso->texto(), QString());
    }

    // Text from the appliance is shown as it is, and a long text wraps instead
    // of widening the window.
    void textoDeForaELongo()
    {
        QWidget janela;
        auto* coluna = new QVBoxLayout(&janela);
        auto* aviso = new LinhaDeAviso(&janela);
        coluna->addWidget(aviso);
        janela.resize(400, 200);
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        const QString marcado = QStringLiteral("<b>eth0</b> %1 &amp; ") + QStringLiteral("palavra ").repeated(80);
        aviso->mostrar(marcado, Rotulo::Atencao);
        QCOMPARE(aviso->texto(), marcado);
        QVERIFY(aviso->minimumSizeHint().width() < 400);
        QVERIFY(aviso->hasHeightForWidth());
        QVERIFY(aviso->heightForWidth(300) > aviso->heightForWidth(3000));
        QVERIFY(janela.width() <= 400 + 1);
    }

    void tomSegueOTema()
    {
        LinhaDeAviso aviso;
        aviso.mostrar(QStringLiteral("Atenção."), Rotulo::Atencao);
        const QColor antes = aviso.corAtual();
        Tema::instancia()->definirVariante(Tema::Claro);
        QCOMPARE(aviso.corAtual(), Tema::instancia()->atencao());
        QVERIFY(aviso.corAtual() != antes);
    }

    // A tab page does nothing on entering and leaving unless it says so.
    void paginaDeAbaVazia()
    {
        zuna::PaginaDeAba pagina;
        pagina.aoEntrar();
        pagina.aoSair();
        QVERIFY(pagina.isWindow());
    }
};

ZUNA_TESTE_MAIN(tst_linha_de_aviso, TesteLinhaDeAviso)
#include "tst_linha_de_aviso.moc"
