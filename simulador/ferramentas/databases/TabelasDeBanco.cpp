// Tables, columns, views, procedures and triggers of the simulated database
// tools: the column list of a table and the changes the explorer's dialogs
// send, refusing what a server refuses (a name in use, an unknown table or
// column, a kind that does not match the object).
#include "simulador/ferramentas/databases/FerramentaDeBanco.h"

#include <QJsonArray>

namespace zuna::sim {

namespace {

// Where a base keeps each kind of object in the tool's state.
const QLatin1String kTabelas("tabelas");
const QLatin1String kVisoes("visoes");
const QLatin1String kRotinas("rotinas");
const QLatin1String kGatilhos("gatilhos");
const QLatin1String kColunas("colunas");

qsizetype indicePorNome(const QJsonArray& lista, const QString& nome, Qt::CaseSensitivity caixa = Qt::CaseSensitive)
{
    return FerramentaDeBanco::indiceDoNome(lista, nome, caixa);
}

// Column names never differ by letter case alone.
qsizetype indiceDaColuna(const QJsonArray& colunas, const QString& nome)
{
    return indicePorNome(colunas, nome, Qt::CaseInsensitive);
}

// A stored column as "colunas-listar" gives it: "nulo" and "chave" as the
// engine spells them (a flag reads "YES"/"NO"), a default that is JSON
// null left out.
QJsonObject colunaListada(const QJsonObject& c)
{
    QJsonObject e{{QStringLiteral("name"), c.value(QLatin1String("nome"))},
                  {QStringLiteral("type"), c.value(QLatin1String("tipo"))}};
    const QJsonValue nulo = c.value(QLatin1String("nulo"));
    e.insert(QStringLiteral("nullable"),
             nulo.isBool() ? QJsonValue(nulo.toBool() ? QStringLiteral("YES") : QStringLiteral("NO")) : nulo);
    e.insert(QStringLiteral("key"), c.value(QLatin1String("chave")).toString());
    const QJsonValue padrao = c.value(QLatin1String("padrao"));
    if (padrao.isString())
        e.insert(QStringLiteral("default"), padrao);
    else if (padrao.isDouble())
        e.insert(QStringLiteral("default"), QString::number(padrao.toDouble()));
    e.insert(QStringLiteral("extra"), c.value(QLatin1String("extra")).toString());
    return e;
}

// One base of the state, changed in place and written back by `gravar`.
struct BaseDoSimulador {
    QJsonArray bases;
    qsizetype indice = -1;
    QJsonObject base;

