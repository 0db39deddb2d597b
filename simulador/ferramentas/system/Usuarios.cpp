// "/opt/zuna/bin/Usuarios": the appliance's own accounts (web panel, mobile
// app, desktop client, terminal program) and their access per program.
//
// State: "grupo_painel", "samba_disponivel" and "usuarios", the account array
// exactly as "listar" answers it (usuario, nome, uid, bloqueado, sem_senha,
// painel, samba, protegida, sempre, acesso). Passwords are not kept in the
// state: they are the appliance's accounts (Equipamento), the ones the login
// tool checks, so a password set here is the one the next login needs.
//
// Verbs: "listar"; "criar" and "senha" with a JSON document on standard input;
// "editar", "bloquear", "desbloquear", "painel", "acesso" and "remover" with
// one JSON argument. Refusals: "existe" (account exists), "nao_encontrado"
// (unknown account), "protegida" (an account of the system), "entrada_invalida"
// (missing or broken document/argument).

#include "simulador/Equipamento.h"
#include "simulador/Ferramenta.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>

namespace zuna::sim {
namespace {

constexpr const char* kSemente = R"json({
  "grupo_painel": "zuna-painel",
  "samba_disponivel": true,
  "usuarios": [
    {"usuario": "zuna", "nome": "Serviço do Zuna", "uid": 900, "bloqueado": false, "sem_senha": false,
     "painel": true, "samba": false, "protegida": true, "sempre": false,
     "acesso": {"web": "total", "mobile": "total", "box": "total", "terminal": "total"}},
    {"usuario": "root", "nome": "Administrador", "uid": 0, "bloqueado": false, "sem_senha": false,
     "painel": true, "samba": false, "protegida": true, "sempre": true,
     "acesso": {"web": "total", "mobile": "total", "box": "total", "terminal": "total"}},
    {"usuario": "admin", "nome": "Dono do equipamento", "uid": 1001, "bloqueado": false, "sem_senha": false,
     "painel": true, "samba": true, "protegida": false, "sempre": true,
     "acesso": {"web": "total", "mobile": "total", "box": "total", "terminal": "total"}},
    {"usuario": "maria", "nome": "Maria Souza", "uid": 1002, "bloqueado": true, "sem_senha": true,
     "painel": true, "samba": true, "protegida": false, "sempre": false,
     "acesso": {"web": "total", "mobile": "leitura", "box": "nenhum", "terminal": "total"}},
    {"usuario": "joao", "nome": "", "uid": 1003, "bloqueado": false, "sem_senha": true,
     "painel": true, "samba": false, "protegida": false, "sempre": false,
     "acesso": {"web": "leitura", "mobile": "nenhum", "box": "total", "terminal": "leitura"}},
    {"usuario": "ana", "nome": "Ana Lima", "uid": 1004, "bloqueado": false, "sem_senha": false,
     "painel": false, "samba": false, "protegida": false, "sempre": false,
     "acesso": {"web": "total", "mobile": "total", "box": "leitura", "terminal": "nenhum"}},
    {"usuario": "operador", "nome": "Operador do turno", "uid": 1005, "bloqueado": false, "sem_senha": false,
     "painel": true, "samba": false, "protegida": false, "sempre": false}
  ]
})json";

const QString kUsuarios = QStringLiteral("usuarios");
const QString kUsuario = QStringLiteral("usuario");

Resposta semConta(const QString& usuario)
{
    return falha(QStringLiteral("A conta %1 não existe neste equipamento.").arg(usuario),
                 QStringLiteral("nao_encontrado"));
}

// The index of the account in the state's array, or -1.
int posicaoDa(const QJsonObject& estado, const QString& usuario)
{
    const QJsonArray contas = estado.value(kUsuarios).toArray();
    for (int i = 0; i < contas.size(); ++i)
        if (contas.at(i).toObject().value(kUsuario).toString() == usuario)
            return i;
    return -1;
}

void trocarConta(QJsonObject& estado, int i, const QJsonObject& conta)
{
    QJsonArray contas = estado.value(kUsuarios).toArray();
    contas.replace(i, conta);
    estado.insert(kUsuarios, contas);
}

// The login accounts live in the appliance itself; the tool is its way in.
Equipamento& aparelho(const Pedido& p)
{
    return const_cast<Equipamento&>(*p.equipamento);
}

