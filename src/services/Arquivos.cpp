#include "services/Arquivos.h"

#include "core/AchadoNaLista.h"
#include "core/Comando.h"
#include "core/Leitura.h"
#include "services/Checagens.h"

#include <QJsonArray>

#include <algorithm>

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
    c.lido = o;
    // A number that is not a whole one names no share.
    bool numero = false;
    c.id = servicos::lerNumero(o, "id", 0, &numero);
    if (!numero)
        c.id = 0;
    c.name = l::texto(o, "name");
    c.path = l::texto(o, "path");
    c.comment = l::texto(o, "comment");
    c.valid_users = l::texto(o, "valid_users");
    c.hosts_allow = l::texto(o, "hosts_allow");
    c.hosts_deny = l::texto(o, "hosts_deny");
    c.browseable = servicos::lerFlag(o, "browseable", false);
    c.read_only = servicos::lerFlag(o, "read_only", true);
    c.guest_ok = servicos::lerFlag(o, "guest_ok", false);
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
    if (leitura::contem(o, "ok")) {
        c.ok = servicos::lerFlag(o, "ok", true);
        for (const QJsonValue& v : l::lista(o, "problemas"))
            if (v.isString() && !v.toString().isEmpty())
                c.problemas.append(v.toString());
    }
    c.pasta_existe = servicos::lerFlag(o, "pasta_existe", true);
    c.pasta_modo = l::texto(o, "pasta_modo");
    c.pasta_dono = l::texto(o, "pasta_dono");
    c.pasta_grupo = l::texto(o, "pasta_grupo");
    c.faltando = l::texto(o, "faltando");
    c.sem_senha = l::texto(o, "sem_senha");
    c.caminho_duplicado = servicos::lerFlag(o, "caminho_duplicado", false);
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
    c.enabled = servicos::lerFlag(o, "enabled", true);
    c.is_zuna_smb = servicos::lerFlag(o, "is_zuna_smb", false);
    return c;
}

Compartilhamento lerCompartilhamento(const QJsonObject& o)
{
    return Compartilhamento::doJson(o);
}

l::ListaLida<Conta> lerContas(const QJsonObject& dados)
{
    l::ListaLida<Conta> contas;
    if (!l::ehLista(dados, "usuarios"))
        return contas;
    // An account is acted on by its name.
    l::lerLista(
        dados, "usuarios", &Conta::doJson,
        [](const Conta& c, const QJsonObject& o) {
            return !c.username.isEmpty() && !l::algumBooleanoIlegivel(o, {"enabled", "is_zuna_smb"});
        },
        contas);
    return contas;
}

bool lerCompartilhamentos(const QJsonObject& dados, l::ListaLida<Compartilhamento>& lista)
{
    // A share is known by its name (one without a number is shown, to be seen, and not acted on).
    // A flag that reads as no word leaves the share unread, never shown on or off.
    return l::lerLista(
        dados, "shares", &lerCompartilhamento,
        [](const Compartilhamento& c) {
            return !c.name.isEmpty()
                && !l::algumBooleanoIlegivel(
                    c.lido, {"browseable", "read_only", "guest_ok", "ok", "pasta_existe", "caminho_duplicado"});
        },
        lista);
}

void pedirCompartilhamentos(const QObject* contexto, AoLer<l::ListaLida<Compartilhamento>> aoLer)
{
    pedirLeituraEmSegundoPlano<l::ListaLida<Compartilhamento>>(
        comando::montar(kProgramaArquivos, QStringLiteral("compartilhamentos-listar")), contexto, &lerCompartilhamentos,
        std::move(aoLer), QStringLiteral("Não consegui ler os compartilhamentos."));
}

