#pragma once

// The setup the firewall screen tests share: the simulated appliance with its
// accounts and the administrator's session, a fresh screen over the tools'
// initial state before each test, and the end of the session.

#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "core/Sessao.h"
#include "firewall/TelaFirewall.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>

namespace zuna::teste::firewall {

// Starts `eq` with "admin" (and the read-only "leitor" when `comLeitor`) and
// enters as "admin". Empty when all went well, else what failed.
inline QString ligarEquipamento(const ChavesDeTeste& chaves, EquipamentoSimulado& eq, bool comLeitor = true)
{
    if (!chaves.valida())
        return QStringLiteral("as chaves de teste não foram criadas");
    eq.acrescentarConta(QStringLiteral("admin"));
    if (comLeitor)
        eq.acrescentarConta(QStringLiteral("leitor"), QStringLiteral("leitura"));
    if (!eq.iniciar())
        return eq.erro();
    if (!entrarNaSessao(eq, QStringLiteral("admin")))
        return QStringLiteral("não entrou como admin");
    return {};
}

// Before each test: `ferramentas` back to their initial state, no failures
// armed, an empty command log, and a new screen (of `tamanho` when given).
inline void recomecar(EquipamentoSimulado& eq, const QStringList& ferramentas, std::unique_ptr<TelaFirewall>& tela,
                      const QSize& tamanho = {})
{
    for (const QString& f : ferramentas)
        eq.ferramenta(f)->redefinirEstado();
    eq.limparFalhas();
    eq.limparComandos();
    tela = std::make_unique<TelaFirewall>();
    if (tamanho.isValid())
        tela->resize(tamanho);
}

// After the last test: the screen first, then the session.
inline void encerrar(std::unique_ptr<TelaFirewall>& tela)
{
    tela.reset();
    Sessao::instancia()->encerrar();
}

} // namespace zuna::teste::firewall
