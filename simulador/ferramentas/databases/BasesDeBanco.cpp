// The bases of the simulated database tools: the list, create and drop, and
// copies written to (and restored from) a file store on the appliance.
#include "simulador/ferramentas/databases/FerramentaDeBanco.h"

#include <QJsonArray>
#include <QRegularExpression>

namespace zuna::sim {

namespace {

qsizetype indiceDaBaseDoSimulador(const QJsonArray& bases, const QString& nome, Qt::CaseSensitivity caixa)
{
    for (qsizetype i = 0; i < bases.size(); ++i)
        if (bases.at(i).toObject().value(QLatin1String("nome")).toString().compare(nome, caixa) == 0)
            return i;
    return -1;
}

QString extensaoDaCopia(const QString& formato)
{
    if (formato == QLatin1String("tables"))
        return QStringLiteral(".schema.sql");
    if (formato == QLatin1String("csv"))
        return QStringLiteral(".csv.tar.gz");
    if (formato == QLatin1String("txt"))
        return QStringLiteral(".txt");
    return QStringLiteral(".sql.gz");
}

} // namespace

void FerramentaDeBanco::registrarBases()
{
    verboDeLeitura(QStringLiteral("bancos-listar"), [this](const Pedido&, QJsonObject& estado) {
        Resposta recusa;
        if (!servidorAcessivel(estado, &recusa))
            return recusa;
        QJsonArray saida;
        for (const QJsonValue& v : estado.value(QLatin1String("bases")).toArray()) {
            const QJsonObject b = v.toObject();
            saida.append(QJsonObject{{QStringLiteral("name"), b.value(QLatin1String("nome"))},
                                     {QStringLiteral("size"), b.value(QLatin1String("tamanho"))},
                                     {QStringLiteral("tables"), b.value(QLatin1String("tabelas")).toArray().size()}});
        }
        return ok({{QStringLiteral("bancos"), saida}});
    });

    verboDeAlteracao(QStringLiteral("banco-criar"), [this](const Pedido& p, QJsonObject& estado) {
        Resposta recusa;
        if (!servidorAcessivel(estado, &recusa))
            return recusa;
        const QString nome = p.argumentoJson().value(QLatin1String("name")).toString();
        static const QRegularExpression valido(QStringLiteral("^[A-Za-z0-9_]+$"));
        if (!valido.match(nome).hasMatch())
            return falha(QStringLiteral("Nome de base inválido: \"%1\".").arg(nome), QStringLiteral("validacao"));
        QJsonArray bases = estado.value(QLatin1String("bases")).toArray();
        if (indiceDaBaseDoSimulador(bases, nome, Qt::CaseInsensitive) >= 0)
            return falha(QStringLiteral("Já existe a base \"%1\".").arg(nome), QStringLiteral("ja_existe"));
        bases.append(QJsonObject{{QStringLiteral("nome"), nome},
                                 {QStringLiteral("tamanho"), QStringLiteral("16.0 KB")},
                                 {QStringLiteral("tabelas"), QJsonArray()}});
        estado.insert(QStringLiteral("bases"), bases);
        return sucesso(estado, p.verbo, {{QStringLiteral("mensagem"), QStringLiteral("Base %1 criada.").arg(nome)}});
    });

    verboDeAlteracao(QStringLiteral("banco-dropar"), [this](const Pedido& p, QJsonObject& estado) {
        Resposta recusa;
        if (!servidorAcessivel(estado, &recusa))
            return recusa;
        const QString nome = p.argumentoJson().value(QLatin1String("name")).toString();
        QJsonArray bases = estado.value(QLatin1String("bases")).toArray();
        const qsizetype i = indiceDaBaseDoSimulador(bases, nome, Qt::CaseSensitive);
        if (i < 0)
            return baseDesconhecida(nome);
        bases.removeAt(i);
        estado.insert(QStringLiteral("bases"), bases);
        return sucesso(estado, p.verbo);
    });

    // Each engine's tool answers the table list in its own shape.
    verboDeLeitura(QStringLiteral("export-tabelas-listar"), [this](const Pedido& p, QJsonObject& estado) {
        Resposta recusa;
        if (!servidorAcessivel(estado, &recusa))
            return recusa;
        const QString nome = p.argumentoJson().value(QLatin1String("db")).toString();
        const QJsonArray bases = estado.value(QLatin1String("bases")).toArray();
        const qsizetype i = indiceDaBaseDoSimulador(bases, nome, Qt::CaseSensitive);
        if (i < 0)
            return baseDesconhecida(nome);
        QJsonArray comoTexto;
        QJsonArray comoObjeto;
        for (const QJsonValue& t : bases.at(i).toObject().value(QLatin1String("tabelas")).toArray()) {
            const QString tabela = t.toObject().value(QLatin1String("nome")).toString();
            comoTexto.append(tabela);
            comoObjeto.append(
                QJsonObject{{QStringLiteral("name"), tabela}, {QStringLiteral("schema"), QStringLiteral("public")}});
        }
        if (motor() == Motor::MariaDB)
            return ok({{QStringLiteral("tabelas"), comoTexto}});
        if (motor() == Motor::PostgreSQL)
            return ok({{QStringLiteral("tables"), comoObjeto}});
        return ok({{QStringLiteral("tabelas"), comoObjeto}});
    });

    verboDeAlteracao(QStringLiteral("exportar"), [this](const Pedido& p, QJsonObject& estado) {
        Resposta recusa;
        if (!servidorAcessivel(estado, &recusa))
            return recusa;
        const QJsonObject arg = p.argumentoJson();
        const QString nome = arg.value(QLatin1String("db")).toString();
        const QString formato = arg.value(QLatin1String("formato")).toString();
        static const QStringList formatos{QStringLiteral("full"), QStringLiteral("tables"), QStringLiteral("csv"),
                                          QStringLiteral("txt")};
        if (!formatos.contains(formato))
            return falha(QStringLiteral("Formato desconhecido: \"%1\".").arg(formato), QStringLiteral("validacao"));
        const QJsonArray bases = estado.value(QLatin1String("bases")).toArray();
        const qsizetype i = indiceDaBaseDoSimulador(bases, nome, Qt::CaseSensitive);
        if (i < 0)
            return baseDesconhecida(nome);
        QJsonObject arquivos = estado.value(QLatin1String("arquivos")).toObject();
        const QString caminho = QStringLiteral("/var/backups/zuna/%1-%2%3")
                                    .arg(nome)
                                    .arg(arquivos.size() + 1)
                                    .arg(extensaoDaCopia(formato));
        arquivos.insert(
            caminho,
            QJsonObject{{QStringLiteral("base"), nome},
                        {QStringLiteral("formato"), formato},
                        {QStringLiteral("tabelas"), bases.at(i).toObject().value(QLatin1String("tabelas"))}});
        estado.insert(QStringLiteral("arquivos"), arquivos);
        // The three tools name the path each in its own key.
        if (motor() == Motor::MariaDB)
            return sucesso(estado, p.verbo,
                           {{QStringLiteral("arquivo"), caminho},
                            {QStringLiteral("mensagem"), QStringLiteral("Cópia de %1 gerada.").arg(nome)}});
        if (motor() == Motor::PostgreSQL)
            return sucesso(estado, p.verbo, {{QStringLiteral("path"), caminho}});
        return sucesso(estado, p.verbo, {{QStringLiteral("arquivo"), QString()}, {QStringLiteral("caminho"), caminho}});
    });

    verboDeAlteracao(QStringLiteral("importar"), [this](const Pedido& p, QJsonObject& estado) {
        Resposta recusa;
        if (!servidorAcessivel(estado, &recusa))
            return recusa;
        const QJsonObject arg = p.argumentoJson();
        const QString nome = arg.value(QLatin1String("db")).toString();
        const QString caminho = arg.value(QLatin1String("caminho")).toString();
        const bool gz = arg.value(QLatin1String("gz")).toBool(false);
        QJsonArray bases = estado.value(QLatin1String("bases")).toArray();
        const qsizetype i = indiceDaBaseDoSimulador(bases, nome, Qt::CaseSensitive);
        if (i < 0)
            return baseDesconhecida(nome);
        const QJsonObject arquivos = estado.value(QLatin1String("arquivos")).toObject();
        if (!arquivos.contains(caminho))
            return falha(QStringLiteral("Arquivo não encontrado no equipamento: %1").arg(caminho),
                         QStringLiteral("nao_encontrado"));
        if (gz != caminho.endsWith(QLatin1String(".gz"), Qt::CaseInsensitive))
            return falha(QStringLiteral("O arquivo %1 %2 compactado.")
                             .arg(caminho, gz ? QStringLiteral("não está") : QStringLiteral("está")),
                         QStringLiteral("validacao"));
        QJsonObject b = bases.at(i).toObject();
        b.insert(QStringLiteral("tabelas"), arquivos.value(caminho).toObject().value(QLatin1String("tabelas")));
        bases.replace(i, b);
        estado.insert(QStringLiteral("bases"), bases);
        return sucesso(estado, p.verbo);
    });
}

} // namespace zuna::sim