class Usuarios : public Ferramenta {
public:
    Usuarios() : Ferramenta(QStringLiteral("/opt/zuna/bin/Usuarios"), kSemente)
    {
        verboDeLeitura(QStringLiteral("listar"), [](const Pedido&, QJsonObject& estado) {
            QJsonObject dados = estado;
            dados.remove(QStringLiteral("sem_mensagem"));
            return ok(dados);
        });
        verboDeAlteracao(QStringLiteral("criar"), [](const Pedido& p, QJsonObject& e) { return criar(p, e); });
        verboDeAlteracao(QStringLiteral("senha"), [](const Pedido& p, QJsonObject& e) { return senha(p, e); });
        verboDeAlteracao(QStringLiteral("editar"), [](const Pedido& p, QJsonObject& e) {
            return mudar(p, e, [](const QJsonObject& arg, QJsonObject& conta) {
                conta.insert(QStringLiteral("nome"), arg.value(QLatin1String("nome")).toString());
                return QStringLiteral("Nome atualizado.");
            });
        });
        verboDeAlteracao(QStringLiteral("bloquear"), [](const Pedido& p, QJsonObject& e) {
            return mudar(p, e, [](const QJsonObject&, QJsonObject& conta) {
                conta.insert(QStringLiteral("bloqueado"), true);
                return QStringLiteral("Conta bloqueada.");
            });
        });
        verboDeAlteracao(QStringLiteral("desbloquear"), [](const Pedido& p, QJsonObject& e) {
            return mudar(p, e, [](const QJsonObject&, QJsonObject& conta) {
                conta.insert(QStringLiteral("bloqueado"), false);
                return QStringLiteral("Conta liberada.");
            });
        });
        verboDeAlteracao(QStringLiteral("painel"), [](const Pedido& p, QJsonObject& e) {
            return mudar(p, e, [](const QJsonObject& arg, QJsonObject& conta) {
                const bool liberar = arg.value(QLatin1String("liberar")).toBool();
                conta.insert(QStringLiteral("painel"), liberar);
                return liberar ? QStringLiteral("Acesso ao painel ligado.")
                               : QStringLiteral("Acesso ao painel desligado.");
            });
        });
        verboDeAlteracao(QStringLiteral("acesso"), [](const Pedido& p, QJsonObject& e) {
            return mudar(p, e, [&p](const QJsonObject& arg, QJsonObject& conta) {
                const QJsonObject acesso = arg.value(QLatin1String("acesso")).toObject();
                conta.insert(QStringLiteral("acesso"), acesso);
                const QString nivel = acesso.value(QLatin1String("box")).toString();
                std::optional<Conta> login = p.equipamento->conta(conta.value(kUsuario).toString());
                if (login && (nivel == QLatin1String("total") || nivel == QLatin1String("leitura"))) {
                    login->nivel = nivel;
                    aparelho(p).acrescentarConta(*login);
                }
                return QStringLiteral("Permissões salvas.");
            });
        });
        verboDeAlteracao(QStringLiteral("remover"), [](const Pedido& p, QJsonObject& estado) {
            const QString usuario = p.argumentoJson().value(kUsuario).toString();
            if (!p.argumentoValido() || usuario.isEmpty())
                return falha(QStringLiteral("Informe a conta em JSON."), QStringLiteral("entrada_invalida"));
            const int i = posicaoDa(estado, usuario);
            if (i < 0)
                return semConta(usuario);
            if (estado.value(kUsuarios).toArray().at(i).toObject().value(QLatin1String("protegida")).toBool())
                return falha(QStringLiteral("A conta %1 é do sistema e não pode ser removida.").arg(usuario),
                             QStringLiteral("protegida"));
            QJsonArray contas = estado.value(kUsuarios).toArray();
            contas.removeAt(i);
            estado.insert(kUsuarios, contas);
            aparelho(p).removerConta(usuario); // a removed account no longer logs in
            return resposta(estado, QStringLiteral("Conta removida."));
        });
    }

private:
    // The reply of a change: {"mensagem": ...}, unless the state's switch
    // "sem_mensagem" asks for a reply without it.
    static Resposta resposta(const QJsonObject& estado, const QString& mensagem)
    {
        const QJsonValue sem = estado.value(QLatin1String("sem_mensagem"));
        if (sem.toBool())
            return ok();
        if (sem.isDouble())
            return ok({{QStringLiteral("mensagem"), sem.toDouble()}});
        return ok({{QStringLiteral("mensagem"), mensagem}});
    }

