#include "tools/Ferramentas.h"

#include "core/Comando.h"
#include "core/Formatos.h"
#include "core/Leitores.h"
#include "core/Leitura.h"
#include "core/Pedidos.h"
#include "core/Sessao.h"

#include <QHostAddress>
#include <QJsonArray>

#include <algorithm>
#include <atomic>
#include <climits>

namespace zuna::dominio::ferramentas {

namespace le = leitura;

namespace {

const QString kIpScan = QStringLiteral("/opt/zuna/bin/IPScan");

// The example a destination message shows, and the one a domain message shows.
const QString kExemploDeNome = QStringLiteral("servidor.local");
const QString kExemploDeDominio = QStringLiteral("exemplo.com.br");

std::atomic<int> msPorSegundo{1000};

// The objects of an array, in order; the elements that are no object are
// counted in `ilegiveis`.
QList<QJsonObject> elementos(const QJsonObject& o, const char* chave, qsizetype& ilegiveis)
{
    le::ContagemDaLista contagem;
    const QList<QJsonObject> saida = le::objetos(
        o, chave, [](const QJsonObject& e) { return e; }, nullptr, le::ForaDeObjeto::Pular, &contagem);
    ilegiveis = contagem.ilegiveis;
    return saida;
}

// A port number as the inspection wrote it: a number, or its text ("80").
int numeroDaPorta(const QJsonObject& o)
{
    return inteiroTolerante(le::valor(o, "port")).value_or(0);
}

// 1 to 5 ASCII digits whose value lies from 1 to 65535.
bool ehPorta(const QString& t)
{
    if (t.isEmpty() || t.size() > 5)
        return false;
    int valor = 0;
    for (const QChar c : t) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        valor = valor * 10 + (c.unicode() - '0');
    }
    return valor >= 1 && valor <= 65535;
}

// A base-10 int, 0 when the text is not one.
qint64 numeroOuZero(const QString& t)
{
    bool ok = false;
    const int n = t.toInt(&ok, 10);
    return ok ? n : 0;
}

bool caractereDeDestino(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == ':' || u == '.'
        || u == '-' || u == '_' || u == '/';
}

QString mensagemDeDestino()
{
    return QStringLiteral("Use só um endereço (192.168.1.1) ou um nome (%1).").arg(kExemploDeNome);
}

QString jsonDe(const QJsonObject& o)
{
    return le::jsonCompacto(o);
}

} // namespace

// ---- Records

Resultado Resultado::doJson(const QJsonObject& dados)
{
    Resultado r;
    r.valido = !dados.isEmpty();
    if (leitura::contem(dados, "saida"))
        r.saida = le::texto(dados, "saida");
    else if (leitura::contem(dados, "raw"))
        r.saida = le::texto(dados, "raw");
    if (r.valido)
        r.dados = dados;
    return r;
}

Disponibilidade Disponibilidade::doJson(const QJsonObject& dados)
{
    Disponibilidade d;
    if (!leitura::contem(dados, "disponivel") || le::booleanoIlegivel(dados, "disponivel"))
        return d;
    d.valido = true;
    d.disponivel = le::booleano(dados, "disponivel");
    d.ferramenta = le::texto(dados, "ferramenta");
    d.caminho = le::texto(dados, "caminho");
    return d;
}

EquipamentoLigado EquipamentoLigado::doJson(const QJsonObject& o)
{
    EquipamentoLigado e;
    e.ip = le::texto(o, "ip");
    e.mac = le::texto(o, "mac");
    e.fabricante = le::texto(o, "vendor");
    e.nome = le::texto(o, "hostname");
    return e;
}

Varredura Varredura::doJson(const QJsonObject& dados)
{
    Varredura v;
    if (!leitura::contem(dados, "hosts"))
        return v;
    v.valido = true;
    v.rede = le::texto(dados, "rede");
    le::ContagemDaLista contagem;
    for (const QJsonValue& h : le::lista(dados, "hosts")) {
        EquipamentoLigado e = EquipamentoLigado::doJson(h.toObject());
        contagem.contar(!e.ip.isEmpty());
        if (!e.ip.isEmpty())
            v.equipamentos.append(std::move(e));
    }
    v.ilegiveis = contagem.ilegiveis;
    v.valido = !contagem.nenhumLegivel();
    return v;
}

