#include "firewall/Mangle.h"

#include "core/Leitura.h"
#include "firewall/ChecagensDeFiltros.h"
#include "firewall/ProtocoloDeRegras.h"

namespace zuna::dominio::mangle {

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
    r.enabled = leitura::booleano(o, "enabled");
    r.log = leitura::booleano(o, "log");
    r.log_prefix = l::texto(o, "log_prefix");
    r.mark_value = l::textoOuNumero(o, "mark_value");
    r.dscp_value = l::textoOuNumero(o, "dscp_value");
    r.ttl_value = l::textoOuNumero(o, "ttl_value");
    r.routing_table = l::textoOuNumero(o, "routing_table");
    r.packet_size = l::textoOuNumero(o, "packet_size");
    r.packet_mark = l::textoOuNumero(o, "packet_mark");
    r.connection_mark = l::textoOuNumero(o, "connection_mark");
    r.connection_state = l::texto(o, "connection_state");
    r.time_start = l::texto(o, "time_start");
    r.time_end = l::texto(o, "time_end");
    r.days_mask = regras::inteiroDaRegra(o, "days_mask");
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
        {QStringLiteral("src_port"), r.src_port},
        {QStringLiteral("dst_port"), r.dst_port},
        {QStringLiteral("in_interface"), r.in_interface},
        {QStringLiteral("out_interface"), r.out_interface},
        {QStringLiteral("mark_value"), r.mark_value},
        {QStringLiteral("dscp_value"), r.dscp_value},
        {QStringLiteral("ttl_value"), r.ttl_value},
        {QStringLiteral("routing_table"), r.routing_table},
        {QStringLiteral("packet_size"), r.packet_size},
        {QStringLiteral("packet_mark"), r.packet_mark},
        {QStringLiteral("connection_mark"), r.connection_mark},
        {QStringLiteral("connection_state"), r.connection_state},
        {QStringLiteral("log"), r.log},
        {QStringLiteral("log_prefix"), r.log_prefix},
        {QStringLiteral("time_start"), r.time_start},
        {QStringLiteral("time_end"), r.time_end},
        {QStringLiteral("days_mask"), r.days_mask},
        {QStringLiteral("comment"), r.comment},
        {QStringLiteral("enabled"), r.enabled},
    };
}

QJsonObject objetoDaPrevia(const Regra& r)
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
        {QStringLiteral("mark_value"), r.mark_value},
        {QStringLiteral("comment"), r.comment},
        {QStringLiteral("enabled"), r.enabled},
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
    regras::prever(kFerramenta, objetoDaPrevia(regra), contexto, std::move(aoLer));
}

void salvar(const QObject* contexto, const Regra& regra, AoAlterar aoAlterar, const QJsonObject& semEdicao)
{
    const Sessao::Mudanca oQue(regras::mudancaDaRegra(QStringLiteral("Regra de mangle"), regra));
    regras::despachar(kFerramenta, contexto, QStringLiteral("salvar"),
                      regras::objetoParaSalvar(objetoDaRegra(regra), regra.lido, semEdicao), std::move(aoAlterar),
                      QStringLiteral("Regra de mangle salva."));
}

void remover(const QObject* contexto, int id, AoAlterar aoAlterar)
{
    const Sessao::Mudanca oQue(QStringLiteral("Regra de mangle nº %1 removida").arg(QString::number(id)));
    regras::remover(kFerramenta, contexto, id, std::move(aoAlterar));
}

void alternar(const QObject* contexto, int id, bool ligar, AoAlterar aoAlterar)
{
    const Sessao::Mudanca oQue(
        (ligar ? QStringLiteral("Regra de mangle nº %1 ligada") : QStringLiteral("Regra de mangle nº %1 desligada"))
            .arg(QString::number(id)));
    regras::alternar(kFerramenta, contexto, id, ligar, std::move(aoAlterar));
}

