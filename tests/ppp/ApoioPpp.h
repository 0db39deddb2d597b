#pragma once

// Helpers of the PPP screen tests.
//
//   auto tela = zuna::teste::ppp::abrirTelaPpp(QStringLiteral("psrv-secrets"));  // shown, entered
//   auto* tabela = zuna::teste::ppp::widgetDaAba<zuna::TabelaCyber>(tela.get(), QStringLiteral("psrv-secrets"));
//
// abrirTelaPpp builds the screen, puts every strip on the path of the tab key
// ("pppoe-client", "l2tp-client", or a "psrv-"/"lsrv-" id) without signals,
// shows it and calls aoEntrar once, so the appliance gets exactly the reads of
// one entry on that tab. Every page of the screen's strips is named after its
// tab id, so paginaDaAba / widgetDaAba / widgetsDaAba find what a sub-tab holds.
//
// Every PPP test against the simulated appliance starts it the same way:
//
//   const QString falha = zuna::teste::ppp::iniciarEquipamento(eq);
//   QVERIFY2(falha.isEmpty(), qPrintable(falha));

#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "core/Sessao.h"
#include "ppp/TelaPpp.h"
#include "shell/Abas.h"
#include "shell/Rotulo.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalBlocker>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <memory>

namespace zuna::teste::ppp {

// Adds the accounts "admin" (level total) and "leitor" (read-only), starts
// the appliance and enters the session as "admin". Empty when all went
// well, else what failed.
inline QString iniciarEquipamento(EquipamentoSimulado& eq)
{
    eq.acrescentarConta(QStringLiteral("admin"));
    eq.acrescentarConta(QStringLiteral("leitor"), QStringLiteral("leitura"));
    if (!eq.iniciar())
        return eq.erro();
    if (!entrarNaSessao(eq, QStringLiteral("admin")))
        return QStringLiteral("a sessão não entrou como admin");
    return QString();
}

// Before each case: the ppp tool's state as it starts, no failure armed, no
// command in the log.
inline void recomecar(EquipamentoSimulado& eq)
{
    eq.ferramenta(QStringLiteral("ppp"))->redefinirEstado();
    eq.limparFalhas();
    eq.limparComandos();
}

// After a case that logged in as someone else: the session back as "admin".
// False when that login failed.
inline bool voltarAoAdmin(EquipamentoSimulado& eq)
{
    if (zuna::Sessao::instancia()->usuario() == QLatin1String("admin"))
        return true;
    return entrarNaSessao(eq, QStringLiteral("admin"));
}

// Makes the simulated ppp tool answer `grupoEVerbo` ("l2tp-servidor status")
// with `dados` from now on.
inline void fixarResposta(EquipamentoSimulado& eq, const QString& grupoEVerbo, const QJsonObject& dados)
{
    eq.ferramenta(QStringLiteral("ppp"))->alterarEstado([&](QJsonObject& e) {
        QJsonObject r = e.value(QLatin1String("respostas")).toObject();
        r.insert(grupoEVerbo, dados);
        e.insert(QStringLiteral("respostas"), r);
    });
}

// A JSON object written in a test; a fixture that does not parse stops the run.
inline QJsonObject objetoDe(const char* json)
{
    QJsonParseError erro{};
    const QJsonDocument d = QJsonDocument::fromJson(QByteArray(json), &erro);
    if (erro.error != QJsonParseError::NoError)
        qFatal("fixture JSON: %s", qPrintable(erro.errorString()));
    return d.object();
}

// The object as one compact line, as the appliance receives it.
inline QByteArray compacto(const QJsonObject& o)
{
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// The strip ids from the top strip down to the key.
inline QStringList caminhoDaAba(const QString& chave)
{
    if (chave == QLatin1String("pppoe-client"))
        return {QStringLiteral("pppoe"), chave};
    if (chave == QLatin1String("l2tp-client"))
        return {QStringLiteral("l2tp"), chave};
    if (chave.startsWith(QLatin1String("psrv-")))
        return {QStringLiteral("pppoe"), QStringLiteral("pppoe-server"), chave};
    if (chave.startsWith(QLatin1String("lsrv-")))
        return {QStringLiteral("l2tp"), QStringLiteral("l2tp-server"), chave};
    return {chave};
}

// Puts the strips on `chave` without reloading (signals blocked).
inline void irParaAba(zuna::TelaPpp* tela, const QString& chave)
{
    const QList<zuna::Abas*> faixas = tela->findChildren<zuna::Abas*>();
    for (const QString& id : caminhoDaAba(chave)) {
        for (zuna::Abas* a : faixas) {
            const QSignalBlocker bloqueio(a);
            a->mostrar(id); // an id the strip does not have changes nothing
        }
    }
}

// Builds the screen on `chave`, shows it (1100 x 700) and enters it once.
inline std::unique_ptr<zuna::TelaPpp> abrirTelaPpp(const QString& chave = QStringLiteral("pppoe-client"),
                                                   bool entrar = true)
{
    auto tela = std::make_unique<zuna::TelaPpp>();
    irParaAba(tela.get(), chave);
    tela->resize(1100, 700);
    tela->show();
    if (entrar)
        tela->aoEntrar();
    return tela;
}

// The page of the tab `id` (any level), or null.
inline QWidget* paginaDaAba(QWidget* tela, const QString& id)
{
    return tela->findChild<QWidget*>(id);
}

// The first widget of type T on the page of the tab `id` (e.g. its TabelaCyber), or null.
template <typename T> T* widgetDaAba(QWidget* tela, const QString& id, const QString& nome = QString())
{
    QWidget* pagina = paginaDaAba(tela, id);
    return pagina ? pagina->findChild<T*>(nome) : nullptr;
}

// Every widget of type T on the page of the tab `id`.
template <typename T> QList<T*> widgetsDaAba(QWidget* tela, const QString& id)
{
    QWidget* pagina = paginaDaAba(tela, id);
    return pagina ? pagina->findChildren<T*>() : QList<T*>{};
}

// The screen's status line.
inline zuna::Rotulo* linhaDeStatus(QWidget* tela)
{
    return tela->findChild<zuna::Rotulo*>(QStringLiteral("status"));
}

} // namespace zuna::teste::ppp