    QJsonArray lista(QLatin1String chave) const { return base.value(chave).toArray(); }
    void definir(QLatin1String chave, const QJsonArray& lista) { base.insert(chave, lista); }
    void gravar(QJsonObject& estado)
    {
        bases.replace(indice, base);
        estado.insert(QStringLiteral("bases"), bases);
    }
};

bool acharBase(const QJsonObject& estado, const QString& nome, BaseDoSimulador* saida, Resposta* recusa)
{
    saida->bases = estado.value(QLatin1String("bases")).toArray();
    saida->indice = indicePorNome(saida->bases, nome);
    if (saida->indice < 0) {
        *recusa = falha(QStringLiteral("Não existe a base \"%1\".").arg(nome), QStringLiteral("nao_encontrado"));
        return false;
    }
    saida->base = saida->bases.at(saida->indice).toObject();
    return true;
}

Resposta tabelaDesconhecida(const QString& nome)
{
    return falha(QStringLiteral("Não existe a tabela \"%1\".").arg(nome), QStringLiteral("nao_encontrado"));
}

Resposta nomeEmUso(const QString& nome)
{
    return falha(QStringLiteral("Já existe um objeto chamado \"%1\".").arg(nome), QStringLiteral("ja_existe"));
}

// Whether a table or view of the base already has the name (any letter case).
bool tabelaOuVisaoExiste(const BaseDoSimulador& b, const QString& nome)
{
    return indicePorNome(b.lista(kTabelas), nome, Qt::CaseInsensitive) >= 0
        || indicePorNome(b.lista(kVisoes), nome, Qt::CaseInsensitive) >= 0;
}

// A stored column from a new table's column or a new column's attributes.
QJsonObject colunaDoPedido(const QString& nome, const QString& tipo, const QJsonObject& arg)
{
    const QString padrao = arg.value(QLatin1String("default_val")).toString();
    return QJsonObject{
        {QStringLiteral("nome"), nome},
        {QStringLiteral("tipo"), tipo},
        {QStringLiteral("nulo"), !arg.value(QLatin1String("not_null")).toBool(false)},
        {QStringLiteral("chave"),
         arg.value(QLatin1String("primary_key")).toBool(false) ? QStringLiteral("PRI") : QString()},
        {QStringLiteral("padrao"), padrao.isEmpty() ? QJsonValue() : QJsonValue(padrao)},
        {QStringLiteral("extra"),
         arg.value(QLatin1String("auto_increment")).toBool(false) ? QStringLiteral("auto_increment") : QString()},
    };
}

QString textoDe(const QJsonObject& arg, const char* chave)
{
    return arg.value(QLatin1String(chave)).toString();
}

} // namespace

void FerramentaDeBanco::registrarTabelas()
{
    verboDeLeitura(QStringLiteral("colunas-listar"), [this](const Pedido& p, QJsonObject& estado) {
        Resposta recusa;
        BaseDoSimulador b;
        const QJsonObject arg = p.argumentoJson();
        if (!servidorAcessivel(estado, &recusa) || !acharBase(estado, textoDe(arg, "db"), &b, &recusa))
            return recusa;
        const QJsonArray tabelas = b.lista(kTabelas);
        const qsizetype t = indicePorNome(tabelas, textoDe(arg, "table"));
        if (t < 0)
            return tabelaDesconhecida(textoDe(arg, "table"));
        QJsonArray colunas;
        for (const QJsonValue& c : tabelas.at(t).toObject().value(kColunas).toArray())
            colunas.append(colunaListada(c.toObject()));
        return ok({{QStringLiteral("colunas"), colunas}});
    });

    verboDeAlteracao(QStringLiteral("tabela-criar"), [this](const Pedido& p, QJsonObject& estado) {
        Resposta recusa;
        BaseDoSimulador b;
        const QJsonObject arg = p.argumentoJson();
        if (!servidorAcessivel(estado, &recusa) || !acharBase(estado, textoDe(arg, "db"), &b, &recusa))
            return recusa;
        const QString nome = textoDe(arg, "table");
        if (nome.trimmed().isEmpty())
            return falha(QStringLiteral("Falta o nome da tabela."), QStringLiteral("validacao"));
        if (tabelaOuVisaoExiste(b, nome))
            return nomeEmUso(nome);
        const QJsonArray pedidas = arg.value(QLatin1String("columns")).toArray();
        if (pedidas.isEmpty())
            return falha(QStringLiteral("Uma tabela precisa de pelo menos uma coluna."), QStringLiteral("validacao"));
        QJsonArray colunas;
        for (const QJsonValue& v : pedidas) {
            const QJsonObject c = v.toObject();
            if (textoDe(c, "name").isEmpty() || textoDe(c, "type").isEmpty())
                return falha(QStringLiteral("Coluna sem nome ou sem tipo."), QStringLiteral("validacao"));
            if (indiceDaColuna(colunas, textoDe(c, "name")) >= 0)
                return nomeEmUso(textoDe(c, "name"));
            colunas.append(colunaDoPedido(textoDe(c, "name"), textoDe(c, "type"), c));
        }
        QJsonObject tabela{
            {QStringLiteral("nome"), nome},
            {QStringLiteral("tamanho"), QStringLiteral("16.0 KB")},
            {QStringLiteral("linhas"), 0},
            {kColunas, colunas},
            {QStringLiteral("registros"), QJsonArray()},
        };
        if (motor() == Motor::MariaDB)
            tabela.insert(QStringLiteral("motor"),
                          arg.contains(QLatin1String("engine")) ? textoDe(arg, "engine") : QStringLiteral("InnoDB"));
        QJsonArray tabelas = b.lista(kTabelas);
        tabelas.append(tabela);
        b.definir(kTabelas, tabelas);
        b.gravar(estado);
        return sucesso(estado, p.verbo);
    });

    verboDeAlteracao(QStringLiteral("tabela-renomear"), [this](const Pedido& p, QJsonObject& estado) {
        Resposta recusa;
        BaseDoSimulador b;
        const QJsonObject arg = p.argumentoJson();
        if (!servidorAcessivel(estado, &recusa) || !acharBase(estado, textoDe(arg, "db"), &b, &recusa))
            return recusa;
        if (motor() == Motor::Firebird)
            return falha(QStringLiteral("O Firebird não renomeia tabela."), QStringLiteral("nao_suportado"));
        QJsonArray tabelas = b.lista(kTabelas);
        const QString atual = textoDe(arg, "orig_name");
        const QString novo = textoDe(arg, "new_name");
        const qsizetype t = indicePorNome(tabelas, atual);
        if (t < 0)
            return tabelaDesconhecida(atual);
        // Only a change of letter case may keep a name the base already has.
        if (novo.compare(atual, Qt::CaseInsensitive) != 0 && tabelaOuVisaoExiste(b, novo))
            return nomeEmUso(novo);
        QJsonObject tabela = tabelas.at(t).toObject();
        tabela.insert(QStringLiteral("nome"), novo);
        if (arg.contains(QLatin1String("engine")))
            tabela.insert(QStringLiteral("motor"), textoDe(arg, "engine"));
        tabelas.replace(t, tabela);
        b.definir(kTabelas, tabelas);
        // The table's triggers go with it.
        QJsonArray gatilhos = b.lista(kGatilhos);
        for (qsizetype g = 0; g < gatilhos.size(); ++g) {
            QJsonObject o = gatilhos.at(g).toObject();
            if (o.value(QLatin1String("tabela")).toString() == atual) {
                o.insert(QStringLiteral("tabela"), novo);
                gatilhos.replace(g, o);
            }
        }
        b.definir(kGatilhos, gatilhos);
        b.gravar(estado);
        return sucesso(estado, p.verbo);
    });

    verboDeAlteracao(QStringLiteral("tabela-dropar"), [this](const Pedido& p, QJsonObject& estado) {
        Resposta recusa;
        BaseDoSimulador b;
        const QJsonObject arg = p.argumentoJson();
        if (!servidorAcessivel(estado, &recusa) || !acharBase(estado, textoDe(arg, "db"), &b, &recusa))
            return recusa;
        QJsonArray tabelas = b.lista(kTabelas);
        const qsizetype t = indicePorNome(tabelas, textoDe(arg, "table"));
        if (t < 0)
            return tabelaDesconhecida(textoDe(arg, "table"));
        tabelas.removeAt(t);
        b.definir(kTabelas, tabelas);
        // Dropping a table drops its triggers.
        QJsonArray gatilhos;
        for (const QJsonValue& g : b.lista(kGatilhos))
            if (g.toObject().value(QLatin1String("tabela")).toString() != textoDe(arg, "table"))
                gatilhos.append(g);
        b.definir(kGatilhos, gatilhos);
        b.gravar(estado);
        return sucesso(estado, p.verbo);
    });

    // The three column changes act on one table: its "colunas" and the
    // cells of its "registros", kept in column order.
    auto mudarTabela = [this](const QString& verbo,
                              std::function<Resposta(QJsonObject & tabela, const QJsonObject& arg)> mudar) {
        verboDeAlteracao(verbo, [this, mudar](const Pedido& p, QJsonObject& estado) {
            Resposta recusa;
            BaseDoSimulador b;
            const QJsonObject arg = p.argumentoJson();
            if (!servidorAcessivel(estado, &recusa) || !acharBase(estado, textoDe(arg, "db"), &b, &recusa))
                return recusa;
            QJsonArray tabelas = b.lista(kTabelas);
            const qsizetype t = indicePorNome(tabelas, textoDe(arg, "table"));
            if (t < 0)
                return tabelaDesconhecida(textoDe(arg, "table"));
            QJsonObject tabela = tabelas.at(t).toObject();
            const Resposta r = mudar(tabela, arg);
            if (r.status != 0)
                return r;
            tabelas.replace(t, tabela);
            b.definir(kTabelas, tabelas);
            b.gravar(estado);
            return sucesso(estado, p.verbo);
        });
    };

    mudarTabela(QStringLiteral("coluna-adicionar"), [](QJsonObject& tabela, const QJsonObject& arg) {
        QJsonArray colunas = tabela.value(kColunas).toArray();
        const QString nome = textoDe(arg, "col_name");
        if (nome.isEmpty() || textoDe(arg, "col_type").isEmpty())
            return falha(QStringLiteral("Coluna sem nome ou sem tipo."), QStringLiteral("validacao"));
        if (indiceDaColuna(colunas, nome) >= 0)
            return falha(QStringLiteral("Já existe a coluna \"%1\".").arg(nome), QStringLiteral("ja_existe"));
        QJsonObject coluna = colunaDoPedido(nome, textoDe(arg, "col_type"), arg);
        colunas.append(coluna);
        // The rows already there get the default, or NULL.
        QJsonArray registros = tabela.value(QLatin1String("registros")).toArray();
        for (qsizetype r = 0; r < registros.size(); ++r) {
            QJsonArray celulas = registros.at(r).toArray();
            celulas.append(coluna.value(QLatin1String("padrao")));
            registros.replace(r, celulas);
        }
        tabela.insert(kColunas, colunas);
        tabela.insert(QStringLiteral("registros"), registros);
        return ok();
    });

    // What the request does not carry stays as it was: the key (the form has
    // no key box on a change, so "primary_key" false leaves it), NOT NULL and
    // the default when their keys are absent.
    mudarTabela(QStringLiteral("coluna-editar"), [](QJsonObject& tabela, const QJsonObject& arg) {
        QJsonArray colunas = tabela.value(kColunas).toArray();
        const QString atual = textoDe(arg, "orig_name");
        const QString novo = textoDe(arg, "new_name");
        const qsizetype c = indicePorNome(colunas, atual);
        if (c < 0)
            return falha(QStringLiteral("Não existe a coluna \"%1\".").arg(atual), QStringLiteral("nao_encontrado"));
        const qsizetype outra = indiceDaColuna(colunas, novo);
        if (novo.isEmpty() || (outra >= 0 && outra != c))
            return falha(QStringLiteral("Já existe a coluna \"%1\".").arg(novo), QStringLiteral("ja_existe"));
        QJsonObject coluna = colunas.at(c).toObject();
        coluna.insert(QStringLiteral("nome"), novo);
        if (!textoDe(arg, "col_type").isEmpty())
            coluna.insert(QStringLiteral("tipo"), textoDe(arg, "col_type"));
        if (arg.value(QLatin1String("primary_key")).toBool(false))
            coluna.insert(QStringLiteral("chave"), QStringLiteral("PRI"));
        if (arg.contains(QLatin1String("not_null")))
            coluna.insert(QStringLiteral("nulo"), !arg.value(QLatin1String("not_null")).toBool(false));
        if (arg.contains(QLatin1String("default_val"))) {
            const QString padrao = textoDe(arg, "default_val");
            coluna.insert(QStringLiteral("padrao"), padrao.isEmpty() ? QJsonValue() : QJsonValue(padrao));
        }
        if (arg.contains(QLatin1String("auto_increment")))
            coluna.insert(QStringLiteral("extra"),
                          arg.value(QLatin1String("auto_increment")).toBool(false) ? QStringLiteral("auto_increment")
                                                                                   : QString());
        colunas.replace(c, coluna);
        tabela.insert(kColunas, colunas);
        return ok();
    });

    mudarTabela(QStringLiteral("coluna-dropar"), [](QJsonObject& tabela, const QJsonObject& arg) {
        QJsonArray colunas = tabela.value(kColunas).toArray();
        const QString nome = textoDe(arg, "col_name");
        const qsizetype c = indicePorNome(colunas, nome);
        if (c < 0)
            return falha(QStringLiteral("Não existe a coluna \"%1\".").arg(nome), QStringLiteral("nao_encontrado"));
        if (colunas.size() == 1)
            return falha(QStringLiteral("Não se remove a única coluna de uma tabela."), QStringLiteral("validacao"));
        colunas.removeAt(c);
        QJsonArray registros = tabela.value(QLatin1String("registros")).toArray();
        for (qsizetype r = 0; r < registros.size(); ++r) {
            QJsonArray celulas = registros.at(r).toArray();
            if (c < celulas.size())
                celulas.removeAt(c);
            registros.replace(r, celulas);
        }
        tabela.insert(kColunas, colunas);
        tabela.insert(QStringLiteral("registros"), registros);
        return ok();
    });
}

void FerramentaDeBanco::registrarCriacaoDeObjetos()
{
    // A new view, procedure or trigger: `guardar` checks the request and
    // appends the object to the base's list `chave`.
    auto criar =
        [this](const QString& verbo, QLatin1String chave,
               std::function<Resposta(const BaseDoSimulador& b, const QJsonObject& arg, QJsonObject& objeto)> montar) {
            verboDeAlteracao(verbo, [this, chave, montar](const Pedido& p, QJsonObject& estado) {
                Resposta recusa;
                BaseDoSimulador b;
                const QJsonObject arg = p.argumentoJson();
                if (!servidorAcessivel(estado, &recusa) || !acharBase(estado, textoDe(arg, "db"), &b, &recusa))
                    return recusa;
                const QString nome = textoDe(arg, "name");
                if (nome.trimmed().isEmpty() || textoDe(arg, "sql").trimmed().isEmpty())
                    return falha(QStringLiteral("Falta o nome ou o SQL."), QStringLiteral("validacao"));
                QJsonObject objeto{{QStringLiteral("nome"), nome}, {QStringLiteral("corpo"), textoDe(arg, "sql")}};
                const Resposta r = montar(b, arg, objeto);
                if (r.status != 0)
                    return r;
                QJsonArray lista = b.lista(chave);
                lista.append(objeto);
                b.definir(chave, lista);
                b.gravar(estado);
                return sucesso(estado, p.verbo);
            });
        };

    criar(QStringLiteral("view-criar"), kVisoes, [](const BaseDoSimulador& b, const QJsonObject& arg, QJsonObject&) {
        const QString nome = textoDe(arg, "name");
        return tabelaOuVisaoExiste(b, nome) ? nomeEmUso(nome) : ok();
    });

    criar(QStringLiteral("procedure-criar"), kRotinas,
          [](const BaseDoSimulador& b, const QJsonObject& arg, QJsonObject& objeto) {
              const QString nome = textoDe(arg, "name");
              if (indicePorNome(b.lista(kRotinas), nome, Qt::CaseInsensitive) >= 0)
                  return nomeEmUso(nome);
              objeto.insert(QStringLiteral("tipo"), QStringLiteral("PROCEDURE"));
              return ok();
          });

    criar(QStringLiteral("trigger-criar"), kGatilhos,
          [](const BaseDoSimulador& b, const QJsonObject& arg, QJsonObject& objeto) {
              const QString nome = textoDe(arg, "name");
              if (indicePorNome(b.lista(kGatilhos), nome, Qt::CaseInsensitive) >= 0)
                  return nomeEmUso(nome);
              const QString tabela = textoDe(arg, "table");
              if (indicePorNome(b.lista(kTabelas), tabela) < 0)
                  return tabelaDesconhecida(tabela);
              const QString momento = textoDe(arg, "timing");
              const QString evento = textoDe(arg, "event");
              if (momento != QLatin1String("BEFORE") && momento != QLatin1String("AFTER"))
                  return falha(QStringLiteral("Momento desconhecido: \"%1\".").arg(momento),
                               QStringLiteral("validacao"));
              if (!QStringList{QStringLiteral("INSERT"), QStringLiteral("UPDATE"), QStringLiteral("DELETE")}.contains(
                      evento))
                  return falha(QStringLiteral("Evento desconhecido: \"%1\".").arg(evento), QStringLiteral("validacao"));
              objeto.insert(QStringLiteral("tabela"), tabela);
              objeto.insert(QStringLiteral("momento"), momento);
              objeto.insert(QStringLiteral("evento"), evento);
              return ok();
          });

    // Any object but a table, found by the kind the request names.
    verboDeAlteracao(QStringLiteral("objeto-dropar"), [this](const Pedido& p, QJsonObject& estado) {
        Resposta recusa;
        BaseDoSimulador b;
        const QJsonObject arg = p.argumentoJson();
        if (!servidorAcessivel(estado, &recusa) || !acharBase(estado, textoDe(arg, "db"), &b, &recusa))
            return recusa;
        const QString tipo = textoDe(arg, "kind");
        const QString nome = textoDe(arg, "name");
        QLatin1String chave = kVisoes;
        if (tipo == QLatin1String("function") || tipo == QLatin1String("procedure"))
            chave = kRotinas;
        else if (tipo == QLatin1String("trigger"))
            chave = kGatilhos;
        else if (tipo != QLatin1String("view"))
            return falha(QStringLiteral("Tipo de objeto desconhecido: \"%1\".").arg(tipo), QStringLiteral("validacao"));
        QJsonArray lista = b.lista(chave);
        const qsizetype i = indicePorNome(lista, nome);
        bool confere = i >= 0;
        if (confere && chave == kRotinas) {
            const bool ehFuncao = lista.at(i)
                                      .toObject()
                                      .value(QLatin1String("tipo"))
                                      .toString()
                                      .compare(QLatin1String("FUNCTION"), Qt::CaseInsensitive)
                == 0;
            confere = ehFuncao == (tipo == QLatin1String("function"));
        }
        if (!confere)
            return falha(QStringLiteral("Não existe %1 chamado \"%2\".").arg(tipo, nome),
                         QStringLiteral("nao_encontrado"));
        lista.removeAt(i);
        b.definir(chave, lista);
        b.gravar(estado);
        return sucesso(estado, p.verbo);
    });
}

} // namespace zuna::sim
