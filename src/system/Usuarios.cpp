#include "system/Usuarios.h"

#include "core/Comando.h"
#include "core/Leitores.h"
#include "core/Leitura.h"
#include "core/LinhaUnica.h"
#include "core/Sessao.h"

#include <QJsonArray>

namespace zuna::dominio::usuarios {

namespace {

const QString kFerramenta = QStringLiteral("/opt/zuna/bin/Usuarios");
const QString kPronto = QStringLiteral("Pronto.");

bool palavraConhecida(const QString& palavra)
{
    return palavra == QLatin1String("total") || palavra == QLatin1String("leitura")
        || palavra == QLatin1String("nenhum");
}

Nivel* campoDoCanal(Acesso& a, const QString& chave)
{
    if (chave == QLatin1String("web"))
        return &a.web;
    if (chave == QLatin1String("mobile"))
        return &a.mobile;
    if (chave == QLatin1String("box"))
        return &a.box;
    if (chave == QLatin1String("terminal"))
        return &a.terminal;
    return nullptr;
}

// A change with the compact JSON as the third word.
void despacharMutacao(const QObject* contexto, const QString& verbo, const QJsonObject& json, AoAlterar aoAlterar)
{
    pedirAlteracao(comando::montar(kFerramenta, verbo, leitura::jsonCompacto(json)), contexto, std::move(aoAlterar),
                   kPronto);
}

// A change that carries a password: the JSON goes on standard input only.
void despacharComEntrada(const QObject* contexto, const QString& verbo, const QJsonObject& json, AoAlterar aoAlterar)
{
    pedirAlteracaoComEntrada(comando::montarComEntrada(kFerramenta, verbo), leitura::jsonCompacto(json), contexto,
                             std::move(aoAlterar), kPronto);
}

} // namespace

QString nomeDoNivel(Nivel nivel)
{
    switch (nivel) {
    case Nivel::Leitura: return QStringLiteral("leitura");
    case Nivel::Nenhum: return QStringLiteral("nenhum");
    case Nivel::Total: break;
    }
    return QStringLiteral("total");
}

Nivel nivelDeNome(const QString& nome)
{
    if (nome == QLatin1String("nenhum"))
        return Nivel::Nenhum;
    if (nome == QLatin1String("leitura"))
        return Nivel::Leitura;
    return Nivel::Total;
}

const QList<Canal>& canais()
{
    static const QList<Canal> lista{
        {QStringLiteral("web"), QStringLiteral("Painel web")},
        {QStringLiteral("mobile"), QStringLiteral("Celular")},
        {QStringLiteral("box"), QStringLiteral("Zuna BOX")},
        {QStringLiteral("terminal"), QStringLiteral("Terminal")},
    };
    return lista;
}

Nivel nivelDoCanal(const Acesso& acesso, const QString& chave)
{
    Nivel* campo = campoDoCanal(const_cast<Acesso&>(acesso), chave);
    return campo ? *campo : Nivel::Total;
}

void definirNivelDoCanal(Acesso& acesso, const QString& chave, Nivel nivel)
{
    if (Nivel* campo = campoDoCanal(acesso, chave)) {
        *campo = nivel;
        acesso.palavrasDesconhecidas.remove(chave);
    }
}

QString palavraDoCanal(const Acesso& acesso, const QString& chave)
{
    bool tem = false;
    const QString palavra = palavraDesconhecida(acesso, chave, &tem);
    return tem ? palavra : nomeDoNivel(nivelDoCanal(acesso, chave));
}

void definirPalavraDoCanal(Acesso& acesso, const QString& chave, const QString& palavra)
{
    if (!campoDoCanal(acesso, chave))
        return;
    definirNivelDoCanal(acesso, chave, nivelDeNome(palavra));
    if (!palavraConhecida(palavra))
        acesso.palavrasDesconhecidas.insert(chave, palavra);
}

QString palavraDesconhecida(const Acesso& acesso, const QString& chave, bool* tem)
{
    const auto it = acesso.palavrasDesconhecidas.constFind(chave);
    if (tem)
        *tem = it != acesso.palavrasDesconhecidas.constEnd();
    return it != acesso.palavrasDesconhecidas.constEnd() ? *it : QString();
}

bool mesmoAcesso(const Acesso& a, const Acesso& b)
{
    for (const Canal& c : canais())
        if (palavraDoCanal(a, c.chave) != palavraDoCanal(b, c.chave))
            return false;
    return true;
}

QJsonObject acessoParaJson(const Acesso& acesso)
{
    QJsonObject o;
    for (const Canal& c : canais())
        o.insert(c.chave, palavraDoCanal(acesso, c.chave));
    return o;
}

Lista lerLista(const QJsonObject& dados)
{
    Lista lista;
    if (dados.isEmpty())
        return lista;
    const QJsonValue contas = leitura::valorDeLista(dados, {"usuarios", "usuario"});
    if (!contas.isArray())
        return lista;
    lista.grupoPainel = leitura::texto(dados, "grupo_painel");
    lista.sambaDisponivel = leitura::booleano(dados, "samba_disponivel");
    const QJsonArray elementos = contas.toArray();
    leitura::ContagemDaLista contagem;
    for (const QJsonValue& v : elementos) {
        const QJsonObject o = v.toObject();
        Conta conta;
        conta.usuario = leitura::texto(o, "usuario");
        // An account is acted on by its login: one without it is counted, and
        // so is one whose flag says neither yes nor no (a protected account
        // is never shown as one that may be removed).
        const bool legivel = !conta.usuario.isEmpty()
            && !leitura::algumBooleanoIlegivel(o, {"bloqueado", "sem_senha", "painel", "samba", "protegida", "sempre"});
        contagem.contar(legivel);
        if (!legivel)
            continue;
        conta.nome = leitura::texto(o, "nome");
        conta.uid = inteiroTolerante(leitura::valor(o, "uid")).value_or(0); // "1000" is 1000
        conta.bloqueado = leitura::booleano(o, "bloqueado");
        conta.semSenha = leitura::booleano(o, "sem_senha");
        conta.painel = leitura::booleano(o, "painel");
        conta.samba = leitura::booleano(o, "samba");
        conta.protegida = leitura::booleano(o, "protegida");
        conta.sempre = leitura::booleano(o, "sempre");
        const QJsonObject acesso = leitura::objeto(o, "acesso");
        for (const Canal& c : canais()) {
            const QJsonValue nivel = acesso.value(c.chave);
            if (nivel.isString())
                definirPalavraDoCanal(conta.acesso, c.chave, nivel.toString());
        }
        lista.contas.append(conta);
    }
    lista.ilegiveis = contagem.ilegiveis;
    // Accounts came and none could be read: a failed read, never "no account".
    lista.valido = !contagem.nenhumLegivel();
    return lista;
}

void pedirLista(const QObject* contexto, AoLer<Lista> aoLer)
{
    // A large appliance lists thousands of accounts: read off the GUI thread.
    pedirLeituraEmSegundoPlano<Lista>(
        comando::montar(kFerramenta, QStringLiteral("listar")), contexto,
        [](const QJsonObject& dados, Lista& lista) {
            lista = lerLista(dados);
            return lista.valido;
        },
        std::move(aoLer), kSemLista);
}

void criar(const QObject* contexto, const NovaConta& conta, AoAlterar aoAlterar)
{
    const Sessao::Mudanca oQue(QStringLiteral("Usuário %1 criado").arg(conta.usuario));
    despacharComEntrada(contexto, QStringLiteral("criar"),
                        QJsonObject{{QStringLiteral("usuario"), conta.usuario},
                                    {QStringLiteral("nome"), conta.nome},
                                    {QStringLiteral("senha"), conta.senha},
                                    {QStringLiteral("painel"), conta.painel},
                                    {QStringLiteral("samba"), conta.samba}},
                        std::move(aoAlterar));
}

void trocarSenha(const QObject* contexto, const QString& usuario, const QString& senha, AoAlterar aoAlterar)
{
    const Sessao::Mudanca oQue(QStringLiteral("Senha do usuário %1 trocada").arg(usuario));
    despacharComEntrada(contexto, QStringLiteral("senha"),
                        QJsonObject{{QStringLiteral("usuario"), usuario}, {QStringLiteral("senha"), senha}},
                        std::move(aoAlterar));
}

void editar(const QObject* contexto, const QString& usuario, const QString& nome, AoAlterar aoAlterar)
{
    const Sessao::Mudanca oQue(QStringLiteral("Nome do usuário %1 trocado").arg(usuario));
    despacharMutacao(contexto, QStringLiteral("editar"),
                     QJsonObject{{QStringLiteral("usuario"), usuario}, {QStringLiteral("nome"), nome}},
                     std::move(aoAlterar));
}

void definirBloqueio(const QObject* contexto, const QString& usuario, bool bloquear, AoAlterar aoAlterar)
{
    const Sessao::Mudanca oQue(
        (bloquear ? QStringLiteral("Usuário %1 bloqueado") : QStringLiteral("Usuário %1 desbloqueado")).arg(usuario));
    despacharMutacao(contexto, bloquear ? QStringLiteral("bloquear") : QStringLiteral("desbloquear"),
                     QJsonObject{{QStringLiteral("usuario"), usuario}}, std::move(aoAlterar));
}

void definirPainel(const QObject* contexto, const QString& usuario, bool liberar, AoAlterar aoAlterar)
{
    const Sessao::Mudanca oQue((liberar ? QStringLiteral("Painel liberado para o usuário %1")
                                        : QStringLiteral("Painel retirado do usuário %1"))
                                   .arg(usuario));
    despacharMutacao(contexto, QStringLiteral("painel"),
                     QJsonObject{{QStringLiteral("usuario"), usuario}, {QStringLiteral("liberar"), liberar}},
                     std::move(aoAlterar));
}

void definirAcesso(const QObject* contexto, const QString& usuario, const Acesso& acesso, AoAlterar aoAlterar)
{
    const Sessao::Mudanca oQue(QStringLiteral("Acesso do usuário %1 trocado").arg(usuario));
    despacharMutacao(
        contexto, QStringLiteral("acesso"),
        QJsonObject{{QStringLiteral("usuario"), usuario}, {QStringLiteral("acesso"), acessoParaJson(acesso)}},
        std::move(aoAlterar));
}

void remover(const QObject* contexto, const QString& usuario, AoAlterar aoAlterar)
{
    const Sessao::Mudanca oQue(QStringLiteral("Usuário %1 removido").arg(usuario));
    despacharMutacao(contexto, QStringLiteral("remover"), QJsonObject{{QStringLiteral("usuario"), usuario}},
                     std::move(aoAlterar));
}

QString validarUsuario(const QString& usuario)
{
    constexpr int kMaximo = 32;
    if (usuario.isEmpty())
        return QStringLiteral("Informe o nome de usuário.");
    if (usuario.size() > kMaximo)
        return QStringLiteral("O nome de usuário passa de %1 caracteres.").arg(kMaximo);
    auto letraAscii = [](QChar c) {
        return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
    };
    const QChar primeiro = usuario.front();
    if (!letraAscii(primeiro) && primeiro != QLatin1Char('_'))
        return QStringLiteral("O nome de usuário precisa começar com letra ou sublinhado.");
    for (const QChar c : usuario) {
        const bool digito = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        if (!letraAscii(c) && !digito && c != QLatin1Char('.') && c != QLatin1Char('-') && c != QLatin1Char('_'))
            return QStringLiteral("Use só letras, números, ponto, hífen ou sublinhado no nome de usuário.");
    }
    return {};
}

QString validarNome(const QString& nome)
{
    constexpr int kMaximo = 64;
    if (nome.size() > kMaximo)
        return QStringLiteral("O nome de exibição passa de %1 caracteres.").arg(kMaximo);
    for (const QChar c : nome) {
        const char16_t u = c.unicode();
        if (u == u'"' || u == u'\'' || u == u',' || u == u':' || u == u'\\')
            return QStringLiteral("O nome não pode ter dois-pontos, vírgula, aspas nem barra invertida.");
        if (c.category() == QChar::Other_Control)
            return validarLinhaUnica(QStringLiteral("Nome de exibição"), nome);
    }
    return {};
}

QString validarSenha(const QString& senha, const QString& confirmacao)
{
    constexpr int kMinimo = 6;
    constexpr int kMaximo = 128;
    if (senha.size() < kMinimo)
        return QStringLiteral("A senha precisa de pelo menos %1 caracteres.").arg(kMinimo);
    if (senha.size() > kMaximo)
        return QStringLiteral("A senha é longa demais (máximo %1 caracteres).").arg(kMaximo);
    if (senha.contains(QLatin1Char('\n')) || senha.contains(QLatin1Char('\r')))
        return QStringLiteral("A senha não pode conter quebra de linha.");
    if (senha != confirmacao)
        return QStringLiteral("As duas senhas não são iguais.");
    return {};
}

namespace {

const Conta* contaDe(const QList<Conta>& contas, const QString& usuario)
{
    for (const Conta& c : contas)
        if (c.usuario == usuario)
            return &c;
    return nullptr;
}

} // namespace

bool criadaNaLista(const QList<Conta>& contas, const NovaConta& nova)
{
    const Conta* c = contaDe(contas, nova.usuario.trimmed());
    return c && c->nome.trimmed() == nova.nome.trimmed() && c->painel == nova.painel;
}

bool nomeNaLista(const QList<Conta>& contas, const QString& usuario, const QString& nome)
{
    const Conta* c = contaDe(contas, usuario);
    return c && c->nome.trimmed() == nome.trimmed();
}

bool acessoNaLista(const QList<Conta>& contas, const QString& usuario, const Acesso& acesso)
{
    const Conta* c = contaDe(contas, usuario);
    return c && mesmoAcesso(c->acesso, acesso);
}

} // namespace zuna::dominio::usuarios
