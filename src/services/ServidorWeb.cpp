#include "services/ServidorWeb.h"

#include "core/AchadoNaLista.h"
#include "core/Comando.h"
#include "core/Leitura.h"
#include "services/Checagens.h"

#include <QJsonArray>
#include <QRegularExpression>

namespace zuna::dominio::servidorweb {

namespace {

namespace l = dominio::leitura;

constexpr int kMaiorComentario = 200;
const QString kExemplo = QStringLiteral("exemplo.com.br");
const QString kExemploDoServidor = QStringLiteral("servidor.exemplo.com.br");

void despachar(const QObject* contexto, const QString& verbo, const QJsonObject& argumentos, AoAlterar aoAlterar,
               const QString& textoDeSucesso)
{
    const QString linha =
        comando::montar(kProgramaWeb, verbo, argumentos.isEmpty() ? QString() : l::jsonCompacto(argumentos));
    pedirAlteracao(linha, contexto, std::move(aoAlterar), textoDeSucesso);
}

bool caractereDeNome(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'*' || u == u'-'
        || u == u'.' || u == u'_';
}

bool soCaracteresDeNome(const QString& t)
{
    for (const QChar c : t)
        if (!caractereDeNome(c))
            return false;
    return true;
}

// A whole decimal number within 32 bits, trimmed.
bool lerInteiro(const QString& texto, int* valor)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok, 10);
    if (ok && valor)
        *valor = n;
    return ok;
}

QString semBarraNoFim(QString caminho)
{
    while (caminho.size() > 1 && caminho.endsWith(QLatin1Char('/')))
        caminho.chop(1);
    return caminho;
}

// `caminho` is `pasta` or lies inside it.
bool dentroDe(const QString& caminho, const QString& pasta)
{
    const QString p = semBarraNoFim(pasta);
    if (!caminho.startsWith(p))
        return false;
    return caminho.size() == p.size() || caminho.at(p.size()) == QLatin1Char('/');
}

QString nomeInvalido(const QString& exemplo)
{
    return QStringLiteral("Nome inválido — use algo como %1, sem espaços.").arg(exemplo);
}

} // namespace

Opcoes opcoesAllowOverride()
{
    return {{QStringLiteral("All"), QStringLiteral("All (permite .htaccess completo)")},
            {QStringLiteral("None"), QStringLiteral("None (ignora .htaccess — mais rápido)")},
            {QStringLiteral("FileInfo"), QStringLiteral("FileInfo")},
            {QStringLiteral("AuthConfig"), QStringLiteral("AuthConfig")}};
}

Opcoes opcoesServerTokens()
{
    return {{QStringLiteral("Prod"), QStringLiteral("Prod (só o nome — recomendado)")},
            {QStringLiteral("Major"), QStringLiteral("Major (nome + versão maior)")},
            {QStringLiteral("Minor"), QStringLiteral("Minor (nome + versão menor)")},
            {QStringLiteral("Min"), QStringLiteral("Min (versão completa)")},
            {QStringLiteral("OS"), QStringLiteral("OS (+ sistema operacional)")},
            {QStringLiteral("Full"), QStringLiteral("Full (versão + módulos)")}};
}

Site lerSite(const QJsonObject& o)
{
    Site s;
    s.lido = o;
    // A number that is not a whole one names no site.
    bool numero = false;
    s.id = servicos::lerNumero(o, "id", 0, &numero);
    if (!numero)
        s.id = 0;
    s.server_name = l::texto(o, "server_name");
    s.server_alias = l::texto(o, "server_alias");
    s.document_root = l::texto(o, "document_root");
    s.port = servicos::lerNumero(o, "port", 80);
    s.php_enabled = servicos::lerFlag(o, "php_enabled", true);
    const QString regras = l::texto(o, "allow_override");
    if (!regras.isEmpty())
        s.allow_override = regras;
    s.enabled = servicos::lerFlag(o, "enabled", true);
    s.comment = l::texto(o, "comment");
    return s;
}

