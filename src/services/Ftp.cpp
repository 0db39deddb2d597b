#include "services/Ftp.h"

#include "core/Comando.h"
#include "core/Leitura.h"
#include "services/Checagens.h"

#include <QJsonArray>

#include <algorithm>

namespace zuna::dominio::ftp {

namespace {

namespace l = dominio::leitura;

void despachar(const QObject* contexto, const QString& verbo, const QJsonObject& argumentos, AoAlterar aoAlterar,
               const QString& textoDeSucesso)
{
    const QString linha =
        comando::montar(kProgramaFtp, verbo, argumentos.isEmpty() ? QString() : l::jsonCompacto(argumentos));
    pedirAlteracao(linha, contexto, std::move(aoAlterar), textoDeSucesso);
}

void despacharComSenha(const QObject* contexto, const QString& verbo, const QJsonObject& entrada, AoAlterar aoAlterar,
                       const QString& textoDeSucesso)
{
    pedirAlteracaoComEntrada(comando::montarComEntrada(kProgramaFtp, verbo), l::jsonCompacto(entrada), contexto,
                             std::move(aoAlterar), textoDeSucesso);
}

int numero(const QJsonObject& o, const char* chave, int padrao)
{
    return servicos::lerNumero(o, chave, padrao);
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

bool letraDigitoOu(QChar c, const char* outros)
{
    const char16_t u = c.unicode();
    if ((u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9'))
        return true;
    for (const char* o = outros; *o; ++o)
        if (u == char16_t(*o))
            return true;
    return false;
}

} // namespace

Configuracao lerConfiguracao(const QJsonObject& d)
{
    Configuracao c;
    if (d.isEmpty())
        return c;
    // A flag that reads as no word leaves the whole configuration unread.
    c.valido = !l::algumBooleanoIlegivel(d, {"root_login", "allow_overwrite", "use_ipv6"});
    c.lido = d;
    c.server_name = l::texto(d, "server_name");
    c.port = numero(d, "port", 21);
    c.max_clients = numero(d, "max_clients", 10);
    c.max_instances = numero(d, "max_instances", 30);
    c.passive_ports_min = numero(d, "passive_ports_min", 0);
    c.passive_ports_max = numero(d, "passive_ports_max", 0);
    c.default_root = l::texto(d, "default_root").trimmed();
    if (c.default_root.isEmpty())
        c.default_root = QStringLiteral("~");
    c.root_login = servicos::lerFlag(d, "root_login", false);
    c.umask = l::texto(d, "umask");
    c.timeout_idle = numero(d, "timeout_idle", 0);
    c.timeout_no_transfer = numero(d, "timeout_no_transfer", 0);
    c.timeout_stalled = numero(d, "timeout_stalled", 0);
    c.masquerade_address = l::texto(d, "masquerade_address");
    c.allow_overwrite = servicos::lerFlag(d, "allow_overwrite", false);
    c.use_ipv6 = servicos::lerFlag(d, "use_ipv6", false);
    return c;
}

l::ListaLida<Conta> lerContas(const QJsonObject& dados)
{
    l::ListaLida<Conta> contas;
    l::ContagemDaLista contagem;
    for (const QJsonValue& v : l::elementosContados(dados, {"usuarios", "username"}, contagem)) {
        const QJsonObject o = v.toObject();
        Conta c;
        c.username = l::texto(o, "username");
        // An account is acted on by its name; a flag that reads as no word
        // leaves it unread.
        const bool legivel = !c.username.isEmpty() && !l::algumBooleanoIlegivel(o, {"is_zuna_ftp", "protegido"});
        contagem.contar(legivel);
        if (!legivel)
            continue;
        c.home = l::texto(o, "home");
        c.shell = l::texto(o, "shell");
        c.acessoSsh = !c.shell.contains(QLatin1String("nologin"));
        c.is_zuna_ftp = servicos::lerFlag(o, "is_zuna_ftp", false);
        c.protegido = servicos::lerFlag(o, "protegido", false);
        c.motivo = l::texto(o, "motivo");
        contas.append(c);
    }
    contas.ilegiveis = contagem.ilegiveis;
    return contas;
}

l::ListaLida<SessaoDeFtp> lerSessoes(const QJsonObject& dados)
{
    l::ListaLida<SessaoDeFtp> sessoes;
    l::ContagemDaLista contagem;
    for (const QJsonValue& v : l::elementosContados(dados, "sessoes", contagem)) {
        contagem.contar(v.isObject());
        if (!v.isObject())
            continue;
        const QJsonObject o = v.toObject();
        SessaoDeFtp s;
        s.pid = numero(o, "pid", 0);
        s.user = l::texto(o, "user");
        s.host = l::texto(o, "host");
        s.status = l::texto(o, "status");
        s.idle = l::texto(o, "idle");
        s.file = l::texto(o, "file");
        sessoes.append(s);
    }
    sessoes.ilegiveis = contagem.ilegiveis;
    return sessoes;
}

QStringList lerRegistros(const QJsonObject& dados)
{
    return l::textos(dados, "linhas");
}

void pedirConfiguracao(const QObject* contexto, AoLer<Configuracao> aoLer)
{
    pedirLeitura<Configuracao>(
        comando::montar(kProgramaFtp, QStringLiteral("config-ler")), contexto,
        [](const QJsonObject& dados, Configuracao& c) {
            c = lerConfiguracao(dados);
            return c.valido || dados.isEmpty();
        },
        std::move(aoLer));
}

void pedirContas(const QObject* contexto, AoLer<l::ListaLida<Conta>> aoLer)
{
    pedirLeituraEmSegundoPlano<l::ListaLida<Conta>>(
        comando::montar(kProgramaFtp, QStringLiteral("usuarios-listar")), contexto,
        [](const QJsonObject& dados, l::ListaLida<Conta>& contas) {
            contas = lerContas(dados);
            return !contas.nenhumLegivel();
        },
        std::move(aoLer));
}

void pedirSessoes(const QObject* contexto, AoLer<l::ListaLida<SessaoDeFtp>> aoLer)
{
    pedirLeituraEmSegundoPlano<l::ListaLida<SessaoDeFtp>>(
        comando::montar(kProgramaFtp, QStringLiteral("sessoes-listar")), contexto,
        [](const QJsonObject& dados, l::ListaLida<SessaoDeFtp>& sessoes) {
            sessoes = lerSessoes(dados);
            return !sessoes.nenhumLegivel();
        },
        std::move(aoLer));
}

void pedirRegistros(const QObject* contexto, const QString& tipo, int linhas, AoLer<QStringList> aoLer)
{
    const QJsonObject argumento{{QStringLiteral("tipo"), tipo}, {QStringLiteral("linhas"), linhas}};
    pedirLeituraEmSegundoPlano<QStringList>(
        comando::montar(kProgramaFtp, QStringLiteral("logs"), l::jsonCompacto(argumento)), contexto,
        [](const QJsonObject& dados, QStringList& lidas) {
            lidas = lerRegistros(dados);
            return true;
        },
        std::move(aoLer));
}

namespace {

QJsonObject montarObjetoDaConfiguracao(const Configuracao& c)
{
    const QString raiz = c.default_root.trimmed();
    return QJsonObject{
        {QStringLiteral("server_name"), c.server_name.trimmed()},
        {QStringLiteral("port"), c.port},
        {QStringLiteral("max_clients"), c.max_clients},
        {QStringLiteral("max_instances"), c.max_instances},
        {QStringLiteral("passive_ports_min"), c.passive_ports_min},
        {QStringLiteral("passive_ports_max"), c.passive_ports_max},
        {QStringLiteral("default_root"), raiz.isEmpty() ? QStringLiteral("~") : raiz},
        {QStringLiteral("root_login"), c.root_login},
        {QStringLiteral("umask"), c.umask.trimmed()},
        {QStringLiteral("timeout_idle"), c.timeout_idle},
        {QStringLiteral("timeout_no_transfer"), c.timeout_no_transfer},
        {QStringLiteral("timeout_stalled"), c.timeout_stalled},
        {QStringLiteral("masquerade_address"), c.masquerade_address.trimmed()},
        {QStringLiteral("allow_overwrite"), c.allow_overwrite},
        {QStringLiteral("use_ipv6"), c.use_ipv6},
    };
}

} // namespace

QJsonObject objetoDaConfiguracao(const Configuracao& c)
{
    return servicos::conservarIntocados(montarObjetoDaConfiguracao(c), c.lido,
                                        montarObjetoDaConfiguracao(lerConfiguracao(c.lido)));
}

bool configuracaoSemMudanca(const Configuracao& lida, const Configuracao& editada)
{
    return objetoDaConfiguracao(editada) == objetoDaConfiguracao(lida);
}

void salvarConfiguracao(const QObject* contexto, const Configuracao& c, AoAlterar aoAlterar)
{
    const Sessao::Mudanca oQue(QStringLiteral("Configuração do FTP gravada"));
    despachar(contexto, QStringLiteral("config-salvar"), objetoDaConfiguracao(c), std::move(aoAlterar),
              QStringLiteral("Configuração salva."));
}

void aplicar(const QObject* contexto, AoAlterar aoAlterar)
{
    const Sessao::Mudanca oQue(QStringLiteral("Configuração do FTP aplicada"));
    despachar(contexto, QStringLiteral("aplicar"), {}, std::move(aoAlterar), QStringLiteral("Configuração aplicada."));
}

void reescreverConfiguracao(const QObject* contexto, AoAlterar aoAlterar)
{
    const Sessao::Mudanca oQue(QStringLiteral("Configuração do FTP reescrita"));
    despachar(contexto, QStringLiteral("setup"), {}, std::move(aoAlterar), QStringLiteral("Configuração reescrita."));
}

void adicionarConta(const QObject* contexto, const QString& nome, const QString& senha, AoAlterar aoAlterar)
{
    const Sessao::Mudanca oQue(QStringLiteral("Conta FTP %1 criada").arg(nome.trimmed()));
    despacharComSenha(contexto, QStringLiteral("usuario-adicionar"),
                      {{QStringLiteral("username"), nome.trimmed()}, {QStringLiteral("password"), senha}},
                      std::move(aoAlterar), QStringLiteral("Conta criada."));
}

bool contaNaLista(const QList<Conta>& contas, const QString& nome)
{
    return std::any_of(contas.cbegin(), contas.cend(),
                       [&nome](const Conta& c) { return c.username == nome.trimmed(); });
}

void removerConta(const QObject* contexto, const QString& nome, AoAlterar aoAlterar)
{
    const Sessao::Mudanca oQue(QStringLiteral("Conta FTP %1 removida").arg(nome.trimmed()));
    despachar(contexto, QStringLiteral("usuario-remover"), {{QStringLiteral("username"), nome.trimmed()}},
              std::move(aoAlterar), QStringLiteral("Conta removida."));
}

void alternarAcessoSsh(const QObject* contexto, const QString& nome, bool liberar, AoAlterar aoAlterar)
{
    const Sessao::Mudanca oQue((liberar ? QStringLiteral("Acesso SSH da conta FTP %1 liberado")
                                        : QStringLiteral("Acesso SSH da conta FTP %1 retirado"))
                                   .arg(nome.trimmed()));
    despachar(contexto, QStringLiteral("usuario-alternar"),
              {{QStringLiteral("username"), nome.trimmed()}, {QStringLiteral("enabled"), liberar}},
              std::move(aoAlterar),
              liberar ? QStringLiteral("Acesso SSH liberado para esta conta.")
                      : QStringLiteral("Acesso SSH removido: a conta volta a ser só FTP."));
}

void trocarSenha(const QObject* contexto, const QString& nome, const QString& senha, AoAlterar aoAlterar)
{
    const Sessao::Mudanca oQue(QStringLiteral("Senha da conta FTP %1 trocada").arg(nome.trimmed()));
    despacharComSenha(contexto, QStringLiteral("usuario-senha"),
                      {{QStringLiteral("username"), nome.trimmed()}, {QStringLiteral("password"), senha}},
                      std::move(aoAlterar), QStringLiteral("Senha trocada."));
}

void derrubarSessao(const QObject* contexto, int pid, AoAlterar aoAlterar)
{
    const Sessao::Mudanca oQue(QStringLiteral("Sessão FTP do processo %1 derrubada").arg(QString::number(pid)));
    despachar(contexto, QStringLiteral("sessao-derrubar"), {{QStringLiteral("pid"), pid}}, std::move(aoAlterar),
              QStringLiteral("Sessão derrubada."));
}

QString validarNomeDaConta(const QString& nome)
{
    const QString n = nome.trimmed();
    if (n.isEmpty())
        return QStringLiteral("Informe o nome da conta.");
    for (const QChar c : n)
        if (!letraDigitoOu(c, "_-"))
            return QStringLiteral("O nome da conta só aceita letras, números, _ e -. Encontrei \"%1\".").arg(c);
    return QString();
}

QString validarSenha(const QString& senha)
{
    if (senha.isEmpty())
        return QStringLiteral("Informe a senha.");
    for (const QChar c : senha)
        if (c.unicode() < 32 || c.unicode() == 127)
            return QStringLiteral("A senha tem um caractere de controle que não serve.");
    return QString();
}

QString validarPorta(const QString& texto)
{
    int n = 0;
    if (!lerInteiro(texto, &n) || n < 1 || n > 65535)
        return QStringLiteral("A porta vai de 1 a 65535.");
    return QString();
}

QString validarUmask(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return QString();
    if (t.size() != 3 && t.size() != 4)
        return QStringLiteral("A máscara tem 3 ou 4 dígitos (por exemplo 022).");
    for (const QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('7'))
            return QStringLiteral("Cada dígito da máscara vai de 0 a 7.");
    return QString();
}

QString validarPastaRaiz(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return QStringLiteral("Informe a pasta — use ~ para prender cada conta na casa dela.");
    if (t.size() > 200)
        return QStringLiteral("O caminho é longo demais.");
    for (const QChar c : t)
        if (!letraDigitoOu(c, "./-_~"))
            return QStringLiteral("Use ~ ou um caminho com letras, números, ponto, barra, traço e sublinhado.");
    if (t != QLatin1String("~") && !t.startsWith(QLatin1Char('/')) && !t.startsWith(QLatin1String("~/")))
        return QStringLiteral("O caminho precisa começar com / (ou ser ~, a casa de cada conta).");
    return QString();
}

bool sobeAcimaDaCasa(const QString& raiz)
{
    const QString t = raiz.trimmed();
    if (!t.startsWith(QLatin1String("~/")))
        return false;
    const QString resto = servicos::resolverCaminho(t.mid(2));
    return resto == QLatin1String("..") || resto.startsWith(QLatin1String("../"));
}

QString validarQuantidade(const QString& texto, const QString& rotulo)
{
    int n = 0;
    if (!lerInteiro(texto, &n) || n < 1 || n > 10000)
        return QStringLiteral("%1: use um número de 1 a 10000.").arg(rotulo);
    return QString();
}

QString validarTempo(const QString& texto)
{
    if (texto.trimmed().isEmpty())
        return QString();
    int n = 0;
    if (!lerInteiro(texto, &n) || n < 0 || n > 86400)
        return QStringLiteral("O tempo vai de 0 (sem limite) a 86400 segundos.");
    return QString();
}

QString validarFaixaPassiva(const QString& inicio, const QString& fim)
{
    const bool semInicio = inicio.trimmed().isEmpty();
    const bool semFim = fim.trimmed().isEmpty();
    if (semInicio && semFim)
        return QString();
    if (semInicio || semFim)
        return QStringLiteral("Informe as duas pontas da faixa, ou deixe as duas vazias.");
    QString erro = validarPorta(inicio);
    if (!erro.isEmpty())
        return QStringLiteral("Porta inicial: %1").arg(erro);
    erro = validarPorta(fim);
    if (!erro.isEmpty())
        return QStringLiteral("Porta final: %1").arg(erro);
    int a = 0;
    int b = 0;
    lerInteiro(inicio, &a);
    lerInteiro(fim, &b);
    if (b < a)
        return QStringLiteral("A porta final (%1) vem antes da inicial (%2).")
            .arg(QString::number(b), QString::number(a));
    if (b - a + 1 < 50)
        return QStringLiteral("A faixa tem só %1 porta(s). Cada arquivo em transferência ocupa uma, e elas demoram a "
                              "ser liberadas — deixe pelo menos 50.")
            .arg(b - a + 1);
    if (a < 1024)
        return QStringLiteral("Use portas acima de 1024: abaixo disso são as dos serviços do sistema.");
    return QString();
}

QString dicaDeFirewall(const Configuracao& c)
{
    if (c.passive_ports_min <= 0 || c.passive_ports_max <= 0)
        return QStringLiteral(
            "Sem faixa de portas declarada, o servidor escolhe uma porta alta qualquer para cada "
            "transferência. Se houver firewall entre o cliente e este equipamento, o download trava — "
            "o cliente conecta, entra, lista a pasta e para na hora de baixar.");
    return QStringLiteral("Libere no firewall as portas %1 a %2 (TCP), além da porta %3. Sem isso o cliente conecta, "
                          "entra, lista a pasta e trava ao baixar.")
        .arg(QString::number(c.passive_ports_min), QString::number(c.passive_ports_max), QString::number(c.port));
}

} // namespace zuna::dominio::ftp
