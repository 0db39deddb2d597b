// TabelaDeWidgets's batch fill: the cap, which rows are kept and in what order,
// what each row carries, and tones that follow a change of theme.
#include "shell/TabelaDeWidgets.h"
#include "shell/Tema.h"

#include "principal/RegistroDeTestes.h"
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QWidget>

using zuna::LinhaDaTabelaDeWidgets;
using zuna::Rotulo;
using zuna::TabelaDeWidgets;
using zuna::Tema;
using Manter = zuna::TabelaDeWidgets::Manter;
Q_DECLARE_METATYPE(zuna::TabelaDeWidgets::Manter)

namespace {

// Rows "<prefixo>0" ... numbered from `inicio`, each also carrying its number.
QList<LinhaDaTabelaDeWidgets> linhas(int quantas, const QString& prefixo = QStringLiteral("l"), int inicio = 0)
{
    QList<LinhaDaTabelaDeWidgets> saida;
    for (int i = inicio; i < inicio + quantas; ++i) {
        LinhaDaTabelaDeWidgets l;
        l.textos = {prefixo + QString::number(i), QStringLiteral("b%1").arg(i)};
        l.dado = i;
        saida.append(l);
    }
    return saida;
}

QStringList primeiraColuna(const TabelaDeWidgets& t)
{
    QStringList s;
    for (int r = 0; r < t.rowCount(); ++r)
        s << (t.item(r, 0) ? t.item(r, 0)->text() : QStringLiteral("<sem item>"));
    return s;
}

QStringList nomes(int de, int ate, const QString& prefixo = QStringLiteral("l"))
{
    QStringList s;
    for (int i = de; i <= ate; ++i)
        s << prefixo + QString::number(i);
    return s;
}

// Pixels of exactly `cor` inside a cell as painted.
int pixelsDaCor(TabelaDeWidgets& t, int linha, int coluna, const QColor& cor)
{
    const QRect area = t.visualItemRect(t.item(linha, coluna));
    const QImage imagem = t.viewport()->grab(area).toImage();
    int n = 0;
    for (int y = 0; y < imagem.height(); ++y)
        for (int x = 0; x < imagem.width(); ++x)
            n += QColor(imagem.pixel(x, y)).rgb() == cor.rgb();
    return n;
}

} // namespace

class TesteTabelaLote : public QObject {
    Q_OBJECT
private slots:
    void init() { Tema::instancia()->definirVariante(Tema::Neon); }

    void preencher_data()
    {
        QTest::addColumn<int>("antes");
        QTest::addColumn<int>("quantas");
        QTest::addColumn<int>("limite");
        QTest::addColumn<Manter>("manter");
        QTest::addColumn<int>("deixadas");
        QTest::addColumn<QStringList>("esperadas");
        QTest::newRow("abaixo do limite") << 3 << 4 << 10 << Manter::Primeiras << 0 << nomes(0, 3);
        QTest::newRow("no limite") << 0 << 5 << 5 << Manter::Ultimas << 0 << nomes(0, 4);
        QTest::newRow("acima: as primeiras") << 0 << 10 << 4 << Manter::Primeiras << 6 << nomes(0, 3);
        QTest::newRow("acima: as últimas") << 7 << 10 << 4 << Manter::Ultimas << 6 << nomes(6, 9);
        QTest::newRow("limite zero") << 2 << 3 << 0 << Manter::Ultimas << 3 << QStringList();
        QTest::newRow("limite negativo") << 0 << 3 << -1 << Manter::Primeiras << 3 << QStringList();
        QTest::newRow("nenhuma linha esvazia") << 5 << 0 << 10 << Manter::Primeiras << 0 << QStringList();
    }
    void preencher()
    {
        QFETCH(int, antes);
        QFETCH(int, quantas);
        QFETCH(int, limite);
        QFETCH(Manter, manter);
        QFETCH(QStringList, esperadas);
        TabelaDeWidgets t;
        t.setColumnCount(2);
        t.preencherEmLote(linhas(antes, QStringLiteral("velha")), 100);
        QSignalSpy mudou(&t, &TabelaDeWidgets::itemChanged);
        QTEST(t.preencherEmLote(linhas(quantas), limite, manter), "deixadas");
        QCOMPARE(primeiraColuna(t), esperadas);
        QCOMPARE(mudou.count(), 0); // a fill is not an edit
        QVERIFY(t.updatesEnabled());
    }