Config lerConfig(const QJsonObject& d)
{
    Config c;
    c.lido = d;
    // A flag that reads as no word leaves the whole configuration unread.
    c.valido = !l::algumBooleanoIlegivel(d, {"enabled", "keepalive", "server_signature"});
    c.enabled = servicos::lerFlag(d, "enabled", true);
    c.server_admin = l::texto(d, "server_admin");
    c.server_name = l::texto(d, "server_name");
    c.keepalive = servicos::lerFlag(d, "keepalive", true);
    c.timeout = servicos::lerNumero(d, "timeout", 60);
    const QString tokens = l::texto(d, "server_tokens");
    if (!tokens.isEmpty())
        c.server_tokens = tokens;
    c.server_signature = servicos::lerFlag(d, "server_signature", false);
    l::ContagemDaLista contagem;
    for (const QJsonValue& v : l::elementosContados(d, {"vhosts", "id"}, contagem)) {
        // Every object is a site: one without a number is still shown, to be
        // seen (its checks say it cannot be acted on); one whose flag reads
        // as no word is not.
        const bool legivel = v.isObject() && !l::algumBooleanoIlegivel(v.toObject(), {"php_enabled", "enabled"});
        contagem.contar(legivel);
        if (legivel)
            c.vhosts.append(lerSite(v.toObject()));
    }
    c.vhosts.ilegiveis = contagem.ilegiveis;
    return c;
}

void pedirConfig(const QObject* contexto, AoLer<Config> aoLer)
{
    pedirLeituraEmSegundoPlano<Config>(
        comando::montar(kProgramaWeb, QStringLiteral("config-ler")), contexto,
        [](const QJsonObject& dados, Config& c) {
            c = lerConfig(dados);
            return c.valido && !c.vhosts.nenhumLegivel();
        },
        std::move(aoLer));
}

void pedirEstadoDoWeb(const QObject* contexto, AoLerEstadoDoWeb aoLer)
{
    Sessao::instancia()->executar(
        comando::montar(kProgramaWeb, QStringLiteral("status")), contexto, [aoLer = std::move(aoLer)](Envelope e) {
            if (!aoLer)
                return;
            if (!e.ok) {
                aoLer(false, servico::Estado(), false, e.erro);
                return;
            }
            const servico::Estado estado = servico::Estado::doJson(e.dados);
            if (!estado.valido) {
                aoLer(false, estado, false, QStringLiteral("Não consegui ler o estado do serviço."));
                return;
            }
            if (l::booleanoIlegivel(e.dados, "pendente")) {
                aoLer(false, estado, false, QStringLiteral("Não consegui ler o estado do serviço."));
                return;
            }
            aoLer(true, estado, servicos::lerFlag(e.dados, "pendente", false), QString());
        });
}

void testar(const QObject* contexto, AoTestar aoTestar)
{
    Sessao::instancia()->executar(comando::montar(kProgramaWeb, QStringLiteral("testar")), contexto,
                                  [aoTestar = std::move(aoTestar)](Envelope e) {
                                      if (!aoTestar)
                                          return;
                                      if (!e.ok) {
                                          aoTestar(false, false, QString(), QString(), e.erro);
                                          return;
                                      }
                                      if (l::booleanoIlegivel(e.dados, "syntax_ok")) {
                                          aoTestar(false, false, QString(), QString(),
                                                   QStringLiteral("Não consegui ler o resultado do teste."));
                                          return;
                                      }
                                      aoTestar(true, servicos::lerFlag(e.dados, "syntax_ok", false),
                                               l::texto(e.dados, "saida"), l::texto(e.dados, "config"), QString());
                                  });
}

