#include "network/Interfaces.h"

#include "core/Comando.h"
#include "core/Leitores.h"
#include "core/Leitura.h"
#include "network/Despachar.h"
#include "network/Ip.h"

#include <QJsonArray>

namespace zuna::dominio::interfaces {

namespace le = zuna::dominio::leitura;

void despachar(const QObject* contexto, const QString& verbo, const QStringList& palavras, AoAlterar aoTerminar,
               const QString& textoDeSucesso)
{
    pedirAlteracao(comando::montarVarios(kFerramentaInterface, verbo, palavras), contexto, std::move(aoTerminar),
                   textoDeSucesso);
}

bool soDigitos(const QString& t)
{
    if (t.isEmpty())
        return false;
    for (const QChar c : t) {
        if (!c.isDigit())
            return false;
    }
    return true;
}

bool lerPlacas(const QJsonObject& dados, QList<Placa>& placas, leitura::ContagemDaLista* contagem)
{
    const QJsonValue valor = leitura::valorDeLista(dados, {"interfaces", "nome"});
    if (!valor.isArray())
        return false;
    const QJsonArray lista = valor.toArray();
    placas.reserve(lista.size());
    leitura::ContagemDaLista contadas;
    for (const QJsonValue& elemento : lista) {
        const QJsonObject o = elemento.toObject();
        Placa p;
        p.nome = le::texto(o, "nome");
        // A card whose "ativa" says neither yes nor no is counted, never shown down.
        const bool legivel = !p.nome.isEmpty() && !le::booleanoIlegivel(o, "ativa");
        contadas.contar(legivel);
        if (!legivel)
            continue;
        p.tipo = le::texto(o, "tipo");
        p.status = le::texto(o, "status");
        p.ipPrimario = le::texto(o, "ip_primario");
        p.ipCidr = le::texto(o, "ip_cidr");
        p.mac = le::texto(o, "mac");
        p.flags = le::texto(o, "flags");
        p.descricao = le::texto(o, "descricao");
        p.parent = le::texto(o, "parent");
        p.ativa = le::booleano(o, "ativa");
        p.cidr = le::inteiro(o, "cidr");
        p.qtdIps = le::inteiro(o, "qtd_ips");
        // The appliance may store it as text ("9000"): it is shown, and left alone unless edited.
        p.mtu = lerInteiro(o, "mtu");
        p.vlanId = lerInteiro(o, "vlan_id");
        p.rxBytes = le::inteiroLongo(o, "rx_bytes");
        p.txBytes = le::inteiroLongo(o, "tx_bytes");
        p.rxPackets = le::inteiroLongo(o, "rx_packets");
        p.txPackets = le::inteiroLongo(o, "tx_packets");
        placas.append(p);
    }
    if (contagem)
        *contagem = contadas;
    // Cards came and none could be read: a failed read, never "no card".
    return !contadas.nenhumLegivel();
}

void pedirPlacas(const QObject* contexto, AoLer<leitura::ListaLida<Placa>> aoTerminar)
{
    // Thousands of cards (VLANs, tunnels) take long to read: that runs off the GUI thread.
    pedirLeituraEmSegundoPlano<leitura::ListaLida<Placa>>(
        comando::montar(kFerramentaInterface, QStringLiteral("listar")), contexto,
        [](const QJsonObject& dados, leitura::ListaLida<Placa>& placas) {
            leitura::ContagemDaLista contagem;
            const bool ok = lerPlacas(dados, placas, &contagem);
            placas.ilegiveis = contagem.ilegiveis;
            return ok;
        },
        std::move(aoTerminar), QStringLiteral("O equipamento respondeu, mas sem as placas."));
}

void definirAtiva(const QObject* contexto, const QString& placa, bool ativa, AoAlterar aoTerminar)
{
    const Sessao::Mudanca oQue(
        (ativa ? QStringLiteral("Placa %1 ativada") : QStringLiteral("Placa %1 desativada")).arg(placa));
    despachar(contexto, ativa ? QStringLiteral("ativar") : QStringLiteral("desativar"), {placa}, std::move(aoTerminar),
              ativa ? QStringLiteral("Placa ativada.") : QStringLiteral("Placa desativada."));
}

bool ehPlacaDaConexao(const Placa& placa, const QString& equipamento)
{
    const QString endereco = ip::semPorta(equipamento);
    return !endereco.isEmpty() && endereco == placa.ipPrimario;
}

} // namespace zuna::dominio::interfaces
