// A machine's network cards, and its snapshots.
#include "virtualization/Virtualizacao.h"

#include "core/Leitores.h"
#include "core/Leitura.h"

#include <QJsonArray>

#include <algorithm>
#include <climits>

namespace zuna::dominio::virtualizacao {

namespace ltp = zuna::dominio::leitura;

namespace {

void acrescentarTextoSeHouver(QJsonObject& o, const char* chave, const QString& texto)
{
    const QString t = texto.trimmed();
    if (!t.isEmpty())
        o.insert(QLatin1String(chave), t);
}

QJsonObject objetoDaPlaca(const QString& nome, const QString& rede, const QString& mac, const QString& tipo)
{
    QJsonObject o = montarObjetoDaMaquina(nome);
    o.insert(QStringLiteral("switch"), rede.trimmed());
    acrescentarTextoSeHouver(o, "mac", mac);
    acrescentarTextoSeHouver(o, "tipo", tipo);
    return o;
}

} // namespace

PlacaDaMaquina lerPlacaDaMaquina(const QJsonObject& o)
{
    PlacaDaMaquina p;
    p.indice = detalhe::inteiroTolerante(ltp::valor(o, "index")).value_or(0);
    p.tipo = ltp::texto(o, "type");
    p.rede = ltp::texto(o, "switch");
    p.mac = ltp::texto(o, "mac");
    p.redeExiste = ltp::booleano(o, "rede_existe", true);
    return p;
}

bool lerPlacasDaMaquina(const QJsonObject& dados, ltp::ListaLida<PlacaDaMaquina>& placas)
{
    ltp::ContagemDaLista contagem;
    for (const QJsonValue& v : ltp::lista(dados, "nics")) {
        const bool legivel = detalhe::temIndice(v) && !ltp::booleanoIlegivel(v.toObject(), "rede_existe");
        contagem.contar(legivel);
        if (legivel)
            placas.append(lerPlacaDaMaquina(v.toObject()));
    }
    placas.ilegiveis = contagem.ilegiveis;
    // Cards came and none could be named: a failed read, never a machine
    // without cards.
    return !contagem.nenhumLegivel();
}

void pedirPlacasDaMaquina(const QObject* contexto, const QString& nome, AoLerPlacas aoTerminar)
{
    struct Placas {
        ltp::ListaLida<PlacaDaMaquina> placas;
        QList<RedeVirtual> redes;
    };
    pedirLeituraEmSegundoPlano<Placas>(
        detalhe::linha(QStringLiteral("rede-listar"), ltp::jsonCompacto(montarObjetoDaMaquina(nome))), contexto,
        [](const QJsonObject& dados, Placas& p) {
            if (!lerPlacasDaMaquina(dados, p.placas))
                return false;
            for (const QJsonValue& v : ltp::lista(dados, "switches")) {
                RedeVirtual r = lerRedeVirtual(v.toObject());
                r.portas.clear();
                if (!r.nome.isEmpty())
                    p.redes.append(std::move(r));
            }
            return true;
        },
        [aoTerminar = std::move(aoTerminar)](bool ok, const Placas& p, const QString& erro) {
            if (aoTerminar)
                aoTerminar(ok, p.placas, p.redes, int(std::min<qsizetype>(p.placas.ilegiveis, INT_MAX)), erro);
        });
}

void adicionarPlaca(const QObject* contexto, const QString& nome, const QString& rede, const QString& mac,
                    const QString& tipo, AoAlterar aoTerminar)
{
    const Sessao::Mudanca oQue(QStringLiteral("Placa de rede em %2 acrescentada na máquina %1").arg(nome, rede));
    despacharJson(contexto, QStringLiteral("rede-adicionar"), objetoDaPlaca(nome, rede, mac, tipo),
                  std::move(aoTerminar), QStringLiteral("Placa acrescentada."));
}

void editarPlaca(const QObject* contexto, const QString& nome, int indice, const QString& rede, const QString& mac,
                 const QString& tipo, AoAlterar aoTerminar)
{
    const Sessao::Mudanca oQue(
        QStringLiteral("Placa de rede %2 da máquina %1 alterada").arg(nome, QString::number(indice)));
    QJsonObject o = objetoDaPlaca(nome, rede, mac, tipo);
    o.insert(QStringLiteral("idx"), indice);
    despacharJson(contexto, QStringLiteral("rede-editar"), o, std::move(aoTerminar), QStringLiteral("Placa alterada."));
}

void removerPlaca(const QObject* contexto, const QString& nome, int indice, const QString& macEsperado,
                  AoAlterar aoTerminar)
{
    const Sessao::Mudanca oQue(QStringLiteral("Placa de rede %2 da máquina %1 removida").arg(nome, macEsperado));
    QJsonObject o = montarObjetoDaMaquina(nome);
    o.insert(QStringLiteral("idx"), indice);
    const QString mac = macEsperado.trimmed();
    if (!mac.isEmpty() && mac.compare(QLatin1String("auto"), Qt::CaseInsensitive) != 0)
        o.insert(QStringLiteral("mac_esperado"), mac);
    despacharJson(contexto, QStringLiteral("rede-remover"), o, std::move(aoTerminar),
                  QStringLiteral("Placa removida."));
}

Retrato lerRetrato(const QJsonObject& o)
{
    Retrato r;
    r.nome = ltp::texto(o, "snap");
    r.descricao = ltp::texto(o, "descricao");
    r.criadoEm = ltp::inteiroLongo(o, "criado_em");
    r.tamanhoMb = ltp::inteiroLongo(o, "tamanho_mb");
    return r;
}

bool lerRetratos(const QJsonObject& dados, ltp::ListaLida<Retrato>& retratos)
{
    // A reply without the list reads as no snapshot, as it always did.
    if (!ltp::ehLista(dados, "snapshots"))
        return true;
    return ltp::lerLista(
        dados, "snapshots", lerRetrato, [](const Retrato& r) { return !r.nome.isEmpty(); }, retratos);
}

void pedirRetratos(const QObject* contexto, const QString& nome, AoLerRetratos aoTerminar)
{
    pedirLeituraEmSegundoPlano<ltp::ListaLida<Retrato>>(
        detalhe::linha(QStringLiteral("vm-snapshot-listar"), ltp::jsonCompacto(montarObjetoDaMaquina(nome))), contexto,
        &lerRetratos,
        [aoTerminar = std::move(aoTerminar)](bool ok, const ltp::ListaLida<Retrato>& retratos, const QString& erro) {
            if (aoTerminar)
                aoTerminar(ok, retratos, erro);
        });
}

void criarRetrato(const QObject* contexto, const QString& nome, const QString& retrato, const QString& descricao,
                  AoAlterar aoTerminar)
{
    const Sessao::Mudanca oQue(QStringLiteral("Snapshot %2 da máquina %1 criado").arg(nome, retrato));
    QJsonObject o = montarObjetoDaMaquina(nome);
    acrescentarTextoSeHouver(o, "snap", retrato);
    acrescentarTextoSeHouver(o, "descricao", descricao);
    despacharJson(contexto, QStringLiteral("vm-snapshot-criar"), o, std::move(aoTerminar),
                  QStringLiteral("Retrato criado."), kSilencioDeRetratoMs);
}

void restaurarRetrato(const QObject* contexto, const QString& nome, const QString& retrato, AoAlterar aoTerminar)
{
    const Sessao::Mudanca oQue(QStringLiteral("Máquina %1 voltou ao snapshot %2").arg(nome, retrato));
    QJsonObject o = montarObjetoDaMaquina(nome);
    o.insert(QStringLiteral("snap"), retrato.trimmed());
    o.insert(QStringLiteral("confirmar"), true);
    despacharJson(contexto, QStringLiteral("vm-snapshot-restaurar"), o, std::move(aoTerminar),
                  QStringLiteral("Máquina restaurada ao retrato."), kSilencioDeRetratoMs);
}

void removerRetrato(const QObject* contexto, const QString& nome, const QString& retrato, AoAlterar aoTerminar)
{
    const Sessao::Mudanca oQue(QStringLiteral("Snapshot %2 da máquina %1 removido").arg(nome, retrato));
    QJsonObject o = montarObjetoDaMaquina(nome);
    o.insert(QStringLiteral("snap"), retrato.trimmed());
    despacharJson(contexto, QStringLiteral("vm-snapshot-remover"), o, std::move(aoTerminar),
                  QStringLiteral("Retrato removido."));
}

} // namespace zuna::dominio::virtualizacao