Site normalizarSite(const Site& site)
{
    Site s = site;
    s.server_name = site.server_name.trimmed();
    const QString pasta = site.document_root.trimmed();
    // The folder judged is the folder sent: resolved, so "x/../../etc"
    // cannot slip past the checks.
    s.document_root = pasta.startsWith(QLatin1Char('/')) ? servicos::resolverCaminho(pasta) : semBarraNoFim(pasta);
    static const QRegularExpression brancos(QStringLiteral("\\s+"));
    s.server_alias = site.server_alias.trimmed().split(brancos, Qt::SkipEmptyParts).join(QLatin1Char(' '));
    s.comment = site.comment.trimmed().left(kMaiorComentario);
    if (s.allow_override.isEmpty())
        s.allow_override = QStringLiteral("All");
    return s;
}

namespace {

QJsonObject montarObjetoDoSite(const Site& site)
{
    const Site s = normalizarSite(site);
    return QJsonObject{
        {QStringLiteral("id"), s.id},
        {QStringLiteral("server_name"), s.server_name},
        {QStringLiteral("server_alias"), s.server_alias},
        {QStringLiteral("document_root"), s.document_root},
        {QStringLiteral("port"), s.port},
        {QStringLiteral("php_enabled"), s.php_enabled},
        {QStringLiteral("allow_override"), s.allow_override},
        {QStringLiteral("enabled"), s.enabled},
        {QStringLiteral("comment"), s.comment},
    };
}

} // namespace

QJsonObject objetoDoSite(const Site& site)
{
    const QJsonObject o = montarObjetoDoSite(site);
    if (site.lido.isEmpty())
        return o;
    return servicos::conservarIntocados(o, site.lido, montarObjetoDoSite(lerSite(site.lido)));
}

bool salvoNaLista(const QList<Site>& sites, const Site& salvo)
{
    return dominio::achadoComoEnviado(sites, salvo, montarObjetoDoSite,
                                      [&salvo](const Site& s) { return salvo.id == 0 || s.id == salvo.id; }, {"id"});
}

bool siteSemMudanca(const Site& original, const Site& editado)
{
    return original.id != 0 && objetoDoSite(editado) == objetoDoSite(original);
}

namespace {

QJsonObject montarObjetoDasOpcoes(const Config& c)
{
    return QJsonObject{
        {QStringLiteral("enabled"), c.enabled},
        {QStringLiteral("keepalive"), c.keepalive},
        {QStringLiteral("server_signature"), c.server_signature},
        {QStringLiteral("timeout"), c.timeout},
        {QStringLiteral("server_admin"), c.server_admin.trimmed()},
        {QStringLiteral("server_name"), c.server_name.trimmed()},
        {QStringLiteral("server_tokens"), c.server_tokens},
    };
}

} // namespace

QJsonObject objetoDasOpcoes(const Config& c)
{
    QJsonObject lido = c.lido;
    lido.remove(QStringLiteral("vhosts"));
    return servicos::conservarIntocados(montarObjetoDasOpcoes(c), lido, montarObjetoDasOpcoes(lerConfig(lido)));
}

bool opcoesSemMudanca(const Config& lida, const Config& editada)
{
    return objetoDasOpcoes(editada) == objetoDasOpcoes(lida);
}

void salvarSite(const QObject* contexto, const Site& site, AoAlterar aoAlterar)
{
    const Sessao::Mudanca oQue((site.id == 0 ? QStringLiteral("Site %1 criado") : QStringLiteral("Site %1 alterado"))
                                   .arg(site.server_name.trimmed()));
    despachar(contexto, QStringLiteral("vhost-salvar"), {{QStringLiteral("vhost"), objetoDoSite(site)}},
              std::move(aoAlterar), QStringLiteral("Site salvo."));
}

void removerSite(const QObject* contexto, int id, AoAlterar aoAlterar)
{
    const Sessao::Mudanca oQue(QStringLiteral("Site nº %1 removido").arg(QString::number(id)));
    despachar(contexto, QStringLiteral("vhost-remover"), {{QStringLiteral("id"), id}}, std::move(aoAlterar),
              QStringLiteral("Site removido."));
}

