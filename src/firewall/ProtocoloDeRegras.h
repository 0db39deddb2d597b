#pragma once

// What the filter, NAT and mangle modules share: the rule-set tool protocol.
// Each of the three tools answers the same verbs with the same shapes
// ("listar", "contadores", "preview", "salvar", "remover", "alternar",
// "aplicar", "reordenar", "zerar-contadores"); each module keeps its own
// records, key sets and texts and calls these helpers with its tool's path.
//
// A command line is the tool, the verb and, for verbs with an argument, the
// compact JSON text of one object as one single-quoted word. Nothing goes on
// standard input.

#include "core/Comando.h"
#include "core/Leitura.h"
#include "core/Pedidos.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>

namespace zuna::dominio::regras {

// The line for `verbo` with `argumento` as its one JSON word (none when empty).
inline QString linha(const QString& ferramenta, const QString& verbo, const QJsonObject& argumento = {})
{
    return comando::montar(ferramenta, verbo, argumento.isEmpty() ? QString() : leitura::jsonCompacto(argumento));
}

// "config_aplicada": -1 when the key is absent, 1 for JSON true, 0 for anything else.
inline int lerConfigAplicada(const QJsonObject& dados)
{
    if (!dados.contains(QLatin1String("config_aplicada")))
        return -1;
    return dados.value(QLatin1String("config_aplicada")) == QJsonValue(true) ? 1 : 0;
}

// The counters of a "contadores" answer: every element in order (one that is
// not an object reads as zeros), nothing dropped. C has id, packets, bytes.
template <typename C>
QList<C> lerContadores(const QJsonObject& dados)
{
    QList<C> lista;
    const QJsonArray elementos = leitura::lista(dados, "contadores");
    lista.reserve(elementos.size());
    for (const QJsonValue& v : elementos) {
        const QJsonObject o = v.toObject();
        C c;
        c.id = leitura::inteiro(o, "id");
        c.packets = leitura::inteiroLongo(o, "packets");
        c.bytes = leitura::inteiroLongo(o, "bytes");
        lista.append(c);
    }
    return lista;
}

// A "preview" answer; P has valido, descricao, gera_regra, comandos.
template <typename P>
P lerPrevisao(const QJsonObject& dados)
{
    P p;
    p.valido = true;
    p.descricao = leitura::texto(dados, "descricao");
    p.gera_regra = leitura::booleano(dados, "gera_regra", false);
    p.comandos = leitura::textos(dados, "comandos");
    return p;
}

template <typename C>
void pedirContadores(const QString& ferramenta, const QObject* contexto, AoLer<QList<C>> aoLer)
{
    pedirLeitura<QList<C>>(
        linha(ferramenta, QStringLiteral("contadores")), contexto,
        [](const QJsonObject& dados, QList<C>& lista) {
            lista = lerContadores<C>(dados);
            return true;
        },
        std::move(aoLer));
}

template <typename P>
void prever(const QString& ferramenta, const QJsonObject& regra, const QObject* contexto, AoLer<P> aoLer)
{
    pedirLeitura<P>(
        linha(ferramenta, QStringLiteral("preview"), regra), contexto,
        [](const QJsonObject& dados, P& p) {
            p = lerPrevisao<P>(dados);
            return true;
        },
        std::move(aoLer));
}

// Every change runs through here: ok:true gives the answer's "mensagem" (a
// non-empty string) or `textoDeSucesso`; ok:false the answer's error.
inline void despachar(const QString& ferramenta, const QObject* contexto, const QString& verbo,
                      const QJsonObject& argumento, AoAlterar aoAlterar, const QString& textoDeSucesso)
{
    pedirAlteracao(linha(ferramenta, verbo, argumento), contexto, std::move(aoAlterar), textoDeSucesso);
}

inline QJsonObject objetoDeId(int id)
{
    return QJsonObject{{QStringLiteral("id"), id}};
}

inline QJsonObject objetoDeAlternar(int id, bool ligar)
{
    return QJsonObject{{QStringLiteral("id"), id}, {QStringLiteral("enabled"), ligar}};
}

inline QJsonObject objetoDeOrdem(const QList<int>& ids)
{
    QJsonArray ordem;
    for (int id : ids)
        ordem.append(id);
    return QJsonObject{{QStringLiteral("ordem"), ordem}};
}

inline QString textoDeAlternar(bool ligar)
{
    return ligar ? QStringLiteral("Regra ligada.") : QStringLiteral("Regra desligada.");
}

} // namespace zuna::dominio::regras