ConfiguracaoGlobal lerConfiguracaoGlobal(const QJsonObject& d)
{
    ConfiguracaoGlobal c;
    if (d.isEmpty())
        return c;
    // A flag that reads as no word leaves the whole configuration unread.
    c.valido = !l::algumBooleanoIlegivel(d,
                                         {"enabled", "bind_interfaces_only", "delete_veto_files", "hide_dot_files",
                                          "hide_unreadable", "follow_symlinks", "wide_links", "unix_extensions",
                                          "store_dos_attributes", "time_server", "encrypt_passwords"});
    c.lido = d;
    c.enabled = servicos::lerFlag(d, "enabled", false);
    c.workgroup = l::texto(d, "workgroup");
    c.server_string = l::texto(d, "server_string");
    c.netbios_name = l::texto(d, "netbios_name");
    c.os_level = servicos::lerTextoOuNumero(d, "os_level");
    c.security = l::texto(d, "security");
    c.map_to_guest = l::texto(d, "map_to_guest");
    c.min_protocol = l::texto(d, "min_protocol");
    c.max_protocol = l::texto(d, "max_protocol");
    c.bind_interfaces_only = servicos::lerFlag(d, "bind_interfaces_only", false);
    c.interfaces = l::texto(d, "interfaces");
    c.hosts_allow = l::texto(d, "hosts_allow");
    c.hosts_deny = l::texto(d, "hosts_deny");
    c.log_level = servicos::lerNumero(d, "log_level", 0);
    c.max_log_size = servicos::lerNumero(d, "max_log_size", 0);
    c.log_file = l::texto(d, "log_file");
    c.create_mask = l::texto(d, "create_mask");
    c.directory_mask = l::texto(d, "directory_mask");
    c.force_create_mode = l::texto(d, "force_create_mode");
    c.force_directory_mode = l::texto(d, "force_directory_mode");
    c.force_user = l::texto(d, "force_user");
    c.force_group = l::texto(d, "force_group");
    c.veto_files = l::texto(d, "veto_files");
    c.delete_veto_files = servicos::lerFlag(d, "delete_veto_files", false);
    c.hide_dot_files = servicos::lerFlag(d, "hide_dot_files", false);
    c.hide_unreadable = servicos::lerFlag(d, "hide_unreadable", false);
    c.follow_symlinks = servicos::lerFlag(d, "follow_symlinks", true);
    c.wide_links = servicos::lerFlag(d, "wide_links", false);
    c.unix_extensions = servicos::lerFlag(d, "unix_extensions", false);
    c.store_dos_attributes = servicos::lerFlag(d, "store_dos_attributes", false);
    c.time_server = servicos::lerFlag(d, "time_server", false);
    c.encrypt_passwords = servicos::lerFlag(d, "encrypt_passwords", true);
    return c;
}

void pedirConfiguracaoGlobal(const QObject* contexto, AoLer<ConfiguracaoGlobal> aoLer)
{
    pedirLeitura<ConfiguracaoGlobal>(
        comando::montar(kProgramaArquivos, QStringLiteral("config-ler")), contexto,
        [](const QJsonObject& dados, ConfiguracaoGlobal& c) {
            c = lerConfiguracaoGlobal(dados);
            return c.valido || dados.isEmpty();
        },
        std::move(aoLer));
}

namespace {

QJsonObject montarObjetoDaConfiguracao(const ConfiguracaoGlobal& c)
{
    QJsonObject o;
    const std::pair<const char*, bool> flags[] = {
        {"enabled", c.enabled},
        {"bind_interfaces_only", c.bind_interfaces_only},
        {"delete_veto_files", c.delete_veto_files},
        {"hide_dot_files", c.hide_dot_files},
        {"hide_unreadable", c.hide_unreadable},
        {"follow_symlinks", c.follow_symlinks},
        {"wide_links", c.wide_links},
        {"unix_extensions", c.unix_extensions},
        {"store_dos_attributes", c.store_dos_attributes},
        {"time_server", c.time_server},
        {"encrypt_passwords", c.encrypt_passwords},
    };
    for (const auto& [chave, valor] : flags)
        o.insert(QLatin1String(chave), valor);
    o.insert(QStringLiteral("log_level"), c.log_level);
    o.insert(QStringLiteral("max_log_size"), c.max_log_size);
    const std::pair<const char*, const QString*> aparados[] = {
        {"workgroup", &c.workgroup},
        {"server_string", &c.server_string},
        {"netbios_name", &c.netbios_name},
        {"os_level", &c.os_level},
        {"interfaces", &c.interfaces},
        {"hosts_allow", &c.hosts_allow},
        {"hosts_deny", &c.hosts_deny},
        {"log_file", &c.log_file},
        {"create_mask", &c.create_mask},
        {"directory_mask", &c.directory_mask},
        {"force_create_mode", &c.force_create_mode},
        {"force_directory_mode", &c.force_directory_mode},
        {"force_user", &c.force_user},
        {"force_group", &c.force_group},
        {"veto_files", &c.veto_files},
    };
    for (const auto& [chave, valor] : aparados)
        o.insert(QLatin1String(chave), valor->trimmed());
    // The option values go back exactly as held.
    o.insert(QStringLiteral("security"), c.security);
    o.insert(QStringLiteral("map_to_guest"), c.map_to_guest);
    o.insert(QStringLiteral("min_protocol"), c.min_protocol);
    o.insert(QStringLiteral("max_protocol"), c.max_protocol);
    return o;
}

} // namespace

