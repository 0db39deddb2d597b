// The small SQL layer of the simulated database tools ("sql-executar"):
// SELECT over a base's tables (with a row cap that sets "limited"), SHOW
// TABLES, INSERT, UPDATE and DELETE with their counts, CREATE TABLE and DROP
// TABLE. Anything else fails as the engine would word a syntax error.
#include "simulador/ferramentas/databases/FerramentaDeBanco.h"

#include <QJsonArray>

#include <optional>

namespace zuna::sim {

namespace {

using MotorSql = FerramentaDeBanco::Motor;

struct FichaSql {
    enum Tipo { Palavra, Nome, Numero, Texto, Simbolo, Fim } tipo = Fim;
    QString texto;
    int coluna = 1;
};

// The text cut into words, quoted names, numbers, 'strings' and symbols;
// false (with the place) on an unterminated quote.
bool fatiarSql(const QString& sql, QList<FichaSql>& fichas, int* erroEm)
{
    qsizetype i = 0;
    while (i < sql.size()) {
        const QChar c = sql.at(i);
        if (c.isSpace()) {
            ++i;
            continue;
        }
        FichaSql f;
        f.coluna = int(i) + 1;
        if (c.isLetter() || c == QLatin1Char('_')) {
            qsizetype j = i;
            while (j < sql.size()
                   && (sql.at(j).isLetterOrNumber() || sql.at(j) == QLatin1Char('_') || sql.at(j) == QLatin1Char('$')
                       || sql.at(j) == QLatin1Char('.')))
                ++j;
            f.tipo = FichaSql::Palavra;
            f.texto = sql.mid(i, j - i);
            i = j;
        } else if (c.isDigit() || (c == QLatin1Char('-') && i + 1 < sql.size() && sql.at(i + 1).isDigit())) {
            qsizetype j = i + 1;
            while (j < sql.size() && (sql.at(j).isDigit() || sql.at(j) == QLatin1Char('.')))
                ++j;
            f.tipo = FichaSql::Numero;
            f.texto = sql.mid(i, j - i);
            i = j;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('`') || c == QLatin1Char('"')) {
            QString valor;
            qsizetype j = i + 1;
            bool fechou = false;
            while (j < sql.size()) {
                if (sql.at(j) == c) {
                    if (j + 1 < sql.size() && sql.at(j + 1) == c) {
                        valor += c;
                        j += 2;
                        continue;
                    }
                    fechou = true;
                    ++j;
                    break;
                }
                valor += sql.at(j++);
            }
            if (!fechou) {
                *erroEm = int(i);
                return false;
            }
            f.tipo = c == QLatin1Char('\'') ? FichaSql::Texto : FichaSql::Nome;
            f.texto = valor;
            i = j;
        } else {
            static const QStringList duplos{QStringLiteral("<>"), QStringLiteral("!="), QStringLiteral("<="),
                                            QStringLiteral(">=")};
            const QString dois = sql.mid(i, 2);
            f.tipo = FichaSql::Simbolo;
            f.texto = duplos.contains(dois) ? dois : QString(c);
            i += f.texto.size();
        }
        fichas.append(f);
    }
    return true;
}

struct ErroDeSql {
    QString mensagem;
};

// Reads the tokens of one statement; every miss throws the engine's
// syntax error at the token it stopped on.
class LeitorDeSql {
public:
    LeitorDeSql(MotorSql motor, const QString& sql, QList<FichaSql> fichas)
        : motor(motor), sql(sql), fichas(std::move(fichas))
    {
        FichaSql fim;
        fim.coluna = int(sql.size()) + 1;
        this->fichas.append(fim);
    }

    const FichaSql& atual() const { return fichas.at(pos); }
    bool noFim() const { return atual().tipo == FichaSql::Fim; }

    bool ehPalavra(const char* palavra) const
    {
        return atual().tipo == FichaSql::Palavra
            && atual().texto.compare(QLatin1String(palavra), Qt::CaseInsensitive) == 0;
    }
    bool ehSimbolo(const char* s) const
    {
        return atual().tipo == FichaSql::Simbolo && atual().texto == QLatin1String(s);
    }

    bool aceitarPalavra(const char* palavra)
    {
        if (!ehPalavra(palavra))
            return false;
        ++pos;
        return true;
    }
    bool aceitarSimbolo(const char* s)
    {
        if (!ehSimbolo(s))
            return false;
        ++pos;
        return true;
    }
    void exigirPalavra(const char* palavra)
    {
        if (!aceitarPalavra(palavra))
            erroDeSintaxe();
    }
    void exigirSimbolo(const char* s)
    {
        if (!aceitarSimbolo(s))
            erroDeSintaxe();
    }

