#include "shell/Efeitos.h"
#include "shell/Icones.h"

#include <QImage>
#include <QPainter>
#include <QLinearGradient>
#include <QPainterPath>
#include <QTest>
#include "principal/RegistroDeTestes.h"

#include <algorithm>

namespace efeitos = zuna::efeitos;
namespace icones = zuna::icones;

namespace {

QImage transparente(int w, int h)
{
    QImage imagem(w, h, QImage::Format_ARGB32_Premultiplied);
    imagem.fill(Qt::transparent);
    return imagem;
}

// Bounding box of the non-transparent pixels.
QRect pintado(const QImage& imagem)
{
    QRect caixa;
    for (int y = 0; y < imagem.height(); ++y)
        for (int x = 0; x < imagem.width(); ++x)
            if (qAlpha(imagem.pixel(x, y)) > 0)
                caixa |= QRect(x, y, 1, 1);
    return caixa;
}

} // namespace

class TstEfeitosIcones : public QObject {
    Q_OBJECT
private slots:
    void todosOsIconesDesenham_data()
    {
        QTest::addColumn<QString>("nome");
        for (const char* nome :
             {"painel",     "sistema", "configuracoes", "rede",   "servidor", "ferramentas", "ia",          "marca",
              "seta",       "item",    "sair",          "tema",   "menu",     "editar",      "remover",     "detalhes",
              "configurar", "subir",   "descer",        "ligar",  "parar",    "reiniciar",   "desconectar", "retratos",
              "arranque",   "clonar",  "renomear",      "testar", "instalar"})
            QTest::newRow(nome) << QString::fromLatin1(nome);
    }
    void todosOsIconesDesenham()
    {
        QFETCH(QString, nome);
        const QPixmap p = icones::pixmap(nome, 40, Qt::white, 1.0);
        QCOMPARE(p.size(), QSize(40, 40));
        const QRect caixa = pintado(p.toImage());
        QVERIFY2(!caixa.isEmpty(), qPrintable(nome));
        QVERIFY(QRect(0, 0, 40, 40).contains(caixa));
    }

    void nomeDesconhecidoETamanhoZero()
    {
        const int antes = icones::tamanhoDoCache();
        QVERIFY(icones::pixmap(QStringLiteral("menu"), 0, Qt::red, 1.0).isNull());
        QVERIFY(icones::pixmap(QStringLiteral("menu"), -4, Qt::red, 1.0).isNull());
        QCOMPARE(icones::tamanhoDoCache(), antes);

        const QPixmap nada = icones::pixmap(QStringLiteral("Menu"), 24, Qt::red, 1.0);
        QCOMPARE(nada.size(), QSize(24, 24));
        QVERIFY(pintado(nada.toImage()).isEmpty());
        QCOMPARE(icones::tamanhoDoCache(), antes + 1);
    }

    void cache()
    {
        const QPixmap a = icones::pixmap(QStringLiteral("menu"), 20, Qt::cyan, 2.0);
        QCOMPARE(a.size(), QSize(40, 40));
        QCOMPARE(a.devicePixelRatio(), 2.0);
        const int n = icones::tamanhoDoCache();
        QCOMPARE(icones::pixmap(QStringLiteral("menu"), 20, Qt::cyan, 2.0).cacheKey(), a.cacheKey());
        QCOMPARE(icones::tamanhoDoCache(), n);

        // Scale 0 or below counts as 1, and shares that entry.
        const QPixmap um = icones::pixmap(QStringLiteral("menu"), 20, Qt::cyan, 1.0);
        QCOMPARE(icones::pixmap(QStringLiteral("menu"), 20, Qt::cyan, -1.0).cacheKey(), um.cacheKey());
        QCOMPARE(icones::pixmap(QStringLiteral("menu"), 20, Qt::cyan, 0.0).cacheKey(), um.cacheKey());
        QCOMPARE(icones::tamanhoDoCache(), n + 1);

        // Another colour (alpha included) is another entry.
        icones::pixmap(QStringLiteral("menu"), 20, QColor(0, 255, 255, 70), 1.0);
        QCOMPARE(icones::tamanhoDoCache(), n + 2);

        const QPixmap fracionado = icones::pixmap(QStringLiteral("menu"), 15, Qt::cyan, 1.5);
        QCOMPARE(fracionado.size(), QSize(23, 23)); // 22.5 rounds half away from zero
    }