QJsonObject objetoDaConfiguracao(const ConfiguracaoGlobal& c)
{
    return servicos::conservarIntocados(montarObjetoDaConfiguracao(c), c.lido,
                                        montarObjetoDaConfiguracao(lerConfiguracaoGlobal(c.lido)));
}

bool configuracaoSemMudanca(const ConfiguracaoGlobal& lida, const ConfiguracaoGlobal& editada)
{
    return objetoDaConfiguracao(editada) == objetoDaConfiguracao(lida);
}

void salvarConfiguracaoGlobal(const QObject* contexto, const ConfiguracaoGlobal& c, AoAlterar aoAlterar)
{
    const Sessao::Mudanca oQue(QStringLiteral("Configuração do servidor de arquivos gravada"));
    despachar(contexto, QStringLiteral("config-salvar"), objetoDaConfiguracao(c), std::move(aoAlterar),
              QStringLiteral("Configuração salva."));
}

void pedirContas(const QObject* contexto, AoLer<l::ListaLida<Conta>> aoLer)
{
    pedirLeituraEmSegundoPlano<l::ListaLida<Conta>>(
        comando::montar(kProgramaArquivos, QStringLiteral("usuarios-listar")), contexto,
        [](const QJsonObject& dados, l::ListaLida<Conta>& contas) {
            contas = lerContas(dados);
            return !contas.nenhumLegivel();
        },
        std::move(aoLer));
}

namespace {

QJsonObject montarObjetoDoCompartilhamento(const Compartilhamento& c)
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

// The tool's own check of a share: read, never sent.
bool chaveDaChecagem(const QString& chave)
{
    static const QStringList checagem = {
        QStringLiteral("ok"),           QStringLiteral("problemas"),    QStringLiteral("pasta_existe"),
        QStringLiteral("pasta_modo"),   QStringLiteral("pasta_dono"),   QStringLiteral("pasta_grupo"),
        QStringLiteral("faltando"),     QStringLiteral("sem_senha"),    QStringLiteral("caminho_duplicado"),
        QStringLiteral("espaco_livre"), QStringLiteral("espaco_total"), QStringLiteral("uso_pct")};
    return checagem.contains(chave);
}

} // namespace

QJsonObject objetoDoCompartilhamento(const Compartilhamento& c)
{
    QJsonObject o = montarObjetoDoCompartilhamento(c);
    if (c.lido.isEmpty())
        return o;
    o = servicos::conservarIntocados(o, c.lido, montarObjetoDoCompartilhamento(lerCompartilhamento(c.lido)));
    for (auto it = c.lido.begin(); it != c.lido.end(); ++it)
        if (!o.contains(it.key()) && !chaveDaChecagem(it.key()))
            o.insert(it.key(), it.value());
    return o;
}

bool compartilhamentoSemMudanca(const Compartilhamento& original, const Compartilhamento& editado)
{
    return original.id != 0 && objetoDoCompartilhamento(editado) == objetoDoCompartilhamento(original);
}

bool salvoNaLista(const QList<Compartilhamento>& lista, const Compartilhamento& salvo)
{
    return dominio::achadoComoEnviado(lista, salvo, montarObjetoDoCompartilhamento,
                                      [&salvo](const Compartilhamento& c) { return salvo.id == 0 || c.id == salvo.id; },
                                      {"id"});
}

