#include "simulador/ferramentas/databases/FerramentaDeBanco.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace zuna::sim {

namespace {

QJsonObject acessoDoBanco(const QJsonObject& estado)
{
    return estado.value(QLatin1String("acesso")).toObject();
}

bool bancoRodando(const QJsonObject& estado)
{
    const QJsonObject m = estado.value(QLatin1String("servico")).toObject();
    return m.value(QLatin1String("instalado")).toBool(true) && m.value(QLatin1String("rodando")).toBool(false);
}

bool senhaTemControle(const QString& senha)
{
    for (const QChar c : senha)
        if (c.unicode() < 32 || c.unicode() == 127)
            return true;
    return false;
}

} // namespace

FerramentaDeBanco::FerramentaDeBanco(Motor motor, QString caminho, const char* sementeJson, Opcoes opcoes)
    : FerramentaDeServico(std::move(caminho), sementeJson, opcoes), qual(motor)
{
    registrarServidor();
    registrarManutencao();
    registrarConfiguracao();
    registrarBases();
    registrarContas();
    registrarObjetos();
    registrarSql();
}

Resposta FerramentaDeBanco::baseDesconhecida(const QString& nome)
{
    return falha(QStringLiteral("Não existe a base \"%1\".").arg(nome), QStringLiteral("nao_encontrado"));
}

qsizetype FerramentaDeBanco::indiceDoNome(const QJsonArray& lista, const QString& nome, Qt::CaseSensitivity caixa)
{
    for (qsizetype i = 0; i < lista.size(); ++i)
        if (lista.at(i).toObject().value(QLatin1String("nome")).toString().compare(nome, caixa) == 0)
            return i;
    return -1;
}

QString FerramentaDeBanco::nome() const
{
    switch (qual) {
    case Motor::PostgreSQL: return QStringLiteral("PostgreSQL");
    case Motor::Firebird: return QStringLiteral("Firebird");
    default: return QStringLiteral("MariaDB");
    }
}

bool FerramentaDeBanco::loginEntra(const QJsonObject& estado, QString* motivo, QString* codigo)
{
    const QJsonObject a = acessoDoBanco(estado);
    const QString guardada = a.value(QLatin1String("senha_guardada")).toString();
    if (a.value(QLatin1String("so_pelo_socket")).toBool(false)) {
        if (guardada.isEmpty())
            return true;
        if (motivo)
            *motivo = QString(); // the real tool says nothing more than the code here
        if (codigo)
            *codigo = QStringLiteral("unix_socket");
        return false;
    }
    if (guardada == a.value(QLatin1String("senha_do_servidor")).toString())
        return true;
    if (motivo)
        *motivo = QStringLiteral("Acesso negado para o administrador (senha errada).");
    if (codigo)
        *codigo = QStringLiteral("senha");
    return false;
}

bool FerramentaDeBanco::servidorAcessivel(const QJsonObject& estado, Resposta* recusa) const
{
    if (!bancoRodando(estado)) {
        if (recusa)
            *recusa = falha(QStringLiteral("O %1 não está no ar.").arg(nome()), QStringLiteral("parado"));
        return false;
    }
    QString motivo;
    QString codigo;
    if (!loginEntra(estado, &motivo, &codigo)) {
        if (recusa)
            *recusa = falha(
                motivo.isEmpty() ? QStringLiteral("O administrador só entra pelo socket do sistema.") : motivo, codigo);
        return false;
    }
    return true;
}

Resposta FerramentaDeBanco::sucesso(const QJsonObject& estado, const QString& verbo, const QJsonObject& dados)
{
    const QJsonValue semeada = estado.value(QLatin1String("respostas")).toObject().value(verbo);
    return ok(semeada.isObject() ? semeada.toObject() : dados);
}