void alternarSite(const QObject* contexto, int id, bool ligar, AoAlterar aoAlterar)
{
    const Sessao::Mudanca oQue((ligar ? QStringLiteral("Site nº %1 ligado") : QStringLiteral("Site nº %1 desligado"))
                                   .arg(QString::number(id)));
    despachar(contexto, QStringLiteral("vhost-alternar"),
              {{QStringLiteral("id"), id}, {QStringLiteral("enabled"), ligar}}, std::move(aoAlterar),
              ligar ? QStringLiteral("Site ligado.") : QStringLiteral("Site desligado."));
}

void salvarOpcoesGerais(const QObject* contexto, const Config& config, AoAlterar aoAlterar)
{
    const Sessao::Mudanca oQue(QStringLiteral("Opções gerais do servidor web gravadas"));
    despachar(contexto, QStringLiteral("global-salvar"), objetoDasOpcoes(config), std::move(aoAlterar),
              QStringLiteral("Opções gerais salvas."));
}

void aplicar(const QObject* contexto, AoAlterar aoAlterar)
{
    const Sessao::Mudanca oQue(QStringLiteral("Configuração do servidor web aplicada"));
    despachar(contexto, QStringLiteral("aplicar"), {}, std::move(aoAlterar), QStringLiteral("Configuração aplicada."));
}

QString validarNomeDoSite(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return QStringLiteral("Informe o nome do site.");
    if (!soCaracteresDeNome(t))
        return nomeInvalido(kExemplo);
    if (t.contains(QLatin1Char('*')))
        return QStringLiteral("O nome do site não pode ter \"*\". O servidor web recusaria a configuração inteira, e "
                              "nenhum site — nem os outros — seria publicado. Ponha o nome exato aqui (ex.: %1) e use "
                              "o campo de APELIDOS para o curinga (ex.: *.%1).")
            .arg(kExemplo);
    if (t.compare(kNomeDoPainel, Qt::CaseInsensitive) == 0)
        return QStringLiteral("Este nome pertence ao painel de administração do Zuna. Escolha outro nome para o site.");
    return QString();
}

QString validarApelidos(const QString& texto)
{
    static const QRegularExpression brancos(QStringLiteral("\\s+"));
    for (const QString& nome : texto.trimmed().split(brancos, Qt::SkipEmptyParts))
        if (!soCaracteresDeNome(nome))
            return QStringLiteral("Apelido inválido: \"%1\". Separe os apelidos por espaço.").arg(nome);
    return QString();
}

QString validarPastaDoSite(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return QStringLiteral("Informe a pasta do site.");
    if (!t.startsWith(QLatin1Char('/')))
        return QStringLiteral("A pasta precisa ser o caminho completo, começando com /.");
    for (const QChar c : t) {
        const char16_t u = c.unicode();
        const bool serve = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'-'
            || u == u'.' || u == u'/' || u == u'_';
        if (!serve)
            return QStringLiteral("A pasta tem caracteres que não servem — use apenas letras, números, ponto, traço e "
                                  "barra.");
    }
    // The folder the path names, as the site would publish it.
    const QString pasta = servicos::resolverCaminho(t);
    if (dentroDe(pasta, kPastaDoPainel))
        return QStringLiteral("Esta pasta é do painel de administração do Zuna e não pode virar um site: os arquivos "
                              "de configuração do equipamento ficariam abertos para download. Use outra pasta, por "
                              "exemplo /usr/local/www/nome-do-site.");
    if (dentroDe(kPastaDoPainel, pasta))
        return QStringLiteral("Esta pasta CONTÉM a pasta do painel do Zuna — publicar o site aqui exporia o painel "
                              "junto. Escolha uma pasta só do site (ex.: /usr/local/www/nome-do-site).");
    if (pasta == QLatin1String("/"))
        return QStringLiteral("Publicar a raiz do sistema (\"/\") entregaria pela web tudo que estiver legível no "
                              "equipamento. Escolha a pasta do site.");
    static const char* const sistema[] = {"/etc", "/root", "/var/db", "/usr/local/etc", "/boot", "/dev"};
    for (const char* pastaDoSistema : sistema) {
        const QString s = QString::fromLatin1(pastaDoSistema);
        if (dentroDe(pasta, s))
            return QStringLiteral("%1 é uma pasta do sistema (fica dentro de %2) e não pode virar site: o conteúdo "
                                  "dela passaria a ser baixável pela web. Use a pasta do site, por exemplo "
                                  "/usr/local/www/nome-do-site.")
                .arg(pasta, s);
    }
    // A folder holding a system folder would publish it along with the site.
    for (const char* pastaDoSistema : sistema) {
        const QString s = QString::fromLatin1(pastaDoSistema);
        if (dentroDe(s, pasta))
            return QStringLiteral("%1 contém uma pasta do sistema (%2) e não pode virar site: o conteúdo dela "
                                  "passaria a ser baixável pela web. Use a pasta do site, por exemplo "
                                  "/usr/local/www/nome-do-site.")
                .arg(pasta, s);
    }
    return QString();
}

