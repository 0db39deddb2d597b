// "/opt/zuna/bin/interface": the network cards. Its state is the whole
// network model (ModeloDeRede.h), which the ip, ponte and rotas tools share.
//
// Verbs: "listar"; "ativar <placa>", "desativar <placa>";
// "vlan-listar", "vlan-criar <id> <pai>" (the new card is named "<pai>.<id>"),
// "vlan-remover <nome>"; "vxlan-listar", "vxlan-criar key=value..." (vni,
// local, remote or group, and optionally parent, lport, rport, mtu, ttl; the
// new card is the first free "vxlanN"), "vxlan-remover <nome>".
// Refusals: "nao_encontrada" (unknown card, VLAN or tunnel), "argumento"
// (words missing or malformed, an unknown key), "existe" (a tag already on
// that parent, a VNI in use).

#include "simulador/Ferramenta.h"
#include "simulador/ferramentas/network/ModeloDeRede.h"

#include <QJsonArray>
#include <QMap>
#include <QStringList>

namespace zuna::sim {
namespace {

Resposta semPlaca()
{
    return falha(QStringLiteral("Informe a placa."), QStringLiteral("argumento"));
}

// The named keys of a card, and its primary address with prefix under "ip".
QJsonObject comEndereco(const QJsonObject& placa, std::initializer_list<const char*> chaves)
{
    QJsonObject o;
    for (const char* chave : chaves)
        o.insert(QLatin1String(chave), placa.value(QLatin1String(chave)));
    o.insert(QStringLiteral("ip"), rede::placaListada(placa).value(QLatin1String("ip_cidr")));
    return o;
}

Ferramenta::Manipulador removerDoTipo(const QString& tipo)
{
    return [tipo](const Pedido& p, QJsonObject& modelo) {
        const QString nome = p.argumento(0);
        const int i = rede::indiceDaPlaca(modelo, nome);
        QJsonArray placas = modelo.value(QLatin1String("placas")).toArray();
        if (i < 0 || placas.at(i).toObject().value(QLatin1String("tipo")).toString() != tipo)
            return falha(QStringLiteral("%1 não é uma %2 deste equipamento.").arg(nome, tipo.toUpper()),
                         QStringLiteral("nao_encontrada"));
        placas.removeAt(i);
        modelo.insert(QLatin1String("placas"), placas);
        return ok({{QStringLiteral("mensagem"), QStringLiteral("%1 removida.").arg(nome)}});
    };
}

Resposta criarVxlan(const Pedido& p, QJsonObject& modelo)
{
    static const QStringList conhecidas{"vni", "local", "remote", "group", "parent", "lport", "rport", "mtu", "ttl"};
    QMap<QString, QString> valores;
    for (const QString& palavra : p.argumentos) {
        const qsizetype igual = palavra.indexOf(QLatin1Char('='));
        const QString chave = igual < 0 ? palavra : palavra.left(igual);
        if (igual < 0 || !conhecidas.contains(chave))
            return falha(QStringLiteral("Opção desconhecida: %1.").arg(palavra), QStringLiteral("argumento"));
        valores.insert(chave, palavra.mid(igual + 1));
    }
    bool numero = false;
    const int vni = valores.value(QStringLiteral("vni")).toInt(&numero);
    if (!valores.contains(QStringLiteral("vni")) || !numero || vni < 1)
        return falha(QStringLiteral("Informe o vni."), QStringLiteral("argumento"));
    if (!valores.contains(QStringLiteral("local")))
        return falha(QStringLiteral("Informe o endereço local."), QStringLiteral("argumento"));
    const bool grupo = valores.contains(QStringLiteral("group"));
    const QString remoto = valores.value(grupo ? QStringLiteral("group") : QStringLiteral("remote"));
    if (remoto.isEmpty())
        return falha(QStringLiteral("Informe o endereço remoto ou o grupo."), QStringLiteral("argumento"));
    const QString pai = valores.value(QStringLiteral("parent"));
    if (!pai.isEmpty() && rede::indiceDaPlaca(modelo, pai) < 0)
        return rede::placaDesconhecida(pai);
    int n = 0;
    for (const QJsonValue& v : modelo.value(QLatin1String("placas")).toArray()) {
        const QJsonObject c = v.toObject();
        if (c.value(QLatin1String("vxlan")).toObject().value(QLatin1String("vni")).toInt() == vni)
            return falha(QStringLiteral("O VNI %1 já está em uso em %2.")
                             .arg(QString::number(vni), c.value(QLatin1String("nome")).toString()),
                         QStringLiteral("existe"));
    }
    while (rede::indiceDaPlaca(modelo, QStringLiteral("vxlan%1").arg(n)) >= 0)
        ++n;
    const QString nome = QStringLiteral("vxlan%1").arg(n);
    const int mtu = valores.value(QStringLiteral("mtu")).toInt();
    rede::gravarPlaca(modelo, QJsonObject{
        {QStringLiteral("nome"), nome}, {QStringLiteral("tipo"), QStringLiteral("vxlan")},
        {QStringLiteral("status"), QStringLiteral("active")},
        {QStringLiteral("mac"), QStringLiteral("02:5a:7e:00:01:%1").arg(n, 2, 10, QLatin1Char('0'))},
        {QStringLiteral("mtu"), mtu > 0 ? mtu : 1450}, {QStringLiteral("descricao"), QString()},
        {QStringLiteral("ativa"), true}, {QStringLiteral("flags"), QStringLiteral("UP,BROADCAST,RUNNING")},
        {QStringLiteral("parent"), pai}, {QStringLiteral("vlan_id"), 0},
        {QStringLiteral("rx_bytes"), 0}, {QStringLiteral("tx_bytes"), 0},
        {QStringLiteral("rx_packets"), 0}, {QStringLiteral("tx_packets"), 0},
        {QStringLiteral("vxlan"), QJsonObject{
            {QStringLiteral("mode"), grupo ? QStringLiteral("multicast") : QStringLiteral("unicast")},
            {QStringLiteral("local"), valores.value(QStringLiteral("local"))},
            {QStringLiteral("remote"), remoto}, {QStringLiteral("vni"), vni},
            {QStringLiteral("local_port"), valores.value(QStringLiteral("lport")).toInt()},
            {QStringLiteral("remote_port"), valores.value(QStringLiteral("rport")).toInt()},
            {QStringLiteral("ttl"), valores.value(QStringLiteral("ttl")).toInt()}}},
        {QStringLiteral("enderecos"), QJsonArray()}});
    return ok({{QStringLiteral("mensagem"), QStringLiteral("Túnel %1 criado.").arg(nome)}});
}

class Interface : public Ferramenta {
public:
    Interface() : Ferramenta(rede::kFerramentaDoModelo, rede::textoDaSemente())
    {
        verboDeLeitura(QStringLiteral("listar"), [](const Pedido&, QJsonObject& modelo) {
            QJsonArray lista;
            for (const QJsonValue& v : modelo.value(QLatin1String("placas")).toArray()) {
                if (v.toObject().value(QLatin1String("existe")).toBool(true))
                    lista.append(rede::placaListada(v.toObject()));
            }
            return ok({{QStringLiteral("interfaces"), lista}});
        });

        const auto ligar = [](bool ativa) {
            return [ativa](const Pedido& p, QJsonObject& modelo) {
                const QString nome = p.argumento(0);
                if (nome.isEmpty())
                    return semPlaca();
                QJsonObject placa = rede::placa(modelo, nome);
                if (placa.isEmpty())
                    return rede::placaDesconhecida(nome);
                placa.insert(QLatin1String("ativa"), ativa);
                placa.insert(QLatin1String("status"), ativa ? QStringLiteral("active") : QStringLiteral("down"));
                rede::gravarPlaca(modelo, placa);
                return ok({{QStringLiteral("mensagem"),
                            ativa ? QStringLiteral("Placa %1 ativada.").arg(nome)
                                  : QStringLiteral("Placa %1 desativada.").arg(nome)}});
            };
        };
        verboDeAlteracao(QStringLiteral("ativar"), ligar(true));
        verboDeAlteracao(QStringLiteral("desativar"), ligar(false));

        verboDeLeitura(QStringLiteral("vlan-listar"), [](const Pedido&, QJsonObject& modelo) {
            QJsonArray vlans;
            for (const QJsonValue& v : modelo.value(QLatin1String("placas")).toArray()) {
                const QJsonObject c = v.toObject();
                if (c.value(QLatin1String("tipo")).toString() != QLatin1String("vlan"))
                    continue;
                QJsonObject o = comEndereco(c, {"nome", "status", "mac", "parent", "vlan_id", "mtu"});
                for (const char* chave : {"existe", "persistida"}) {
                    if (c.contains(QLatin1String(chave)))
                        o.insert(QLatin1String(chave), c.value(QLatin1String(chave)));
                }
                vlans.append(o);
            }
            return ok({{QStringLiteral("vlans"), vlans}});
        });
        verboDeAlteracao(QStringLiteral("vlan-criar"), [](const Pedido& p, QJsonObject& modelo) {
            bool numero = false;
            const int id = p.argumento(0).toInt(&numero);
            const QString pai = p.argumento(1);
            if (!numero || id < 1 || id > 4094)
                return falha(QStringLiteral("Número de VLAN inválido: %1.").arg(p.argumento(0)),
                             QStringLiteral("argumento"));
            const QJsonObject placaPai = rede::placa(modelo, pai);
            if (placaPai.isEmpty() || pai.isEmpty())
                return rede::placaDesconhecida(pai);
            for (const QJsonValue& v : modelo.value(QLatin1String("placas")).toArray()) {
                const QJsonObject c = v.toObject();
                if (c.value(QLatin1String("vlan_id")).toInt() == id && c.value(QLatin1String("parent")).toString() == pai)
                    return falha(QStringLiteral("A VLAN %1 já existe em %2.").arg(QString::number(id), pai),
                                 QStringLiteral("existe"));
            }
            const QString nome = QStringLiteral("%1.%2").arg(pai, QString::number(id));
            rede::gravarPlaca(modelo, QJsonObject{
                {QStringLiteral("nome"), nome}, {QStringLiteral("tipo"), QStringLiteral("vlan")},
                {QStringLiteral("status"), QStringLiteral("active")},
                {QStringLiteral("mac"), placaPai.value(QLatin1String("mac"))},
                {QStringLiteral("mtu"), 1500}, {QStringLiteral("descricao"), QString()},
                {QStringLiteral("ativa"), true}, {QStringLiteral("flags"), QStringLiteral("UP,BROADCAST,RUNNING")},
                {QStringLiteral("parent"), pai}, {QStringLiteral("vlan_id"), id},
                {QStringLiteral("rx_bytes"), 0}, {QStringLiteral("tx_bytes"), 0},
                {QStringLiteral("rx_packets"), 0}, {QStringLiteral("tx_packets"), 0},
                {QStringLiteral("existe"), true}, {QStringLiteral("persistida"), true},
                {QStringLiteral("enderecos"), QJsonArray()}});
            return ok({{QStringLiteral("mensagem"), QStringLiteral("VLAN %1 criada em %2.").arg(nome, pai)}});
        });
        verboDeAlteracao(QStringLiteral("vlan-remover"), removerDoTipo(QStringLiteral("vlan")));

        verboDeLeitura(QStringLiteral("vxlan-listar"), [](const Pedido&, QJsonObject& modelo) {
            QJsonArray vxlans;
            for (const QJsonValue& v : modelo.value(QLatin1String("placas")).toArray()) {
                const QJsonObject c = v.toObject();
                if (c.value(QLatin1String("tipo")).toString() != QLatin1String("vxlan"))
                    continue;
                QJsonObject o = comEndereco(c, {"nome", "status", "mac", "parent", "mtu"});
                const QJsonObject t = c.value(QLatin1String("vxlan")).toObject();
                for (const char* chave : {"mode", "local", "remote", "vni", "local_port", "remote_port"})
                    o.insert(QLatin1String(chave), t.value(QLatin1String(chave)));
                vxlans.append(o);
            }
            return ok({{QStringLiteral("vxlans"), vxlans}});
        });
        verboDeAlteracao(QStringLiteral("vxlan-criar"), criarVxlan);
        verboDeAlteracao(QStringLiteral("vxlan-remover"), removerDoTipo(QStringLiteral("vxlan")));
    }
};

} // namespace
ZUNA_FABRICA_DE_FERRAMENTA(Interface)
} // namespace zuna::sim