void aplicar(const QObject* contexto, AoAlterar aoAlterar)
{
    const Sessao::Mudanca oQue(QStringLiteral("Regras de mangle aplicadas"));
    regras::despachar(kFerramenta, contexto, QStringLiteral("aplicar"), {}, std::move(aoAlterar),
                      QStringLiteral("Mangle aplicado."));
}

void reordenar(const QObject* contexto, const QList<int>& ids, AoAlterar aoAlterar)
{
    const Sessao::Mudanca oQue(QStringLiteral("Ordem das regras de mangle alterada"));
    regras::reordenar(kFerramenta, contexto, ids, std::move(aoAlterar));
}

void zerarContadores(const QObject* contexto, AoAlterar aoAlterar)
{
    const Sessao::Mudanca oQue(QStringLiteral("Contadores das regras de mangle zerados"));
    regras::zerarContadores(kFerramenta, contexto, std::move(aoAlterar));
}

QStringList cadeias()
{
    return {QStringLiteral("prerouting"), QStringLiteral("postrouting"), QStringLiteral("forward"),
            QStringLiteral("input"), QStringLiteral("output")};
}

QStringList acoesDaCadeia(const QString& cadeia)
{
    QStringList a{QStringLiteral("mark-packet"), QStringLiteral("mark-connection"), QStringLiteral("change-dscp"),
                  QStringLiteral("change-ttl"),  QStringLiteral("passthrough"),     QStringLiteral("log"),
                  QStringLiteral("accept")};
    if (cadeia == QLatin1String("prerouting") || cadeia == QLatin1String("output"))
        a.insert(2, QStringLiteral("mark-routing"));
    return a;
}

QStringList protocolos()
{
    return {QStringLiteral("any"),  QStringLiteral("tcp"),  QStringLiteral("udp"), QStringLiteral("icmp"),
            QStringLiteral("ip"),   QStringLiteral("gre"),  QStringLiteral("esp"), QStringLiteral("ah"),
            QStringLiteral("igmp"), QStringLiteral("l2tp"), QStringLiteral("sctp")};
}

QString textoDaAcao(const QString& acao)
{
    if (acao == QLatin1String("mark-packet"))
        return QStringLiteral("carimba o pacote — é o que o Controle de Banda lê");
    if (acao == QLatin1String("mark-connection"))
        return QStringLiteral("carimba a conexão inteira");
    if (acao == QLatin1String("mark-routing"))
        return QStringLiteral("manda para outra tabela de rotas — muda o caminho");
    if (acao == QLatin1String("change-dscp"))
        return QStringLiteral("muda a prioridade que switches e roteadores enxergam");
    if (acao == QLatin1String("change-ttl"))
        return QStringLiteral("muda quantos saltos o pacote ainda pode dar");
    if (acao == QLatin1String("passthrough"))
        return QStringLiteral("segue para a próxima regra");
    if (acao == QLatin1String("log"))
        return QStringLiteral("só anota");
    if (acao == QLatin1String("accept"))
        return QStringLiteral("para de avaliar e segue");
    return {};
}

QString rotuloDoValor(const QString& acao)
{
    if (acao == QLatin1String("mark-connection"))
        return QStringLiteral("valor DSCP da conexão (0 a 63)");
    if (acao == QLatin1String("mark-routing"))
        return QStringLiteral("tabela de rotas / FIB (0 a net.fibs-1)");
    if (acao == QLatin1String("change-dscp"))
        return QStringLiteral("valor DSCP (0 a 63)");
    if (acao == QLatin1String("change-ttl"))
        return QStringLiteral("valor TTL (1 a 255) — vale para a MÁQUINA inteira");
    return QStringLiteral("valor da marca (1 a 65534)");
}

QString valorDaAcao(const Regra& regra, const QString& acao)
{
    if (acao == QLatin1String("mark-routing"))
        return regra.routing_table;
    if (acao == QLatin1String("change-dscp"))
        return regra.dscp_value;
    if (acao == QLatin1String("change-ttl"))
        return regra.ttl_value;
    return regra.mark_value;
}