    void acrescentar_data()
    {
        QTest::addColumn<int>("antes");
        QTest::addColumn<int>("novas");
        QTest::addColumn<int>("limite");
        QTest::addColumn<int>("descartadas");
        QTest::addColumn<QStringList>("esperadas");
        QTest::newRow("cabe tudo") << 2 << 3 << 10 << 0 << nomes(0, 4);
        QTest::newRow("saem as mais antigas") << 4 << 3 << 5 << 2 << nomes(2, 6);
        QTest::newRow("novas demais: só as últimas novas") << 4 << 8 << 5 << 7 << nomes(7, 11);
        QTest::newRow("nada novo, acima do limite") << 6 << 0 << 4 << 2 << nomes(2, 5);
        QTest::newRow("nada novo, no limite") << 4 << 0 << 4 << 0 << nomes(0, 3);
    }
    void acrescentar()
    {
        QFETCH(int, antes);
        QFETCH(int, novas);
        QFETCH(int, limite);
        QFETCH(QStringList, esperadas);
        TabelaDeWidgets t;
        t.setColumnCount(2);
        t.preencherEmLote(linhas(antes), 1000);
        QTEST(t.acrescentarEmLote(linhas(novas, QStringLiteral("l"), antes), limite), "descartadas");
        QCOMPARE(primeiraColuna(t), esperadas);
        // Each row still carries its own data and second column.
        for (int r = 0; r < t.rowCount(); ++r) {
            const int numero = esperadas.at(r).mid(1).toInt();
            QCOMPARE(t.item(r, 0)->data(Qt::UserRole).toInt(), numero);
            QCOMPARE(t.item(r, 1)->text(), QStringLiteral("b%1").arg(numero));
        }
    }

    // A follow that appends again and again stays at the cap, newest last.
    void acrescentarMuitasVezes()
    {
        TabelaDeWidgets t;
        t.setColumnCount(2);
        int total = 0;
        int descartadas = 0;
        for (int vez = 0; vez < 30; ++vez) {
            descartadas += t.acrescentarEmLote(linhas(7, QStringLiteral("l"), total), 50);
            total += 7;
        }
        QCOMPARE(t.rowCount(), 50);
        QCOMPARE(descartadas, total - 50);
        QCOMPARE(primeiraColuna(t), nomes(total - 50, total - 1));
    }

    // Missing texts are empty cells, extra texts are ignored, fixed colours
    // and data land where they belong.
    void conteudoDasCelulas()
    {
        TabelaDeWidgets t;
        t.setColumnCount(3);
        LinhaDaTabelaDeWidgets curta;
        curta.textos = {QStringLiteral("só uma")};
        curta.cores = {QColor(), QColor(Qt::red)};
        LinhaDaTabelaDeWidgets longa;
        longa.textos = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")};
        longa.dado = QStringLiteral("registro");
        t.preencherEmLote({curta, longa}, 10);
        QCOMPARE(t.rowCount(), 2);
        QCOMPARE(t.item(0, 1)->text(), QString());
        QCOMPARE(t.item(0, 2)->text(), QString());
        QVERIFY(!t.corDaCelula(0, 0).isValid());
        QCOMPARE(t.corDaCelula(0, 1), QColor(Qt::red));
        QVERIFY(!t.item(0, 0)->data(Qt::UserRole).isValid());
        QCOMPARE(t.item(1, 2)->text(), QStringLiteral("c"));
        QCOMPARE(t.item(1, 0)->data(Qt::UserRole).toString(), QStringLiteral("registro"));
        QVERIFY(!t.corDaCelula(5, 0).isValid());
    }

    // A sorted table is filled in the given order and sorted again afterwards.
    void ordenacaoVoltaDepois()
    {
        TabelaDeWidgets t;
        t.setColumnCount(2);
        t.setSortingEnabled(true);
        t.sortByColumn(0, Qt::DescendingOrder);
        t.preencherEmLote(linhas(3), 10);
        QVERIFY(t.isSortingEnabled());
        QCOMPARE(primeiraColuna(t), (QStringList{QStringLiteral("l2"), QStringLiteral("l1"), QStringLiteral("l0")}));
    }

