#include "network/Enderecos.h"

#include "core/Comando.h"
#include "core/Leitura.h"

#include <QJsonArray>

namespace zuna::dominio::ip {

namespace le = zuna::dominio::leitura;

namespace {

const QString kFerramentaIp = QStringLiteral("/opt/zuna/bin/ip");

void despachar(const QObject* contexto, const QString& verbo, const QStringList& palavras, AoAlterar aoTerminar,
               const QString& textoDeSucesso)
{
    pedirAlteracao(comando::montarVarios(kFerramentaIp, verbo, palavras), contexto, std::move(aoTerminar),
                   textoDeSucesso);
}

void lerOpcao(const QJsonObject& opcoes, const char* chave, bool& destino)
{
    const QJsonValue v = le::valor(opcoes, chave);
    if (v.isDouble())
        destino = le::inteiro(v) != 0;
    else
        destino = le::booleano(opcoes, chave, destino);
}

QString umOuZero(bool valor)
{
    return valor ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

Enderecos lerEnderecos(const QJsonObject& dados)
{
    Enderecos r;
    bool eLista = false;
    const QJsonArray lista = le::lista(dados, {"enderecos", "ip"}, &eLista);
    if (!eLista || le::booleanoIlegivel(dados, "dhcp"))
        return r;
    r.interface = le::texto(dados, "interface");
    r.dhcp = le::booleano(dados, "dhcp");
    const QJsonObject opcoes = le::objeto(dados, "dhcp_opcoes");
    lerOpcao(opcoes, "dns", r.opcoesDhcp.dns);
    lerOpcao(opcoes, "rota", r.opcoesDhcp.rota);
    lerOpcao(opcoes, "manter", r.opcoesDhcp.manter);
    le::ContagemDaLista contagem;
    for (const QJsonValue& v : lista) {
        const QJsonObject o = v.toObject();
        Endereco e;
        e.ip = le::texto(o, "ip");
        contagem.contar(!e.ip.isEmpty());
        if (e.ip.isEmpty())
            continue;
        e.mascara = le::texto(o, "mascara");
        e.cidr = le::inteiro(o, "cidr");
        e.primario = le::booleano(o, "primario");
        r.enderecos.append(e);
    }
    r.ilegiveis = contagem.ilegiveis;
    r.valido = !contagem.nenhumLegivel();
    return r;
}

void pedirEnderecos(const QObject* contexto, const QString& placa, AoLer<Enderecos> aoTerminar)
{
    // A card with thousands of addresses takes long to read: that runs off the GUI thread.
    pedirLeituraEmSegundoPlano<Enderecos>(
        comando::montarVarios(kFerramentaIp, QStringLiteral("enderecos"), {placa}), contexto,
        [](const QJsonObject& dados, Enderecos& registro) {
            registro = lerEnderecos(dados);
            return registro.valido;
        },
        std::move(aoTerminar), QStringLiteral("O equipamento respondeu, mas sem os endereços."));
}

void adicionar(const QObject* contexto, const QString& placa, const QString& ip, const QString& mascara,
               AoAlterar aoTerminar)
{
    const Sessao::Mudanca oQue(QStringLiteral("Endereço %1 adicionado em %2").arg(ip, placa));
    despachar(contexto, QStringLiteral("adicionar"), {placa, ip, normalizarMascara(mascara)}, std::move(aoTerminar),
              QStringLiteral("Endereço acrescentado."));
}

void editar(const QObject* contexto, const QString& placa, const QString& antigo, const QString& novo,
            const QString& mascara, AoAlterar aoTerminar)
{
    const Sessao::Mudanca oQue(QStringLiteral("Endereço %1 de %2 trocado por %3").arg(antigo, placa, novo));
    despachar(contexto, QStringLiteral("editar"), {placa, antigo, novo, normalizarMascara(mascara)},
              std::move(aoTerminar), QStringLiteral("Endereço alterado."));
}

void remover(const QObject* contexto, const QString& placa, const QString& ip, AoAlterar aoTerminar)
{
    const Sessao::Mudanca oQue(QStringLiteral("Endereço %1 removido de %2").arg(ip, placa));
    despachar(contexto, QStringLiteral("remover"), {placa, ip}, std::move(aoTerminar),
              QStringLiteral("Endereço removido."));
}

void definir(const QObject* contexto, const QString& placa, const QString& ip, const QString& mascara,
             AoAlterar aoTerminar)
{
    const Sessao::Mudanca oQue(QStringLiteral("Endereço de %1 definido como %2").arg(placa, ip));
    despachar(contexto, QStringLiteral("definir"), {placa, ip, normalizarMascara(mascara)}, std::move(aoTerminar),
              QStringLiteral("Endereço definido."));
}

void usarDhcp(const QObject* contexto, const QString& placa, const OpcoesDhcp& opcoes, AoAlterar aoTerminar)
{
    const Sessao::Mudanca oQue(QStringLiteral("Placa %1 passou a usar DHCP").arg(placa));
    despachar(contexto, QStringLiteral("dhcp"),
              {placa, umOuZero(opcoes.dns), umOuZero(opcoes.rota), umOuZero(opcoes.manter)}, std::move(aoTerminar),
              QStringLiteral("Pedido de endereço enviado."));
}

bool temEnderecoDaConexao(const Enderecos& enderecos, const QString& equipamento)
{
    if (!enderecos.valido || equipamento.trimmed().isEmpty())
        return false;
    const QString t = semPorta(equipamento);
    const QString c = ipv4Canonico(t);
    for (const Endereco& e : enderecos.enderecos) {
        if (e.ip == t || (!c.isEmpty() && ipv4Canonico(e.ip) == c))
            return true;
    }
    return false;
}

namespace {

bool mesmaMascara(const Endereco& e, const QString& mascara)
{
    const QString esperada = normalizarMascara(mascara);
    return !esperada.isEmpty()
        && (normalizarMascara(e.mascara) == esperada
            || (e.mascara.isEmpty() && normalizarMascara(QString::number(e.cidr)) == esperada));
}

} // namespace

bool temEndereco(const Enderecos& lidos, const QString& ip, const QString& mascara)
{
    for (const Endereco& e : lidos.enderecos)
        if (mesmoEndereco(e.ip, ip) && mesmaMascara(e, mascara))
            return true;
    return false;
}

bool editadoNaPlaca(const Enderecos& lidos, const QString& antigo, const QString& novo, const QString& mascara)
{
    if (!temEndereco(lidos, novo, mascara))
        return false;
    if (mesmoEndereco(antigo, novo))
        return true;
    for (const Endereco& e : lidos.enderecos)
        if (mesmoEndereco(e.ip, antigo))
            return false;
    return true;
}

bool soComEndereco(const Enderecos& lidos, const QString& ip, const QString& mascara)
{
    return lidos.enderecos.size() == 1 && temEndereco(lidos, ip, mascara);
}

bool dhcpComo(const Enderecos& lidos, const OpcoesDhcp& opcoes)
{
    return lidos.dhcp && lidos.opcoesDhcp.dns == opcoes.dns && lidos.opcoesDhcp.rota == opcoes.rota
        && lidos.opcoesDhcp.manter == opcoes.manter;
}

} // namespace zuna::dominio::ip
