// A text of any length from the appliance in the kit's labels, notices,
// cells, notes, table messages and strips: what is measured and painted is
// its first kLetrasMostradas characters, while the record keeps it whole
// (what goes back to the appliance is what was read).
#include "shell/DelegadoDaTabela.h"
#include "shell/FaixaRodape.h"
#include "shell/FaixaTopo.h"
#include "shell/Identificacao.h"
#include "shell/LinhaDeAviso.h"
#include "shell/Rotulo.h"
#include "shell/Selo.h"
#include "shell/TabelaCyber.h"
#include "shell/Tema.h"
#include "shell/TextoSeguro.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QTest>
#include <QTextLayout>
#include <QToolTip>
#include "principal/RegistroDeTestes.h"

#include <memory>

using namespace zuna;

namespace {

// About fifty times the bound: a name an appliance may well send.
const QString& textoSemFim()
{
    static const QString texto = QStringLiteral("nome-muito-longo ").repeated(6000);
    return texto;
}

// The widest a text of the bound can be in `fonte` (the widest letter of the
// fixed-pitch font, every time).
int larguraDoLimite(const QFont& fonte)
{
    return QFontMetrics(fonte).horizontalAdvance(QString(kLetrasMostradas, QLatin1Char('W')));
}

// The height of a text of the bound wrapped at `largura`, lines half full
// (where the breaks between words fall) and two to spare.
int alturaDoLimite(const QFont& fonte, int largura)
{
    const QFontMetrics medida(fonte);
    const int porLinha = qMax(2, largura / qMax(1, medida.horizontalAdvance(QLatin1Char('i'))));
    return (kLetrasMostradas / (porLinha / 2) + 2) * medida.lineSpacing() + 8;
}

} // namespace

class TesteTextosLongos : public QObject {
    Q_OBJECT
private slots:
    // Labels of one line (whole or cut at their width), wrapped labels and
    // the notice line.
    void rotulos_data()
    {
        QTest::addColumn<QString>("forma");
        QTest::newRow("uma linha") << "linha";
        QTest::newRow("cortado na largura") << "cortado";
        QTest::newRow("com quebra de linha") << "quebra";
        QTest::newRow("linha de aviso") << "aviso";
    }
    void rotulos()
    {
        QFETCH(QString, forma);
        std::unique_ptr<Rotulo> rotulo;
        if (forma == QLatin1String("aviso")) {
            auto* aviso = new LinhaDeAviso();
            rotulo.reset(aviso);
            aviso->mostrar(textoSemFim(), Rotulo::Perigo);
        } else {
            rotulo = std::make_unique<Rotulo>(QString(), 12, Rotulo::Texto);
            rotulo->definirCorte(forma == QLatin1String("cortado"));
            rotulo->definirQuebraDeLinha(forma == QLatin1String("quebra"));
            rotulo->definirTexto(textoSemFim());
            // What the screen reads back is what it gave.
            QCOMPARE(rotulo->texto(), textoSemFim());
        }
        rotulo->resize(400, 40);
        rotulo->show();
        QVERIFY(QTest::qWaitForWindowExposed(rotulo.get()));
        QVERIFY2(rotulo->textoDesenhado().size() <= kLetrasMostradas,
                 qPrintable(QString::number(rotulo->textoDesenhado().size())));
        QVERIFY(rotulo->textoDesenhado().endsWith(QChar(0x2026)));
        if (rotulo->hasHeightForWidth()) {
            const int altura = rotulo->heightForWidth(400);
            QVERIFY2(altura <= alturaDoLimite(Tema::instancia()->fonteMono(12, true), 400),
                     qPrintable(QString::number(altura)));
        } else {
            const int largura = rotulo->sizeHint().width();
            QVERIFY2(largura <= larguraDoLimite(Tema::instancia()->fonteMono(12, false)) + 2,
                     qPrintable(QString::number(largura)));
        }
    }

