#include "dhcp_dns/Dns.h"

#include "core/Comando.h"
#include "core/Leitores.h"
#include "core/Leitura.h"
#include "core/Pedidos.h"
#include "core/Preservacao.h"

#include <QJsonArray>
#include <QJsonObject>

#include <utility>

namespace zuna::dominio::dns {

namespace leitura = zuna::dominio::leitura;

namespace {

QString linhaDe(const QString& verbo, const QString& argumento = QString())
{
    return comando::montar(kFerramenta, verbo, argumento);
}

// Every change runs here: the reply's "mensagem" when it is a JSON string
// (an empty one included), else the call's own success text.
void despachar(const QObject* contexto, const QString& verbo, const QString& argumento, AoAlterar callback,
               const QString& textoDeSucesso)
{
    pedirAlteracao(linhaDe(verbo, argumento), contexto, std::move(callback), textoDeSucesso);
}

// A number the appliance may also store as text ("3600"): the form shows it.
int numeroDoServidor(const QJsonObject& dados, const char* chave)
{
    const QJsonValue v = leitura::valor(dados, chave);
    return v.isString() ? lerInteiro(dados, chave, 0) : leitura::inteiro(dados, chave, 0);
}

Servidor lerServidor(const QJsonObject& dados)
{
    Servidor s;
    s.valido = true;
    s.lido = dados;
    // Flags also as the usual words ("true", "off", 1): a save writes them as JSON booleans.
    s.enabled = booleanoTolerante(leitura::valor(dados, "enabled")).value_or(false);
    s.running = booleanoTolerante(leitura::valor(dados, "running")).value_or(false);
    s.allow_remote = booleanoTolerante(leitura::valor(dados, "allow_remote")).value_or(false);
    s.max_ttl = numeroDoServidor(dados, "max_ttl");
    s.num_threads = numeroDoServidor(dados, "num_threads");
    s.cache_size = numeroDoServidor(dados, "cache_size");
    return s;
}

QJsonObject objetoDoServidor(const Servidor& s)
{
    return QJsonObject{{QStringLiteral("enable"), s.enabled},
                       {QStringLiteral("allow_remote"), s.allow_remote},
                       {QStringLiteral("max_ttl"), s.max_ttl},
                       {QStringLiteral("num_threads"), s.num_threads},
                       {QStringLiteral("cache_size"), s.cache_size}};
}

} // namespace

void pedirResolver(const QObject* contexto, AoLer<Resolver> callback)
{
    pedirLeitura<Resolver>(
        linhaDe(QStringLiteral("resolver-listar")), contexto,
        [](const QJsonObject& dados, Resolver& r) {
            if (!leitura::ehLista(dados, "nameservers"))
                return false;
            r.valido = true;
            r.nameservers = leitura::textos(dados, "nameservers");
            r.domain = leitura::texto(dados, "domain");
            r.search = leitura::texto(dados, "search");
            return true;
        },
        std::move(callback), QStringLiteral("Não consegui ler os servidores de DNS."));
}

void pedirServidor(const QObject* contexto, AoLer<Servidor> callback)
{
    pedirLeitura<Servidor>(
        linhaDe(QStringLiteral("unbound-status")), contexto,
        [](const QJsonObject& dados, Servidor& s) {
            // A flag that says neither on nor off is no answer, never "off".
            if (!leitura::contem(dados, "enabled")
                || leitura::algumBooleanoIlegivel(dados, {"enabled", "running", "allow_remote"}))
                return false;
            s = lerServidor(dados);
            return true;
        },
        std::move(callback), QStringLiteral("Não consegui ler o servidor de DNS."));
}

bool lerRegistros(const QJsonObject& dados, leitura::ListaLida<RegistroLocal>& lista)
{
    const auto ler = [](const QJsonObject& o) {
        RegistroLocal r;
        r.name = leitura::texto(o, "name");
        // An id the appliance wrote as text ("3") is that id.
        r.id = inteiroTolerante(leitura::valor(o, "id")).value_or(0);
        r.type = leitura::texto(o, "type");
        r.address = leitura::texto(o, "address");
        r.comment = leitura::texto(o, "comment");
        r.enabled = leitura::booleano(o, "enabled", true);
        return r;
    };
    // A record whose flag says neither on nor off is counted, never shown
    // as either.
    return leitura::lerLista(
        dados, "registros", ler,
        [](const RegistroLocal& r, const QJsonObject& o) {
            return !r.name.isEmpty() && !leitura::booleanoIlegivel(o, "enabled");
        },
        lista);
}

bool lerCache(const QJsonObject& dados, leitura::ListaLida<EntradaDeCache>& lista)
{
    const auto ler = [](const QJsonObject& o) {
        EntradaDeCache e;
        e.name = leitura::texto(o, "name");
        e.type = leitura::texto(o, "type");
        e.data = leitura::texto(o, "data");
        e.ttl = leitura::inteiroLongo(o, "ttl");
        return e;
    };
    return leitura::lerLista(
        dados, "entradas", ler, [](const EntradaDeCache& e) { return !e.name.isEmpty(); }, lista);
}

void pedirRegistros(const QObject* contexto, AoLer<leitura::ListaLida<RegistroLocal>> callback)
{
    pedirLeituraEmSegundoPlano<leitura::ListaLida<RegistroLocal>>(
        linhaDe(QStringLiteral("estaticos-listar")), contexto, &lerRegistros, std::move(callback),
        QStringLiteral("Não consegui ler os registros locais."));
}

void pedirCache(const QObject* contexto, AoLer<leitura::ListaLida<EntradaDeCache>> callback)
{
    pedirLeituraEmSegundoPlano<leitura::ListaLida<EntradaDeCache>>(linhaDe(QStringLiteral("cache-listar")), contexto,
                                                                   &lerCache, std::move(callback),
                                                                   QStringLiteral("Não consegui ler o cache."));
}

bool mesmoRegistro(const RegistroLocal& lido, const RegistroLocal& editado)
{
    return lido.id == editado.id && lido.name.trimmed() == editado.name.trimmed()
        && lido.type.trimmed() == editado.type.trimmed() && lido.address.trimmed() == editado.address.trimmed()
        && lido.comment.trimmed() == editado.comment.trimmed();
}

bool salvoNaLista(const QList<RegistroLocal>& registros, const RegistroLocal& salvo)
{
    for (const RegistroLocal& r : registros) {
        RegistroLocal comparado = salvo;
        if (salvo.id == 0)
            comparado.id = r.id;
        if (mesmoRegistro(r, comparado))
            return true;
    }
    return false;
}

bool semMudanca(const Servidor& s)
{
    return s.valido && dominio::semMudancaDoLido(s, objetoDoServidor, lerServidor);
}

bool semMudanca(const Resolver& lido, const QStringList& nameservers, const QString& domain)
{
    return lido.valido && lido.nameservers == nameservers && lido.domain.trimmed() == domain.trimmed();
}

void salvarResolver(const QObject* contexto, const QStringList& nameservers, const QString& domain, AoAlterar callback)
{
    const Sessao::Mudanca oQue(QStringLiteral("Servidores DNS do equipamento gravados"));
    despachar(
        contexto, QStringLiteral("resolver-salvar"),
        leitura::jsonCompacto(QJsonObject{{QStringLiteral("nameservers"), QJsonArray::fromStringList(nameservers)},
                                          {QStringLiteral("domain"), domain}}),
        std::move(callback), QStringLiteral("Servidores de DNS salvos."));
}

void salvarServidor(const QObject* contexto, const Servidor& s, AoAlterar callback)
{
    const Sessao::Mudanca oQue(QStringLiteral("Configuração do servidor DNS gravada"));
    if (!s.valido) {
        if (callback)
            callback(false, QString(), QStringLiteral("Ainda não li o servidor de DNS. Aguarde a tela carregar."));
        return;
    }
    despachar(contexto, QStringLiteral("unbound-salvar"),
              leitura::jsonCompacto(
                  preservarNaoEntendidos(objetoDoServidor(s), s.lido, objetoDoServidor(lerServidor(s.lido)))),
              std::move(callback), QStringLiteral("Servidor de DNS salvo."));
}

void salvarRegistro(const QObject* contexto, const RegistroLocal& r, AoAlterar callback)
{
    const Sessao::Mudanca oQue(
        (r.id == 0 ? QStringLiteral("Registro DNS %1 criado") : QStringLiteral("Registro DNS %1 alterado"))
            .arg(r.name.trimmed()));
    despachar(contexto, QStringLiteral("estaticos-salvar"),
              leitura::jsonCompacto(QJsonObject{{QStringLiteral("id"), r.id},
                                                {QStringLiteral("name"), r.name},
                                                {QStringLiteral("type"), r.type},
                                                {QStringLiteral("address"), r.address},
                                                {QStringLiteral("comment"), r.comment}}),
              std::move(callback), QStringLiteral("Registro salvo."));
}

void removerRegistro(const QObject* contexto, int id, AoAlterar callback)
{
    const Sessao::Mudanca oQue(QStringLiteral("Registro DNS nº %1 removido").arg(QString::number(id)));
    despachar(contexto, QStringLiteral("estaticos-remover"),
              leitura::jsonCompacto(QJsonObject{{QStringLiteral("id"), id}}), std::move(callback),
              QStringLiteral("Registro removido."));
}

void limparCache(const QObject* contexto, AoAlterar callback)
{
    const Sessao::Mudanca oQue(QStringLiteral("Cache do DNS limpo"));
    despachar(contexto, QStringLiteral("cache-flush"), QString(), std::move(callback), QStringLiteral("Cache limpo."));
}

} // namespace zuna::dominio::dns