    void desenharCentrado()
    {
        QImage imagem = transparente(40, 40);
        {
            QPainter p(&imagem);
            icones::desenhar(p, QRect(0, 0, 30, 20), QStringLiteral("marca"), Qt::white);
        }
        const QRect caixa = pintado(imagem);
        QVERIFY(!caixa.isEmpty());
        QVERIFY(QRect(5, 0, 20, 20).contains(caixa));
        QVERIFY(caixa.left() < 8 && caixa.right() > 21); // the chip's pins reach near both edges

        QImage vazio = transparente(10, 10);
        {
            QPainter p(&vazio);
            icones::desenhar(p, QRect(0, 0, 10, 0), QStringLiteral("marca"), Qt::white);
        }
        QVERIFY(pintado(vazio).isEmpty());
    }

    void gradePerspectiva_data()
    {
        QTest::addColumn<QSize>("tamanho");
        QTest::addColumn<double>("escala");
        QTest::addColumn<QSize>("pixels");
        QTest::newRow("1x") << QSize(200, 100) << 1.0 << QSize(200, 100);
        QTest::newRow("2x") << QSize(200, 100) << 2.0 << QSize(400, 200);
        QTest::newRow("1.5x") << QSize(101, 51) << 1.5 << QSize(152, 77);
    }
    void gradePerspectiva()
    {
        QFETCH(QSize, tamanho);
        QFETCH(double, escala);
        QFETCH(QSize, pixels);
        const QImage imagem = efeitos::gradePerspectiva(tamanho, Qt::cyan, escala);
        QCOMPARE(imagem.size(), pixels);
        QCOMPARE(imagem.devicePixelRatio(), escala);
        // Lines fan out from the upper third: nothing above it, something below.
        const int terco = int(0.3 * pixels.height());
        bool acima = false;
        for (int y = 0; y < terco - 1; ++y)
            for (int x = 0; x < imagem.width(); ++x)
                acima = acima || qAlpha(imagem.pixel(x, y)) > 0;
        QVERIFY(!acima);
        QVERIFY(!pintado(imagem).isEmpty());
    }

    void brilhoPassanteForaDoIntervalo_data()
    {
        QTest::addColumn<double>("fase");
        QTest::addColumn<bool>("pinta");
        QTest::newRow("-0.01") << -0.01 << false;
        QTest::newRow("1.01") << 1.01 << false;
        QTest::newRow("0.5") << 0.5 << true;
    }
    void brilhoPassanteForaDoIntervalo()
    {
        QFETCH(double, fase);
        QFETCH(bool, pinta);
        QImage imagem = transparente(100, 60);
        QPainter p(&imagem);
        const QTransform antes = p.transform();
        efeitos::brilhoPassante(p, QRectF(0, 0, 100, 60), 10, fase, Qt::white);
        QCOMPARE(p.transform(), antes);
        QVERIFY(!p.hasClipping());
        p.end();
        QCOMPARE(!pintado(imagem).isEmpty(), pinta);
    }

