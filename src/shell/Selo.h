#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

class QPainter;

namespace zuna {

// Small status badge: short bold text on a faint tint of its colour.
class Selo : public QWidget {
    Q_OBJECT
public:
    enum Tom : int { Ok = 0, Atencao = 1, Perigo = 2, Ciano = 3, Fraco = 4 };

    Selo(const QString& texto, Selo::Tom tom, QWidget* pai = nullptr);

    void definirTexto(const QString& texto);
    QString texto() const { return textoAtual; }
    void definirTom(Selo::Tom tom);

    QColor cor() const;

    QSize sizeHint() const override;

    // The badge's look, shared by the widget and the tables that paint
    // badges in their cells: the colour of a tone in the current theme, the
    // size a text needs and the badge drawn into `area`.
    static QColor corDoTom(Selo::Tom tom);
    static QSize tamanhoPara(const QString& texto);
    static void pintar(QPainter& p, const QRect& area, const QString& texto, Selo::Tom tom);

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    QString textoAtual;
    Tom tom;
};

} // namespace zuna