void definirValorDaAcao(Regra& regra, const QString& acao, const QString& valor)
{
    if (acao == QLatin1String("mark-routing"))
        regra.routing_table = valor;
    else if (acao == QLatin1String("change-dscp"))
        regra.dscp_value = valor;
    else if (acao == QLatin1String("change-ttl"))
        regra.ttl_value = valor;
    else
        regra.mark_value = valor;
}

QString validarNome(const QString& nome)
{
    return nome.trimmed().isEmpty() ? QStringLiteral("Informe um nome para a regra.") : QString();
}

QString validarAcao(const QString& acao, const QString& cadeia)
{
    if (acoesDaCadeia(cadeia).contains(acao))
        return {};
    if (acao == QLatin1String("mark-routing"))
        return QStringLiteral("\"mark-routing\" só existe em prerouting e output — é onde o sistema ainda pode "
                              "escolher o caminho.");
    return QStringLiteral("A ação \"%1\" não vale em %2.").arg(acao, cadeia);
}

QString validarValor(const QString& acao, const QString& valor)
{
    const bool marca = acao.startsWith(QLatin1String("mark-"));
    const bool dscp = acao == QLatin1String("change-dscp");
    const bool ttl = acao == QLatin1String("change-ttl");
    if (!marca && !dscp && !ttl)
        return {};
    const QString v = valor.trimmed();
    if (v.isEmpty())
        return QStringLiteral("A ação \"%1\" precisa de um valor.").arg(acao);
    for (const QChar c : v)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return QStringLiteral("O valor da marca é um número.");
    bool ok = false;
    const qlonglong n = v.toLongLong(&ok);
    const bool cabe = ok && n <= 2147483647LL;
    if (dscp && (!cabe || n > 63))
        return QStringLiteral("O DSCP vai de 0 a 63.");
    if (ttl && (!cabe || n < 1 || n > 255))
        return QStringLiteral("O TTL vai de 1 a 255.");
    if (marca && (!cabe || n < 1 || n > 65534))
        return QStringLiteral("A marca vai de 1 a 65534.");
    return {};
}

QString validarTamanhoDoPacote(const QString& tamanho)
{
    const QString t = tamanho.trimmed();
    if (t.isEmpty())
        return {};
    const auto numero = [](const QString& texto, int& valor) {
        if (texto.isEmpty() || texto.size() > 5)
            return false;
        for (const QChar c : texto)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
        valor = texto.toInt();
        return true;
    };
    const QString formato =
        QStringLiteral("Tamanho do pacote: use um número, uma faixa (1024-1500) ou uma lista (64,128).");
    const QString faixa = QStringLiteral("Tamanho do pacote fora da faixa: vai de 1 a 65535.");
    for (const QString& item : t.split(QLatin1Char(','))) {
        const QStringList pontas = item.trimmed().split(QLatin1Char('-'));
        if (pontas.size() > 2)
            return formato;
        int de = 0;
        int ate = 0;
        if (!numero(pontas.first().trimmed(), de) || !numero(pontas.last().trimmed(), ate))
            return formato;
        if (de < 1 || ate > 65535 || ate < 1 || de > 65535)
            return faixa;
        if (ate < de)
            return QStringLiteral("Tamanho do pacote: a faixa %1 começa depois de onde termina.").arg(item.trimmed());
    }
    return {};
}

bool afetaAdministracao(const Regra& regra, const QString& endereco, int porta)
{
    if (!regra.enabled || regra.action != QLatin1String("mark-routing") || endereco.trimmed().isEmpty())
        return false;
    if (!filtros::casaEndereco(regra.src_address, endereco) && !filtros::casaEndereco(regra.dst_address, endereco))
        return false;
    return filtros::casaPorta(regra.dst_port, porta > 0 ? porta : 22);
}

} // namespace zuna::dominio::mangle