    QString nome()
    {
        if (atual().tipo != FichaSql::Palavra && atual().tipo != FichaSql::Nome)
            erroDeSintaxe();
        return fichas.at(pos++).texto;
    }

    QJsonValue valor()
    {
        const FichaSql& f = atual();
        if (f.tipo == FichaSql::Numero) {
            ++pos;
            return f.texto.toDouble();
        }
        if (f.tipo == FichaSql::Texto) {
            ++pos;
            return f.texto;
        }
        if (aceitarPalavra("NULL"))
            return QJsonValue(QJsonValue::Null);
        if (aceitarPalavra("TRUE"))
            return true;
        if (aceitarPalavra("FALSE"))
            return false;
        erroDeSintaxe();
    }

    int inteiro()
    {
        if (atual().tipo != FichaSql::Numero || atual().texto.contains(QLatin1Char('.')))
            erroDeSintaxe();
        return fichas.at(pos++).texto.toInt();
    }

    // The statement ends here (a ";" may close it).
    void exigirFim()
    {
        aceitarSimbolo(";");
        if (!noFim())
            erroDeSintaxe();
    }

    [[noreturn]] void erroDeSintaxe() const
    {
        const FichaSql& f = atual();
        const QString perto = sql.mid(f.coluna - 1, 80);
        switch (motor) {
        case MotorSql::PostgreSQL:
            throw ErroDeSql{f.tipo == FichaSql::Fim
                                ? QStringLiteral("ERROR:  syntax error at end of input")
                                : QStringLiteral("ERROR:  syntax error at or near \"%1\"").arg(f.texto)};
        case MotorSql::Firebird:
            throw ErroDeSql{QStringLiteral("Dynamic SQL Error\nSQL error code = -104\nToken unknown - line 1, "
                                           "column %1\n%2")
                                .arg(f.coluna)
                                .arg(f.tipo == FichaSql::Fim ? QStringLiteral("end of command") : f.texto)};
        default:
            throw ErroDeSql{QStringLiteral("ERROR 1064 (42000) at line 1: You have an error in your SQL syntax; check "
                                           "the manual that corresponds to your MariaDB server version for the right "
                                           "syntax to use near '%1' at line 1")
                                .arg(perto)};
        }
    }

private:
    MotorSql motor;
    QString sql;
    QList<FichaSql> fichas;
    qsizetype pos = 0;
};

[[noreturn]] void tabelaDesconhecida(MotorSql motor, const QString& base, const QString& tabela)
{
    switch (motor) {
    case MotorSql::PostgreSQL: throw ErroDeSql{QStringLiteral("ERROR:  relation \"%1\" does not exist").arg(tabela)};
    case MotorSql::Firebird:
        throw ErroDeSql{QStringLiteral("Dynamic SQL Error\nSQL error code = -204\nTable unknown\n%1").arg(tabela)};
    default:
        throw ErroDeSql{QStringLiteral("ERROR 1146 (42S02) at line 1: Table '%1.%2' doesn't exist").arg(base, tabela)};
    }
}

[[noreturn]] void colunaDesconhecida(MotorSql motor, const QString& coluna)
{
    switch (motor) {
    case MotorSql::PostgreSQL: throw ErroDeSql{QStringLiteral("ERROR:  column \"%1\" does not exist").arg(coluna)};
    case MotorSql::Firebird:
        throw ErroDeSql{QStringLiteral("Dynamic SQL Error\nSQL error code = -206\nColumn unknown\n%1").arg(coluna)};
    default:
        throw ErroDeSql{
            QStringLiteral("ERROR 1054 (42S22) at line 1: Unknown column '%1' in 'field list'").arg(coluna)};
    }
}

// One table of the base being worked on, and its place in the state.
struct TabelaSql {
    QJsonObject dados;
    QStringList colunas;
    qsizetype indice = -1;