DetalhesDoEquipamento DetalhesDoEquipamento::doJson(const QJsonObject& inspecao)
{
    DetalhesDoEquipamento d;
    d.valido = !inspecao.isEmpty();
    d.ip = le::texto(inspecao, "ip");
    d.estado = le::texto(inspecao, "state");
    d.nome = le::texto(inspecao, "hostname");
    d.mac = le::texto(inspecao, "mac");
    d.fabricante = le::texto(inspecao, "vendor");
    d.latencia = le::texto(inspecao, "latency");
    for (const QJsonObject& o : elementos(inspecao, "os", d.sistemasIlegiveis)) {
        SistemaProvavel s{le::texto(o, "name"), inteiroTolerante(le::valor(o, "accuracy")).value_or(0)};
        if (!s.nome.isEmpty())
            d.sistemas.append(s);
        else
            ++d.sistemasIlegiveis;
    }
    for (const QJsonObject& o : elementos(inspecao, "ports", d.portasIlegiveis)) {
        PortaInspecionada p;
        p.numero = numeroDaPorta(o);
        p.protocolo = le::texto(o, "protocol");
        p.estado = le::texto(o, "state");
        p.servico = le::texto(o, "service");
        p.produto = le::texto(o, "product");
        p.versao = le::texto(o, "version");
        p.extra = le::texto(o, "extra");
        d.portas.append(p);
    }
    for (const QJsonObject& o : elementos(inspecao, "scripts", d.scriptsIlegiveis)) {
        SaidaDeScript s{numeroDaPorta(o), le::texto(o, "name"), le::texto(o, "output")};
        if (!s.nome.isEmpty())
            d.scripts.append(s);
        else
            ++d.scriptsIlegiveis;
    }
    return d;
}

QString DetalhesDoEquipamento::textoDosIlegiveis() const
{
    QStringList textos{textoDeIlegiveis(sistemasIlegiveis, QStringLiteral("palpite de sistema"),
                                        QStringLiteral("palpites de sistema"), false),
                       textoDeIlegiveis(portasIlegiveis, QStringLiteral("porta"), QStringLiteral("portas"), true),
                       textoDeIlegiveis(scriptsIlegiveis, QStringLiteral("saída de script"),
                                        QStringLiteral("saídas de script"), true)};
    textos.removeAll(QString());
    return textos.join(QLatin1Char(' '));
}

// ---- Names

QString nomeDaFerramenta(Qual qual)
{
    switch (qual) {
    case Ping: return QStringLiteral("Ping");
    case Traceroute: return QStringLiteral("Traceroute");
    case Whois: return QStringLiteral("Whois");
    case ScannerPortas: return QStringLiteral("Scanner de Portas");
    case IPScan: return QStringLiteral("IP Scan");
    }
    return QString();
}

QString caminhoDaFerramenta(Qual qual)
{
    switch (qual) {
    case Ping: return QStringLiteral("/opt/zuna/bin/Ping");
    case Traceroute: return QStringLiteral("/opt/zuna/bin/Traceroute");
    case Whois: return QStringLiteral("/opt/zuna/bin/Whois");
    case ScannerPortas: return QStringLiteral("/opt/zuna/bin/ScannerPortas");
    case IPScan: return kIpScan;
    }
    return QString();
}

bool temModoAoVivo(Qual qual)
{
    return qual == Ping || qual == Traceroute;
}

// ---- Command lines

QString linhaDeExecutar(Qual qual, const QJsonObject& parametros)
{
    return comando::montar(caminhoDaFerramenta(qual),
                           qual == IPScan ? QStringLiteral("descobrir") : QStringLiteral("executar"),
                           jsonDe(parametros));
}

QString linhaDeDescobrir(const QString& rede)
{
    return comando::montar(kIpScan, QStringLiteral("descobrir"), jsonDe({{QStringLiteral("rede"), rede.trimmed()}}));
}

QString linhaDeDetalhes(const QString& ip)
{
    return comando::montar(kIpScan, QStringLiteral("detalhes"), jsonDe({{QStringLiteral("ip"), ip.trimmed()}}));
}

// ---- Requests

void executar(const QObject* contexto, Qual qual, const QJsonObject& parametros, AoExecutar aoExecutar)
{
    const int segundos = estimarSegundos(qual, parametros);
    Sessao::instancia()->executar(
        linhaDeExecutar(qual, parametros), contexto,
        [aoExecutar = std::move(aoExecutar)](const Envelope& e) {
            if (!aoExecutar)
                return;
            if (!e.ok) {
                aoExecutar(false, Resultado(), e.erro);
                return;
            }
            const Resultado r = Resultado::doJson(e.dados);
            if (r.valido)
                aoExecutar(true, r, QString());
            else
                aoExecutar(false, r, QStringLiteral("A ferramenta não devolveu resultado."));
        },
        limiteDeSilencioMs(segundos), limiteTotalMs(segundos));
}

