#include "core/Comando.h"
#include "core/Leitores.h"
#include "core/Leitura.h"
#include "core/Preservacao.h"
#include "databases/Bancos.h"
#include "databases/PedidosDeBanco.h"

#include <QJsonValue>

#include <cmath>
#include <limits>

namespace zuna::dominio::bancos {

namespace {

// A JSON number that is a whole value within 32 bits.
bool inteiroDe32Bits(const QJsonValue& v, int* saida)
{
    if (!v.isDouble())
        return false;
    const double d = v.toDouble();
    if (!std::isfinite(d) || d != std::trunc(d) || d < std::numeric_limits<int>::min()
        || d > std::numeric_limits<int>::max())
        return false;
    *saida = int(d);
    return true;
}

// The trimmed text as a base-10 integer within 32 bits.
bool lerInteiroDeTexto(const QString& texto, int* saida)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok, 10);
    if (ok)
        *saida = n;
    return ok;
}

VariavelDoServidor numeroDoCatalogo(const char* chave, const char* rotulo, int minimo, int maximo, const char* padrao,
                                    const char* dica = "")
{
    VariavelDoServidor v;
    v.chave = QString::fromUtf8(chave);
    v.rotulo = QString::fromUtf8(rotulo);
    v.tipo = Numero;
    v.minimo = minimo;
    v.maximo = maximo;
    v.padrao = QString::fromUtf8(padrao);
    v.dica = QString::fromUtf8(dica);
    return v;
}

VariavelDoServidor escolhaDoCatalogo(const char* chave, const char* rotulo, const char* padrao, const char* dica,
                                     OpcoesDeTexto opcoes)
{
    VariavelDoServidor v;
    v.chave = QString::fromUtf8(chave);
    v.rotulo = QString::fromUtf8(rotulo);
    v.tipo = Escolha;
    v.padrao = QString::fromUtf8(padrao);
    v.dica = QString::fromUtf8(dica);
    v.opcoes = std::move(opcoes);
    return v;
}

VariavelDoServidor outraDoCatalogo(const char* chave, const char* rotulo, TipoDeVariavel tipo, const char* padrao,
                                   const char* dica)
{
    VariavelDoServidor v;
    v.chave = QString::fromUtf8(chave);
    v.rotulo = QString::fromUtf8(rotulo);
    v.tipo = tipo;
    v.padrao = QString::fromUtf8(padrao);
    v.dica = QString::fromUtf8(dica);
    return v;
}

std::pair<QString, QString> opcaoDoCatalogo(const char* valor, const char* rotulo)
{
    return {QString::fromUtf8(valor), QString::fromUtf8(rotulo)};
}

bool abertoParaTodos(const QString& peca)
{
    return peca == QLatin1String("0.0.0.0") || peca == QLatin1String("::") || peca == QLatin1String("*");
}

const char* const kAbrirNoFirewall = "Abrir para a rede exige fechar a porta no firewall.";
const char* const kGrandeDemais = "Grande demais e o banco não sobe mais.";

} // namespace

Conexao Conexao::doJson(const QJsonObject& dados)
{
    Conexao c;
    c.valido = !dados.isEmpty();
    c.host = leitura::texto(dados, "host");
    c.porta = inteiroTolerante(leitura::valor(dados, "port")).value_or(0);
    c.usuarioAdmin = leitura::texto(dados, "admin_user");
    c.ssl = booleanoTolerante(leitura::valor(dados, "ssl")).value_or(false);
    c.pastaDosBancos = leitura::texto(dados, "db_path");
    // "admin_pass" is left where it came from: the client neither keeps nor
    // shows the stored password.
    c.lido = dados;
    c.lido.remove(QStringLiteral("admin_pass"));
    return c;
}

Variaveis Variaveis::doJson(const QJsonObject& dados)
{
    Variaveis v;
    v.valido = !dados.isEmpty();
    v.valores = dados;
    return v;
}

