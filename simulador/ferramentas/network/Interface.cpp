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

const QStringList kMidiasComuns{"autoselect", "1000baseT", "100baseTX", "10baseT/UTP"};

bool ehDoTipo(const QJsonObject& placa, const char* tipo)
{
    return placa.value(QLatin1String("tipo")).toString() == QLatin1String(tipo);
}

Resposta config(const Pedido& p, QJsonObject& modelo)
{
    const QJsonObject c = rede::placa(modelo, p.argumento(0));
    if (c.isEmpty())
        return rede::placaDesconhecida(p.argumento(0));
    const bool vlan = ehDoTipo(c, "vlan");
    const bool fisica = ehDoTipo(c, "ethernet");
    QJsonArray pais;
    if (vlan) {
        for (const QJsonValue& v : modelo.value(QLatin1String("placas")).toArray()) {
            if (ehDoTipo(v.toObject(), "ethernet"))
                pais.append(v.toObject().value(QLatin1String("nome")));
        }
    }
    QJsonArray midias;
    if (fisica)
        midias = c.contains(QLatin1String("midias_disponiveis"))
                     ? c.value(QLatin1String("midias_disponiveis")).toArray()
                     : QJsonArray::fromStringList(kMidiasComuns);
    return ok({{QStringLiteral("is_vlan"), vlan},
               {QStringLiteral("is_fisica"), fisica},
               {QStringLiteral("midias_disponiveis"), midias},
               {QStringLiteral("parents_disponiveis"), pais},
               {QStringLiteral("atual"),
                QJsonObject{{QStringLiteral("nome"), c.value(QLatin1String("nome"))},
                            {QStringLiteral("descricao"), c.value(QLatin1String("descricao"))},
                            {QStringLiteral("mtu"), c.value(QLatin1String("mtu"))},
                            {QStringLiteral("mac"), c.value(QLatin1String("mac"))},
                            {QStringLiteral("media"), c.value(QLatin1String("midia")).toString(
                                                          fisica ? QStringLiteral("autoselect") : QString())},
                            {QStringLiteral("media_opcoes"), c.value(QLatin1String("midia_opcoes")).toString()},
                            {QStringLiteral("promiscuo"), c.value(QLatin1String("promiscuo")).toBool()},
                            {QStringLiteral("vlan_id"), c.value(QLatin1String("vlan_id"))},
                            {QStringLiteral("parent"), c.value(QLatin1String("parent"))},
                            {QStringLiteral("flags"), c.value(QLatin1String("flags"))},
                            {QStringLiteral("status"), c.value(QLatin1String("status"))}}}});
}

Resposta detalhes(const Pedido& p, QJsonObject& modelo)
{
    const QJsonObject c = rede::placa(modelo, p.argumento(0));
    if (c.isEmpty())
        return rede::placaDesconhecida(p.argumento(0));
    const QJsonObject listada = rede::placaListada(c);
    const QString midia = c.value(QLatin1String("midia")).toString(QStringLiteral("autoselect"));
    QJsonObject dados{
        {QStringLiteral("config"),
         QJsonObject{{QStringLiteral("estado"), c.value(QLatin1String("status"))},
                     {QStringLiteral("mac"), c.value(QLatin1String("mac"))},
                     {QStringLiteral("ip"), listada.value(QLatin1String("ip_primario"))},
                     {QStringLiteral("mascara"), rede::mascaraDoPrefixo(listada.value(QLatin1String("cidr")).toInt())},
                     {QStringLiteral("velocidade"), ehDoTipo(c, "ethernet") ? midia : QString()},
                     {QStringLiteral("conexao"), c.value(QLatin1String("status")).toString() == QLatin1String("active")}}},
        {QStringLiteral("estatisticas"),
         QJsonObject{{QStringLiteral("pacotes_recebidos"), c.value(QLatin1String("rx_packets"))},
                     {QStringLiteral("erros_entrada"), 0},
                     {QStringLiteral("pacotes_enviados"), c.value(QLatin1String("tx_packets"))},
                     {QStringLiteral("erros_saida"), 0},
                     {QStringLiteral("colisoes"), 0},
                     {QStringLiteral("rx_bytes"), c.value(QLatin1String("rx_bytes"))},
                     {QStringLiteral("tx_bytes"), c.value(QLatin1String("tx_bytes"))}}}};
    if (listada.value(QLatin1String("ip_primario")).toString().isEmpty()) {
        QJsonObject semEndereco = dados.value(QLatin1String("config")).toObject();
        semEndereco.remove(QLatin1String("ip"));
        semEndereco.remove(QLatin1String("mascara"));
        dados.insert(QStringLiteral("config"), semEndereco);
    }
    if (c.contains(QLatin1String("hardware")))
        dados.insert(QStringLiteral("hardware"), c.value(QLatin1String("hardware")));
    return ok(dados);
}

