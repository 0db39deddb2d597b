#pragma once

#include <QString>
#include <QWidget>

// A control of the tool screens that is off says which action and why, in
// its tooltip ("EXECUTAR: sua sessão é somente leitura."); on, it carries
// no such tooltip.
namespace zuna::ferramentas {

inline void habilitarComMotivo(QWidget* controle, const QString& acao, const QString& motivo)
{
    controle->setEnabled(motivo.isEmpty());
    controle->setToolTip(motivo.isEmpty() ? QString() : QStringLiteral("%1: %2").arg(acao, motivo));
}

inline const QString kMotivoSomenteLeitura = QStringLiteral("sua sessão é somente leitura.");

} // namespace zuna::ferramentas
