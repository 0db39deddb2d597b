#include "shell/CampoCyber.h"
#include "shell/TabelaDeWidgets.h"
#include "shell/Tema.h"

#include <QHeaderView>
#include <QTest>
#include "principal/RegistroDeTestes.h"

using zuna::CampoCyber;
using zuna::TabelaDeWidgets;
using zuna::Tema;

class TstCampoTabela : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { Tema::instancia()->definirVariante(Tema::Neon); }

    void folhaDaTabela_data()
    {
        QTest::addColumn<int>("variante");
        QTest::addColumn<QStringList>("valores");
        // texto, alternada, r, g, b, cabeçalho, texto, sublinhado
        const Tema* t = Tema::instancia();
        Q_UNUSED(t);
        QTest::newRow("neon") << int(Tema::Neon)
                              << QStringList{"#e0f7fa", QColor(0x05, 0x05, 0x0a).lighter(180).name(), "0", "255", "255",
                                             QColor(0x05, 0x05, 0x0a).lighter(260).name(), "#e0f7fa",
                                             QColor(0, 255, 255).darker(300).name()};
        QTest::newRow("escuro") << int(Tema::Escuro)
                                << QStringList{"#e6e8ea", QColor(0x12, 0x14, 0x18).lighter(180).name(), "77", "208",
                                               "225", QColor(0x12, 0x14, 0x18).lighter(260).name(), "#e6e8ea",
                                               QColor(0x4d, 0xd0, 0xe1).darker(300).name()};
        QTest::newRow("claro") << int(Tema::Claro)
                               << QStringList{"#161b22", "#f5f7fa", "0", "124", "145", "#e9edf3", "#161b22",
                                              QColor(0x00, 0x7c, 0x91).darker(300).name()};
    }
    void folhaDaTabela()
    {
        QFETCH(int, variante);
        QFETCH(QStringList, valores);
        const QString modelo = QStringLiteral(R"(QTableWidget { background: transparent; color: %1; border: none;               alternate-background-color: %2;               gridline-color: transparent; }QTableWidget::item { padding: 4px 6px; border: none; }QTableWidget::item:selected { background: rgba(%3,%4,%5,60); color: %1; }QHeaderView { background: transparent; }QHeaderView::section { background: %6; color: %7;                       border: none; border-bottom: 1px solid %8;                       padding: 6px 6px 6px 8px; font-weight: bold;                       text-align: left; })");
        QCOMPARE(modelo.size(), 545);
        const QString esperada = modelo.arg(valores[0], valores[1])
                                     .arg(valores[2])
                                     .arg(valores[3])
                                     .arg(valores[4])
                                     .arg(valores[5], valores[6], valores[7]);
        TabelaDeWidgets tabela;
        Tema::instancia()->definirVariante(Tema::Variante(variante));
        QCOMPARE(TabelaDeWidgets::folhaDaTabela(), esperada);
        QCOMPARE(tabela.styleSheet(), esperada); // re-applied on the theme change
    }

    void configuracaoDaTabela()
    {
        TabelaDeWidgets tabela;
        QVERIFY(!tabela.showGrid());
        QVERIFY(tabela.alternatingRowColors());
        QCOMPARE(tabela.selectionMode(), QAbstractItemView::SingleSelection);
        QCOMPARE(tabela.selectionBehavior(), QAbstractItemView::SelectRows);
        QCOMPARE(tabela.editTriggers(), QAbstractItemView::NoEditTriggers);
        QCOMPARE(tabela.focusPolicy(), Qt::NoFocus);
        QVERIFY(tabela.verticalHeader()->isHidden());
        QCOMPARE(tabela.verticalHeader()->defaultSectionSize(), 28);
        QHeaderView* cabecalho = tabela.horizontalHeader();
        QVERIFY(!cabecalho->highlightSections());
        QCOMPARE(cabecalho->defaultAlignment(), Qt::AlignLeft | Qt::AlignVCenter);
        QCOMPARE(cabecalho->minimumSectionSize(), 70);

        tabela.setColumnCount(3);
        QCOMPARE(cabecalho->sectionResizeMode(0), QHeaderView::ResizeToContents);
        QCOMPARE(cabecalho->sectionResizeMode(1), QHeaderView::Stretch);
        QCOMPARE(cabecalho->sectionResizeMode(2), QHeaderView::Stretch);
    }

    void acrescentarLinha_data()
    {
        QTest::addColumn<int>("colunas");
        QTest::addColumn<QStringList>("textos");
        QTest::addColumn<QStringList>("celulas"); // "-" for a cell without item
        QTest::newRow("sobra texto") << 2 << QStringList{"a", "b", "c"} << QStringList{"a", "b"};
        QTest::newRow("falta texto") << 3 << QStringList{"a"} << QStringList{"a", "-", "-"};
        QTest::newRow("exato") << 2 << QStringList{"x", ""} << QStringList{"x", ""};
        QTest::newRow("sem colunas") << 0 << QStringList{"a"} << QStringList{};
    }
    void acrescentarLinha()
    {
        QFETCH(int, colunas);
        QFETCH(QStringList, textos);
        QFETCH(QStringList, celulas);
        TabelaDeWidgets tabela;
        tabela.setColumnCount(colunas);
        QCOMPARE(tabela.acrescentarLinha({QStringLiteral("primeira")}), 0);
        QCOMPARE(tabela.acrescentarLinha(textos), 1);
        QCOMPARE(tabela.rowCount(), 2);
        for (int c = 0; c < celulas.size(); ++c) {
            QTableWidgetItem* item = tabela.item(1, c);
            if (celulas[c] == QLatin1String("-"))
                QVERIFY(!item);
            else
                QCOMPARE(item->text(), celulas[c]);
        }
    }

    void corDaCelula()
    {
        TabelaDeWidgets tabela;
        tabela.setColumnCount(2);
        tabela.acrescentarLinha({QStringLiteral("a")});
        tabela.definirCorDaCelula(0, 0, QColor(1, 2, 3));
        QCOMPARE(tabela.item(0, 0)->foreground().color(), QColor(1, 2, 3));
        QCOMPARE(tabela.item(0, 0)->foreground().style(), Qt::SolidPattern);
        // No item, or outside the table: nothing happens.
        tabela.definirCorDaCelula(0, 1, Qt::red);
        tabela.definirCorDaCelula(5, 0, Qt::red);
        tabela.definirCorDaCelula(-1, -1, Qt::red);
        QVERIFY(!tabela.item(0, 1));
    }

    void mensagemVazia()
    {
        auto montar = [](const QString& mensagem, bool comLinha) {
            auto* t = new TabelaDeWidgets;
            t->setColumnCount(2);
            t->resize(300, 200);
            t->definirMensagemVazia(mensagem);
            if (comLinha)
                t->acrescentarLinha({QStringLiteral("a"), QStringLiteral("b")});
            return t;
        };
        std::unique_ptr<TabelaDeWidgets> semMensagem(montar(QString(), false));
        std::unique_ptr<TabelaDeWidgets> comMensagem(montar(QStringLiteral("Nenhuma conta."), false));
        QCOMPARE(comMensagem->mensagemVazia(), QStringLiteral("Nenhuma conta."));
        QVERIFY(semMensagem->grab().toImage() != comMensagem->grab().toImage());

        std::unique_ptr<TabelaDeWidgets> linhaSemMensagem(montar(QString(), true));
        std::unique_ptr<TabelaDeWidgets> linhaComMensagem(montar(QStringLiteral("Nenhuma conta."), true));
        QCOMPARE(linhaSemMensagem->grab().toImage(), linhaComMensagem->grab().toImage());
    }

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
