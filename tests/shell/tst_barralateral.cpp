#include "shell/BarraLateral.h"
#include "shell/Navegacao.h"
#include "shell/Tema.h"

#include <QAbstractEventDispatcher>
#include <QScreen>
#include <QSet>
#include <QSignalSpy>
#include <QTimerEvent>
#include <QTest>
#include "principal/RegistroDeTestes.h"

using namespace zuna;

class TesteBarraLateral : public QObject {
    Q_OBJECT
private slots:
    void init();
    void linhasDoCatalogo();
    void cliqueNoItemSoAvisa();
    void acordeao();
    void cliqueSoltoForaOuBotaoDireito();
    void marcarAtivo_data();
    void marcarAtivo();
    void recolhidaDestacaASecao();
    void cliqueNaSecaoRecolhida();
    void larguraAnimadaTerminaNoUltimoPedido();
    void coresDeReiniciarEDesligar_data();
    void coresDeReiniciarEDesligar();
    void rodapePulsa();
    void rodapeNaTelaSegueCadaFase_data();
    void rodapeNaTelaSegueCadaFase();
    void opacaSoOndeCobreTudo();

private:
    static void clicar(BarraLateral& barra, const QString& id)
    {
        LinhaMenu* l = barra.linha(id);
        QVERIFY(l);
        QTest::mouseClick(l, Qt::LeftButton, {}, l->rect().center());
    }
    static QStringList itensVisiveis(const BarraLateral& barra)
    {
        QStringList r;
        for (const SecaoDoMenu& s : navegacao::mapa())
            for (const ItemDoMenu& i : s.itens)
                if (barra.linha(i.id)->isVisibleTo(const_cast<BarraLateral*>(&barra)))
                    r << i.id;
        return r;
    }
};

void TesteBarraLateral::init()
{
    Tema::instancia()->definirVariante(Tema::Neon);
}

void TesteBarraLateral::linhasDoCatalogo()
{
    BarraLateral barra(nullptr);
    QCOMPARE(barra.width(), 250);
    for (const SecaoDoMenu& s : navegacao::mapa()) {
        LinhaMenu* l = barra.linha(s.id);
        QVERIFY(l);
        QCOMPARE(l->height(), 36);
        QCOMPARE(l->toolTip(), s.titulo);
        QCOMPARE(l->temItens(), !s.itens.isEmpty());
        for (const ItemDoMenu& i : s.itens) {
            QVERIFY(barra.linha(i.id));
            QCOMPARE(barra.linha(i.id)->height(), 30);
            QCOMPARE(barra.linha(i.id)->nivelDaLinha(), 1);
        }
    }
    QVERIFY(itensVisiveis(barra).isEmpty());
}

void TesteBarraLateral::cliqueNoItemSoAvisa()
{
    BarraLateral barra(nullptr);
    barra.show();
    barra.marcarAtivo(QStringLiteral("hora"));
    QSignalSpy escolheu(&barra, &BarraLateral::escolheu);

    clicar(barra, QStringLiteral("logs"));
    QCOMPARE(escolheu.size(), 1);
    QCOMPARE(escolheu.at(0).at(0).toString(), QStringLiteral("logs"));
    // the highlight moves only when the window says so
    QVERIFY(barra.linha(QStringLiteral("hora"))->estaMarcada());
    QVERIFY(!barra.linha(QStringLiteral("logs"))->estaMarcada());

    clicar(barra, QStringLiteral("painel")); // a section without items is a screen
    QCOMPARE(escolheu.size(), 2);
    QCOMPARE(escolheu.at(1).at(0).toString(), QStringLiteral("painel"));
}

