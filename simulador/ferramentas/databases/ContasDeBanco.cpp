// The accounts of the simulated database tools and their permissions. Each
// engine's tool spells its replies its own way: MariaDB lists "user" and
// grant lines as text, PostgreSQL only "username" and grants as privilege and
// relation, Firebird grants as ready "texto".
#include "simulador/ferramentas/databases/FerramentaDeBanco.h"

#include <QJsonArray>
#include <QRegularExpression>

namespace zuna::sim {

namespace {

qsizetype indiceDaContaNoSimulador(const QJsonArray& contas, const QString& usuario, const QString& host)
{
    for (qsizetype i = 0; i < contas.size(); ++i) {
        const QJsonObject c = contas.at(i).toObject();
        if (c.value(QLatin1String("user")).toString() == usuario && c.value(QLatin1String("host")).toString() == host)
            return i;
    }
    return -1;
}

Resposta contaDesconhecidaNoSimulador(const QString& usuario, const QString& host)
{
    return falha(QStringLiteral("Não existe a conta \"%1\"@\"%2\".").arg(usuario, host),
                 QStringLiteral("nao_encontrado"));
}

bool senhaDeContaAceita(const QJsonValue& senha)
{
    if (!senha.isString() || senha.toString().isEmpty())
        return false;
    for (const QChar c : senha.toString())
        if (c.unicode() < 32 || c.unicode() == 127)
            return false;
    return true;
}

bool baseExisteNoSimulador(const QJsonObject& estado, const QString& nome)
{
    if (nome == QLatin1String("*"))
        return true;
    for (const QJsonValue& v : estado.value(QLatin1String("bases")).toArray())
        if (v.toObject().value(QLatin1String("nome")).toString() == nome)
            return true;
    return false;
}

} // namespace

void FerramentaDeBanco::registrarContas()
{
    verboDeLeitura(QStringLiteral("usuarios-listar"), [this](const Pedido&, QJsonObject& estado) {
        Resposta recusa;
        if (!servidorAcessivel(estado, &recusa))
            return recusa;
        QJsonArray saida;
        for (const QJsonValue& v : estado.value(QLatin1String("contas")).toArray()) {
            const QJsonObject c = v.toObject();
            QJsonObject e{{motor() == Motor::PostgreSQL ? QStringLiteral("username") : QStringLiteral("user"),
                           c.value(QLatin1String("user"))},
                          {QStringLiteral("host"), c.value(QLatin1String("host"))}};
            if (c.value(QLatin1String("role")).toBool())
                e.insert(QStringLiteral("role"), true);
            if (c.value(QLatin1String("sistema")).toBool())
                e.insert(QStringLiteral("sistema"), true);
            saida.append(e);
        }
        return ok({{QStringLiteral("usuarios"), saida}});
    });

    verboDeLeitura(QStringLiteral("grants-listar"), [this](const Pedido& p, QJsonObject& estado) {
        Resposta recusa;
        if (!servidorAcessivel(estado, &recusa))
            return recusa;
        const QJsonObject arg = p.argumentoJson();
        const QString usuario = arg.value(QLatin1String("username")).toString();
        const QString host = arg.value(QLatin1String("host")).toString();
        const QJsonArray contas = estado.value(QLatin1String("contas")).toArray();
        const qsizetype i = indiceDaContaNoSimulador(contas, usuario, host);
        if (i < 0)
            return contaDesconhecidaNoSimulador(usuario, host);
        QJsonArray saida;
        for (const QJsonValue& v : contas.at(i).toObject().value(QLatin1String("grants")).toArray()) {
            const QJsonObject g = v.toObject();
            const QString base = g.value(QLatin1String("base")).toString();
            const QString privilegios = g.value(QLatin1String("privilegios")).toString();
            if (motor() == Motor::PostgreSQL)
                saida.append(QJsonObject{
                    {QStringLiteral("privilegio_nome"), privilegios},
                    {QStringLiteral("relation"), base == QLatin1String("*") ? QStringLiteral("*.*") : base}});
            else if (motor() == Motor::Firebird)
                saida.append(QJsonObject{
                    {QStringLiteral("texto"),
                     QStringLiteral("%1 ON %2 TO %3")
                         .arg(privilegios, base == QLatin1String("*") ? QStringLiteral("*.*") : base, usuario)}});
            else
                saida.append(
                    QStringLiteral("GRANT %1 ON %2 TO '%3'@'%4'")
                        .arg(privilegios,
                             base == QLatin1String("*") ? QStringLiteral("*.*") : QStringLiteral("`%1`.*").arg(base),
                             usuario, host));
        }
        return ok({{QStringLiteral("grants"), saida}});
    });

    verboDeAlteracao(QStringLiteral("usuario-criar"), [this](const Pedido& p, QJsonObject& estado) {
        Resposta recusa;
        if (!servidorAcessivel(estado, &recusa))
            return recusa;
        if (!p.comEntrada)
            return falha(QStringLiteral("A senha vem pela entrada padrão."), QStringLiteral("validacao"));
        const QJsonObject arg = p.argumentoJson();
        const QString usuario = arg.value(QLatin1String("username")).toString();
        const QString host = arg.value(QLatin1String("host")).toString();
        static const QRegularExpression nomeValido(QStringLiteral("^[A-Za-z0-9_]+$"));
        if (!nomeValido.match(usuario).hasMatch())
            return falha(QStringLiteral("Nome de conta inválido."), QStringLiteral("validacao"));
        if (!senhaDeContaAceita(arg.value(QLatin1String("password"))))
            return falha(QStringLiteral("Senha inválida."), QStringLiteral("validacao"));
        QJsonArray contas = estado.value(QLatin1String("contas")).toArray();
        if (indiceDaContaNoSimulador(contas, usuario, host) >= 0)
            return falha(QStringLiteral("A conta \"%1\"@\"%2\" já existe.").arg(usuario, host),
                         QStringLiteral("ja_existe"));
        contas.append(QJsonObject{{QStringLiteral("user"), usuario},
                                  {QStringLiteral("host"), host},
                                  {QStringLiteral("senha"), arg.value(QLatin1String("password"))},
                                  {QStringLiteral("grants"), QJsonArray()}});
        estado.insert(QStringLiteral("contas"), contas);
        return sucesso(estado, p.verbo);
    });

    verboDeAlteracao(QStringLiteral("usuario-senha"), [this](const Pedido& p, QJsonObject& estado) {
        Resposta recusa;
        if (!servidorAcessivel(estado, &recusa))
            return recusa;
        if (!p.comEntrada)
            return falha(QStringLiteral("A senha vem pela entrada padrão."), QStringLiteral("validacao"));
        const QJsonObject arg = p.argumentoJson();
        const QString usuario = arg.value(QLatin1String("username")).toString();
        const QString host = arg.value(QLatin1String("host")).toString();
        if (!senhaDeContaAceita(arg.value(QLatin1String("password"))))
            return falha(QStringLiteral("Senha inválida."), QStringLiteral("validacao"));
        QJsonArray contas = estado.value(QLatin1String("contas")).toArray();
        const qsizetype i = indiceDaContaNoSimulador(contas, usuario, host);
        if (i < 0)
            return contaDesconhecidaNoSimulador(usuario, host);
        QJsonObject c = contas.at(i).toObject();
        c.insert(QStringLiteral("senha"), arg.value(QLatin1String("password")));
        contas.replace(i, c);
        estado.insert(QStringLiteral("contas"), contas);
        return sucesso(estado, p.verbo);
    });

    verboDeAlteracao(QStringLiteral("usuario-dropar"), [this](const Pedido& p, QJsonObject& estado) {
        Resposta recusa;
        if (!servidorAcessivel(estado, &recusa))
            return recusa;
        const QJsonObject arg = p.argumentoJson();
        const QString usuario = arg.value(QLatin1String("username")).toString();
        const QString host = arg.value(QLatin1String("host")).toString();
        QJsonArray contas = estado.value(QLatin1String("contas")).toArray();
        const qsizetype i = indiceDaContaNoSimulador(contas, usuario, host);
        if (i < 0)
            return contaDesconhecidaNoSimulador(usuario, host);
        contas.removeAt(i);
        estado.insert(QStringLiteral("contas"), contas);
        return sucesso(estado, p.verbo);
    });

    auto mudarPermissao = [this](const Pedido& p, QJsonObject& estado, bool conceder) {
        Resposta recusa;
        if (!servidorAcessivel(estado, &recusa))
            return recusa;
        const QJsonObject arg = p.argumentoJson();
        const QString usuario = arg.value(QLatin1String("username")).toString();
        const QString host = arg.value(QLatin1String("host")).toString();
        const QString base = arg.value(QLatin1String("database")).toString();
        const QString privilegios = arg.value(QLatin1String("privileges")).toString();
        QJsonArray contas = estado.value(QLatin1String("contas")).toArray();
        const qsizetype i = indiceDaContaNoSimulador(contas, usuario, host);
        if (i < 0)
            return contaDesconhecidaNoSimulador(usuario, host);
        if (!baseExisteNoSimulador(estado, base))
            return falha(QStringLiteral("Não existe a base \"%1\".").arg(base), QStringLiteral("nao_encontrado"));
        if (conceder && privilegios.isEmpty())
            return falha(QStringLiteral("Informe \"privileges\"."), QStringLiteral("validacao"));
        QJsonObject c = contas.at(i).toObject();
        QJsonArray grants;
        for (const QJsonValue& g : c.value(QLatin1String("grants")).toArray())
            if (g.toObject().value(QLatin1String("base")).toString() != base)
                grants.append(g);
        if (conceder)
            grants.append(QJsonObject{{QStringLiteral("base"), base}, {QStringLiteral("privilegios"), privilegios}});
        c.insert(QStringLiteral("grants"), grants);
        contas.replace(i, c);
        estado.insert(QStringLiteral("contas"), contas);
        return sucesso(estado, p.verbo);
    };
    verboDeAlteracao(QStringLiteral("grant-conceder"), [mudarPermissao](const Pedido& p, QJsonObject& estado) {
        return mudarPermissao(p, estado, true);
    });
    verboDeAlteracao(QStringLiteral("grant-revogar"), [mudarPermissao](const Pedido& p, QJsonObject& estado) {
        return mudarPermissao(p, estado, false);
    });
}

} // namespace zuna::sim