// A change of one key of a card: `ajustar` checks the word and changes the card.
Ferramenta::Manipulador ajuste(const std::function<Resposta(const Pedido&, QJsonObject& placa)>& ajustar)
{
    return [ajustar](const Pedido& p, QJsonObject& modelo) {
        if (p.argumentos.size() < 2)
            return falha(QStringLiteral("Faltam argumentos."), QStringLiteral("argumento"));
        QJsonObject c = rede::placa(modelo, p.argumento(0));
        if (c.isEmpty())
            return rede::placaDesconhecida(p.argumento(0));
        Resposta r = ajustar(p, c);
        if (r.status == 0)
            rede::gravarPlaca(modelo, c);
        return r;
    };
}

// Every place the model names a card by: VLAN parents, bridge members, route cards.
void trocarReferencias(QJsonObject& modelo, const QString& antigo, const QString& novo)
{
    QJsonArray placas = modelo.value(QLatin1String("placas")).toArray();
    for (int i = 0; i < placas.size(); ++i) {
        QJsonObject c = placas.at(i).toObject();
        if (c.value(QLatin1String("nome")).toString() == antigo)
            c.insert(QLatin1String("nome"), novo);
        if (c.value(QLatin1String("parent")).toString() == antigo)
            c.insert(QLatin1String("parent"), novo);
        QJsonArray membros = c.value(QLatin1String("membros")).toArray();
        for (int m = 0; m < membros.size(); ++m) {
            QJsonObject membro = membros.at(m).toObject();
            if (membro.value(QLatin1String("nome")).toString() == antigo) {
                membro.insert(QLatin1String("nome"), novo);
                membros.replace(m, membro);
            }
        }
        if (c.contains(QLatin1String("membros")))
            c.insert(QLatin1String("membros"), membros);
        placas.replace(i, c);
    }
    modelo.insert(QLatin1String("placas"), placas);
    QJsonArray rotas = modelo.value(QLatin1String("rotas")).toArray();
    for (int i = 0; i < rotas.size(); ++i) {
        QJsonObject r = rotas.at(i).toObject();
        if (r.value(QLatin1String("netif")).toString() == antigo) {
            r.insert(QLatin1String("netif"), novo);
            rotas.replace(i, r);
        }
    }
    if (modelo.contains(QLatin1String("rotas")))
        modelo.insert(QLatin1String("rotas"), rotas);
}

