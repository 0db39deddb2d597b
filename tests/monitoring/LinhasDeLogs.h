#pragma once

// Logs tests: the command lines the simulated appliance received for the Logs tool.

#include "apoio/EquipamentoSimulado.h"
#include "simulador/ferramentas/monitoring/Logs.h"

namespace zuna::teste {

inline QString linhaDeLogs(const QString& verbo, const QString& argumento = {})
{
    QString l = QStringLiteral("'/opt/zuna/bin/Logs' '%1'").arg(verbo);
    if (!argumento.isEmpty())
        l += QStringLiteral(" '%1'").arg(argumento);
    return l;
}

// The command lines the appliance received for the Logs tool, in order.
inline QStringList linhasDeLogs(const EquipamentoSimulado& eq)
{
    QStringList saida;
    for (const QString& l : eq.linhas()) {
        if (l.startsWith(QLatin1String("'/opt/zuna/bin/Logs'")))
            saida << l;
    }
    return saida;
}

} // namespace zuna::teste
