#include "apoio_gui/CoresDoTema.h"
#include "shell/BotaoCyber.h"
#include "shell/BotaoDeAcao.h"
#include "shell/Tema.h"

#include <QEnterEvent>
#include <QFontMetrics>
#include <QImage>
#include <QTest>
#include "principal/RegistroDeTestes.h"

using zuna::BotaoCyber;
using zuna::BotaoDeAcao;
using zuna::Tema;
using zuna::teste::corDoPapel;

namespace {

void entrar(QWidget* w)
{
    QEnterEvent e(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(w, &e);
}

} // namespace

class TstBotoes : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { Tema::instancia()->definirVariante(Tema::Neon); }

    void varianteDoBotaoCyber_data()
    {
        QTest::addColumn<int>("variante");
        QTest::addColumn<QString>("papel");
        QTest::newRow("0 primaria") << 0 << "ciano";
        QTest::newRow("1 neutra") << 1 << "fraco";
        QTest::newRow("2 atencao") << 2 << "atencao";
        QTest::newRow("3 perigo") << 3 << "perigo";
        QTest::newRow("4 ok") << 4 << "ok";
        QTest::newRow("5 fora") << 5 << "ciano";
    }
    void varianteDoBotaoCyber()
    {
        QFETCH(int, variante);
        QFETCH(QString, papel);
        BotaoCyber b(QStringLiteral("SALVAR"), BotaoCyber::Variante(variante));
        QCOMPARE(b.corDaVariante(), corDoPapel(papel));
        Tema::instancia()->definirVariante(Tema::Claro);
        QCOMPARE(b.corDaVariante(), corDoPapel(papel));
        BotaoCyber padrao(QStringLiteral("SALVAR"));
        padrao.definirVariante(BotaoCyber::Variante(variante));
        QCOMPARE(padrao.corDaVariante(), corDoPapel(papel));
    }

    void varianteDoBotaoDeAcao_data()
    {
        QTest::addColumn<int>("variante");
        QTest::addColumn<QString>("papel");
        QTest::newRow("0 normal") << 0 << "texto";
        QTest::newRow("1 primaria") << 1 << "ciano";
        QTest::newRow("2 atencao") << 2 << "atencao";
        QTest::newRow("3 perigo") << 3 << "perigo";
        QTest::newRow("4 fora") << 4 << "texto";
    }
    void varianteDoBotaoDeAcao()
    {
        QFETCH(int, variante);
        QFETCH(QString, papel);
        BotaoDeAcao b(QStringLiteral("editar"), QStringLiteral("Editar"), BotaoDeAcao::Variante(variante));
        QCOMPARE(b.cor(), corDoPapel(papel));
    }

    void tamanhos()
    {
        BotaoCyber normal(QStringLiteral("ENTRAR"));
        const QFontMetrics m(Tema::instancia()->fonteMono(12, true));
        QCOMPARE(normal.sizeHint(), QSize(m.horizontalAdvance(QStringLiteral("ENTRAR")) + 34, 30));
        BotaoCyber compacto(QStringLiteral("ENTRAR"));
        compacto.definirCompacto(true);
        QCOMPARE(compacto.sizeHint(), normal.sizeHint() - QSize(20, 8));
        QCOMPARE(normal.cursor().shape(), Qt::PointingHandCursor);

        BotaoDeAcao acao(QStringLiteral("remover"), QStringLiteral("Remover"), BotaoDeAcao::Perigo);
        QCOMPARE(acao.sizeHint(), QSize(28, 28));
        QCOMPARE(acao.minimumSize(), QSize(28, 28));
        QCOMPARE(acao.maximumSize(), QSize(28, 28));
        QCOMPARE(acao.focusPolicy(), Qt::TabFocus);
    }

