// Rows of a table and SQL typed by the user: the grid record, the check of
// an SQL text and when running it must be confirmed.
#include "core/Comando.h"
#include "core/Leitores.h"
#include "core/Leitura.h"
#include "databases/Bancos.h"
#include "databases/PedidosDeBanco.h"

#include <QJsonArray>
#include <QRegularExpression>

namespace zuna::dominio::bancos {

namespace {

// Room kept on the line for a base name and the other words of the request
// that carries the text (a view's or a routine's name, say).
constexpr qsizetype kReservaDaLinha = 256;

} // namespace

QString validarSql(const QString& sql)
{
    const QString texto = sql.trimmed();
    if (texto.isEmpty())
        return QStringLiteral("Escreva o comando SQL.");
    // A text far past the limit is refused before it is measured.
    const QString linha = texto.size() > comando::kMaiorLinhaDeComando
        ? QString()
        : comando::montar(caminhoDaFerramenta(Firebird), QStringLiteral("sql-executar"),
                          detalhe::textoJson({{QStringLiteral("db"), QString()}, {QStringLiteral("sql"), texto}}));
    if (linha.isEmpty() || comando::tamanhoNoEnvio(linha) + kReservaDaLinha > comando::kMaiorLinhaDeComando)
        return QStringLiteral("O comando passa de 32 KB depois de preparado para o envio, que é o limite do "
                              "equipamento (aspas, acentos e quebras de linha ocupam mais de um byte).");
    return QString();
}

namespace {

bool ehEspacoDeSql(QChar c)
{
    const char16_t u = c.unicode();
    return u == ' ' || u == '\t' || u == '\n' || u == '\r' || u == '\v' || u == '\f';
}

// The text up to its first blank, and where the rest begins.
QString primeiraPalavraDoSql(const QString& texto, qsizetype* fim)
{
    qsizetype i = 0;
    while (i < texto.size() && !ehEspacoDeSql(texto.at(i)))
        ++i;
    if (fim)
        *fim = i;
    return texto.left(i);
}

} // namespace

bool sqlPedeConfirmacao(const QString& sql)
{
    const QString texto = sql.trimmed();
    qsizetype fim = 0;
    const QString primeira = primeiraPalavraDoSql(texto, &fim).toUpper();
    static const QStringList leituras{QStringLiteral("SELECT"), QStringLiteral("SHOW"), QStringLiteral("EXPLAIN"),
                                      QStringLiteral("DESCRIBE")};
    if (!leituras.contains(primeira))
        return true;
    // A second statement after a ";" runs whatever it says.
    const qsizetype pontoEVirgula = texto.indexOf(QLatin1Char(';'));
    if (pontoEVirgula >= 0 && pontoEVirgula < texto.size() - 1)
        return true;
    // SELECT … INTO writes a file or a table.
    static const QRegularExpression into(QStringLiteral("\\bINTO\\b"), QRegularExpression::CaseInsensitiveOption);
    if (into.match(texto).hasMatch())
        return true;
    // EXPLAIN ANALYZE runs the statement it explains.
    if (primeira == QLatin1String("EXPLAIN")) {
        const QString resto = texto.mid(fim).trimmed();
        const QString segunda = primeiraPalavraDoSql(resto, nullptr).toUpper();
        if (segunda == QLatin1String("ANALYZE") || segunda == QLatin1String("ANALYSE"))
            return true;
        if (resto.startsWith(QLatin1Char('('))
            && (resto.contains(QLatin1String("ANALYZE"), Qt::CaseInsensitive)
                || resto.contains(QLatin1String("ANALYSE"), Qt::CaseInsensitive)))
            return true;
    }
    return false;
}

namespace {

QString celulaDaGrade(const QJsonValue& v)
{
    switch (v.type()) {
    case QJsonValue::Null: return QStringLiteral("(nulo)");
    case QJsonValue::Bool: return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double: return QString::number(v.toDouble(), 'g', 15);
    case QJsonValue::String: return v.toString();
    default: return QString();
    }
}

} // namespace

Grade lerGrade(const QJsonObject& dados)
{
    Grade g;
    g.valido = !dados.isEmpty();
    const QJsonArray colunas = leitura::lista(dados, "columns");
    g.colunas.reserve(colunas.size());
    for (const QJsonValue& c : colunas)
        g.colunas << c.toString();
    const QJsonArray linhas = leitura::lista(dados, "rows");
    g.linhas.reserve(linhas.size());
    for (const QJsonValue& l : linhas) {
        const QJsonArray celulas = l.toArray();
        QStringList linha;
        linha.reserve(celulas.size());
        for (const QJsonValue& c : celulas)
            linha << celulaDaGrade(c);
        g.linhas.append(linha);
    }
    g.total = leitura::inteiroLongo(dados, "total");
    g.limitado = lerBooleano(dados, "limited");
    return g;
}

ResultadoDeSql lerResultadoDeSql(const QJsonObject& dados)
{
    ResultadoDeSql r;
    r.valido = true;
    r.ehConsulta = leitura::texto(dados, "type") == QLatin1String("query");
    r.afetadas = leitura::inteiroLongo(dados, "affected");
    r.mensagem = leitura::texto(dados, "mensagem");
    if (r.ehConsulta)
        r.grade = lerGrade(dados);
    return r;
}

void pedirGrade(const QObject* contexto, Motor motor, const QString& base, const QString& tabela, int limite,
                int deslocamento, AoLer<Grade> aoLer)
{
    const QJsonObject argumento{{QStringLiteral("db"), base},
                                {QStringLiteral("table"), tabela},
                                {QStringLiteral("limit"), limite},
                                {QStringLiteral("offset"), deslocamento}};
    const QString linha =
        comando::montar(caminhoDaFerramenta(motor), QStringLiteral("tabela-dados"), detalhe::textoJson(argumento));
    // An appliance may send far more rows than asked: the rest is counted and
    // let go on the pool thread, never laid out.
    const qsizetype pedidas = qMax(0, limite);
    pedirLeituraEmSegundoPlano<Grade>(
        linha, contexto,
        [pedidas](const QJsonObject& dados, Grade& g) {
            g = lerGrade(dados);
            if (g.linhas.size() > pedidas) {
                g.alemDoPedido = g.linhas.size() - pedidas;
                g.linhas.resize(pedidas);
                g.linhas.squeeze();
            }
            return true;
        },
        std::move(aoLer));
}

void executarSql(const QObject* contexto, Motor motor, const QString& base, const QString& sql,
                 AoLer<ResultadoDeSql> aoLer)
{
    const Sessao::Mudanca oQue(QStringLiteral("Comando SQL executado na base %1").arg(base));
    const QJsonObject argumento{{QStringLiteral("db"), base}, {QStringLiteral("sql"), sql}};
    // Any statement may change the base: it goes as a change. A query may
    // answer thousands of rows: read off the GUI thread.
    Sessao::instancia()->executarAlteracao(
        comando::montar(caminhoDaFerramenta(motor), QStringLiteral("sql-executar"), detalhe::textoJson(argumento)),
        contexto,
        dominio::detalhe::continuacaoEmSegundoPlano<ResultadoDeSql>(
            contexto,
            [](const QJsonObject& dados, ResultadoDeSql& r) {
                r = lerResultadoDeSql(dados);
                return true;
            },
            std::move(aoLer), QString()));
}

} // namespace zuna::dominio::bancos
