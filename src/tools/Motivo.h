#pragma once

#include "shell/Acessibilidade.h"

#include <QString>
#include <QWidget>

// The tool screens' controls that may be off: on, or off saying which action
// and why ("EXECUTAR: sua sessão é somente leitura.") through the frame's
// desabilitarComMotivo. An order in flight that holds the control applies
// this at its end.
namespace zuna::ferramentas {

inline void habilitarComMotivo(QWidget* controle, const QString& acao, const QString& motivo)
{
    if (!motivo.isEmpty()) {
        desabilitarComMotivo(controle, acao, motivo);
        return;
    }
    controle->setAccessibleDescription(QString());
    controle->setToolTip(QString());
    controle->setEnabled(true);
}

inline const QString kMotivoSomenteLeitura = QStringLiteral("sua sessão é somente leitura.");

} // namespace zuna::ferramentas
