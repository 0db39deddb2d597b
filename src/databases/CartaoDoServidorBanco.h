#pragma once

#include <QString>
#include <QWidget>

namespace zuna {

class Rotulo;

// One stat card of the Servidor tab: a caption over a value, inside a thin
// rounded border in the theme's border colour (restyled when the theme
// changes).
class CartaoDoServidorBanco : public QWidget {
    Q_OBJECT

public:
    explicit CartaoDoServidorBanco(const QString& legenda, QWidget* pai = nullptr);

    Rotulo* valor() const { return rotuloDoValor; }

private:
    void aplicarEstilo();

    Rotulo* rotuloDoValor = nullptr;
};

} // namespace zuna
