#pragma once

#include "core/Pedidos.h"

#include <QString>
#include <QWidget>

namespace zuna {

class Tela;

// Base of the engine page's panels (bases, accounts, running queries): they
// reach the screen's frame (notice line, read-only refusal, completion of a
// change) through the screen they are on, also while a dialog hosts them.
class PainelDoBanco : public QWidget {
    Q_OBJECT

public:
    explicit PainelDoBanco(QWidget* pai = nullptr);

protected:
    // The screen above this panel (through a hosting dialog too), or null.
    Tela* tela() const;
    // The parent for this panel's dialogs: the screen, else this window.
    QWidget* janela();
    bool recusarSeSomenteLeitura();
    void mostrarStatus(const QString& texto, bool ok);
    // The completion of a change: message or error, then the reload.
    dominio::AoAlterar concluir();
    // Reads the engine shown again.
    void recarregarTela();
};

} // namespace zuna
