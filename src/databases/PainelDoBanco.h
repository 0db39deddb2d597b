#pragma once

#include "core/Pedidos.h"
#include "shell/PaginaDeAba.h"

#include <QString>
#include <QWidget>

namespace zuna {

// Base of the engine page's panels (bases, accounts, running queries): they
// reach the screen's frame (notice line, read-only refusal, completion of a
// change) as pages do, through the screen they are on, also while a dialog
// hosts them.
class PainelDoBanco : public PaginaDeAba {
    Q_OBJECT

public:
    explicit PainelDoBanco(QWidget* pai = nullptr);

protected:
    // The parent for this panel's dialogs: the screen, else this window.
    QWidget* janela();
    void mostrarStatus(const QString& texto, bool ok);

    // Reads the engine shown again.
    void recarregarTela();
    // True, with a note on the notice line, while the order `chave` runs:
    // the action that would open a dialog for it again does nothing.
    bool recusarSeEmAndamento(const QString& chave);
};

} // namespace zuna
