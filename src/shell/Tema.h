#pragma once

#include <QColor>
#include <QFont>
#include <QObject>
#include <QString>

namespace zuna {

// The one source of the interface's look: the current variant, the colour of
// every role, the fonts and the style sheets. Widgets ask it at paint time and
// repaint (or re-style) on `mudou`. GUI thread only.
class Tema : public QObject {
    Q_OBJECT
public:
    enum Variante : int { Neon = 0, Escuro = 1, Claro = 2 };
    Q_ENUM(Variante)

    static Tema* instancia();

    void definirVariante(Variante v);
    Variante varianteAtual() const { return variante; }
    QString nomeDaVariante() const;
    static Variante varianteDoNome(const QString& nome);

    QColor fundo() const;
    QColor painel() const;
    QColor bordaGlow() const;
    QColor ciano() const;
    QColor magenta() const;
    QColor roxo() const;
    QColor texto() const;
    QColor textoFraco() const;
    QColor menuTexto() const;
    QColor ok() const;
    QColor atencao() const;
    QColor perigo() const;

    // True only in neon: glows, halos, the sweep, the grid and the vignette.
    bool efeitosVivos() const { return variante == Neon; }

    QFont fonteMono(int px, bool negrito) const;
    QFont fonteTitulo(int px) const;

    // "rgba(r,g,b,a)" with decimal components, for style sheets.
    static QString qss(const QColor& c);

    QString estiloCaixaDeSelecao() const;
    QString estiloSeletor() const;
    QString folhaDeEstilo() const;
    // A menu drawn in the theme (the tables' row menus).
    QString folhaDoMenu() const;

signals:
    void mudou();

private:
    Tema() = default;

    Variante variante = Neon;
};

} // namespace zuna
