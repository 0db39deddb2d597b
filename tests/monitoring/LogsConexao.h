#pragma once

// Logs tests: connects the process-wide session to the simulated appliance,
// trusting its host key on first use (the known-hosts file is a temporary one).

#include "apoio/EquipamentoSimulado.h"
#include "core/ChavesConhecidas.h"
#include "core/Sessao.h"
#include "simulador/ferramentas/monitoring/Logs.h"

#include <QElapsedTimer>
#include <QTest>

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

inline bool conectarComo(EquipamentoSimulado& eq, const QString& usuario)
{
    Sessao* s = Sessao::instancia();
    if (s->conectado())
        s->desconectar();
    const QString senha = eq.senhaDe(usuario);
    QObject contexto;
    QObject::connect(s, &Sessao::chaveNaoConfirmada, &contexto,
                     [s, usuario, senha](const ChaveDoEquipamento& c) { s->confiarNaChave(c, usuario, senha); });
    s->conectar(eq.endereco(), eq.porta(), usuario, senha);
    QElapsedTimer relogio;
    relogio.start();
    while (!s->conectado() && relogio.elapsed() < 10000)
        QTest::qWait(20);
    return s->conectado() && s->usuario() == usuario;
}

} // namespace zuna::teste
