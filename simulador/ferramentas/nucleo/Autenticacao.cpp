// /opt/zuna/bin/Autenticacao: the appliance's login tool. "login" takes
// {"cliente","senha","usuario"} on standard input and answers who the account
// is, its permission text and its access level.
#include "simulador/Equipamento.h"
#include "simulador/Ferramenta.h"

namespace zuna::sim {
namespace {

class Autenticacao : public Ferramenta {
public:
    Autenticacao() : Ferramenta(QStringLiteral("/opt/zuna/bin/Autenticacao"), nullptr)
    {
        verboDeLeitura(QStringLiteral("login"), [](const Pedido& p, QJsonObject&) { return login(p); });
    }

private:
    static Resposta login(const Pedido& p)
    {
        if (!p.comEntrada || !p.argumentoValido())
            return falha(QStringLiteral("Envie usuário e senha em JSON pela entrada padrão."),
                         QStringLiteral("entrada_invalida"));
        const QJsonObject doc = p.argumentoJson();
        const QString usuario = doc.value(QLatin1String("usuario")).toString();
        const QString senha = doc.value(QLatin1String("senha")).toString();
        const std::optional<Conta> conta = p.equipamento->conta(usuario);
        if (usuario.isEmpty() || !conta || conta->senha != senha)
            return falha(QStringLiteral("Usuário ou senha inválidos para o Zuna."), QStringLiteral("credenciais"));
        if (p.equipamento->cenario().loginSoOk)
            return objeto({{QStringLiteral("ok"), true}});
        return ok({{QStringLiteral("usuario"), conta->usuario},
                   {QStringLiteral("permissao"), conta->permissaoEfetiva()},
                   {QStringLiteral("nivel"), conta->nivel}});
    }
};

} // namespace
ZUNA_FABRICA_DE_FERRAMENTA(Autenticacao)
} // namespace zuna::sim
