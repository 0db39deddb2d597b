#include "firewall/Nat.h"

#include "core/Leitores.h"
#include "core/Leitura.h"
#include "firewall/ChecagensDeFiltros.h"
#include "firewall/ProtocoloDeRegras.h"
#include "network/Ip.h"

namespace zuna::dominio::nat {

namespace l = leitura;

Regra lerRegra(const QJsonObject& o)
{
    Regra r;
    r.lido = o;
    r.id = regras::inteiroDaRegra(o, "id");
    r.order = l::inteiro(o, "order");
    r.rule_id = l::inteiro(o, "rule_id");
    r.rule_id_fim = l::inteiro(o, "rule_id_fim");
    r.no_kernel = l::booleano(o, "no_kernel");
    r.name = l::texto(o, "name");
    r.chain = l::texto(o, "chain");
    r.action = l::texto(o, "action");
    r.protocol = l::texto(o, "protocol");
    r.src_address = l::texto(o, "src_address");
    r.dst_address = l::texto(o, "dst_address");
    r.dst_port = l::textoOuNumero(o, "dst_port");
    r.to_address = l::texto(o, "to_address");
    r.to_port = l::textoOuNumero(o, "to_port");
    r.out_interface = l::texto(o, "out_interface");
    r.comment = l::texto(o, "comment");
    r.log = leitura::booleano(o, "log");
    r.enabled = leitura::booleano(o, "enabled");
    r.log_prefix = l::texto(o, "log_prefix");
    r.tcp_state = l::texto(o, "tcp_state");
    r.time_start = l::texto(o, "time_start");
    r.time_end = l::texto(o, "time_end");
    r.days_mask = regras::inteiroDaRegra(o, "days_mask");
    r.only_fragments = lerBooleano(o, "only_fragments", false);
    return r;
}

Quadro lerQuadro(const QJsonObject& dados)
{
    Quadro q;
    if (!regras::lerRegras(dados, q, &lerRegra))
        return q;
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
        {QStringLiteral("dst_port"), r.dst_port},
        {QStringLiteral("to_address"), r.to_address},
        {QStringLiteral("to_port"), r.to_port},
        {QStringLiteral("out_interface"), r.out_interface},
        {QStringLiteral("comment"), r.comment},
        {QStringLiteral("log"), r.log},
        {QStringLiteral("enabled"), r.enabled},
        {QStringLiteral("log_prefix"), r.log_prefix},
        {QStringLiteral("tcp_state"), r.tcp_state},
        {QStringLiteral("time_start"), r.time_start},
        {QStringLiteral("time_end"), r.time_end},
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
    const Sessao::Mudanca oQue(regras::mudancaDaRegra(QStringLiteral("Regra de NAT"), regra));
    regras::despachar(kFerramenta, contexto, QStringLiteral("salvar"),
                      regras::objetoParaSalvar(objetoDaRegra(regra), regra.lido, semEdicao), std::move(aoAlterar),
                      QStringLiteral("Regra de NAT salva."));
}

void remover(const QObject* contexto, int id, AoAlterar aoAlterar)
{
    const Sessao::Mudanca oQue(QStringLiteral("Regra de NAT nº %1 removida").arg(QString::number(id)));
    regras::remover(kFerramenta, contexto, id, std::move(aoAlterar));
}

void alternar(const QObject* contexto, int id, bool ligar, AoAlterar aoAlterar)
{
    const Sessao::Mudanca oQue(
        (ligar ? QStringLiteral("Regra de NAT nº %1 ligada") : QStringLiteral("Regra de NAT nº %1 desligada"))
            .arg(QString::number(id)));
    regras::alternar(kFerramenta, contexto, id, ligar, std::move(aoAlterar));
}

void aplicar(const QObject* contexto, AoAlterar aoAlterar)
{
    const Sessao::Mudanca oQue(QStringLiteral("Regras de NAT aplicadas"));
    regras::despachar(kFerramenta, contexto, QStringLiteral("aplicar"), {}, std::move(aoAlterar),
                      QStringLiteral("NAT aplicado."));
}

void reordenar(const QObject* contexto, const QList<int>& ids, AoAlterar aoAlterar)
{
    const Sessao::Mudanca oQue(QStringLiteral("Ordem das regras de NAT alterada"));
    regras::reordenar(kFerramenta, contexto, ids, std::move(aoAlterar));
}

void zerarContadores(const QObject* contexto, AoAlterar aoAlterar)
{
    const Sessao::Mudanca oQue(QStringLiteral("Contadores das regras de NAT zerados"));
    regras::zerarContadores(kFerramenta, contexto, std::move(aoAlterar));
}

QStringList cadeias()
{
    return {QStringLiteral("srcnat"), QStringLiteral("dstnat")};
}

QStringList acoesDaCadeia(const QString& cadeia)
{
    if (cadeia == QLatin1String("srcnat"))
        return {QStringLiteral("masquerade"), QStringLiteral("src-nat"), QStringLiteral("netmap"),
                QStringLiteral("accept"),     QStringLiteral("log"),     QStringLiteral("passthrough")};
    return {QStringLiteral("dst-nat"), QStringLiteral("redirect"), QStringLiteral("netmap"),
            QStringLiteral("accept"),  QStringLiteral("log"),      QStringLiteral("passthrough")};
}

QStringList protocolos()
{
    return {QStringLiteral("any"),  QStringLiteral("tcp"), QStringLiteral("udp"), QStringLiteral("icmp"),
            QStringLiteral("ip"),   QStringLiteral("gre"), QStringLiteral("esp"), QStringLiteral("ah"),
            QStringLiteral("igmp"), QStringLiteral("sctp")};
}

QString textoDaAcao(const QString& acao)
{
    if (acao == QLatin1String("masquerade"))
        return QStringLiteral("compartilha a internet usando o endereço da placa de saída");
    if (acao == QLatin1String("src-nat"))
        return QStringLiteral("troca a origem por um endereço fixo");
    if (acao == QLatin1String("dst-nat"))
        return QStringLiteral("redireciona porta: abre um serviço interno para fora");
    if (acao == QLatin1String("redirect"))
        return QStringLiteral("desvia para o próprio equipamento");
    if (acao == QLatin1String("netmap"))
        return QStringLiteral("traduz uma rede inteira, endereço a endereço");
    if (acao == QLatin1String("accept"))
        return QStringLiteral("deixa passar sem traduzir");
    if (acao == QLatin1String("log"))
        return QStringLiteral("só anota");
    if (acao == QLatin1String("passthrough"))
        return QStringLiteral("segue para a próxima regra");
    return {};
}

QString validarNome(const QString& nome)
{
    return nome.trimmed().isEmpty() ? QStringLiteral("Informe um nome para a regra.") : QString();
}

QString validarAcao(const QString& acao, const QString& cadeia)
{
    const QStringList validas = acoesDaCadeia(cadeia);
    if (validas.contains(acao))
        return {};
    const QString rotulo =
        cadeia == QLatin1String("srcnat") ? QStringLiteral("saída (srcnat)") : QStringLiteral("entrada (dstnat)");
    return QStringLiteral("A ação \"%1\" não existe em %2. Em %2 valem: %3.")
        .arg(acao, rotulo, validas.join(QStringLiteral(", ")));
}

QString validarTraducao(const QString& acao, const QString& endereco, const QString& porta)
{
    if (acao != QLatin1String("src-nat") && acao != QLatin1String("dst-nat") && acao != QLatin1String("netmap"))
        return {};
    const QString e = endereco.trimmed();
    if (e.isEmpty())
        return QStringLiteral("A ação \"%1\" precisa do endereço para onde traduzir.").arg(acao);
    const qsizetype barra = e.indexOf(QLatin1Char('/'));
    if (!ip::validarIpv4(barra < 0 ? e : e.left(barra)).isEmpty())
        return QStringLiteral("O endereço de tradução precisa ser um endereço válido.");
    const QString p = porta.trimmed();
    if (p.isEmpty())
        return {};
    for (const QChar c : p)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return QStringLiteral("A porta de tradução é um número.");
    bool ok = false;
    const int valor = p.toInt(&ok);
    if (!ok || valor < 1 || valor > 65535)
        return QStringLiteral("A porta de tradução vai de 1 a 65535.");
    return {};
}

bool afetaAdministracao(const Regra& regra, const QString& endereco, int porta)
{
    if (!regra.enabled || regra.chain != QLatin1String("dstnat") || endereco.trimmed().isEmpty())
        return false;
    if (regra.action != QLatin1String("dst-nat") && regra.action != QLatin1String("redirect")
        && regra.action != QLatin1String("netmap"))
        return false;
    const QString protocolo = regra.protocol.trimmed();
    if (!protocolo.isEmpty() && protocolo != QLatin1String("ip") && protocolo != QLatin1String("any")
        && protocolo != QLatin1String("tcp"))
        return false;
    if (!filtros::casaEndereco(regra.dst_address, endereco))
        return false;
    return filtros::casaPorta(regra.dst_port, porta > 0 ? porta : 22);
}

} // namespace zuna::dominio::nat