void TesteBarraLateral::acordeao()
{
    BarraLateral barra(nullptr);
    barra.show();
    QSignalSpy escolheu(&barra, &BarraLateral::escolheu);

    clicar(barra, QStringLiteral("rede"));
    QCOMPARE(barra.secaoAberta(), QStringLiteral("rede"));
    QVERIFY(barra.linha(QStringLiteral("rede"))->estaAberta());
    QCOMPARE(itensVisiveis(barra).size(), 9);
    QVERIFY(itensVisiveis(barra).contains(QStringLiteral("firewall")));

    clicar(barra, QStringLiteral("servidor"));
    QCOMPARE(barra.secaoAberta(), QStringLiteral("servidor"));
    QVERIFY(!barra.linha(QStringLiteral("rede"))->estaAberta());
    QCOMPARE(itensVisiveis(barra).size(), 6);

    clicar(barra, QStringLiteral("servidor"));
    QVERIFY(barra.secaoAberta().isEmpty());
    QVERIFY(itensVisiveis(barra).isEmpty());
    QCOMPARE(escolheu.size(), 0); // groups never choose a screen
}

void TesteBarraLateral::cliqueSoltoForaOuBotaoDireito()
{
    BarraLateral barra(nullptr);
    barra.show();
    QSignalSpy escolheu(&barra, &BarraLateral::escolheu);
    LinhaMenu* l = barra.linha(QStringLiteral("painel"));

    QTest::mousePress(l, Qt::LeftButton, {}, l->rect().center());
    QTest::mouseRelease(l, Qt::LeftButton, {}, QPoint(l->width() / 2, l->height() + 5));
    QTest::mouseClick(l, Qt::RightButton, {}, l->rect().center());
    QCOMPARE(escolheu.size(), 0);
}

void TesteBarraLateral::marcarAtivo_data()
{
    QTest::addColumn<QString>("abrirAntes");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("abertaDepois");
    QTest::addColumn<bool>("marcouLinha");

    QTest::newRow("item de seção fechada abre") << "" << "logs" << "sistema" << true;
    QTest::newRow("item de outra seção troca") << "rede" << "ping" << "ferramentas" << true;
    QTest::newRow("item da seção aberta") << "rede" << "dns" << "rede" << true;
    QTest::newRow("seção sem itens fecha") << "rede" << "painel" << "" << true;
    QTest::newRow("id sem linha só guarda") << "rede" << "nada" << "rede" << false;
}

void TesteBarraLateral::marcarAtivo()
{
    QFETCH(QString, abrirAntes);
    QFETCH(QString, id);
    QFETCH(QString, abertaDepois);
    QFETCH(bool, marcouLinha);

    BarraLateral barra(nullptr);
    barra.show();
    barra.marcarAtivo(QStringLiteral("hora"));
    if (!abrirAntes.isEmpty())
        clicar(barra, abrirAntes);
    barra.marcarAtivo(id);

    QCOMPARE(barra.idMarcado(), id);
    QCOMPARE(barra.secaoAberta(), abertaDepois);
    QCOMPARE(!!barra.linha(id) && barra.linha(id)->estaMarcada(), marcouLinha);
    QVERIFY(!barra.linha(QStringLiteral("hora"))->estaMarcada());
    // expanded, only the current row is highlighted
    int marcadas = 0;
    for (const SecaoDoMenu& s : navegacao::mapa()) {
        marcadas += barra.linha(s.id)->estaMarcada();
        for (const ItemDoMenu& i : s.itens)
            marcadas += barra.linha(i.id)->estaMarcada();
    }
    QCOMPARE(marcadas, marcouLinha ? 1 : 0);
}

void TesteBarraLateral::recolhidaDestacaASecao()
{
    BarraLateral barra(nullptr);
    barra.show();
    barra.marcarAtivo(QStringLiteral("logs"));
    barra.definirRecolhida(true);
    QVERIFY(barra.estaRecolhida());
    QVERIFY(barra.linha(QStringLiteral("sistema"))->estaMarcada());
    QVERIFY(barra.linha(QStringLiteral("logs"))->estaMarcada());
    QVERIFY(barra.linha(QStringLiteral("logs"))->estaRecolhida());
    QVERIFY(itensVisiveis(barra).isEmpty());

    barra.marcarAtivo(QStringLiteral("ping"));
    QVERIFY(!barra.linha(QStringLiteral("sistema"))->estaMarcada());
    QVERIFY(barra.linha(QStringLiteral("ferramentas"))->estaMarcada());
    QVERIFY(itensVisiveis(barra).isEmpty());

    barra.definirRecolhida(false);
    QVERIFY(!barra.linha(QStringLiteral("ferramentas"))->estaMarcada());
    QVERIFY(barra.linha(QStringLiteral("ping"))->estaMarcada());
    QCOMPARE(itensVisiveis(barra).size(), 8);
}