void parar(const QObject* contexto, Qual qual, AoParar aoParar)
{
    const Sessao::Mudanca oQue(QStringLiteral("%1 interrompido").arg(nomeDaFerramenta(qual)));
    Sessao::instancia()->executarAlteracao(
        comando::montar(caminhoDaFerramenta(qual), QStringLiteral("parar")), contexto,
        [aoParar = std::move(aoParar)](const Envelope& e) {
            if (!aoParar)
                return;
            if (!e.ok) {
                aoParar(false, QString(), e.erro);
                return;
            }
            const QJsonValue m = leitura::valor(e.dados, "mensagem");
            aoParar(true, m.isString() ? m.toString() : QStringLiteral("Interrompido."), QString());
        });
}

void verificar(const QObject* contexto, Qual qual, AoVerificar aoVerificar)
{
    Sessao::instancia()->executar(
        comando::montar(caminhoDaFerramenta(qual), QStringLiteral("verificar")), contexto,
        [aoVerificar = std::move(aoVerificar)](const Envelope& e) {
            if (!aoVerificar)
                return;
            if (!e.ok) {
                aoVerificar(false, Disponibilidade(), e.erro);
                return;
            }
            const Disponibilidade d = Disponibilidade::doJson(e.dados);
            if (d.valido)
                aoVerificar(true, d, QString());
            else
                aoVerificar(false, d, QStringLiteral("O equipamento não disse se a ferramenta está instalada."));
        });
}

void descobrir(const QObject* contexto, const QString& rede, AoDescobrir aoDescobrir)
{
    const int segundos = estimarSegundos(IPScan, {});
    LerRegistro<Varredura> ler = [](const QJsonObject& dados, Varredura& v) {
        v = Varredura::doJson(dados);
        return v.valido;
    };
    AoLer<Varredura> aoLer = std::move(aoDescobrir);
    Sessao::instancia()->executar(linhaDeDescobrir(rede), contexto,
                                  detalhe::continuacaoEmSegundoPlano<Varredura>(
                                      contexto, std::move(ler), std::move(aoLer),
                                      QStringLiteral("O equipamento não devolveu a lista da varredura.")),
                                  limiteDeSilencioMs(segundos), limiteTotalMs(segundos));
}

void detalhesDoEquipamento(const QObject* contexto, const QString& ip, AoDetalhar aoDetalhar)
{
    const int segundos = segundosDaInspecao();
    Sessao::instancia()->executar(
        linhaDeDetalhes(ip), contexto,
        [aoDetalhar = std::move(aoDetalhar)](const Envelope& e) {
            if (!aoDetalhar)
                return;
            if (!e.ok) {
                aoDetalhar(false, DetalhesDoEquipamento(), e.erro);
                return;
            }
            const QJsonObject inspecao = le::objeto(e.dados, "detalhes");
            if (inspecao.isEmpty()) {
                aoDetalhar(false, DetalhesDoEquipamento(), QStringLiteral("O equipamento não devolveu os detalhes."));
                return;
            }
            const QString erro = le::texto(inspecao, "erro");
            if (!erro.isEmpty()) {
                aoDetalhar(false, DetalhesDoEquipamento(), erro);
                return;
            }
            aoDetalhar(true, DetalhesDoEquipamento::doJson(inspecao), QString());
        },
        limiteDeSilencioMs(segundos), limiteTotalMs(segundos));
}

// ---- Durations

int estimarSegundos(Qual qual, const QJsonObject& parametros)
{
    switch (qual) {
    case Ping:
        return int(std::min<qint64>(qint64(le::inteiro(parametros, "count", 4)) + le::inteiro(parametros, "timeout", 2),
                                    INT_MAX));
    case Traceroute: return 30;
    case Whois: return 5;
    case ScannerPortas: {
        const QString portas = le::texto(parametros, "ports");
        const qsizetype traco = portas.indexOf(QLatin1Char('-'));
        if (traco <= 0)
            return 15;
        const qint64 a = numeroOuZero(portas.left(traco));
        const qint64 b = numeroOuZero(portas.mid(traco + 1));
        if (b - a < 0)
            return 15;
        return int((b - a + 1) / 50 + 5);
    }
    case IPScan: return 40;
    }
    return 10;
}

QString descreverDuracao(int segundos)
{
    if (segundos < 60)
        return QStringLiteral("cerca de %1 segundos").arg(segundos);
    return QStringLiteral("cerca de %1 minuto(s)").arg((qint64(segundos) + 59) / 60);
}

int segundosDaInspecao()
{
    return 120;
}

