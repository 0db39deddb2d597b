#pragma once

#include <QAbstractButton>
#include <QColor>

class QPainter;

namespace zuna {

// Themed text button of forms, dialogs and strips; the owner connects `clicked`.
class BotaoCyber : public QAbstractButton {
    Q_OBJECT
public:
    enum Variante : int { Primaria = 0, Neutra = 1, Atencao = 2, Perigo = 3, Ok = 4 };

    explicit BotaoCyber(const QString& texto, QWidget* pai = nullptr);
    BotaoCyber(const QString& texto, BotaoCyber::Variante variante, QWidget* pai = nullptr);

    void definirVariante(BotaoCyber::Variante v);
    Variante varianteAtual() const { return variante; }
    QColor corDaVariante() const;
    void definirCompacto(bool compacto);

    QSize sizeHint() const override;

    // The button's look, shared by the widget and the tables that paint row
    // actions in words: the colour of a variant in the current theme, the
    // size a text needs and the button drawn into `area`.
    static QColor corDaVariante(BotaoCyber::Variante variante);
    static QSize tamanhoPara(const QString& texto, bool compacto);
    static void pintar(QPainter& p, const QRect& area, const QString& texto, BotaoCyber::Variante variante,
                       bool habilitado, bool sobre, bool pressionado);

protected:
    void enterEvent(QEnterEvent* evento) override;
    void leaveEvent(QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void paintEvent(QPaintEvent* evento) override;

private:
    Variante variante = Primaria;
    bool sobre = false;
    bool compacto = false;
};

// A compact text button for a table row (a row's own action in words, beside
// the icon buttons of acaoDeLinha): enabled exactly when `podeAlterar`, and
// otherwise carrying the read-only hint while the session is read-only. The caller connects `clicked`.
BotaoCyber* botaoDeLinha(const QString& texto, BotaoCyber::Variante variante, bool podeAlterar, QWidget* pai = nullptr);

} // namespace zuna
