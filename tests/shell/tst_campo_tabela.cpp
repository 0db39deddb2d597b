#include "shell/CampoCyber.h"
#include "shell/DerivadoPorLinha.h"
#include "shell/TabelaCyber.h"
#include "shell/Tema.h"

#include <QTest>
#include "principal/RegistroDeTestes.h"

using zuna::AcaoDaLinha;
using zuna::CampoCyber;
using zuna::DerivadoPorLinha;
using zuna::LinhaDaTabela;
using zuna::TabelaCyber;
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

    // A stored value the field cannot hold: shown cut, given back whole
    // while untouched, said in the tooltip; a later value that fits gives
    // the field its own tooltip back.
    void valorMaiorQueOCampo_data()
    {
        QTest::addColumn<QString>("guardado");
        QTest::addColumn<QString>("digitado"); // empty: untouched
        QTest::addColumn<bool>("valeOGuardado");
        const QString longo = QString(40000, QLatin1Char('g'));
        QTest::newRow("cabe") << QStringLiteral("/mnt/dados") << QString() << true;
        QTest::newRow("longo, sem mexer") << longo << QString() << true;
        QTest::newRow("longo, editado") << longo << QStringLiteral("/mnt/novo") << false;
    }
    void valorMaiorQueOCampo()
    {
        QFETCH(QString, guardado);
        QFETCH(QString, digitado);
        QFETCH(bool, valeOGuardado);
        CampoCyber campo;
        const QString propria = QStringLiteral("Onde o dataset aparece");
        campo.setToolTip(propria);
        campo.definirValor(guardado);
        const bool cortado = guardado.size() > campo.maxLength();
        QCOMPARE(campo.text().size(), std::min<qsizetype>(guardado.size(), campo.maxLength()));
        QCOMPARE(campo.toolTip() != propria, cortado);
        if (cortado)
            QVERIFY2(campo.toolTip().contains(QStringLiteral("40.000")), qPrintable(campo.toolTip()));
        if (!digitado.isEmpty()) {
            campo.selectAll();
            QTest::keyClicks(&campo, digitado);
        }
        QCOMPARE(campo.valor(), valeOGuardado ? guardado : digitado);
        // The next value read fits: the field is itself again.
        campo.definirValor(QStringLiteral("/mnt/outro"));
        QCOMPARE(campo.valor(), QStringLiteral("/mnt/outro"));
        QCOMPARE(campo.toolTip(), propria);
    }

    // What a row's functions derive from its record is made once per row
    // and fill, however often the rows are painted and read.
    void derivadoUmaVezPorLinha()
    {
        TabelaCyber tabela;
        tabela.setColumnCount(2);
        tabela.resize(400, 200);
        QList<LinhaDaTabela> linhas;
        const QStringList nomes{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
        for (const QString& n : nomes) {
            LinhaDaTabela l;
            l.textos = {n, QString()};
            linhas << l;
        }
        int derivados = 0;
        const DerivadoPorLinha<QString> chaves(nomes.size(), [nomes, &derivados](int linha) {
            ++derivados;
            return QStringLiteral("ordem:") + nomes.at(linha);
        });
        QStringList pedidas;
        tabela.definirAcoes(1, [chaves, &pedidas](int linha) {
            pedidas << chaves(linha);
            return QList<AcaoDaLinha>{AcaoDaLinha::botao(QStringLiteral("Ver"), 0, true, [] {})};
        });
        tabela.preencherEmLote(linhas);
        tabela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tabela));
        for (int vez = 0; vez < 3; ++vez) {
            tabela.viewport()->repaint();
            for (int l = 0; l < nomes.size(); ++l)
                for (const int papel :
                     {int(Qt::DisplayRole), int(Qt::AccessibleTextRole), int(Qt::AccessibleDescriptionRole)})
                    tabela.model()->data(tabela.model()->index(l, 1), papel);
        }
        QVERIFY(pedidas.size() > nomes.size());
        QCOMPARE(derivados, int(nomes.size()));
        QVERIFY(pedidas.contains(QStringLiteral("ordem:b")));
        // A row out of the fill gets the default.
        QCOMPARE(chaves(7), QString());
        QCOMPARE(derivados, int(nomes.size()));
    }
};

ZUNA_TESTE_MAIN(tst_campo_tabela, TstCampoTabela)
#include "tst_campo_tabela.moc"
