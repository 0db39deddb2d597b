// The network screens with thousands of cards, VLANs, tunnels, bridges,
// addresses and routes.
#include "grandes/Casos.h"

#include "apoio/EquipamentoSimulado.h"
#include "shell/Abas.h"
#include "shell/Tela.h"

#include <QJsonArray>
#include <QJsonObject>

namespace zuna::bancada {

namespace {

const QString kModeloDeRedeGrande = QStringLiteral("/opt/zuna/bin/interface");

// Changes the network model (cards, bridges, routes) of the seed.
void mudarModelo(teste::EquipamentoSimulado& eq, const std::function<void(QJsonObject&)>& mudar)
{
    QJsonObject modelo = eq.estado(kModeloDeRedeGrande);
    mudar(modelo);
    eq.definirEstado(kModeloDeRedeGrande, modelo);
}

QString enderecoGrande(int i, int rede = 10)
{
    return QStringLiteral("%1.%2.%3.%4").arg(rede).arg((i >> 16) & 255).arg((i >> 8) & 255).arg(i & 255);
}

QString macGrande(int i)
{
    return QStringLiteral("02:00:00:%1:%2:%3")
        .arg((i >> 16) & 255, 2, 16, QLatin1Char('0'))
        .arg((i >> 8) & 255, 2, 16, QLatin1Char('0'))
        .arg(i & 255, 2, 16, QLatin1Char('0'));
}

QJsonObject cartao(const QString& nome, const QString& tipo, int i)
{
    return QJsonObject{{QStringLiteral("nome"), nome},
                       {QStringLiteral("tipo"), tipo},
                       {QStringLiteral("status"), i % 7 == 0 ? QStringLiteral("down") : QStringLiteral("active")},
                       {QStringLiteral("mac"), macGrande(i)},
                       {QStringLiteral("mtu"), 1500},
                       {QStringLiteral("descricao"), QStringLiteral("placa %1").arg(i)},
                       {QStringLiteral("ativa"), i % 7 != 0},
                       {QStringLiteral("flags"), QStringLiteral("UP,BROADCAST,RUNNING")},
                       {QStringLiteral("rx_bytes"), 1048576.0 * i},
                       {QStringLiteral("tx_bytes"), 524288.0 * i},
                       {QStringLiteral("enderecos"),
                        QJsonArray{QJsonObject{{QStringLiteral("ip"), enderecoGrande(i, 100)},
                                               {QStringLiteral("mascara"), QStringLiteral("255.255.255.0")},
                                               {QStringLiteral("primario"), true}}}}};
}

void semearPlacas(teste::EquipamentoSimulado& eq, int quantas)
{
    mudarModelo(eq, [quantas](QJsonObject& m) {
        QJsonArray placas = m.value(QStringLiteral("placas")).toArray();
        for (int i = 0; i < quantas; ++i)
            placas.append(cartao(QStringLiteral("ix%1").arg(i), QStringLiteral("ethernet"), i));
        m.insert(QStringLiteral("placas"), placas);
    });
}

void semearVlans(teste::EquipamentoSimulado& eq, int quantas)
{
    mudarModelo(eq, [quantas](QJsonObject& m) {
        QJsonArray placas = m.value(QStringLiteral("placas")).toArray();
        for (int i = 0; i < quantas; ++i) {
            const QString pai = QStringLiteral("em%1").arg(i % 3);
            const int id = 1 + i % 4094;
            QJsonObject c = cartao(QStringLiteral("%1.%2.%3").arg(pai).arg(id).arg(i), QStringLiteral("vlan"), i);
            c.insert(QStringLiteral("parent"), pai);
            c.insert(QStringLiteral("vlan_id"), id);
            c.insert(QStringLiteral("existe"), true);
            c.insert(QStringLiteral("persistida"), i % 5 != 0);
            placas.append(c);
        }
        m.insert(QStringLiteral("placas"), placas);
    });
}

void semearVxlans(teste::EquipamentoSimulado& eq, int quantos)
{
    mudarModelo(eq, [quantos](QJsonObject& m) {
        QJsonArray placas = m.value(QStringLiteral("placas")).toArray();
        for (int i = 0; i < quantos; ++i) {
            QJsonObject c = cartao(QStringLiteral("vxlan%1").arg(1000 + i), QStringLiteral("vxlan"), i);
            c.insert(QStringLiteral("vxlan"),
                     QJsonObject{{QStringLiteral("mode"), QStringLiteral("unicast")},
                                 {QStringLiteral("local"), QStringLiteral("127.0.0.1")},
                                 {QStringLiteral("remote"), enderecoGrande(i, 203)},
                                 {QStringLiteral("vni"), 1000 + i},
                                 {QStringLiteral("local_port"), 4789},
                                 {QStringLiteral("remote_port"), 4789},
                                 {QStringLiteral("ttl"), 64}});
            placas.append(c);
        }
        m.insert(QStringLiteral("placas"), placas);
    });
}

// `pontes` bridges with `porPonte` member cards each (the members exist as cards).
void semearPontes(teste::EquipamentoSimulado& eq, int pontes, int porPonte)
{
    mudarModelo(eq, [pontes, porPonte](QJsonObject& m) {
        QJsonArray placas = m.value(QStringLiteral("placas")).toArray();
        for (int p = 0; p < pontes; ++p) {
            QJsonArray membros;
            for (int k = 0; k < porPonte; ++k) {
                const int i = p * porPonte + k;
                const QString nome = QStringLiteral("tap%1").arg(i);
                placas.append(cartao(nome, QStringLiteral("ethernet"), i));
                membros.append(QJsonObject{{QStringLiteral("nome"), nome},
                                           {QStringLiteral("flags"), QStringLiteral("LEARNING,DISCOVER")}});
            }
            QJsonObject ponte = cartao(QStringLiteral("bridge%1").arg(100 + p), QStringLiteral("bridge"), p);
            ponte.insert(QStringLiteral("membros"), membros);
            placas.append(ponte);
        }
        m.insert(QStringLiteral("placas"), placas);
    });
}

// `quantos` more addresses on em0, the card the IP screen shows first.
void semearEnderecos(teste::EquipamentoSimulado& eq, int quantos)
{
    mudarModelo(eq, [quantos](QJsonObject& m) {
        QJsonArray placas = m.value(QStringLiteral("placas")).toArray();
        for (qsizetype c = 0; c < placas.size(); ++c) {
            QJsonObject placa = placas.at(c).toObject();
            if (placa.value(QStringLiteral("nome")).toString() != QLatin1String("em0"))
                continue;
            QJsonArray enderecos = placa.value(QStringLiteral("enderecos")).toArray();
            for (int i = 0; i < quantos; ++i)
                enderecos.append(QJsonObject{{QStringLiteral("ip"), enderecoGrande(i, 172)},
                                             {QStringLiteral("mascara"), QStringLiteral("255.255.255.255")},
                                             {QStringLiteral("primario"), false}});
            placa.insert(QStringLiteral("enderecos"), enderecos);
            placas[c] = placa;
        }
        m.insert(QStringLiteral("placas"), placas);
    });
}

void semearRotas(teste::EquipamentoSimulado& eq, int quantas)
{
    mudarModelo(eq, [quantas](QJsonObject& modelo) {
        QJsonArray rotas = modelo.value(QStringLiteral("rotas")).toArray();
        for (int i = 0; i < quantas; ++i)
            rotas.append(
                QJsonObject{{QStringLiteral("destino"), QStringLiteral("10.%1.%2.0/24").arg(i / 256).arg(i % 256)},
                            {QStringLiteral("gateway"), QStringLiteral("192.168.10.253")},
                            {QStringLiteral("netif"), QStringLiteral("em1")},
                            {QStringLiteral("flags"), QStringLiteral("UGS")},
                            {QStringLiteral("tipo"), QStringLiteral("estatica")},
                            {QStringLiteral("fib"), i % 4},
                            {QStringLiteral("mtu"), 0},
                            {QStringLiteral("sistema"), false},
                            {QStringLiteral("persistente"), true},
                            {QStringLiteral("ativa"), true}});
        modelo.insert(QStringLiteral("rotas"), rotas);
        modelo.insert(QStringLiteral("fib_count"), 65536);
    });
}

std::function<void(Tela*)> mostrarAbaDeRede(const QString& id)
{
    return [id](Tela* tela) {
        if (auto* abas = tela->findChild<Abas*>())
            abas->mostrar(id);
    };
}

} // namespace

QList<CasoGrande> casosDeRede()
{
    QList<CasoGrande> casos;
    for (const int n : {2000, 20000, 100000})
        casos.append({QStringLiteral("Rotas: %1 rotas").arg(n), QStringLiteral("rotas"),
                      [n](teste::EquipamentoSimulado& eq) { semearRotas(eq, n); }});
    for (const int n : {2000, 20000})
        casos.append({QStringLiteral("Interfaces: %1 placas").arg(n), QStringLiteral("interfaces"),
                      [n](teste::EquipamentoSimulado& eq) { semearPlacas(eq, n); }});
    // The dashboard's summary names every card and is read every 3 s: two
    // more readings are watched.
    casos.append({QStringLiteral("Painel: 20000 placas no resumo"), QStringLiteral("painel"),
                  [](teste::EquipamentoSimulado& eq) { semearPlacas(eq, 20000); }, [](Tela*) { deixarCorrer(6500); }});
    casos.append({QStringLiteral("Interfaces: 20000 VLANs"), QStringLiteral("interfaces"),
                  [](teste::EquipamentoSimulado& eq) { semearVlans(eq, 20000); },
                  mostrarAbaDeRede(QStringLiteral("vlans"))});
    casos.append({QStringLiteral("Interfaces: 20000 VXLANs"), QStringLiteral("interfaces"),
                  [](teste::EquipamentoSimulado& eq) { semearVxlans(eq, 20000); },
                  mostrarAbaDeRede(QStringLiteral("vxlans"))});
    casos.append({QStringLiteral("IP: 5000 endereços numa placa"), QStringLiteral("ip-config"),
                  [](teste::EquipamentoSimulado& eq) { semearEnderecos(eq, 5000); }});
    casos.append({QStringLiteral("IP: 20000 placas"), QStringLiteral("ip-config"),
                  [](teste::EquipamentoSimulado& eq) { semearPlacas(eq, 20000); }});
    casos.append({QStringLiteral("Pontes: 2000 pontes"), QStringLiteral("bridge"),
                  [](teste::EquipamentoSimulado& eq) { semearPontes(eq, 2000, 2); }});
    casos.append({QStringLiteral("Pontes: 20000 portas"), QStringLiteral("bridge"),
                  [](teste::EquipamentoSimulado& eq) { semearPontes(eq, 2000, 10); },
                  mostrarAbaDeRede(QStringLiteral("portas"))});
    return casos;
}

} // namespace zuna::bancada
