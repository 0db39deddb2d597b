#pragma once

#include "shell/MolduraDeDialogo.h"

#include <QString>

namespace zuna {

// Frameless themed dialog that shows a title and a block of HTML (a text of
// the help catalogue, or a report a screen builds) with one button, "ENTENDI".
// The viewer never follows links and never loads any resource, local or remote.
//
//   DialogoAjuda::mostrar(this, ajuda::tituloZfs(), ajuda::corpoZfs());
class DialogoAjuda : public MolduraDeDialogo {
    Q_OBJECT
public:
    DialogoAjuda(const QString& titulo, const QString& html, QWidget* pai);

    // Builds the dialog and waits until the user closes it.
    static void mostrar(QWidget* pai, const QString& titulo, const QString& html);

    int exec() override;   // honours the dialog test seam (Dialogo::definirGanchoDeTeste)
};

} // namespace zuna