bool salvoNaLista(const QList<Conta>& contas, const QString& usuario, const QString& nomeCompleto)
{
    return std::any_of(contas.cbegin(), contas.cend(), [&](const Conta& c) {
        return c.username == usuario.trimmed() && c.full_name.trimmed() == nomeCompleto.trimmed();
    });
}

void salvarCompartilhamento(const QObject* contexto, const Compartilhamento& c, AoAlterar aoAlterar)
{
    const Sessao::Mudanca oQue(
        (c.id == 0 ? QStringLiteral("Compartilhamento %1 criado") : QStringLiteral("Compartilhamento %1 alterado"))
            .arg(c.name.trimmed()));
    despachar(contexto, QStringLiteral("compartilhamento-salvar"), objetoDoCompartilhamento(c), std::move(aoAlterar),
              QStringLiteral("Compartilhamento salvo."));
}

void removerCompartilhamento(const QObject* contexto, int id, AoAlterar aoAlterar)
{
    const Sessao::Mudanca oQue(QStringLiteral("Compartilhamento nº %1 removido").arg(QString::number(id)));
    despachar(contexto, QStringLiteral("compartilhamento-remover"), QJsonObject{{QStringLiteral("id"), id}},
              std::move(aoAlterar), QStringLiteral("Compartilhamento removido."));
}

void aplicar(const QObject* contexto, AoAlterar aoAlterar)
{
    const Sessao::Mudanca oQue(QStringLiteral("Configuração do servidor de arquivos aplicada"));
    despachar(contexto, QStringLiteral("aplicar"), QJsonObject(), std::move(aoAlterar),
              QStringLiteral("Configuração aplicada."));
}

void adicionarConta(const QObject* contexto, const QString& usuario, const QString& nomeCompleto, const QString& senha,
                    AoAlterar aoAlterar)
{
    const Sessao::Mudanca oQue(QStringLiteral("Conta %1 do servidor de arquivos criada").arg(usuario.trimmed()));
    despacharComSenha(contexto, QStringLiteral("usuario-adicionar"),
                      QJsonObject{{QStringLiteral("username"), usuario.trimmed()},
                                  {QStringLiteral("full_name"), nomeCompleto.trimmed()},
                                  {QStringLiteral("password"), senha}},
                      std::move(aoAlterar), QStringLiteral("Conta criada."));
}

void removerConta(const QObject* contexto, const QString& usuario, AoAlterar aoAlterar)
{
    const Sessao::Mudanca oQue(QStringLiteral("Conta %1 do servidor de arquivos removida").arg(usuario.trimmed()));
    despachar(contexto, QStringLiteral("usuario-remover"), QJsonObject{{QStringLiteral("username"), usuario.trimmed()}},
              std::move(aoAlterar), QStringLiteral("Conta removida."));
}

void alternarConta(const QObject* contexto, const QString& usuario, bool liberar, AoAlterar aoAlterar)
{
    const Sessao::Mudanca oQue((liberar ? QStringLiteral("Conta %1 do servidor de arquivos liberada")
                                        : QStringLiteral("Conta %1 do servidor de arquivos bloqueada"))
                                   .arg(usuario.trimmed()));
    despachar(contexto, QStringLiteral("usuario-alternar"),
              QJsonObject{{QStringLiteral("username"), usuario.trimmed()}, {QStringLiteral("enabled"), liberar}},
              std::move(aoAlterar), liberar ? QStringLiteral("Conta liberada.") : QStringLiteral("Conta bloqueada."));
}

void trocarSenha(const QObject* contexto, const QString& usuario, const QString& senha, AoAlterar aoAlterar)
{
    const Sessao::Mudanca oQue(
        QStringLiteral("Senha da conta %1 do servidor de arquivos trocada").arg(usuario.trimmed()));
    despacharComSenha(contexto, QStringLiteral("usuario-senha"),
                      QJsonObject{{QStringLiteral("username"), usuario.trimmed()}, {QStringLiteral("password"), senha}},
                      std::move(aoAlterar), QStringLiteral("Senha trocada."));
}