void TesteBarraLateral::cliqueNaSecaoRecolhida()
{
    BarraLateral barra(nullptr);
    barra.show();
    barra.marcarAtivo(QStringLiteral("logs")); // opens "sistema"
    barra.definirRecolhida(true);
    QSignalSpy escolheu(&barra, &BarraLateral::escolheu);

    // the section of the current item: the bar expands with it closed
    clicar(barra, QStringLiteral("sistema"));
    QVERIFY(!barra.estaRecolhida());
    QVERIFY(barra.secaoAberta().isEmpty());
    QVERIFY(itensVisiveis(barra).isEmpty());

    // another section: expands and opens it
    barra.definirRecolhida(true);
    clicar(barra, QStringLiteral("rede"));
    QVERIFY(!barra.estaRecolhida());
    QCOMPARE(barra.secaoAberta(), QStringLiteral("rede"));
    QCOMPARE(itensVisiveis(barra).size(), 9);
    QCOMPARE(escolheu.size(), 0);
}

void TesteBarraLateral::larguraAnimadaTerminaNoUltimoPedido()
{
    BarraLateral barra(nullptr);
    barra.show();
    barra.definirRecolhida(true);
    QTRY_COMPARE_WITH_TIMEOUT(barra.width(), 64, 10000);

    barra.definirRecolhida(false);
    QTest::qWait(40);
    barra.definirRecolhida(true);
    barra.definirRecolhida(true); // same state: nothing new
    QTRY_COMPARE_WITH_TIMEOUT(barra.width(), 64, 10000);
    QTest::qWait(200);
    QCOMPARE(barra.width(), 64);

    barra.definirRecolhida(false);
    QTRY_COMPARE_WITH_TIMEOUT(barra.width(), 250, 10000);
}

void TesteBarraLateral::coresDeReiniciarEDesligar_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("variante");
    QTest::addColumn<QString>("papel");

    for (int v : {int(Tema::Neon), int(Tema::Escuro), int(Tema::Claro)}) {
        const QByteArray sufixo = " " + QByteArray::number(v);
        QTest::newRow("reiniciar" + sufixo) << "reiniciar" << v << "atencao";
        QTest::newRow("desligar" + sufixo) << "desligar" << v << "perigo";
        QTest::newRow("logs" + sufixo) << "logs" << v << "ciano";
    }
}

void TesteBarraLateral::coresDeReiniciarEDesligar()
{
    QFETCH(QString, id);
    QFETCH(int, variante);
    QFETCH(QString, papel);

    Tema* tema = Tema::instancia();
    tema->definirVariante(static_cast<Tema::Variante>(variante));
    BarraLateral barra(nullptr);
    barra.resize(250, 700);
    barra.show();
    barra.marcarAtivo(id);
    LinhaMenu* l = barra.linha(id);
    QVERIFY(l->isVisible());

    // the 3-pixel bar at the left edge of a highlighted row carries the row's colour
    const QImage imagem = l->grab().toImage();
    const QColor esperado = papel == QLatin1String("atencao") ? tema->atencao()
        : papel == QLatin1String("perigo")                    ? tema->perigo()
                                                              : tema->ciano();
    QCOMPARE(imagem.pixelColor(1, l->height() / 2).rgb(), esperado.rgb());
}

void TesteBarraLateral::rodapePulsa()
{
    RodapeSituacao rodape(nullptr);
    QCOMPARE(rodape.height(), 44);
    const double antes = rodape.faseDoPulso();
    QTRY_VERIFY_WITH_TIMEOUT(rodape.faseDoPulso() != antes, 10000);
}

