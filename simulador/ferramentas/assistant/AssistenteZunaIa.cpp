// "/opt/zuna/bin/ZUNA_IA": the chat assistant that runs on the appliance. No
// model and no network here: the provider account, its models, balance and
// the manual are state, and the chat plays canned scripts.
//
// State:
//   "provedor", "usuario", "senha" (the stored provider password: never
//   returned), "modelo", "liberados" (accounts that may converse);
//   "contas_do_provedor": {user: password} the provider accepts;
//   "modelos": the models "modelos" lists; "saldo" (number or text), "moeda";
//   "manual": {origem, versao, secoes, checado, erro}; "versaoDoSite",
//   "secoesDoSite"; "falhaDoSite" (a text: manual-atualizar records it as the
//   check's problem);
//   "roteiros": the chat scripts, [{"quando": text, "passos": [...]}]: the
//   first whose "quando" is in the last turn's content (none = always) plays;
//   "acoes": the pending proposals by id; "validadeDaAcao" in seconds.
//
// Script steps: a text is written as it is (noise, odd lines); objects:
//   {"pensando": label}, {"texto": t} (one message piece), {"pedacos": n,
//   "texto": t} (n pieces), {"eco": prefix} (the last user turn echoed),
//   {"acao": {"comando", "motivo", "sucesso"}} (a proposal with a fresh
//   16-character id), {"uso": [prompt, completion]}, {"erro": t},
//   {"fim": true}, {"esperar": ms}, {"linha": {...}} (any object),
//   {"erroPadrao": t} (t on standard error and the exit status 1: the tool died).
//
// Rights come from the SSH login and the appliance's own account data,
// never from the "sessao" the client sends: config-salvar and acao-confirmar
// only for an administrator (root, or permission ADMINISTRADOR or
// PROGRAMADOR) with full access; chat for an administrator or an account in
// "liberados"; acao-cancelar and manual-atualizar for anyone.

#include "simulador/Equipamento.h"
#include "simulador/Ferramenta.h"
#include "simulador/Maquina.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>

namespace zuna::sim {
namespace {

constexpr const char* kSemente = R"json({
  "provedor": "nuvem",
  "usuario": "equipamento@zuna",
  "senha": "segredo-da-conta",
  "modelo": "zuna-pro",
  "liberados": ["operador"],
  "contas_do_provedor": {"equipamento@zuna": "segredo-da-conta"},
  "modelos": [
    {"id": "zuna-pro", "descricao": "Respostas completas, raciocínio mais longo.", "moeda": "USD", "preco_milhao": 2.5},
    {"id": "zuna-leve", "descricao": "Rápido e barato.", "moeda": "USD", "preco_milhao": 0.15},
    {"id": "zuna-max", "descricao": "O maior modelo da conta.", "moeda": "USD", "preco_milhao": 1234.5},
    {"id": "zuna-teste", "descricao": "Modelo de avaliação, sem preço publicado.", "moeda": "USD", "preco_milhao": "sob consulta"}
  ],
  "saldo": 12.5,
  "moeda": "USD",
  "manual": {"origem": "site", "versao": 202511201030, "secoes": 42, "checado": 0, "erro": ""},
  "versaoDoSite": 202512010930,
  "secoesDoSite": 44,
  "falhaDoSite": "",
  "validadeDaAcao": 600,
  "acoes": {},
  "roteiros": [
    {"quando": "CONFIRMOU", "passos": [
      {"pensando": "Conferindo o resultado"},
      {"texto": "Pronto: a mudança foi aplicada e o serviço respondeu normalmente."},
      {"uso": [900, 20]}, {"fim": true}]},
    {"quando": "CANCELOU", "passos": [
      {"texto": "Tudo bem, nada foi alterado."},
      {"uso": [700, 10]}, {"fim": true}]},
    {"quando": "reinici", "passos": [
      {"pensando": "Lendo os serviços"},
      {"texto": "O serviço de DNS está parado desde as 03:12. "},
      {"texto": "Posso reiniciá-lo para você."},
      {"acao": {"comando": "/opt/zuna/bin/Servidores reiniciar dns",
                "motivo": "Reiniciar o serviço de DNS, parado desde as 03:12.", "sucesso": true}},
      {"uso": [1500, 60]}, {"fim": true}]},
    {"passos": [
      "aviso: usando o manual guardado",
      {"pensando": "Lendo o equipamento"},
      {"eco": "Você perguntou: "},
      {"texto": "\nO equipamento está saudável: processador em 12% e memória em 41%."},
      {"uso": [1200, 35]}, {"fim": true}]}
  ]
})json";