    // The band as it is drawn (in slices, each as wide as the band within
    // its rows) looks as the whole slanted band filled at once under a
    // sheared painter: no seam between slices, no part of the band cut off,
    // across the cycle, at a device pixel ratio of 2 and on a moved painter.
    void brilhoPassanteComoFaixaInteira_data()
    {
        QTest::addColumn<double>("fase");
        QTest::addColumn<double>("escala");
        QTest::addColumn<QPointF>("deslocamento");
        QTest::addColumn<QSizeF>("tamanho");
        QTest::newRow("início") << 0.05 << 1.0 << QPointF() << QSizeF(420, 175);
        QTest::newRow("meio") << 0.5 << 1.0 << QPointF(20, 7) << QSizeF(420, 175);
        QTest::newRow("fim") << 0.95 << 1.0 << QPointF() << QSizeF(160, 330);
        QTest::newRow("2x") << 0.4 << 2.0 << QPointF(3, 5) << QSizeF(300, 211);
    }
    void brilhoPassanteComoFaixaInteira()
    {
        QFETCH(double, fase);
        QFETCH(double, escala);
        QFETCH(QPointF, deslocamento);
        QFETCH(QSizeF, tamanho);
        const QRectF area(QPointF(1.5, 1.5), tamanho - QSizeF(3, 3));
        const QColor cor(0x00, 0xff, 0xff);
        const auto tela = [&] {
            QImage imagem((tamanho.toSize() + QSize(40, 40)) * escala, QImage::Format_ARGB32_Premultiplied);
            imagem.setDevicePixelRatio(escala);
            imagem.fill(QColor(10, 15, 30));
            return imagem;
        };
        QImage desenhada = tela();
        {
            QPainter p(&desenhada);
            p.translate(deslocamento);
            efeitos::brilhoPassante(p, area, 15, fase, cor);
        }
        QImage inteira = tela();
        {
            QPainter p(&inteira);
            p.translate(deslocamento);
            p.setRenderHint(QPainter::Antialiasing);
            QPainterPath contorno;
            contorno.addRoundedRect(area, 15, 15);
            p.setClipPath(contorno);
            const double b = area.width() / 2.0;
            const double x = area.left() - b + fase * 2.0 * area.width();
            QLinearGradient gradiente(QPointF(x, 0), QPointF(x + b, 0));
            gradiente.setColorAt(0.0, efeitos::comAlfa(cor, 0));
            gradiente.setColorAt(0.5, efeitos::comAlfa(cor, 51));
            gradiente.setColorAt(1.0, efeitos::comAlfa(cor, 0));
            p.setTransform(QTransform(1, 0, -0.36, 1, 0, 0), true);
            p.fillRect(QRectF(x, area.top() - area.height(), b, 3.0 * area.height()), gradiente);
        }
        QVERIFY(desenhada != tela());
        int maior = 0;
        for (int y = 0; y < inteira.height(); ++y) {
            const QRgb* a = reinterpret_cast<const QRgb*>(desenhada.constScanLine(y));
            const QRgb* b = reinterpret_cast<const QRgb*>(inteira.constScanLine(y));
            for (int x = 0; x < inteira.width(); ++x)
                maior = std::max({maior, qAbs(qRed(a[x]) - qRed(b[x])), qAbs(qGreen(a[x]) - qGreen(b[x])),
                                  qAbs(qBlue(a[x]) - qBlue(b[x]))});
        }
        QVERIFY2(maior <= 1, qPrintable(QString::number(maior)));
    }

    // At phase 0.25 the band begins on the area's left edge.
    void brilhoPassanteNaBorda()
    {
        QImage imagem = transparente(200, 1);
        {
            QPainter p(&imagem);
            efeitos::brilhoPassante(p, QRectF(0, 0, 200, 1), 0, 0.25, Qt::white);
        }
        QVERIFY(qAlpha(imagem.pixel(50, 0)) > qAlpha(imagem.pixel(1, 0)));
        QCOMPARE(qAlpha(imagem.pixel(150, 0)), 0);
    }

    // A tall band is one even stroke: every row inside the area carries the
    // same peak (no row left out, none painted twice), also at a device
    // pixel ratio of 2 and with a painter that was moved first.
    void brilhoPassanteContinuo_data()
    {
        QTest::addColumn<double>("escala");
        QTest::addColumn<int>("altura");
        QTest::addColumn<double>("deslocamento");
        QTest::newRow("1x, 300") << 1.0 << 300 << 0.0;
        QTest::newRow("1x, 157, movido") << 1.0 << 157 << 7.0;
        QTest::newRow("2x, 211") << 2.0 << 211 << 0.0;
    }
    void brilhoPassanteContinuo()
    {
        QFETCH(double, escala);
        QFETCH(int, altura);
        QFETCH(double, deslocamento);
        const int largura = 400;
        QImage imagem(QSize(largura, altura + 20) * escala, QImage::Format_ARGB32_Premultiplied);
        imagem.setDevicePixelRatio(escala);
        imagem.fill(Qt::transparent);
        {
            QPainter p(&imagem);
            p.translate(0, deslocamento);
            efeitos::brilhoPassante(p, QRectF(0, 0, largura, altura), 0, 0.6, Qt::white);
        }
        const int primeira = int(deslocamento * escala);
        const int ultima = int((deslocamento + altura) * escala);
        int pico = -1;
        for (int y = 0; y < imagem.height(); ++y) {
            int maior = 0;
            for (int x = 0; x < imagem.width(); ++x)
                maior = qMax(maior, qAlpha(imagem.pixel(x, y)));
            if (y < primeira || y >= ultima) {
                QCOMPARE(maior, 0);
                continue;
            }
            if (pico < 0)
                pico = maior;
            const QString onde = QStringLiteral("linha %1: %2 contra %3").arg(y).arg(maior).arg(pico);
            QVERIFY2(qAbs(maior - pico) <= 1, qPrintable(onde));
        }
        QVERIFY(pico > 40);
    }

