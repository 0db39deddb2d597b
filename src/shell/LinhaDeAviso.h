#pragma once

#include "shell/Rotulo.h"

#include <QString>

namespace zuna {

// The one notice line of a screen: notices, errors and statuses, in one of
// the kit's tones, bold, word-wrapped (outside text never sets the window's
// width), at most Rotulo::kLinhasMaximas lines (a long error never makes the window
// taller than the screen; it reads whole in the tooltip), always plain
// text, following the theme. Hidden while empty.
//
// A text it starts to show is said to assistive technology as an alert,
// once (the same text shown again by a re-read is not said again, a repaint
// says nothing), unless it says something is under way ("Lendo…") or the
// line sits in a hidden screen; a line of passing figures turns that off.
// The same text is said again when it answers something new: the user
// acted since it was said (a second press of the same button), or it is an
// order's outcome (Dizer::Sempre).
//
// It is a Rotulo, so whatever reads a label (texto(), corAtual()) reads it.
class LinhaDeAviso : public Rotulo {
    Q_OBJECT
public:
    explicit LinhaDeAviso(QWidget* pai = nullptr);

    // Shows `texto` in `cor`; an empty text hides the line.
    enum class Dizer { SeNovo, Sempre };
    void mostrar(const QString& texto, Rotulo::Cor cor = Rotulo::Cor::Ciano, Dizer dizer = Dizer::SeNovo);
    // Empties and hides the line.
    void limpar();

    // Keeps the line's room while it is empty, for a line that appears with
    // large data only (a table's cap notice): the screen's minimum size then
    // does not grow with the data.
    void guardarEspaco();

    // Whether a text it starts to show is said as an alert (default true).
    void definirAlerta(bool alerta) { alertas = alerta; }

    // The tone of the last mostrar (Rotulo::Perigo before any).
    Rotulo::Cor cor() const { return tom; }

signals:
    // What it shows changed (shown, replaced or emptied).
    void mudou();

private:
    Rotulo::Cor tom = Rotulo::Perigo;
    bool alertas = true;
    // acessibilidade::atosDoUsuario() when the line last said its text.
    quint64 atosAoDizer = 0;
};

} // namespace zuna