const QString kAcoes = QStringLiteral("acoes");

QString str(const QJsonObject& o, const char* chave)
{
    return o.value(QLatin1String(chave)).toString();
}

bool ehAdministrador(const Pedido& p)
{
    if (p.usuario == QLatin1String("root"))
        return true;
    const std::optional<Conta> conta = p.equipamento ? p.equipamento->conta(p.usuario) : std::nullopt;
    if (!conta)
        return false;
    const QString permissao = conta->permissaoEfetiva().trimmed().toUpper();
    return permissao == QLatin1String("ADMINISTRADOR") || permissao == QLatin1String("PROGRAMADOR");
}

// Refuses what only an administrator with full access may do; empty when allowed.
std::optional<Resposta> recusaDeAdministrador(const Pedido& p)
{
    if (!ehAdministrador(p))
        return falha(QStringLiteral("Só o administrador pode fazer isto no Zuna IA."), QStringLiteral("sem_permissao"));
    if (p.nivel != QLatin1String("total"))
        return falha(QStringLiteral("Sua sessão é somente leitura."), QStringLiteral("somente_leitura"));
    return std::nullopt;
}

bool temControle(const QString& texto)
{
    for (const QChar c : texto)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return true;
    return false;
}

qint64 agora(const Pedido& p)
{
    return p.equipamento ? Maquina::de(p).relogio().toSecsSinceEpoch() : 0;
}

QString novoId()
{
    return QStringLiteral("%1").arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'));
}

bool escreverObjeto(Canal& canal, const QJsonObject& o)
{
    return canal.escrever(QJsonDocument(o).toJson(QJsonDocument::Compact) + '\n');
}

bool escreverPedaco(Canal& canal, const QString& texto)
{
    return escreverObjeto(canal, {{QStringLiteral("message"), QJsonObject{{QStringLiteral("content"), texto}}}});
}

class AssistenteZunaIa : public Ferramenta {
public:
    AssistenteZunaIa() : Ferramenta(QStringLiteral("/opt/zuna/bin/ZUNA_IA"), kSemente)
    {
        verboDeLeitura(QStringLiteral("config-ler"), [](const Pedido&, QJsonObject& e) { return ok(configuracao(e)); });
        verboDeAlteracao(QStringLiteral("config-salvar"), [](const Pedido& p, QJsonObject& e) { return salvar(p, e); });
        verboDeLeitura(QStringLiteral("modelos"), [](const Pedido& p, QJsonObject& e) {
            if (auto recusa = recusaDaConta(p, e))
                return *recusa;
            return ok({{QStringLiteral("modelos"), e.value(QLatin1String("modelos"))}});
        });
        verboDeLeitura(QStringLiteral("testar"), [](const Pedido& p, QJsonObject& e) {
            if (auto recusa = recusaDaConta(p, e))
                return *recusa;
            return ok({{QStringLiteral("modelos"), e.value(QLatin1String("modelos")).toArray().size()}});
        });
        verboDeLeitura(QStringLiteral("saldo"), [](const Pedido&, QJsonObject& e) {
            return ok({{QStringLiteral("saldo"), e.value(QLatin1String("saldo"))},
                       {QStringLiteral("moeda"), e.value(QLatin1String("moeda"))}});
        });
        verboDeLeitura(QStringLiteral("manual-status"),
                       [](const Pedido&, QJsonObject& e) { return ok(e.value(QLatin1String("manual")).toObject()); });
        verboDeLeitura(QStringLiteral("manual-atualizar"),
                       [](const Pedido& p, QJsonObject& e) { return atualizarManual(p, e); });
        verboDeAlteracao(QStringLiteral("acao-confirmar"),
                         [](const Pedido& p, QJsonObject& e) { return resolver(p, e, true); });
        verboDeLeitura(QStringLiteral("acao-cancelar"),
                       [](const Pedido& p, QJsonObject& e) { return resolver(p, e, false); });
        verboEmFluxo(QStringLiteral("chat"), [this](const Pedido& p, Canal& canal) { conversar(p, canal); });
    }

private:
    static QJsonObject configuracao(const QJsonObject& e)
    {
        return {{QStringLiteral("provedor"), e.value(QLatin1String("provedor"))},
                {QStringLiteral("usuario"), e.value(QLatin1String("usuario"))},
                {QStringLiteral("senha_configurada"), !str(e, "senha").isEmpty()},
                {QStringLiteral("modelo"), e.value(QLatin1String("modelo"))},
                {QStringLiteral("liberados"), e.value(QLatin1String("liberados"))}};
    }