    int coluna(MotorSql motor, const QString& nome) const
    {
        for (int c = 0; c < colunas.size(); ++c)
            if (colunas.at(c).compare(nome, Qt::CaseInsensitive) == 0)
                return c;
        colunaDesconhecida(motor, nome);
    }
    QJsonArray registros() const { return dados.value(QLatin1String("registros")).toArray(); }
};

TabelaSql abrirTabela(MotorSql motor, const QString& base, const QJsonArray& tabelas, const QString& nome)
{
    TabelaSql t;
    t.indice = FerramentaDeBanco::indiceDoNome(tabelas, nome, Qt::CaseInsensitive);
    if (t.indice < 0)
        tabelaDesconhecida(motor, base, nome);
    t.dados = tabelas.at(t.indice).toObject();
    for (const QJsonValue& c : t.dados.value(QLatin1String("colunas")).toArray())
        t.colunas << c.toObject().value(QLatin1String("nome")).toString();
    return t;
}

// WHERE col op value [AND …]: each condition as (column, operator, value).
struct CondicaoSql {
    int coluna = 0;
    QString operador;
    QJsonValue valor;
};

QList<CondicaoSql> lerOndeSql(LeitorDeSql& l, MotorSql motor, const TabelaSql& t)
{
    QList<CondicaoSql> condicoes;
    if (!l.aceitarPalavra("WHERE"))
        return condicoes;
    do {
        CondicaoSql c;
        c.coluna = t.coluna(motor, l.nome());
        for (const char* op : {"=", "<>", "!=", "<=", ">=", "<", ">"})
            if (l.aceitarSimbolo(op)) {
                c.operador = QLatin1String(op);
                break;
            }
        if (c.operador.isEmpty())
            l.erroDeSintaxe();
        c.valor = l.valor();
        condicoes.append(c);
    } while (l.aceitarPalavra("AND"));
    return condicoes;
}

// A row seeded shorter than its table reads NULL in the missing cells.
QJsonValue celulaSql(const QJsonArray& registro, int coluna)
{
    return coluna < registro.size() ? registro.at(coluna) : QJsonValue(QJsonValue::Null);
}

bool atendeSql(const QJsonArray& registro, const QList<CondicaoSql>& condicoes)
{
    for (const CondicaoSql& c : condicoes) {
        const QJsonValue v = celulaSql(registro, c.coluna);
        int ordem = 0;
        if (v.isNull() || c.valor.isNull())
            return false; // NULL compares to nothing
        if (v.isDouble() && c.valor.isDouble())
            ordem = v.toDouble() < c.valor.toDouble() ? -1 : (v.toDouble() > c.valor.toDouble() ? 1 : 0);
        else {
            const QString a = v.isDouble() ? QString::number(v.toDouble()) : v.toVariant().toString();
            const QString b = c.valor.isDouble() ? QString::number(c.valor.toDouble()) : c.valor.toVariant().toString();
            ordem = a.compare(b);
        }
        const QString& op = c.operador;
        const bool passa = op == QLatin1String("=") ? ordem == 0
            : op == QLatin1String("<")              ? ordem < 0
            : op == QLatin1String(">")              ? ordem > 0
            : op == QLatin1String("<=")             ? ordem <= 0
            : op == QLatin1String(">=")             ? ordem >= 0
                                                    : ordem != 0;
        if (!passa)
            return false;
    }
    return true;
}

QJsonObject resultadoDeConsulta(const QJsonArray& colunas, const QJsonArray& linhas, int teto)
{
    QJsonArray cortadas;
    for (qsizetype i = 0; i < linhas.size() && i < teto; ++i)
        cortadas.append(linhas.at(i));
    return {{QStringLiteral("type"), QStringLiteral("query")},
            {QStringLiteral("columns"), colunas},
            {QStringLiteral("rows"), cortadas},
            {QStringLiteral("total"), linhas.size()},
            {QStringLiteral("limited"), linhas.size() > teto}};
}

QJsonObject resultadoDeAlteracao(qint64 afetadas, const QString& mensagem)
{
    return {{QStringLiteral("type"), QStringLiteral("exec")},
            {QStringLiteral("affected"), afetadas},
            {QStringLiteral("mensagem"), mensagem}};
}

// Runs one statement on the base at `indiceDaBase` of `bases`.
QJsonObject rodarSql(MotorSql motor, const QString& sql, QJsonArray& bases, qsizetype indiceDaBase, int teto)
{
    QList<FichaSql> fichas;
    int erroEm = 0;
    if (!fatiarSql(sql, fichas, &erroEm)) {
        if (motor == MotorSql::PostgreSQL)
            throw ErroDeSql{
                QStringLiteral("ERROR:  unterminated quoted string at or near \"%1\"").arg(sql.mid(erroEm, 40))};
        if (motor == MotorSql::Firebird)
            throw ErroDeSql{QStringLiteral("Dynamic SQL Error\nSQL error code = -104\nUnexpected end of command - "
                                           "line 1, column %1")
                                .arg(erroEm + 1)};
        throw ErroDeSql{QStringLiteral("ERROR 1064 (42000) at line 1: You have an error in your SQL syntax; check the "
                                       "manual that corresponds to your MariaDB server version for the right syntax to "
                                       "use near '%1' at line 1")
                            .arg(sql.mid(erroEm, 80))};
    }
    LeitorDeSql l(motor, sql, fichas);
    QJsonObject base = bases.at(indiceDaBase).toObject();
    const QString nomeDaBase = base.value(QLatin1String("nome")).toString();
    QJsonArray tabelas = base.value(QLatin1String("tabelas")).toArray();
    const auto guardar = [&](const TabelaSql& t) {
        tabelas.replace(t.indice, t.dados);
        base.insert(QStringLiteral("tabelas"), tabelas);
        bases.replace(indiceDaBase, base);
    };
    // The server's row estimate follows inserts and deletes.
    const auto contar = [](TabelaSql& t, qint64 diferenca) {
        if (t.dados.contains(QLatin1String("linhas")))
            t.dados.insert(QStringLiteral("linhas"), t.dados.value(QLatin1String("linhas")).toDouble() + diferenca);
    };

    if (l.aceitarPalavra("SHOW")) {
        l.exigirPalavra("TABLES");
        l.exigirFim();
        QJsonArray linhas;
        for (const QJsonValue& t : tabelas)
            linhas.append(QJsonArray{t.toObject().value(QLatin1String("nome"))});
        return resultadoDeConsulta({QStringLiteral("Tables_in_%1").arg(nomeDaBase)}, linhas, teto);
    }

    if (l.aceitarPalavra("SELECT")) {
        // The list: *, COUNT(*) or column names; without FROM, values.
        bool todas = false;
        bool contagem = false;
        QStringList pedidas;
        QJsonArray valores;
        QJsonArray nomesDosValores;
        if (l.aceitarSimbolo("*")) {
            todas = true;
        } else if (l.ehPalavra("COUNT")) {
            l.aceitarPalavra("COUNT");
            l.exigirSimbolo("(");
            l.exigirSimbolo("*");
            l.exigirSimbolo(")");
            contagem = true;
        } else {
            do {
                if (l.atual().tipo == FichaSql::Numero || l.atual().tipo == FichaSql::Texto || l.ehPalavra("NULL")) {
                    nomesDosValores.append(l.atual().texto);
                    valores.append(l.valor());
                } else {
                    pedidas << l.nome();
                }
            } while (l.aceitarSimbolo(","));
        }
        if (!l.aceitarPalavra("FROM")) {
            if (todas || contagem || !pedidas.isEmpty())
                l.erroDeSintaxe();
            l.exigirFim();
            return resultadoDeConsulta(nomesDosValores, QJsonArray{valores}, teto);
        }
        if (!valores.isEmpty())
            l.erroDeSintaxe();
        const TabelaSql t = abrirTabela(motor, nomeDaBase, tabelas, l.nome());
        const QList<CondicaoSql> onde = lerOndeSql(l, motor, t);
        int limite = -1;
        int deslocamento = 0;
        if (l.aceitarPalavra("LIMIT")) {
            limite = l.inteiro();
            if (l.aceitarPalavra("OFFSET"))
                deslocamento = l.inteiro();
        }
        l.exigirFim();
        QList<int> indices;
        if (todas || contagem)
            for (int c = 0; c < t.colunas.size(); ++c)
                indices << c;
        else
            for (const QString& p : pedidas)
                indices << t.coluna(motor, p);
        QJsonArray linhas;
        int pulados = 0;
        const QJsonArray registros = t.registros();
        for (const QJsonValue& v : registros) {
            const QJsonArray r = v.toArray();
            if (!atendeSql(r, onde))
                continue;
            if (pulados < deslocamento) {
                ++pulados;
                continue;
            }
            if (limite >= 0 && linhas.size() >= limite)
                break;
            QJsonArray saida;
            for (int c : indices)
                saida.append(celulaSql(r, c));
            linhas.append(saida);
        }
        if (contagem)
            return resultadoDeConsulta({QStringLiteral("COUNT(*)")}, QJsonArray{QJsonArray{linhas.size()}}, teto);
        QJsonArray colunas;
        for (int c : indices)
            colunas.append(t.colunas.at(c));
        return resultadoDeConsulta(colunas, linhas, teto);
    }

    if (l.aceitarPalavra("INSERT")) {
        l.exigirPalavra("INTO");
        TabelaSql t = abrirTabela(motor, nomeDaBase, tabelas, l.nome());
        QList<int> alvo;
        if (l.aceitarSimbolo("(")) {
            do
                alvo << t.coluna(motor, l.nome());
            while (l.aceitarSimbolo(","));
            l.exigirSimbolo(")");
        } else {
            for (int c = 0; c < t.colunas.size(); ++c)
                alvo << c;
        }
        l.exigirPalavra("VALUES");
        QJsonArray registros = t.registros();
        qint64 inseridas = 0;
        do {
            l.exigirSimbolo("(");
            QJsonArray novo;
            for (int c = 0; c < t.colunas.size(); ++c)
                novo.append(QJsonValue(QJsonValue::Null));
            int n = 0;
            do {
                const QJsonValue v = l.valor();
                if (n < alvo.size())
                    novo.replace(alvo.at(n), v);
                ++n;
            } while (l.aceitarSimbolo(","));
            l.exigirSimbolo(")");
            if (n != alvo.size())
                throw ErroDeSql{motor == MotorSql::MariaDB
                                    ? QStringLiteral("ERROR 1136 (21S01) at line 1: Column count doesn't match value "
                                                     "count at row %1")
                                          .arg(inseridas + 1)
                                    : QStringLiteral("ERROR:  INSERT has more expressions than target columns")};
            registros.append(novo);
            ++inseridas;
        } while (l.aceitarSimbolo(","));
        l.exigirFim();
        t.dados.insert(QStringLiteral("registros"), registros);
        contar(t, inseridas);
        guardar(t);
        return resultadoDeAlteracao(inseridas,
                                    QStringLiteral("%1 linha(s) inserida(s) em %2.")
                                        .arg(inseridas)
                                        .arg(t.dados.value(QLatin1String("nome")).toString()));
    }

    if (l.aceitarPalavra("UPDATE")) {
        TabelaSql t = abrirTabela(motor, nomeDaBase, tabelas, l.nome());
        l.exigirPalavra("SET");
        QList<std::pair<int, QJsonValue>> mudancas;
        do {
            const int c = t.coluna(motor, l.nome());
            l.exigirSimbolo("=");
            mudancas.append({c, l.valor()});
        } while (l.aceitarSimbolo(","));
        const QList<CondicaoSql> onde = lerOndeSql(l, motor, t);
        l.exigirFim();
        QJsonArray registros = t.registros();
        qint64 afetadas = 0;
        for (qsizetype i = 0; i < registros.size(); ++i) {
            QJsonArray r = registros.at(i).toArray();
            if (!atendeSql(r, onde))
                continue;
            while (r.size() < t.colunas.size())
                r.append(QJsonValue(QJsonValue::Null));
            for (const auto& [c, v] : mudancas)
                r.replace(c, v);
            registros.replace(i, r);
            ++afetadas;
        }
        t.dados.insert(QStringLiteral("registros"), registros);
        guardar(t);
        return resultadoDeAlteracao(afetadas, QStringLiteral("%1 linha(s) alterada(s).").arg(afetadas));
    }

    if (l.aceitarPalavra("DELETE")) {
        l.exigirPalavra("FROM");
        TabelaSql t = abrirTabela(motor, nomeDaBase, tabelas, l.nome());
        const QList<CondicaoSql> onde = lerOndeSql(l, motor, t);
        l.exigirFim();
        const QJsonArray registros = t.registros();
        QJsonArray ficam;
        for (const QJsonValue& v : registros)
            if (!atendeSql(v.toArray(), onde))
                ficam.append(v);
        const qint64 afetadas = registros.size() - ficam.size();
        t.dados.insert(QStringLiteral("registros"), ficam);
        contar(t, -afetadas);
        guardar(t);
        return resultadoDeAlteracao(afetadas, QStringLiteral("%1 linha(s) apagada(s).").arg(afetadas));
    }

    if (l.aceitarPalavra("CREATE")) {
        l.exigirPalavra("TABLE");
        const QString nome = l.nome();
        if (FerramentaDeBanco::indiceDoNome(tabelas, nome, Qt::CaseInsensitive) >= 0)
            throw ErroDeSql{motor == MotorSql::MariaDB
                                ? QStringLiteral("ERROR 1050 (42S01) at line 1: Table '%1' already exists").arg(nome)
                                : QStringLiteral("ERROR:  relation \"%1\" already exists").arg(nome)};
        l.exigirSimbolo("(");
        QJsonArray colunas;
        do {
            const QString coluna = l.nome();
            // The type: words and a parenthesised size, up to "," or ")".
            QString tipo;
            while (!l.noFim() && !l.ehSimbolo(",") && !l.ehSimbolo(")")) {
                if (l.aceitarSimbolo("(")) {
                    tipo += QLatin1Char('(') + QString::number(l.inteiro());
                    while (l.aceitarSimbolo(","))
                        tipo += QLatin1Char(',') + QString::number(l.inteiro());
                    l.exigirSimbolo(")");
                    tipo += QLatin1Char(')');
                } else {
                    tipo += (tipo.isEmpty() ? QString() : QStringLiteral(" ")) + l.nome();
                }
            }
            if (tipo.isEmpty())
                l.erroDeSintaxe();
            colunas.append(QJsonObject{{QStringLiteral("nome"), coluna},
                                       {QStringLiteral("tipo"), tipo},
                                       {QStringLiteral("chave"), QString()},
                                       {QStringLiteral("nulo"), true},
                                       {QStringLiteral("padrao"), QJsonValue(QJsonValue::Null)},
                                       {QStringLiteral("extra"), QString()}});
        } while (l.aceitarSimbolo(","));
        l.exigirSimbolo(")");
        l.exigirFim();
        QJsonObject t{{QStringLiteral("nome"), nome},
                      {QStringLiteral("colunas"), colunas},
                      {QStringLiteral("registros"), QJsonArray()},
                      {QStringLiteral("linhas"), 0}};
        if (motor == MotorSql::MariaDB) {
            t.insert(QStringLiteral("motor"), QStringLiteral("InnoDB"));
            t.insert(QStringLiteral("tamanho"), QStringLiteral("16.0 KB"));
        } else if (motor == MotorSql::PostgreSQL) {
            t.insert(QStringLiteral("motor"), QStringLiteral("heap"));
            t.insert(QStringLiteral("tamanho"), QStringLiteral("8.0 KB"));
        }
        tabelas.append(t);
        base.insert(QStringLiteral("tabelas"), tabelas);
        bases.replace(indiceDaBase, base);
        return resultadoDeAlteracao(0, QStringLiteral("Tabela %1 criada.").arg(nome));
    }

    if (l.aceitarPalavra("DROP")) {
        l.exigirPalavra("TABLE");
        const TabelaSql t = abrirTabela(motor, nomeDaBase, tabelas, l.nome());
        l.exigirFim();
        const QString nome = t.dados.value(QLatin1String("nome")).toString();
        tabelas.removeAt(t.indice);
        base.insert(QStringLiteral("tabelas"), tabelas);
        // Its triggers go with it.
        QJsonArray gatilhos;
        for (const QJsonValue& g : base.value(QLatin1String("gatilhos")).toArray())
            if (g.toObject().value(QLatin1String("tabela")).toString() != nome)
                gatilhos.append(g);
        base.insert(QStringLiteral("gatilhos"), gatilhos);
        bases.replace(indiceDaBase, base);
        return resultadoDeAlteracao(0, QStringLiteral("Tabela %1 removida.").arg(nome));
    }

    l.erroDeSintaxe();
}

} // namespace

void FerramentaDeBanco::registrarSql()
{
    verboDeAlteracao(QStringLiteral("sql-executar"), [this](const Pedido& p, QJsonObject& estado) {
        Resposta recusa;
        if (!servidorAcessivel(estado, &recusa))
            return recusa;
        const QJsonObject arg = p.argumentoJson();
        const QString nome = arg.value(QLatin1String("db")).toString();
        const QJsonValue sql = arg.value(QLatin1String("sql"));
        if (!sql.isString() || sql.toString().trimmed().isEmpty())
            return falha(QStringLiteral("Informe \"sql\"."), QStringLiteral("validacao"));
        QJsonArray bases = estado.value(QLatin1String("bases")).toArray();
        const qsizetype i = indiceDoNome(bases, nome);
        if (i < 0)
            return baseDesconhecida(nome);
        const int teto = estado.value(QLatin1String("limite_de_linhas_sql")).toInt(1000);
        try {
            const QJsonObject resultado = rodarSql(motor(), sql.toString().trimmed(), bases, i, teto);
            estado.insert(QStringLiteral("bases"), bases);
            return sucesso(estado, p.verbo, resultado);
        } catch (const ErroDeSql& e) {
            return falha(e.mensagem, QStringLiteral("sql"));
        }
    });
}

} // namespace zuna::sim