void FerramentaDeBanco::registrarServidor()
{
    verboDeLeitura(QStringLiteral("status"), [this](const Pedido&, QJsonObject& estado) {
        QJsonObject s = status(estado);
        if (!bancoRodando(estado))
            return ok(s);
        s.insert(QStringLiteral("port"), estado.value(QLatin1String("porta")).toInt(0));
        QString motivo;
        QString codigo;
        if (!loginEntra(estado, &motivo, &codigo)) {
            s.insert(QStringLiteral("conectado"), false);
            if (!motivo.isEmpty())
                s.insert(QStringLiteral("motivo"), motivo);
            s.insert(QStringLiteral("motivo_codigo"), codigo);
            return ok(s);
        }
        s.insert(QStringLiteral("conectado"), true);
        const int conexoes = int(estado.value(QLatin1String("processos")).toArray().size());
        if (qual == Motor::MariaDB) {
            s.insert(QStringLiteral("threads"), conexoes);
            // Connections opened since start, as MariaDB counts them.
            s.insert(QStringLiteral("connections"), conexoes * 37 + 5);
        } else {
            s.insert(QStringLiteral("connections"), conexoes);
        }
        s.insert(QStringLiteral("questions"), estado.value(QLatin1String("consultas")).toDouble(0));
        s.insert(QStringLiteral("db_count"), int(estado.value(QLatin1String("bases")).toArray().size()));
        return ok(s);
    });

    // The administrator reset: stops the server, sets the password, starts it.
    const QString verbo = qual == Motor::Firebird ? QStringLiteral("reset-sysdba") : QStringLiteral("reset-root");
    verboDeAlteracao(verbo, [](const Pedido& p, QJsonObject& estado) {
        QJsonObject m = estado.value(QLatin1String("servico")).toObject();
        if (!m.value(QLatin1String("instalado")).toBool(true))
            return falha(QStringLiteral("O programa deste serviço não está instalado no equipamento."),
                         QStringLiteral("nao_instalado"));
        if (!p.comEntrada)
            return falha(QStringLiteral("A senha vem pela entrada padrão."), QStringLiteral("validacao"));
        const QJsonValue senha = p.argumentoJson().value(QLatin1String("password"));
        if (!senha.isString() || senha.toString().isEmpty())
            return falha(QStringLiteral("Informe \"password\"."), QStringLiteral("validacao"));
        if (senhaTemControle(senha.toString()))
            return falha(QStringLiteral("A senha tem caractere de controle."), QStringLiteral("validacao"));
        QJsonObject a = acessoDoBanco(estado);
        a.insert(QStringLiteral("senha_do_servidor"), senha.toString());
        a.insert(QStringLiteral("so_pelo_socket"), false);
        estado.insert(QStringLiteral("acesso"), a);
        m.insert(QStringLiteral("rodando"), true);
        m.insert(QStringLiteral("segundos_no_ar"), 0);
        estado.insert(QStringLiteral("servico"), m);
        return sucesso(estado, p.verbo);
    });

    verboDeLeitura(QStringLiteral("processos-listar"), [this](const Pedido&, QJsonObject& estado) {
        Resposta recusa;
        if (!servidorAcessivel(estado, &recusa))
            return recusa;
        return ok({{QStringLiteral("processos"), estado.value(QLatin1String("processos")).toArray()}});
    });

    verboDeAlteracao(QStringLiteral("processo-matar"), [this](const Pedido& p, QJsonObject& estado) {
        Resposta recusa;
        if (!servidorAcessivel(estado, &recusa))
            return recusa;
        const QJsonValue id = p.argumentoJson().value(QLatin1String("id"));
        if (!id.isDouble())
            return falha(QStringLiteral("Informe \"id\" como número."), QStringLiteral("validacao"));
        QJsonArray processos = estado.value(QLatin1String("processos")).toArray();
        for (qsizetype i = 0; i < processos.size(); ++i) {
            if (processos.at(i).toObject().value(QLatin1String("id")).toDouble() == id.toDouble()) {
                processos.removeAt(i);
                estado.insert(QStringLiteral("processos"), processos);
                return sucesso(
                    estado, p.verbo,
                    {{QStringLiteral("mensagem"), QStringLiteral("Consulta %1 interrompida.").arg(id.toInteger())}});
            }
        }
        return falha(QStringLiteral("Não existe a consulta %1.").arg(id.toInteger()), QStringLiteral("nao_encontrado"));
    });
}

} // namespace zuna::sim
