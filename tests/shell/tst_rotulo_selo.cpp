#include "apoio_gui/CoresDoTema.h"
#include "shell/Efeitos.h"
#include "shell/Rotulo.h"
#include "shell/Selo.h"
#include "shell/Tema.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTest>
#include "principal/RegistroDeTestes.h"

using zuna::Rotulo;
using zuna::Selo;
using zuna::Tema;
using zuna::teste::corDoPapel;

namespace {

// Counts the paint events a widget receives.
class ContaPinturas : public QObject {
public:
    int pinturas = 0;
    int layouts = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++pinturas;
        if (e->type() == QEvent::LayoutRequest)
            ++layouts;
        return false;
    }
};

// The largest difference in any channel of any pixel of two same-sized images.
int diferencaMaxima(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return 256;
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    int maior = 0;
    for (int j = 0; j < x.height(); ++j) {
        for (int i = 0; i < x.width(); ++i) {
            const QRgb p = x.pixel(i, j);
            const QRgb q = y.pixel(i, j);
            maior = qMax(maior, qMax(qMax(qAbs(qRed(p) - qRed(q)), qAbs(qGreen(p) - qGreen(q))),
                                     qMax(qAbs(qBlue(p) - qBlue(q)), qAbs(qAlpha(p) - qAlpha(q)))));
        }
    }
    return maior;
}

} // namespace