    static Resposta salvar(const Pedido& p, QJsonObject& e)
    {
        if (auto recusa = recusaDeAdministrador(p))
            return *recusa;
        if (!p.argumentoValido())
            return falha(QStringLiteral("Documento ilegivel."), QStringLiteral("entrada_invalida"));
        const QJsonObject d = p.argumentoJson();
        QStringList textos{str(d, "usuario"), str(d, "senha"), str(d, "modelo")};
        const QJsonValue liberados = d.value(QLatin1String("liberados"));
        if (d.contains(QLatin1String("liberados"))) {
            if (!liberados.isArray())
                return falha(QStringLiteral("A lista de liberados é ilegivel."), QStringLiteral("entrada_invalida"));
            for (const QJsonValue& v : liberados.toArray())
                textos << v.toString();
        }
        for (const QString& t : textos)
            if (temControle(t))
                return falha(QStringLiteral("Há caracteres de controle no documento."),
                             QStringLiteral("entrada_invalida"));
        if (d.contains(QLatin1String("usuario")))
            e.insert(QStringLiteral("usuario"), str(d, "usuario"));
        if (d.contains(QLatin1String("senha")))
            e.insert(QStringLiteral("senha"), str(d, "senha"));
        e.insert(QStringLiteral("modelo"), str(d, "modelo"));
        if (d.contains(QLatin1String("liberados")))
            e.insert(QStringLiteral("liberados"), liberados);
        QJsonObject dados = configuracao(e);
        dados.insert(QStringLiteral("mensagem"), QStringLiteral("Configuração gravada."));
        return ok(dados);
    }

    // The provider account named (or stored) must be one the provider knows.
    static std::optional<Resposta> recusaDaConta(const Pedido& p, const QJsonObject& e)
    {
        const QJsonObject d = p.argumentoJson();
        const QString usuario = d.contains(QLatin1String("usuario")) ? str(d, "usuario") : str(e, "usuario");
        const QString senha = d.contains(QLatin1String("senha")) ? str(d, "senha") : str(e, "senha");
        if (usuario.isEmpty() || senha.isEmpty())
            return falha(QStringLiteral("Informe o usuário e a senha da conta."), QStringLiteral("sem_conta"));
        const QJsonObject contas = e.value(QLatin1String("contas_do_provedor")).toObject();
        if (!contas.contains(usuario) || contas.value(usuario).toString() != senha)
            return falha(QStringLiteral("O provedor recusou a conta: usuário ou senha errados."),
                         QStringLiteral("conta_recusada"));
        return std::nullopt;
    }