// The pulse asks for a frame only when its dot looks different (the two
// phases around the middle of the cycle draw the same dot): through a whole
// cycle and across both ends, what the window holds is the footer as drawn
// afresh for the phase it is in.
void TesteBarraLateral::rodapeNaTelaSegueCadaFase_data()
{
    QTest::addColumn<int>("variante");
    QTest::addColumn<bool>("recolhido");
    QTest::newRow("escuro") << int(Tema::Escuro) << false;
    QTest::newRow("claro recolhido") << int(Tema::Claro) << true;
    QTest::newRow("neon") << int(Tema::Neon) << false;
}

void TesteBarraLateral::rodapeNaTelaSegueCadaFase()
{
    QFETCH(int, variante);
    QFETCH(bool, recolhido);
    Tema::instancia()->definirVariante(static_cast<Tema::Variante>(variante));
    RodapeSituacao rodape(nullptr);
    rodape.resize(recolhido ? 64 : 250, 44);
    rodape.definirRecolhida(recolhido);
    rodape.show();
    QVERIFY(QTest::qWaitForWindowExposed(&rodape));
    // The test gives the ticks itself, one at a time.
    int idDoPulso = 0;
    for (const auto& t : QAbstractEventDispatcher::instance()->registeredTimers(&rodape))
        if (t.interval == 80)
            idDoPulso = t.timerId;
    QVERIFY(idDoPulso != 0);
    rodape.killTimer(idDoPulso);
    QCoreApplication::processEvents();

    struct Pinturas : QObject {
        int n = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            n += e->type() == QEvent::Paint;
            return false;
        }
    } pinturas;
    rodape.installEventFilter(&pinturas);
    QSet<int> fasesSemQuadro;
    for (int tique = 1; tique <= 27; ++tique) {
        const int antes = pinturas.n;
        QTimerEvent evento(idDoPulso);
        QCoreApplication::sendEvent(&rodape, &evento);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        const bool pintou = pinturas.n != antes;   // before grab() paints it once more
        const QImage naTela = rodape.screen()->grabWindow(rodape.winId()).toImage().convertToFormat(QImage::Format_RGB32);
        const QImage desenhado = rodape.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QVERIFY2(naTela == desenhado, qPrintable(QStringLiteral("tique %1, fase %2").arg(tique).arg(rodape.faseDoPulso())));
        if (!pintou)
            fasesSemQuadro.insert(qRound(rodape.faseDoPulso() * 100));
    }
    rodape.removeEventFilter(&pinturas);
    QCOMPARE(fasesSemQuadro, QSet<int>{52});
}

// The bar tells the window it covers its pixels (sparing the backdrop a
// repaint beneath it) only in the themes where it paints every pixel opaque,
// and follows each theme change; a stale claim would leave garbage under a
// translucent bar.
void TesteBarraLateral::opacaSoOndeCobreTudo()
{
    Tema* tema = Tema::instancia();
    tema->definirVariante(Tema::Neon);
    BarraLateral barra(nullptr);
    barra.resize(250, 400);
    for (const auto variante : {Tema::Escuro, Tema::Neon, Tema::Claro, Tema::Neon}) {
        tema->definirVariante(variante);
        QImage imagem(barra.size(), QImage::Format_ARGB32_Premultiplied);
        imagem.fill(Qt::transparent);
        barra.render(&imagem, QPoint(), QRegion(), QWidget::DrawChildren);
        bool tudoOpaco = true;
        for (int y = 0; y < imagem.height() && tudoOpaco; ++y)
            for (int x = 0; x < imagem.width() && tudoOpaco; ++x)
                tudoOpaco = qAlpha(imagem.pixel(x, y)) == 255;
        QCOMPARE(barra.testAttribute(Qt::WA_OpaquePaintEvent), tudoOpaco);
        QCOMPARE(barra.findChild<RodapeSituacao*>()->testAttribute(Qt::WA_OpaquePaintEvent), tudoOpaco);
        QCOMPARE(tudoOpaco, variante != Tema::Neon);
    }
}

ZUNA_TESTE_MAIN(tst_barralateral, TesteBarraLateral)
#include "tst_barralateral.moc"
