#include "shell/Tema.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include "principal/RegistroDeTestes.h"
#include <cmath>

using zuna::Tema;

// The theme is one process-wide object: every test leaves it in neon.
class TstTema : public QObject {
    Q_OBJECT
private:
    using Getter = QColor (Tema::*)() const;
    static Getter getter(const QString& nome)
    {
        static const QHash<QString, Getter> getters = {
            {"fundo", &Tema::fundo},       {"painel", &Tema::painel},         {"bordaGlow", &Tema::bordaGlow},
            {"ciano", &Tema::ciano},       {"magenta", &Tema::magenta},       {"roxo", &Tema::roxo},
            {"texto", &Tema::texto},       {"textoFraco", &Tema::textoFraco}, {"menuTexto", &Tema::menuTexto},
            {"ok", &Tema::ok},             {"atencao", &Tema::atencao},       {"perigo", &Tema::perigo},
        };
        return getters.value(nome);
    }

private slots:
    void cleanup() { Tema::instancia()->definirVariante(Tema::Neon); }

    void cores_data()
    {
        QTest::addColumn<int>("variante");
        QTest::addColumn<QString>("papel");
        QTest::addColumn<QString>("rgb");
        QTest::addColumn<int>("alfa");
        struct Linha {
            const char* papel;
            const char* neon;
            int alfaNeon;
            const char* escuro;
            int alfaEscuro;
            const char* claro;
            int alfaClaro;
        };
        const Linha tabela[] = {
            {"fundo", "#05050a", 255, "#121418", 255, "#f4f6fa", 255},
            {"painel", "#0a0f1e", 166, "#1b1e24", 255, "#ffffff", 235},
            {"bordaGlow", "#00ffff", 102, "#ffffff", 28, "#000000", 30},
            {"ciano", "#00ffff", 255, "#4dd0e1", 255, "#007c91", 255},
            {"magenta", "#ff00ff", 255, "#ce93d8", 255, "#8e24aa", 255},
            {"roxo", "#b000ff", 255, "#9f8fd0", 255, "#6a1b9a", 255},
            {"texto", "#e0f7fa", 255, "#e6e8ea", 255, "#161b22", 255},
            {"textoFraco", "#8b9daf", 255, "#9aa1a9", 255, "#5b6370", 255},
            {"menuTexto", "#8ab4f8", 255, "#b9c0c7", 255, "#3b4654", 255},
            {"ok", "#69db7c", 255, "#69db7c", 255, "#2e7d32", 255},
            {"atencao", "#ffd43b", 255, "#ffd43b", 255, "#9a6b00", 255},
            {"perigo", "#ff6b6b", 255, "#ff6b6b", 255, "#c02828", 255},
        };
        for (const Linha& l : tabela) {
            QTest::addRow("neon %s", l.papel) << int(Tema::Neon) << l.papel << l.neon << l.alfaNeon;
            QTest::addRow("escuro %s", l.papel) << int(Tema::Escuro) << l.papel << l.escuro << l.alfaEscuro;
            QTest::addRow("claro %s", l.papel) << int(Tema::Claro) << l.papel << l.claro << l.alfaClaro;
        }
    }
    void cores()
    {
        QFETCH(int, variante);
        QFETCH(QString, papel);
        QFETCH(QString, rgb);
        QFETCH(int, alfa);
        Tema* t = Tema::instancia();
        // Pass through another variant first: nothing of the previous one may stick.
        t->definirVariante(Tema::Variante((variante + 1) % 3));
        t->definirVariante(Tema::Variante(variante));
        const QColor c = (t->*getter(papel))();
        QCOMPARE(c, c.toRgb()); // given as RGB
        QCOMPARE(c.name(), rgb);
        QCOMPARE(c.alpha(), alfa);
        QCOMPARE(t->efeitosVivos(), variante == Tema::Neon);
    }