QList<VariavelDoServidor> catalogoDeVariaveis(Motor motor)
{
    if (motor == PostgreSQL)
        return {
            escolhaDoCatalogo(
                "listen_addresses", "Quem alcança o banco", "localhost", kAbrirNoFirewall,
                {opcaoDoCatalogo("localhost", "só este equipamento"), opcaoDoCatalogo("*", "qualquer máquina (*)")}),
            numeroDoCatalogo("max_connections", "Máximo de conexões", 1, 100000, "100"),
            numeroDoCatalogo("shared_buffers", "Memória compartilhada (MB)", 1, 1048576, "128", kGrandeDemais),
            numeroDoCatalogo("work_mem", "Memória por operação (MB)", 1, 1048576, "4",
                             "Vale por consulta: multiplique pelas conexões."),
            numeroDoCatalogo("maintenance_work_mem", "Memória de manutenção (MB)", 1, 1048576, "64"),
            numeroDoCatalogo("effective_cache_size", "Cache estimado do sistema (MB)", 1, 1048576, "512",
                             "Só uma estimativa para o planejador — não reserva memória."),
            numeroDoCatalogo("wal_buffers", "Buffers de WAL (MB)", -1, 1048576, "4", "-1 deixa o servidor calcular."),
            escolhaDoCatalogo("log_statement", "Registrar comandos", "none", "\"todos\" enche o disco depressa.",
                              {opcaoDoCatalogo("none", "nenhum"), opcaoDoCatalogo("ddl", "só os que mudam estrutura"),
                               opcaoDoCatalogo("mod", "os que mudam dados e estrutura"),
                               opcaoDoCatalogo("all", "todos")}),
            numeroDoCatalogo("log_min_duration_statement", "Registrar acima de (ms)", -1, 86400000, "-1",
                             "-1 desliga. Zero registra todas."),
        };
    if (motor == Firebird)
        return {
            escolhaDoCatalogo("ServerMode", "Modo do servidor", "Super", "Mudar exige reiniciar o serviço.",
                              {opcaoDoCatalogo("Super", "Super (um processo, cache comum)"),
                               opcaoDoCatalogo("SuperClassic", "SuperClassic"),
                               opcaoDoCatalogo("Classic", "Classic (um processo por conexão)")}),
            numeroDoCatalogo("MaxConnections", "Máximo de conexões", 1, 100000, "256"),
            numeroDoCatalogo("DefaultDbCachePages", "Páginas de cache", 100, 10000000, "2048",
                             "O binário não aceita menos de 100."),
            numeroDoCatalogo("TempBlockSize", "Bloco temporário (bytes)", 65536, 1073741824, "1048576",
                             "O binário não aceita menos de 65536."),
            escolhaDoCatalogo("WireCrypt", "Cifrar a conversa na rede", "Enabled",
                              "Desligado, senha e dados andam em texto claro pela rede.",
                              {opcaoDoCatalogo("Enabled", "quando o cliente aceitar"),
                               opcaoDoCatalogo("Required", "sempre (recusa quem não cifra)"),
                               opcaoDoCatalogo("Disabled", "nunca")}),
            outraDoCatalogo("AuthServer", "Autenticação aceita", Texto, "Srp256",
                            "Lista separada por vírgula, ex.: Srp256. Só letras, números, _ e ,"),
            numeroDoCatalogo("RemoteServicePort", "Porta do serviço", 1, 65535, "3050"),
        };
    return {
        escolhaDoCatalogo("bind_address", "Quem alcança o banco", "127.0.0.1", kAbrirNoFirewall,
                          {opcaoDoCatalogo("127.0.0.1", "só este equipamento (127.0.0.1)"),
                           opcaoDoCatalogo("0.0.0.0", "outras máquinas também (0.0.0.0)")}),
        numeroDoCatalogo("max_connections", "Máximo de conexões", 1, 100000, "151"),
        numeroDoCatalogo("max_allowed_packet", "Pacote máximo (MB)", 1, 1024, "16"),
        numeroDoCatalogo("innodb_buffer_pool_size", "Memória para dados (MB)", 1, 1048576, "128", kGrandeDemais),
        numeroDoCatalogo("key_buffer_size", "Memória de índice (MB)", 1, 1048576, "8"),
        numeroDoCatalogo("tmp_table_size", "Tabela temporária (MB)", 1, 1048576, "16"),
        numeroDoCatalogo("table_open_cache", "Tabelas abertas", 1, 1000000, "2000"),
        numeroDoCatalogo("thread_cache_size", "Cache de conexões", 0, 100000, "8"),
        numeroDoCatalogo("sort_buffer_size", "Ordenação (KB)", 1, 1048576, "256"),
        escolhaDoCatalogo("query_cache_type", "Cache de consultas", "OFF", "",
                          {opcaoDoCatalogo("OFF", "desligado"), opcaoDoCatalogo("ON", "ligado"),
                           opcaoDoCatalogo("DEMAND", "só quando a consulta pedir")}),
        numeroDoCatalogo("query_cache_size", "Cache de consultas (MB)", 0, 1048576, "0"),
        outraDoCatalogo("general_log", "Registrar TODA consulta", LigaDesliga, "",
                        "Enche o disco depressa — é para achar problema, não para deixar ligado."),
        outraDoCatalogo("slow_query_log", "Registrar as consultas lentas", LigaDesliga, "", ""),
        numeroDoCatalogo("long_query_time", "Lenta a partir de (s)", 0, 86400, "10", "Zero registra todas."),
    };
}

