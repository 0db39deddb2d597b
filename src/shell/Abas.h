#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class QStackedWidget;

namespace zuna {

// Themed tab widget: a painted row of text tabs, 34 px high, over a stack
// with one page per tab. Tabs are addressed by a text id. The keys are those
// of Qt's own tab widget: the row takes the focus by Tab (and then shows a
// mark on the current tab) and moves with the arrows, Home and End; from
// anywhere inside, Ctrl+Tab and Ctrl+PgDown go to the next tab and
// Ctrl+Shift+Tab and Ctrl+PgUp to the one before, round the ends.
class Abas : public QWidget {
    Q_OBJECT
public:
    explicit Abas(QWidget* pai = nullptr);

    // Appends a tab; the first one added becomes current without `mudou`.
    void acrescentar(const QString& id, const QString& titulo, QWidget* pagina);
    // Makes the tab `id` current and emits `mudou`; an unknown or already
    // current id changes nothing.
    void mostrar(const QString& id);
    // Id of the current tab (empty before the first tab is added).
    QString abaAtual() const { return atual; }
    // The page of the current tab (nullptr before the first tab is added).
    QWidget* paginaAtual() const;

    void recalcular();

    // The tabs in order, for the accessibility interface: count, id, title and
    // where each is painted.
    int quantidade() const { return int(abas.size()); }
    QString idDa(int indice) const { return abas.value(indice).id; }
    QString tituloDa(int indice) const { return abas.value(indice).titulo; }
    QRect retanguloDa(int indice) const;

signals:
    void mudou(const QString& id);

protected:
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;
    void leaveEvent(QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void focusInEvent(QFocusEvent* evento) override;
    void focusOutEvent(QFocusEvent* evento) override;
    void paintEvent(QPaintEvent* evento) override;

private:
    struct Aba {
        QString id;
        QString titulo;
        QWidget* pagina = nullptr;
        int x = 0;
        int largura = 0;
    };

    int abaEm(const QPointF& ponto) const;
    int indiceAtual() const;
    void anunciarFocoNaAba();
    // Shows the tab `indice` places away from the current one (round the ends
    // when `circular`, else stopping at them).
    void andar(int passos, bool circular);

    QList<Aba> abas;
    QStackedWidget* pilha = nullptr;
    QString atual;
    int sobre = -1;
};

} // namespace zuna