    void acaoDeLinha_data()
    {
        QTest::addColumn<QString>("icone");
        QTest::addColumn<QString>("dica");
        QTest::addColumn<int>("variante");
        QTest::newRow("editar") << "editar" << "Editar esta conta" << int(BotaoDeAcao::Normal);
        QTest::newRow("remover") << "remover" << "Remover esta conta" << int(BotaoDeAcao::Perigo);
        QTest::newRow("detalhes") << "detalhes"
                                  << "Ver os detalhes desta conta" << int(BotaoDeAcao::Normal);
        QTest::newRow("configurar") << "configurar" << "Configurar esta conta" << int(BotaoDeAcao::Primaria);
        QTest::newRow("subir") << "subir" << "Subir esta conta na ordem" << int(BotaoDeAcao::Normal);
        QTest::newRow("descer") << "descer" << "Descer esta conta na ordem" << int(BotaoDeAcao::Normal);
        QTest::newRow("ligar") << "ligar" << "Ligar esta conta" << int(BotaoDeAcao::Primaria);
        QTest::newRow("parar") << "parar" << "Desligar esta conta" << int(BotaoDeAcao::Atencao);
        QTest::newRow("reiniciar") << "reiniciar" << "Reiniciar esta conta" << int(BotaoDeAcao::Atencao);
        QTest::newRow("desconectar") << "desconectar" << "Derrubar esta conta" << int(BotaoDeAcao::Perigo);
        QTest::newRow("retratos") << "retratos" << "Retratos esta conta" << int(BotaoDeAcao::Normal);
        QTest::newRow("arranque") << "arranque" << "Arranque esta conta" << int(BotaoDeAcao::Normal);
        QTest::newRow("clonar") << "clonar" << "Clonar esta conta" << int(BotaoDeAcao::Normal);
        QTest::newRow("renomear") << "renomear" << "Renomear esta conta" << int(BotaoDeAcao::Normal);
        QTest::newRow("testar") << "testar"
                                << "Testar esta conta" << int(BotaoDeAcao::Normal);
        QTest::newRow("instalar") << "instalar"
                                  << "Instalar esta conta" << int(BotaoDeAcao::Atencao);
        QTest::newRow("outra chave") << "sair" << "esta conta" << int(BotaoDeAcao::Normal);
        QTest::newRow("caixa diferente") << "Editar" << "esta conta" << int(BotaoDeAcao::Normal);
    }
    void acaoDeLinha()
    {
        QFETCH(QString, icone);
        QFETCH(QString, dica);
        QFETCH(int, variante);
        QWidget pai;
        BotaoDeAcao* b = zuna::acaoDeLinha(icone, QStringLiteral("esta conta"), true, &pai);
        QCOMPARE(b->parentWidget(), &pai);
        QVERIFY(b->isEnabled());
        QCOMPARE(b->toolTip(), dica);
        QCOMPARE(b->accessibleName(), dica);
        QCOMPARE(int(b->variante()), variante);
        QCOMPARE(b->icone(), icone);

        BotaoDeAcao* leitura = zuna::acaoDeLinha(icone, QStringLiteral("esta conta"), false, &pai);
        QVERIFY(!leitura->isEnabled());
        QCOMPARE(leitura->toolTip(), QStringLiteral("Sua sessão é somente leitura."));
        QCOMPARE(leitura->accessibleName(), dica);
        QCOMPARE(int(leitura->variante()), variante);
    }

    // A target holding a percent sign or markup stays exactly what it is.
    void alvoComCaracteresEspeciais()
    {
        BotaoDeAcao* b = zuna::acaoDeLinha(QStringLiteral("remover"), QStringLiteral("a conta 100%1"), true, nullptr);
        QCOMPARE(b->toolTip(), QStringLiteral("Remover a conta 100%1"));
        delete b;
        b = zuna::acaoDeLinha(QStringLiteral("editar"), QStringLiteral("<b>x</b>"), true, nullptr);
        QCOMPARE(b->accessibleName(), QStringLiteral("Editar <b>x</b>"));
        QVERIFY(b->toolTip().contains(QStringLiteral("&lt;b&gt;x&lt;/b&gt;")));
        delete b;
    }