void definirNomeCompleto(const QObject* contexto, const QString& usuario, const QString& nomeCompleto,
                         AoAlterar aoAlterar)
{
    const Sessao::Mudanca oQue(
        QStringLiteral("Nome da conta %1 do servidor de arquivos trocado").arg(usuario.trimmed()));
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

Opcoes opcoesDeProtocolo()
{
    return {{QStringLiteral("SMB3"), QStringLiteral("SMB3 — o atual, recomendado")},
            {QStringLiteral("SMB2"), QStringLiteral("SMB2 — aceita máquinas um pouco mais velhas")},
            {QStringLiteral("NT1"), QStringLiteral("SMB1 — SÓ para aparelho antigo; tem falhas conhecidas")}};
}

Opcoes opcoesDeVisitante()
{
    return {{QStringLiteral("Never"), QStringLiteral("Nunca — sempre exigir senha")},
            {QStringLiteral("Bad User"), QStringLiteral("Quando o usuário não existe — entra como visitante")},
            {QStringLiteral("Bad Password"), QStringLiteral("Quando a senha está errada — entra como visitante")}};
}

Opcoes opcoesDeSeguranca()
{
    return {{QStringLiteral("user"), QStringLiteral("Por usuário — cada um com sua senha")},
            {QStringLiteral("share"), QStringLiteral("Por pasta — modo antigo")}};
}

QStringList riscosDaConfiguracao(const ConfiguracaoGlobal& c)
{
    QStringList riscos;
    if (c.min_protocol.compare(QLatin1String("NT1"), Qt::CaseInsensitive) == 0)
        riscos << QStringLiteral("aceita o protocolo antigo SMB1, que tem falhas conhecidas e foi desligado no resto "
                                 "do mundo — só ligue se algum aparelho velho depender dele");
    if (c.map_to_guest.compare(QLatin1String("Bad User"), Qt::CaseInsensitive) == 0)
        riscos << QStringLiteral("deixa quem digitar um nome de usuário que não existe entrar como VISITANTE, em vez "
                                 "de recusar");
    if (c.wide_links)
        riscos << QStringLiteral("permite que um atalho dentro de uma pasta compartilhada aponte para FORA dela — um "
                                 "atalho para a raiz entrega o disco inteiro");
    if (!c.encrypt_passwords)
        riscos << QStringLiteral("manda as senhas sem cifrar pela rede");
    if (c.hosts_allow.trimmed().isEmpty() && !c.bind_interfaces_only)
        riscos << QStringLiteral("atende por TODAS as placas de rede e não limita de quais máquinas aceita conexão");
    return riscos;
}

QString validarGrupoDeTrabalho(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return QStringLiteral("Informe o grupo de trabalho.");
    for (const QChar c : t)
        if (c != QLatin1Char(' ') && (!soLetrasDigitosOu(c) || c == QLatin1Char('_') || c == QLatin1Char('-')))
            return QStringLiteral("O grupo de trabalho só aceita letras, números e espaço.");
    return QString();
}

QString validarDetalheDoRegistro(const QString& texto)
{
    bool numero = false;
    const int n = texto.trimmed().toInt(&numero, 10);
    if (!numero || n < 0 || n > 10)
        return QStringLiteral("O detalhe do registro vai de 0 (só o essencial) a 10 (tudo).");
    return QString();
}

QString validarPrioridadeDeMestre(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return QString();
    bool numero = false;
    const int n = t.toInt(&numero, 10);
    if (!numero || n < 0 || n > 255)
        return QStringLiteral("A prioridade de mestre vai de 0 a 255 (deixe vazio para o padrão, 20).");
    return QString();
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

QString validarNumeroDoCompartilhamento(const Compartilhamento& c)
{
    if (c.id > 0)
        return QString();
    return QStringLiteral("O equipamento listou o compartilhamento \"%1\" sem um número que o identifique; não dá "
                          "para alterá-lo nem removê-lo por aqui.")
        .arg(c.name);
}

QString validarNomeCompleto(const QString& nome)
{
    return servicos::validarLinhaUnica(QStringLiteral("Nome completo"), nome.trimmed());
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
