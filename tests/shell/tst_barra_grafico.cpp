#include "shell/BarraProgresso.h"
#include "shell/Grafico.h"
#include "shell/Tema.h"

#include <QPainter>
#include <QScreen>
#include <QTest>
#include "principal/RegistroDeTestes.h"

#include <limits>

using zuna::BarraProgresso;
using zuna::Grafico;
using zuna::Tema;

namespace {

// Counts the paint events a widget receives while it lives.
class ContadorDePinturas : public QObject {
public:
    ContadorDePinturas(QWidget* alvo, int* pinturas) : alvo(alvo), pinturas(pinturas)
    {
        alvo->installEventFilter(this);
    }
    ~ContadorDePinturas() override { alvo->removeEventFilter(this); }
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (objeto == alvo && evento->type() == QEvent::Paint)
            ++*pinturas;
        return false;
    }

private:
    QWidget* alvo;
    int* pinturas;
};

} // namespace

class TstBarraGrafico : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { Tema::instancia()->definirVariante(Tema::Neon); }

    void limites_data()
    {
        QTest::addColumn<int>("pedido");
        QTest::addColumn<int>("valor");
        QTest::newRow("acima") << 150 << 100;
        QTest::newRow("abaixo") << -5 << 0;
        QTest::newRow("meio") << 42 << 42;
        QTest::newRow("extremo") << std::numeric_limits<int>::min() << 0;
    }
    void limites()
    {
        QFETCH(int, pedido);
        QFETCH(int, valor);
        BarraProgresso barra;
        barra.congelarAnimacao();
        barra.definirValor(pedido);
        QCOMPARE(barra.valor(), valor);
        QCOMPARE(barra.mostrado(), double(valor));
        QVERIFY(!barra.animando());
    }

    void suavizacaoTerminaNoValor()
    {
        BarraProgresso barra;
        barra.resize(200, 8);
        barra.show();
        QVERIFY(QTest::qWaitForWindowExposed(&barra));
        barra.definirValor(100);
        QVERIFY(barra.animando());
        QTRY_VERIFY_WITH_TIMEOUT(barra.mostrado() > 0.0, 10000);
        QVERIFY(barra.mostrado() < 100.0);
        QTRY_VERIFY_WITH_TIMEOUT(!barra.animando(), 10000);
        QCOMPARE(barra.mostrado(), 100.0);

        // The value already shown starts nothing.
        barra.definirValor(100);
        QVERIFY(!barra.animando());

        // Retargeting while easing keeps the one timer and ends on the last value.
        barra.definirValor(0);
        QVERIFY(barra.animando());
        barra.definirValor(30);
        QVERIFY(barra.animando());
        QTRY_VERIFY_WITH_TIMEOUT(!barra.animando(), 10000);
        QCOMPARE(barra.mostrado(), 30.0);

        // Frozen: every value shows at once, also mid-way.
        barra.definirValor(90);
        barra.congelarAnimacao();
        QVERIFY(!barra.animando());
        QCOMPARE(barra.mostrado(), 90.0);
        barra.definirValor(10);
        QCOMPARE(barra.mostrado(), 10.0);
        QVERIFY(!barra.animando());
    }

    // A bar that is not on screen runs no timer: it takes the value at once.
    void barraEscondidaNaoAnima()
    {
        BarraProgresso barra;
        barra.definirValor(70);
        QVERIFY(!barra.animando());
        QCOMPARE(barra.mostrado(), 70.0);

        barra.show();
        QVERIFY(QTest::qWaitForWindowExposed(&barra));
        barra.definirValor(10);
        QVERIFY(barra.animando());
        barra.hide();
        QVERIFY(!barra.animando());
        QCOMPARE(barra.mostrado(), 10.0);
    }

    void altura_data()
    {
        QTest::addColumn<int>("pedida");
        QTest::addColumn<int>("altura");
        QTest::newRow("1") << 1 << 3;
        QTest::newRow("3") << 3 << 3;
        QTest::newRow("4") << 4 << 4;
        QTest::newRow("12") << 12 << 12;
    }
    void altura()
    {
        QFETCH(int, pedida);
        QFETCH(int, altura);
        BarraProgresso barra(BarraProgresso::Quente);
        QCOMPARE(barra.height(), 8);
        QCOMPARE(barra.sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
        barra.definirAltura(pedida);
        QCOMPARE(barra.minimumHeight(), altura);
        QCOMPARE(barra.maximumHeight(), altura);
    }

    void corDoLimiar_data()
    {
        QTest::addColumn<int>("percentual");
        QTest::addColumn<QString>("papel");
        QTest::newRow("0") << 0 << "ciano";
        QTest::newRow("59") << 59 << "ciano";
        QTest::newRow("60") << 60 << "atencao";
        QTest::newRow("84") << 84 << "atencao";
        QTest::newRow("85") << 85 << "perigo";
        QTest::newRow("100") << 100 << "perigo";
    }
    void corDoLimiar()
    {
        QFETCH(int, percentual);
        QFETCH(QString, papel);
        const Tema* t = Tema::instancia();
        const QColor esperada = papel == "ciano" ? t->ciano() : papel == "atencao" ? t->atencao() : t->perigo();
        QCOMPARE(BarraProgresso::corDoLimiar(percentual), esperada);
    }

    // The threshold bar paints in the colour of its target value.
    void barraPorLimiarPinta_data() { corDoLimiar_data(); }
    void barraPorLimiarPinta()
    {
        QFETCH(int, percentual);
        if (percentual == 0)
            return; // nothing is drawn at 0
        Tema::instancia()->definirVariante(Tema::Claro); // no glow over the fill
        BarraProgresso barra(BarraProgresso::PorLimiar);
        barra.resize(200, 8);
        barra.congelarAnimacao();
        barra.definirValor(percentual);
        const QImage imagem = barra.grab().toImage();
        QCOMPARE(imagem.pixelColor(qMax(4, percentual), 4).name(), BarraProgresso::corDoLimiar(percentual).name());
    }

    // A bar repaints from a picture of itself: each value, theme and size it
    // takes after it was drawn shows exactly as on a bar set that way from the
    // start (a threshold bar also changes colour with its value).
    void barraMostraCadaMudanca_data()
    {
        QTest::addColumn<int>("estilo");
        QTest::newRow("padrão") << int(BarraProgresso::Padrao);
        QTest::newRow("por limiar") << int(BarraProgresso::PorLimiar);
    }
    void barraMostraCadaMudanca()
    {
        QFETCH(int, estilo);
        const auto imagemDe = [](BarraProgresso& b) {
            QImage imagem(b.size(), QImage::Format_ARGB32_Premultiplied);
            imagem.fill(Qt::transparent);
            b.render(&imagem, QPoint(), QRegion(), QWidget::DrawChildren);
            return imagem;
        };
        const auto nova = [estilo](int valor, int largura) {
            auto* b = new BarraProgresso(static_cast<BarraProgresso::Estilo>(estilo));
            b->resize(largura, 8);
            b->congelarAnimacao();
            b->definirValor(valor);
            return b;
        };
        BarraProgresso barra(static_cast<BarraProgresso::Estilo>(estilo));
        barra.resize(200, 8);
        barra.congelarAnimacao();
        barra.definirValor(30);
        QImage anterior = imagemDe(barra);
        for (const int valor : {70, 90, 0, 45}) {
            barra.definirValor(valor);
            const QImage agora = imagemDe(barra);
            QVERIFY(agora != anterior);
            QScopedPointer<BarraProgresso> referencia(nova(valor, 200));
            QCOMPARE(agora, imagemDe(*referencia));
            anterior = agora;
        }
        Tema::instancia()->definirVariante(Tema::Claro);
        QScopedPointer<BarraProgresso> clara(nova(45, 200));
        QCOMPARE(imagemDe(barra), imagemDe(*clara));
        barra.resize(120, 8);
        QScopedPointer<BarraProgresso> menor(nova(45, 120));
        QCOMPARE(imagemDe(barra), imagemDe(*menor));
    }

    // Easing steps that would not move the end of the fill by a device pixel
    // ask for no frame; what the screen holds once the easing ends must
    // still be the end value, whatever happened in between.
    void telaMostraOFimDaSuavizacao_data()
    {
        QTest::addColumn<int>("estilo");
        QTest::addColumn<int>("largura");
        QTest::addColumn<QList<int>>("valores");
        QTest::addColumn<QString>("noMeio");   // "", "tema" or "largura"
        QTest::newRow("subida") << int(BarraProgresso::Padrao) << 200 << QList<int>{30, 70} << QString();
        QTest::newRow("descida ao vazio") << int(BarraProgresso::Magenta) << 200 << QList<int>{70, 0} << QString();
        QTest::newRow("menos de um pixel, depois mais")
            << int(BarraProgresso::Padrao) << 60 << QList<int>{30, 31, 80} << QString();
        QTest::newRow("limiar muda de cor") << int(BarraProgresso::PorLimiar) << 60 << QList<int>{58, 61, 86}
                                            << QString();
        QTest::newRow("tema no meio") << int(BarraProgresso::Padrao) << 200 << QList<int>{10, 90} << "tema";
        QTest::newRow("largura no meio") << int(BarraProgresso::Quente) << 200 << QList<int>{90, 20}
                                         << "largura";
    }
    void telaMostraOFimDaSuavizacao()
    {
        QFETCH(int, estilo);
        QFETCH(int, largura);
        QFETCH(QList<int>, valores);
        QFETCH(QString, noMeio);
        Tema::instancia()->definirVariante(Tema::Escuro);
        BarraProgresso barra(static_cast<BarraProgresso::Estilo>(estilo));
        barra.resize(largura, 8);
        barra.show();
        QVERIFY(QTest::qWaitForWindowExposed(&barra));
        // What the window last put on screen, against the bar drawn afresh.
        const auto naTela = [&barra] {
            return barra.screen()->grabWindow(barra.winId()).toImage().convertToFormat(QImage::Format_RGB32);
        };
        const auto desenhada = [&barra] { return barra.grab().toImage().convertToFormat(QImage::Format_RGB32); };
        for (const int valor : valores) {
            const double antes = barra.mostrado();
            barra.definirValor(valor);
            if (valor == valores.last() && !noMeio.isEmpty()) {
                QTRY_VERIFY_WITH_TIMEOUT(barra.mostrado() != antes, 10000);
                if (barra.animando()) {
                    if (noMeio == QLatin1String("tema"))
                        Tema::instancia()->definirVariante(Tema::Claro);
                    else
                        barra.resize(largura / 2 + 1, 8);
                }
            }
            QTRY_VERIFY_WITH_TIMEOUT(!barra.animando(), 5000);
            QCOMPARE(barra.mostrado(), double(valor));
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
            QCOMPARE(naTela(), desenhada());
        }
    }

    // A new value that moves the fill by less than a device pixel: the steps
    // on the way repaint nothing, only the end value does.
    void valorAbaixoDeUmPixelPintaUmaVez()
    {
        BarraProgresso barra;
        barra.resize(60, 8);
        barra.show();
        QVERIFY(QTest::qWaitForWindowExposed(&barra));
        barra.definirValor(30);
        QTRY_VERIFY_WITH_TIMEOUT(!barra.animando(), 5000);
        QCoreApplication::processEvents();
        int pinturas = 0;
        ContadorDePinturas contador(&barra, &pinturas);
        barra.definirValor(31);
        QVERIFY(barra.animando());
        QTRY_VERIFY_WITH_TIMEOUT(!barra.animando(), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(pinturas >= 1, 5000);
        QCoreApplication::processEvents();
        QCOMPARE(pinturas, 1);
    }

    void historicoDoGrafico()
    {
        Grafico grafico;
        QCOMPARE(grafico.minimumHeight(), 50);
        for (int i = 1; i <= 61; ++i)
            grafico.acrescentarPonto(i, 2 * i);
        QCOMPARE(grafico.amostras().size(), 60);
        QCOMPARE(grafico.amostras().first(), qMakePair(2.0, 4.0));
        QCOMPARE(grafico.amostras().last(), qMakePair(61.0, 122.0));
        grafico.limpar();
        QVERIFY(grafico.amostras().isEmpty());
        QCOMPARE(grafico.escala(), 10.0);
    }

    void escalaDoGrafico()
    {
        Grafico grafico;
        grafico.acrescentarPonto(-3, -1);
        QCOMPARE(grafico.amostras().first(), qMakePair(0.0, 0.0));
        QCOMPARE(grafico.escala(), 10.0);
        grafico.acrescentarPonto(0, 0);
        QCOMPARE(grafico.escala(), 10.0);
        grafico.acrescentarPonto(5, 110);
        QCOMPARE(grafico.escala(), 20.0); // 0.9 x 10 + 0.1 x 110
        grafico.acrescentarPonto(std::numeric_limits<double>::quiet_NaN(), 0);
        QCOMPARE(grafico.amostras().last().first, 0.0);
    }

    // The grid is laid from a picture kept between repaints: the chart looks
    // exactly as its lines drawn in place over what lies beneath, also after
    // a theme change and a resize (a stale picture keeps the old colour or
    // the old line positions).
    void graficoIgualAoDesenhoDireto_data()
    {
        QTest::addColumn<int>("variante");
        QTest::addColumn<QSize>("depois");
        QTest::newRow("neon") << int(Tema::Neon) << QSize(301, 77);
        QTest::newRow("escuro") << int(Tema::Escuro) << QSize(240, 53);
        QTest::newRow("claro") << int(Tema::Claro) << QSize(451, 90);
    }
    void graficoIgualAoDesenhoDireto()
    {
        QFETCH(int, variante);
        QFETCH(QSize, depois);
        const QColor fundo(40, 70, 55);
        QWidget pai;
        pai.setAutoFillBackground(true);
        QPalette paleta = pai.palette();
        paleta.setColor(QPalette::Window, fundo);
        pai.setPalette(paleta);
        pai.resize(500, 120);
        auto* grafico = new Grafico(&pai);
        grafico->setGeometry(3, 4, 300, 50);
        for (int i = 0; i < 30; ++i)
            grafico->acrescentarPonto(10 + (i * 37) % 90, 5 + (i * 53) % 70);

        const auto esperado = [&] {
            QPixmap imagem(grafico->size());
            imagem.fill(fundo);
            QPainter p(&imagem);
            p.setRenderHint(QPainter::Antialiasing);
            QColor grade = Tema::instancia()->ciano();
            grade.setAlpha(26);
            p.setPen(QPen(grade, 1));
            for (int i = 0; i <= 4; ++i) {
                const double y = grafico->height() * i / 4.0;
                p.drawLine(QPointF(0, y), QPointF(grafico->width(), y));
            }
            grafico->desenharSerie(p, true, Tema::instancia()->ciano());
            grafico->desenharSerie(p, false, Tema::instancia()->magenta());
            return imagem.toImage().convertToFormat(QImage::Format_ARGB32);
        };
        const auto visto = [&] { return pai.grab(grafico->geometry()).toImage().convertToFormat(QImage::Format_ARGB32); };

        Tema::instancia()->definirVariante(Tema::Neon);
        QCOMPARE(visto(), esperado());
        QCOMPARE(visto(), esperado());   // laid again from the kept picture
        Tema::instancia()->definirVariante(static_cast<Tema::Variante>(variante));
        QCOMPARE(visto(), esperado());
        grafico->resize(depois);
        QCOMPARE(visto(), esperado());
    }

    // Zeros lie on the bottom edge; a single sample draws only the grid.
    void desenhoDoGrafico()
    {
        Tema::instancia()->definirVariante(Tema::Claro);
        Grafico grafico;
        grafico.resize(118, 60);
        grafico.acrescentarPonto(0, 0);
        const QImage umaAmostra = grafico.grab().toImage();
        Grafico vazio;
        vazio.resize(118, 60);
        QCOMPARE(umaAmostra, vazio.grab().toImage());

        grafico.acrescentarPonto(0, 0);
        const QImage duas = grafico.grab().toImage();
        QVERIFY(duas != umaAmostra);
        // Newest sample on the right edge, one step (118 / 59 = 2 px) left for the one before.
        QVERIFY(duas.pixelColor(117, 58).alpha() > 0 || duas.pixelColor(116, 59).alpha() > 0);
        QCOMPARE(duas.pixelColor(100, 30), umaAmostra.pixelColor(100, 30));
    }
};

ZUNA_TESTE_MAIN(tst_barra_grafico, TstBarraGrafico)
#include "tst_barra_grafico.moc"