Resposta mensagemDe(const QString& texto)
{
    return ok({{QStringLiteral("mensagem"), texto}});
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

        verboDeLeitura(QStringLiteral("config"), config);
        verboDeLeitura(QStringLiteral("detalhes"), detalhes);
        verboDeAlteracao(QStringLiteral("descricao"), ajuste([](const Pedido& p, QJsonObject& c) {
            c.insert(QLatin1String("descricao"), p.argumento(1));
            return mensagemDe(QStringLiteral("Descrição de %1 salva.").arg(p.argumento(0)));
        }));
        verboDeAlteracao(QStringLiteral("mtu"), ajuste([](const Pedido& p, QJsonObject& c) {
            bool numero = false;
            const int mtu = p.argumento(1).toInt(&numero);
            if (!numero || mtu < 68 || mtu > 16384)
                return falha(QStringLiteral("MTU inválido: %1.").arg(p.argumento(1)), QStringLiteral("argumento"));
            c.insert(QLatin1String("mtu"), mtu);
            return mensagemDe(QStringLiteral("MTU de %1 agora é %2.").arg(p.argumento(0), p.argumento(1)));
        }));
        verboDeAlteracao(QStringLiteral("mac"), ajuste([](const Pedido& p, QJsonObject& c) {
            c.insert(QLatin1String("mac"), p.argumento(1).toLower());
            return mensagemDe(QStringLiteral("Endereço físico de %1 trocado.").arg(p.argumento(0)));
        }));
        verboDeAlteracao(QStringLiteral("media"), ajuste([](const Pedido& p, QJsonObject& c) {
            c.insert(QLatin1String("midia"), p.argumento(1));
            c.insert(QLatin1String("midia_opcoes"), p.argumento(2));
            return mensagemDe(QStringLiteral("Velocidade de %1: %2.").arg(p.argumento(0), p.argumento(1)));
        }));
        verboDeAlteracao(QStringLiteral("promiscuo"), ajuste([](const Pedido& p, QJsonObject& c) {
            if (p.argumento(1) != QLatin1String("on") && p.argumento(1) != QLatin1String("off"))
                return falha(QStringLiteral("Use on ou off."), QStringLiteral("argumento"));
            c.insert(QLatin1String("promiscuo"), p.argumento(1) == QLatin1String("on"));
            return mensagemDe(QStringLiteral("Modo promíscuo de %1: %2.").arg(p.argumento(0), p.argumento(1)));
        }));
        verboDeAlteracao(QStringLiteral("vlan-reconfig"), [](const Pedido& p, QJsonObject& modelo) {
            QJsonObject c = rede::placa(modelo, p.argumento(0));
            if (!ehDoTipo(c, "vlan"))
                return falha(QStringLiteral("%1 não é uma VLAN deste equipamento.").arg(p.argumento(0)),
                             QStringLiteral("nao_encontrada"));
            bool numero = false;
            const int id = p.argumento(1).toInt(&numero);
            if (!numero || id < 1 || id > 4094)
                return falha(QStringLiteral("Número de VLAN inválido: %1.").arg(p.argumento(1)),
                             QStringLiteral("argumento"));
            if (rede::indiceDaPlaca(modelo, p.argumento(2)) < 0 || p.argumento(2).isEmpty())
                return rede::placaDesconhecida(p.argumento(2));
            c.insert(QLatin1String("vlan_id"), id);
            c.insert(QLatin1String("parent"), p.argumento(2));
            rede::gravarPlaca(modelo, c);
            return mensagemDe(QStringLiteral("%1 agora é a VLAN %2 em %3.")
                                  .arg(p.argumento(0), p.argumento(1), p.argumento(2)));
        });
        verboDeAlteracao(QStringLiteral("renomear"), [](const Pedido& p, QJsonObject& modelo) {
            const QString antigo = p.argumento(0);
            const QString novo = p.argumento(1);
            if (rede::indiceDaPlaca(modelo, antigo) < 0)
                return rede::placaDesconhecida(antigo);
            if (novo.isEmpty() || novo.startsWith(QLatin1Char('-')))
                return falha(QStringLiteral("Nome inválido: %1.").arg(novo), QStringLiteral("argumento"));
            if (rede::indiceDaPlaca(modelo, novo) >= 0)
                return falha(QStringLiteral("Já existe uma placa chamada %1.").arg(novo), QStringLiteral("existe"));
            trocarReferencias(modelo, antigo, novo);
            return mensagemDe(QStringLiteral("%1 agora se chama %2.").arg(antigo, novo));
        });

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
