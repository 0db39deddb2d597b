#include "ppp/Ppp.h"

#include "core/AchadoNaLista.h"
#include "core/Comando.h"
#include "core/Leitura.h"
#include "core/Preservacao.h"
#include "ppp/PedidosPpp.h"

#include <QJsonObject>
#include <QStringList>

#include <algorithm>

namespace zuna::dominio::ppp {
namespace {

namespace le = zuna::dominio::leitura;

const QString kPppoeCliente = QStringLiteral("pppoe-cliente");
const QString kL2tpCliente = QStringLiteral("l2tp-cliente");

using interno::consultar;
using interno::despachar;
using interno::despacharComSenha;
using interno::devolverComoLido;
using interno::grupoDe;
using interno::inteiroDoEquipamento;
using interno::linhaComEntrada;

// The server a pool, profile or dial-in user belongs to, as a loss notice names it.
QString servidorDaFamilia(Familia familia)
{
    return familia == L2tp ? QStringLiteral("L2TP") : QStringLiteral("PPPoE");
}
using interno::textoCompacto;

ClientePppoe lerClientePppoe(const QJsonObject& o)
{
    ClientePppoe c;
    c.id = inteiroDoEquipamento(o, "id", 0);
    c.nome = le::texto(o, "name");
    c.placa = le::texto(o, "interface");
    c.usuario = le::texto(o, "username");
    c.senha = le::texto(o, "password");
    c.nomeDoServico = le::texto(o, "service_name");
    c.mtu = inteiroDoEquipamento(o, "mtu", 1492);
    c.mru = inteiroDoEquipamento(o, "mru", 1492);
    c.usarDnsDoProvedor = le::booleano(o, "use_peer_dns", false);
    c.rotaPadrao = le::booleano(o, "add_default_route", false);
    c.reconectar = le::booleano(o, "auto_reconnect", false);
    c.status = le::texto(o, "status");
    c.interfaceAtiva = le::texto(o, "active_iface");
    c.conectado = le::booleano(o, "conectado", false, &c.temConectado);
    c.lido = o;
    return c;
}

ClienteL2tp lerClienteL2tp(const QJsonObject& o)
{
    ClienteL2tp c;
    c.id = inteiroDoEquipamento(o, "id", 0);
    c.nome = le::texto(o, "name");
    c.servidor = le::texto(o, "server");
    c.usuario = le::texto(o, "username");
    c.senha = le::texto(o, "password");
    c.segredoIpsec = le::texto(o, "ipsec_secret");
    // Absent: true; present: only JSON true counts (null and the rest read false).
    c.rotaPadrao = leitura::contem(o, "route_default") ? le::booleano(o, "route_default", false) : true;
    c.status = le::texto(o, "status");
    c.interfaceAtiva = le::texto(o, "active_iface");
    c.lido = o;
    return c;
}

PoolDeEnderecos lerPool(const QJsonObject& o)
{
    PoolDeEnderecos p;
    p.id = inteiroDoEquipamento(o, "id", 0);
    p.nome = le::texto(o, "name");
    p.inicio = le::texto(o, "range_start");
    p.fim = le::texto(o, "range_end");
    p.comentario = le::texto(o, "comment");
    p.lido = o;
    return p;
}

PerfilDeAcesso lerPerfil(const QJsonObject& o)
{
    PerfilDeAcesso p;
    p.id = inteiroDoEquipamento(o, "id", 0);
    p.nome = le::texto(o, "name");
    p.enderecoLocal = le::texto(o, "local_address");
    p.faixa = le::texto(o, "remote_address_pool");
    p.dnsPrimario = le::texto(o, "dns_primary");
    p.dnsSecundario = le::texto(o, "dns_secondary");
    p.limiteDeSubida = le::texto(o, "rate_limit_up");
    p.limiteDeDescida = le::texto(o, "rate_limit_down");
    p.tempoDeSessao = inteiroDoEquipamento(o, "session_timeout", 0);
    p.tempoOcioso = inteiroDoEquipamento(o, "idle_timeout", 0);
    p.comentario = le::texto(o, "comment");
    p.lido = o;
    return p;
}

UsuarioQueDisca lerUsuario(const QJsonObject& o)
{
    UsuarioQueDisca u;
    u.id = inteiroDoEquipamento(o, "id", 0);
    u.usuario = le::texto(o, "username");
    u.senha = le::texto(o, "password");
    u.perfil = le::texto(o, "profile");
    u.enderecoRemoto = le::texto(o, "remote_address");
    u.idDoChamador = le::texto(o, "caller_id");
    u.comentario = le::texto(o, "comment");
    u.desativado = le::booleano(o, "disabled", false);
    u.lido = o;
    return u;
}

// The documents the saves send, built from the record's fields alone.
QJsonObject objetoDoClientePppoe(const ClientePppoe& c)
{
    return {{QStringLiteral("id"), c.id},
            {QStringLiteral("name"), c.nome},
            {QStringLiteral("interface"), c.placa},
            {QStringLiteral("username"), c.usuario},
            {QStringLiteral("password"), c.senha},
            {QStringLiteral("service_name"), c.nomeDoServico},
            {QStringLiteral("mtu"), c.mtu},
            {QStringLiteral("mru"), c.mru},
            {QStringLiteral("use_peer_dns"), c.usarDnsDoProvedor},
            {QStringLiteral("add_default_route"), c.rotaPadrao},
            {QStringLiteral("auto_reconnect"), c.reconectar}};
}

QJsonObject objetoDoClienteL2tp(const ClienteL2tp& c)
{
    return {{QStringLiteral("id"), c.id},
            {QStringLiteral("name"), c.nome},
            {QStringLiteral("server"), c.servidor},
            {QStringLiteral("username"), c.usuario},
            {QStringLiteral("password"), c.senha},
            {QStringLiteral("ipsec_secret"), c.segredoIpsec},
            {QStringLiteral("route_default"), c.rotaPadrao}};
}

QJsonObject objetoDoPool(const PoolDeEnderecos& p)
{
    return {{QStringLiteral("id"), p.id},
            {QStringLiteral("name"), p.nome.trimmed()},
            {QStringLiteral("range_start"), p.inicio.trimmed()},
            {QStringLiteral("range_end"), p.fim.trimmed()},
            {QStringLiteral("comment"), p.comentario.trimmed()}};
}

QJsonObject objetoDoPerfil(const PerfilDeAcesso& p)
{
    return {{QStringLiteral("id"), p.id},
            {QStringLiteral("name"), p.nome.trimmed()},
            {QStringLiteral("local_address"), p.enderecoLocal.trimmed()},
            {QStringLiteral("remote_address_pool"), p.faixa.trimmed()},
            {QStringLiteral("dns_primary"), p.dnsPrimario.trimmed()},
            {QStringLiteral("dns_secondary"), p.dnsSecundario.trimmed()},
            {QStringLiteral("rate_limit_up"), p.limiteDeSubida.trimmed()},
            {QStringLiteral("rate_limit_down"), p.limiteDeDescida.trimmed()},
            {QStringLiteral("session_timeout"), p.tempoDeSessao},
            {QStringLiteral("idle_timeout"), p.tempoOcioso},
            {QStringLiteral("comment"), p.comentario.trimmed()}};
}

// Without the password, which goes exactly as typed.
QJsonObject objetoDoUsuario(const UsuarioQueDisca& u)
{
    return {{QStringLiteral("id"), u.id},
            {QStringLiteral("username"), u.usuario.trimmed()},
            {QStringLiteral("profile"), u.perfil.trimmed()},
            {QStringLiteral("remote_address"), u.enderecoRemoto.trimmed()},
            {QStringLiteral("caller_id"), u.idDoChamador.trimmed()},
            {QStringLiteral("comment"), u.comentario.trimmed()},
            {QStringLiteral("disabled"), u.desativado}};
}

// A list of records known by their id, under `chave`: an element that is no
// object, whose id is no whole number of 1 or more, or one of whose
// `bandeiras` says neither on nor off, is counted and left out.
// `obrigatoria`: a reply without the array fails (the client lists); else a
// missing key is an empty list. Elements none readable fail either way.
template <typename T>
LerRegistro<le::ListaLida<T>> leitorPorId(const char* chave, T (*ler)(const QJsonObject&), bool obrigatoria,
                                          QList<const char*> bandeiras = {})
{
    return [chave, ler, obrigatoria, bandeiras](const QJsonObject& dados, le::ListaLida<T>& lista) {
        const auto temId = [&bandeiras](const T& r) {
            return r.id >= 1
                && std::none_of(bandeiras.cbegin(), bandeiras.cend(),
                                [&r](const char* b) { return le::booleanoIlegivel(r.lido, b); });
        };
        if (!obrigatoria)
            return le::lerListaOpcional(dados, {chave, "id"}, ler, temId, lista);
        return le::lerLista(dados, {chave, "id"}, ler, temId, lista);
    };
}

// A change that names one object by its id, the one word after the verb.
void pppPorId(const QObject* contexto, const QString& grupo, const QString& verbo, int id, AoConcluir aoConcluir,
              const QString& textoDeSucesso)
{
    despachar(contexto, grupo, verbo, {QString::number(id, 10)}, std::move(aoConcluir), textoDeSucesso);
}

// Saves a client connection of `grupo`: the document (with the password) on standard input.
void pppSalvarCliente(const QObject* contexto, const QString& grupo, const QJsonObject& o, AoConcluir aoConcluir)
{
    despacharComSenha(contexto, linhaComEntrada(grupo, QStringLiteral("salvar")), textoCompacto(o),
                      std::move(aoConcluir), QStringLiteral("Conexão salva."));
}

void pppRemoverCliente(const QObject* contexto, const QString& grupo, int id, AoConcluir aoConcluir)
{
    pppPorId(contexto, grupo, QStringLiteral("remover"), id, std::move(aoConcluir),
             QStringLiteral("Conexão removida."));
}

// Switches a client connection of `grupo` on or off.
void pppAtivarCliente(const QObject* contexto, const QString& grupo, int id, bool ativar, AoConcluir aoConcluir)
{
    pppPorId(contexto, grupo, ativar ? QStringLiteral("ativar") : QStringLiteral("desativar"), id,
             std::move(aoConcluir),
             ativar ? QStringLiteral("Conexão ativada.") : QStringLiteral("Conexão desativada."));
}

// The pools, profiles or dial-in users of a family: the list under `chave`.
// Long lists (pools, profiles and dial-in users can be thousands) are turned
// into records on a pool thread: their readers keep only the read asked for
// last.
template <typename T>
void pppConsultarObjetos(const QObject* contexto, Familia familia, const QString& verbo,
                         bool (*ler)(const QJsonObject&, le::ListaLida<T>&), AoLerLista<T> aoLer)
{
    interno::consultarLista<le::ListaLida<T>>(contexto, grupoDe(familia), verbo, ler, std::move(aoLer));
}

} // namespace

// ---- request shapes shared by the module's files (ppp/PedidosPpp.h)

QString interno::textoCompacto(const QJsonObject& o)
{
    return le::jsonCompacto(o);
}

int interno::inteiroDoEquipamento(const QJsonObject& o, const char* chave, int padrao)
{
    const QJsonValue v = leitura::valor(o, chave);
    if (!v.isString())
        return le::inteiro(v, padrao);
    const QString t = v.toString().trimmed();
    bool ok = false;
    const int n = t.toInt(&ok, 10);
    const bool soAlgarismos = !t.isEmpty()
        && std::all_of(t.cbegin() + (t.startsWith(QLatin1Char('-')) ? 1 : 0), t.cend(),
                       [](QChar c) { return c.isDigit(); });
    return ok && soAlgarismos ? n : padrao;
}

QJsonObject interno::devolverComoLido(const QJsonObject& enviado, const QJsonObject& lido, const QJsonObject& semEdicao,
                                      std::initializer_list<const char*> doEquipamento)
{
    if (lido.isEmpty())
        return enviado;
    QJsonObject o = preservarNaoEntendidos(enviado, lido, semEdicao);
    for (auto it = lido.begin(); it != lido.end(); ++it) {
        if (o.contains(it.key()))
            continue;
        const bool doAparelho = std::any_of(doEquipamento.begin(), doEquipamento.end(),
                                            [&](const char* c) { return it.key() == QLatin1String(c); });
        if (!doAparelho)
            o.insert(it.key(), it.value());
    }
    return o;
}

QString interno::grupoDe(Familia familia)
{
    return int(familia) == 0 ? QStringLiteral("pppoe-servidor") : QStringLiteral("l2tp-servidor");
}

QString interno::linhaComEntrada(const QString& grupo, const QString& verbo)
{
    return comando::montarVariosComEntrada(kFerramenta, {grupo, verbo});
}

void interno::despachar(const QObject* contexto, const QString& grupo, const QString& verbo,
                        const QList<QString>& palavras, AoConcluir aoConcluir, const QString& textoDeSucesso)
{
    QStringList lista{verbo};
    lista += palavras;
    pedirAlteracao(comando::montarVarios(kFerramenta, grupo, lista), contexto, std::move(aoConcluir), textoDeSucesso);
}

void interno::despacharComSenha(const QObject* contexto, const QString& linha, const QString& entrada,
                                AoConcluir aoConcluir, const QString& textoDeSucesso)
{
    pedirAlteracaoComEntrada(linha, entrada, contexto, std::move(aoConcluir), textoDeSucesso);
}

QString resumirNomes(const QStringList& nomes, int primeiros)
{
    const int n = int(nomes.size());
    if (n <= primeiros)
        return nomes.join(QStringLiteral(", "));
    return QStringLiteral("%1 +%2").arg(nomes.mid(0, primeiros).join(QStringLiteral(", ")),
                                        QString::number(n - primeiros));
}

bool rodando(const ClientePppoe& c)
{
    return c.status == QLatin1String("running");
}

int situacao(const ClientePppoe& c)
{
    const bool emExecucao = c.status == QLatin1String("running");
    if (c.temConectado) {
        if (!emExecucao)
            return 0;
        return c.conectado ? 2 : 1;
    }
    if (c.status == QLatin1String("stopped"))
        return 0;
    if (!c.interfaceAtiva.isEmpty())
        return 2;
    return emExecucao ? 1 : 0;
}

bool conectado(const ClienteL2tp& c)
{
    return c.status != QLatin1String("stopped") && !c.interfaceAtiva.isEmpty();
}

// ---- the lists' readers

bool lerClientesPppoe(const QJsonObject& dados, le::ListaLida<ClientePppoe>& lista)
{
    return leitorPorId("clientes", &lerClientePppoe, true,
                       {"use_peer_dns", "add_default_route", "auto_reconnect"})(dados, lista);
}

bool lerClientesL2tp(const QJsonObject& dados, le::ListaLida<ClienteL2tp>& lista)
{
    return leitorPorId("clientes", &lerClienteL2tp, true, {"route_default"})(dados, lista);
}

bool lerPools(const QJsonObject& dados, le::ListaLida<PoolDeEnderecos>& lista)
{
    return leitorPorId("pools", &lerPool, false)(dados, lista);
}

bool lerPerfis(const QJsonObject& dados, le::ListaLida<PerfilDeAcesso>& lista)
{
    return leitorPorId("profiles", &lerPerfil, false)(dados, lista);
}

bool lerUsuariosQueDiscam(const QJsonObject& dados, le::ListaLida<UsuarioQueDisca>& lista)
{
    return leitorPorId("secrets", &lerUsuario, false, {"disabled"})(dados, lista);
}

// ---- client connections

void pedirClientesPppoe(const QObject* contexto, AoLerLista<ClientePppoe> aoLer)
{
    interno::consultarLista<le::ListaLida<ClientePppoe>>(contexto, kPppoeCliente, QStringLiteral("listar"),
                                                         &lerClientesPppoe, std::move(aoLer),
                                                         QStringLiteral("Não consegui ler as conexões PPPoE."));
}

void salvarClientePppoe(const QObject* contexto, const ClientePppoe& c, AoConcluir aoConcluir)
{
    const Sessao::Mudanca oQue(
        (c.id == 0 ? QStringLiteral("Conexão PPPoE %1 criada") : QStringLiteral("Conexão PPPoE %1 alterada"))
            .arg(c.nome.trimmed()));
    pppSalvarCliente(contexto, kPppoeCliente,
                     devolverComoLido(objetoDoClientePppoe(c), c.lido, objetoDoClientePppoe(lerClientePppoe(c.lido)),
                                      {"status", "active_iface", "conectado"}),
                     std::move(aoConcluir));
}

void removerClientePppoe(const QObject* contexto, int id, AoConcluir aoConcluir)
{
    const Sessao::Mudanca oQue(QStringLiteral("Conexão PPPoE nº %1 removida").arg(QString::number(id)));
    pppRemoverCliente(contexto, kPppoeCliente, id, std::move(aoConcluir));
}

void ativarClientePppoe(const QObject* contexto, int id, bool ativar, AoConcluir aoConcluir)
{
    const Sessao::Mudanca oQue(
        (ativar ? QStringLiteral("Conexão PPPoE nº %1 ativada") : QStringLiteral("Conexão PPPoE nº %1 desativada"))
            .arg(QString::number(id)));
    pppAtivarCliente(contexto, kPppoeCliente, id, ativar, std::move(aoConcluir));
}

void pedirClientesL2tp(const QObject* contexto, AoLerLista<ClienteL2tp> aoLer)
{
    interno::consultarLista<le::ListaLida<ClienteL2tp>>(contexto, kL2tpCliente, QStringLiteral("listar"),
                                                        &lerClientesL2tp, std::move(aoLer),
                                                        QStringLiteral("Não consegui ler as conexões L2TP."));
}

void salvarClienteL2tp(const QObject* contexto, const ClienteL2tp& c, AoConcluir aoConcluir)
{
    const Sessao::Mudanca oQue(
        (c.id == 0 ? QStringLiteral("Conexão L2TP %1 criada") : QStringLiteral("Conexão L2TP %1 alterada"))
            .arg(c.nome.trimmed()));
    pppSalvarCliente(contexto, kL2tpCliente,
                     devolverComoLido(objetoDoClienteL2tp(c), c.lido, objetoDoClienteL2tp(lerClienteL2tp(c.lido)),
                                      {"status", "active_iface"}),
                     std::move(aoConcluir));
}

void removerClienteL2tp(const QObject* contexto, int id, AoConcluir aoConcluir)
{
    const Sessao::Mudanca oQue(QStringLiteral("Conexão L2TP nº %1 removida").arg(QString::number(id)));
    pppRemoverCliente(contexto, kL2tpCliente, id, std::move(aoConcluir));
}

void ativarClienteL2tp(const QObject* contexto, int id, bool ativar, AoConcluir aoConcluir)
{
    const Sessao::Mudanca oQue(
        (ativar ? QStringLiteral("Conexão L2TP nº %1 ativada") : QStringLiteral("Conexão L2TP nº %1 desativada"))
            .arg(QString::number(id)));
    pppAtivarCliente(contexto, kL2tpCliente, id, ativar, std::move(aoConcluir));
}

// ---- pools, profiles and dial-in users

void pedirPools(const QObject* contexto, Familia familia, AoLerLista<PoolDeEnderecos> aoLer)
{
    pppConsultarObjetos<PoolDeEnderecos>(contexto, familia, QStringLiteral("pools-ler"), &lerPools, std::move(aoLer));
}

void salvarPool(const QObject* contexto, Familia familia, const PoolDeEnderecos& p, AoConcluir aoConcluir)
{
    const Sessao::Mudanca oQue((p.id == 0 ? QStringLiteral("Faixa %1 do servidor %2 criada")
                                          : QStringLiteral("Faixa %1 do servidor %2 alterada"))
                                   .arg(p.nome.trimmed(), servidorDaFamilia(familia)));
    const QJsonObject o = devolverComoLido(objetoDoPool(p), p.lido, objetoDoPool(lerPool(p.lido)));
    despachar(contexto, grupoDe(familia), QStringLiteral("pool-salvar"), {textoCompacto(o)}, std::move(aoConcluir),
              QStringLiteral("Faixa salva."));
}

void removerPool(const QObject* contexto, Familia familia, int id, AoConcluir aoConcluir)
{
    const Sessao::Mudanca oQue(
        QStringLiteral("Faixa nº %1 do servidor %2 removida").arg(QString::number(id), servidorDaFamilia(familia)));
    pppPorId(contexto, grupoDe(familia), QStringLiteral("pool-remover"), id, std::move(aoConcluir),
             QStringLiteral("Faixa removida."));
}

void pedirPerfis(const QObject* contexto, Familia familia, AoLerLista<PerfilDeAcesso> aoLer)
{
    pppConsultarObjetos<PerfilDeAcesso>(contexto, familia, QStringLiteral("profiles-ler"), &lerPerfis,
                                        std::move(aoLer));
}

void salvarPerfil(const QObject* contexto, Familia familia, const PerfilDeAcesso& p, AoConcluir aoConcluir)
{
    const Sessao::Mudanca oQue((p.id == 0 ? QStringLiteral("Perfil %1 do servidor %2 criado")
                                          : QStringLiteral("Perfil %1 do servidor %2 alterado"))
                                   .arg(p.nome.trimmed(), servidorDaFamilia(familia)));
    const QJsonObject o = devolverComoLido(objetoDoPerfil(p), p.lido, objetoDoPerfil(lerPerfil(p.lido)));
    despachar(contexto, grupoDe(familia), QStringLiteral("profile-salvar"), {textoCompacto(o)}, std::move(aoConcluir),
              QStringLiteral("Perfil salvo."));
}

void removerPerfil(const QObject* contexto, Familia familia, int id, AoConcluir aoConcluir)
{
    const Sessao::Mudanca oQue(
        QStringLiteral("Perfil nº %1 do servidor %2 removido").arg(QString::number(id), servidorDaFamilia(familia)));
    pppPorId(contexto, grupoDe(familia), QStringLiteral("profile-remover"), id, std::move(aoConcluir),
             QStringLiteral("Perfil removido."));
}

void pedirUsuariosQueDiscam(const QObject* contexto, Familia familia, AoLerLista<UsuarioQueDisca> aoLer)
{
    pppConsultarObjetos<UsuarioQueDisca>(contexto, familia, QStringLiteral("secrets-ler"), &lerUsuariosQueDiscam,
                                         std::move(aoLer));
}

void salvarUsuarioQueDisca(const QObject* contexto, Familia familia, const UsuarioQueDisca& u, AoConcluir aoConcluir)
{
    const Sessao::Mudanca oQue((u.id == 0 ? QStringLiteral("Usuário %1 do servidor %2 criado")
                                          : QStringLiteral("Usuário %1 do servidor %2 alterado"))
                                   .arg(u.usuario.trimmed(), servidorDaFamilia(familia)));
    // The password goes exactly as typed: empty keeps the stored one.
    QJsonObject o = devolverComoLido(objetoDoUsuario(u), u.lido, objetoDoUsuario(lerUsuario(u.lido)));
    o.insert(QStringLiteral("password"), u.senha);
    despacharComSenha(contexto, linhaComEntrada(grupoDe(familia), QStringLiteral("secret-salvar")), textoCompacto(o),
                      std::move(aoConcluir), QStringLiteral("Usuário salvo."));
}

void removerUsuarioQueDisca(const QObject* contexto, Familia familia, int id, AoConcluir aoConcluir)
{
    const Sessao::Mudanca oQue(
        QStringLiteral("Usuário nº %1 do servidor %2 removido").arg(QString::number(id), servidorDaFamilia(familia)));
    pppPorId(contexto, grupoDe(familia), QStringLiteral("secret-remover"), id, std::move(aoConcluir),
             QStringLiteral("Usuário removido."));
}

bool semMudanca(const ClientePppoe& c)
{
    return dominio::semMudancaDoLido(c, objetoDoClientePppoe, lerClientePppoe);
}

bool semMudanca(const ClienteL2tp& c)
{
    return dominio::semMudancaDoLido(c, objetoDoClienteL2tp, lerClienteL2tp);
}

bool semMudanca(const PoolDeEnderecos& p)
{
    return dominio::semMudancaDoLido(p, objetoDoPool, lerPool);
}

bool semMudanca(const PerfilDeAcesso& p)
{
    return dominio::semMudancaDoLido(p, objetoDoPerfil, lerPerfil);
}

bool semMudanca(const UsuarioQueDisca& u)
{
    if (u.lido.isEmpty())
        return false;
    const UsuarioQueDisca comoLido = lerUsuario(u.lido);
    return objetoDoUsuario(u) == objetoDoUsuario(comoLido) && (u.senha.isEmpty() || u.senha == comoLido.senha);
}

namespace {

// The record of the same id (a new one: any), compared without its id.
template <typename T, typename Escrever> bool salvoComoEnviado(const QList<T>& lista, const T& salvo, Escrever escrever)
{
    return dominio::achadoComoEnviado(lista, salvo, escrever,
                                      [&salvo](const T& r) { return salvo.id == 0 || r.id == salvo.id; }, {"id"});
}

} // namespace

bool salvoNaLista(const QList<ClientePppoe>& lista, const ClientePppoe& salvo)
{
    return salvoComoEnviado(lista, salvo, objetoDoClientePppoe);
}

bool salvoNaLista(const QList<ClienteL2tp>& lista, const ClienteL2tp& salvo)
{
    return salvoComoEnviado(lista, salvo, objetoDoClienteL2tp);
}

bool salvoNaLista(const QList<PoolDeEnderecos>& lista, const PoolDeEnderecos& salvo)
{
    return salvoComoEnviado(lista, salvo, objetoDoPool);
}

bool salvoNaLista(const QList<PerfilDeAcesso>& lista, const PerfilDeAcesso& salvo)
{
    return salvoComoEnviado(lista, salvo, objetoDoPerfil);
}

bool salvoNaLista(const QList<UsuarioQueDisca>& lista, const UsuarioQueDisca& salvo)
{
    return salvoComoEnviado(lista, salvo, objetoDoUsuario);
}

} // namespace zuna::dominio::ppp
