#include "links/Banda.h"

#include "core/Comando.h"
#include "core/Leitores.h"
#include "core/Leitura.h"
#include "core/LinhaUnica.h"
#include "core/Pedidos.h"
#include "core/Preservacao.h"
#include "network/Ip.h"

#include <QJsonArray>

namespace zuna::dominio::banda {

namespace leitura = zuna::dominio::leitura;

namespace {

int estadoAplicado = -1; // GUI thread only

void despachar(const QObject* contexto, const QString& verbo, const QString& argumento, AoAlterar aoResponder,
               const QString& textoDeSucesso)
{
    pedirAlteracao(comando::montar(kFerramenta, verbo, argumento), contexto, std::move(aoResponder), textoDeSucesso);
}

} // namespace

Fila lerFila(const QJsonObject& o)
{
    Fila f;
    f.enabled = false;
    f.plr.clear();
    const auto texto = [&o](const char* chave, QString& destino) { destino = leitura::texto(o, chave); };
    // Also as text ("3" is 3).
    f.id = inteiroTolerante(leitura::valor(o, "id")).value_or(0);
    f.order = leitura::inteiro(o, "order", 0);
    f.rule_id_up = leitura::inteiro(o, "rule_id_up", 0);
    f.rule_id_down = leitura::inteiro(o, "rule_id_down", 0);
    f.no_kernel = leitura::booleano(o, "no_kernel", false);
    texto("name", f.name);
    texto("target", f.target);
    texto("interface", f.interface);
    texto("max_limit_up", f.max_limit_up);
    texto("max_limit_down", f.max_limit_down);
    texto("limit_at_up", f.limit_at_up);
    texto("limit_at_down", f.limit_at_down);
    texto("burst_limit_up", f.burst_limit_up);
    texto("burst_limit_down", f.burst_limit_down);
    // Numbers an appliance may have stored as text ("3") read as numbers.
    f.priority = inteiroTolerante(leitura::valor(o, "priority")).value_or(8);
    texto("queue_type_up", f.queue_type_up);
    texto("queue_type_down", f.queue_type_down);
    texto("packet_mark", f.packet_mark);
    texto("src_address", f.src_address);
    texto("dst_address", f.dst_address);
    f.delay = inteiroTolerante(leitura::valor(o, "delay")).value_or(0);
    bool temTexto = false;
    const QString plr = leitura::texto(o, "plr", &temTexto);
    f.plr = temTexto ? plr : QString::asprintf("%g", leitura::decimal(o, "plr", 0.0));
    f.queue_size = inteiroTolerante(leitura::valor(o, "queue_size")).value_or(50);
    texto("comment", f.comment);
    f.enabled = leitura::booleano(o, "enabled", false);
    f.lido = o;
    return f;
}

Trafego lerTrafego(const QJsonObject& dados)
{
    Trafego t;
    bool tem = false;
    t.upload_bytes = leitura::inteiroLongo(dados, "upload_bytes", &tem);
    t.valido = leitura::contem(dados, "upload_bytes");
    t.download_bytes = leitura::inteiroLongo(dados, "download_bytes");
    return t;
}

QJsonObject objetoDaFila(const Fila& f)
{
    return QJsonObject{
        {QStringLiteral("id"), f.id},
        {QStringLiteral("name"), f.name},
        {QStringLiteral("target"), f.target},
        {QStringLiteral("interface"), f.interface},
        {QStringLiteral("max_limit_up"), f.max_limit_up},
        {QStringLiteral("max_limit_down"), f.max_limit_down},
        {QStringLiteral("limit_at_up"), f.limit_at_up},
        {QStringLiteral("limit_at_down"), f.limit_at_down},
        {QStringLiteral("burst_limit_up"), f.burst_limit_up},
        {QStringLiteral("burst_limit_down"), f.burst_limit_down},
        {QStringLiteral("priority"), f.priority},
        {QStringLiteral("queue_type_up"), f.queue_type_up},
        {QStringLiteral("queue_type_down"), f.queue_type_down},
        {QStringLiteral("packet_mark"), f.packet_mark},
        {QStringLiteral("src_address"), f.src_address},
        {QStringLiteral("dst_address"), f.dst_address},
        {QStringLiteral("delay"), f.delay},
        {QStringLiteral("plr"), f.plr},
        {QStringLiteral("queue_size"), f.queue_size},
        {QStringLiteral("comment"), f.comment},
        {QStringLiteral("enabled"), f.enabled},
    };
}

bool lerFilas(const QJsonObject& dados, leitura::ListaLida<Fila>& filas)
{
    // A queue is changed by its id; one whose flags say neither on nor off
    // is counted, never shown off or in force.
    return leitura::lerLista(
        dados, {"filas", "id"}, lerFila,
        [](const Fila& f) {
            return f.id >= 1 && !leitura::booleanoIlegivel(f.lido, "enabled")
                && !leitura::booleanoIlegivel(f.lido, "no_kernel");
        },
        filas);
}

bool salvaNaLista(const QList<Fila>& filas, const Fila& salva)
{
    static const QStringList campos{QStringLiteral("name"),         QStringLiteral("target"),
                                    QStringLiteral("max_limit_up"), QStringLiteral("max_limit_down"),
                                    QStringLiteral("priority"),     QStringLiteral("comment")};
    return salvoNaListaComo(filas, salva, objetoDaFila, campos);
}

void pedirFilas(const QObject* contexto, AoLer<leitura::ListaLida<Fila>> aoResponder)
{
    // Read on a pool thread (a list can hold thousands of queues); the
    // applied state is stored back on the GUI thread.
    struct Lista {
        leitura::ListaLida<Fila> filas;
        int aplicada = -1;
        bool completa = false;
    };
    pedirLeituraEmSegundoPlano<Lista>(
        comando::montar(kFerramenta, QStringLiteral("listar")), contexto,
        [](const QJsonObject& dados, Lista& l) {
            if (leitura::contem(dados, "config_aplicada"))
                l.aplicada = leitura::booleano(dados, "config_aplicada", false) ? 1 : 0;
            l.completa = lerFilas(dados, l.filas);
            return true;
        },
        [aoResponder = std::move(aoResponder)](bool ok, const Lista& l, const QString& erro) {
            if (ok)
                estadoAplicado = l.aplicada;
            const bool boa = ok && l.completa;
            if (aoResponder)
                aoResponder(boa, boa ? l.filas : leitura::ListaLida<Fila>{},
                            boa ? QString() : (ok ? QStringLiteral("Não consegui ler as filas.") : erro));
        });
}

void pedirTrafego(const QObject* contexto, int id, AoLer<Trafego> aoResponder)
{
    pedirLeitura<Trafego>(
        comando::montar(kFerramenta, QStringLiteral("trafego"),
                        leitura::jsonCompacto(QJsonObject{{QStringLiteral("id"), id}})),
        contexto,
        [](const QJsonObject& dados, Trafego& t) {
            t = lerTrafego(dados);
            return t.valido;
        },
        [aoResponder = std::move(aoResponder)](bool ok, const Trafego& t, const QString& erro) {
            if (aoResponder)
                aoResponder(ok, ok ? t : Trafego{}, erro);
        },
        QStringLiteral("Não consegui ler o tráfego da fila."));
}

int configAplicada()
{
    return estadoAplicado;
}

bool semMudanca(const Fila& fila)
{
    return fila.id != 0 && dominio::semMudancaDoLido(fila, objetoDaFila, lerFila);
}

void salvar(const QObject* contexto, const Fila& fila, AoAlterar aoResponder)
{
    const Sessao::Mudanca oQue(
        (fila.id == 0 ? QStringLiteral("Fila de banda %1 criada") : QStringLiteral("Fila de banda %1 alterada"))
            .arg(fila.name.trimmed()));
    const QJsonObject o = fila.lido.isEmpty()
        ? objetoDaFila(fila)
        : preservarNaoEntendidos(objetoDaFila(fila), fila.lido, objetoDaFila(lerFila(fila.lido)));
    despachar(contexto, QStringLiteral("salvar"), leitura::jsonCompacto(o), std::move(aoResponder),
              QStringLiteral("Fila salva."));
}

void remover(const QObject* contexto, int id, AoAlterar aoResponder)
{
    const Sessao::Mudanca oQue(QStringLiteral("Fila de banda nº %1 removida").arg(QString::number(id)));
    despachar(contexto, QStringLiteral("remover"), leitura::jsonCompacto(QJsonObject{{QStringLiteral("id"), id}}),
              std::move(aoResponder), QStringLiteral("Fila removida."));
}

void alternar(const QObject* contexto, int id, bool ligar, AoAlterar aoResponder)
{
    const Sessao::Mudanca oQue(
        (ligar ? QStringLiteral("Fila de banda nº %1 ligada") : QStringLiteral("Fila de banda nº %1 desligada"))
            .arg(QString::number(id)));
    despachar(contexto, QStringLiteral("alternar"),
              leitura::jsonCompacto(QJsonObject{{QStringLiteral("id"), id}, {QStringLiteral("enabled"), ligar}}),
              std::move(aoResponder), ligar ? QStringLiteral("Fila ligada.") : QStringLiteral("Fila desligada."));
}

void aplicar(const QObject* contexto, AoAlterar aoResponder)
{
    const Sessao::Mudanca oQue(QStringLiteral("Filas de banda aplicadas"));
    despachar(contexto, QStringLiteral("aplicar"), QString(), std::move(aoResponder),
              QStringLiteral("Limites aplicados."));
}

void reordenar(const QObject* contexto, const QList<int>& ordem, AoAlterar aoResponder)
{
    const Sessao::Mudanca oQue(QStringLiteral("Ordem das filas de banda alterada"));
    QJsonArray ids;
    for (int id : ordem)
        ids.append(id);
    despachar(contexto, QStringLiteral("reordenar"), leitura::jsonCompacto(QJsonObject{{QStringLiteral("ordem"), ids}}),
              std::move(aoResponder), QStringLiteral("Ordem das filas alterada."));
}

bool temGarantiaOuRajada(const Fila& f)
{
    return !f.limit_at_up.isEmpty() || !f.limit_at_down.isEmpty() || !f.burst_limit_up.isEmpty()
        || !f.burst_limit_down.isEmpty();
}

bool indicaProblema(const QString& mensagem)
{
    return mensagem.contains(QLatin1String("falhou"), Qt::CaseInsensitive)
        || mensagem.contains(QLatin1String("aviso"), Qt::CaseInsensitive);
}

bool taxaValida(const QString& t)
{
    if (t.isEmpty() || t == QLatin1String("0"))
        return true;
    qsizetype i = 0;
    const qsizetype n = t.size();
    if (!t.at(0).isDigit())
        return false;
    while (i < n && t.at(i).isDigit())
        ++i;
    if (i < n && t.at(i) == QLatin1Char('.')) {
        ++i;
        const qsizetype inicio = i;
        while (i < n && t.at(i).isDigit())
            ++i;
        if (i == inicio)
            return false;
    }
    if (i == n)
        return true;
    const QChar unidade = t.at(i).toUpper();
    return i == n - 1 && (unidade == QLatin1Char('K') || unidade == QLatin1Char('M') || unidade == QLatin1Char('G'));
}

QString validarNome(const QString& nome)
{
    const QString t = nome.trimmed();
    if (t.isEmpty())
        return QStringLiteral("Informe um nome para a fila.");
    if (t.size() >= 64)
        return QStringLiteral("O nome é longo demais (máximo 63 caracteres).");
    return validarLinhaUnica(QStringLiteral("Nome"), t);
}

QString validarComentario(const QString& comentario)
{
    return validarLinhaUnica(QStringLiteral("Observação"), comentario);
}

QString validarTaxa(const QString& valor, const QString& rotulo)
{
    if (!taxaValida(valor.trimmed()))
        return QStringLiteral("%1 inválido. Use 1M, 512K ou 100G.").arg(rotulo);
    return {};
}

bool ehEnderecoOuRede(const QString& texto)
{
    const qsizetype barra = texto.indexOf(QLatin1Char('/'));
    if (barra < 0)
        return ip::validarIpv4(texto).isEmpty();
    const QString endereco = texto.left(barra);
    const QString prefixo = texto.mid(barra + 1);
    if (endereco.isEmpty() || prefixo.isEmpty() || prefixo.size() > 2)
        return false;
    for (const QChar c : prefixo)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return prefixo.toInt() <= 32 && ip::validarIpv4(endereco).isEmpty();
}

QString validarAlvo(const QString& alvo, const QString& marca)
{
    const QString a = alvo.trimmed();
    if (a.isEmpty()) {
        if (marca.trimmed().isEmpty())
            return QStringLiteral(
                "Informe o alvo (IP ou rede) ou uma marca de pacote — sem um dos dois, a fila não pega "
                "tráfego nenhum.");
        return {};
    }
    if (a == QLatin1String("any") || ehEnderecoOuRede(a))
        return {};
    return QStringLiteral("O alvo precisa ser um endereço, uma rede (ex: 192.168.1.0/24) ou \"any\".");
}

} // namespace zuna::dominio::banda
