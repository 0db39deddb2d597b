// The PPP area's large cases: every list of the screen by the thousand —
// dial-out connections (PPPoE and L2TP), the two servers' pools, profiles,
// dial-in users and sessions, the PPPoE servers and stuck L2TP tunnels.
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

QJsonArray clientesL2tp(int n)
{
    QJsonArray lista;
    for (int i = 1; i <= n; ++i)
        lista.append(
            QJsonObject{{QStringLiteral("id"), i},
                        {QStringLiteral("name"), QStringLiteral("vpn-filial-%1-regiao-sul").arg(i)},
                        {QStringLiteral("server"), QStringLiteral("vpn%1.matriz.example").arg(i)},
                        {QStringLiteral("username"), QStringLiteral("filial%1").arg(i)},
                        {QStringLiteral("password"), QStringLiteral("x")},
                        {QStringLiteral("ipsec_secret"), i % 3 == 0 ? QString() : QStringLiteral("s")},
                        {QStringLiteral("route_default"), false},
                        {QStringLiteral("status"), i % 2 ? QStringLiteral("running") : QStringLiteral("stopped")},
                        {QStringLiteral("active_iface"), i % 2 ? QStringLiteral("ppp%1").arg(i) : QString()}});
    return lista;
}

QJsonArray pools(int n)
{
    QJsonArray lista;
    for (int i = 0; i < n; ++i)
        lista.append(
            QJsonObject{{QStringLiteral("id"), 10 + i},
                        {QStringLiteral("name"), QStringLiteral("faixa-%1").arg(i)},
                        {QStringLiteral("range_start"), QStringLiteral("10.%1.%2.10").arg(i / 250).arg(i % 250)},
                        {QStringLiteral("range_end"), QStringLiteral("10.%1.%2.250").arg(i / 250).arg(i % 250)},
                        {QStringLiteral("comment"), QStringLiteral("bairro %1").arg(i)}});
    return lista;
}

QJsonArray perfis(int n)
{
    QJsonArray lista;
    for (int i = 0; i < n; ++i)
        lista.append(QJsonObject{{QStringLiteral("id"), 10 + i},
                                 {QStringLiteral("name"), QStringLiteral("plano-%1").arg(i)},
                                 {QStringLiteral("local_address"), QStringLiteral("10.10.0.1")},
                                 // Every tenth names a pool that is not there: its row warns.
                                 {QStringLiteral("remote_address_pool"),
                                  i % 10 ? QStringLiteral("faixa-%1").arg(i) : QStringLiteral("sumiu-%1").arg(i)},
                                 {QStringLiteral("dns_primary"), QStringLiteral("1.1.1.1")},
                                 {QStringLiteral("dns_secondary"), QStringLiteral("8.8.8.8")},
                                 {QStringLiteral("rate_limit_up"), QStringLiteral("10M")},
                                 {QStringLiteral("rate_limit_down"), QStringLiteral("50M")},
                                 {QStringLiteral("session_timeout"), 0},
                                 {QStringLiteral("idle_timeout"), 600},
                                 {QStringLiteral("comment"), i % 4 ? QString() : QStringLiteral("plano antigo")}});
    return lista;
}

QJsonArray usuariosQueDiscam(int n, const QString& perfil)
{
    QJsonArray lista;
    for (int i = 0; i < n; ++i)
        lista.append(QJsonObject{{QStringLiteral("id"), 100 + i},
                                 {QStringLiteral("username"), QStringLiteral("assinante%1").arg(i)},
                                 {QStringLiteral("password"), QStringLiteral("x")},
                                 {QStringLiteral("profile"), i % 7 ? perfil : QStringLiteral("promocao")},
                                 {QStringLiteral("remote_address"), QString()},
                                 {QStringLiteral("caller_id"), QString()},
                                 {QStringLiteral("comment"), QStringLiteral("rua %1").arg(i)},
                                 {QStringLiteral("disabled"), i % 50 == 0}});
    return lista;
}

QJsonArray sessoes(int n, const QString& prefixo)
{
    QJsonArray lista;
    for (int i = 0; i < n; ++i)
        lista.append(QJsonObject{
            {QStringLiteral("ip"), QStringLiteral("10.%1.%2.%3").arg(i / 62500).arg(i / 250 % 250).arg(i % 250)},
            {QStringLiteral("usuario"), QStringLiteral("%1%2").arg(prefixo).arg(i)},
            {QStringLiteral("bundle"), QStringLiteral("B-%1").arg(i)},
            {QStringLiteral("from"), QStringLiteral("198.51.%1.%2").arg(i / 250 % 250).arg(i % 250)},
            {QStringLiteral("mac"),
             QStringLiteral("00:1a:2b:%1:%2:%3")
                 .arg(i >> 16 & 0xff, 2, 16, QLatin1Char('0'))
                 .arg(i >> 8 & 0xff, 2, 16, QLatin1Char('0'))
                 .arg(i & 0xff, 2, 16, QLatin1Char('0'))},
            {QStringLiteral("interface"), QStringLiteral("ng%1").arg(i)},
            {QStringLiteral("link"), QStringLiteral("L-%1").arg(i)},
            {QStringLiteral("uptime"), 60 + i}});
    return lista;
}

