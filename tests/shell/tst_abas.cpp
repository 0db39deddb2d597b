#include "shell/Abas.h"
#include "shell/Tema.h"

#include <QFontMetrics>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include "principal/RegistroDeTestes.h"

using zuna::Abas;
using zuna::Tema;

namespace {

QWidget* paginaAtual(QWidget* qualquerPagina)
{
    auto* pilha = qobject_cast<QStackedWidget*>(qualquerPagina->parentWidget());
    return pilha ? pilha->currentWidget() : nullptr;
}

} // namespace

class TstAbas : public QObject {
    Q_OBJECT
private slots:
    void primeiraAbaSemSinal()
    {
        Abas abas;
        QSignalSpy mudou(&abas, &Abas::mudou);
        QCOMPARE(abas.abaAtual(), QString());
        auto* a = new QWidget;
        auto* b = new QWidget;
        auto* c = new QWidget;
        abas.acrescentar(QStringLiteral("a"), QStringLiteral("GERAL"), a);
        abas.acrescentar(QStringLiteral("b"), QStringLiteral("PROCESSOS"), b);
        abas.acrescentar(QStringLiteral("c"), QStringLiteral("DISCOS"), c);
        QCOMPARE(mudou.count(), 0);
        QCOMPARE(abas.abaAtual(), QStringLiteral("a"));
        QCOMPARE(paginaAtual(a), a);

        abas.mostrar(QStringLiteral("c"));
        QCOMPARE(mudou.count(), 1);
        QCOMPARE(mudou.at(0).at(0).toString(), QStringLiteral("c"));
        QCOMPARE(abas.abaAtual(), QStringLiteral("c"));
        QCOMPARE(paginaAtual(a), c);

        abas.mostrar(QStringLiteral("c"));
        abas.mostrar(QStringLiteral("nenhuma"));
        QCOMPARE(mudou.count(), 1);
        QCOMPARE(abas.abaAtual(), QStringLiteral("c"));
    }

    void cliqueNaFaixa()
    {
        Abas abas;
        abas.resize(500, 200);
        auto* a = new QWidget;
        auto* b = new QWidget;
        // One-letter first title: the second tab starts at that letter's advance plus 36.
        abas.acrescentar(QStringLiteral("a"), QStringLiteral("A"), a);
        abas.acrescentar(QStringLiteral("b"), QStringLiteral("SEGUNDA"), b);
        abas.show();
        QVERIFY(QTest::qWaitForWindowExposed(&abas));
        QSignalSpy mudou(&abas, &Abas::mudou);
        const int inicio = QFontMetrics(Tema::instancia()->fonteMono(12, true)).horizontalAdvance(QLatin1Char('A')) + 36;

        QTest::mouseClick(&abas, Qt::LeftButton, {}, QPoint(inicio - 1, 17));
        QCOMPARE(mudou.count(), 0);
        QTest::mouseClick(&abas, Qt::LeftButton, {}, QPoint(inicio, 17));
        QCOMPARE(mudou.count(), 1);
        QCOMPARE(mudou.at(0).at(0).toString(), QStringLiteral("b"));
        QTest::mouseClick(&abas, Qt::LeftButton, {}, QPoint(inicio + 5, 30));
        QCOMPARE(mudou.count(), 1);

        // Below the strip (the page area) or past the last tab nothing changes.
        QTest::mouseClick(&abas, Qt::LeftButton, {}, QPoint(5, 36));
        QTest::mouseClick(&abas, Qt::LeftButton, {}, QPoint(495, 10));
        QCOMPARE(mudou.count(), 1);
        QCOMPARE(abas.abaAtual(), QStringLiteral("b"));

        QTest::mouseClick(&abas, Qt::RightButton, {}, QPoint(3, 3));
        QCOMPARE(mudou.count(), 2);
        QCOMPARE(abas.abaAtual(), QStringLiteral("a"));
    }

    void cursorSobreAbas()
    {
        Abas abas;
        abas.resize(500, 200);
        abas.acrescentar(QStringLiteral("a"), QStringLiteral("UMA"), new QWidget);
        abas.show();
        QVERIFY(QTest::qWaitForWindowExposed(&abas));
        QTest::mouseMove(&abas, QPoint(10, 10));
        QTRY_COMPARE_WITH_TIMEOUT(abas.cursor().shape(), Qt::PointingHandCursor, 10000);
        QTest::mouseMove(&abas, QPoint(450, 10));
        QTRY_COMPARE_WITH_TIMEOUT(abas.cursor().shape(), Qt::ArrowCursor, 10000);
    }

    void margemDaFaixa()
    {
        Abas abas;
        auto* pagina = new QWidget;
        abas.acrescentar(QStringLiteral("a"), QStringLiteral("UMA"), pagina);
        abas.resize(300, 234);
        abas.show();
        QVERIFY(QTest::qWaitForWindowExposed(&abas));
        QCOMPARE(pagina->parentWidget()->geometry(), QRect(0, 34, 300, 200));
    }
};

ZUNA_TESTE_MAIN(tst_abas, TstAbas)
#include "tst_abas.moc"