    static Resposta atualizarManual(const Pedido& p, QJsonObject& e)
    {
        QJsonObject manual = e.value(QLatin1String("manual")).toObject();
        manual.insert(QStringLiteral("checado"), agora(p));
        const QString falhaDoSite = str(e, "falhaDoSite");
        QString mensagem;
        if (!falhaDoSite.isEmpty()) {
            manual.insert(QStringLiteral("erro"), falhaDoSite);
            mensagem = QStringLiteral("Não consegui conferir o site; segue o manual que eu já tinha.");
        } else {
            manual.insert(QStringLiteral("origem"), QStringLiteral("site"));
            manual.insert(QStringLiteral("versao"), e.value(QLatin1String("versaoDoSite")));
            manual.insert(QStringLiteral("secoes"), e.value(QLatin1String("secoesDoSite")));
            manual.insert(QStringLiteral("erro"), QString());
            mensagem = QStringLiteral("Manual atualizado a partir do site.");
        }
        e.insert(QStringLiteral("manual"), manual);
        QJsonObject dados = manual;
        dados.insert(QStringLiteral("mensagem"), mensagem);
        return ok(dados);
    }

    static Resposta resolver(const Pedido& p, QJsonObject& e, bool confirmar)
    {
        if (confirmar) {
            if (auto recusa = recusaDeAdministrador(p))
                return *recusa;
        }
        const QString id = str(p.argumentoJson(), "id");
        if (!p.argumentoValido() || id.isEmpty())
            return falha(QStringLiteral("Pedido ilegivel: informe a ação."), QStringLiteral("entrada_invalida"));
        QJsonObject acoes = e.value(kAcoes).toObject();
        if (!acoes.contains(id))
            return falha(QStringLiteral("A ação %1 nao existe mais.").arg(id), QStringLiteral("acao_inexistente"));
        const QJsonObject acao = acoes.value(id).toObject();
        if (str(acao, "usuario") != p.usuario)
            return falha(QStringLiteral("Esta ação foi proposta em outra sessao."), QStringLiteral("outra_sessao"));
        acoes.remove(id);
        e.insert(kAcoes, acoes);
        const qint64 validade = e.value(QLatin1String("validadeDaAcao")).toInteger(600);
        if (agora(p) - acao.value(QLatin1String("criada")).toInteger() > validade)
            return falha(QStringLiteral("A ação expirou; peça de novo."), QStringLiteral("acao_expirada"));
        const QString comando = str(acao, "comando");
        if (!confirmar)
            return ok({{QStringLiteral("executado"), false},
                       {QStringLiteral("sucesso"), true},
                       {QStringLiteral("mensagem_para_ia"),
                        QStringLiteral("O administrador CANCELOU a ação \"%1\"; nada foi alterado.").arg(comando)}});
        const bool sucesso = acao.value(QLatin1String("sucesso")).toBool(true);
        return ok(
            {{QStringLiteral("executado"), true},
             {QStringLiteral("sucesso"), sucesso},
             {QStringLiteral("mensagem_para_ia"),
              sucesso ? QStringLiteral("O administrador CONFIRMOU a ação \"%1\"; ela rodou sem erro.").arg(comando)
                      : QStringLiteral("O administrador CONFIRMOU a ação \"%1\", mas ela falhou.").arg(comando)}});
    }

    void conversar(const Pedido& p, Canal& canal)
    {
        const QJsonObject e = estado();
        const QJsonObject pedido = p.argumentoJson();
        if (!p.argumentoValido() || !pedido.value(QLatin1String("messages")).isArray()) {
            escreverObjeto(canal, {{QStringLiteral("error"), QStringLiteral("Pedido ilegivel.")}});
            return;
        }
        const bool liberado = e.value(QLatin1String("liberados")).toArray().contains(QJsonValue(p.usuario));
        if (!ehAdministrador(p) && !liberado) {
            escreverObjeto(
                canal,
                {{QStringLiteral("error"), QStringLiteral("Seu usuário não está liberado para usar o Zuna IA.")}});
            escreverObjeto(canal, {{QStringLiteral("done"), true}});
            return;
        }
        const QJsonArray mensagens = pedido.value(QLatin1String("messages")).toArray();
        const QString ultima = mensagens.isEmpty() ? QString() : str(mensagens.last().toObject(), "content");
        QString ultimaDoUsuario;
        for (const QJsonValue& m : mensagens)
            if (str(m.toObject(), "role") == QLatin1String("user"))
                ultimaDoUsuario = str(m.toObject(), "content");

        QJsonArray passos;
        for (const QJsonValue& r : e.value(QLatin1String("roteiros")).toArray()) {
            const QString quando = str(r.toObject(), "quando");
            if (quando.isEmpty() || ultima.contains(quando)) {
                passos = r.toObject().value(QLatin1String("passos")).toArray();
                break;
            }
        }
        for (const QJsonValue& v : passos)
            if (!passo(p, canal, v, ultimaDoUsuario))
                return;
    }