    // A tone is the theme's colour of that tone now, also after a change of
    // theme, in what the table reports and in what it paints.
    // Row widgets of a long table: the first slice at once, the rest on later
    // turns of the event loop, each row once; a new fill or the table's end
    // drops what is left.
    void widgetsAosPoucos_data()
    {
        QTest::addColumn<int>("quantas");
        QTest::addColumn<int>("interrupcao"); // 0 none, 1 a new fill, 2 a new call, 3 the table deleted
        QTest::newRow("poucas de uma vez") << 10 << 0;
        QTest::newRow("muitas") << 600 << 0;
        QTest::newRow("nova carga no meio") << 600 << 1;
        QTest::newRow("nova chamada no meio") << 600 << 2;
        QTest::newRow("tabela some no meio") << 600 << 3;
    }
    void widgetsAosPoucos()
    {
        QFETCH(int, quantas);
        QFETCH(int, interrupcao);
        auto* t = new TabelaDeWidgets();
        t->setColumnCount(2);
        t->preencherEmLote(linhas(quantas), quantas);
        QList<int> montadas;
        int terminou = 0;
        t->montarWidgetsDasLinhas(
            [&montadas, t](int linha) {
                montadas << linha;
                t->setCellWidget(linha, 1, new QWidget());
                QThread::msleep(1); // a row of real widgets takes about this long
            },
            [&terminou] { ++terminou; });
        const int deUmaVez = qMin(quantas, TabelaDeWidgets::kLinhasDeUmaVez);
        QVERIFY(montadas.size() >= deUmaVez);
        if (quantas > 100)
            QVERIFY2(montadas.size() < quantas, qPrintable(QString::number(montadas.size()))); // not all at once
        for (int i = 0; i < deUmaVez; ++i)
            QCOMPARE(montadas.at(i), i);
        if (interrupcao == 1) {
            t->preencherEmLote(linhas(3), 10);
        } else if (interrupcao == 2) {
            t->montarWidgetsDasLinhas([](int) {}, [&terminou] { terminou += 10; });
        } else if (interrupcao == 3) {
            delete t;
            t = nullptr;
        }
        const int antes = montadas.size();
        if (interrupcao == 0)
            QTRY_COMPARE_WITH_TIMEOUT(terminou, 1, 20000);
        else
            QTest::qWait(200);
        if (interrupcao == 0) {
            QCOMPARE(montadas.size(), quantas);
            for (int i = 0; i < quantas; ++i)
                QCOMPARE(montadas.at(i), i);
            QVERIFY(!t->montandoWidgets());
        } else {
            QCOMPARE(montadas.size(), antes); // nothing more of the dropped run
            QCOMPARE(terminou, interrupcao == 2 ? 10 : 0);
        }
        delete t;
    }

    void tonsSeguemOTema()
    {
        TabelaDeWidgets t;
        t.setColumnCount(2);
        t.resize(500, 300);
        LinhaDaTabelaDeWidgets l;
        l.textos = {QStringLiteral("██████"), QStringLiteral("██████")};
        l.cores = {QColor(Qt::red), QColor(1, 2, 3)};
        l.definirTom(0, Rotulo::Perigo); // the tone wins over the fixed colour
        t.preencherEmLote({l}, 10);
        t.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t));

        const QColor perigoNeon = Tema::instancia()->perigo();
        QCOMPARE(t.corDaCelula(0, 0), perigoNeon);
        QCOMPARE(t.corDaCelula(0, 1), QColor(1, 2, 3));
        QVERIFY(pixelsDaCor(t, 0, 0, perigoNeon) > 20);

        Tema::instancia()->definirVariante(Tema::Claro);
        const QColor perigoClaro = Tema::instancia()->perigo();
        QVERIFY(perigoClaro != perigoNeon);
        QCOMPARE(t.corDaCelula(0, 0), perigoClaro);
        QCOMPARE(t.corDaCelula(0, 1), QColor(1, 2, 3)); // a fixed colour stays
        QVERIFY(pixelsDaCor(t, 0, 0, perigoClaro) > 20);
        QCOMPARE(pixelsDaCor(t, 0, 0, perigoNeon), 0);

        // Appended rows take tones too.
        LinhaDaTabelaDeWidgets outra;
        outra.textos = {QStringLiteral("x")};
        outra.definirTom(1, Rotulo::Atencao);
        t.acrescentarEmLote({outra}, 10);
        QCOMPARE(t.corDaCelula(1, 1), Tema::instancia()->atencao());
        QVERIFY(!t.corDaCelula(1, 0).isValid());
    }
};

ZUNA_TESTE_MAIN(tst_tabela_lote, TesteTabelaLote)
#include "tst_tabela_lote.moc"
