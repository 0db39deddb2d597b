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

// A stored column as "colunas-listar" gives it, in the spellings of each
// engine's catalogue: a primary key is "PRI" on MariaDB, "PRIMARY KEY" on
// PostgreSQL and "PK" on Firebird; a flag of NOT NULL reads "NO"/"YES",
// "false"/"true" and "N"/"Y"; MariaDB lists the default of a nullable column
// without one as "NULL". A stored text keeps its own spelling.
QJsonObject colunaListada(FerramentaDeBanco::Motor motor, const QJsonObject& c)
{
    using Motor = FerramentaDeBanco::Motor;
    QJsonObject e{{QStringLiteral("name"), c.value(QLatin1String("nome"))},
                  {QStringLiteral("type"), c.value(QLatin1String("tipo"))}};
    const QJsonValue nulo = c.value(QLatin1String("nulo"));
    const bool aceita = nulo.isBool() ? nulo.toBool() : true;
    if (nulo.isBool()) {
        const char* sim = motor == Motor::PostgreSQL ? "true" : motor == Motor::Firebird ? "Y" : "YES";
        const char* nao = motor == Motor::PostgreSQL ? "false" : motor == Motor::Firebird ? "N" : "NO";
        e.insert(QStringLiteral("nullable"), QLatin1String(aceita ? sim : nao));
    } else {
        e.insert(QStringLiteral("nullable"), nulo.toString());
    }
    QString chave = c.value(QLatin1String("chave")).toString();
    if (chave == QLatin1String("PRI") && motor != Motor::MariaDB)
        chave = motor == Motor::PostgreSQL ? QStringLiteral("PRIMARY KEY") : QStringLiteral("PK");
    e.insert(QStringLiteral("key"), chave);
    const QJsonValue padrao = c.value(QLatin1String("padrao"));
    if (padrao.isString())
        e.insert(QStringLiteral("default"), padrao);
    else if (padrao.isDouble())
        e.insert(QStringLiteral("default"), QString::number(padrao.toDouble()));
    else if (motor == Motor::MariaDB && nulo.isBool() && aceita)
        e.insert(QStringLiteral("default"), QStringLiteral("NULL"));
    e.insert(QStringLiteral("extra"), c.value(QLatin1String("extra")).toString());
    return e;
}

