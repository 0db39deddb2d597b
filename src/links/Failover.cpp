#include "links/Failover.h"

#include "core/Comando.h"
#include "core/Leitores.h"
#include "core/Leitura.h"
#include "core/LinhaUnica.h"
#include "core/Pedidos.h"
#include "core/Preservacao.h"

#include <QHostAddress>
#include <QJsonArray>

namespace zuna::dominio::failover {

namespace leitura = zuna::dominio::leitura;

namespace {

void despachar(const QObject* contexto, const QString& verbo, const QString& argumento, AoAlterar aoResponder,
               const QString& textoDeSucesso)
{
    pedirAlteracao(comando::montar(kFerramenta, verbo, argumento), contexto, std::move(aoResponder), textoDeSucesso);
}

} // namespace

Regra lerRegra(const QJsonObject& o)
{
    Regra r;
    r.id = leitura::texto(o, "id");
    r.name = leitura::texto(o, "name");
    r.destination = leitura::texto(o, "destination");
    r.primary_gw = leitura::texto(o, "primary_gw");
    r.backup_gw = leitura::texto(o, "backup_gw");
    r.check_target = leitura::texto(o, "check_target");
    // Numbers an appliance may have stored as text ("15") read as numbers.
    r.check_interval = inteiroTolerante(leitura::valor(o, "check_interval")).value_or(10);
    r.fail_threshold = inteiroTolerante(leitura::valor(o, "fail_threshold")).value_or(3);
    r.enabled = leitura::booleano(o, "enabled", false);
    r.created_at = leitura::texto(o, "created_at");
    r.active_gateway = leitura::texto(o, "active_gateway");
    r.primary_status = leitura::texto(o, "primary_status");
    r.backup_status = leitura::texto(o, "backup_status");
    r.last_check = leitura::texto(o, "last_check");
    r.switches = leitura::inteiro(o, "switches", 0);
    r.lido = o;
    return r;
}

Quadro lerQuadro(const QJsonObject& dados)
{
    Quadro q;
    // Whether anyone checks the paths: a word that says neither is no answer.
    if (!leitura::ehLista(dados, "regras") || leitura::booleanoIlegivel(dados, "daemon_running"))
        return q;
    q.daemon_running = leitura::booleano(dados, "daemon_running", false);
    // A rule is changed by its id: one without it (or no object), or whose
    // "enabled" says neither on nor off, is counted, and rules none readable
    // are a failed read, never an empty list.
    leitura::ListaLida<Regra> regras;
    q.valido = leitura::lerLista(
        dados, {"regras", "id"}, lerRegra,
        [](const Regra& r) { return !r.id.isEmpty() && !leitura::booleanoIlegivel(r.lido, "enabled"); }, regras);
    q.ilegiveis = regras.ilegiveis;
    q.regras = std::move(regras);
    return q;
}

void pedirQuadro(const QObject* contexto, AoLer<Quadro> aoLer)
{
    pedirLeituraEmSegundoPlano<Quadro>(
        comando::montar(kFerramenta, QStringLiteral("listar")), contexto,
        [](const QJsonObject& dados, Quadro& q) {
            const Quadro lido = lerQuadro(dados);
            if (!lido.valido)
                return false;
            q = lido;
            return true;
        },
        std::move(aoLer), QStringLiteral("Não consegui ler as regras de FailOver."));
}

namespace {

QJsonObject objetoDaRegra(const Regra& x)
{
    return QJsonObject{{QStringLiteral("id"), x.id},
                       {QStringLiteral("name"), x.name},
                       {QStringLiteral("destination"), x.destination},
                       {QStringLiteral("primary_gw"), x.primary_gw},
                       {QStringLiteral("backup_gw"), x.backup_gw},
                       {QStringLiteral("check_target"), x.check_target},
                       {QStringLiteral("check_interval"), x.check_interval},
                       {QStringLiteral("fail_threshold"), x.fail_threshold},
                       {QStringLiteral("enabled"), x.enabled}};
}

} // namespace

bool salvaNaLista(const QList<Regra>& regras, const Regra& salva)
{
    return salvoNaListaComo(regras, salva, objetoDaRegra);
}

bool semMudanca(const Regra& r)
{
    return !r.id.isEmpty() && dominio::semMudancaDoLido(r, objetoDaRegra, lerRegra);
}

void salvar(const QObject* contexto, const Regra& r, AoAlterar aoResponder)
{
    const Sessao::Mudanca oQue((r.id.isEmpty() ? QStringLiteral("Regra de failover %1 criada")
                                               : QStringLiteral("Regra de failover %1 alterada"))
                                   .arg(r.name.trimmed()));
    const QJsonObject o = r.lido.isEmpty()
        ? objetoDaRegra(r)
        : preservarNaoEntendidos(objetoDaRegra(r), r.lido, objetoDaRegra(lerRegra(r.lido)));
    despachar(contexto, QStringLiteral("salvar"), leitura::jsonCompacto(o), std::move(aoResponder),
              QStringLiteral("Regra salva."));
}

void remover(const QObject* contexto, const QString& id, AoAlterar aoResponder)
{
    const Sessao::Mudanca oQue(QStringLiteral("Regra de failover %1 removida").arg(id));
    despachar(contexto, QStringLiteral("remover"), leitura::jsonCompacto(QJsonObject{{QStringLiteral("id"), id}}),
              std::move(aoResponder), QStringLiteral("Regra removida."));
}

void ativar(const QObject* contexto, const QString& id, bool enabled, AoAlterar aoResponder)
{
    const Sessao::Mudanca oQue(
        (enabled ? QStringLiteral("Regra de failover %1 ativada") : QStringLiteral("Regra de failover %1 desativada"))
            .arg(id));
    despachar(contexto, QStringLiteral("ativar"),
              leitura::jsonCompacto(QJsonObject{{QStringLiteral("id"), id}, {QStringLiteral("enabled"), enabled}}),
              std::move(aoResponder), enabled ? QStringLiteral("Regra ligada.") : QStringLiteral("Regra desligada."));
}

void iniciarMonitor(const QObject* contexto, AoAlterar aoResponder)
{
    const Sessao::Mudanca oQue(QStringLiteral("Monitor de failover iniciado"));
    despachar(contexto, QStringLiteral("daemon-iniciar"), QString(), std::move(aoResponder),
              QStringLiteral("Monitor iniciado."));
}

void pararMonitor(const QObject* contexto, AoAlterar aoResponder)
{
    const Sessao::Mudanca oQue(QStringLiteral("Monitor de failover parado"));
    despachar(contexto, QStringLiteral("daemon-parar"), QString(), std::move(aoResponder),
              QStringLiteral("Monitor parado."));
}

bool ehEndereco(const QString& t)
{
    if (t.isEmpty() || t.contains(QLatin1Char('%')))
        return false;
    QHostAddress a;
    if (!a.setAddress(t))
        return false;
    if (a.protocol() == QAbstractSocket::IPv6Protocol)
        return true;
    if (a.protocol() != QAbstractSocket::IPv4Protocol)
        return false;
    const QStringList partes = t.split(QLatin1Char('.'));
    if (partes.size() != 4)
        return false;
    for (const QString& p : partes)
        if (p.isEmpty())
            return false;
    return true;
}

QString validarNome(const QString& nome)
{
    const QString t = nome.trimmed();
    if (t.isEmpty())
        return QStringLiteral("Informe um nome para a regra.");
    if (t.size() >= 64)
        return QStringLiteral("O nome é longo demais (máximo 63 caracteres).");
    if (const QString erro = validarLinhaUnica(QStringLiteral("Nome"), t); !erro.isEmpty())
        return erro;
    return {};
}

QString validarDestino(const QString& destino)
{
    const QString t = destino.trimmed();
    if (t.isEmpty())
        return QStringLiteral("Informe o destino (use \"default\" para todo o resto).");
    if (t == QLatin1String("default"))
        return {};
    const qsizetype barra = t.indexOf(QLatin1Char('/'));
    if (barra < 0)
        return ehEndereco(t) ? QString()
                             : QStringLiteral("Destino inválido. Use \"default\" ou um endereço (ex: 10.0.0.0/8).");
    const QString endereco = t.left(barra);
    const QString prefixo = t.mid(barra + 1);
    if (prefixo.isEmpty() || prefixo.size() > 3)
        return QStringLiteral("Máscara inválida depois da barra.");
    for (const QChar c : prefixo)
        if (!c.isDigit())
            return QStringLiteral("A máscara é um número (ex: /24).");
    if (prefixo.toInt() > 128)
        return QStringLiteral("A máscara vai de 0 a 128.");
    if (!ehEndereco(endereco))
        return QStringLiteral("O endereço antes da barra é inválido.");
    return {};
}

QString validarGateway(const QString& gateway, const QString& papel)
{
    const QString t = gateway.trimmed();
    if (t.isEmpty())
        return QStringLiteral("Informe o gateway %1.").arg(papel);
    if (!ehEndereco(t))
        return QStringLiteral("O gateway %1 não é um endereço válido.").arg(papel);
    return {};
}

QString validarAlvo(const QString& alvo)
{
    const QString t = alvo.trimmed();
    if (!t.isEmpty() && !ehEndereco(t))
        return QStringLiteral("O alvo de checagem precisa ser um endereço (deixe em branco para usar o principal).");
    return {};
}

QString validarIntervalo(int segundos)
{
    if (segundos < 5 || segundos > 300)
        return QStringLiteral("O intervalo entre checagens vai de 5 a 300 segundos.");
    return {};
}

QString validarFalhas(int falhas)
{
    if (falhas < 1 || falhas > 10)
        return QStringLiteral("O número de falhas seguidas vai de 1 a 10.");
    return {};
}

bool estaNaReserva(const Regra& r)
{
    return !r.active_gateway.isEmpty() && !r.backup_gw.isEmpty() && r.backup_gw != r.primary_gw
        && r.active_gateway == r.backup_gw;
}

int contarLigadas(const Quadro& q)
{
    int n = 0;
    for (const Regra& r : q.regras)
        n += r.enabled ? 1 : 0;
    return n;
}

int contarNaReserva(const Quadro& q)
{
    int n = 0;
    for (const Regra& r : q.regras)
        n += estaNaReserva(r) ? 1 : 0;
    return n;
}

bool ehDestinoPadrao(const Regra& r)
{
    return r.destination == QLatin1String("default");
}

bool mesmoGateway(const QString& a, const QString& b)
{
    const QString x = a.trimmed();
    return !x.isEmpty() && x == b.trimmed();
}

bool destinoJaVigiado(const QList<Regra>& regras, const QString& destino, const QString& idProprio)
{
    const QString d = destino.trimmed();
    if (d.isEmpty())
        return false;
    for (const Regra& r : regras) {
        if ((!r.id.isEmpty() && r.id == idProprio) || !r.enabled)
            continue;
        if (r.destination == d)
            return true;
    }
    return false;
}

qint64 segundosAteTrocar(int intervalo, int falhas)
{
    return intervalo >= 1 && falhas >= 1 ? qint64(intervalo) * qint64(falhas) : 0;
}

} // namespace zuna::dominio::failover
