#pragma once

#include "shell/Acessibilidade.h"
#include "shell/Foco.h"
#include "shell/OrdensEmAndamento.h"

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
    // Held by an order: it is made available at the order's end, through
    // the kit, which gives back the focus it had.
    if (OrdensEmAndamento::adiarParaOFim(controle, true, QString()))
        return;
    controle->setToolTip(QString());
    foco::definirDisponivel(controle, true);
}

inline const QString kMotivoSomenteLeitura = QStringLiteral("sua sessão é somente leitura.");

} // namespace zuna::ferramentas
