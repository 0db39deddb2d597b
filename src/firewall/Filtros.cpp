#include "firewall/Filtros.h"

#include "core/Leitores.h"
#include "core/Leitura.h"
#include "firewall/ProtocoloDeRegras.h"

#include <QJsonArray>

namespace zuna::dominio::filtros {

namespace l = leitura;

Regra lerRegra(const QJsonObject& o)
{
    Regra r;
    r.lido = o;
    r.id = regras::inteiroDaRegra(o, "id");
    r.order = l::inteiro(o, "order");
    r.rule_id = l::inteiro(o, "rule_id");
    r.no_kernel = l::booleano(o, "no_kernel");
    r.name = l::texto(o, "name");
    r.chain = l::texto(o, "chain");
    r.action = l::texto(o, "action");
    r.protocol = l::texto(o, "protocol");
    r.src_address = l::texto(o, "src_address");
    r.dst_address = l::texto(o, "dst_address");
    r.src_port = l::textoOuNumero(o, "src_port");
    r.dst_port = l::textoOuNumero(o, "dst_port");
    r.in_interface = l::texto(o, "in_interface");
    r.out_interface = l::texto(o, "out_interface");
    r.comment = l::texto(o, "comment");
    r.tcp_state = l::texto(o, "tcp_state");
    r.action_target = l::texto(o, "action_target");
    r.log = leitura::booleano(o, "log");
    r.enabled = leitura::booleano(o, "enabled"); // missing: off, although a new record starts on
    r.keep_state = lerBooleano(o, "keep_state", false);
    r.log_prefix = l::texto(o, "log_prefix");
    r.icmp_types = l::texto(o, "icmp_types");
    r.time_start = l::texto(o, "time_start");
    r.time_end = l::texto(o, "time_end");
    r.limit_src = regras::inteiroDaRegra(o, "limit_src");
    r.days_mask = regras::inteiroDaRegra(o, "days_mask");
    r.only_fragments = lerBooleano(o, "only_fragments", false);
    return r;
}

Quadro lerQuadro(const QJsonObject& dados)
{
    Quadro q;
    if (!regras::lerRegras(dados, q, &lerRegra))
        return q;
    for (const QJsonValue& v : l::lista(dados, "externas")) {
        if (!v.isObject())
            continue;
        const QJsonObject o = v.toObject();
        Externa x;
        x.num = l::inteiro(o, "num");
        x.set = l::inteiro(o, "set");
        x.texto = l::texto(o, "texto");
        if (x.num > 0)
            q.externas.append(x);
    }
    q.valido = true;
    return q;
}

QJsonObject objetoDaRegra(const Regra& r)
{
    return QJsonObject{
        {QStringLiteral("id"), r.id},
        {QStringLiteral("name"), r.name},
        {QStringLiteral("chain"), r.chain},
        {QStringLiteral("action"), r.action},
        {QStringLiteral("protocol"), r.protocol},
        {QStringLiteral("src_address"), r.src_address},
        {QStringLiteral("dst_address"), r.dst_address},
        {QStringLiteral("src_port"), r.src_port},
        {QStringLiteral("dst_port"), r.dst_port},
        {QStringLiteral("in_interface"), r.in_interface},
        {QStringLiteral("out_interface"), r.out_interface},
        {QStringLiteral("comment"), r.comment},
        {QStringLiteral("tcp_state"), r.tcp_state},
        {QStringLiteral("action_target"), r.action_target},
        {QStringLiteral("log"), r.log},
        {QStringLiteral("enabled"), r.enabled},
        {QStringLiteral("keep_state"), r.keep_state},
        {QStringLiteral("log_prefix"), r.log_prefix},
        {QStringLiteral("icmp_types"), r.icmp_types},
        {QStringLiteral("time_start"), r.time_start},
        {QStringLiteral("time_end"), r.time_end},
        {QStringLiteral("limit_src"), r.limit_src},
        {QStringLiteral("days_mask"), r.days_mask},
        {QStringLiteral("only_fragments"), r.only_fragments},
    };
}

void pedirQuadro(const QObject* contexto, AoLer<Quadro> aoLer)
{
    regras::pedirQuadro<Quadro>(kFerramenta, contexto, &lerQuadro, std::move(aoLer), kSemRegras);
}

void pedirContadores(const QObject* contexto, AoLer<QList<Contador>> aoLer)
{
    regras::pedirContadores(kFerramenta, contexto, std::move(aoLer));
}

void prever(const QObject* contexto, const Regra& regra, AoLer<Previsao> aoLer)
{
    regras::prever(kFerramenta, objetoDaRegra(regra), contexto, std::move(aoLer));
}

void salvar(const QObject* contexto, const Regra& regra, AoAlterar aoAlterar, const QJsonObject& semEdicao)
{
    const Sessao::Mudanca oQue(regras::mudancaDaRegra(QStringLiteral("Regra de filtro"), regra));
    regras::despachar(kFerramenta, contexto, QStringLiteral("salvar"),
                      regras::objetoParaSalvar(objetoDaRegra(regra), regra.lido, semEdicao), std::move(aoAlterar),
                      QStringLiteral("Regra salva."));
}

void remover(const QObject* contexto, int id, AoAlterar aoAlterar)
{
    const Sessao::Mudanca oQue(QStringLiteral("Regra de filtro nº %1 removida").arg(QString::number(id)));
    regras::remover(kFerramenta, contexto, id, std::move(aoAlterar));
}

void removerExterna(const QObject* contexto, int num, AoAlterar aoAlterar)
{
    const Sessao::Mudanca oQue(QStringLiteral("Regra externa de filtro nº %1 removida").arg(QString::number(num)));
    regras::despachar(kFerramenta, contexto, QStringLiteral("externa-remover"),
                      QJsonObject{{QStringLiteral("num"), num}}, std::move(aoAlterar),
                      QStringLiteral("Regra removida."));
}

void alternar(const QObject* contexto, int id, bool ligar, AoAlterar aoAlterar)
{
    const Sessao::Mudanca oQue(
        (ligar ? QStringLiteral("Regra de filtro nº %1 ligada") : QStringLiteral("Regra de filtro nº %1 desligada"))
            .arg(QString::number(id)));
    regras::alternar(kFerramenta, contexto, id, ligar, std::move(aoAlterar));
}

void aplicar(const QObject* contexto, AoAlterar aoAlterar)
{
    const Sessao::Mudanca oQue(QStringLiteral("Regras de filtro aplicadas"));
    regras::despachar(kFerramenta, contexto, QStringLiteral("aplicar"), {}, std::move(aoAlterar),
                      QStringLiteral("Regras aplicadas."));
}

void reordenar(const QObject* contexto, const QList<int>& ids, AoAlterar aoAlterar)
{
    const Sessao::Mudanca oQue(QStringLiteral("Ordem das regras de filtro alterada"));
    regras::reordenar(kFerramenta, contexto, ids, std::move(aoAlterar));
}

void zerarContadores(const QObject* contexto, AoAlterar aoAlterar)
{
    const Sessao::Mudanca oQue(QStringLiteral("Contadores das regras de filtro zerados"));
    regras::zerarContadores(kFerramenta, contexto, std::move(aoAlterar));
}

} // namespace zuna::dominio::filtros
