#pragma once

// Helpers of the network tests: waiting for a domain function's callback, a
// stand-in tool that answers fixed JSON (for reply shapes the simulated
// network model never produces), and what the screen tests set up around the
// simulated appliance and its network model.

#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "shell/TabelaCyber.h"
#include "simulador/Ferramenta.h"
#include "simulador/ferramentas/network/ModeloDeRede.h"

#include <QComboBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QTableWidget>
#include <QTest>

#include <functional>
#include <memory>

namespace zuna::teste::rede {

struct Alteracao {
    bool ok = false;
    QString mensagem;
    QString erro;
    bool chegou = false;
};

// Calls `chamar` with a change callback and runs the event loop until it is called.
inline Alteracao esperarAlteracao(
    const std::function<void(std::function<void(bool, const QString&, const QString&)>)>& chamar)
{
    Alteracao r;
    chamar([&r](bool ok, const QString& m, const QString& e) { r = {ok, m, e, true}; });
    [&] { QTRY_VERIFY_WITH_TIMEOUT(r.chegou, 10000); }();
    return r;
}

template <typename T>
struct Leitura {
    bool ok = false;
    T registro{};
    QString erro;
    bool chegou = false;
};

// The same for a read callback (ok, record, error).
template <typename T>
Leitura<T> esperarLeitura(const std::function<void(std::function<void(bool, const T&, const QString&)>)>& chamar)
{
    Leitura<T> r;
    chamar([&r](bool ok, const T& registro, const QString& e) { r = {ok, registro, e, true}; });
    [&] { QTRY_VERIFY_WITH_TIMEOUT(r.chegou, 10000); }();
    return r;
}

// A tool at `caminho` whose verbs answer the object kept under the verb's name
// in its state ({"listar": {"ok": true, "dados": {...}}}), whole.
class FerramentaFixa : public sim::Ferramenta {
public:
    FerramentaFixa(const QString& caminho, const QStringList& verbos) : Ferramenta(caminho, nullptr)
    {
        for (const QString& v : verbos) {
            verboDeLeitura(v, [v](const sim::Pedido&, QJsonObject& estado) {
                return sim::objeto(estado.value(v).toObject());
            });
        }
    }
};

// The lines the card list and the IP address screen's reads send.
inline const QString kListar = QStringLiteral("'/opt/zuna/bin/interface' 'listar'");
inline const QString kResgate = QStringLiteral("'/opt/zuna/bin/ip' 'resgate'");
inline QString linhaEnderecos(const QString& placa)
{
    return QStringLiteral("'/opt/zuna/bin/ip' 'enderecos' '%1'").arg(placa);
}

// The logins a test's appliance has: "admin" (full access), and "leitor"
// (read-only) unless the test needs none.
enum class Contas { AdminELeitor, SoAdmin };

// Starts the simulated appliance with those logins and enters the session as
// admin. False, with the failure recorded, when it could not.
inline bool iniciarComoAdmin(EquipamentoSimulado& eq, Contas contas = Contas::AdminELeitor)
{
    bool pronto = false;
    [&] {
        eq.acrescentarConta(QStringLiteral("admin"));
        if (contas == Contas::AdminELeitor)
            eq.acrescentarConta(QStringLiteral("leitor"), QStringLiteral("leitura"));
        QVERIFY2(eq.iniciar(), qPrintable(eq.erro()));
        QVERIFY(entrarNaSessao(eq, QStringLiteral("admin")));
        pronto = true;
    }();
    return pronto;
}

// Changes the network model the "interface" tool keeps.
inline void mudarModelo(EquipamentoSimulado& eq, const std::function<void(QJsonObject&)>& mudar)
{
    QJsonObject m = eq.estado(QStringLiteral("interface"));
    mudar(m);
    eq.definirEstado(QStringLiteral("interface"), m);
}

// One address of a card in the model.
inline QJsonObject endereco(const QString& ip, const QString& mascara, bool primario, bool resgate = false)
{
    QJsonObject e{{QStringLiteral("ip"), ip}, {QStringLiteral("mascara"), mascara},
                  {QStringLiteral("primario"), primario}};
    if (resgate)
        e.insert(QStringLiteral("resgate"), true);
    return e;
}

// Gives a card of the model exactly these addresses.
inline void definirEnderecos(QJsonObject& m, const QString& placa, const QJsonArray& enderecos)
{
    QJsonObject p = zuna::sim::rede::placa(m, placa);
    p.insert(QStringLiteral("enderecos"), enderecos);
    zuna::sim::rede::gravarPlaca(m, p);
}

// The texts of a combo box's entries, in order.
inline QStringList opcoesDe(const QComboBox* c)
{
    QStringList r;
    for (int i = 0; i < c->count(); ++i)
        r << c->itemText(i);
    return r;
}

// The first row whose cell in `coluna` reads exactly `texto`; -1 when none does.
inline int linhaComTexto(const TabelaCyber* t, int coluna, const QString& texto)
{
    for (int r = 0; r < t->rowCount(); ++r) {
        if (t->texto(r, coluna) == texto)
            return r;
    }
    return -1;
}

} // namespace zuna::teste::rede