    static Resposta criar(const Pedido& p, QJsonObject& estado)
    {
        if (!p.comEntrada || !p.argumentoValido())
            return falha(QStringLiteral("Envie a conta em JSON pela entrada padrão."),
                         QStringLiteral("entrada_invalida"));
        const QJsonObject doc = p.argumentoJson();
        const QString usuario = doc.value(kUsuario).toString();
        const QString senhaNova = doc.value(QLatin1String("senha")).toString();
        if (usuario.isEmpty() || senhaNova.isEmpty())
            return falha(QStringLiteral("Informe usuário e senha."), QStringLiteral("entrada_invalida"));
        if (posicaoDa(estado, usuario) >= 0 || p.equipamento->conta(usuario))
            return falha(QStringLiteral("Já existe uma conta %1.").arg(usuario), QStringLiteral("existe"));
        int maiorUid = 1000;
        for (const QJsonValue& v : estado.value(kUsuarios).toArray())
            maiorUid = std::max(maiorUid, v.toObject().value(QLatin1String("uid")).toInt());
        QJsonObject conta{{kUsuario, usuario},
                          {QStringLiteral("nome"), doc.value(QLatin1String("nome")).toString()},
                          {QStringLiteral("uid"), maiorUid + 1},
                          {QStringLiteral("bloqueado"), false},
                          {QStringLiteral("sem_senha"), false},
                          {QStringLiteral("painel"), doc.value(QLatin1String("painel")).toBool()},
                          {QStringLiteral("samba"), doc.value(QLatin1String("samba")).toBool()},
                          {QStringLiteral("protegida"), false},
                          {QStringLiteral("sempre"), false},
                          {QStringLiteral("acesso"),
                           QJsonObject{{QStringLiteral("web"), QStringLiteral("total")},
                                       {QStringLiteral("mobile"), QStringLiteral("total")},
                                       {QStringLiteral("box"), QStringLiteral("total")},
                                       {QStringLiteral("terminal"), QStringLiteral("total")}}}};
        QJsonArray contas = estado.value(kUsuarios).toArray();
        contas.append(conta);
        estado.insert(kUsuarios, contas);
        Conta entrada;
        entrada.usuario = usuario;
        entrada.senha = senhaNova;
        aparelho(p).acrescentarConta(entrada);
        return resposta(estado, QStringLiteral("Conta %1 criada.").arg(usuario));
    }

    static Resposta senha(const Pedido& p, QJsonObject& estado)
    {
        if (!p.comEntrada || !p.argumentoValido())
            return falha(QStringLiteral("Envie a senha em JSON pela entrada padrão."),
                         QStringLiteral("entrada_invalida"));
        const QJsonObject doc = p.argumentoJson();
        const QString usuario = doc.value(kUsuario).toString();
        const QString senhaNova = doc.value(QLatin1String("senha")).toString();
        if (usuario.isEmpty() || senhaNova.isEmpty())
            return falha(QStringLiteral("Informe usuário e senha."), QStringLiteral("entrada_invalida"));
        const int i = posicaoDa(estado, usuario);
        const std::optional<Conta> login = p.equipamento->conta(usuario);
        if (i < 0 && !login)
            return semConta(usuario);
        if (i >= 0) {
            QJsonObject conta = estado.value(kUsuarios).toArray().at(i).toObject();
            conta.insert(QStringLiteral("sem_senha"), false);
            trocarConta(estado, i, conta);
        }
        Conta c = login.value_or(Conta{});
        c.usuario = usuario;
        c.senha = senhaNova;
        aparelho(p).acrescentarConta(c);
        return resposta(estado, QStringLiteral("Senha de %1 trocada.").arg(usuario));
    }

    // A change with one JSON argument on an existing, unprotected account.
    template <typename Mudanca> static Resposta mudar(const Pedido& p, QJsonObject& estado, Mudanca mudanca)
    {
        if (p.comEntrada || !p.argumentoValido())
            return falha(QStringLiteral("Informe a conta em JSON."), QStringLiteral("entrada_invalida"));
        const QJsonObject arg = p.argumentoJson();
        const QString usuario = arg.value(kUsuario).toString();
        const int i = posicaoDa(estado, usuario);
        if (i < 0)
            return semConta(usuario);
        QJsonObject conta = estado.value(kUsuarios).toArray().at(i).toObject();
        if (conta.value(QLatin1String("protegida")).toBool())
            return falha(QStringLiteral("A conta %1 é do sistema; só a senha pode mudar.").arg(usuario),
                         QStringLiteral("protegida"));
        const QString mensagem = mudanca(arg, conta);
        trocarConta(estado, i, conta);
        return resposta(estado, mensagem);
    }
};

} // namespace
ZUNA_FABRICA_DE_FERRAMENTA(Usuarios)
} // namespace zuna::sim
