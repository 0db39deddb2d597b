// The connection settings ("config-ler", "config-salvar" on standard input)
// and the server variables ("servidor-ler"/"servidor-salvar"; Firebird
// "server-ler"/"server-salvar") of the simulated database tools. What is
// saved decides the login state the status reports.
#include "simulador/ferramentas/databases/FerramentaDeBanco.h"

namespace zuna::sim {

namespace {

bool temControleNaConfig(const QString& texto)
{
    for (const QChar c : texto)
        if (c.unicode() < 32 || c.unicode() == 127)
            return true;
    return false;
}

Resposta recusaDeConfig(const QString& texto)
{
    return falha(texto, QStringLiteral("validacao"));
}

} // namespace

void FerramentaDeBanco::registrarConfiguracao()
{
    verboDeLeitura(QStringLiteral("config-ler"), [](const Pedido&, QJsonObject& estado) {
        QJsonObject c = estado.value(QLatin1String("config")).toObject();
        // The tool answers the stored password too, as a real one may.
        c.insert(QStringLiteral("admin_pass"),
                 estado.value(QLatin1String("acesso")).toObject().value(QLatin1String("senha_guardada")).toString());
        return ok(c);
    });

    verboDeAlteracao(QStringLiteral("config-salvar"), [this](const Pedido& p, QJsonObject& estado) {
        if (!p.comEntrada)
            return recusaDeConfig(QStringLiteral("As configurações vêm pela entrada padrão."));
        const QJsonObject doc = p.argumentoJson();
        estado.insert(QStringLiteral("ultimo_config_salvar"), doc);
        const QString host = doc.value(QLatin1String("host")).toString();
        const QJsonValue porta = doc.value(QLatin1String("port"));
        const QString usuario = doc.value(QLatin1String("admin_user")).toString();
        if (host.isEmpty() || temControleNaConfig(host))
            return recusaDeConfig(QStringLiteral("Endereço inválido."));
        if (!porta.isDouble() || porta.toDouble() < 1 || porta.toDouble() > 65535)
            return recusaDeConfig(QStringLiteral("Porta inválida."));
        if (usuario.isEmpty() || temControleNaConfig(usuario))
            return recusaDeConfig(QStringLiteral("Conta de administração inválida."));
        if (doc.contains(QLatin1String("db_path")) && motor() != Motor::Firebird)
            return recusaDeConfig(QStringLiteral("\"db_path\" só existe no Firebird."));
        const QJsonValue senha = doc.value(QLatin1String("admin_pass"));
        if (senha.isString() && temControleNaConfig(senha.toString()))
            return recusaDeConfig(QStringLiteral("A senha tem caractere de controle."));
        // A password is sent only when there is one.
        if (doc.contains(QLatin1String("admin_pass")) && (!senha.isString() || senha.toString().isEmpty()))
            return recusaDeConfig(QStringLiteral("A senha veio vazia."));

        QJsonObject c = estado.value(QLatin1String("config")).toObject();
        c.insert(QStringLiteral("host"), host);
        c.insert(QStringLiteral("port"), porta.toInt());
        c.insert(QStringLiteral("admin_user"), usuario);
        // The flag is written as it came (a tool keeps what it is given).
        if (doc.contains(QLatin1String("ssl")))
            c.insert(QStringLiteral("ssl"), doc.value(QLatin1String("ssl")));
        if (motor() == Motor::Firebird && doc.contains(QLatin1String("db_path")))
            c.insert(QStringLiteral("db_path"), doc.value(QLatin1String("db_path")).toString());
        estado.insert(QStringLiteral("config"), c);
        // No "admin_pass": the stored password stays, and the test tries it.
        // When it does not get in and the administrator enters only through
        // the system socket, the tool drops it: from now on the tools enter
        // through the socket, without a password.
        QJsonObject a = estado.value(QLatin1String("acesso")).toObject();
        if (senha.isString())
            a.insert(QStringLiteral("senha_guardada"), senha.toString());
        else if (a.value(QLatin1String("so_pelo_socket")).toBool(false))
            a.insert(QStringLiteral("senha_guardada"), QString());
        estado.insert(QStringLiteral("acesso"), a);
        QString motivo;
        if (!loginEntra(estado, &motivo))
            return sucesso(
                estado, p.verbo,
                {{QStringLiteral("mensagem"),
                  QStringLiteral("Conexão salva, mas o teste falhou: %1")
                      .arg(motivo.isEmpty() ? QStringLiteral("só entra pelo socket do sistema.") : motivo)}});
        return sucesso(estado, p.verbo, {{QStringLiteral("mensagem"), QStringLiteral("Conexão salva e testada.")}});
    });

    const bool firebird = motor() == Motor::Firebird;
    verboDeLeitura(
        firebird ? QStringLiteral("server-ler") : QStringLiteral("servidor-ler"),
        [](const Pedido&, QJsonObject& estado) { return ok(estado.value(QLatin1String("variaveis")).toObject()); });
    verboDeAlteracao(firebird ? QStringLiteral("server-salvar") : QStringLiteral("servidor-salvar"),
                     [](const Pedido& p, QJsonObject& estado) {
                         if (!p.argumentoValido())
                             return recusaDeConfig(QStringLiteral("Envie as variáveis num objeto JSON."));
                         const QJsonObject novas = p.argumentoJson();
                         QJsonObject variaveis = estado.value(QLatin1String("variaveis")).toObject();
                         for (auto it = novas.begin(); it != novas.end(); ++it) {
                             if (it.value().isString() && temControleNaConfig(it.value().toString()))
                                 return recusaDeConfig(
                                     QStringLiteral("\"%1\" tem caractere de controle.").arg(it.key()));
                             if (it.value().isArray() || it.value().isObject() || it.value().isNull())
                                 return recusaDeConfig(
                                     QStringLiteral("\"%1\" precisa ser texto, número ou booleano.").arg(it.key()));
                             variaveis.insert(it.key(), it.value());
                         }
                         estado.insert(QStringLiteral("variaveis"), variaveis);
                         return sucesso(estado, p.verbo);
                     });
}

} // namespace zuna::sim