    // One script step; false once the channel is gone.
    bool passo(const Pedido& p, Canal& canal, const QJsonValue& v, const QString& ultimaDoUsuario)
    {
        if (v.isString())
            return canal.escrever(v.toString().toUtf8() + '\n');
        const QJsonObject o = v.toObject();
        if (o.contains(QLatin1String("erroPadrao"))) {
            canal.definirStatus(1);
            return canal.escreverErro(str(o, "erroPadrao").toUtf8() + '\n');
        }
        if (o.contains(QLatin1String("esperar")))
            return canal.esperar(o.value(QLatin1String("esperar")).toInt());
        if (o.contains(QLatin1String("pensando")))
            return escreverObjeto(canal,
                                  {{QStringLiteral("thinking"), true}, {QStringLiteral("label"), str(o, "pensando")}});
        if (o.contains(QLatin1String("pedacos"))) {
            const int n = o.value(QLatin1String("pedacos")).toInt();
            for (int i = 0; i < n; ++i)
                if (!escreverPedaco(canal, str(o, "texto")))
                    return false;
            return true;
        }
        if (o.contains(QLatin1String("texto")))
            return escreverPedaco(canal, str(o, "texto"));
        if (o.contains(QLatin1String("eco")))
            return escreverPedaco(canal, str(o, "eco") + ultimaDoUsuario);
        if (o.contains(QLatin1String("uso"))) {
            const QJsonArray u = o.value(QLatin1String("uso")).toArray();
            return escreverObjeto(canal,
                                  {{QStringLiteral("uso"),
                                    QJsonObject{{QStringLiteral("prompt_tokens"), u.at(0)},
                                                {QStringLiteral("completion_tokens"), u.at(1)}}}});
        }
        if (o.contains(QLatin1String("erro")))
            return escreverObjeto(canal, {{QStringLiteral("error"), str(o, "erro")}});
        if (o.contains(QLatin1String("fim")))
            return escreverObjeto(canal, {{QStringLiteral("done"), true}});
        if (o.contains(QLatin1String("linha")))
            return escreverObjeto(canal, o.value(QLatin1String("linha")).toObject());
        if (o.contains(QLatin1String("acao"))) {
            const QJsonObject a = o.value(QLatin1String("acao")).toObject();
            const QString id = novoId();
            QJsonObject guardada = a;
            guardada.insert(QStringLiteral("usuario"), p.usuario);
            guardada.insert(QStringLiteral("criada"), agora(p));
            alterarEstado([&](QJsonObject& e) {
                QJsonObject acoes = e.value(kAcoes).toObject();
                acoes.insert(id, guardada);
                e.insert(kAcoes, acoes);
            });
            return escreverObjeto(canal,
                                  {{QStringLiteral("acao_pendente"),
                                    QJsonObject{{QStringLiteral("id"), id},
                                                {QStringLiteral("comando"), str(a, "comando")},
                                                {QStringLiteral("motivo"), str(a, "motivo")}}}});
        }
        return true;
    }
};

} // namespace
ZUNA_FABRICA_DE_FERRAMENTA(AssistenteZunaIa)
} // namespace zuna::sim