// PPPoE servers on `n` cards; the first is "em1" (the seed's), so its
// sessions are the ones read.
QJsonArray servidoresPppoe(int n)
{
    QJsonArray lista;
    for (int i = 0; i < n; ++i)
        lista.append(
            QJsonObject{{QStringLiteral("interface"), i == 0 ? QStringLiteral("em1") : QStringLiteral("vlan%1").arg(i)},
                        {QStringLiteral("enabled"), i % 5 != 0 || i == 0},
                        {QStringLiteral("service_name"), QStringLiteral("bairro-%1").arg(i)},
                        {QStringLiteral("ac_name"), QStringLiteral("zuna-ac")},
                        {QStringLiteral("default_profile"), QStringLiteral("residencial")},
                        {QStringLiteral("max_sessions"), 200},
                        {QStringLiteral("mtu"), 1480},
                        {QStringLiteral("mru"), 1480},
                        {QStringLiteral("mrru"), 0},
                        {QStringLiteral("auth_pap"), false},
                        {QStringLiteral("auth_chap"), i % 9 != 0 || i == 0},
                        {QStringLiteral("auth_mschap"), true},
                        {QStringLiteral("keepalive"), 30},
                        {QStringLiteral("dns_primary"), QStringLiteral("1.1.1.1")},
                        {QStringLiteral("dns_secondary"), QString()},
                        {QStringLiteral("one_session_per_user"), true},
                        {QStringLiteral("proxy_arp"), false},
                        {QStringLiteral("tcp_mss_fix"), true},
                        {QStringLiteral("console_port"), 0}});
    return lista;
}

// Puts every strip of the PPP screen on the path to `aba` as a user's clicks
// do: the page left is left (and lets go of its long list), the page shown
// reads. A tab already shown read when the screen was opened.
std::function<void(Tela*)> irParaAbaPpp(const QStringList& caminho)
{
    return [caminho](Tela* tela) {
        const QList<Abas*> faixas = tela->findChildren<Abas*>();
        for (const QString& id : caminho)
            for (Abas* a : faixas)
                a->mostrar(id);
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

    CasoGrande l2tp;
    l2tp.nome = QStringLiteral("PPP: 100 000 conexões L2TP");
    l2tp.tela = QStringLiteral("ppp");
    l2tp.semear = [](teste::EquipamentoSimulado& eq) {
        mudarGrupoPpp(eq, QStringLiteral("l2tp-cliente"), QStringLiteral("clientes"), clientesL2tp(100000));
    };
    l2tp.agir = irParaAbaPpp({QStringLiteral("l2tp"), QStringLiteral("l2tp-client")});
    casos.append(l2tp);

    // The two servers' sub-tabs: each list at 100 000 in its family.
    struct Aba {
        const char* familia; // "pppoe" or "l2tp"
        const char* id;      // the sub-tab
        const char* nome;    // what the case says it lists
    };
    const Aba abas[] = {
        {"pppoe", "psrv-profiles", "100 000 perfis PPPoE"},
        {"pppoe", "psrv-pools", "100 000 faixas PPPoE"},
        {"pppoe", "psrv-active", "100 000 conexões ao servidor PPPoE"},
        {"l2tp", "lsrv-config", "100 000 perfis L2TP na configuração"},
        {"l2tp", "lsrv-profiles", "100 000 perfis L2TP"},
        {"l2tp", "lsrv-secrets", "100 000 usuários que discam (L2TP)"},
        {"l2tp", "lsrv-pools", "100 000 faixas L2TP"},
        {"l2tp", "lsrv-active", "100 000 conexões ao servidor L2TP"},
    };
    for (const Aba& a : abas) {
        const bool pppoe = QLatin1String(a.familia) == QLatin1String("pppoe");
        const QString id = QString::fromLatin1(a.id);
        CasoGrande c;
        c.nome = QStringLiteral("PPP: %1").arg(QString::fromUtf8(a.nome));
        c.tela = QStringLiteral("ppp");
        c.semear = [pppoe, id](teste::EquipamentoSimulado& eq) {
            const QString grupo = pppoe ? QStringLiteral("pppoe-servidor") : QStringLiteral("l2tp-servidor");
            constexpr int n = 100000;
            if (id.endsWith(QLatin1String("profiles")) || id.endsWith(QLatin1String("config"))) {
                mudarGrupoPpp(eq, grupo, QStringLiteral("pools"), pools(n));
                mudarGrupoPpp(eq, grupo, QStringLiteral("profiles"), perfis(n));
            } else if (id.endsWith(QLatin1String("secrets"))) {
                mudarGrupoPpp(eq, grupo, QStringLiteral("profiles"), perfis(2000));
                mudarGrupoPpp(eq, grupo, QStringLiteral("secrets"), usuariosQueDiscam(n, QStringLiteral("plano-1")));
            } else if (id.endsWith(QLatin1String("pools"))) {
                mudarGrupoPpp(eq, grupo, QStringLiteral("pools"), pools(n));
            } else if (pppoe) {
                mudarGrupoPpp(eq, grupo, QStringLiteral("sessions"),
                              QJsonObject{{QStringLiteral("em1"), sessoes(n, QStringLiteral("cliente"))}});
            } else {
                mudarGrupoPpp(eq, grupo, QStringLiteral("sessions"), sessoes(n, QStringLiteral("remoto")));
            }
        };
        c.agir = irParaAbaPpp({QString::fromLatin1(a.familia),
                               pppoe ? QStringLiteral("pppoe-server") : QStringLiteral("l2tp-server"), id});
        casos.append(c);
    }

    CasoGrande servidores;
    servidores.nome = QStringLiteral("PPP: 5 000 servidores PPPoE");
    servidores.tela = QStringLiteral("ppp");
    servidores.semear = [](teste::EquipamentoSimulado& eq) {
        mudarGrupoPpp(eq, QStringLiteral("pppoe-servidor"), QStringLiteral("servers"), servidoresPppoe(5000));
    };
    servidores.agir =
        irParaAbaPpp({QStringLiteral("pppoe"), QStringLiteral("pppoe-server"), QStringLiteral("psrv-servers")});
    casos.append(servidores);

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