QString chaveDeAcesso(Motor motor)
{
    if (motor == Firebird)
        return QString();
    if (motor == PostgreSQL)
        return QStringLiteral("listen_addresses");
    return QStringLiteral("bind_address");
}

bool ehEnderecoLocal(const QString& texto)
{
    const QString t = texto.trimmed().toLower();
    if (t.isEmpty())
        return false;
    return t == QLatin1String("::1") || t == QLatin1String("localhost") || t == QLatin1String("[::1]")
        || t.startsWith(QLatin1String("127."));
}

int alcanceDoBanco(Motor motor, const QString& valor)
{
    if (motor == Firebird)
        return 2;
    const QString v = valor.trimmed();
    const QStringList pecas = v.split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (motor == PostgreSQL) {
        if (v.isEmpty())
            return 0;
        if (pecas.isEmpty())
            return 1;
        bool todasLocais = true;
        for (const QString& p : pecas) {
            const QString peca = p.trimmed();
            if (abertoParaTodos(peca))
                return 1;
            if (!ehEnderecoLocal(peca))
                todasLocais = false;
        }
        return todasLocais ? 0 : 1;
    }
    if (v.isEmpty())
        return 2;
    if (abertoParaTodos(v))
        return 1;
    if (pecas.isEmpty())
        return 1;
    for (const QString& p : pecas)
        if (!ehEnderecoLocal(p))
            return 1;
    return 0;
}

QString valorEmTexto(const Variaveis& variaveis, const QString& chave)
{
    const QJsonValue v = variaveis.valores.value(chave);
    if (v.isString())
        return v.toString();
    // A number is shown whole, however large (5000000000, 2.5).
    if (v.isDouble())
        return leitura::textoOuNumero(variaveis.valores, chave.toLatin1().constData());
    if (v.isBool())
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    return QString();
}

int valorInteiro(const Variaveis& variaveis, const QString& chave, int padrao)
{
    const QJsonValue v = variaveis.valores.value(chave);
    if (v.isDouble()) {
        int n = 0;
        return inteiroDe32Bits(v, &n) ? n : 0;
    }
    int n = 0;
    if (v.isString() && lerInteiroDeTexto(v.toString(), &n))
        return n;
    return padrao;
}

bool valorLigado(const Variaveis& variaveis, const QString& chave)
{
    return booleanoTolerante(variaveis.valores.value(chave)).value_or(false);
}

Variaveis lerVariaveis(const QJsonObject& dados, Motor motor)
{
    Variaveis v = Variaveis::doJson(dados);
    // A switch that reads as no word leaves the variables unread: it is never
    // shown (and saved back) as off.
    for (const VariavelDoServidor& variavel : catalogoDeVariaveis(motor))
        if (variavel.tipo == LigaDesliga && leitura::booleanoIlegivel(dados, variavel.chave.toLatin1().constData()))
            v.valido = false;
    return v;
}

QString validarEnderecoDoBanco(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return QStringLiteral("Informe o endereço do banco.");
    for (const QChar c : t) {
        const char16_t u = c.unicode();
        const bool aceito = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9')
            || u == u'.' || u == u'-' || u == u'_';
        if (!aceito)
            return QStringLiteral("O endereço só aceita letras, números, ponto, traço e _.");
    }
    return QString();
}

QString validarPorta(const QString& texto)
{
    int n = 0;
    if (!lerInteiroDeTexto(texto, &n) || n < 1 || n > 65535)
        return QStringLiteral("A porta vai de 1 a 65535.");
    return QString();
}