    void painelComGlow()
    {
        const QRectF area(10, 10, 60, 40);
        QImage sem = transparente(80, 60);
        QImage com = transparente(80, 60);
        {
            QPainter p(&sem);
            efeitos::painelComGlow(p, area, 8, QColor(10, 20, 30), QColor(0, 255, 255, 102), false);
        }
        {
            QPainter p(&com);
            efeitos::painelComGlow(p, area, 8, QColor(10, 20, 30), QColor(0, 255, 255, 102), true);
        }
        // Without glow nothing lies outside the area's 1 px border.
        QVERIFY(area.adjusted(-1, -1, 1, 1).toRect().contains(pintado(sem)));
        // With it a faint halo surrounds the frame.
        QVERIFY(qAlpha(com.pixel(5, 30)) > 0);
        QCOMPARE(qAlpha(sem.pixel(5, 30)), 0);
    }

    // A panel's frame stretched from the shared picture is, pixel for pixel,
    // the frame drawn whole: any size from the smallest that stretches on,
    // with and without glow, at whole and fractional scales.
    void molduraEsticadaIgualAInteira_data()
    {
        QTest::addColumn<QSize>("tamanho");
        QTest::addColumn<qreal>("escala");
        QTest::addColumn<bool>("brilho");
        QTest::newRow("painel") << QSize(300, 170) << 1.0 << true;
        QTest::newRow("largo") << QSize(1240, 96) << 1.0 << true;
        QTest::newRow("o menor que estica") << QSize(55, 55) << 1.0 << true;
        QTest::newRow("estreito demais") << QSize(54, 200) << 1.0 << true;
        QTest::newRow("sem brilho") << QSize(300, 170) << 1.0 << false;
        QTest::newRow("escala 2") << QSize(301, 171) << 2.0 << true;
        QTest::newRow("escala 1,5") << QSize(301, 171) << 1.5 << true;
        QTest::newRow("raio pequeno") << QSize(120, 80) << 1.0 << true;
    }
    void molduraEsticadaIgualAInteira()
    {
        QFETCH(QSize, tamanho);
        QFETCH(qreal, escala);
        QFETCH(bool, brilho);
        const int raio = QByteArray(QTest::currentDataTag()) == "raio pequeno" ? 4 : 15;
        const QColor preenchimento(12, 16, 32, 235);
        const QColor borda(0, 240, 255, 110);
        const auto nova = [&] {
            QPixmap camada((QSizeF(tamanho) * escala).toSize());
            camada.setDevicePixelRatio(escala);
            camada.fill(Qt::transparent);
            return camada;
        };
        QPixmap inteira = nova();
        {
            QPainter p(&inteira);
            efeitos::painelComGlow(p, QRectF(1.5, 1.5, tamanho.width() - 3, tamanho.height() - 3), raio, preenchimento,
                                   borda, brilho);
        }
        // Twice: the second one comes from the kept picture.
        for (int vez = 0; vez < 2; ++vez) {
            QPixmap esticada = nova();
            efeitos::molduraComGlow(esticada, raio, preenchimento, borda, brilho);
            QCOMPARE(esticada.toImage(), inteira.toImage());
        }
    }

    void textoComBrilho_data()
    {
        QTest::addColumn<bool>("brilho");
        QTest::addColumn<int>("raio");
        QTest::addColumn<bool>("halo");
        QTest::newRow("sem brilho") << false << 2 << false;
        QTest::newRow("raio 0") << true << 0 << false;
        QTest::newRow("raio 1") << true << 1 << true;
        QTest::newRow("raio 2") << true << 2 << true;
    }
    void textoComBrilho()
    {
        QFETCH(bool, brilho);
        QFETCH(int, raio);
        QFETCH(bool, halo);
        QColor canetaNoFim;
        auto desenhar = [&canetaNoFim](bool b, int r) {
            QImage imagem = transparente(120, 30);
            QPainter p(&imagem);
            efeitos::textoComBrilho(p, QRectF(0, 0, 120, 30), Qt::AlignCenter, QStringLiteral("ZUNA"), Qt::cyan, b, r);
            canetaNoFim = p.pen().color();
            return imagem;
        };
        QCOMPARE(desenhar(brilho, raio) != desenhar(false, 0), halo);
        QCOMPARE(canetaNoFim, QColor(Qt::cyan));
    }
};

ZUNA_TESTE_MAIN(tst_efeitos_icones, TstEfeitosIcones)
#include "tst_efeitos_icones.moc"