    // The hover look of an enabled button changes the picture; a disabled one never does.
    void realceSoHabilitado_data()
    {
        QTest::addColumn<int>("variante");
        QTest::newRow("neon") << int(Tema::Neon);
        QTest::newRow("escuro") << int(Tema::Escuro);
    }
    void realceSoHabilitado()
    {
        QFETCH(int, variante);
        Tema::instancia()->definirVariante(Tema::Variante(variante));
        BotaoCyber ligado(QStringLiteral("SALVAR"));
        ligado.resize(ligado.sizeHint());
        const QImage antes = ligado.grab().toImage();
        entrar(&ligado);
        QVERIFY(ligado.grab().toImage() != antes);

        BotaoCyber desligado(QStringLiteral("SALVAR"));
        desligado.setEnabled(false);
        desligado.resize(desligado.sizeHint());
        const QImage parado = desligado.grab().toImage();
        entrar(&desligado);
        QCOMPARE(desligado.grab().toImage(), parado);

        BotaoDeAcao acao(QStringLiteral("editar"), QStringLiteral("Editar"), BotaoDeAcao::Normal);
        acao.setEnabled(false);
        const QImage acaoParada = acao.grab().toImage();
        entrar(&acao);
        QCOMPARE(acao.grab().toImage(), acaoParada);
        acao.setEnabled(true);
        QEvent saida(QEvent::Leave);
        QCoreApplication::sendEvent(&acao, &saida);
        const QImage acaoLigada = acao.grab().toImage();
        entrar(&acao);
        QVERIFY(acao.grab().toImage() != acaoLigada);
    }

    // Hovered, the glow is on the frame: the letters stay as sharp as at rest
    // (a halo around them widens the ink into a blur).
    void textoNitidoNoRealce_data()
    {
        QTest::addColumn<int>("variante");
        QTest::addColumn<int>("botao");
        for (const auto& [nome, v] : {std::pair{"neon", Tema::Neon}, std::pair{"escuro", Tema::Escuro},
                                      std::pair{"claro", Tema::Claro}}) {
            QTest::addRow("%s primaria", nome) << int(v) << int(BotaoCyber::Primaria);
            QTest::addRow("%s perigo", nome) << int(v) << int(BotaoCyber::Perigo);
        }
    }
    void textoNitidoNoRealce()
    {
        QFETCH(int, variante);
        QFETCH(int, botao);
        Tema::instancia()->definirVariante(Tema::Variante(variante));
        BotaoCyber b(QStringLiteral("APLICAR"), BotaoCyber::Variante(botao));
        b.resize(b.sizeHint());
        // Ink: pixels inside the frame that stand apart from the fill around the text.
        auto tinta = [&b]() {
            const QImage img = b.grab().toImage().convertToFormat(QImage::Format_ARGB32);
            const QColor fundo = img.pixelColor(6, img.height() / 2);
            int n = 0;
            for (int y = 5; y < img.height() - 5; ++y)
                for (int x = 8; x < img.width() - 8; ++x) {
                    const QColor c = img.pixelColor(x, y);
                    if (std::abs(c.red() - fundo.red()) + std::abs(c.green() - fundo.green())
                            + std::abs(c.blue() - fundo.blue()) + std::abs(c.alpha() - fundo.alpha())
                        > 24)
                        ++n;
                }
            return n;
        };
        const int parado = tinta();
        entrar(&b);
        const int realcado = tinta();
        QVERIFY(parado > 0);
        QVERIFY2(realcado <= parado * 11 / 10, qPrintable(QStringLiteral("%1 -> %2").arg(parado).arg(realcado)));
    }

    void cliqueChegaAoDono()
    {
        BotaoCyber b(QStringLiteral("OK"));
        b.resize(b.sizeHint());
        int cliques = 0;
        connect(&b, &BotaoCyber::clicked, this, [&] { ++cliques; });
        QTest::mouseClick(&b, Qt::LeftButton);
        QCOMPARE(cliques, 1);
        b.setEnabled(false);
        QTest::mouseClick(&b, Qt::LeftButton);
        QCOMPARE(cliques, 1);
    }
};

ZUNA_TESTE_MAIN(tst_botoes, TstBotoes)
#include "tst_botoes.moc"
