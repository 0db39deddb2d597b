#pragma once

// Internal to the PPP module: the request shapes every ppp/*.cpp file sends
// through. Not for screens.
//
//   read:                   tool path, group, verb (each quoted)
//   change with words:      tool path, group, verb, then one quoted word each
//   change with a document: tool path, group, verb, then the bare word -; the
//                           compact JSON (with the password or the secret)
//                           goes on standard input only

#include "core/Comando.h"
#include "core/Leitura.h"
#include "core/Pedidos.h"
#include "ppp/Ppp.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <initializer_list>

namespace zuna::dominio::ppp::interno {

// The object as compact JSON: one argument word or one standard-input document.
QString textoCompacto(const QJsonObject& o);

// The whole number under `chave`: a JSON number holding an integer within 32
// bits, or a JSON string holding only such a decimal number; else `padrao`.
int inteiroDoEquipamento(const QJsonObject& o, const char* chave, int padrao);

// The document a save sends for a record read as `lido` (`enviado` built from
// the form, `semEdicao` built from `lido` read again, untouched): each value
// the user left as it was goes back exactly as read, and each key of `lido`
// the document does not hold goes back too, but those in `doEquipamento`
// (state the appliance reports and keeps itself). An empty `lido` (a new
// record) leaves `enviado` as it is.
QJsonObject devolverComoLido(const QJsonObject& enviado, const QJsonObject& lido, const QJsonObject& semEdicao,
                             std::initializer_list<const char*> doEquipamento = {});

// "pppoe-servidor" for 0, "l2tp-servidor" for any other value.
QString grupoDe(Familia familia);

// The line of a change whose document travels on standard input.
QString linhaComEntrada(const QString& grupo, const QString& verbo);

// A read: tool path, group and verb, each quoted.
template <typename T>
void consultar(const QObject* contexto, const QString& grupo, const QString& verbo, LerRegistro<T> ler, AoLer<T> aoLer,
               const QString& semDados = QString())
{
    pedirLeitura<T>(comando::montarVarios(kFerramenta, grupo, {verbo}), contexto, std::move(ler), std::move(aoLer),
                    semDados);
}

// A read whose reply can hold thousands of elements: the same line, turned
// into the record on a pool thread (its answer may come after those of later
// requests).
template <typename T>
void consultarLista(const QObject* contexto, const QString& grupo, const QString& verbo, LerRegistro<T> ler,
                    AoLer<T> aoLer, const QString& semDados = QString())
{
    pedirLeituraEmSegundoPlano<T>(comando::montarVarios(kFerramenta, grupo, {verbo}), contexto, std::move(ler),
                                  std::move(aoLer), semDados);
}

// A change whose arguments travel as words of the command line.
void despachar(const QObject* contexto, const QString& grupo, const QString& verbo, const QList<QString>& palavras,
               AoConcluir aoConcluir, const QString& textoDeSucesso);

// A change whose JSON document travels on standard input; `linha` ends in -.
void despacharComSenha(const QObject* contexto, const QString& linha, const QString& entrada, AoConcluir aoConcluir,
                       const QString& textoDeSucesso);

// The settings both servers (PPPoE and L2TP) keep under the same keys: read
// into `s` (an absent or mistyped key keeps the record's default), and
// written into `o` (names and addresses trimmed).
template <typename Servidor> void lerServidorComum(const QJsonObject& c, Servidor& s)
{
    namespace le = zuna::dominio::leitura;
    const Servidor padrao;
    s.ligado = le::booleano(c, "enabled", padrao.ligado);
    s.perfilPadrao = le::texto(c, "default_profile");
    s.maximoDeSessoes = inteiroDoEquipamento(c, "max_sessions", padrao.maximoDeSessoes);
    s.mtu = inteiroDoEquipamento(c, "mtu", padrao.mtu);
    s.mru = inteiroDoEquipamento(c, "mru", padrao.mru);
    s.authPap = le::booleano(c, "auth_pap", padrao.authPap);
    s.authChap = le::booleano(c, "auth_chap", padrao.authChap);
    s.authMschap = le::booleano(c, "auth_mschap", padrao.authMschap);
    s.intervaloDeVerificacao = inteiroDoEquipamento(c, "keepalive", padrao.intervaloDeVerificacao);
    s.dnsPrimario = le::texto(c, "dns_primary");
    s.dnsSecundario = le::texto(c, "dns_secondary");
    s.proxyArp = le::booleano(c, "proxy_arp", padrao.proxyArp);
    s.ajusteDeMss = le::booleano(c, "tcp_mss_fix", padrao.ajusteDeMss);
}

// Whether one of those shared flags says neither on nor off: the server is
// not to be read as either.
inline bool servidorComumIlegivel(const QJsonObject& c)
{
    return leitura::algumBooleanoIlegivel(
        c, {"enabled", "auth_pap", "auth_chap", "auth_mschap", "proxy_arp", "tcp_mss_fix"});
}

template <typename Servidor> void escreverServidorComum(QJsonObject& o, const Servidor& s)
{
    o.insert(QStringLiteral("enabled"), s.ligado);
    o.insert(QStringLiteral("default_profile"), s.perfilPadrao.trimmed());
    o.insert(QStringLiteral("max_sessions"), s.maximoDeSessoes);
    o.insert(QStringLiteral("mtu"), s.mtu);
    o.insert(QStringLiteral("mru"), s.mru);
    o.insert(QStringLiteral("auth_pap"), s.authPap);
    o.insert(QStringLiteral("auth_chap"), s.authChap);
    o.insert(QStringLiteral("auth_mschap"), s.authMschap);
    o.insert(QStringLiteral("keepalive"), s.intervaloDeVerificacao);
    o.insert(QStringLiteral("dns_primary"), s.dnsPrimario.trimmed());
    o.insert(QStringLiteral("dns_secondary"), s.dnsSecundario.trimmed());
    o.insert(QStringLiteral("proxy_arp"), s.proxyArp);
    o.insert(QStringLiteral("tcp_mss_fix"), s.ajusteDeMss);
}

} // namespace zuna::dominio::ppp::interno