    // The notice line, and any word-wrapped label, at the narrowest a
    // screen makes it: an appliance's long error or status takes at most the
    // kit's lines (so the window is never made taller than the screen) and
    // reads whole in the tooltip; a text of a few words keeps the height it
    // needs.
    void avisoEmPoucasLinhas_data()
    {
        QTest::addColumn<bool>("aviso");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("cortado");
        for (const bool aviso : {true, false}) {
            const char* forma = aviso ? "aviso" : "rotulo";
            QTest::addRow("%s: poucas palavras", forma) << aviso << QStringLiteral("Conta maria criada.") << false;
            QTest::addRow("%s: erro sem fim", forma) << aviso << textoSemFim() << true;
            QTest::addRow("%s: uma palavra sem fim", forma) << aviso << QString(50000, QLatin1Char('x')) << true;
            QTest::addRow("%s: linhas sem fim", forma) << aviso << QStringLiteral("linha\n").repeated(400) << true;
        }
    }
    void avisoEmPoucasLinhas()
    {
        QFETCH(bool, aviso);
        QFETCH(QString, texto);
        QFETCH(bool, cortado);
        std::unique_ptr<Rotulo> rotulo;
        if (aviso) {
            auto* linha = new LinhaDeAviso();
            rotulo.reset(linha);
            linha->mostrar(texto, Rotulo::Perigo);
        } else {
            rotulo = std::make_unique<Rotulo>(QString(), 12, Rotulo::Texto);
            rotulo->definirNegrito(true);
            rotulo->definirQuebraDeLinha(true);
            rotulo->definirTexto(texto);
        }
        const int largura = rotulo->minimumSizeHint().width();
        rotulo->resize(largura, rotulo->heightForWidth(largura));
        rotulo->show();
        QVERIFY(QTest::qWaitForWindowExposed(rotulo.get()));
        const QFontMetrics medida(Tema::instancia()->fonteMono(12, true));
        const int altura = rotulo->heightForWidth(largura);
        QVERIFY2(altura <= Rotulo::kLinhasMaximas * medida.lineSpacing() + 8,
                 qPrintable(QStringLiteral("%1 px a %2 px de largura").arg(altura).arg(largura)));
        QVERIFY(rotulo->minimumSizeHint().height() <= altura);
        QCOMPARE(rotulo->deixaLinhas(), cortado);

        QHelpEvent pedido(QEvent::ToolTip, QPoint(4, 4), rotulo->mapToGlobal(QPoint(4, 4)));
        QApplication::sendEvent(rotulo.get(), &pedido);
        if (cortado) {
            QTRY_VERIFY(QToolTip::isVisible());
            // The whole text, as every tooltip shows an outside text.
            QCOMPARE(QToolTip::text(), dicaEmTextoSimples(rotulo->texto()));
        } else {
            QVERIFY(!QToolTip::isVisible());
        }
        QToolTip::hideText();
    }

    // A wrapped label told to show every line asks for the height of its
    // whole text.
    void rotuloSemLimiteDeLinhas()
    {
        Rotulo rotulo(QStringLiteral("linha\n").repeated(40), 12, Rotulo::Texto);
        rotulo.definirQuebraDeLinha(true);
        rotulo.definirLinhasMaximas(0);
        rotulo.resize(400, rotulo.heightForWidth(400));
        const QFontMetrics medida(Tema::instancia()->fonteMono(12, false));
        QVERIFY(rotulo.heightForWidth(400) >= 40 * medida.lineSpacing());
        QVERIFY(!rotulo.deixaLinhas());
    }

