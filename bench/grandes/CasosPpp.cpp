// The PPP area's large cases: dial-out connections, dial-in users and stuck
// L2TP tunnels by the thousand.
#include "grandes/Casos.h"

#include "apoio/EquipamentoSimulado.h"
#include "shell/Abas.h"
#include "shell/Tela.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSignalBlocker>

namespace zuna::bancada {
namespace {

// Changes one group of the ppp tool's state.
void mudarGrupoPpp(teste::EquipamentoSimulado& eq, const QString& grupo, const QString& chave, const QJsonValue& v)
{
    QJsonObject estado = eq.estado(QStringLiteral("ppp"));
    QJsonObject g = estado.value(grupo).toObject();
    g.insert(chave, v);
    estado.insert(grupo, g);
    eq.definirEstado(QStringLiteral("ppp"), estado);
}

QJsonArray clientesPppoe(int n)
{
    QJsonArray lista;
    for (int i = 1; i <= n; ++i)
        lista.append(QJsonObject{{QStringLiteral("id"), i},
                                 {QStringLiteral("name"), QStringLiteral("assinante-%1-fibra-bairro-centro").arg(i)},
                                 {QStringLiteral("interface"), QStringLiteral("em1")},
                                 {QStringLiteral("username"), QStringLiteral("cliente%1@provedor").arg(i)},
                                 {QStringLiteral("password"), QStringLiteral("x")},
                                 {QStringLiteral("service_name"), QString()},
                                 {QStringLiteral("mtu"), 1492},
                                 {QStringLiteral("mru"), 1492},
                                 {QStringLiteral("use_peer_dns"), true},
                                 {QStringLiteral("add_default_route"), i == 1},
                                 {QStringLiteral("auto_reconnect"), true},
                                 {QStringLiteral("status"), QStringLiteral("running")},
                                 {QStringLiteral("active_iface"), QStringLiteral("pppoe%1").arg(i)},
                                 {QStringLiteral("conectado"), true}});
    return lista;
}

// Puts every strip of the PPP screen on the path to `aba`; the last change
// is announced, so the page shown reads as a user's click would make it.
std::function<void(Tela*)> irParaAbaPpp(const QStringList& caminho)
{
    return [caminho](Tela* tela) {
        const QList<Abas*> faixas = tela->findChildren<Abas*>();
        for (const QString& id : caminho)
            for (Abas* a : faixas) {
                const bool ultima = id == caminho.last();
                QSignalBlocker bloqueio(a);
                if (ultima)
                    bloqueio.unblock();
                a->mostrar(id);
            }
    };
}

} // namespace

QList<CasoGrande> casosDePpp()
{
    QList<CasoGrande> casos;
    for (const int n : {2000, 10000, 100000}) {
        CasoGrande c;
        c.nome = QStringLiteral("PPP: %1 conexões PPPoE").arg(n);
        c.tela = QStringLiteral("ppp");
        c.semear = [n](teste::EquipamentoSimulado& eq) {
            mudarGrupoPpp(eq, QStringLiteral("pppoe-cliente"), QStringLiteral("clientes"), clientesPppoe(n));
        };
        casos.append(c);
    }

    CasoGrande usuarios;
    usuarios.nome = QStringLiteral("PPP: 100 000 usuários que discam");
    usuarios.tela = QStringLiteral("ppp");
    usuarios.semear = [](teste::EquipamentoSimulado& eq) {
        QJsonArray lista;
        for (int i = 0; i < 100000; ++i)
            lista.append(QJsonObject{{QStringLiteral("id"), 100 + i},
                                     {QStringLiteral("username"), QStringLiteral("assinante%1").arg(i)},
                                     {QStringLiteral("password"), QStringLiteral("x")},
                                     {QStringLiteral("profile"), QStringLiteral("residencial")},
                                     {QStringLiteral("remote_address"), QString()},
                                     {QStringLiteral("caller_id"), QString()},
                                     {QStringLiteral("comment"), QStringLiteral("rua %1").arg(i)},
                                     {QStringLiteral("disabled"), i % 50 == 0}});
        mudarGrupoPpp(eq, QStringLiteral("pppoe-servidor"), QStringLiteral("secrets"), lista);
    };
    usuarios.agir =
        irParaAbaPpp({QStringLiteral("pppoe"), QStringLiteral("pppoe-server"), QStringLiteral("psrv-secrets")});
    casos.append(usuarios);

    CasoGrande tuneis;
    tuneis.nome = QStringLiteral("PPP: 150 túneis L2TP presos");
    tuneis.tela = QStringLiteral("ppp");
    tuneis.semear = [](teste::EquipamentoSimulado& eq) {
        QJsonArray orfaos;
        for (int i = 0; i < 150; ++i)
            orfaos.append(QStringLiteral("203.0.%1.%2").arg(i / 250).arg(i % 250));
        mudarGrupoPpp(eq, QStringLiteral("l2tp-servidor"), QStringLiteral("diagnostico"),
                      QJsonObject{{QStringLiteral("orfaos"), orfaos},
                                  {QStringLiteral("orfaos_erro"), false},
                                  {QStringLiteral("ipsec_sem_resposta"), orfaos}});
    };
    tuneis.agir = irParaAbaPpp({QStringLiteral("l2tp"), QStringLiteral("l2tp-server"), QStringLiteral("lsrv-active")});
    casos.append(tuneis);
    return casos;
}

} // namespace zuna::bancada
