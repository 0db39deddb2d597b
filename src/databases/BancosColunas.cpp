#include "core/Leitores.h"
#include "core/Leitura.h"
#include "databases/BancosTabelas.h"
#include "databases/PedidosDeBanco.h"

#include <QJsonArray>

namespace zuna::dominio::bancos {

namespace {

// The part before the first "(", trimmed and upper-cased: «varchar(100)»
// and «VARCHAR (20)» both give «VARCHAR».
QString nomeBaseDoTipo(const QString& tipo)
{
    return tipo.section(QLatin1Char('('), 0, 0).trimmed().toUpper();
}

// A flag of the column as the engine's words: a yes or no in any spelling
// (true, 1, "NO"...) gives `sim` or `nao`; any other text or number is kept
// as written ("PRI", "N").
QString palavraDaColuna(const QJsonObject& o, const char* chave, const QString& sim, const QString& nao)
{
    const std::optional<bool> b = booleanoTolerante(leitura::valor(o, chave));
    if (b)
        return *b ? sim : nao;
    return leitura::textoOuNumero(o, chave);
}

ColunaDaTabela lerColuna(const QJsonObject& o)
{
    ColunaDaTabela c;
    c.nome = leitura::texto(o, "name");
    c.tipo = leitura::texto(o, "type");
    c.nulo = palavraDaColuna(o, "nullable", QStringLiteral("YES"), QStringLiteral("NO"));
    c.chave = palavraDaColuna(o, "key", QStringLiteral("PRI"), QString());
    // A default written as a number or a boolean is the same default.
    const QJsonValue padrao = leitura::valor(o, "default");
    c.padrao = padrao.isBool() ? (padrao.toBool() ? QStringLiteral("true") : QStringLiteral("false"))
                               : leitura::textoOuNumero(o, "default");
    c.extra = leitura::texto(o, "extra");
    return c;
}

QJsonObject colunaDeTabelaNova(Motor motor, const DefinicaoDeColuna& c)
{
    QJsonObject o{
        {QStringLiteral("name"), c.nome.trimmed()},
        {QStringLiteral("type"), c.tipo.trimmed()},
        {QStringLiteral("not_null"), c.naoNulo},
    };
    if (motor == MariaDB)
        o.insert(QStringLiteral("auto_increment"), c.autoIncremento);
    if (motor == MariaDB || motor == PostgreSQL)
        o.insert(QStringLiteral("primary_key"), c.chavePrimaria);
    const QString padrao = c.padrao.trimmed();
    if ((motor == PostgreSQL || motor == Firebird) && !padrao.isEmpty())
        o.insert(QStringLiteral("default_val"), padrao);
    return o;
}

// The attributes of a column that is added or changed; on PostgreSQL and
// Firebird an empty default is sent too: it takes the default away.
QJsonObject atributosDeColuna(Motor motor, const DefinicaoDeColuna& c)
{
    QJsonObject o{{QStringLiteral("col_type"), c.tipo.trimmed()}};
    if (motor == MariaDB)
        o.insert(QStringLiteral("auto_increment"), c.autoIncremento);
    if (motor == MariaDB || motor == PostgreSQL)
        o.insert(QStringLiteral("primary_key"), c.chavePrimaria);
    if (motor == PostgreSQL || motor == Firebird) {
        o.insert(QStringLiteral("not_null"), c.naoNulo);
        o.insert(QStringLiteral("default_val"), c.padrao.trimmed());
    }
    return o;
}

} // namespace

OpcoesDeTexto tiposDeColuna(Motor motor)
{
    switch (motor) {
    case PostgreSQL:
        return {
            {QStringLiteral("INTEGER"), QStringLiteral("INTEGER — número inteiro")},
            {QStringLiteral("BIGINT"), QStringLiteral("BIGINT — inteiro grande")},
            {QStringLiteral("SERIAL"), QStringLiteral("SERIAL — inteiro que se numera só")},
            {QStringLiteral("BIGSERIAL"), QStringLiteral("BIGSERIAL")},
            {QStringLiteral("VARCHAR(255)"), QStringLiteral("VARCHAR(255) — texto curto")},
            {QStringLiteral("TEXT"), QStringLiteral("TEXT — texto sem limite")},
            {QStringLiteral("NUMERIC(10,2)"), QStringLiteral("NUMERIC(10,2) — dinheiro")},
            {QStringLiteral("REAL"), QStringLiteral("REAL — número com vírgula")},
            {QStringLiteral("BOOLEAN"), QStringLiteral("BOOLEAN — sim/não")},
            {QStringLiteral("DATE"), QStringLiteral("DATE — só a data")},
            {QStringLiteral("TIMESTAMP"), QStringLiteral("TIMESTAMP — data e hora")},
            {QStringLiteral("JSONB"), QStringLiteral("JSONB")},
        };
    case Firebird:
        return {
            {QStringLiteral("INTEGER"), QStringLiteral("INTEGER — número inteiro")},
            {QStringLiteral("BIGINT"), QStringLiteral("BIGINT — inteiro grande")},
            {QStringLiteral("SMALLINT"), QStringLiteral("SMALLINT")},
            {QStringLiteral("VARCHAR(255)"), QStringLiteral("VARCHAR(255) — texto curto")},
            {QStringLiteral("CHAR(10)"), QStringLiteral("CHAR(10) — texto de tamanho fixo")},
            {QStringLiteral("BLOB SUB_TYPE TEXT"), QStringLiteral("texto longo")},
            {QStringLiteral("DECIMAL(10,2)"), QStringLiteral("DECIMAL(10,2) — dinheiro")},
            {QStringLiteral("DOUBLE PRECISION"), QStringLiteral("DOUBLE PRECISION")},
            {QStringLiteral("DATE"), QStringLiteral("DATE — só a data")},
            {QStringLiteral("TIMESTAMP"), QStringLiteral("TIMESTAMP — data e hora")},
            {QStringLiteral("TIME"), QStringLiteral("TIME — só a hora")},
        };
    default:
        return {
            {QStringLiteral("INT"), QStringLiteral("INT — número inteiro")},
            {QStringLiteral("BIGINT"), QStringLiteral("BIGINT — inteiro grande")},
            {QStringLiteral("VARCHAR(255)"), QStringLiteral("VARCHAR(255) — texto curto")},
            {QStringLiteral("TEXT"), QStringLiteral("TEXT — texto longo")},
            {QStringLiteral("DECIMAL(10,2)"), QStringLiteral("DECIMAL(10,2) — dinheiro")},
            {QStringLiteral("DOUBLE"), QStringLiteral("DOUBLE")},
            {QStringLiteral("BOOLEAN"), QStringLiteral("BOOLEAN — sim/não")},
            {QStringLiteral("DATE"), QStringLiteral("DATE — só a data")},
            {QStringLiteral("DATETIME"), QStringLiteral("DATETIME — data e hora")},
            {QStringLiteral("TIMESTAMP"), QStringLiteral("TIMESTAMP")},
            {QStringLiteral("TIME"), QStringLiteral("TIME — só a hora")},
            {QStringLiteral("JSON"), QStringLiteral("JSON")},
            {QStringLiteral("BLOB"), QStringLiteral("BLOB — arquivo/binário")},
        };
    }
}

OpcoesDeTexto motoresDeTabela()
{
    return {
        {QStringLiteral("InnoDB"), QStringLiteral("InnoDB — o padrão (transações)")},
        {QStringLiteral("MyISAM"), QStringLiteral("MyISAM — antigo, sem transação")},
        {QStringLiteral("MEMORY"), QStringLiteral("MEMORY — some ao reiniciar")},
    };
}

QString validarTipoDeColuna(Motor motor, const QString& tipo)
{
    const QString t = tipo.trimmed();
    if (t.isEmpty())
        return QStringLiteral("Escolha o tipo da coluna.");
    if (t.contains(QLatin1Char(';')))
        return QStringLiteral("O tipo não pode conter `;`.");
    const QString base = nomeBaseDoTipo(t);
    for (const auto& [valor, rotulo] : tiposDeColuna(motor))
        if (nomeBaseDoTipo(valor) == base)
            return QString();
    return QStringLiteral("O %1 não aceita o tipo \"%2\". Escolha um da lista.").arg(nomeDoServidor(motor), base);
}

bool ehChave(const ColunaDaTabela& coluna)
{
    const QString k = coluna.chave.trimmed().toUpper();
    return k == QLatin1String("PRI") || k.contains(QLatin1String("PRIMARY")) || k == QLatin1String("PK");
}

bool aceitaNulo(const ColunaDaTabela& coluna)
{
    static const QStringList naoNulo{QStringLiteral("N"), QStringLiteral("F"), QStringLiteral("0"),
                                     QStringLiteral("NO"), QStringLiteral("FALSE")};
    return !naoNulo.contains(coluna.nulo.trimmed().toUpper());
}

bool colunaComoDefinida(const QList<ColunaDaTabela>& colunas, const DefinicaoDeColuna& definicao, const QString& antiga)
{
    const QString nome = definicao.nome.trimmed();
    bool achada = false;
    for (const ColunaDaTabela& c : colunas) {
        if (!antiga.isEmpty() && antiga != nome && c.nome == antiga)
            return false;
        achada = achada
            || (c.nome == nome && c.tipo.trimmed().startsWith(definicao.tipo.trimmed(), Qt::CaseInsensitive)
                && aceitaNulo(c) == !definicao.naoNulo);
    }
    return achada;
}

leitura::ListaLida<ColunaDaTabela> lerColunas(const QJsonObject& dados)
{
    leitura::ListaLida<ColunaDaTabela> saida;
    if (leitura::ehLista(dados, "colunas"))
        leitura::lerLista(
            dados, "colunas", &lerColuna, [](const ColunaDaTabela& c) { return !c.nome.isEmpty(); }, saida);
    return saida;
}

void pedirColunas(const QObject* contexto, Motor motor, const QString& base, const QString& tabela,
                  AoLer<leitura::ListaLida<ColunaDaTabela>> aoLer)
{
    const QJsonObject argumento{{QStringLiteral("db"), base}, {QStringLiteral("table"), tabela}};
    detalhe::consultar<leitura::ListaLida<ColunaDaTabela>>(contexto, motor, QStringLiteral("colunas-listar"),
                                                           detalhe::textoJson(argumento), &lerColunas, std::move(aoLer),
                                                           true);
}

void criarTabela(const QObject* contexto, Motor motor, const QString& base, const QString& tabela,
                 const QString& motorDaTabela, const QList<DefinicaoDeColuna>& colunas, AoAlterar aoAlterar)
{
    const Sessao::Mudanca oQue(QStringLiteral("Tabela %1.%2 criada").arg(base, tabela));
    QJsonArray lista;
    for (const DefinicaoDeColuna& c : colunas)
        lista.append(colunaDeTabelaNova(motor, c));
    QJsonObject argumentos{
        {QStringLiteral("db"), base},
        {QStringLiteral("table"), tabela},
        {QStringLiteral("columns"), lista},
    };
    if (motor == MariaDB && !motorDaTabela.isEmpty())
        argumentos.insert(QStringLiteral("engine"), motorDaTabela);
    detalhe::despachar(contexto, motor, QStringLiteral("tabela-criar"), argumentos, std::move(aoAlterar),
                       QStringLiteral("Tabela criada."));
}

void renomearTabela(const QObject* contexto, Motor motor, const QString& base, const QString& nomeAtual,
                    const QString& nomeNovo, const QString& motorDaTabela, AoAlterar aoAlterar)
{
    const Sessao::Mudanca oQue(QStringLiteral("Tabela %1.%2 renomeada para %3").arg(base, nomeAtual, nomeNovo));
    QJsonObject argumentos{
        {QStringLiteral("db"), base},
        {QStringLiteral("orig_name"), nomeAtual},
        {QStringLiteral("new_name"), nomeNovo},
    };
    if (motor == MariaDB && !motorDaTabela.isEmpty())
        argumentos.insert(QStringLiteral("engine"), motorDaTabela);
    detalhe::despachar(contexto, motor, QStringLiteral("tabela-renomear"), argumentos, std::move(aoAlterar),
                       QStringLiteral("Tabela renomeada."));
}

void removerTabela(const QObject* contexto, Motor motor, const QString& base, const QString& tabela,
                   AoAlterar aoAlterar)
{
    const Sessao::Mudanca oQue(QStringLiteral("Tabela %1.%2 removida").arg(base, tabela));
    const QJsonObject argumentos{{QStringLiteral("db"), base}, {QStringLiteral("table"), tabela}};
    detalhe::despachar(contexto, motor, QStringLiteral("tabela-dropar"), argumentos, std::move(aoAlterar),
                       QStringLiteral("Tabela removida."));
}

void adicionarColuna(const QObject* contexto, Motor motor, const QString& base, const QString& tabela,
                     const DefinicaoDeColuna& coluna, AoAlterar aoAlterar)
{
    const Sessao::Mudanca oQue(
        QStringLiteral("Coluna %1 acrescentada em %2.%3").arg(coluna.nome.trimmed(), base, tabela));
    QJsonObject argumentos = atributosDeColuna(motor, coluna);
    argumentos.insert(QStringLiteral("db"), base);
    argumentos.insert(QStringLiteral("table"), tabela);
    argumentos.insert(QStringLiteral("col_name"), coluna.nome.trimmed());
    detalhe::despachar(contexto, motor, QStringLiteral("coluna-adicionar"), argumentos, std::move(aoAlterar),
                       QStringLiteral("Coluna acrescentada."));
}

void editarColuna(const QObject* contexto, Motor motor, const QString& base, const QString& tabela,
                  const QString& nomeAtual, const DefinicaoDeColuna& coluna, AoAlterar aoAlterar)
{
    const Sessao::Mudanca oQue(QStringLiteral("Coluna %1 de %2.%3 alterada").arg(nomeAtual, base, tabela));
    QJsonObject argumentos = atributosDeColuna(motor, coluna);
    argumentos.insert(QStringLiteral("db"), base);
    argumentos.insert(QStringLiteral("table"), tabela);
    argumentos.insert(QStringLiteral("orig_name"), nomeAtual);
    argumentos.insert(QStringLiteral("new_name"), coluna.nome.trimmed());
    detalhe::despachar(contexto, motor, QStringLiteral("coluna-editar"), argumentos, std::move(aoAlterar),
                       QStringLiteral("Coluna alterada."));
}

void removerColuna(const QObject* contexto, Motor motor, const QString& base, const QString& tabela,
                   const QString& coluna, AoAlterar aoAlterar)
{
    const Sessao::Mudanca oQue(QStringLiteral("Coluna %1 de %2.%3 removida").arg(coluna, base, tabela));
    const QJsonObject argumentos{
        {QStringLiteral("db"), base},
        {QStringLiteral("table"), tabela},
        {QStringLiteral("col_name"), coluna},
    };
    detalhe::despachar(contexto, motor, QStringLiteral("coluna-dropar"), argumentos, std::move(aoAlterar),
                       QStringLiteral("Coluna removida."));
}

} // namespace zuna::dominio::bancos
