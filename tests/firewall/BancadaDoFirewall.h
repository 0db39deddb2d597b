#pragma once

// The setup the firewall screen tests share: the simulated appliance with its
// accounts and the administrator's session, a fresh screen over the tools'
// initial state before each test, and the end of the session.

#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "core/Sessao.h"
#include "firewall/TelaFirewall.h"
#include "shell/Abas.h"
#include "shell/BotaoCyber.h"

#include <QColor>
#include <QDialog>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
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

// Reads the tab `id` again: a reload when it is the visible one, else showing it.
inline void mostrarOuRecarregar(TelaFirewall& tela, const QString& id)
{
    if (tela.abasDaTela()->abaAtual() == id)
        tela.recarregar();
    else
        tela.abasDaTela()->mostrar(id);
}

// After the last test: the screen first, then the session.
inline void encerrar(std::unique_ptr<TelaFirewall>& tela)
{
    tela.reset();
    Sessao::instancia()->encerrar();
}

// The command lines of the log for `verbo` of the tool whose lines start with `linha`.
inline QStringList linhasDoVerbo(const EquipamentoSimulado& eq, const QString& linha, const QString& verbo)
{
    const QString inicio = QStringLiteral("%1'%2' ").arg(linha, verbo);
    QStringList s;
    for (const QString& l : eq.linhas())
        if (l.startsWith(inicio))
            s << l;
    return s;
}

// The ids of a table, in order.
template <typename Regra>
QList<int> idsDe(const QList<Regra>& regras)
{
    QList<int> ids;
    for (const Regra& r : regras)
        ids << r.id;
    return ids;
}

// The ids of the rules the simulated tool `ferramenta` holds, in order.
inline QList<int> idsNoEquipamento(const EquipamentoSimulado& eq, const QString& ferramenta)
{
    QList<int> ids;
    for (const QJsonValue& v : eq.estado(ferramenta).value("regras").toArray())
        ids << v.toObject().value("id").toInt();
    return ids;
}

// The colour of the dialog button with `texto` (invalid when there is none).
inline QColor corDoBotao(QDialog* d, const QString& texto)
{
    for (BotaoCyber* b : d->findChildren<BotaoCyber*>())
        if (b->text() == texto)
            return b->corDaVariante();
    return {};
}

} // namespace zuna::teste::firewall
