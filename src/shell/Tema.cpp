#include "shell/Tema.h"

#include "shell/CaixaPintada.h"

#include <QFontDatabase>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

namespace zuna {

namespace {

QColor rgb(int r, int g, int b, int a = 255)
{
    return QColor(r, g, b, a);
}

// One colour per variant, in the order neon, escuro, claro.
QColor escolher(Tema::Variante v, const QColor& neon, const QColor& escuro, const QColor& claro)
{
    switch (v) {
    case Tema::Escuro:
        return escuro;
    case Tema::Claro:
        return claro;
    case Tema::Neon:
        break;
    }
    return neon;
}

const QFont& fonteBase()
{
    static const QFont base = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    return base;
}

// The tick a checked box carries, drawn once per colour into a private
// folder: style sheets take pictures only from files.
QTemporaryDir& pastaDasFiguras()
{
    static QTemporaryDir pasta;
    return pasta;
}

// A 24 x 24 picture `pintar` draws in `cor`, saved once per colour.
template <typename Pintar> QString arquivoDaFigura(const char* nome, const QColor& cor, Pintar pintar)
{
    static QHash<QRgb, QString> feitas;
    const QRgb chave = cor.rgba();
    if (const auto it = feitas.constFind(chave); it != feitas.constEnd())
        return *it;
    QTemporaryDir& pasta = pastaDasFiguras();
    if (!pasta.isValid())
        return QString();
    QImage imagem(24, 24, QImage::Format_ARGB32_Premultiplied);
    imagem.fill(Qt::transparent);
    {
        QPainter p(&imagem);
        p.setRenderHint(QPainter::Antialiasing);
        pintar(p, cor);
    }
    const QString caminho =
        pasta.filePath(QStringLiteral("%1-%2.png").arg(QLatin1String(nome)).arg(chave, 8, 16, QLatin1Char('0')));
    if (!imagem.save(caminho, "PNG"))
        return QString();
    feitas.insert(chave, caminho);
    return caminho;
}

QString arquivoDaMarca(const QColor& cor)
{
    return arquivoDaFigura("marca", cor, [](QPainter& p, const QColor& c) {
        caixaPintada::pintarMarca(p, QRectF(0, 0, 24, 24), c);
    });
}

// The chooser's arrow: a chevron pointing down, in the theme's colour.
QString arquivoDaSeta(const QColor& cor)
{
    return arquivoDaFigura("seta", cor, [](QPainter& p, const QColor& c) {
        QPen caneta(c, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(caneta);
        p.drawPolyline(QPolygonF({QPointF(5, 9), QPointF(12, 16), QPointF(19, 9)}));
    });
}

} // namespace

Tema* Tema::instancia()
{
    static Tema tema;
    return &tema;
}

void Tema::definirVariante(Variante v)
{
    if (v == variante)
        return;
    variante = v;
    emit mudou();
}

QString Tema::nomeDaVariante() const
{
    switch (variante) {
    case Escuro:
        return QStringLiteral("escuro");
    case Claro:
        return QStringLiteral("claro");
    case Neon:
        break;
    }
    return QStringLiteral("neon");
}

Tema::Variante Tema::varianteDoNome(const QString& nome)
{
    const QString n = nome.trimmed().toLower();
    if (n == QLatin1String("claro"))
        return Claro;
    if (n == QLatin1String("escuro"))
        return Escuro;
    return Neon;
}

QColor Tema::fundo() const { return escolher(variante, rgb(0x05, 0x05, 0x0a), rgb(0x12, 0x14, 0x18), rgb(0xf4, 0xf6, 0xfa)); }
QColor Tema::painel() const { return escolher(variante, rgb(0x0a, 0x0f, 0x1e, 166), rgb(0x1b, 0x1e, 0x24), rgb(0xff, 0xff, 0xff, 235)); }
QColor Tema::bordaGlow() const { return escolher(variante, rgb(0x00, 0xff, 0xff, 102), rgb(0xff, 0xff, 0xff, 28), rgb(0x00, 0x00, 0x00, 30)); }
QColor Tema::ciano() const { return escolher(variante, rgb(0x00, 0xff, 0xff), rgb(0x4d, 0xd0, 0xe1), rgb(0x00, 0x7c, 0x91)); }
QColor Tema::magenta() const { return escolher(variante, rgb(0xff, 0x00, 0xff), rgb(0xce, 0x93, 0xd8), rgb(0x8e, 0x24, 0xaa)); }
QColor Tema::roxo() const { return escolher(variante, rgb(0xb0, 0x00, 0xff), rgb(0x9f, 0x8f, 0xd0), rgb(0x6a, 0x1b, 0x9a)); }
QColor Tema::texto() const { return escolher(variante, rgb(0xe0, 0xf7, 0xfa), rgb(0xe6, 0xe8, 0xea), rgb(0x16, 0x1b, 0x22)); }
QColor Tema::textoFraco() const { return escolher(variante, rgb(0x8b, 0x9d, 0xaf), rgb(0x9a, 0xa1, 0xa9), rgb(0x5b, 0x63, 0x70)); }
QColor Tema::menuTexto() const { return escolher(variante, rgb(0x8a, 0xb4, 0xf8), rgb(0xb9, 0xc0, 0xc7), rgb(0x3b, 0x46, 0x54)); }
QColor Tema::ok() const { return escolher(variante, rgb(0x69, 0xdb, 0x7c), rgb(0x69, 0xdb, 0x7c), rgb(0x2e, 0x7d, 0x32)); }
QColor Tema::atencao() const { return escolher(variante, rgb(0xff, 0xd4, 0x3b), rgb(0xff, 0xd4, 0x3b), rgb(0x9a, 0x6b, 0x00)); }
QColor Tema::perigo() const { return escolher(variante, rgb(0xff, 0x6b, 0x6b), rgb(0xff, 0x6b, 0x6b), rgb(0xc0, 0x28, 0x28)); }

QFont Tema::fonteMono(int px, bool negrito) const
{
    QFont f = fonteBase();
    f.setPixelSize(px);
    f.setWeight(negrito ? QFont::Bold : QFont::Normal);
    return f;
}

QFont Tema::fonteTitulo(int px) const
{
    QFont f = fonteMono(px, true);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 1.0);
    return f;
}

QString Tema::qss(const QColor& c)
{
    const QColor r = c.toRgb();
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(r.red()).arg(r.green()).arg(r.blue()).arg(r.alpha());
}

QString Tema::estiloCaixaDeSelecao() const
{
    // A checked box carries a tick as well as its fill, so a disabled one (a
    // read-only session) still reads as on, whatever the fill's contrast.
    const QString marca = arquivoDaMarca(fundo());
    const QString imagem = marca.isEmpty() ? QString() : QStringLiteral(" image: url(\"%1\");").arg(marca);
    return QStringLiteral("QCheckBox { background: transparent; color: %5; }"
                          "QCheckBox::indicator { width: 14px; height: 14px;  border: 1px solid %1; border-radius: 3px;"
                          " background: %2; }"
                          "QCheckBox::indicator:unchecked { background: %2; border: 1px solid %1; }"
                          "QCheckBox::indicator:checked { background: %3; border: 1px solid %3;%6 }"
                          "QCheckBox::indicator:unchecked:disabled { background: %2;  border: 1px solid %4; }"
                          "QCheckBox::indicator:checked:disabled { background: %4;  border: 1px solid %4;%6 }"
                          // The focus: the box ringed in the accent and the text in it.
                          "QCheckBox:focus { color: %7; }"
                          "QCheckBox::indicator:unchecked:focus, QCheckBox::indicator:checked:focus"
                          " { border: 2px solid %7; width: 12px; height: 12px; }")
        .arg(qss(bordaGlow()), qss(fundo()), qss(ok()), qss(textoFraco()), qss(texto()), imagem, qss(ciano()));
}

QString Tema::estiloSeletor() const
{
    // The list drops down below the box with every item up to the screen's
    // height (not the menu-like popup sized around the current item, which
    // shows two or three rows and scroll arrows), and its scroll bar is the
    // theme's.
    // Its arrow is the theme's chevron on the box's own background, never
    // the platform's bevelled grey button.
    const QString seta = arquivoDaSeta(texto());
    const QString setaApagada = arquivoDaSeta(textoFraco());
    const auto imagem = [](const QString& arquivo) {
        return arquivo.isEmpty() ? QString() : QStringLiteral(" image: url(\"%1\");").arg(arquivo);
    };
    return QStringLiteral(
               "QComboBox { background: %1; color: %2; border: 1px solid %3; border-radius: 4px; padding: 3px 8px;"
               " combobox-popup: 0; }"
               // The focus: a border twice as wide in the accent, the box the same size.
               "QComboBox:focus { border: 2px solid %4; padding: 2px 7px; }"
               "QComboBox::drop-down { subcontrol-origin: padding; subcontrol-position: center right; width: 18px;"
               " border: none; background: transparent; }"
               "QComboBox::down-arrow { width: 12px; height: 12px;%6 }"
               "QComboBox::down-arrow:disabled {%7 }"
               // The item under the keyboard or the mouse: the text's own colour on
               // the accent's tint, as a menu's, readable in every theme.
               "QComboBox QAbstractItemView { background: %1; color: %2; selection-background-color: %8;"
               " selection-color: %2; border: 1px solid %3; }"
               "QComboBox QAbstractItemView QScrollBar:vertical { background: %1; width: 10px; margin: 0; }"
               "QComboBox QAbstractItemView QScrollBar::handle:vertical { background: %5; border-radius: 5px;"
               " min-height: 24px; }"
               "QComboBox QAbstractItemView QScrollBar::add-line, QComboBox QAbstractItemView QScrollBar::sub-line"
               " { height: 0; width: 0; }"
               "QComboBox QAbstractItemView QScrollBar::add-page, QComboBox QAbstractItemView QScrollBar::sub-page"
               " { background: none; }")
        .arg(qss(fundo()), qss(texto()), qss(bordaGlow()), qss(ciano()), qss(textoFraco()), imagem(seta),
             imagem(setaApagada), qss(QColor(ciano().red(), ciano().green(), ciano().blue(), 60)));
}

QString Tema::folhaDeEstilo() const
{
    return QStringLiteral("QToolTip { background:%1; color:%2; border:1px solid %3; padding:4px; }"
                          // Every chooser's list drops down whole (Tema::estiloSeletor).
                          "QComboBox { combobox-popup: 0; }"
                          "QScrollBar:vertical { background:transparent; width:10px; margin:0; }"
                          "QScrollBar::handle:vertical { background:%4; border-radius:5px; min-height:24px; }"
                          "QScrollBar::add-line, QScrollBar::sub-line { height:0; width:0; }"
                          "QScrollBar:horizontal { background:transparent; height:10px; margin:0; }"
                          "QScrollBar::handle:horizontal { background:%4; border-radius:5px; min-width:24px; }")
        .arg(fundo().name(), texto().name(), ciano().name(), textoFraco().name());
}

QString Tema::folhaDoMenu() const
{
    const bool claro = varianteAtual() == Claro;
    const QColor fundoDoMenu = claro ? QColor(255, 255, 255) : painel();
    return QStringLiteral("QMenu { background:%1; color:%2; border:1px solid %3; padding:4px; }"
                          "QMenu::item { padding:6px 18px 6px 12px; background:transparent; }"
                          "QMenu::item:selected { background:%4; color:%5; }"
                          "QMenu::item:disabled { color:%6; }"
                          "QMenu::separator { height:1px; background:%3; margin:4px 6px; }")
        .arg(fundoDoMenu.name(), texto().name(), ciano().darker(claro ? 100 : 200).name(),
             qss(QColor(ciano().red(), ciano().green(), ciano().blue(), 60)), texto().name(), textoFraco().name());
}

} // namespace zuna