    // A cell without badges, one with them, a note row and the table's
    // message: bounded where the delegate measures and paints, the row's
    // text whole in the model.
    void tabela()
    {
        TabelaCyber t;
        t.setColumnCount(2);
        t.definirSelos(1, [](int) { return QList<SeloDaCelula>{{QStringLiteral("ATIVA"), Selo::Ok}}; });
        LinhaDaTabela comum;
        comum.textos = {textoSemFim(), textoSemFim()};
        LinhaDaTabela nota;
        nota.nota = true;
        nota.textos = {textoSemFim()};
        t.preencherEmLote({comum, nota});
        t.resize(600, 400);
        t.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t));
        QCOMPARE(t.texto(0, 0), textoSemFim());

        auto* delegado = static_cast<DelegadoDaTabela*>(t.itemDelegate());
        QStyleOptionViewItem opcao;
        opcao.initFrom(&t);
        delegado->initStyleOption(&opcao, t.model()->index(0, 0));
        QVERIFY2(opcao.text.size() <= kLetrasMostradas + 2, qPrintable(QString::number(opcao.text.size())));
        for (const int coluna : {0, 1}) {
            const int largura = t.sizeHintForIndex(t.model()->index(0, coluna)).width();
            QVERIFY2(largura <= larguraDoLimite(t.font()) + 200,
                     qPrintable(QStringLiteral("coluna %1: %2").arg(coluna).arg(largura)));
            QVERIFY(t.textoCortado(0, coluna));
        }
        const DisposicaoDaCelula disposicao = DelegadoDaTabela::disporTextoESelos(
            QRect(0, 0, 300, 28), QFontMetrics(t.font()), textoSemFim(), {{QStringLiteral("ATIVA"), Selo::Ok}});
        QVERIFY(disposicao.cortado);
        QVERIFY2(disposicao.texto.size() <= kLetrasMostradas, qPrintable(QString::number(disposicao.texto.size())));

        // The note wraps its first thousands of characters.
        QVERIFY2(t.rowHeight(1) <= alturaDoLimite(t.font(), t.viewport()->width() - 12),
                 qPrintable(QString::number(t.rowHeight(1))));

        // A read that failed with an endless error says it bounded.
        t.preencherEmLote({});
        t.marcarFalhaDeLeitura(textoSemFim());
        QVERIFY2(t.accessibleDescription().size() <= kLetrasMostradas,
                 qPrintable(QString::number(t.accessibleDescription().size())));
    }

    // What the table measures of a column to share out its width, and what
    // its model hands Qt to lay out, paint and read aloud: the long text's
    // bound, never its whole (a name of 10 MB held the window for seconds on
    // each fill while the column was measured, and each repaint copied it).
    void medidasEPapeisDaTabela_data()
    {
        QTest::addColumn<QString>("coluna");
        QTest::newRow("só texto") << "texto";
        QTest::newRow("texto com selos") << "selos";
        QTest::newRow("texto onde não há ação") << "acoes";
        QTest::newRow("ação que nomeia a linha") << "acaoLonga";
    }
    void medidasEPapeisDaTabela()
    {
        QFETCH(QString, coluna);
        TabelaCyber t;
        t.setColumnCount(1);
        // No cap of the screen's: what the column would take is its measure.
        t.definirLarguraMaxima(0, 1 << 28);
        if (coluna == QLatin1String("selos"))
            t.definirSelos(0, [](int) { return QList<SeloDaCelula>{{QStringLiteral("ATIVA"), Selo::Ok}}; });
        else if (coluna == QLatin1String("acoes"))
            t.definirAcoes(0, [](int) { return QList<AcaoDaLinha>{}; });
        else if (coluna == QLatin1String("acaoLonga"))
            t.definirAcoes(0, [](int) {
                AcaoDaLinha a = AcaoDaLinha::icone(QStringLiteral("editar"), QString(), true, {});
                a.texto = QStringLiteral("Alterar onde %1 entra").arg(textoSemFim());
                return QList<AcaoDaLinha>{a};
            });
        LinhaDaTabela linha;
        linha.textos = {textoSemFim()};
        t.preencherEmLote({linha});
        // The row keeps the text whole.
        QCOMPARE(t.texto(0, 0), textoSemFim());

        // The width the column's contents ask for (as a double click on the
        // header's divider sizes it).
        t.resizeColumnToContents(0);
        const int medida = t.columnWidth(0);
        const int limite = larguraDoLimite(t.font()) + 200;
        QVERIFY2(medida <= limite, qPrintable(QStringLiteral("%1 > %2").arg(medida).arg(limite)));

        // The cell's text and its action's words, each bounded.
        const QModelIndex celula = t.model()->index(0, 0);
        for (const int papel : {int(Qt::DisplayRole), int(Qt::AccessibleTextRole)}) {
            const QString dado = celula.data(papel).toString();
            QVERIFY2(dado.size() <= 2 * kLetrasMostradas + 20,
                     qPrintable(QStringLiteral("papel %1: %2").arg(papel).arg(dado.size())));
            QVERIFY(dado.startsWith(textoSemFim().left(100)));
        }
    }

    // The strips: who is logged in, whatever the appliance called them.
    void faixas()
    {
        const Identificacao quem{textoSemFim(), textoSemFim(), textoSemFim(), false};
        FaixaRodape rodape(nullptr);
        rodape.definirSessao(quem);
        QVERIFY2(rodape.sessaoMostrada().size() <= 2 * kLetrasMostradas + 5,
                 qPrintable(QString::number(rodape.sessaoMostrada().size())));

        FaixaTopo topo(nullptr);
        topo.definirSessao(quem);
        QVERIFY(topo.findChild<Rotulo*>(QStringLiteral("rotuloUsuario"))->texto().size() <= kLetrasMostradas + 2);
        const int selo = topo.findChild<Selo*>(QStringLiteral("seloPermissao"))->texto().size();
        QVERIFY2(selo <= kLetrasMostradas + 2, qPrintable(QString::number(selo)));
    }
};

ZUNA_TESTE_MAIN(tst_textos_longos, TesteTextosLongos)
#include "tst_textos_longos.moc"