class TstRotuloSelo : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { Tema::instancia()->definirVariante(Tema::Neon); }

    void corDoRotulo_data()
    {
        QTest::addColumn<int>("variante");
        QTest::addColumn<int>("cor");
        QTest::addColumn<QString>("papel");
        const QList<std::pair<int, const char*>> tabela = {
            {0, "ciano"}, {1, "magenta"}, {2, "roxo"}, {3, "texto"}, {4, "fraco"},
            {5, "ok"},    {6, "atencao"}, {7, "perigo"}, {8, "texto"}, {-1, "texto"}};
        for (int v : {int(Tema::Neon), int(Tema::Claro)})
            for (const auto& [cor, papel] : tabela)
                QTest::addRow("%s cor %d", v == Tema::Neon ? "neon" : "claro", cor) << v << cor << papel;
    }
    void corDoRotulo()
    {
        QFETCH(int, variante);
        QFETCH(int, cor);
        QFETCH(QString, papel);
        Rotulo r(QStringLiteral("x"), 12, Rotulo::Cor(cor));
        Tema::instancia()->definirVariante(Tema::Variante(variante));
        // Read from the theme at the moment of the call, never cached.
        QCOMPARE(r.corAtual(), corDoPapel(papel));
    }

    void tomDoSelo_data()
    {
        QTest::addColumn<int>("tom");
        QTest::addColumn<QString>("papel");
        QTest::newRow("0 ok") << 0 << "ok";
        QTest::newRow("1 atencao") << 1 << "atencao";
        QTest::newRow("2 perigo") << 2 << "perigo";
        QTest::newRow("3 ciano") << 3 << "ciano";
        QTest::newRow("4 fraco") << 4 << "fraco";
        QTest::newRow("5 fora") << 5 << "fraco";
        QTest::newRow("-3 fora") << -3 << "fraco";
    }
    void tomDoSelo()
    {
        QFETCH(int, tom);
        QFETCH(QString, papel);
        Selo s(QStringLiteral("NO AR"), Selo::Tom(0));
        s.definirTom(Selo::Tom(tom));
        QCOMPARE(s.cor(), corDoPapel(papel));
        Tema::instancia()->definirVariante(Tema::Escuro);
        QCOMPARE(s.cor(), corDoPapel(papel));
    }

    void medidasDoRotulo()
    {
        const QFont f = Tema::instancia()->fonteMono(14, false);
        const QFontMetrics m(f);

        Rotulo vazio(QString(), 14, Rotulo::Texto);
        QVERIFY(vazio.sizeHint().height() >= 20);
        QCOMPARE(vazio.heightForWidth(100), 20);

        Rotulo linha(QStringLiteral("Olá, mundo"), 14, Rotulo::Texto);
        QCOMPARE(linha.sizeHint(), QSize(m.horizontalAdvance(QStringLiteral("Olá, mundo")) + 2, qMax(m.height(), 20)));
        QCOMPARE(linha.minimumSizeHint(), linha.sizeHint());
        QVERIFY(!linha.hasHeightForWidth());
        QCOMPARE(linha.sizePolicy().verticalPolicy(), QSizePolicy::Fixed);

        linha.definirCorte(true);
        QCOMPARE(linha.minimumSizeHint().width(), m.horizontalAdvance(QStringLiteral("…")) + 2);
        QCOMPARE(linha.sizePolicy().horizontalPolicy(), QSizePolicy::Ignored);
        linha.definirCorte(false);
        QCOMPARE(linha.sizePolicy().horizontalPolicy(), QSizePolicy::Preferred);

        const QString longo = QStringLiteral("palavra ").repeated(40).trimmed();
        Rotulo quebrado(longo, 14, Rotulo::Texto);
        quebrado.definirQuebraDeLinha(true);
        quebrado.definirLinhasMaximas(0); // measured with every line
        QVERIFY(quebrado.hasHeightForWidth());
        QCOMPARE(quebrado.sizePolicy().verticalPolicy(), QSizePolicy::MinimumExpanding);
        QCOMPARE(quebrado.sizeHint().width(), 600);
        QCOMPARE(quebrado.minimumSizeHint().width(), 120);
        QCOMPARE(quebrado.sizeHint().height(), quebrado.heightForWidth(600));
        QVERIFY(quebrado.heightForWidth(150) > quebrado.heightForWidth(600));
        QCOMPARE(quebrado.heightForWidth(0), 20);
        quebrado.resize(300, 10);
        QCOMPARE(quebrado.sizeHint().width(), 300);
    }

    // A wrapped label's height for a width follows every change that moves
    // its lines, asked again for a width it measured before (every line of
    // it shown).
    void alturaSegueAsMudancas()
    {
        const QString curto = QStringLiteral("palavra");
        const QString longo = QStringLiteral("palavra ").repeated(40).trimmed();
        Rotulo r(curto, 14, Rotulo::Texto);
        r.definirQuebraDeLinha(true);
        r.definirLinhasMaximas(0);
        const int umaLinha = r.heightForWidth(200);
        QCOMPARE(r.heightForWidth(200), umaLinha);
        r.definirTexto(longo);
        const int varias = r.heightForWidth(200);
        QVERIFY(varias > umaLinha);
        QVERIFY(r.heightForWidth(100) > varias);
        QCOMPARE(r.heightForWidth(200), varias);
        r.definirEspacamento(4.0);
        QVERIFY(r.heightForWidth(200) > varias);
        r.definirEspacamento(0.0);
        QCOMPARE(r.heightForWidth(200), varias);
        r.definirTexto(curto);
        QCOMPARE(r.heightForWidth(200), umaLinha);
        r.definirTexto(longo);
        Tema::instancia()->definirVariante(Tema::Claro);
        QCOMPARE(r.heightForWidth(200), [&] {
            Rotulo novo(longo, 14, Rotulo::Texto);
            novo.definirQuebraDeLinha(true);
            novo.definirLinhasMaximas(0);
            return novo.heightForWidth(200);
        }());
    }

    void espacamentoENegritoMudamALargura()
    {
        Rotulo r(QStringLiteral("ABCDEF"), 12, Rotulo::Texto);
        const int base = r.sizeHint().width();
        r.definirEspacamento(2.0);
        QCOMPARE(r.sizeHint().width(), base + 12);
        r.definirEspacamento(0.0);
        QCOMPARE(r.sizeHint().width(), base);
    }

    void textoIgualNaoRepinta()
    {
        Rotulo r(QStringLiteral("um"), 12, Rotulo::Texto);
        r.resize(200, 30);
        r.show();
        QVERIFY(QTest::qWaitForWindowExposed(&r));
        ContaPinturas conta;
        r.installEventFilter(&conta);
        QTest::qWait(20);
        conta.pinturas = 0;

        r.definirTexto(QStringLiteral("um"));
        QTest::qWait(30);
        QCOMPARE(conta.pinturas, 0);
        QCOMPARE(r.texto(), QStringLiteral("um"));

        r.definirCor(Rotulo::Texto); // same colour: still repaints
        QTRY_VERIFY_WITH_TIMEOUT(conta.pinturas > 0, 10000);

        conta.pinturas = 0;
        r.definirTexto(QStringLiteral("dois"));
        QTRY_VERIFY_WITH_TIMEOUT(conta.pinturas > 0, 10000);
        QCOMPARE(r.texto(), QStringLiteral("dois"));
    }

    void medidasDoSelo_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::newRow("curto") << "OK";
        QTest::newRow("acentos") << "NÃO INSTALADO";
        QTest::newRow("vazio") << "";
    }
    void medidasDoSelo()
    {
        QFETCH(QString, texto);
        Selo s(texto, Selo::Ciano);
        const QFontMetrics m(Tema::instancia()->fonteMono(10, true));
        QCOMPARE(s.sizeHint(), QSize(m.horizontalAdvance(texto) + 16, 19));
        QCOMPARE(s.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
        QCOMPARE(s.sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
        s.definirTexto(texto + QStringLiteral("XX"));
        QCOMPARE(s.sizeHint(), QSize(m.horizontalAdvance(texto + QStringLiteral("XX")) + 16, 19));
    }

    // A label repaints from a picture of itself kept between repaints. It
    // looks as its text drawn in place over what lies beneath (a halo's nine
    // layers blended beforehand may round up to two levels apart, no more).
    void imagemDoRotulo_data()
    {
        QTest::addColumn<int>("variante");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("cor");
        QTest::addColumn<bool>("brilho");
        QTest::addColumn<bool>("corte");
        QTest::addColumn<bool>("quebra");
        QTest::newRow("simples") << int(Tema::Escuro) << "CPU TOTAL: 38%" << int(Rotulo::Ciano) << false << false
                                 << false;
        QTest::newRow("halo") << int(Tema::Neon) << "zuna-borda-01" << int(Rotulo::Ciano) << true << false << false;
        QTest::newRow("halo sem efeitos") << int(Tema::Claro) << "● ONLINE" << int(Rotulo::Perigo) << true << false
                                          << false;
        QTest::newRow("cortado") << int(Tema::Neon) << QString(60, QLatin1Char('W')) << int(Rotulo::Magenta) << true
                                 << true << false;
        QTest::newRow("quebrado") << int(Tema::Escuro) << "<b>uma linha</b> longa que passa da largura do rótulo"
                                  << int(Rotulo::Fraco) << false << false << true;
    }
    void imagemDoRotulo()
    {
        QFETCH(int, variante);
        QFETCH(QString, texto);
        QFETCH(int, cor);
        QFETCH(bool, brilho);
        QFETCH(bool, corte);
        QFETCH(bool, quebra);
        Tema::instancia()->definirVariante(static_cast<Tema::Variante>(variante));
        const QColor fundo(40, 70, 55);
        QWidget pai;
        pai.setAutoFillBackground(true);
        QPalette paleta = pai.palette();
        paleta.setColor(QPalette::Window, fundo);
        pai.setPalette(paleta);
        pai.resize(220, 60);
        auto* r = new Rotulo(texto, 13, static_cast<Rotulo::Cor>(cor), &pai);
        r->definirNegrito(true);
        r->definirBrilho(brilho);
        r->definirCorte(corte);
        r->definirQuebraDeLinha(quebra);
        r->setGeometry(5, 5, 200, 48);

        QPixmap esperado(r->size());
        esperado.fill(fundo);
        {
            QPainter p(&esperado);
            p.setRenderHint(QPainter::Antialiasing);
            const QFont f = Tema::instancia()->fonteMono(13, true);
            p.setFont(f);
            const QRectF area(0, 0, r->width(), r->height());
            if (quebra) {
                p.setPen(r->corAtual());
                p.drawText(area, (Qt::AlignLeft | Qt::AlignVCenter) | Qt::TextWordWrap, texto);
            } else {
                const QString mostrado =
                    corte ? QFontMetrics(f).elidedText(texto, Qt::ElideRight, r->width()) : texto;
                zuna::efeitos::textoComBrilho(p, area, Qt::AlignLeft | Qt::AlignVCenter, mostrado, r->corAtual(),
                                              brilho && Tema::instancia()->efeitosVivos(), 1);
            }
        }
        const QImage visto = pai.grab(r->geometry()).toImage();
        const int diferenca = diferencaMaxima(visto, esperado.toImage());
        QVERIFY2(diferenca <= 2, qPrintable(QStringLiteral("diferença de %1").arg(diferenca)));
        // Laid a second time from the kept picture: the same pixels.
        QCOMPARE(pai.grab(r->geometry()).toImage(), visto);
    }

    // Every change after a label was drawn shows: it then looks exactly as a
    // label made with the final settings from the start.
    void imagemSegueAsMudancas_data()
    {
        QTest::addColumn<QString>("mudanca");
        QTest::newRow("texto") << "texto";
        QTest::newRow("cor") << "cor";
        QTest::newRow("negrito") << "negrito";
        QTest::newRow("brilho") << "brilho";
        QTest::newRow("alinhamento") << "alinhamento";
        QTest::newRow("espacamento") << "espacamento";
        QTest::newRow("tema") << "tema";
        QTest::newRow("tamanho") << "tamanho";
    }
    void imagemSegueAsMudancas()
    {
        QFETCH(QString, mudanca);
        Tema::instancia()->definirVariante(Tema::Neon);
        QWidget pai;
        pai.setAutoFillBackground(true);
        pai.resize(260, 40);
        auto* mudado = new Rotulo(QStringLiteral("antes"), 12, Rotulo::Ciano, &pai);
        mudado->setGeometry(0, 0, 240, 30);
        const QImage antes = pai.grab(mudado->geometry()).toImage();   // drawn, and kept

        const auto aplicar = [&mudanca](Rotulo* r) {
            if (mudanca == "texto")
                r->definirTexto(QStringLiteral("depois"));
            else if (mudanca == "cor")
                r->definirCor(Rotulo::Perigo);
            else if (mudanca == "negrito")
                r->definirNegrito(true);
            else if (mudanca == "brilho")
                r->definirBrilho(true);
            else if (mudanca == "alinhamento")
                r->definirAlinhamento(Qt::AlignRight | Qt::AlignVCenter);
            else if (mudanca == "espacamento")
                r->definirEspacamento(4.0);
            else if (mudanca == "tamanho")
                r->resize(120, 30);
        };
        aplicar(mudado);
        if (mudanca == "tema")
            Tema::instancia()->definirVariante(Tema::Claro);

        auto* novo = new Rotulo(QStringLiteral("antes"), 12, Rotulo::Ciano, &pai);
        novo->setGeometry(0, 0, 240, 30);
        aplicar(novo);
        novo->hide();   // drawn only through the grab below
        const QImage depois = pai.grab(mudado->geometry()).toImage();
        QVERIFY(depois != antes);
        mudado->hide();
        novo->show();
        QCOMPARE(pai.grab(novo->geometry()).toImage(), depois);
    }

    // Appliance text is shown as it is: markup is never interpreted.
    void textoSemMarcacao()
    {
        Rotulo comMarcacao(QStringLiteral("<b>negrito</b>"), 12, Rotulo::Texto);
        Rotulo semMarcacao(QStringLiteral("negrito"), 12, Rotulo::Texto);
        QVERIFY(comMarcacao.sizeHint().width() > semMarcacao.sizeHint().width());
    }

    // A label shows an outside text cleaned: no direction control turns the
    // words around it ("sshd" + U+202E before "12.5%" read "sshd%5.21"), no
    // control character is drawn; a line feed breaks the line only in a
    // wrapped label, and is a space on one line (it drew over what lies
    // below). texto() keeps what was given.
    void textoLimpoNoRotulo_data()
    {
        QTest::addColumn<bool>("quebra");
        QTest::addColumn<QString>("desenhado");
        QTest::newRow("uma linha") << false << QStringLiteral("sshd  12.5% host a");
        QTest::newRow("quebrado") << true << QStringLiteral("sshd  12.5% host\na");
    }
    void textoLimpoNoRotulo()
    {
        QFETCH(bool, quebra);
        const QString dado = QStringLiteral("sshd\u202E  12.5%\u2067 host\na");
        Rotulo r(QString(), 12, Rotulo::Texto);
        r.definirQuebraDeLinha(quebra);
        r.definirTexto(dado);
        QTEST(r.textoDesenhado(), "desenhado");
        QCOMPARE(r.texto(), dado);
        // Set before the mode, the same.
        Rotulo antes(dado, 12, Rotulo::Texto);
        antes.definirQuebraDeLinha(quebra);
        QTEST(antes.textoDesenhado(), "desenhado");
    }
};

ZUNA_TESTE_MAIN(tst_rotulo_selo, TstRotuloSelo)
#include "tst_rotulo_selo.moc"
