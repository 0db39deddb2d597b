// What is inside a base of the simulated database tools: the objects of a
// base, the definition of one object and a page of a table's rows.
#include "simulador/ferramentas/databases/FerramentaDeBanco.h"

#include <QJsonArray>

namespace zuna::sim {

namespace {

// The key's value in `origem` copied to `destino` under `chave`, when present.
void copiarSeTiver(const QJsonObject& origem, const char* de, QJsonObject& destino, const char* chave)
{
    const QJsonValue v = origem.value(QLatin1String(de));
    if (!v.isUndefined())
        destino.insert(QLatin1String(chave), v);
}

QString citarNome(FerramentaDeBanco::Motor motor, const QString& nome)
{
    if (motor == FerramentaDeBanco::Motor::MariaDB)
        return QLatin1Char('`') + nome + QLatin1Char('`');
    return QLatin1Char('"') + nome + QLatin1Char('"');
}

QString definicaoDaTabela(FerramentaDeBanco::Motor motor, const QJsonObject& t)
{
    QStringList linhas;
    QStringList chaves;
    for (const QJsonValue& v : t.value(QLatin1String("colunas")).toArray()) {
        const QJsonObject c = v.toObject();
        QString l = QStringLiteral("  %1 %2").arg(citarNome(motor, c.value(QLatin1String("nome")).toString()),
                                                  c.value(QLatin1String("tipo")).toString());
        if (!c.value(QLatin1String("nulo")).toBool(true))
            l += QStringLiteral(" NOT NULL");
        const QJsonValue padrao = c.value(QLatin1String("padrao"));
        if (padrao.isString())
            l += QStringLiteral(" DEFAULT '%1'").arg(padrao.toString());
        else if (padrao.isDouble())
            l += QStringLiteral(" DEFAULT %1").arg(padrao.toDouble());
        const QString extra = c.value(QLatin1String("extra")).toString();
        if (!extra.isEmpty())
            l += QLatin1Char(' ') + extra.toUpper();
        linhas << l;
        if (c.value(QLatin1String("chave")).toString() == QLatin1String("PRI"))
            chaves << citarNome(motor, c.value(QLatin1String("nome")).toString());
    }
    if (!chaves.isEmpty())
        linhas << QStringLiteral("  PRIMARY KEY (%1)").arg(chaves.join(QStringLiteral(", ")));
    QString texto =
        QStringLiteral("CREATE TABLE %1 (\n%2\n)")
            .arg(citarNome(motor, t.value(QLatin1String("nome")).toString()), linhas.join(QStringLiteral(",\n")));
    const QString armazenamento = t.value(QLatin1String("motor")).toString();
    if (motor == FerramentaDeBanco::Motor::MariaDB && !armazenamento.isEmpty())
        texto += QStringLiteral(" ENGINE=%1").arg(armazenamento);
    return texto;
}

} // namespace

void FerramentaDeBanco::registrarObjetos()
{
    verboDeLeitura(QStringLiteral("objetos-listar"), [this](const Pedido& p, QJsonObject& estado) {
        Resposta recusa;
        if (!servidorAcessivel(estado, &recusa))
            return recusa;
        const QString nome = p.argumentoJson().value(QLatin1String("db")).toString();
        const QJsonArray bases = estado.value(QLatin1String("bases")).toArray();
        const qsizetype i = indiceDoNome(bases, nome);
        if (i < 0)
            return baseDesconhecida(nome);
        const QJsonObject base = bases.at(i).toObject();
        QJsonArray tabelas;
        for (const QJsonValue& v : base.value(QLatin1String("tabelas")).toArray()) {
            const QJsonObject t = v.toObject();
            QJsonObject e{{QStringLiteral("name"), t.value(QLatin1String("nome"))}};
            // Firebird keeps no storage engine, size or collation per table.
            if (motor() != Motor::Firebird) {
                copiarSeTiver(t, "motor", e, "engine");
                copiarSeTiver(t, "tamanho", e, "size");
                copiarSeTiver(t, "colacao", e, "collation");
            }
            copiarSeTiver(t, "criada", e, "created");
            copiarSeTiver(t, "linhas", e, "rows_count");
            tabelas.append(e);
        }
        QJsonArray visoes;
        for (const QJsonValue& v : base.value(QLatin1String("visoes")).toArray()) {
            const QJsonObject o = v.toObject();
            QJsonObject e{{QStringLiteral("name"), o.value(QLatin1String("nome"))}};
            copiarSeTiver(o, "criada", e, "created");
            visoes.append(e);
        }
        QJsonArray rotinas;
        for (const QJsonValue& v : base.value(QLatin1String("rotinas")).toArray()) {
            const QJsonObject o = v.toObject();
            QJsonObject e{{QStringLiteral("name"), o.value(QLatin1String("nome"))},
                          {QStringLiteral("type"), o.value(QLatin1String("tipo"))}};
            copiarSeTiver(o, "retorno", e, "returns_type");
            copiarSeTiver(o, "criada", e, "created");
            rotinas.append(e);
        }
        QJsonArray gatilhos;
        for (const QJsonValue& v : base.value(QLatin1String("gatilhos")).toArray()) {
            const QJsonObject o = v.toObject();
            gatilhos.append(QJsonObject{{QStringLiteral("name"), o.value(QLatin1String("nome"))},
                                        {QStringLiteral("table"), o.value(QLatin1String("tabela"))},
                                        {QStringLiteral("timing"), o.value(QLatin1String("momento"))},
                                        {QStringLiteral("event"), o.value(QLatin1String("evento"))}});
        }
        return ok({{QStringLiteral("tables"), tabelas},
                   {QStringLiteral("views"), visoes},
                   {QStringLiteral("routines"), rotinas},
                   {QStringLiteral("triggers"), gatilhos}});
    });

    verboDeLeitura(QStringLiteral("definicao"), [this](const Pedido& p, QJsonObject& estado) {
        Resposta recusa;
        if (!servidorAcessivel(estado, &recusa))
            return recusa;
        const QJsonObject arg = p.argumentoJson();
        const QString nomeDaBase = arg.value(QLatin1String("db")).toString();
        const QString nome = arg.value(QLatin1String("name")).toString();
        const QString tipo = arg.value(QLatin1String("type")).toString();
        const QJsonArray bases = estado.value(QLatin1String("bases")).toArray();
        const qsizetype i = indiceDoNome(bases, nomeDaBase);
        if (i < 0)
            return baseDesconhecida(nomeDaBase);
        const QJsonObject base = bases.at(i).toObject();
        const char* lista = nullptr;
        if (tipo == QLatin1String("table"))
            lista = "tabelas";
        else if (tipo == QLatin1String("view"))
            lista = "visoes";
        else if (tipo == QLatin1String("function") || tipo == QLatin1String("procedure"))
            lista = "rotinas";
        else if (tipo == QLatin1String("trigger"))
            lista = "gatilhos";
        else
            return falha(QStringLiteral("Tipo desconhecido: \"%1\".").arg(tipo), QStringLiteral("validacao"));
        const QJsonArray objetos = base.value(QLatin1String(lista)).toArray();
        const qsizetype j = indiceDoNome(objetos, nome);
        if (j < 0)
            return falha(QStringLiteral("Não existe %1 \"%2\" em %3.").arg(tipo, nome, nomeDaBase),
                         QStringLiteral("nao_encontrado"));
        const QJsonObject o = objetos.at(j).toObject();
        QString definicao;
        if (tipo == QLatin1String("table"))
            definicao = definicaoDaTabela(motor(), o);
        else if (tipo == QLatin1String("view"))
            definicao = QStringLiteral("CREATE VIEW %1 AS %2")
                            .arg(citarNome(motor(), nome), o.value(QLatin1String("corpo")).toString());
        else
            definicao = o.value(QLatin1String("corpo")).toString();
        return ok({{QStringLiteral("definicao"), definicao}});
    });

    verboDeLeitura(QStringLiteral("tabela-dados"), [this](const Pedido& p, QJsonObject& estado) {
        Resposta recusa;
        if (!servidorAcessivel(estado, &recusa))
            return recusa;
        const QJsonObject arg = p.argumentoJson();
        const QString nomeDaBase = arg.value(QLatin1String("db")).toString();
        const QString nome = arg.value(QLatin1String("table")).toString();
        const QJsonValue limite = arg.value(QLatin1String("limit"));
        const QJsonValue deslocamento = arg.value(QLatin1String("offset"));
        if (!limite.isDouble() || limite.toDouble() < 0 || !deslocamento.isDouble() || deslocamento.toDouble() < 0)
            return falha(QStringLiteral("Informe \"limit\" e \"offset\" como números não negativos."),
                         QStringLiteral("validacao"));
        const QJsonArray bases = estado.value(QLatin1String("bases")).toArray();
        const qsizetype i = indiceDoNome(bases, nomeDaBase);
        if (i < 0)
            return baseDesconhecida(nomeDaBase);
        const QJsonArray tabelas = bases.at(i).toObject().value(QLatin1String("tabelas")).toArray();
        const qsizetype j = indiceDoNome(tabelas, nome);
        if (j < 0)
            return falha(QStringLiteral("Não existe a tabela \"%1\" em %2.").arg(nome, nomeDaBase),
                         QStringLiteral("nao_encontrado"));
        const QJsonObject t = tabelas.at(j).toObject();
        QJsonArray colunas;
        for (const QJsonValue& c : t.value(QLatin1String("colunas")).toArray())
            colunas.append(c.toObject().value(QLatin1String("nome")));
        const QJsonArray registros = t.value(QLatin1String("registros")).toArray();
        // Whatever the numbers, the page stays within the rows.
        const double quantas = double(registros.size());
        const qsizetype inicio = qsizetype(qMin(deslocamento.toDouble(), quantas));
        const qsizetype fim = qsizetype(qMin(double(inicio) + qMin(limite.toDouble(), quantas), quantas));
        QJsonArray linhas;
        for (qsizetype r = inicio; r < fim; ++r)
            linhas.append(registros.at(r));
        return ok({{QStringLiteral("columns"), colunas},
                   {QStringLiteral("rows"), linhas},
                   {QStringLiteral("total"), registros.size()},
                   {QStringLiteral("limited"), fim < registros.size()}});
    });
}

} // namespace zuna::sim