QString validarFaixa(const QString& texto, const QString& rotulo, int minimo, int maximo)
{
    int n = 0;
    if (!lerInteiroDeTexto(texto, &n) || n < minimo || n > maximo)
        return QStringLiteral("%1: use um número de %2 a %3.")
            .arg(rotulo, QString::number(minimo), QString::number(maximo));
    return QString();
}

QString validarPastaDoFirebird(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return QStringLiteral("Informe a pasta onde ficam os bancos do Firebird.");
    for (const QChar c : t)
        if (QStringView(u";&|`$").contains(c))
            return QStringLiteral("A pasta dos bancos não pode conter ; & | ` ou $.");
    if (temSubidaDePasta(t))
        return QStringLiteral("A pasta dos bancos não pode ter \"..\" no caminho.");
    return QString();
}

bool temSubidaDePasta(const QString& caminho)
{
    return caminho.split(QLatin1Char('/')).contains(QLatin1String(".."));
}

namespace {

QJsonObject montarDocumentoDeConexao(Motor motor, const Conexao& conexao)
{
    QJsonObject o{
        {QStringLiteral("host"), conexao.host.trimmed()},
        {QStringLiteral("port"), conexao.porta},
        {QStringLiteral("admin_user"), conexao.usuarioAdmin.trimmed()},
        {QStringLiteral("ssl"), conexao.ssl},
    };
    if (!conexao.senhaAdmin.isEmpty())
        o.insert(QStringLiteral("admin_pass"), conexao.senhaAdmin);
    if (motor == Firebird)
        o.insert(QStringLiteral("db_path"), conexao.pastaDosBancos.trimmed());
    return o;
}

} // namespace

QJsonObject documentoDeConexao(Motor motor, const Conexao& conexao)
{
    QJsonObject o = montarDocumentoDeConexao(motor, conexao);
    if (conexao.lido.isEmpty())
        return o;
    o = preservarNaoEntendidos(o, conexao.lido, montarDocumentoDeConexao(motor, Conexao::doJson(conexao.lido)));
    if (conexao.porta == 0 && !conexao.lido.contains(QLatin1String("port")))
        o.remove(QStringLiteral("port"));
    return o;
}

void pedirConexao(const QObject* contexto, Motor motor, AoLer<Conexao> aoLer)
{
    detalhe::consultar<Conexao>(contexto, motor, QStringLiteral("config-ler"), QString(), &Conexao::doJson,
                                std::move(aoLer));
}

void salvarConexao(const QObject* contexto, Motor motor, const Conexao& conexao, AoAlterar aoAlterar)
{
    const Sessao::Mudanca oQue(QStringLiteral("Conexão do %1 gravada").arg(nomeDoServidor(motor)));
    detalhe::despacharComSenha(
        contexto, comando::montarComEntrada(caminhoDaFerramenta(motor), QStringLiteral("config-salvar")),
        detalhe::textoJson(documentoDeConexao(motor, conexao)), std::move(aoAlterar), QStringLiteral("Conexão salva."));
}

void pedirVariaveis(const QObject* contexto, Motor motor, AoLer<Variaveis> aoLer)
{
    const QString verbo = motor == Firebird ? QStringLiteral("server-ler") : QStringLiteral("servidor-ler");
    pedirLeitura<Variaveis>(
        comando::montar(caminhoDaFerramenta(motor), verbo), contexto,
        [motor](const QJsonObject& dados, Variaveis& v) {
            v = lerVariaveis(dados, motor);
            return v.valido || dados.isEmpty();
        },
        std::move(aoLer), QStringLiteral("Não consegui ler as variáveis do servidor."));
}

void salvarVariaveis(const QObject* contexto, Motor motor, const Variaveis& variaveis, AoAlterar aoAlterar)
{
    const Sessao::Mudanca oQue(QStringLiteral("Variáveis do %1 gravadas").arg(nomeDoServidor(motor)));
    const QString verbo = motor == Firebird ? QStringLiteral("server-salvar") : QStringLiteral("servidor-salvar");
    detalhe::despachar(contexto, motor, verbo, variaveis.valores, std::move(aoAlterar),
                       QStringLiteral("Variáveis salvas. Reinicie o banco para valerem."));
}

} // namespace zuna::dominio::bancos
