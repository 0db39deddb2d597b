#include "tools/ZunaTraf.h"

#include "core/Comando.h"
#include "core/Formatos.h"
#include "core/Leitores.h"
#include "core/Leitura.h"
#include "core/Pedidos.h"
#include "core/Sessao.h"

#include <QHostAddress>
#include <QJsonArray>

namespace zuna::dominio::zunatraf {

namespace le = leitura;

namespace {

const QString kZunaTraf = QStringLiteral("/opt/zuna/bin/ZunaTraf");

// "1 placa", "12 placas".
QString quantasPlacas(qsizetype n)
{
    return n == 1 ? QStringLiteral("1 placa") : QStringLiteral("%1 placas").arg(formatarInteiro(n));
}

// The file-local reading of both sample verbs.
void pedirLeituraDoTrafego(const QObject* contexto, const QString& verbo, const Alvo& alvo, AoLerAmostra aoLer)
{
    // A sample can carry thousands of connections: it is read on a pool thread.
    // A capture runs on the appliance for the time asked: a change, refused
    // to a read-only login.
    const Sessao::Mudanca oQue(QStringLiteral("Captura de tráfego em %1 feita").arg(alvo.iface));
    Sessao::instancia()->executarAlteracao(montarLinha(verbo, alvo), contexto,
                                           detalhe::continuacaoEmSegundoPlano<Amostra>(
                                               contexto,
                                               [](const QJsonObject& dados, Amostra& a) {
                                                   a = lerAmostra(dados);
                                                   return a.valido;
                                               },
                                               std::move(aoLer),
                                               QStringLiteral("O equipamento não devolveu a leitura do tráfego.")));
}

QString mensagemDasPortas()
{
    return QStringLiteral("Nas portas, use só números separados por vírgula (ex.: 80,443).");
}

} // namespace

QJsonObject alvoParaJson(const Alvo& alvo)
{
    return {{QStringLiteral("iface"), alvo.iface},       {QStringLiteral("proto"), alvo.proto},
            {QStringLiteral("ports"), alvo.ports},       {QStringLiteral("host"), alvo.host},
            {QStringLiteral("segundos"), alvo.segundos}, {QStringLiteral("max_linhas"), alvo.max_linhas}};
}

QString montarLinha(const QString& verbo, const Alvo& alvo)
{
    return comando::montar(kZunaTraf, verbo, le::jsonCompacto(alvoParaJson(alvo)));
}

le::ListaLida<Placa> lerPlacas(const QJsonObject& dados, bool* tem)
{
    if (tem)
        *tem = leitura::contem(dados, "interfaces");
    le::ListaLida<Placa> placas;
    le::lerLista(
        dados, "interfaces",
        [](const QJsonObject& o) {
            return Placa{le::texto(o, "nome"), le::booleano(o, "primary")};
        },
        [](const Placa& p, const QJsonObject& o) { return !p.nome.isEmpty() && !le::booleanoIlegivel(o, "primary"); },
        placas);
    return placas;
}

Amostra lerAmostra(const QJsonObject& dados)
{
    Amostra a;
    if (!leitura::contem(dados, "conexoes"))
        return a;
    // A flag that reads as no word leaves the sample unread.
    if (le::booleanoIlegivel(dados, "aquecendo"))
        return a;
    a.valido = true;
    a.aquecendo = le::booleano(dados, "aquecendo");
    a.iface = le::texto(dados, "iface");
    a.filtro = le::texto(dados, "filtro");
    a.proto = le::texto(dados, "proto");
    a.janela_s = le::inteiro(dados, "janela_s", 2);
    a.bloco = le::inteiroLongo(dados, "bloco");
    const QJsonArray conexoes = le::lista(dados, "conexoes");
    a.conexoes.reserve(conexoes.size());
    for (const QJsonValue& v : conexoes) {
        if (!v.isObject()) {
            ++a.ilegiveis;
            continue;
        }
        const QJsonObject o = v.toObject();
        Conexao c;
        c.origem = le::texto(o, "origem");
        c.porta_o = le::texto(o, "porta_o");
        c.destino = le::texto(o, "destino");
        c.porta_d = le::texto(o, "porta_d");
        c.proto = le::texto(o, "proto");
        c.tx_bps = le::inteiroLongo(o, "tx_bps");
        c.rx_bps = le::inteiroLongo(o, "rx_bps");
        c.acum_tx = le::inteiroLongo(o, "acum_tx");
        c.acum_rx = le::inteiroLongo(o, "acum_rx");
        a.conexoes.append(c);
    }
    a.valido = a.ilegiveis == 0 || !a.conexoes.isEmpty();
    a.total_tx_bps = le::inteiroLongo(dados, "total_tx_bps");
    a.total_rx_bps = le::inteiroLongo(dados, "total_rx_bps");
    a.pico_tx_bps = le::inteiroLongo(dados, "pico_tx_bps");
    a.pico_rx_bps = le::inteiroLongo(dados, "pico_rx_bps");
    a.acum_tx_bytes = le::inteiroLongo(dados, "acum_tx_bytes");
    a.acum_rx_bytes = le::inteiroLongo(dados, "acum_rx_bytes");
    return a;
}

void pedirPlacas(const QObject* contexto, AoLerPlacas aoLer)
{
    Sessao::instancia()->executar(comando::montar(kZunaTraf, QStringLiteral("interfaces")), contexto,
                                  [aoLer = std::move(aoLer)](const Envelope& e) {
                                      if (!aoLer)
                                          return;
                                      if (!e.ok) {
                                          aoLer(false, {}, e.erro);
                                          return;
                                      }
                                      bool tem = false;
                                      const le::ListaLida<Placa> placas = lerPlacas(e.dados, &tem);
                                      if (tem && placas.nenhumLegivel())
                                          aoLer(false, {},
                                                QStringLiteral("O equipamento mandou %1, mas nenhuma pôde ser lida.")
                                                    .arg(quantasPlacas(placas.ilegiveis)));
                                      else if (tem)
                                          aoLer(true, placas, QString());
                                      else
                                          aoLer(false, {},
                                                QStringLiteral("O equipamento não devolveu a lista de placas."));
                                  });
}

void pedirAmostra(const QObject* contexto, const Alvo& alvo, AoLerAmostra aoLer)
{
    pedirLeituraDoTrafego(contexto, QStringLiteral("amostra"), alvo, std::move(aoLer));
}

void pedirMonitor(const QObject* contexto, const Alvo& alvo, AoLerAmostra aoLer)
{
    pedirLeituraDoTrafego(contexto, QStringLiteral("monitor"), alvo, std::move(aoLer));
}

void pararMonitor(const QObject* contexto, const Alvo& alvo, AoPararMonitor aoParar)
{
    const Sessao::Mudanca oQue(QStringLiteral("Captura de tráfego em %1 encerrada").arg(alvo.iface));
    Sessao::instancia()->executarAlteracao(
        montarLinha(QStringLiteral("monitor-parar"), alvo), contexto,
        [aoParar = std::move(aoParar)](const Envelope& e) {
            if (!aoParar)
                return;
            if (!e.ok) {
                aoParar(false, QString(), e.erro);
                return;
            }
            const QJsonValue m = leitura::valor(e.dados, "mensagem");
            aoParar(true, m.isString() ? m.toString() : QStringLiteral("Captura encerrada."), QString());
        });
}

void verificar(const QObject* contexto, AoVerificar aoVerificar)
{
    Sessao::instancia()->executar(
        comando::montar(kZunaTraf, QStringLiteral("verificar")), contexto,
        [aoVerificar = std::move(aoVerificar)](const Envelope& e) {
            if (!aoVerificar)
                return;
            if (!e.ok) {
                aoVerificar(false, ferramentas::Disponibilidade(), e.erro);
                return;
            }
            const ferramentas::Disponibilidade d = ferramentas::Disponibilidade::doJson(e.dados);
            if (d.valido)
                aoVerificar(true, d, QString());
            else
                aoVerificar(false, d, QStringLiteral("O equipamento não disse se a ferramenta está instalada."));
        });
}

QList<QPair<QString, QString>> protocolos()
{
    return {{QStringLiteral("all"), QStringLiteral("Todos")},
            {QStringLiteral("tcp"), QStringLiteral("TCP (a maioria do tráfego)")},
            {QStringLiteral("udp"), QStringLiteral("UDP (vídeo, jogos, DNS)")},
            {QStringLiteral("icmp"), QStringLiteral("ICMP (ping)")}};
}

QString validarPlaca(const QString& placa)
{
    return placa.trimmed().isEmpty() ? QStringLiteral("Escolha a placa a monitorar.") : QString();
}

QString validarPortas(const QString& portas)
{
    const QString t = portas.trimmed();
    if (t.isEmpty())
        return QString();
    for (const QChar c : t)
        if (!c.isDigit() && c != QLatin1Char(','))
            return mensagemDasPortas();
    const QStringList partes = t.split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (partes.isEmpty())
        return mensagemDasPortas();
    for (const QString& p : partes) {
        bool ok = false;
        const int n = p.toInt(&ok, 10);
        if (!ok || n < 1 || n > 65535)
            return QStringLiteral("A porta vai de 1 a 65535.");
    }
    return QString();
}

QString validarEquipamento(const QString& host)
{
    const QString t = host.trimmed();
    if (t.isEmpty())
        return QString();
    QHostAddress endereco;
    if (endereco.setAddress(t) && endereco.protocol() == QAbstractSocket::IPv4Protocol)
        return QString();
    return QStringLiteral("No filtro por equipamento, informe um endereço IPv4 (ex.: 192.168.1.50).");
}

QString descreverFiltro(const Alvo& alvo)
{
    QStringList frases{QStringLiteral("tudo que passa pela %1").arg(alvo.iface)};
    if (!alvo.proto.isEmpty() && alvo.proto != QLatin1String("all")) {
        QString rotulo = alvo.proto;
        for (const auto& [valor, texto] : protocolos())
            if (valor == alvo.proto)
                rotulo = texto;
        frases.append(QStringLiteral("só %1").arg(rotulo));
    }
    if (!alvo.ports.trimmed().isEmpty())
        frases.append(QStringLiteral("nas portas %1").arg(alvo.ports.trimmed()));
    if (!alvo.host.trimmed().isEmpty())
        frases.append(QStringLiteral("de ou para %1").arg(alvo.host.trimmed()));
    return frases.join(QStringLiteral(", "));
}

QString formatarTaxa(qint64 bitsPorSegundo)
{
    if (bitsPorSegundo <= 999)
        return QStringLiteral("%1 b/s").arg(bitsPorSegundo);
    double x = double(bitsPorSegundo) / 1000.0;
    if (x < 1000.0)
        return QStringLiteral("%1 kb/s").arg(QString::number(x, 'f', 1));
    x /= 1000.0;
    if (x < 1000.0)
        return QStringLiteral("%1 Mb/s").arg(QString::number(x, 'f', 2));
    return QStringLiteral("%1 Gb/s").arg(QString::number(x / 1000.0, 'f', 2));
}

QString formatarTamanho(qint64 bytes)
{
    if (bytes <= 1023)
        return QStringLiteral("%1 B").arg(bytes);
    const double kb = double(bytes) / 1024.0;
    if (kb < 1024.0)
        return QStringLiteral("%1 KB").arg(QString::number(kb, 'f', 1));
    const double mb = kb / 1024.0;
    if (mb < 1024.0)
        return QStringLiteral("%1 MB").arg(QString::number(mb, 'f', 1));
    return QStringLiteral("%1 GB").arg(QString::number(mb / 1024.0, 'f', 2));
}

bool mesmoAlvo(const Alvo& a, const Alvo& b)
{
    return a.iface == b.iface && a.proto == b.proto && a.ports == b.ports && a.host == b.host;
}

} // namespace zuna::dominio::zunatraf
