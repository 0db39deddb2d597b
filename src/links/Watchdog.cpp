#include "links/Watchdog.h"

#include "core/Comando.h"
#include "core/Html.h"
#include "core/Leitura.h"
#include "core/LinhaUnica.h"
#include "core/Pedidos.h"
#include "core/Preservacao.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>

#include <climits>

namespace zuna::dominio::watchdog {

namespace leitura = zuna::dominio::leitura;

namespace {

QString linhaDe(const QString& verbo, const QJsonObject& argumento = {}, bool comArgumento = true)
{
    return comando::montar(kFerramenta, verbo, comArgumento ? leitura::jsonCompacto(argumento) : QString());
}

void despachar(const QObject* contexto, const QString& verbo, const QJsonObject& argumento, AoAlterar aoResponder,
               const QString& textoDeSucesso)
{
    pedirAlteracao(linhaDe(verbo, argumento), contexto, std::move(aoResponder), textoDeSucesso);
}

// A decimal whole number from the trimmed text; false when it is none.
bool lerNumero(const QString& texto, qint64& n)
{
    static const QRegularExpression forma(QStringLiteral("^[0-9]{1,10}$"));
    const QString t = texto.trimmed();
    if (!forma.match(t).hasMatch())
        return false;
    n = t.toLongLong();
    return true;
}

// A JSON number holding a whole number, or a JSON string holding only one; else `padrao`.
int numeroDoMonitor(const QJsonObject& o, const char* chave, int padrao)
{
    const QJsonValue v = leitura::valor(o, chave);
    if (!v.isString())
        return leitura::inteiro(v, padrao);
    qint64 n = 0;
    return lerNumero(v.toString(), n) && n <= INT_MAX ? int(n) : padrao;
}

// The document "salvar" sends, from the record's fields alone.
QJsonObject objetoDoMonitor(const Monitor& m)
{
    QJsonObject o{{QStringLiteral("name"), m.name.trimmed()},
                  {QStringLiteral("target"), m.target.trimmed()},
                  {QStringLiteral("protocol"), m.protocol},
                  {QStringLiteral("port"), m.port},
                  {QStringLiteral("check_interval"), m.check_interval},
                  {QStringLiteral("num_tests"), m.num_tests},
                  {QStringLiteral("action"), m.action},
                  {QStringLiteral("enabled"), m.enabled}};
    if (!m.id.isEmpty())
        o.insert(QStringLiteral("id"), m.id);
    return o;
}

bool entre(const QString& texto, qint64 minimo, qint64 maximo)
{
    qint64 n = 0;
    return lerNumero(texto, n) && n >= minimo && n <= maximo;
}

} // namespace

Opcoes protocolos()
{
    return {{QStringLiteral("icmp"), QStringLiteral("ping (icmp) — só responde ou não")},
            {QStringLiteral("tcp"), QStringLiteral("tcp — a porta tem de aceitar conexão")},
            {QStringLiteral("http"), QStringLiteral("http — a página tem de responder")},
            {QStringLiteral("https"), QStringLiteral("https — a página segura tem de responder")}};
}

Opcoes acoes()
{
    return {{QStringLiteral("log"), QStringLiteral("só anotar (não mexe em nada)")},
            {QStringLiteral("restart_net"), QStringLiteral("reiniciar a REDE — quem está conectado cai")},
            {QStringLiteral("reboot"), QStringLiteral("REINICIAR O EQUIPAMENTO — derruba tudo, inclusive as VMs")}};
}

int portaPadrao(const QString& protocolo)
{
    if (protocolo == QLatin1String("https"))
        return 443;
    if (protocolo == QLatin1String("http"))
        return 80;
    return 0;
}

bool acaoDestrutiva(const QString& acao)
{
    return acao == QLatin1String("restart_net") || acao == QLatin1String("reboot");
}

Quadro lerQuadro(const QJsonObject& dados)
{
    Quadro q;
    // Whether the monitors run: a word that says neither is no answer.
    if (leitura::booleanoIlegivel(dados, "daemon_running")) {
        q.valido = false;
        return q;
    }
    q.daemon_running = leitura::booleano(dados, "daemon_running", false);
    leitura::ContagemDaLista contagem;
    bool eLista = false;
    for (const QJsonValue& v : leitura::lista(dados, {"monitores", "id"}, &eLista)) {
        const QJsonObject o = v.toObject();
        Monitor m;
        // A monitor is changed by its id, a JSON string: one without it, or
        // whose "enabled" says neither on nor off, is counted.
        m.id = leitura::texto(o, "id");
        const bool legivel = v.isObject() && !m.id.isEmpty() && !leitura::booleanoIlegivel(o, "enabled");
        contagem.contar(legivel);
        if (!legivel)
            continue;
        m.name = leitura::texto(o, "name");
        m.target = leitura::texto(o, "target");
        m.protocol = leitura::texto(o, "protocol");
        m.action = leitura::texto(o, "action");
        m.status = leitura::texto(o, "status");
        m.last_check = leitura::texto(o, "last_check");
        m.last_trigger = leitura::texto(o, "last_trigger");
        m.last_action = leitura::texto(o, "last_action");
        m.created_at = leitura::texto(o, "created_at");
        m.port = numeroDoMonitor(o, "port", 0);
        m.check_interval = numeroDoMonitor(o, "check_interval", 5);
        m.num_tests = numeroDoMonitor(o, "num_tests", 3);
        m.fails = leitura::inteiro(o, "fails", 0);
        m.triggers = leitura::inteiro(o, "triggers", 0);
        m.enabled = leitura::booleano(o, "enabled", true);
        m.lido = o;
        q.monitores.append(m);
    }
    q.ilegiveis = contagem.ilegiveis;
    q.valido = !contagem.nenhumLegivel() && (eLista || !leitura::contem(dados, "monitores"));
    return q;
}

void pedirQuadro(const QObject* contexto, AoLer<Quadro> aoResponder)
{
    pedirLeituraEmSegundoPlano<Quadro>(
        linhaDe(QStringLiteral("listar"), {}, false), contexto,
        [](const QJsonObject& dados, Quadro& q) {
            q = lerQuadro(dados);
            return q.valido;
        },
        std::move(aoResponder), QStringLiteral("Não consegui ler os monitores."));
}

bool semMudanca(const Monitor& m)
{
    if (m.id.isEmpty() || m.lido.isEmpty())
        return false;
    const Quadro releitura = lerQuadro(QJsonObject{{QStringLiteral("monitores"), QJsonArray{m.lido}}});
    return !releitura.monitores.isEmpty() && objetoDoMonitor(m) == objetoDoMonitor(releitura.monitores.first());
}

bool salvoNaLista(const QList<Monitor>& monitores, const Monitor& salvo)
{
    QJsonObject esperado = objetoDoMonitor(salvo);
    esperado.remove(QStringLiteral("id"));
    for (const Monitor& m : monitores) {
        if (!salvo.id.isEmpty() && m.id != salvo.id)
            continue;
        QJsonObject lido = objetoDoMonitor(m);
        lido.remove(QStringLiteral("id"));
        if (lido == esperado)
            return true;
    }
    return false;
}

void salvar(const QObject* contexto, const Monitor& m, AoAlterar aoResponder)
{
    const Sessao::Mudanca oQue((m.id.isEmpty() ? QStringLiteral("Monitor %1 do watchdog criado")
                                               : QStringLiteral("Monitor %1 do watchdog alterado"))
                                   .arg(m.name.trimmed()));
    QJsonObject o = objetoDoMonitor(m);
    if (!m.lido.isEmpty()) {
        Quadro releitura = lerQuadro(QJsonObject{{QStringLiteral("monitores"), QJsonArray{m.lido}}});
        if (!releitura.monitores.isEmpty())
            o = preservarNaoEntendidos(o, m.lido, objetoDoMonitor(releitura.monitores.first()));
    }
    despachar(contexto, QStringLiteral("salvar"), o, std::move(aoResponder),
              m.id.isEmpty() ? QStringLiteral("Monitor criado.") : QStringLiteral("Monitor alterado."));
}

void remover(const QObject* contexto, const QString& id, AoAlterar aoResponder)
{
    const Sessao::Mudanca oQue(QStringLiteral("Monitor %1 do watchdog removido").arg(id));
    despachar(contexto, QStringLiteral("remover"), {{QStringLiteral("id"), id}}, std::move(aoResponder),
              QStringLiteral("Monitor removido."));
}

void ativar(const QObject* contexto, const QString& id, bool ligado, AoAlterar aoResponder)
{
    const Sessao::Mudanca oQue(
        (ligado ? QStringLiteral("Monitor %1 do watchdog ligado") : QStringLiteral("Monitor %1 do watchdog desligado"))
            .arg(id));
    despachar(contexto, QStringLiteral("ativar"), {{QStringLiteral("id"), id}, {QStringLiteral("enabled"), ligado}},
              std::move(aoResponder),
              ligado ? QStringLiteral("Monitor ligado.") : QStringLiteral("Monitor desligado."));
}

QString descricaoDoTeste(const QJsonObject& dados)
{
    QString d = leitura::texto(dados, "target");
    const QString protocolo = leitura::texto(dados, "protocol");
    if (!protocolo.isEmpty())
        d += QStringLiteral(" por %1").arg(protocolo);
    const int porta = leitura::inteiro(dados, "port", 0);
    if (porta > 0)
        d += QStringLiteral(", porta %1").arg(porta);
    return d;
}

void testar(const QObject* contexto, const QString& alvo, const QString& protocolo, int porta,
            std::function<void(bool ok, bool online, const QString& descricao, const QString& erro)> aoResponder)
{
    struct Resultado {
        bool online = false;
        QString descricao;
    };
    pedirLeitura<Resultado>(
        linhaDe(QStringLiteral("testar"),
                {{QStringLiteral("target"), alvo.trimmed()},
                 {QStringLiteral("protocol"), protocolo},
                 {QStringLiteral("port"), porta}}),
        contexto,
        [](const QJsonObject& dados, Resultado& r) {
            r.online = leitura::booleano(dados, "online", false);
            r.descricao = descricaoDoTeste(dados);
            return true;
        },
        [aoResponder = std::move(aoResponder)](bool ok, const Resultado& r, const QString& erro) {
            if (aoResponder)
                aoResponder(ok, ok && r.online, ok ? r.descricao : QString(), erro);
        });
}

QString validarNome(const QString& nome)
{
    const QString t = nome.trimmed();
    if (t.isEmpty())
        return QStringLiteral("Dê um nome ao monitor.");
    if (t.size() > 60)
        return QStringLiteral("O nome tem no máximo 60 caracteres.");
    return validarLinhaUnica(QStringLiteral("Nome"), t);
}

QString validarAlvo(const QString& alvo)
{
    static const QRegularExpression ipv4(
        QStringLiteral("^((25[0-5]|2[0-4]\\d|1?\\d?\\d)\\.){3}(25[0-5]|2[0-4]\\d|1?\\d?\\d)$"));
    static const QRegularExpression nome(QStringLiteral("^[A-Za-z0-9]([A-Za-z0-9._-]*[A-Za-z0-9])?$"));
    const QString t = alvo.trimmed();
    if (t.isEmpty())
        return QStringLiteral("Escreva o alvo (um IP ou um nome).");
    if (ipv4.match(t).hasMatch() || nome.match(t).hasMatch())
        return {};
    return QStringLiteral("Use um IPv4 (ex.: 8.8.8.8) ou um nome (ex.: www.google.com).");
}

QString validarPorta(const QString& protocolo, const QString& porta)
{
    const QString t = porta.trimmed();
    if (protocolo == QLatin1String("tcp"))
        return entre(t, 1, 65535) ? QString() : QStringLiteral("No TCP a porta é obrigatória (1 a 65535).");
    if (protocolo == QLatin1String("icmp"))
        return {};
    if (t.isEmpty() || entre(t, 1, 65535))
        return {};
    return QStringLiteral("A porta vai de 1 a 65535 (vazio usa %1).").arg(portaPadrao(protocolo));
}

QString validarIntervalo(const QString& intervalo)
{
    return entre(intervalo, 1, 1440) ? QString() : QStringLiteral("O intervalo vai de 1 a 1440 minutos (1 dia).");
}

QString validarTestes(const QString& testes)
{
    return entre(testes, 1, 20) ? QString() : QStringLiteral("O número de testes vai de 1 a 20.");
}

QString avisoDaAcao(const QString& acao)
{
    if (acao == QLatin1String("reboot"))
        return QStringLiteral(
            "⚠️ Esta ação <b>REINICIA O EQUIPAMENTO</b> sozinha, sem avisar ninguém. Tudo o que "
            "estiver rodando nele cai, inclusive as máquinas virtuais e quem estiver usando o painel.");
    if (acao == QLatin1String("restart_net"))
        return QStringLiteral(
            "⚠️ Esta ação <b>reinicia a rede</b> do equipamento. Quem estiver conectado por SSH ou "
            "pelo painel cai na hora em que ela disparar — inclusive você.");
    return {};
}

QString avisoDeAlvoPublico(const QString& alvo, const QString& acao)
{
    static const QRegularExpression privado(
        QStringLiteral("^(10\\.|127\\.|192\\.168\\.|172\\.(1[6-9]|2\\d|3[01])\\.)"));
    const QString t = alvo.trimmed();
    if (t.isEmpty() || privado.match(t).hasMatch() || !t.contains(QLatin1Char('.')) || acao == QLatin1String("log"))
        return {};
    return QStringLiteral(
               "⚠️⚠️ <b>%1</b> parece estar FORA da sua rede. Uma oscilação do link do provedor (que não é "
               "problema do equipamento) vai disparar esta ação. Para vigiar a internet, use a ação <b>só "
               "anotar</b>.")
        .arg(escaparHtml(t));
}

QString formatarMinutos(qint64 minutos)
{
    if (minutos < 60)
        return QStringLiteral("%1 min").arg(minutos);
    const qint64 h = minutos / 60;
    const qint64 r = minutos % 60;
    return r != 0 ? QStringLiteral("%1 h %2 min").arg(h).arg(r) : QStringLiteral("%1 h").arg(h);
}

} // namespace zuna::dominio::watchdog
