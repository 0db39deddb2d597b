#pragma once

#include <QAbstractButton>
#include <QString>
#include <QStringList>

class QPainter;

namespace zuna {

// 28 x 28 icon button of table rows and item lists. As a rule obtained from
// acaoDeLinha, which picks the hint and colour from the icon key.
class BotaoDeAcao : public QAbstractButton {
    Q_OBJECT
public:
    enum Variante : int { Normal = 0, Primaria = 1, Atencao = 2, Perigo = 3 };

    BotaoDeAcao(const QString& icone, const QString& dica, BotaoDeAcao::Variante variante, QWidget* pai = nullptr);

    QString icone() const { return chaveDoIcone; }
    Variante variante() const { return varianteAtual; }
    QColor cor() const;

    QSize sizeHint() const override;

    // The button's look, shared by the widget and the tables that paint row
    // actions: the colour of a variant in the current theme and the 28 x 28
    // button drawn into `area` (hover and press tint only when enabled).
    static constexpr int kLado = 28;
    static QColor corDaVariante(BotaoDeAcao::Variante variante);
    static void pintar(QPainter& p, const QRect& area, const QString& icone, BotaoDeAcao::Variante variante,
                       bool habilitado, bool sobre, bool pressionado);

protected:
    // The tooltip of the hint names the button's table row as well.
    bool event(QEvent* evento) override;
    void enterEvent(QEnterEvent* evento) override;
    void leaveEvent(QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void paintEvent(QPaintEvent* evento) override;

private:
    QString chaveDoIcone;
    Variante varianteAtual;
    QString dica;
    bool sobre = false;
};

// A row action button for `alvo` ("esta regra", "esta conta", ...): hint text and
// colour from the icon key; disabled when `podeAlterar` is false, with the
// read-only hint only while the session is read-only (a button disabled for
// another reason keeps its hint). Its accessible name and tooltip add the name
// of its table row (shell/Acessibilidade.h). The caller connects `clicked`.
BotaoDeAcao* acaoDeLinha(const QString& icone, const QString& alvo, bool podeAlterar, QWidget* pai = nullptr);

// What the row action of icon key `icone` is called ("Remover"), its hint for
// `alvo` ("Remover esta conta") and its colour; one table for the row buttons
// and the painted row actions. An unknown key is called by `alvo`.
struct DescricaoDaAcaoDeLinha {
    QString nome;
    QString dica;
    BotaoDeAcao::Variante variante = BotaoDeAcao::Normal;
};
DescricaoDaAcaoDeLinha descreverAcaoDeLinha(const QString& icone, const QString& alvo);
// What the icon `icone` means: the words an action wearing it starts with
// ("Editar", "Alterar"…), on every screen; empty for an unknown key.
QStringList verbosDoIcone(const QString& icone);
// Every icon key of the row actions.
QStringList iconesDeAcao();

} // namespace zuna
