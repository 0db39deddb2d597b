#include "services/Arquivos.h"

#include "core/Comando.h"
#include "core/Leitura.h"
#include "services/Checagens.h"

#include <QJsonArray>

namespace zuna::dominio::arquivos {

namespace {

namespace l = dominio::leitura;

QString mascaraOu(const QJsonObject& o, const char* chave, const QString& padrao)
{
    const QString t = l::texto(o, chave);
    return t.isEmpty() ? padrao : t;
}

void despachar(const QObject* contexto, const QString& verbo, const QJsonObject& argumentos, AoAlterar aoAlterar,
               const QString& textoDeSucesso)
{
    const QString linha =
        comando::montar(kProgramaArquivos, verbo, argumentos.isEmpty() ? QString() : l::jsonCompacto(argumentos));
    pedirAlteracao(linha, contexto, std::move(aoAlterar), textoDeSucesso);
}

void despacharComSenha(const QObject* contexto, const QString& verbo, const QJsonObject& entrada, AoAlterar aoAlterar,
                       const QString& textoDeSucesso)
{
    pedirAlteracaoComEntrada(comando::montarComEntrada(kProgramaArquivos, verbo), l::jsonCompacto(entrada), contexto,
                             std::move(aoAlterar), textoDeSucesso);
}

bool soLetrasDigitosOu(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_' || u == u'-';
}

} // namespace

Compartilhamento Compartilhamento::doJson(const QJsonObject& o)
{
    Compartilhamento c;
    c.id = l::inteiro(o, "id", 0);
    c.name = l::texto(o, "name");
    c.path = l::texto(o, "path");
    c.comment = l::texto(o, "comment");
    c.valid_users = l::texto(o, "valid_users");
    c.hosts_allow = l::texto(o, "hosts_allow");
    c.hosts_deny = l::texto(o, "hosts_deny");
    c.browseable = l::booleano(o, "browseable", false);
    c.read_only = l::booleano(o, "read_only", true);
    c.guest_ok = l::booleano(o, "guest_ok", false);
    c.create_mask = mascaraOu(o, "create_mask", QStringLiteral("0664"));
    c.directory_mask = mascaraOu(o, "directory_mask", QStringLiteral("0775"));
    c.force_user = l::texto(o, "force_user");
    c.force_group = l::texto(o, "force_group");
    c.write_list = l::texto(o, "write_list");
    c.read_list = l::texto(o, "read_list");
    c.force_create_mode = l::texto(o, "force_create_mode");
    c.force_directory_mode = l::texto(o, "force_directory_mode");
    c.hide_unreadable = l::texto(o, "hide_unreadable");
    // The verdict counts only when the tool gave one.
    if (o.contains(QLatin1String("ok"))) {
        c.ok = l::booleano(o, "ok", true);
        for (const QJsonValue& v : l::lista(o, "problemas"))
            if (v.isString() && !v.toString().isEmpty())
                c.problemas.append(v.toString());
    }
    c.pasta_existe = l::booleano(o, "pasta_existe", true);
    c.pasta_modo = l::texto(o, "pasta_modo");
    c.pasta_dono = l::texto(o, "pasta_dono");
    c.pasta_grupo = l::texto(o, "pasta_grupo");
    c.faltando = l::texto(o, "faltando");
    c.sem_senha = l::texto(o, "sem_senha");
    c.caminho_duplicado = l::booleano(o, "caminho_duplicado", false);
    c.espaco_livre = l::texto(o, "espaco_livre");
    c.espaco_total = l::texto(o, "espaco_total");
    c.uso_pct = l::texto(o, "uso_pct");
    return c;
}

Conta Conta::doJson(const QJsonObject& o)
{
    Conta c;
    c.username = l::texto(o, "username");
    c.full_name = l::texto(o, "full_name");
    c.enabled = l::booleano(o, "enabled", true);
    c.is_zuna_smb = l::booleano(o, "is_zuna_smb", false);
    return c;
}

Compartilhamento lerCompartilhamento(const QJsonObject& o)
{
    return Compartilhamento::doJson(o);
}

QList<Conta> lerContas(const QJsonObject& dados)
{
    QList<Conta> contas;
    for (const QJsonValue& v : l::lista(dados, "usuarios")) {
        Conta c = Conta::doJson(v.toObject());
        if (!c.username.isEmpty())
            contas.append(c);
    }
    return contas;
}

void pedirCompartilhamentos(const QObject* contexto, AoLer<QList<Compartilhamento>> aoLer)
{
    pedirLeituraEmSegundoPlano<QList<Compartilhamento>>(
        comando::montar(kProgramaArquivos, QStringLiteral("compartilhamentos-listar")), contexto,
        [](const QJsonObject& dados, QList<Compartilhamento>& lista) {
            const QJsonValue v = l::valor(dados, "shares");
            if (!v.isArray())
                return false;
            for (const QJsonValue& e : v.toArray()) {
                Compartilhamento c = lerCompartilhamento(e.toObject());
                if (!c.name.isEmpty())
                    lista.append(c);
            }
            return true;
        },
        std::move(aoLer), QStringLiteral("Não consegui ler os compartilhamentos."));
}

void pedirContas(const QObject* contexto, AoLer<QList<Conta>> aoLer)
{
    pedirLeituraEmSegundoPlano<QList<Conta>>(
        comando::montar(kProgramaArquivos, QStringLiteral("usuarios-listar")), contexto,
        [](const QJsonObject& dados, QList<Conta>& contas) {
            contas = lerContas(dados);
            return true;
        },
        std::move(aoLer));
}

QJsonObject objetoDoCompartilhamento(const Compartilhamento& c)
{
    return QJsonObject{
        {QStringLiteral("id"), c.id},
        {QStringLiteral("name"), c.name.trimmed()},
        {QStringLiteral("path"), c.path.trimmed()},
        {QStringLiteral("comment"), c.comment.trimmed()},
        {QStringLiteral("valid_users"), c.valid_users.trimmed()},
        {QStringLiteral("hosts_allow"), c.hosts_allow.trimmed()},
        {QStringLiteral("hosts_deny"), c.hosts_deny.trimmed()},
        {QStringLiteral("browseable"), c.browseable},
        {QStringLiteral("read_only"), c.read_only},
        {QStringLiteral("guest_ok"), c.guest_ok},
        {QStringLiteral("create_mask"), c.create_mask.trimmed()},
        {QStringLiteral("directory_mask"), c.directory_mask.trimmed()},
        {QStringLiteral("force_user"), c.force_user.trimmed()},
        {QStringLiteral("force_group"), c.force_group.trimmed()},
        {QStringLiteral("write_list"), c.write_list.trimmed()},
        {QStringLiteral("read_list"), c.read_list.trimmed()},
        {QStringLiteral("force_create_mode"), c.force_create_mode.trimmed()},
        {QStringLiteral("force_directory_mode"), c.force_directory_mode.trimmed()},
        {QStringLiteral("hide_unreadable"), c.hide_unreadable.trimmed()},
    };
}

void salvarCompartilhamento(const QObject* contexto, const Compartilhamento& c, AoAlterar aoAlterar)
{
    despachar(contexto, QStringLiteral("compartilhamento-salvar"), objetoDoCompartilhamento(c), std::move(aoAlterar),
              QStringLiteral("Compartilhamento salvo."));
}

void removerCompartilhamento(const QObject* contexto, int id, AoAlterar aoAlterar)
{
    despachar(contexto, QStringLiteral("compartilhamento-remover"), QJsonObject{{QStringLiteral("id"), id}},
              std::move(aoAlterar), QStringLiteral("Compartilhamento removido."));
}

void aplicar(const QObject* contexto, AoAlterar aoAlterar)
{
    despachar(contexto, QStringLiteral("aplicar"), QJsonObject(), std::move(aoAlterar),
              QStringLiteral("Configuração aplicada."));
}

void adicionarConta(const QObject* contexto, const QString& usuario, const QString& nomeCompleto, const QString& senha,
                    AoAlterar aoAlterar)
{
    despacharComSenha(contexto, QStringLiteral("usuario-adicionar"),
                      QJsonObject{{QStringLiteral("username"), usuario.trimmed()},
                                  {QStringLiteral("full_name"), nomeCompleto.trimmed()},
                                  {QStringLiteral("password"), senha}},
                      std::move(aoAlterar), QStringLiteral("Conta criada."));
}

void removerConta(const QObject* contexto, const QString& usuario, AoAlterar aoAlterar)
{
    despachar(contexto, QStringLiteral("usuario-remover"), QJsonObject{{QStringLiteral("username"), usuario.trimmed()}},
              std::move(aoAlterar), QStringLiteral("Conta removida."));
}

void alternarConta(const QObject* contexto, const QString& usuario, bool liberar, AoAlterar aoAlterar)
{
    despachar(contexto, QStringLiteral("usuario-alternar"),
              QJsonObject{{QStringLiteral("username"), usuario.trimmed()}, {QStringLiteral("enabled"), liberar}},
              std::move(aoAlterar), liberar ? QStringLiteral("Conta liberada.") : QStringLiteral("Conta bloqueada."));
}

void trocarSenha(const QObject* contexto, const QString& usuario, const QString& senha, AoAlterar aoAlterar)
{
    despacharComSenha(contexto, QStringLiteral("usuario-senha"),
                      QJsonObject{{QStringLiteral("username"), usuario.trimmed()}, {QStringLiteral("password"), senha}},
                      std::move(aoAlterar), QStringLiteral("Senha trocada."));
}

void definirNomeCompleto(const QObject* contexto, const QString& usuario, const QString& nomeCompleto,
                         AoAlterar aoAlterar)
{
    despachar(contexto, QStringLiteral("usuario-nome"),
              QJsonObject{{QStringLiteral("username"), usuario.trimmed()},
                          {QStringLiteral("full_name"), nomeCompleto.trimmed()}},
              std::move(aoAlterar), QStringLiteral("Nome atualizado."));
}

bool compartilhaRaiz(const Compartilhamento& c)
{
    return servicos::resolverCaminho(c.path.trimmed()) == QLatin1String("/");
}

bool semRestricaoDeAcesso(const Compartilhamento& c)
{
    return c.valid_users.trimmed().isEmpty() && c.hosts_allow.trimmed().isEmpty();
}

QStringList riscosDoCompartilhamento(const Compartilhamento& c)
{
    QStringList riscos;
    if (compartilhaRaiz(c))
        riscos << (c.read_only
                       ? QStringLiteral("entrega o DISCO INTEIRO para leitura — inclusive configuração e arquivos do "
                                        "sistema")
                       : QStringLiteral("entrega o DISCO INTEIRO com permissão de ESCRITA — quem entrar pode apagar "
                                        "o sistema"));
    if (c.guest_ok)
        riscos << (c.read_only ? QStringLiteral("aceita visitante sem senha (só leitura)")
                               : QStringLiteral("aceita visitante SEM SENHA e permite escrita — qualquer um na rede "
                                                "pode apagar e gravar aqui"));
    else if (semRestricaoDeAcesso(c) && !c.read_only)
        riscos << QStringLiteral("não limita usuários nem máquinas, e permite escrita");
    return riscos;
}

QString validarNomeDoCompartilhamento(const QString& nome)
{
    const QString n = nome.trimmed();
    if (n.isEmpty())
        return QStringLiteral("Informe o nome do compartilhamento.");
    if (n.size() >= 80)
        return QStringLiteral("O nome é longo demais.");
    if (n.contains(QLatin1Char('[')) || n.contains(QLatin1Char(']')) || servicos::temCaractereDeControle(n))
        return QStringLiteral("O nome não pode ter colchetes nem quebras de linha.");
    return QString();
}

QString validarPasta(const QString& pasta)
{
    const QString p = pasta.trimmed();
    if (p.isEmpty())
        return QStringLiteral("Informe a pasta a compartilhar.");
    if (!p.startsWith(QLatin1Char('/')))
        return QStringLiteral("A pasta precisa começar com \"/\" (caminho completo).");
    return QString();
}

QString validarPermissao(const QString& mascara)
{
    const QString m = mascara.trimmed();
    if (m.isEmpty())
        return QStringLiteral("Informe a permissão (por exemplo 0664).");
    if (m.size() != 4 || m.at(0) != QLatin1Char('0'))
        return QStringLiteral("A permissão tem quatro dígitos e começa com 0 (ex.: 0664).");
    for (int i = 1; i < 4; ++i)
        if (m.at(i) < QLatin1Char('0') || m.at(i) > QLatin1Char('7'))
            return QStringLiteral("Cada dígito da permissão vai de 0 a 7 (ex.: 0664).");
    return QString();
}

QString validarNomeDaConta(const QString& nome)
{
    const QString n = nome.trimmed();
    if (n.isEmpty())
        return QStringLiteral("Informe o nome da conta.");
    for (const QChar c : n)
        if (!soLetrasDigitosOu(c))
            return QStringLiteral("O nome da conta só aceita letras, números, _ e -. Encontrei \"%1\".").arg(c);
    return QString();
}

QString validarSenha(const QString& senha)
{
    if (senha.isEmpty())
        return QStringLiteral("Informe a senha.");
    if (senha.contains(QLatin1Char('\n')) || senha.contains(QLatin1Char('\r')))
        return QStringLiteral("A senha não pode ter quebra de linha.");
    return QString();
}

QString validarNomeUnico(const QList<Compartilhamento>& compartilhamentos, const Compartilhamento& c)
{
    const QString nome = c.name.trimmed();
    for (const Compartilhamento& outro : compartilhamentos) {
        if (c.id != 0 && outro.id == c.id)
            continue;
        if (outro.name.compare(nome, Qt::CaseInsensitive) == 0)
            return QStringLiteral("Já existe um compartilhamento chamado \"%1\".").arg(nome);
    }
    return QString();
}

QString validarContaPropria(const Conta& conta)
{
    if (conta.is_zuna_smb)
        return QString();
    return QStringLiteral("Esta conta já existia no equipamento e não foi criada aqui. Mexer nela mudaria o acesso "
                          "da pessoa a outras coisas além dos compartilhamentos.");
}

QString validarTextosDoCompartilhamento(const Compartilhamento& c)
{
    const std::pair<const char*, const QString*> campos[] = {
        {"Pasta", &c.path},
        {"Comentário", &c.comment},
        {"Quem pode entrar", &c.valid_users},
        {"Quem pode gravar", &c.write_list},
        {"Quem só lê", &c.read_list},
        {"Máquinas permitidas", &c.hosts_allow},
        {"Máquinas barradas", &c.hosts_deny},
        {"Gravar como (usuário)", &c.force_user},
        {"Gravar como (grupo)", &c.force_group},
    };
    for (const auto& [rotulo, valor] : campos) {
        const QString erro = servicos::validarLinhaUnica(QString::fromUtf8(rotulo), valor->trimmed());
        if (!erro.isEmpty())
            return erro;
    }
    return QString();
}

QString validarContaNova(const QList<Conta>& contas, const QString& nome)
{
    const QString n = nome.trimmed();
    for (const Conta& c : contas)
        if (c.username == n)
            return QStringLiteral("Já existe uma conta chamada \"%1\".").arg(n);
    return QString();
}

} // namespace zuna::dominio::arquivos