QJsonArray listaDe(const QJsonObject& base, QLatin1String chave)
{
    return base.value(chave).toArray();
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
bool tabelaOuVisaoExiste(const QJsonObject& base, const QString& nome)
{
    return indicePorNome(listaDe(base, kTabelas), nome, Qt::CaseInsensitive) >= 0
        || indicePorNome(listaDe(base, kVisoes), nome, Qt::CaseInsensitive) >= 0;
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

void FerramentaDeBanco::verboNaBase(const QString& verbo, bool muda,
                                    std::function<Resposta(QJsonObject& base, const QJsonObject& arg)> agir)
{
    Manipulador m = [this, muda, agir](const Pedido& p, QJsonObject& estado) {
        Resposta recusa;
        if (!servidorAcessivel(estado, &recusa))
            return recusa;
        const QJsonObject arg = p.argumentoJson();
        const QString nome = textoDe(arg, "db");
        QJsonArray bases = estado.value(QLatin1String("bases")).toArray();
        const qsizetype i = indicePorNome(bases, nome);
        if (i < 0)
            return falha(QStringLiteral("Não existe a base \"%1\".").arg(nome), QStringLiteral("nao_encontrado"));
        QJsonObject base = bases.at(i).toObject();
        const Resposta r = agir(base, arg);
        if (!muda || r.status != 0)
            return r;
        bases.replace(i, base);
        estado.insert(QStringLiteral("bases"), bases);
        return sucesso(estado, p.verbo);
    };
    if (muda)
        verboDeAlteracao(verbo, std::move(m));
    else
        verboDeLeitura(verbo, std::move(m));
}

void FerramentaDeBanco::registrarTabelas()
{
    verboNaBase(QStringLiteral("colunas-listar"), false, [this](QJsonObject& base, const QJsonObject& arg) {
        const QJsonArray tabelas = listaDe(base, kTabelas);
        const qsizetype t = indicePorNome(tabelas, textoDe(arg, "table"));
        if (t < 0)
            return tabelaDesconhecida(textoDe(arg, "table"));
        QJsonArray colunas;
        for (const QJsonValue& c : tabelas.at(t).toObject().value(kColunas).toArray())
            colunas.append(colunaListada(motor(), c.toObject()));
        return ok({{QStringLiteral("colunas"), colunas}});
    });

    verboNaBase(QStringLiteral("tabela-criar"), true, [this](QJsonObject& base, const QJsonObject& arg) {
        const QString nome = textoDe(arg, "table");
        if (nome.trimmed().isEmpty())
            return falha(QStringLiteral("Falta o nome da tabela."), QStringLiteral("validacao"));
        if (tabelaOuVisaoExiste(base, nome))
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
        QJsonArray tabelas = listaDe(base, kTabelas);
        tabelas.append(tabela);
        base.insert(kTabelas, tabelas);
        return ok();
    });

    verboNaBase(QStringLiteral("tabela-renomear"), true, [this](QJsonObject& base, const QJsonObject& arg) {
        if (motor() == Motor::Firebird)
            return falha(QStringLiteral("O Firebird não renomeia tabela."), QStringLiteral("nao_suportado"));
        QJsonArray tabelas = listaDe(base, kTabelas);
        const QString atual = textoDe(arg, "orig_name");
        const QString novo = textoDe(arg, "new_name");
        const qsizetype t = indicePorNome(tabelas, atual);
        if (t < 0)
            return tabelaDesconhecida(atual);
        // Only a change of letter case may keep a name the base already has.
        if (novo.compare(atual, Qt::CaseInsensitive) != 0 && tabelaOuVisaoExiste(base, novo))
            return nomeEmUso(novo);
        QJsonObject tabela = tabelas.at(t).toObject();
        tabela.insert(QStringLiteral("nome"), novo);
        if (arg.contains(QLatin1String("engine")))
            tabela.insert(QStringLiteral("motor"), textoDe(arg, "engine"));
        tabelas.replace(t, tabela);
        base.insert(kTabelas, tabelas);
        // The table's triggers go with it.
        QJsonArray gatilhos = listaDe(base, kGatilhos);
        for (qsizetype g = 0; g < gatilhos.size(); ++g) {
            QJsonObject o = gatilhos.at(g).toObject();
            if (o.value(QLatin1String("tabela")).toString() == atual) {
                o.insert(QStringLiteral("tabela"), novo);
                gatilhos.replace(g, o);
            }
        }
        base.insert(kGatilhos, gatilhos);
        return ok();
    });

    verboNaBase(QStringLiteral("tabela-dropar"), true, [](QJsonObject& base, const QJsonObject& arg) {
        QJsonArray tabelas = listaDe(base, kTabelas);
        const QString nome = textoDe(arg, "table");
        const qsizetype t = indicePorNome(tabelas, nome);
        if (t < 0)
            return tabelaDesconhecida(nome);
        tabelas.removeAt(t);
        base.insert(kTabelas, tabelas);
        // Dropping a table drops its triggers.
        QJsonArray gatilhos;
        for (const QJsonValue& g : listaDe(base, kGatilhos))
            if (g.toObject().value(QLatin1String("tabela")).toString() != nome)
                gatilhos.append(g);
        base.insert(kGatilhos, gatilhos);
        return ok();
    });

    // The three column changes act on one table: its "colunas" and the
    // cells of its "registros", kept in column order.
    auto mudarTabela = [this](const QString& verbo,
                              std::function<Resposta(QJsonObject & tabela, const QJsonObject& arg)> mudar) {
        verboNaBase(verbo, true, [mudar](QJsonObject& base, const QJsonObject& arg) {
            QJsonArray tabelas = listaDe(base, kTabelas);
            const qsizetype t = indicePorNome(tabelas, textoDe(arg, "table"));
            if (t < 0)
                return tabelaDesconhecida(textoDe(arg, "table"));
            QJsonObject tabela = tabelas.at(t).toObject();
            const Resposta r = mudar(tabela, arg);
            tabelas.replace(t, tabela);
            base.insert(kTabelas, tabelas);
            return r;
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
    // A new view, procedure or trigger: `montar` checks the request and
    // completes the object, which goes to the base's list `chave`.
    auto criar =
        [this](const QString& verbo, QLatin1String chave,
               std::function<Resposta(const QJsonObject& base, const QJsonObject& arg, QJsonObject& objeto)> montar) {
            verboNaBase(verbo, true, [chave, montar](QJsonObject& base, const QJsonObject& arg) {
                const QString nome = textoDe(arg, "name");
                if (nome.trimmed().isEmpty() || textoDe(arg, "sql").trimmed().isEmpty())
                    return falha(QStringLiteral("Falta o nome ou o SQL."), QStringLiteral("validacao"));
                QJsonObject objeto{{QStringLiteral("nome"), nome}, {QStringLiteral("corpo"), textoDe(arg, "sql")}};
                const Resposta r = montar(base, arg, objeto);
                if (r.status != 0)
                    return r;
                QJsonArray lista = listaDe(base, chave);
                lista.append(objeto);
                base.insert(chave, lista);
                return ok();
            });
        };

    criar(QStringLiteral("view-criar"), kVisoes, [](const QJsonObject& b, const QJsonObject& arg, QJsonObject&) {
        const QString nome = textoDe(arg, "name");
        return tabelaOuVisaoExiste(b, nome) ? nomeEmUso(nome) : ok();
    });

    criar(QStringLiteral("procedure-criar"), kRotinas,
          [](const QJsonObject& b, const QJsonObject& arg, QJsonObject& objeto) {
              const QString nome = textoDe(arg, "name");
              if (indicePorNome(listaDe(b, kRotinas), nome, Qt::CaseInsensitive) >= 0)
                  return nomeEmUso(nome);
              objeto.insert(QStringLiteral("tipo"), QStringLiteral("PROCEDURE"));
              return ok();
          });

    criar(QStringLiteral("trigger-criar"), kGatilhos,
          [](const QJsonObject& b, const QJsonObject& arg, QJsonObject& objeto) {
              const QString nome = textoDe(arg, "name");
              if (indicePorNome(listaDe(b, kGatilhos), nome, Qt::CaseInsensitive) >= 0)
                  return nomeEmUso(nome);
              const QString tabela = textoDe(arg, "table");
              if (indicePorNome(listaDe(b, kTabelas), tabela) < 0)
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
    verboNaBase(QStringLiteral("objeto-dropar"), true, [](QJsonObject& base, const QJsonObject& arg) {
        const QString tipo = textoDe(arg, "kind");
        const QString nome = textoDe(arg, "name");
        QLatin1String chave = kVisoes;
        if (tipo == QLatin1String("function") || tipo == QLatin1String("procedure"))
            chave = kRotinas;
        else if (tipo == QLatin1String("trigger"))
            chave = kGatilhos;
        else if (tipo != QLatin1String("view"))
            return falha(QStringLiteral("Tipo de objeto desconhecido: \"%1\".").arg(tipo), QStringLiteral("validacao"));
        QJsonArray lista = listaDe(base, chave);
        const qsizetype i = indicePorNome(lista, nome);
        bool confere = i >= 0;
        // A function and a procedure are both routines; the kind must match.
        if (confere && chave == kRotinas) {
            const QString tipoDaRotina = lista.at(i).toObject().value(QLatin1String("tipo")).toString();
            const bool ehFuncao = tipoDaRotina.compare(QLatin1String("FUNCTION"), Qt::CaseInsensitive) == 0;
            confere = ehFuncao == (tipo == QLatin1String("function"));
        }
        if (!confere)
            return falha(QStringLiteral("Não existe %1 chamado \"%2\".").arg(tipo, nome),
                         QStringLiteral("nao_encontrado"));
        lista.removeAt(i);
        base.insert(chave, lista);
        return ok();
    });
}

} // namespace zuna::sim
