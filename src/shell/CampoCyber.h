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

protected:
    void paintEvent(QPaintEvent* evento) override;
};

} // namespace zuna
