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

    // Sets the field to a value read from the appliance. One longer than the
    // field holds (maxLength) shows its start, says so in the tooltip, and
    // valor() gives it back whole while the field keeps what it showed: an
    // untouched form never sends a value it cut.
    void definirValor(const QString& guardado);
    // The field's value: the stored one while a value too long to show is
    // untouched, else its text.
    QString valor() const;

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    bool manterDica = false;
    QString guardado;        // a stored value the field could not hold
    QString guardadoCortado; // what the field showed of it
};

} // namespace zuna
