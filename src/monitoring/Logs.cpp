#include "monitoring/Logs.h"

#include "core/Leitores.h"
#include "core/Leitura.h"

#include <QJsonArray>
#include <QJsonValue>

#include <algorithm>

namespace zuna::dominio::logs {

namespace {

const QString kSistema = QStringLiteral("sistema");

namespace le = zuna::dominio::leitura;

bool ehEspacoOuTab(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

} // namespace

// ---- records ------------------------------------------------------------------

Novidades Novidades::doJson(const QJsonObject& dados)
{
    Novidades n;
    const QJsonValue lista = le::valorDeLista(dados, "entries");
    if (lista.isArray()) {
        for (const QJsonValue& v : lista.toArray())
            n.entradas.append(lerEntrada(v.toObject()));
    }
    n.cursor = le::inteiro(dados, "cursor");
    n.arquivado = le::booleano(dados, "rotated");
    return n;
}

Configuracao Configuracao::doJson(const QJsonObject& dados)
{
    Configuracao c;
    c.valida = le::contem(dados, "max_mb");
    if (!c.valida)
        return c;
    // Numbers an appliance may have stored as text ("50") read as numbers.
    const QJsonValue lido = le::valor(dados, "max_mb");
    const std::optional<int> maxMb = inteiroTolerante(lido);
    c.maxMbEntendido = maxMb.has_value();
    c.maxMb = maxMb.value_or(0);
    if (maxMb)
        c.maxMbComoLido = QString::number(*maxMb);
    else if (lido.isString())
        c.maxMbComoLido = lido.toString();
    else if (lido.isDouble())
        c.maxMbComoLido = QString::number(lido.toDouble(), 'g', 17);
    const std::optional<int> minimo = inteiroTolerante(le::valor(dados, "min"));
    const std::optional<int> maximo = inteiroTolerante(le::valor(dados, "max"));
    c.temMinimo = minimo.has_value();
    c.minimo = minimo.value_or(0);
    c.temMaximo = maximo.has_value();
    c.maximo = maximo.value_or(0);
    return c;
}

void Acompanhamento::recomecar(const QString& novaFonte)
{
    fonte = novaFonte;
    cursores.clear();
    ++geracao;
}

void Acompanhamento::invalidar()
{
    ++geracao;
}

int Acompanhamento::sair()
{
    if (geracao == pendente)
        return -1;
    pendente = geracao;
    return geracao;
}

bool Acompanhamento::chegou(int g, const NovidadesDaFonte& novidades)
{
    if (pendente == g)
        pendente = -1;
    if (g != geracao)
        return false;
    cursores = novidades.cursores;
    return true;
}

// ---- pure helpers ---------------------------------------------------------------

const QList<std::pair<QString, QString>>& logsConhecidos()
{
    static const QList<std::pair<QString, QString>> tabela{
        {QStringLiteral("messages"), QStringLiteral("/var/log/messages")},
        {QStringLiteral("security"), QStringLiteral("/var/log/security")},
        {QStringLiteral("auth"), QStringLiteral("/var/log/auth.log")},
        {QStringLiteral("cron"), QStringLiteral("/var/log/cron")},
        {QStringLiteral("maillog"), QStringLiteral("/var/log/maillog")},
        {QStringLiteral("apache_acesso"), QStringLiteral("/var/log/httpd-access.log")},
        {QStringLiteral("apache_erro"), QStringLiteral("/var/log/httpd-error.log")},
        {QStringLiteral("ipsec"), QStringLiteral("/var/log/charon.log")},
        {QStringLiteral("l2tp"), QStringLiteral("/var/log/mpd5_l2tp.log")},
        {QStringLiteral("pppoe"), QStringLiteral("/var/log/mpd5_pppoe.log")},
        {QStringLiteral("samba"), QStringLiteral("/var/log/samba4/log.smbd")},
        {QStringLiteral("firebird"), QStringLiteral("/var/log/firebird/firebird.log")},
    };
    return tabela;
}

bool ehFonteSistema(const QString& fonte)
{
    return fonte == kSistema;
}

QStringList logsDaFonte(const QString& fonte)
{
    if (fonte.isEmpty())
        return {};
    if (ehFonteSistema(fonte))
        return {QStringLiteral("l2tp"), QStringLiteral("pppoe"), QStringLiteral("security"),
                QStringLiteral("messages")};
    return {fonte};
}

bool ehLogOpcional(const QString& fonte, const QString& log)
{
    return ehFonteSistema(fonte) && (log == QLatin1String("l2tp") || log == QLatin1String("pppoe"));
}

int nivelDaGravidade(const QString& gravidade)
{
    const QString g = gravidade.trimmed().toLower();
    if (g.startsWith(QLatin1String("crit")) || g.startsWith(QLatin1String("err")))
        return 2;
    if (g.startsWith(QLatin1String("warn")) || g.startsWith(QLatin1String("avis")))
        return 1;
    return 0;
}

QString registroDoCaminho(const QString& caminho, const QList<Arquivo>& arquivos)
{
    if (caminho.isEmpty())
        return {};
    for (const Arquivo& a : arquivos) {
        if (a.caminho == caminho)
            return a.nome;
    }
    for (const auto& [nome, caminhoConhecido] : logsConhecidos()) {
        if (caminhoConhecido == caminho)
            return nome;
    }
    const qsizetype barra = caminho.lastIndexOf(QLatin1Char('/'));
    return barra < 0 ? caminho : caminho.mid(barra + 1);
}

Entrada lerEntrada(const QJsonObject& objeto)
{
    Entrada e;
    e.quando = le::texto(objeto, "ts");
    e.assunto = le::texto(objeto, "topic");
    e.gravidade = le::texto(objeto, "severity");
    e.mensagem = le::texto(objeto, "msg");
    e.fonte = le::texto(objeto, "source");
    return e;
}

namespace {

bool temTexto(const QJsonObject& o, QLatin1StringView chave)
{
    const QJsonValue v = o.value(chave);
    return v.isString() && !v.toString().isEmpty();
}

} // namespace

Linhas lerLinhas(const QJsonArray& lista, qsizetype limite)
{
    Linhas r;
    const qsizetype n = lista.size();
    qsizetype i = n;
    // The newest lines first, from the end, until `limite` are kept...
    while (i > 0 && r.entradas.size() < limite) {
        Entrada e = lerEntrada(lista.at(--i).toObject());
        if (e.quando.isEmpty() && e.mensagem.isEmpty())
            continue;
        r.entradas.append(std::move(e));
    }
    std::reverse(r.entradas.begin(), r.entradas.end());
    r.total = r.entradas.size();
    // ...then the older ones are only counted.
    while (i > 0) {
        const QJsonObject o = lista.at(--i).toObject();
        if (temTexto(o, QLatin1StringView("ts")) || temTexto(o, QLatin1StringView("msg")))
            ++r.total;
    }
    return r;
}

void separarSyslog(const QString& texto, QString& quando, QString& mensagem)
{
    quando.clear();
    mensagem = texto;
    const qsizetype n = texto.size();
    if (n < 16)
        return;
    const char16_t primeiro = texto.at(0).unicode();
    const bool letra = (primeiro >= u'A' && primeiro <= u'Z') || (primeiro >= u'a' && primeiro <= u'z');
    if (!letra || texto.at(3) != QLatin1Char(' ') || texto.at(6) != QLatin1Char(' '))
        return;
    qsizetype i = 15;
    while (i < n && ehEspacoOuTab(texto.at(i)))
        ++i;
    qsizetype j = i;
    while (j < n && !ehEspacoOuTab(texto.at(j)))
        ++j;
    qsizetype k = j;
    while (k < n && ehEspacoOuTab(texto.at(k)))
        ++k;
    if (i >= n || k >= n)
        return;
    quando = texto.left(15);
    mensagem = texto.mid(k);
}

QList<Entrada> resultadosDaBusca(const QJsonObject& dados, const QList<Arquivo>& arquivos)
{
    QList<Entrada> saida;
    for (const QJsonValue& v : le::lista(dados, "resultados")) {
        const QJsonObject o = v.toObject();
        const QString texto = le::texto(o, "texto");
        const QString arquivo = le::texto(o, "arquivo");
        if (texto.isEmpty() && arquivo.isEmpty())
            continue;
        Entrada e;
        if (!texto.isEmpty())
            separarSyslog(texto, e.quando, e.mensagem);
        e.fonte = registroDoCaminho(arquivo, arquivos);
        e.linha = le::inteiro(o, "linha");
        saida.append(std::move(e));
    }
    return saida;
}

NovidadesDaFonte juntarNovidadesDaFonte(const QString& fonte, const QMap<QString, int>& cursores,
                                        const QList<RespostaDeLog>& respostas)
{
    NovidadesDaFonte r;
    r.cursores = cursores;
    QStringList falhas;
    for (const QString& log : logsDaFonte(fonte)) {
        const RespostaDeLog* achada = nullptr;
        for (const RespostaDeLog& resp : respostas) {
            if (resp.log == log) {
                achada = &resp;
                break;
            }
        }
        const bool opcional = ehLogOpcional(fonte, log);
        if (achada && achada->ok) {
            if (!opcional)
                r.algumRespondeu = true;
            for (Entrada e : achada->novidades.entradas) {
                if (e.fonte.isEmpty())
                    e.fonte = log;
                r.entradas.append(std::move(e));
            }
            r.cursores.insert(log, achada->novidades.cursor);
            if (achada->novidades.arquivado)
                r.arquivados.append(log);
            continue;
        }
        if (opcional)
            continue;
        const QString erro =
            (achada && !achada->erro.isEmpty()) ? achada->erro : QStringLiteral("sem resposta do equipamento");
        falhas.append(QStringLiteral("%1: %2").arg(log, erro));
    }
    r.erro = falhas.join(QStringLiteral("; "));
    return r;
}

QString textoJson(const QJsonObject& objeto)
{
    return le::jsonCompacto(objeto);
}

QString erroDeNomeDeCopia(const QString& nome)
{
    const QString n = nome.trimmed();
    if (n.isEmpty())
        return QStringLiteral("Dê um nome para a cópia.");
    if (n.size() > 64)
        return QStringLiteral("O nome passa de 64 caracteres.");
    if (n.contains(QLatin1Char('/')) || n.contains(QLatin1Char('\\')))
        return QStringLiteral("O nome não pode ter barras.");
    if (n.contains(QLatin1String("..")))
        return QStringLiteral("O nome não pode ter \"..\".");
    for (const char32_t c : n.toUcs4()) {
        if (c == U'.' || c == U'-' || c == U'_')
            continue;
        if (!QChar::isLetterOrNumber(c))
            return QStringLiteral("Use só letras, números, ponto, hífen ou sublinhado.");
    }
    return {};
}

QStringList logsQueOLimparApaga(const QString& fonte)
{
    if (fonte.isEmpty())
        return {};
    if (ehFonteSistema(fonte))
        return {QStringLiteral("security"), QStringLiteral("messages")};
    return {fonte};
}

Arquivo lerArquivo(const QJsonObject& o)
{
    Arquivo a;
    a.nome = le::texto(o, "nome");
    a.caminho = le::texto(o, "path");
    a.existe = le::booleano(o, "existe");
    a.legivel = le::booleano(o, "legivel");
    a.linhas = le::inteiroLongo(o, "linhas");
    return a;
}

bool lerArquivos(const QJsonObject& dados, le::ListaLida<Arquivo>& lista)
{
    return le::lerLista(
        dados, "logs", &lerArquivo,
        [](const Arquivo& a, const QJsonObject& o) {
            return !a.nome.isEmpty() && !le::algumBooleanoIlegivel(o, {"existe", "legivel"});
        },
        lista);
}

Copia lerCopia(const QJsonObject& o)
{
    Copia c;
    c.arquivo = le::texto(o, "arquivo");
    c.data = le::texto(o, "data");
    c.bytes = le::inteiroLongo(o, "bytes");
    c.linhas = le::inteiroLongo(o, "linhas");
    return c;
}

bool lerCopias(const QJsonObject& dados, le::ListaLida<Copia>& lista)
{
    return le::lerLista(
        dados, "salvos", &lerCopia, [](const Copia& c) { return !c.arquivo.isEmpty(); }, lista);
}

} // namespace zuna::dominio::logs
