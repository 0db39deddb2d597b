#include "network/Rotas.h"

#include "core/Comando.h"
#include "core/Leitores.h"
#include "core/Leitura.h"
#include "network/Ip.h"

#include <QHostAddress>
#include <QJsonArray>

#include <algorithm>

namespace zuna::dominio::rotas {

namespace le = zuna::dominio::leitura;

namespace {

const QString kFerramentaRotas = QStringLiteral("/opt/zuna/bin/rotas");

void despachar(const QObject* contexto, const QString& verbo, const QString& argumento, AoAlterar aoTerminar,
               const QString& textoDeSucesso)
{
    pedirAlteracao(comando::montar(kFerramentaRotas, verbo, argumento), contexto, std::move(aoTerminar),
                   textoDeSucesso);
}

quint32 valorIpv4(const QHostAddress& a)
{
    return a.protocol() == QAbstractSocket::IPv4Protocol ? a.toIPv4Address() : 0u;
}

} // namespace

bool lerRotas(const QJsonObject& dados, QList<Rota>& rotas, leitura::ContagemDaLista* contagem)
{
    const QJsonValue lista = leitura::valorDeLista(dados, "rotas");
    if (!lista.isArray())
        return false;
    leitura::ContagemDaLista contadas;
    for (const QJsonValue& v : lista.toArray()) {
        const QJsonObject o = v.toObject();
        Rota r;
        r.destino = le::texto(o, "destino");
        // A route is acted on by its destination; one whose flag says
        // neither yes nor no (a system route shown as removable) is counted.
        const bool legivel =
            !r.destino.isEmpty() && !le::algumBooleanoIlegivel(o, {"sistema", "persistente", "ativa", "tunel"});
        contadas.contar(legivel);
        if (!legivel)
            continue;
        r.gateway = le::texto(o, "gateway");
        r.netif = le::texto(o, "netif");
        r.flags = le::texto(o, "flags");
        r.tipo = le::texto(o, "tipo");
        // A table the appliance wrote as text ("1") is that table: an edit never moves the route.
        r.fib = inteiroTolerante(leitura::valor(o, "fib")).value_or(0);
        r.mtu = lerInteiro(o, "mtu"); // also when stored as text ("1400"): an edit keeps it
        r.weight = le::inteiro(o, "weight");
        r.expire = le::inteiro(o, "expire");
        r.sistema = le::booleano(o, "sistema");
        r.persistente = le::booleano(o, "persistente");
        r.ativa = le::booleano(o, "ativa");
        r.tunel = le::booleano(o, "tunel");
        rotas.append(r);
    }
    if (contagem)
        *contagem = contadas;
    // Routes came and none could be read: a failed read, never "no route".
    return !contadas.nenhumLegivel();
}

QJsonObject paraJson(const Rota& rota)
{
    QJsonObject o{{QStringLiteral("destino"), rota.destino}, {QStringLiteral("fib"), rota.fib}};
    if (!rota.gateway.isEmpty())
        o.insert(QStringLiteral("gateway"), rota.gateway);
    if (!rota.netif.isEmpty())
        o.insert(QStringLiteral("interface"), rota.netif);
    if (!rota.tipo.isEmpty())
        o.insert(QStringLiteral("tipo"), rota.tipo);
    if (rota.mtu >= 1)
        o.insert(QStringLiteral("mtu"), rota.mtu);
    if (rota.weight >= 1)
        o.insert(QStringLiteral("weight"), rota.weight);
    if (rota.expire >= 1)
        o.insert(QStringLiteral("expire"), rota.expire);
    return o;
}

bool mesmaRota(const Rota& lida, const Rota& editada)
{
    return paraJson(lida) == paraJson(editada);
}

QString destinoComparavel(const QString& destino)
{
    const QString t = destino.trimmed();
    if (t.compare(QLatin1String("default"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("0.0.0.0/0.0.0.0");
    const qsizetype barra = t.indexOf(QLatin1Char('/'));
    const QString endereco = ip::ipv4Canonico(barra < 0 ? t : t.left(barra));
    // A bare address is the one host: "/32".
    const QString mascara = barra < 0 ? QStringLiteral("255.255.255.255") : ip::normalizarMascara(t.mid(barra + 1));
    if (endereco.isEmpty() || mascara.isEmpty())
        return t;
    return endereco + QLatin1Char('/') + mascara;
}

bool rotaNaLista(const QList<Rota>& rotas, const Rota& salva, bool nova)
{
    const QString destino = destinoComparavel(salva.destino);
    const auto mesmoGateway = [](const QString& a, const QString& b) {
        const QString ca = ip::ipv4Canonico(a);
        return ca.isEmpty() ? a.trimmed() == b.trimmed() : ca == ip::ipv4Canonico(b);
    };
    // A new route leaves to the appliance what it was sent without; an
    // edit's cleared gateway, card or MTU reads back cleared.
    const auto confere = [nova](bool vazio) { return !nova || !vazio; };
    for (const Rota& r : rotas) {
        if (r.fib != salva.fib || destinoComparavel(r.destino) != destino)
            continue;
        if (confere(salva.gateway.isEmpty()) && !mesmoGateway(r.gateway, salva.gateway))
            continue;
        if (confere(salva.netif.isEmpty()) && r.netif != salva.netif)
            continue;
        if (confere(salva.mtu < 1) && std::max(r.mtu, 0) != std::max(salva.mtu, 0))
            continue;
        if (!salva.tipo.isEmpty() && r.tipo != salva.tipo)
            continue;
        if (confere(salva.weight < 1) && std::max(r.weight, 0) != std::max(salva.weight, 0))
            continue;
        if (confere(salva.expire < 1) && std::max(r.expire, 0) != std::max(salva.expire, 0))
            continue;
        return true;
    }
    return false;
}

void pedirRotas(const QObject* contexto, AoLer<leitura::ListaLida<Rota>> aoTerminar)
{
    // Thousands of routes take long to read: that runs off the GUI thread.
    pedirLeituraEmSegundoPlano<leitura::ListaLida<Rota>>(
        comando::montar(kFerramentaRotas, QStringLiteral("listar")), contexto,
        [](const QJsonObject& dados, leitura::ListaLida<Rota>& rotas) {
            leitura::ContagemDaLista contagem;
            const bool ok = lerRotas(dados, rotas, &contagem);
            rotas.ilegiveis = contagem.ilegiveis;
            return ok;
        },
        [aoTerminar = std::move(aoTerminar)](bool ok, const leitura::ListaLida<Rota>& rotas, const QString& erro) {
            aoTerminar(ok, ok ? rotas : leitura::ListaLida<Rota>(), erro);
        },
        QStringLiteral("O equipamento respondeu, mas sem as rotas."));
}

void pedirPlacasEFibs(const QObject* contexto, AoLer<PlacasEFibs> aoTerminar)
{
    pedirLeitura<PlacasEFibs>(
        comando::montar(kFerramentaRotas, QStringLiteral("interfaces")), contexto,
        [](const QJsonObject& dados, PlacasEFibs& r) {
            r.placas = le::textos(dados, "interfaces");
            r.fibs = qMax(1, le::inteiro(dados, "fib_count", 1));
            return true;
        },
        std::move(aoTerminar));
}

void adicionar(const QObject* contexto, const Rota& rota, AoAlterar aoTerminar)
{
    const Sessao::Mudanca oQue(QStringLiteral("Rota %1 adicionada").arg(rota.destino));
    despachar(contexto, QStringLiteral("adicionar"), le::jsonCompacto(paraJson(rota)), std::move(aoTerminar),
              QStringLiteral("Rota adicionada."));
}

void editar(const QObject* contexto, const Rota& rota, AoAlterar aoTerminar)
{
    const Sessao::Mudanca oQue(QStringLiteral("Rota %1 alterada").arg(rota.destino));
    despachar(contexto, QStringLiteral("editar"), le::jsonCompacto(paraJson(rota)), std::move(aoTerminar),
              QStringLiteral("Rota alterada."));
}

void remover(const QObject* contexto, const QString& destino, int fib, AoAlterar aoTerminar)
{
    const Sessao::Mudanca oQue(QStringLiteral("Rota %1 removida").arg(destino));
    despachar(contexto, QStringLiteral("remover"),
              le::jsonCompacto({{QStringLiteral("destino"), destino}, {QStringLiteral("fib"), fib}}),
              std::move(aoTerminar), QStringLiteral("Rota removida."));
}

void reaplicar(const QObject* contexto, AoAlterar aoTerminar)
{
    const Sessao::Mudanca oQue(QStringLiteral("Rotas reaplicadas"));
    despachar(contexto, QStringLiteral("reaplicar"), QString(), std::move(aoTerminar),
              QStringLiteral("Rotas reaplicadas."));
}

void limparInativas(const QObject* contexto, AoAlterar aoTerminar)
{
    const Sessao::Mudanca oQue(QStringLiteral("Rotas inativas removidas"));
    despachar(contexto, QStringLiteral("limpar-inativas"), QString(), std::move(aoTerminar),
              QStringLiteral("Rotas inativas removidas."));
}

EnderecoEPrefixo separarDestino(const QString& destino)
{
    const qsizetype barra = destino.indexOf(QLatin1Char('/'));
    if (barra < 0)
        return {destino.trimmed(), -1};
    bool ok = false;
    const int prefixo = destino.mid(barra + 1).toInt(&ok, 10);
    return {destino.left(barra).trimmed(), ok && prefixo >= 0 && prefixo <= 32 ? prefixo : -1};
}

bool cobreEndereco(const QString& destino, const QString& endereco)
{
    if (destino == QLatin1String("default"))
        return true;
    const QString alvo = ip::semPorta(endereco);
    QHostAddress a;
    if (alvo.isEmpty() || !a.setAddress(alvo) || a.protocol() != QAbstractSocket::IPv4Protocol)
        return false;
    const EnderecoEPrefixo d = separarDestino(destino);
    QHostAddress rede;
    if (!rede.setAddress(d.endereco))
        return false;
    const quint32 va = a.toIPv4Address();
    const quint32 vd = valorIpv4(rede);
    if (d.prefixo < 0)
        return va == vd;
    const quint32 mascara = d.prefixo == 0 ? 0u : (0xFFFFFFFFu << (32 - d.prefixo));
    return ((va ^ vd) & mascara) == 0;
}

QString validarDestino(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return QStringLiteral("Informe o destino.");
    if (t.compare(QLatin1String("default"), Qt::CaseInsensitive) == 0)
        return QString();
    const EnderecoEPrefixo d = separarDestino(t);
    if (t.contains(QLatin1Char('/')) && d.prefixo < 0)
        return QStringLiteral("O tamanho da faixa precisa ficar entre /0 e /32.");
    const QString e = ip::validarIpv4(d.endereco);
    if (!e.isEmpty())
        return QStringLiteral("Use \"default\" ou um destino como 10.0.0.0/8. (%1)").arg(e);
    return QString();
}

QString validarGateway(const QString& texto)
{
    const QString t = texto.trimmed();
    return t.isEmpty() ? QString() : ip::validarIpv4(t);
}

} // namespace zuna::dominio::rotas
