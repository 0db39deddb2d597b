#include "shell/BarraLateral.h"
#include "shell/Efeitos.h"
#include "shell/FundoCyber.h"
#include "shell/PainelCyber.h"
#include "shell/Tema.h"

#include <QLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPaintEvent>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include "principal/RegistroDeTestes.h"

#include <functional>

using zuna::FundoCyber;
using zuna::PainelCyber;
using zuna::RodapeSituacao;
using zuna::Tema;

class TstPaineis : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { Tema::instancia()->definirVariante(Tema::Neon); }

    void areaEMargens_data()
    {
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<int>("topo");
        QTest::newRow("sem título") << QString() << 16;
        QTest::newRow("com título") << QStringLiteral("RECURSOS") << 62;
    }
    void areaEMargens()
    {
        QFETCH(QString, titulo);
        QFETCH(int, topo);
        PainelCyber painel(titulo);
        painel.resize(400, 300);
        QCOMPARE(painel.areaConteudo(), QRect(16, topo, 400 - 32, 300 - 16 - topo));

        auto* conteudo = new QWidget;
        painel.definirConteudo(conteudo);
        QCOMPARE(conteudo->parentWidget(), &painel);
        QVERIFY(painel.layout());
        QCOMPARE(painel.layout()->contentsMargins(), QMargins(16, topo, 16, 16));
        QCOMPARE(painel.layout()->spacing(), 0);
        painel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&painel));
        QCOMPARE(conteudo->geometry(), painel.areaConteudo());
    }

    void definirConteudoDuasVezes()
    {
        PainelCyber painel;
        auto* primeiro = new QWidget;
        auto* segundo = new QWidget;
        painel.definirConteudo(primeiro);
        QLayout* antes = painel.layout();
        painel.definirConteudo(nullptr);
        QCOMPARE(painel.layout(), antes);
        QCOMPARE(antes->indexOf(primeiro), 0);

        painel.definirConteudo(segundo);
        QCOMPARE(primeiro->parentWidget(), &painel);
        QCOMPARE(painel.layout()->indexOf(primeiro), -1);
        QCOMPARE(painel.layout()->indexOf(segundo), 0);
    }

    void varrimentoSoVisivelEmNeon()
    {
        PainelCyber painel(QStringLiteral("X"));
        painel.resize(300, 200);
        QVERIFY(!painel.animacaoRodando()); // not on screen yet
        painel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&painel));
        QVERIFY(painel.animacaoRodando());
        QTRY_VERIFY_WITH_TIMEOUT(painel.fase() >= 0.02, 10000);

        painel.hide();
        QVERIFY(!painel.animacaoRodando());
        painel.show();
        QVERIFY(painel.animacaoRodando());

        Tema::instancia()->definirVariante(Tema::Escuro);
        QVERIFY(!painel.animacaoRodando());
        Tema::instancia()->definirVariante(Tema::Neon);
        QVERIFY(painel.animacaoRodando());

        painel.definirAnimado(false);
        QVERIFY(!painel.animacaoRodando());
        QVERIFY(!painel.animado());
        const double parada = painel.fase();
        QTest::qWait(150);
        QCOMPARE(painel.fase(), parada);
        painel.definirAnimado(false);
        QVERIFY(!painel.animacaoRodando());
        painel.definirAnimado(true);
        QVERIFY(painel.animacaoRodando());
        QTRY_VERIFY_WITH_TIMEOUT(painel.fase() > parada, 10000);
    }

    // The band shows while it crosses the panel and leaves nothing behind.
    void varrimentoPinta()
    {
        PainelCyber painel;
        painel.resize(240, 120);
        painel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&painel));
        QTRY_VERIFY_WITH_TIMEOUT(painel.fase() >= 0.08, 10000);
        QVERIFY(painel.fase() < 0.15);
        const QImage comFaixa = painel.grab().toImage();
        QTRY_VERIFY_WITH_TIMEOUT(painel.fase() > 0.22, 10000);
        const QImage depois = painel.grab().toImage();
        QVERIFY(comFaixa != depois);
        painel.definirAnimado(false);
        QCOMPARE(painel.grab().toImage(), depois);
    }

    // The panel on a patterned backdrop shows its frame's picture laid
    // there, in each theme, also well inside the frame, where the panel lays
    // its colour instead of copying the picture.
    void molduraIgualAoDesenhoDireto_data()
    {
        QTest::addColumn<int>("variante");
        QTest::addColumn<QSize>("tamanho");
        QTest::newRow("neon") << int(Tema::Neon) << QSize(300, 170);
        QTest::newRow("escuro") << int(Tema::Escuro) << QSize(300, 170);
        QTest::newRow("claro") << int(Tema::Claro) << QSize(300, 170);
        QTest::newRow("neon, estreito") << int(Tema::Neon) << QSize(40, 90);
    }
    void molduraIgualAoDesenhoDireto()
    {
        QFETCH(int, variante);
        QFETCH(QSize, tamanho);
        Tema::instancia()->definirVariante(Tema::Variante(variante));
        const Tema* t = Tema::instancia();
        const auto desenharFundo = [](QPainter& p, const QSize& s) {
            QLinearGradient g(0, 0, s.width(), s.height());
            g.setColorAt(0, QColor(200, 30, 90));
            g.setColorAt(1, QColor(20, 160, 240));
            p.fillRect(QRect(QPoint(), s), g);
        };
        struct Fundo : QWidget {
            std::function<void(QPainter&, const QSize&)> desenhar;
            void paintEvent(QPaintEvent*) override
            {
                QPainter p(this);
                desenhar(p, size());
            }
        } janela;
        janela.desenhar = desenharFundo;
        janela.setAttribute(Qt::WA_OpaquePaintEvent);
        janela.resize(tamanho + QSize(20, 20));
        auto* painel = new PainelCyber(&janela);
        painel->definirAnimado(false);
        painel->setGeometry(QRect(QPoint(10, 10), tamanho));
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));

        const QImage naTela = janela.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QImage direto(naTela.size(), QImage::Format_RGB32);
        direto.setDevicePixelRatio(naTela.devicePixelRatio());
        {
            QImage moldura(tamanho * direto.devicePixelRatio(), QImage::Format_ARGB32_Premultiplied);
            moldura.setDevicePixelRatio(direto.devicePixelRatio());
            moldura.fill(Qt::transparent);
            QPainter m(&moldura);
            zuna::efeitos::painelComGlow(m, QRectF(1.5, 1.5, tamanho.width() - 3, tamanho.height() - 3), 15,
                                         t->painel(), t->bordaGlow(), t->efeitosVivos());
            m.end();
            QPainter p(&direto);
            desenharFundo(p, janela.size());
            p.drawImage(10, 10, moldura);
        }
        QCOMPARE(naTela, direto);
    }

    // Every frame of the sweep repaints only part of the panel: what the
    // window shows after each frame (its kept picture, repainted where the
    // frame asked) must be the panel as drawn whole at that moment.
    void varrimentoRepintaTudoQueMuda_data()
    {
        QTest::addColumn<QSize>("tamanho");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("baixo e largo") << QSize(420, 120) << QString();
        QTest::newRow("alto e estreito") << QSize(160, 330) << QString();
        QTest::newRow("com título") << QSize(300, 200) << QStringLiteral("TITULO");
    }
    void varrimentoRepintaTudoQueMuda()
    {
        QFETCH(QSize, tamanho);
        QFETCH(QString, titulo);

        struct Pinturas : QObject {
            const PainelCyber* painel = nullptr;
            double fase = -1.0;
            bool eventFilter(QObject* o, QEvent* e) override
            {
                if (o == painel && e->type() == QEvent::Paint)
                    fase = painel->fase();
                return false;
            }
        } pinturas;

        QWidget janela;
        janela.resize(tamanho + QSize(40, 40));
        auto* painel = new PainelCyber(titulo, &janela);
        painel->setGeometry(QRect(QPoint(20, 20), tamanho));
        pinturas.painel = painel;
        painel->installEventFilter(&pinturas);
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));

        int quadros = 0;
        double vista = -1.0;
        while (true) {
            // A frame painted, and the next step not yet taken.
            QTRY_VERIFY_WITH_TIMEOUT(painel->fase() > 0.225
                                         || (pinturas.fase == painel->fase() && pinturas.fase != vista),
                                     10000);
            if (painel->fase() > 0.225)
                break;
            vista = pinturas.fase;
            const QImage naTela = janela.screen()->grabWindow(janela.winId()).toImage().convertToFormat(QImage::Format_RGB32);
            const QImage inteira = janela.grab().toImage().convertToFormat(QImage::Format_RGB32);
            QVERIFY2(naTela == inteira, qPrintable(QStringLiteral("fase %1").arg(vista)));
            ++quadros;
        }
        QVERIFY(quadros > 10);
    }

    void tituloNaoMudaMargens()
    {
        PainelCyber painel(QStringLiteral("T"));
        QCOMPARE(painel.titulo(), QStringLiteral("T"));
        PainelCyber semTitulo;
        QCOMPARE(semTitulo.titulo(), QString());
    }

    void gradeDoFundo()
    {
        QWidget janela;
        janela.resize(400, 300);
        auto* fundo = new FundoCyber(&janela);
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        QTRY_VERIFY(fundo->gradeEmDia());
        const qint64 primeira = fundo->grade().cacheKey();
        // The grid is drawn away from the window: right after the resize the
        // one drawn before is still shown, the new one comes later.
        fundo->resize(320, 200);
        QCOMPARE(fundo->grade().cacheKey(), primeira);
        QVERIFY(!fundo->gradeEmDia());
        QVERIFY(fundo->testAttribute(Qt::WA_OpaquePaintEvent));
        QTRY_VERIFY(fundo->gradeEmDia());
        QCOMPARE(fundo->grade().deviceIndependentSize().toSize(), QSize(320, 260));
        QCOMPARE(fundo->grade().devicePixelRatio(), fundo->devicePixelRatioF());

        // A zero size keeps the previous grid.
        const qint64 chave = fundo->grade().cacheKey();
        fundo->resize(0, 200);
        QCOMPARE(fundo->grade().cacheKey(), chave);
        fundo->resize(100, 0);
        QCOMPARE(fundo->grade().cacheKey(), chave);

        // A new size or a theme change rebuilds it; of sizes that come while
        // one is drawn (a drag), the last is the one drawn next.
        QSignalSpy refeitas(fundo, &FundoCyber::gradeRefeita);
        for (int largura : {150, 120, 100})
            fundo->resize(largura, 50);
        QTRY_VERIFY(fundo->gradeEmDia());
        QCOMPARE(fundo->grade().deviceIndependentSize().toSize(), QSize(100, 110));
        QCOMPARE(refeitas.size(), 1);
        const qint64 outra = fundo->grade().cacheKey();
        Tema::instancia()->definirVariante(Tema::Claro);
        QTRY_VERIFY(fundo->gradeEmDia());
        QVERIFY(fundo->grade().cacheKey() != outra);
    }

    // The backdrop keeps the grid with its vignette composed between two
    // steps of the scroll: what the window shows after each step, after a
    // trip through another theme and after a resize is the grid at its
    // current scroll under the vignette.
    void fundoMostraAGradeDoMomento()
    {
        struct Pinturas : QObject {
            const FundoCyber* fundo = nullptr;
            double deslocamento = -1.0;
            int quantas = 0;
            bool eventFilter(QObject* o, QEvent* e) override
            {
                if (o == fundo && e->type() == QEvent::Paint) {
                    deslocamento = fundo->deslocamento();
                    ++quantas;
                }
                return false;
            }
        } pinturas;
        FundoCyber fundo;
        pinturas.fundo = &fundo;
        fundo.installEventFilter(&pinturas);
        fundo.resize(300, 200);
        fundo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fundo));

        const auto conferir = [&](const char* quando) {
            const Tema* t = Tema::instancia();
            const QImage naTela =
                fundo.screen()->grabWindow(fundo.winId()).toImage().convertToFormat(QImage::Format_RGB32);
            QImage esperada(naTela.size(), QImage::Format_RGB32);
            esperada.setDevicePixelRatio(naTela.devicePixelRatio());
            esperada.fill(t->fundo());
            QPainter p(&esperada);
            p.drawPixmap(0, -int(fundo.deslocamento()), fundo.grade());
            QImage vinheta(esperada.size(), QImage::Format_ARGB32_Premultiplied);
            vinheta.setDevicePixelRatio(esperada.devicePixelRatio());
            vinheta.fill(Qt::transparent);
            QPainter v(&vinheta);
            zuna::efeitos::vinheta(v, QRectF(0, 0, fundo.width(), fundo.height()), t->fundo());
            v.end();
            p.drawImage(0, 0, vinheta);
            p.end();
            QVERIFY2(naTela == esperada, quando);
        };

        double visto = -1.0;
        for (int passo = 0; passo < 3; ++passo) {
            QTRY_VERIFY_WITH_TIMEOUT(pinturas.deslocamento == fundo.deslocamento() && pinturas.deslocamento != visto,
                                     10000);
            visto = pinturas.deslocamento;
            conferir("depois de um passo da grade");
            if (QTest::currentTestFailed())
                return;
        }
        Tema::instancia()->definirVariante(Tema::Claro);
        QTest::qWait(50);
        Tema::instancia()->definirVariante(Tema::Neon);
        QTRY_VERIFY(fundo.gradeEmDia());
        int antes = pinturas.quantas;
        QTRY_VERIFY_WITH_TIMEOUT(pinturas.quantas > antes && pinturas.deslocamento == fundo.deslocamento(), 10000);
        conferir("de volta ao neon");
        if (QTest::currentTestFailed())
            return;
        antes = pinturas.quantas;
        fundo.resize(260, 230);
        QTRY_VERIFY(fundo.gradeEmDia());
        antes = pinturas.quantas;
        QTRY_VERIFY_WITH_TIMEOUT(pinturas.quantas > antes && pinturas.deslocamento == fundo.deslocamento(), 10000);
        conferir("depois de mudar de tamanho");
    }

    void rolagemSoVisivelEmNeon()
    {
        FundoCyber fundo;
        fundo.resize(200, 100);
        QVERIFY(!fundo.animacaoRodando());
        fundo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fundo));
        QVERIFY(fundo.animacaoRodando());
        QTRY_VERIFY_WITH_TIMEOUT(fundo.deslocamento() > 0.15, 10000);
        QVERIFY(fundo.deslocamento() < 30.0);

        Tema::instancia()->definirVariante(Tema::Claro);
        QVERIFY(!fundo.animacaoRodando());
        Tema::instancia()->definirVariante(Tema::Neon);
        QVERIFY(fundo.animacaoRodando());
        fundo.hide();
        QVERIFY(!fundo.animacaoRodando());
    }

    // The background is opaque: every pixel takes the theme's background colour.
    // The footer keeps its painted parts between frames; a theme change or the
    // narrow mode must still show at once.
    void rodapeSegueTemaELargura()
    {
        QWidget fundo;
        fundo.setAutoFillBackground(true);
        QPalette paleta = fundo.palette();
        paleta.setColor(QPalette::Window, Qt::black);
        fundo.setPalette(paleta);
        fundo.resize(250, 44);
        auto* rodape = new RodapeSituacao(&fundo);
        rodape->setGeometry(0, 0, 250, 44);
        const auto corDoPonto = [&] { return fundo.grab().toImage().pixelColor(18, 22); };
        bool recolhido = false;
        // Anything painted below the separator and away from the dot (and from
        // the bar's right edge, which the footer repeats where it is opaque).
        const auto temTexto = [&] {
            const QImage imagem = fundo.grab().toImage();
            const QColor vazio = imagem.pixelColor(240, 40);
            const int centro = recolhido ? 125 : 18;
            for (int y = 2; y < 44; ++y)
                for (int x = 0; x < 248; ++x)
                    if ((x - centro) * (x - centro) + (y - 22) * (y - 22) > 15 * 15
                        && imagem.pixelColor(x, y) != vazio)
                        return true;
            return false;
        };
        const QColor neon = corDoPonto();
        QVERIFY(neon.green() > 150 && neon.red() < 40);   // cyan of neon, #00ffff
        QVERIFY(temTexto());

        Tema::instancia()->definirVariante(Tema::Claro);
        const QColor claro = corDoPonto();
        QVERIFY(claro != neon);
        QVERIFY(claro.green() < 170 && claro.red() < 100);   // cyan of claro, #007c91, over black or the bar

        rodape->definirRecolhida(recolhido = true);
        QVERIFY(!temTexto());
        rodape->definirRecolhida(recolhido = false);
        QVERIFY(temTexto());
    }

    void fundoOpaco_data()
    {
        QTest::addColumn<int>("variante");
        QTest::newRow("escuro") << int(Tema::Escuro);
        QTest::newRow("claro") << int(Tema::Claro);
    }
    void fundoOpaco()
    {
        QFETCH(int, variante);
        Tema::instancia()->definirVariante(Tema::Variante(variante));
        FundoCyber fundo;
        fundo.resize(60, 40);
        const QImage imagem = fundo.grab().toImage();
        QCOMPARE(imagem.pixelColor(0, 0).name(), Tema::instancia()->fundo().name());
        QCOMPARE(imagem.pixelColor(30, 20).name(), Tema::instancia()->fundo().name());
    }
};

ZUNA_TESTE_MAIN(tst_paineis, TstPaineis)
#include "tst_paineis.moc"