QString validarPortaDoSite(const QString& texto)
{
    if (texto.trimmed().isEmpty())
        return QStringLiteral("Informe a porta.");
    int n = 0;
    if (!lerInteiro(texto, &n) || n < 1 || n > 65535)
        return QStringLiteral("A porta precisa ficar entre 1 e 65535.");
    if (n == kPortaDoPainel)
        return QStringLiteral("A porta %1 é só do painel de administração do Zuna. Um site aqui disputaria o "
                              "atendimento com ele.")
            .arg(kPortaDoPainel);
    return QString();
}

QString validarComentario(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.size() > kMaiorComentario)
        return QStringLiteral("O comentário passa de %1 letras.").arg(kMaiorComentario);
    return servicos::validarLinhaUnica(QStringLiteral("Comentário"), t);
}

QString validarSiteRepetido(const QList<Site>& sites, const Site& site)
{
    const Site s = normalizarSite(site);
    for (const Site& outro : sites) {
        if (s.id != 0 && outro.id == s.id)
            continue;
        if (outro.port == s.port && outro.server_name.compare(s.server_name, Qt::CaseInsensitive) == 0)
            return QStringLiteral("Já existe um site chamado %1 na porta %2.")
                .arg(s.server_name, QString::number(s.port));
    }
    return QString();
}

QString validarNumeroDoSite(const Site& site)
{
    if (site.id > 0)
        return QString();
    return QStringLiteral("O equipamento listou o site %1 sem um número que o identifique; não dá para alterá-lo, "
                          "ligá-lo, pará-lo nem removê-lo por aqui.")
        .arg(site.server_name);
}

QString validarNomeDoServidor(const QString& texto)
{
    const QString t = texto.trimmed();
    if (!t.isEmpty() && !soCaracteresDeNome(t))
        return nomeInvalido(kExemploDoServidor);
    return QString();
}

QString validarEmail(const QString& texto)
{
    for (const QChar c : texto.trimmed()) {
        const char16_t u = c.unicode();
        const bool serve = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'%'
            || u == u'+' || u == u'-' || u == u'.' || u == u'@' || u == u'_';
        if (!serve)
            return QStringLiteral("O e-mail tem um caractere que não serve: \"%1\".").arg(c);
    }
    return QString();
}

QString validarTempoLimite(const QString& texto)
{
    if (texto.trimmed().isEmpty())
        return QStringLiteral("Informe o tempo limite.");
    int n = 0;
    if (!lerInteiro(texto, &n) || n < 1 || n > 3600)
        return QStringLiteral("O tempo limite precisa ficar entre 1 e 3600 segundos.");
    return QString();
}

} // namespace zuna::dominio::servidorweb
