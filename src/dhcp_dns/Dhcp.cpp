#include "dhcp_dns/Dhcp.h"

#include "core/Comando.h"
#include "core/Leitores.h"
#include "core/Leitura.h"
#include "core/Pedidos.h"
#include "core/Preservacao.h"
#include "network/Ip.h"

#include <QJsonArray>
#include <QJsonObject>

#include <utility>

namespace zuna::dominio::dhcp {

namespace leitura = zuna::dominio::leitura;

namespace {

// Each parser starts from the record's defaults; a member is replaced only
// by a value of its own JSON type.
void lerTexto(const QJsonObject& o, const char* chave, QString& destino)
{
    bool tem = false;
    const QString v = leitura::texto(o, chave, &tem);
    if (tem)
        destino = v;
}

void lerInteiro(const QJsonObject& o, const char* chave, int& destino)
{
    destino = leitura::inteiro(o, chave, destino);
}

// A whole number the appliance may also store as text ("7200"): the form
// shows it; the text itself goes back from the record's `lido`.
void lerTempo(const QJsonObject& o, const char* chave, int& destino)
{
    const QJsonValue v = leitura::valor(o, chave);
    if (v.isString())
        destino = zuna::dominio::lerInteiro(o, chave, destino);
    else
        lerInteiro(o, chave, destino);
}

// A record's id, also as the appliance may write it as text ("3" is 3).
void lerId(const QJsonObject& o, int& destino)
{
    destino = inteiroTolerante(leitura::valor(o, "id")).value_or(destino);
}

// A flag, also as the usual words ("true", "off", "1"): an edit writes it back as a JSON boolean.
void lerFlag(const QJsonObject& o, const char* chave, bool& destino)
{
    destino = booleanoTolerante(leitura::valor(o, chave)).value_or(destino);
}

Faixa lerFaixa(const QJsonObject& o)
{
    Faixa f;
    f.lido = o;
    lerId(o, f.id);
    lerTexto(o, "interface", f.interface);
    lerTexto(o, "network", f.network);
    lerTexto(o, "netmask", f.netmask);
    lerTexto(o, "range_start", f.range_start);
    lerTexto(o, "range_end", f.range_end);
    lerTexto(o, "gateway", f.gateway);
    lerTexto(o, "dns_primary", f.dns_primary);
    lerTexto(o, "dns_secondary", f.dns_secondary);
    lerTexto(o, "domain_name", f.domain_name);
    lerTexto(o, "ntp_server", f.ntp_server);
    lerTempo(o, "lease_time", f.lease_time);
    lerFlag(o, "enabled", f.enabled);
    lerTexto(o, "comment", f.comment);
    return f;
}

OpcoesGerais lerOpcoes(const QJsonObject& g)
{
    OpcoesGerais o;
    o.lido = g;
    lerFlag(g, "enabled", o.enabled);
    lerFlag(g, "authoritative", o.authoritative);
    lerTempo(g, "default_lease_time", o.default_lease_time);
    lerTempo(g, "max_lease_time", o.max_lease_time);
    const QString destino = leitura::texto(g, "log_facility");
    if (!destino.isEmpty())
        o.log_facility = destino;
    return o;
}

Reserva lerReserva(const QJsonObject& o)
{
    Reserva r;
    r.lido = o;
    lerId(o, r.id);
    lerTexto(o, "hostname", r.hostname);
    lerTexto(o, "mac", r.mac);
    lerTexto(o, "ip", r.ip);
    lerTexto(o, "interface", r.interface);
    lerFlag(o, "enabled", r.enabled);
    lerTexto(o, "comment", r.comment);
    return r;
}

} // namespace

bool lerConfig(const QJsonObject& dados, Config& c)
{
    // A flag that says neither on nor off is never read as either: in the
    // general options it fails the read, in a range it counts the range.
    if (!leitura::valor(dados, "global").isObject()
        || leitura::algumBooleanoIlegivel(leitura::objeto(dados, "global"), {"enabled", "authoritative"}))
        return false;
    c.global = lerOpcoes(leitura::objeto(dados, "global"));
    // A range is known by its card, not its id: every object is one (one
    // whose card is unreadable is still listed, to be seen and fixed).
    return leitura::lerLista(
        dados, "subnets", lerFaixa, [](const Faixa& f) { return !leitura::booleanoIlegivel(f.lido, "enabled"); },
        c.subnets);
}

bool lerReservas(const QJsonObject& dados, leitura::ListaLida<Reserva>& lista)
{
    // A reservation is changed and removed by its id; one whose flag says
    // neither on nor off is counted.
    return leitura::lerLista(
        dados, "reservas", lerReserva,
        [](const Reserva& r) { return r.id >= 1 && !leitura::booleanoIlegivel(r.lido, "enabled"); }, lista);
}

namespace {

// A count, also as the appliance may write it as text ("12" is 12).
void lerContagem(const QJsonObject& o, const char* chave, int& destino)
{
    destino = inteiroTolerante(leitura::valor(o, chave)).value_or(destino);
}

} // namespace

bool lerAlugueis(const QJsonObject& dados, leitura::ListaLida<Aluguel>& lista, int limite)
{
    // An address handed out is known by its address: an element without
    // it (or that is no object) is counted, also past the first `limite`.
    // A reply without the list is no answer, never "no lease".
    leitura::ContagemDaLista contagem;
    for (const QJsonValue& v : leitura::elementosContados(dados, {"leases", "ip"}, contagem, leitura::SemAChave::Falha)) {
        const QJsonObject o = v.toObject();
        bool temIp = false;
        const bool lido = v.isObject() && !leitura::texto(o, "ip", &temIp).isEmpty() && temIp;
        contagem.contar(lido);
        if (!lido || (limite >= 0 && lista.size() >= limite))
            continue;
        Aluguel a;
        lerTexto(o, "ip", a.ip);
        lerTexto(o, "mac", a.mac);
        lerTexto(o, "hostname", a.hostname);
        lerTexto(o, "starts", a.starts);
        lerTexto(o, "ends", a.ends);
        lerTexto(o, "state", a.state);
        lista.append(a);
    }
    lista.ilegiveis = contagem.ilegiveis;
    return !contagem.nenhumLegivel();
}

bool lerResumo(const QJsonObject& dados, ResumoDeAlugueis& r)
{
    lerContagem(dados, "reservas_fixas", r.reservas_fixas);
    // A range's usage is said by its card: one without it is counted.
    leitura::ContagemDaLista contagem;
    for (const QJsonValue& v : leitura::elementosContados(dados, {"pools", "interface"}, contagem)) {
        const QJsonObject o = v.toObject();
        UsoDaFaixa u;
        lerTexto(o, "interface", u.interface);
        contagem.contar(v.isObject() && !u.interface.isEmpty());
        if (!v.isObject() || u.interface.isEmpty())
            continue;
        lerTexto(o, "network", u.network);
        lerContagem(o, "capacidade", u.capacidade);
        lerContagem(o, "usados", u.usados);
        lerContagem(o, "livres", u.livres);
        r.pools.append(u);
    }
    r.faixasIlegiveis = contagem.ilegiveis;
    return !contagem.nenhumLegivel();
}

namespace {

struct LeituraDeAlugueis {
    leitura::ListaLida<Aluguel> alugueis;
    ResumoDeAlugueis resumo;
};

struct ResultadoDeAplicar {
    bool rodando = false;
    bool rodandoIlegivel = false; // the running flag read as no word
    QString mensagem;
};

struct ResultadoDeTeste {
    bool valido = false;
    QString saida;
    QString conf;
};

QString linhaDe(const QString& verbo, const QString& argumento = QString())
{
    return comando::montar(kFerramenta, verbo, argumento);
}

// Every change runs here: the reply's "mensagem" when it is a JSON string
// (an empty one included), else the change's own success text.
void despachar(const QObject* contexto, const QString& verbo, const QString& argumento, AoAlterar callback,
               const QString& textoDeSucesso)
{
    pedirAlteracao(linhaDe(verbo, argumento), contexto, std::move(callback), textoDeSucesso);
}

QString aparado(const QString& texto)
{
    return texto.trimmed();
}

QString comentarioParaEnvio(const QString& comentario)
{
    return comentario.trimmed().left(kMaiorComentario);
}

// The record to send: the object as read with the form's keys over it, and
// the values kept as read put back where the form left them untouched.
QJsonObject sobreOLido(const QJsonObject& campos, const QJsonObject& lido, const QJsonObject& camposDoLido)
{
    if (lido.isEmpty())
        return campos;
    QJsonObject saida = lido;
    for (auto it = campos.begin(); it != campos.end(); ++it)
        saida.insert(it.key(), it.value());
    return preservarNaoEntendidos(saida, lido, camposDoLido);
}

QJsonObject camposDaFaixa(const Faixa& f)
{
    return QJsonObject{
        {QStringLiteral("id"), f.id},
        {QStringLiteral("interface"), aparado(f.interface)},
        {QStringLiteral("network"), aparado(f.network)},
        {QStringLiteral("netmask"), ip::normalizarMascara(f.netmask)},
        {QStringLiteral("range_start"), aparado(f.range_start)},
        {QStringLiteral("range_end"), aparado(f.range_end)},
        {QStringLiteral("gateway"), aparado(f.gateway)},
        {QStringLiteral("dns_primary"), aparado(f.dns_primary)},
        {QStringLiteral("dns_secondary"), aparado(f.dns_secondary)},
        {QStringLiteral("domain_name"), aparado(f.domain_name)},
        {QStringLiteral("ntp_server"), aparado(f.ntp_server)},
        {QStringLiteral("lease_time"), f.lease_time},
        {QStringLiteral("enabled"), f.enabled},
        {QStringLiteral("comment"), comentarioParaEnvio(f.comment)},
    };
}

QJsonObject objetoDaFaixa(const Faixa& f)
{
    return sobreOLido(camposDaFaixa(f), f.lido, camposDaFaixa(lerFaixa(f.lido)));
}

QJsonObject camposDaReserva(const Reserva& r)
{
    return QJsonObject{
        {QStringLiteral("id"), r.id},
        {QStringLiteral("hostname"), aparado(r.hostname)},
        {QStringLiteral("mac"), normalizarMac(r.mac)},
        {QStringLiteral("ip"), aparado(r.ip)},
        {QStringLiteral("interface"), aparado(r.interface)},
        {QStringLiteral("enabled"), r.enabled},
        {QStringLiteral("comment"), comentarioParaEnvio(r.comment)},
    };
}

QJsonObject objetoDaReserva(const Reserva& r)
{
    return sobreOLido(camposDaReserva(r), r.lido, camposDaReserva(lerReserva(r.lido)));
}

QJsonObject camposDasOpcoes(const OpcoesGerais& o)
{
    return QJsonObject{
        {QStringLiteral("enabled"), o.enabled},
        {QStringLiteral("authoritative"), o.authoritative},
        {QStringLiteral("default_lease_time"), o.default_lease_time},
        {QStringLiteral("max_lease_time"), o.max_lease_time},
        {QStringLiteral("log_facility"), o.log_facility.trimmed()},
    };
}

} // namespace

void pedirConfig(const QObject* contexto, AoLer<Config> callback)
{
    pedirLeitura<Config>(linhaDe(QStringLiteral("config-ler")), contexto, &lerConfig, std::move(callback),
                         QStringLiteral("O equipamento respondeu sem a configuração do DHCP."));
}

void pedirReservas(const QObject* contexto, AoLer<leitura::ListaLida<Reserva>> callback)
{
    pedirLeituraEmSegundoPlano<leitura::ListaLida<Reserva>>(linhaDe(QStringLiteral("reserva-listar")), contexto,
                                                            &lerReservas, std::move(callback));
}

void pedirAlugueis(const QObject* contexto, AoLerAlugueis callback, int limite)
{
    pedirLeituraEmSegundoPlano<LeituraDeAlugueis>(
        linhaDe(QStringLiteral("leases-ativos")), contexto,
        [limite](const QJsonObject& dados, LeituraDeAlugueis& l) {
            // Leases, or ranges of the summary, came and none could be read:
            // a failed read, never "no address handed out".
            if (!lerAlugueis(dados, l.alugueis, limite) || !lerResumo(dados, l.resumo))
                return false;
            l.resumo.total = leitura::lista(dados, "leases").size();
            l.resumo.ilegiveis = l.alugueis.ilegiveis;
            return true;
        },
        [callback = std::move(callback)](bool ok, const LeituraDeAlugueis& l, const QString& erro) {
            if (callback)
                callback(ok, ok ? QList<Aluguel>(l.alugueis) : QList<Aluguel>(), ok ? l.resumo : ResumoDeAlugueis(),
                         erro);
        });
}

bool semMudanca(const Faixa& faixa)
{
    return dominio::semMudancaDoLido(faixa, camposDaFaixa, lerFaixa);
}

bool semMudanca(const Reserva& reserva)
{
    return dominio::semMudancaDoLido(reserva, camposDaReserva, lerReserva);
}

bool salvoNaLista(const QList<Reserva>& reservas, const Reserva& salvo)
{
    QJsonObject esperado = camposDaReserva(salvo);
    esperado.remove(QStringLiteral("id"));
    for (const Reserva& r : reservas) {
        if (salvo.id != 0 && r.id != salvo.id)
            continue;
        QJsonObject lido = camposDaReserva(r);
        lido.remove(QStringLiteral("id"));
        if (lido == esperado)
            return true;
    }
    return false;
}

bool salvoNaLista(const QList<Faixa>& faixas, const Faixa& salvo)
{
    return salvoNaListaComo(faixas, salvo, camposDaFaixa);
}

bool semMudanca(const OpcoesGerais& opcoes)
{
    return dominio::semMudancaDoLido(opcoes, camposDasOpcoes, lerOpcoes);
}

QString argumentoDaFaixa(const Faixa& faixa)
{
    return leitura::jsonCompacto(QJsonObject{{QStringLiteral("subnet"), objetoDaFaixa(faixa)}});
}

QString argumentoDaReserva(const Reserva& reserva)
{
    return leitura::jsonCompacto(QJsonObject{{QStringLiteral("lease"), objetoDaReserva(reserva)}});
}

QString argumentoDasOpcoes(const OpcoesGerais& o)
{
    return leitura::jsonCompacto(sobreOLido(camposDasOpcoes(o), o.lido, camposDasOpcoes(lerOpcoes(o.lido))));
}

void salvarFaixa(const QObject* contexto, const Faixa& faixa, AoAlterar callback)
{
    const Sessao::Mudanca oQue(QStringLiteral("Faixa DHCP de %1 gravada").arg(faixa.interface));
    despachar(contexto, QStringLiteral("subnet-salvar"), argumentoDaFaixa(faixa), std::move(callback),
              QStringLiteral("Faixa salva."));
}

void removerFaixa(const QObject* contexto, const QString& placa, AoAlterar callback)
{
    const Sessao::Mudanca oQue(QStringLiteral("Faixa DHCP de %1 removida").arg(placa));
    despachar(contexto, QStringLiteral("subnet-remover"),
              leitura::jsonCompacto(QJsonObject{{QStringLiteral("interface"), placa.trimmed()}}), std::move(callback),
              QStringLiteral("Faixa removida."));
}

void alternarFaixa(const QObject* contexto, const QString& placa, bool ligar, AoAlterar callback)
{
    const Sessao::Mudanca oQue(
        (ligar ? QStringLiteral("Faixa DHCP de %1 ligada") : QStringLiteral("Faixa DHCP de %1 desligada")).arg(placa));
    despachar(contexto, QStringLiteral("subnet-alternar"),
              leitura::jsonCompacto(
                  QJsonObject{{QStringLiteral("interface"), placa.trimmed()}, {QStringLiteral("enabled"), ligar}}),
              std::move(callback), ligar ? QStringLiteral("Faixa ligada.") : QStringLiteral("Faixa desligada."));
}

void salvarReserva(const QObject* contexto, const Reserva& reserva, AoAlterar callback)
{
    const Sessao::Mudanca oQue(QStringLiteral("Reserva DHCP %1 (%2) gravada")
                                   .arg(reserva.hostname.isEmpty() ? reserva.mac : reserva.hostname, reserva.ip));
    despachar(contexto, QStringLiteral("reserva-salvar"), argumentoDaReserva(reserva), std::move(callback),
              QStringLiteral("Reserva salva."));
}

void removerReserva(const QObject* contexto, int id, AoAlterar callback)
{
    const Sessao::Mudanca oQue(QStringLiteral("Reserva DHCP nº %1 removida").arg(QString::number(id)));
    despachar(contexto, QStringLiteral("reserva-remover"),
              leitura::jsonCompacto(QJsonObject{{QStringLiteral("id"), id}}), std::move(callback),
              QStringLiteral("Reserva removida."));
}

void alternarReserva(const QObject* contexto, int id, bool ligar, AoAlterar callback)
{
    const Sessao::Mudanca oQue(
        (ligar ? QStringLiteral("Reserva DHCP nº %1 ligada") : QStringLiteral("Reserva DHCP nº %1 desligada"))
            .arg(QString::number(id)));
    despachar(contexto, QStringLiteral("reserva-alternar"),
              leitura::jsonCompacto(QJsonObject{{QStringLiteral("id"), id}, {QStringLiteral("enabled"), ligar}}),
              std::move(callback), ligar ? QStringLiteral("Reserva ligada.") : QStringLiteral("Reserva desligada."));
}

void salvarOpcoesGerais(const QObject* contexto, const OpcoesGerais& opcoes, AoAlterar callback)
{
    const Sessao::Mudanca oQue(QStringLiteral("Opções gerais do DHCP gravadas"));
    despachar(contexto, QStringLiteral("config-salvar-global"), argumentoDasOpcoes(opcoes), std::move(callback),
              QStringLiteral("Opções gerais salvas."));
}

void aplicar(const QObject* contexto, AoAplicar callback)
{
    const Sessao::Mudanca oQue(QStringLiteral("Configuração do DHCP aplicada"));
    pedirAlteracaoComDados<ResultadoDeAplicar>(
        linhaDe(QStringLiteral("aplicar")), contexto,
        [](const QJsonObject& dados, ResultadoDeAplicar& r) {
            r.rodandoIlegivel = leitura::booleanoIlegivel(dados, "running");
            r.rodando = leitura::booleano(dados, "running", false);
            bool tem = false;
            r.mensagem = leitura::texto(dados, "mensagem", &tem);
            if (!tem)
                r.mensagem = QStringLiteral("Configuração aplicada.");
            return true;
        },
        [callback = std::move(callback)](bool ok, const ResultadoDeAplicar& r, const QString& erro) {
            if (!callback)
                return;
            // A running flag that reads as no word is taken neither as up nor as stopped.
            if (ok && r.rodandoIlegivel)
                callback(false, false, QString(),
                         QStringLiteral("A configuração foi gravada, mas não consegui ler se o serviço subiu."));
            else if (ok)
                callback(true, r.rodando, r.mensagem, QString());
            else
                callback(false, false, QString(), erro);
        },
        QStringLiteral("Configuração aplicada."));
}

void testar(const QObject* contexto, AoTestar callback)
{
    pedirLeitura<ResultadoDeTeste>(
        linhaDe(QStringLiteral("testar")), contexto,
        [](const QJsonObject& dados, ResultadoDeTeste& r) {
            // A verdict that says neither yes nor no is no answer.
            if (leitura::booleanoIlegivel(dados, "valido"))
                return false;
            r.valido = leitura::booleano(dados, "valido", false);
            r.saida = leitura::texto(dados, "output");
            r.conf = leitura::texto(dados, "conf");
            return true;
        },
        [callback = std::move(callback)](bool ok, const ResultadoDeTeste& r, const QString& erro) {
            if (!callback)
                return;
            if (ok)
                callback(true, r.valido, r.saida, r.conf, QString());
            else
                callback(false, false, QString(), QString(), erro);
        });
}

} // namespace zuna::dominio::dhcp
