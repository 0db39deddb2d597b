#pragma once

#include <QLineEdit>

namespace zuna {

// The kit's one-line text field: a frameless QLineEdit whose box is painted
// by the widget, with a neon glow while it has the focus.
class CampoCyber : public QLineEdit {
    Q_OBJECT
public:
    explicit CampoCyber(const QString& dica = QString(), QWidget* pai = nullptr);

    void aplicarEstilo();

    // A field whose only name is its hint (a dialog field with no label row)
    // keeps showing the hint once filled: faint, after the text, where there
    // is room for it.
    void manterDicaVisivel(bool manter);
    bool dicaVisivelPreenchido() const { return manterDica; }

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    bool manterDica = false;
};

} // namespace zuna