    void varianteDoNome_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<int>("esperada");
        QTest::newRow("neon") << "neon" << int(Tema::Neon);
        QTest::newRow("escuro") << "escuro" << int(Tema::Escuro);
        QTest::newRow("Escuro") << "Escuro" << int(Tema::Escuro);
        QTest::newRow("claro") << "claro" << int(Tema::Claro);
        QTest::newRow("CLARO com brancos") << "  CLARO \t" << int(Tema::Claro);
        QTest::newRow("vazio") << "" << int(Tema::Neon);
        QTest::newRow("desconhecido") << "solarizado" << int(Tema::Neon);
        QTest::newRow("quase") << "claros" << int(Tema::Neon);
    }
    void varianteDoNome()
    {
        QFETCH(QString, nome);
        QFETCH(int, esperada);
        QCOMPARE(int(Tema::varianteDoNome(nome)), esperada);
    }

    void nomeDaVariante()
    {
        Tema* t = Tema::instancia();
        for (const char* nome : {"escuro", "claro", "neon"}) {
            t->definirVariante(Tema::varianteDoNome(QString::fromLatin1(nome)));
            QCOMPARE(t->nomeDaVariante(), QString::fromLatin1(nome));
        }
    }

    void mudouSoNaTroca()
    {
        Tema* t = Tema::instancia();
        QSignalSpy espiao(t, &Tema::mudou);
        t->definirVariante(Tema::Neon);
        QCOMPARE(espiao.count(), 0);
        // Receivers already read the new colours.
        QString vistoNoSinal;
        auto ligacao = connect(t, &Tema::mudou, this, [&] { vistoNoSinal = t->fundo().name(); });
        t->definirVariante(Tema::Claro);
        QCOMPARE(espiao.count(), 1);
        QCOMPARE(vistoNoSinal, QStringLiteral("#f4f6fa"));
        t->definirVariante(Tema::Claro);
        QCOMPARE(espiao.count(), 1);
        disconnect(ligacao);
    }

    void qss_data()
    {
        QTest::addColumn<QColor>("cor");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("ciano neon") << QColor(0, 255, 255) << "rgba(0,255,255,255)";
        QTest::newRow("borda escuro") << QColor(255, 255, 255, 28) << "rgba(255,255,255,28)";
        QTest::newRow("hsv") << QColor::fromHsv(0, 255, 255, 10) << "rgba(255,0,0,10)";
    }
    void qss()
    {
        QFETCH(QColor, cor);
        QFETCH(QString, esperado);
        QCOMPARE(Tema::qss(cor), esperado);
    }

    void folhas_data()
    {
        QTest::addColumn<int>("variante");
        QTest::addColumn<QStringList>("caixa");
        QTest::addColumn<QStringList>("seletor");
        QTest::addColumn<QStringList>("folha");
        // caixa: borda, fundo, ok, fraco, texto; seletor: fundo, texto, borda, item atual; folha: fundo, texto, ciano, fraco
        QTest::newRow("neon") << int(Tema::Neon)
                              << QStringList{"rgba(0,255,255,102)", "rgba(5,5,10,255)", "rgba(105,219,124,255)",
                                             "rgba(139,157,175,255)", "rgba(224,247,250,255)"}
                              << QStringList{"rgba(5,5,10,255)", "rgba(224,247,250,255)", "rgba(0,255,255,102)",
                                             "rgba(0,255,255,60)"}
                              << QStringList{"#05050a", "#e0f7fa", "#00ffff", "#8b9daf"};
        QTest::newRow("escuro") << int(Tema::Escuro)
                                << QStringList{"rgba(255,255,255,28)", "rgba(18,20,24,255)", "rgba(105,219,124,255)",
                                               "rgba(154,161,169,255)", "rgba(230,232,234,255)"}
                                << QStringList{"rgba(18,20,24,255)", "rgba(230,232,234,255)", "rgba(255,255,255,28)",
                                               "rgba(77,208,225,60)"}
                                << QStringList{"#121418", "#e6e8ea", "#4dd0e1", "#9aa1a9"};
        QTest::newRow("claro") << int(Tema::Claro)
                               << QStringList{"rgba(0,0,0,30)", "rgba(244,246,250,255)", "rgba(46,125,50,255)",
                                              "rgba(91,99,112,255)", "rgba(22,27,34,255)"}
                               << QStringList{"rgba(244,246,250,255)", "rgba(22,27,34,255)", "rgba(0,0,0,30)",
                                              "rgba(0,124,145,60)"}
                               << QStringList{"#f4f6fa", "#161b22", "#007c91", "#5b6370"};
    }
    void folhas()
    {
        QFETCH(int, variante);
        QFETCH(QStringList, caixa);
        QFETCH(QStringList, seletor);
        QFETCH(QStringList, folha);
        Tema* t = Tema::instancia();
        t->definirVariante(Tema::Variante(variante));
        // The focus mark's colour: the theme's accent, as the style sheets write it.
        const QString acento = Tema::qss(t->ciano());
        const QString modeloCaixa = QStringLiteral(
            R"(QCheckBox { background: transparent; color: %5; }QCheckBox::indicator { width: 14px; height: 14px;  border: 1px solid %1; border-radius: 3px; background: %2; }QCheckBox::indicator:unchecked { background: %2; border: 1px solid %1; }QCheckBox::indicator:checked { background: %3; border: 1px solid %3; image: url("%6"); }QCheckBox::indicator:unchecked:disabled { background: %2;  border: 1px solid %4; }QCheckBox::indicator:checked:disabled { background: %4;  border: 1px solid %4; image: url("%6"); }QCheckBox:focus { color: %7; }QCheckBox::indicator:unchecked:focus, QCheckBox::indicator:checked:focus { border: 2px solid %7; width: 12px; height: 12px; })");
        const QString modeloSeletor = QStringLiteral(
            R"(QComboBox { background: %1; color: %2; border: 1px solid %3; border-radius: 4px; padding: 3px 8px; combobox-popup: 0; }QComboBox:focus { border: 2px solid %4; padding: 2px 7px; }QComboBox::drop-down { subcontrol-origin: padding; subcontrol-position: center right; width: 18px; border: none; background: transparent; }QComboBox::down-arrow { width: 12px; height: 12px; image: url("%6"); }QComboBox::down-arrow:disabled { image: url("%7"); }QComboBox QAbstractItemView { background: %1; color: %2; selection-background-color: %8; selection-color: %2; border: 1px solid %3; }QComboBox QAbstractItemView QScrollBar:vertical { background: %1; width: 10px; margin: 0; }QComboBox QAbstractItemView QScrollBar::handle:vertical { background: %5; border-radius: 5px; min-height: 24px; }QComboBox QAbstractItemView QScrollBar::add-line, QComboBox QAbstractItemView QScrollBar::sub-line { height: 0; width: 0; }QComboBox QAbstractItemView QScrollBar::add-page, QComboBox QAbstractItemView QScrollBar::sub-page { background: none; })");
        const QString modeloFolha = QStringLiteral(
            R"(QToolTip { background:%1; color:%2; border:1px solid %3; padding:4px; }QComboBox { combobox-popup: 0; }QScrollBar:vertical { background:transparent; width:10px; margin:0; }QScrollBar::handle:vertical { background:%4; border-radius:5px; min-height:24px; }QScrollBar::add-line, QScrollBar::sub-line { height:0; width:0; }QScrollBar:horizontal { background:transparent; height:10px; margin:0; }QScrollBar::handle:horizontal { background:%4; border-radius:5px; min-width:24px; })");
        const QString estilo = t->estiloCaixaDeSelecao();
        const QRegularExpression imagem(QStringLiteral("image: url\\(\"([^\"]+)\"\\);"));
        const QString marca = imagem.match(estilo).captured(1);
        QVERIFY2(QFileInfo(marca).isFile(), qPrintable(estilo));
        QCOMPARE(estilo, modeloCaixa.arg(caixa[0], caixa[1], caixa[2], caixa[3], caixa[4], marca, acento));
        // The chooser's arrow, drawn into a file per colour as the tick is.
        const QString estiloDoSeletor = t->estiloSeletor();
        QStringList setas;
        for (auto it = imagem.globalMatch(estiloDoSeletor); it.hasNext();)
            setas << it.next().captured(1);
        QCOMPARE(setas.size(), 2);
        for (const QString& seta : std::as_const(setas))
            QVERIFY2(QFileInfo(seta).isFile(), qPrintable(seta));
        QCOMPARE(
            estiloDoSeletor,
            modeloSeletor.arg(seletor[0], seletor[1], seletor[2], acento, caixa[3], setas[0], setas[1], seletor[3]));
        QCOMPARE(t->folhaDeEstilo(), modeloFolha.arg(folha[0], folha[1], folha[2], folha[3]));
    }

    // A chooser's arrow is the theme's, on the box's own background: never
    // the platform's grey bevelled button beside it.
    void setaDoSeletorNoTema_data()
    {
        QTest::addColumn<int>("variante");
        QTest::newRow("neon") << int(Tema::Neon);
        QTest::newRow("escuro") << int(Tema::Escuro);
        QTest::newRow("claro") << int(Tema::Claro);
    }
    void setaDoSeletorNoTema()
    {
        QFETCH(int, variante);
        Tema* t = Tema::instancia();
        t->definirVariante(Tema::Variante(variante));
        QComboBox seletor;
        seletor.addItems({QStringLiteral("um"), QStringLiteral("dois")});
        seletor.setStyleSheet(t->estiloSeletor());
        seletor.resize(200, seletor.sizeHint().height());
        const QImage imagem = seletor.grab().toImage().convertToFormat(QImage::Format_ARGB32);
        // The arrow's end of the box, inside its border: the background and
        // the arrow in the text's colour (with their blend at the edges),
        // nothing else.
        const auto distancia = [](const QColor& a, const QColor& b) {
            return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
        };
        const QColor fundo = t->fundo();
        const QColor seta = t->texto();
        const int base = distancia(fundo, seta);
        int daSeta = 0;
        int estranhos = 0;
        for (int y = 4; y < imagem.height() - 4; ++y)
            for (int x = imagem.width() - 22; x < imagem.width() - 4; ++x) {
                const QColor c = imagem.pixelColor(x, y);
                if (distancia(c, seta) < distancia(c, fundo))
                    ++daSeta;
                // On the line between the two colours, or off it (a bevel's grey).
                else if (distancia(c, fundo) + distancia(c, seta) > base + 60)
                    ++estranhos;
            }
        if (qEnvironmentVariableIsSet("ZUNA_CAPTURAS"))
            imagem.save(QStringLiteral("%1/seletor-%2.png").arg(qEnvironmentVariable("ZUNA_CAPTURAS"), t->nomeDaVariante()));
        QVERIFY2(daSeta >= 6, qPrintable(QStringLiteral("%1 arrow pixels").arg(daSeta)));
        QVERIFY2(estranhos == 0, qPrintable(QStringLiteral("%1 pixels of another colour").arg(estranhos)));
    }

    // The current item of an open chooser reads in every theme: its text
    // stands out from its row's background as much as a body text does.
    void itemAtualDoSeletorLegivel_data() { setaDoSeletorNoTema_data(); }
    void itemAtualDoSeletorLegivel()
    {
        QFETCH(int, variante);
        Tema* t = Tema::instancia();
        t->definirVariante(Tema::Variante(variante));
        QComboBox seletor;
        seletor.addItems({QStringLiteral("MMMM um"), QStringLiteral("MMMM dois"), QStringLiteral("MMMM três")});
        seletor.setStyleSheet(t->estiloSeletor());
        seletor.resize(220, seletor.sizeHint().height());
        seletor.setCurrentIndex(1);
        seletor.show();
        seletor.showPopup();
        QAbstractItemView* lista = seletor.view();
        QTRY_VERIFY(lista->isVisible());
        const QRect linha = lista->visualRect(lista->model()->index(1, 0));
        QVERIFY(!linha.isEmpty());
        const QImage imagem = lista->viewport()->grab(linha).toImage().convertToFormat(QImage::Format_ARGB32);
        seletor.hidePopup();
        if (qEnvironmentVariableIsSet("ZUNA_CAPTURAS"))
            imagem.save(QStringLiteral("%1/seletor-aberto-%2.png")
                            .arg(qEnvironmentVariable("ZUNA_CAPTURAS"), t->nomeDaVariante()));
        // Relative luminance and contrast ratio as the web's guidelines define them.
        const auto luminancia = [](const QColor& c) {
            const auto canal = [](double v) {
                v /= 255.0;
                return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
            };
            return 0.2126 * canal(c.red()) + 0.7152 * canal(c.green()) + 0.0722 * canal(c.blue());
        };
        const auto contraste = [&](const QColor& a, const QColor& b) {
            const double la = luminancia(a);
            const double lb = luminancia(b);
            return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
        };
        // The row's background is its most common colour; the text, its
        // pixel farthest from it.
        QHash<QRgb, int> vezes;
        for (int y = 0; y < imagem.height(); ++y)
            for (int x = 0; x < imagem.width(); ++x)
                ++vezes[imagem.pixel(x, y)];
        QRgb fundo = 0;
        for (auto it = vezes.cbegin(); it != vezes.cend(); ++it)
            if (it.value() > vezes.value(fundo))
                fundo = it.key();
        double maior = 1;
        for (auto it = vezes.cbegin(); it != vezes.cend(); ++it)
            maior = std::max(maior, contraste(QColor(it.key()), QColor(fundo)));
        QVERIFY2(maior >= 4.5, qPrintable(QStringLiteral("contrast %1 on %2").arg(maior).arg(QColor(fundo).name())));
    }

    // A checked box shows a tick in every theme, enabled or not: a read-only
    // session sees its settings as they are, not all off.
    void caixaMarcadaMostraAMarca_data()
    {
        QTest::addColumn<int>("variante");
        QTest::addColumn<bool>("habilitada");
        for (const auto& [nome, v] : {std::pair{"neon", Tema::Neon}, std::pair{"escuro", Tema::Escuro},
                                      std::pair{"claro", Tema::Claro}}) {
            QTest::addRow("%s ligada", nome) << int(v) << true;
            QTest::addRow("%s desligada", nome) << int(v) << false;
        }
    }
    void caixaMarcadaMostraAMarca()
    {
        QFETCH(int, variante);
        QFETCH(bool, habilitada);
        Tema* t = Tema::instancia();
        t->definirVariante(Tema::Variante(variante));
        QCheckBox caixa;   // no text: the picture is the indicator alone
        caixa.setStyleSheet(t->estiloCaixaDeSelecao());
        caixa.setChecked(true);
        caixa.setEnabled(habilitada);
        caixa.resize(caixa.sizeHint());
        const QImage imagem = caixa.grab().toImage().convertToFormat(QImage::Format_ARGB32);
        // Inside the filled square, pixels of the tick's colour (the theme's background).
        const QColor marca = t->fundo();
        const QColor preenchimento = habilitada ? t->ok() : t->textoFraco();
        int daMarca = 0;
        int doPreenchimento = 0;
        for (int y = 0; y < imagem.height(); ++y) {
            for (int x = 0; x < imagem.width(); ++x) {
                const QColor c = imagem.pixelColor(x, y);
                auto perto = [&c](const QColor& alvo) {
                    return std::abs(c.red() - alvo.red()) + std::abs(c.green() - alvo.green())
                               + std::abs(c.blue() - alvo.blue()) < 40;
                };
                if (c.alpha() > 200 && perto(marca))
                    ++daMarca;
                else if (c.alpha() > 200 && perto(preenchimento))
                    ++doPreenchimento;
            }
        }
        QVERIFY2(doPreenchimento > 20, qPrintable(QString::number(doPreenchimento)));
        QVERIFY2(daMarca >= 8, qPrintable(QStringLiteral("%1 tick pixels").arg(daMarca)));
    }

    void fontes()
    {
        const Tema* t = Tema::instancia();
        const QFont normal = t->fonteMono(12, false);
        QCOMPARE(normal.pixelSize(), 12);
        QCOMPARE(normal.weight(), QFont::Normal);
        QCOMPARE(normal.family(), QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
        const QFont negrito = t->fonteMono(18, true);
        QCOMPARE(negrito.pixelSize(), 18);
        QCOMPARE(negrito.weight(), QFont::Bold);
        QCOMPARE(negrito.family(), normal.family());
        const QFont titulo = t->fonteTitulo(21);
        QCOMPARE(titulo.pixelSize(), 21);
        QCOMPARE(titulo.weight(), QFont::Bold);
        QCOMPARE(titulo.letterSpacingType(), QFont::AbsoluteSpacing);
        QCOMPARE(titulo.letterSpacing(), 1.0);
    }
};

ZUNA_TESTE_MAIN(tst_tema, TstTema)
#include "tst_tema.moc"