int limiteDeSilencioMs(int segundos)
{
    const qint64 escala = msPorSegundo.load();
    const qint64 piso = qint64(kSilencioPadraoMs) * escala / 1000;
    const qint64 proprio = (2 * qint64(std::max(segundos, 0)) + 30) * escala;
    return int(std::min<qint64>(std::max(piso, proprio), INT_MAX));
}

int limiteTotalMs(int segundos)
{
    const qint64 escala = msPorSegundo.load();
    const qint64 piso = qint64(kLimiteTotalPadraoMs) * escala / 1000;
    return int(std::max<qint64>(piso, limiteDeSilencioMs(segundos)));
}

void definirMilissegundosPorSegundo(int ms)
{
    msPorSegundo.store(std::max(ms, 1));
}

// ---- Checks and texts

bool estaForaDaRede(const QString& destino)
{
    const QString t = destino.trimmed();
    if (t.isEmpty())
        return false;
    QHostAddress endereco;
    if (endereco.setAddress(t)) {
        if (endereco.protocol() != QAbstractSocket::IPv4Protocol)
            return false;
        if (endereco.isLoopback())
            return false;
        static const QList<std::pair<QHostAddress, int>> privadas = {
            QHostAddress::parseSubnet(QStringLiteral("10.0.0.0/8")),
            QHostAddress::parseSubnet(QStringLiteral("172.16.0.0/12")),
            QHostAddress::parseSubnet(QStringLiteral("192.168.0.0/16")),
            QHostAddress::parseSubnet(QStringLiteral("169.254.0.0/16")),
        };
        for (const auto& [rede, prefixo] : privadas)
            if (endereco.isInSubnet(rede, prefixo))
                return false;
        return true;
    }
    if (!t.contains(QLatin1Char('.')))
        return false;
    return !t.endsWith(QLatin1String(".local")) && !t.endsWith(QLatin1String(".lan"));
}

QString explicarIndisponibilidade(const Disponibilidade& d)
{
    const QString programa =
        d.ferramenta.isEmpty() ? QStringLiteral("o programa que ela usa") : QStringLiteral("o %1").arg(d.ferramenta);
    QString texto =
        QStringLiteral("Esta ferramenta não funciona neste equipamento: %1 não está instalado.").arg(programa);
    if (!d.caminho.isEmpty())
        texto += QStringLiteral(" O Zuna o procura em %1.").arg(d.caminho);
    return texto;
}

QString descreverAtendente(const PortaInspecionada& p)
{
    QStringList partes;
    for (const QString& s : {p.produto, p.versao, p.extra}) {
        const QString t = s.trimmed();
        if (!t.isEmpty())
            partes.append(t);
    }
    return partes.join(QLatin1Char(' '));
}

QString validarDestino(const QString& destino)
{
    const QString t = destino.trimmed();
    if (t.isEmpty())
        return QStringLiteral("Informe o endereço ou o nome do destino.");
    if (t.size() >= 254)
        return QStringLiteral("O destino é longo demais.");
    // The tool would take a leading "-" for one of its options.
    if (t.startsWith(QLatin1Char('-')))
        return mensagemDeDestino();
    for (const QChar c : t)
        if (!caractereDeDestino(c))
            return mensagemDeDestino();
    return QString();
}

QString validarDominio(const QString& dominio)
{
    const QString t = dominio.trimmed();
    if (t.isEmpty())
        return QStringLiteral("Informe o domínio a consultar.");
    if (!t.contains(QLatin1Char('.')))
        return QStringLiteral("Informe um domínio completo (ex: %1).").arg(kExemploDeDominio);
    return validarDestino(t);
}

QString validarPacotes(int pacotes)
{
    if (pacotes >= 1 && pacotes <= 100)
        return QString();
    return QStringLiteral("A quantidade de pacotes vai de 1 a 100.");
}

QString validarPortas(const QString& portas)
{
    const QString t = portas.trimmed();
    if (t.isEmpty())
        return QString();
    const qsizetype traco = t.indexOf(QLatin1Char('-'));
    if (traco < 0)
        return ehPorta(t) ? QString() : QStringLiteral("A porta vai de 1 a 65535.");
    const QString antes = t.left(traco);
    const QString depois = t.mid(traco + 1);
    if (!ehPorta(antes) || !ehPorta(depois))
        return QStringLiteral("A faixa é como 1-1024, com números de 1 a 65535.");
    if (antes.toInt() > depois.toInt())
        return QStringLiteral("Na faixa, o primeiro número é o menor.");
    return QString();
}

} // namespace zuna::dominio::ferramentas
