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
#include "core/Leitores.h"
#include "core/Leitura.h"
#include "core/Pedidos.h"
#include "core/Preservacao.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

namespace zuna::dominio::regras {

// The line for `verbo` with `argumento` as its one JSON word (none when empty).
inline QString linha(const QString& ferramenta, const QString& verbo, const QJsonObject& argumento = {})
{
    return comando::montar(ferramenta, verbo, argumento.isEmpty() ? QString() : leitura::jsonCompacto(argumento));
}

// A number of a rule the user edits, also as the appliance may write it as
// text ("62"): the save writes it in its own type. Anything else gives
// `padrao`. (Flags are read by leitura::booleano.)
inline int inteiroDaRegra(const QJsonObject& o, const char* chave, int padrao = 0)
{
    return inteiroTolerante(leitura::valor(o, chave)).value_or(padrao);
}

// "config_aplicada": -1 when the key is absent, 1 for true (or a word for
// it), 0 for anything else.
inline int lerConfigAplicada(const QJsonObject& dados)
{
    if (!leitura::contem(dados, "config_aplicada"))
        return -1;
    return leitura::booleano(dados, "config_aplicada", false) ? 1 : 0;
}

// One rule's counts in a "contadores" answer.
struct Contador {
    int id = 0;
    qint64 packets = 0;
    qint64 bytes = 0;
};

// A "preview" answer: what the rule does and the command lines it becomes.
struct Previsao {
    bool valido = false;
    QString descricao;
    bool gera_regra = false;
    QStringList comandos;
};

// The counters of a "contadores" answer: every element in order (one that is
// not an object reads as zeros), nothing dropped.
template <typename C = Contador> QList<C> lerContadores(const QJsonObject& dados)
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

template <typename P = Previsao> P lerPrevisao(const QJsonObject& dados)
{
    P p;
    p.valido = true;
    p.descricao = leitura::texto(dados, "descricao");
    p.gera_regra = leitura::booleano(dados, "gera_regra", false);
    p.comandos = leitura::textos(dados, "comandos");
    return p;
}

// The table of a "listar" answer into `q` (which has config_aplicada, regras,
// ilegiveis and valido): each element of "regras" read by `lerRegra`, the
// ones with an id of 1 or more kept (an id the appliance wrote as text, "3",
// is 3); the others are counted in `q.ilegiveis`, for the tab to say. False,
// with no rules, when "regras" is no array, or when it holds rules and none
// could be read: 33 rules in force are never shown as none.
template <typename Q, typename LerRegra> bool lerRegras(const QJsonObject& dados, Q& q, LerRegra lerRegra)
{
    q.config_aplicada = lerConfigAplicada(dados);
    const QJsonValue elementos = leitura::valorDeLista(dados, {"regras", "id"});
    if (!elementos.isArray())
        return false;
    leitura::ContagemDaLista contagem;
    for (const QJsonValue& v : elementos.toArray()) {
        auto r = lerRegra(v.toObject());
        const bool lida = v.isObject() && r.id >= 1;
        contagem.contar(lida);
        if (lida)
            q.regras.append(std::move(r));
    }
    q.ilegiveis = int(contagem.ilegiveis);
    return !contagem.nenhumLegivel();
}

// What a rules tab says beside its table of the rules it could not read.
inline QString textoDeRegrasIlegiveis(int quantas)
{
    return textoDeIlegiveis(quantas, QStringLiteral("regra"), QStringLiteral("regras"), true);
}

template <typename Q>
void pedirQuadro(const QString& ferramenta, const QObject* contexto, Q (*lerQuadro)(const QJsonObject&), AoLer<Q> aoLer,
                 const QString& semRegras)
{
    // A table can hold tens of thousands of rules: it is read off the GUI thread.
    pedirLeituraEmSegundoPlano<Q>(
        linha(ferramenta, QStringLiteral("listar")), contexto,
        [lerQuadro](const QJsonObject& dados, Q& q) {
            q = lerQuadro(dados);
            return q.valido;
        },
        std::move(aoLer), semRegras);
}

inline void pedirContadores(const QString& ferramenta, const QObject* contexto, AoLer<QList<Contador>> aoLer)
{
    pedirLeitura<QList<Contador>>(
        linha(ferramenta, QStringLiteral("contadores")), contexto,
        [](const QJsonObject& dados, QList<Contador>& lista) {
            lista = lerContadores(dados);
            return true;
        },
        std::move(aoLer));
}

inline void prever(const QString& ferramenta, const QJsonObject& regra, const QObject* contexto, AoLer<Previsao> aoLer)
{
    pedirLeitura<Previsao>(
        linha(ferramenta, QStringLiteral("preview"), regra), contexto,
        [](const QJsonObject& dados, Previsao& p) {
            p = lerPrevisao(dados);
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

// The object "salvar" sends: `enviado` as the form built it, with each key
// that `lido` (the rule as listed) holds with a value the reader could not
// understand put back as listed while the form still gives what it gave
// untouched (`semEdicao`); one it understood in another JSON type ("8080")
// goes in the type the save writes. A new rule, or no `semEdicao`, goes as
// built.
inline QJsonObject objetoParaSalvar(const QJsonObject& enviado, const QJsonObject& lido, const QJsonObject& semEdicao)
{
    if (lido.isEmpty() || semEdicao.isEmpty() || enviado.value(QLatin1String("id")).toInt() == 0)
        return enviado;
    return preservarNaoEntendidos(enviado, lido, semEdicao);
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

// How the notice of a loss names a rule a save creates or changes (`tipo`:
// "Regra de filtro"): by its name, else by what it does ("forward accept de
// 10.0.0.0/8 para qualquer"), with its number once it has one, so that two
// rules are told apart.
template <typename R> QString mudancaDaRegra(const QString& tipo, const R& regra)
{
    QString quem = regra.name.trimmed();
    if (quem.isEmpty()) {
        const auto ouQualquer = [](const QString& endereco) {
            return endereco.trimmed().isEmpty() ? QStringLiteral("qualquer") : endereco.trimmed();
        };
        quem = QStringLiteral("%1 %2 de %3 para %4")
                   .arg(regra.chain.trimmed(), regra.action.trimmed(), ouQualquer(regra.src_address),
                        ouQualquer(regra.dst_address))
                   .trimmed();
    }
    const int numero = regra.rule_id > 0 ? regra.rule_id : regra.id;
    if (regra.id == 0)
        return QStringLiteral("%1 %2 criada").arg(tipo, quem);
    return QStringLiteral("%1 nº %2 (%3) alterada").arg(tipo, QString::number(numero), quem);
}

} // namespace zuna::dominio::regras

namespace zuna::dominio::regras {

// How many of `regras` are on.
template <typename R> int contarLigadas(const QList<R>& regras)
{
    int n = 0;
    for (const R& r : regras)
        if (r.enabled)
            ++n;
    return n;
}

// The changes every rule tool takes, with the texts they report.
inline void remover(const QString& ferramenta, const QObject* contexto, int id, AoAlterar aoAlterar)
{
    despachar(ferramenta, contexto, QStringLiteral("remover"), objetoDeId(id), std::move(aoAlterar),
              QStringLiteral("Regra removida."));
}

inline void alternar(const QString& ferramenta, const QObject* contexto, int id, bool ligar, AoAlterar aoAlterar)
{
    despachar(ferramenta, contexto, QStringLiteral("alternar"), objetoDeAlternar(id, ligar), std::move(aoAlterar),
              textoDeAlternar(ligar));
}

inline void reordenar(const QString& ferramenta, const QObject* contexto, const QList<int>& ids, AoAlterar aoAlterar)
{
    despachar(ferramenta, contexto, QStringLiteral("reordenar"), objetoDeOrdem(ids), std::move(aoAlterar),
              QStringLiteral("Ordem das regras alterada."));
}

inline void zerarContadores(const QString& ferramenta, const QObject* contexto, AoAlterar aoAlterar)
{
    despachar(ferramenta, contexto, QStringLiteral("zerar-contadores"), {}, std::move(aoAlterar),
              QStringLiteral("Contadores zerados."));
}

} // namespace zuna::dominio::regras
