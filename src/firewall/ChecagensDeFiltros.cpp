#include "firewall/ChecagensDeFiltros.h"

#include "firewall/ProtocoloDeRegras.h"
#include "network/Ip.h"

namespace zuna::dominio::filtros {
namespace {

bool soDigitos(const QString& t)
{
    if (t.isEmpty())
        return false;
    for (const QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

bool ehQualquer(const QString& t)
{
    return t.isEmpty() || t == QLatin1String("any");
}

// One piece of a port item: "" when it is a port, else the message.
QString conferirPorta(const QString& peca, const QString& rotulo)
{
    if (peca.isEmpty() || peca.size() > 5)
        return QStringLiteral("Porta de %1 inválida.").arg(rotulo);
    if (!soDigitos(peca))
        return QStringLiteral("Porta de %1 é um número (ou 22,80 ou 20-25).").arg(rotulo);
    const int valor = peca.toInt();
    if (valor < 1 || valor > 65535)
        return QStringLiteral("Porta de %1 vai de 1 a 65535.").arg(rotulo);
    return {};
}

} // namespace

QStringList cadeias()
{
    return {QStringLiteral("input"), QStringLiteral("forward"), QStringLiteral("output")};
}

QStringList acoes()
{
    return {QStringLiteral("allow"), QStringLiteral("deny"),   QStringLiteral("reject"), QStringLiteral("log"),
            QStringLiteral("count"), QStringLiteral("skipto"), QStringLiteral("fwd")};
}

QStringList protocolos()
{
    return {QStringLiteral("any"),    QStringLiteral("tcp"),  QStringLiteral("udp"),   QStringLiteral("icmp"),
            QStringLiteral("ip"),     QStringLiteral("gre"),  QStringLiteral("esp"),   QStringLiteral("ah"),
            QStringLiteral("igmp"),   QStringLiteral("ospf"), QStringLiteral("eigrp"), QStringLiteral("sctp"),
            QStringLiteral("vrrp"),   QStringLiteral("pim"),  QStringLiteral("l2tp"),  QStringLiteral("ipip"),
            QStringLiteral("etherip")};
}

QStringList estadosTcp()
{
    return {QStringLiteral("any"), QStringLiteral("established"), QStringLiteral("setup")};
}

QString descreverAcao(const QString& acao)
{
    if (acao == QLatin1String("allow"))
        return QStringLiteral("deixa passar");
    if (acao == QLatin1String("deny"))
        return QStringLiteral("descarta calado — quem tentou fica esperando até desistir");
    if (acao == QLatin1String("reject"))
        return QStringLiteral("recusa avisando — a falha é imediata do outro lado");
    if (acao == QLatin1String("log"))
        return QStringLiteral("só anota e deixa seguir");
    if (acao == QLatin1String("count"))
        return QStringLiteral("só conta e deixa seguir");
    if (acao == QLatin1String("skipto"))
        return QStringLiteral("pula para outra regra");
    if (acao == QLatin1String("fwd"))
        return QStringLiteral("desvia para outro destino");
    return {};
}

QString validarNome(const QString& nome)
{
    const QString t = nome.trimmed();
    if (t.isEmpty())
        return QStringLiteral("Informe um nome para a regra.");
    if (t.size() >= 128)
        return QStringLiteral("O nome é longo demais (máximo 127 caracteres).");
    return {};
}

QString validarCadeia(const QString& cadeia)
{
    return cadeias().contains(cadeia) ? QString()
                                      : QStringLiteral("Escolha onde a regra age: entrada, repasse ou saída.");
}

QString validarAcao(const QString& acao)
{
    return acoes().contains(acao) ? QString() : QStringLiteral("Ação inválida.");
}

QString validarProtocolo(const QString& protocolo)
{
    return protocolos().contains(protocolo) ? QString() : QStringLiteral("Protocolo inválido.");
}

Rede separarRede(const QString& padrao)
{
    Rede r;
    const qsizetype barra = padrao.indexOf(QLatin1Char('/'));
    if (barra < 0) {
        r.endereco = padrao;
        return r;
    }
    r.endereco = padrao.left(barra);
    r.temPrefixo = true;
    const QString depois = padrao.mid(barra + 1);
    bool ok = false;
    const int prefixo = depois.toInt(&ok, 10);
    r.prefixoValido = ok && prefixo >= 0 && prefixo <= 32;
    r.prefixo = r.prefixoValido ? prefixo : -1;
    return r;
}

QString validarEndereco(const QString& endereco, const QString& rotulo)
{
    const QString t = endereco.trimmed();
    if (ehQualquer(t) || t == kProprioEquipamento)
        return {};
    if (t.startsWith(QLatin1String("list:"))) {
        if (t.size() > 5)
            return {};
        return QStringLiteral("Informe o nome da lista depois de \"list:\".");
    }
    const Rede rede = separarRede(t);
    if (!rede.prefixoValido)
        return QStringLiteral("A máscara do endereço de %1 vai de 0 a 32.").arg(rotulo);
    if (!ip::validarIpv4(rede.endereco).isEmpty())
        return QStringLiteral("Endereço de %1 inválido. Use \"any\", um endereço, uma rede (10.0.0.0/8) ou "
                              "\"list:NOME\".")
            .arg(rotulo);
    return {};
}

QString validarPortas(const QString& portas, const QString& rotulo)
{
    const QString t = portas.trimmed();
    if (ehQualquer(t))
        return {};
    for (const QString& bruto : t.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList pecas = bruto.trimmed().split(QLatin1Char('-'));
        if (pecas.size() >= 3)
            return QStringLiteral("Faixa de porta de %1 inválida.").arg(rotulo);
        QString erro = conferirPorta(pecas.at(0), rotulo);
        if (!erro.isEmpty())
            return erro;
        if (pecas.size() == 2) {
            erro = conferirPorta(pecas.at(1), rotulo);
            if (!erro.isEmpty())
                return erro;
            if (pecas.at(1).toInt() < pecas.at(0).toInt())
                return QStringLiteral("Na faixa de porta de %1, o primeiro número é o menor.").arg(rotulo);
        }
    }
    return {};
}

QString validarPortaComProtocolo(const QString& portaDeOrigem, const QString& portaDeDestino, const QString& protocolo)
{
    const bool temPorta = !ehQualquer(portaDeOrigem.trimmed()) || !ehQualquer(portaDeDestino.trimmed());
    if (!temPorta || protocolo == QLatin1String("tcp") || protocolo == QLatin1String("udp"))
        return {};
    return QStringLiteral("Porta só existe em TCP e UDP. Escolha um dos dois, ou deixe a porta em branco.");
}

QString validarAlvo(const QString& acao, const QString& alvo)
{
    const QString t = alvo.trimmed();
    if (acao == QLatin1String("skipto")) {
        if (t.isEmpty())
            return QStringLiteral("A ação \"pular para\" precisa do número da regra de destino.");
        if (!soDigitos(t))
            return QStringLiteral("O destino do \"pular para\" é um número.");
        bool ok = false;
        const int valor = t.toInt(&ok);
        if (!ok || valor < 1 || valor > 65534)
            return QStringLiteral("O número do \"pular para\" vai de 1 a 65534.");
        if (valor < 20000)
            return QStringLiteral(
                "O \"pular para\" só anda para frente, e os filtros começam em 20000. Um alvo abaixo disso "
                "(Mangle 5000+, Banda 10000+) fica para trás: a regra seria criada e não faria efeito. Use 30000 "
                "para o NAT, 65000 para pular tudo, ou o número de uma regra à frente.");
        return {};
    }
    if (acao == QLatin1String("fwd")) {
        if (t.isEmpty())
            return QStringLiteral("A ação \"desviar\" precisa do destino (ex: 10.0.0.5 ou 10.0.0.5:8080).");
        const qsizetype doisPontos = t.indexOf(QLatin1Char(':'));
        const QString endereco = doisPontos < 0 ? t : t.left(doisPontos);
        if (!ip::validarIpv4(endereco).isEmpty())
            return QStringLiteral(
                "O destino do desvio precisa ser um endereço (com porta opcional depois dos dois-pontos).");
        return {};
    }
    return {};
}

quint32 ipv4ComoNumero(const QString& endereco)
{
    const QStringList partes = endereco.split(QLatin1Char('.'));
    if (partes.size() != 4)
        return 0;
    quint32 numero = 0;
    for (const QString& p : partes) {
        bool ok = false;
        const int v = p.toInt(&ok, 10);
        if (!ok || v < 0 || v > 255)
            return 0;
        numero = numero * 256 + static_cast<quint32>(v);
    }
    return numero;
}

bool casaEndereco(const QString& padrao, const QString& endereco)
{
    const QString p = padrao.trimmed();
    const QString e = endereco.trimmed();
    if (e.isEmpty())
        return false;
    // "me" is the appliance itself: the address the administrator reaches it by.
    if (ehQualquer(p) || p.startsWith(QLatin1String("list:")) || p == kProprioEquipamento)
        return true;
    const Rede rede = separarRede(p);
    if (!rede.prefixoValido)
        return false;
    if (!rede.temPrefixo)
        return ip::mesmoEndereco(rede.endereco, e);
    if (rede.prefixo == 0)
        return true;
    const quint32 a = ipv4ComoNumero(rede.endereco);
    const quint32 b = ipv4ComoNumero(e);
    if (a == 0 || b == 0)
        return false;
    const quint32 mascara = rede.prefixo == 32 ? 0xFFFFFFFFu : ~(0xFFFFFFFFu >> rede.prefixo);
    return (a & mascara) == (b & mascara);
}

bool casaPorta(const QString& padrao, int porta)
{
    const QString t = padrao.trimmed();
    if (ehQualquer(t))
        return true;
    for (const QString& bruto : t.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString item = bruto.trimmed();
        const qsizetype traco = item.indexOf(QLatin1Char('-'));
        bool ok = false;
        if (traco <= 0) {
            const int valor = item.toInt(&ok, 10);
            if (ok && valor == porta)
                return true;
            continue;
        }
        bool ok2 = false;
        const int de = item.left(traco).toInt(&ok, 10);
        const int ate = item.mid(traco + 1).toInt(&ok2, 10);
        if (ok && ok2 && de <= porta && porta <= ate)
            return true;
    }
    return false;
}

bool bloqueia(const Regra& regra)
{
    return regra.action == QLatin1String("deny") || regra.action == QLatin1String("reject");
}

bool ageNaEntrada(const Regra& regra)
{
    return regra.chain == QLatin1String("input");
}

bool bloqueiaSeuAcesso(const Regra& regra, const QString& endereco, int porta)
{
    if (!regra.enabled || !bloqueia(regra) || !ageNaEntrada(regra))
        return false;
    if (endereco.trimmed().isEmpty())
        return false;
    const QString protocolo = regra.protocol.trimmed();
    if (!protocolo.isEmpty() && protocolo != QLatin1String("ip") && protocolo != QLatin1String("any")
        && protocolo != QLatin1String("tcp"))
        return false;
    if (!casaEndereco(regra.src_address, endereco) || !casaEndereco(regra.dst_address, endereco))
        return false;
    return casaPorta(regra.dst_port, porta > 0 ? porta : 22);
}

int contarLigadas(const QList<Regra>& lista)
{
    return regras::contarLigadas(lista);
}

} // namespace zuna::dominio::filtros
