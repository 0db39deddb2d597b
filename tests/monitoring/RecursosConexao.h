#pragma once

// Logs the process-wide session into a simulated appliance for the resources
// tests: a known-hosts file of the test's own, the appliance's key trusted on
// first use, and a wait for the login's answer.

#include "apoio/EquipamentoSimulado.h"
#include "core/ChavesConhecidas.h"
#include "core/Sessao.h"

#include <QSignalSpy>
#include <QTest>

namespace zuna::teste {

inline bool entrarNaSessao(EquipamentoSimulado& eq, const QString& usuario)
{
    Sessao* s = Sessao::instancia();
    if (s->conectado())
        s->desconectar();
    const QString senha = eq.senhaDe(usuario);
    QObject guarda;
    QObject::connect(s, &Sessao::chaveNaoConfirmada, &guarda,
                     [s, usuario, senha](const ChaveDoEquipamento& chave) { s->confiarNaChave(chave, usuario, senha); });
    QSignalSpy concluida(s, &Sessao::conexaoConcluida);
    s->conectar(eq.endereco(), eq.porta(), usuario, senha);
    // An unknown key gives a first conexaoConcluida(false) before the trusted retry.
    for (int i = 0; i < 3; ++i) {
        if (concluida.isEmpty() && !concluida.wait(10000))
            return false;
        const bool ok = concluida.takeFirst().at(0).toBool();
        if (ok)
            return s->conectado() && s->usuario() == usuario;
    }
    return false;
}

} // namespace zuna::teste
