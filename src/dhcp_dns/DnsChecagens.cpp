// The DNS checks: each returns an empty text when the value passes, else the
// one message the screen shows (the first failing rule decides).
#include "dhcp_dns/Dns.h"

#include "core/LinhaUnica.h"
#include "network/Ip.h"

#include <QHostAddress>
#include <QRegularExpression>

namespace zuna::dominio::dns {

namespace {

bool ehLetra(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

bool ehDigito(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Every character a letter, a digit or one of `extras`.
bool soCom(const QString& texto, QLatin1String extras)
{
    for (const QChar c : texto)
        if (!ehLetra(c) && !ehDigito(c) && !QString(extras).contains(c))
            return false;
    return true;
}

bool temFormaDeNome(const QString& t)
{
    return !t.isEmpty() && !t.startsWith(QLatin1Char('-')) && !t.endsWith(QLatin1Char('-'))
        && soCom(t, QLatin1String("-.")) && !t.contains(QLatin1String(".."));
}

bool ehIpv6(const QString& t)
{
    if (t.contains(QLatin1Char('%')))
        return false;
    QHostAddress a;
    return a.setAddress(t) && a.protocol() == QAbstractSocket::IPv6Protocol;
}

QString semUmPontoFinal(const QString& t)
{
    return t.endsWith(QLatin1Char('.')) ? t.chopped(1) : t;
}

bool soDigitosDecimais(const QString& t, int maximo)
{
    if (t.isEmpty() || t.size() > maximo)
        return false;
    for (const QChar c : t)
        if (!c.isDigit())
            return false;
    return true;
}

bool dadoMxValido(const QString& d)
{
    QString nome = d;
    int digitos = 0;
    while (digitos < d.size() && digitos < 4 && d.at(digitos).isDigit())
        ++digitos;
    if (digitos >= 1 && digitos <= 3 && digitos < d.size() && d.at(digitos).isSpace())
        nome = d.mid(digitos).trimmed();
    return nome.contains(QLatin1Char('.')) && temFormaDeNome(nome);
}

bool dadoSrvValido(const QString& d)
{
    static const QRegularExpression separador(QStringLiteral("[ \\t]+"));
    const QStringList partes = d.split(separador, Qt::SkipEmptyParts);
    if (partes.size() != 4)
        return false;
    if (!soDigitosDecimais(partes[0], 99) || !soDigitosDecimais(partes[1], 99) || !soDigitosDecimais(partes[2], 5))
        return false;
    const QString alvo = semUmPontoFinal(partes[3]);
    return !alvo.isEmpty() && soCom(alvo, QLatin1String("-."));
}

} // namespace

QStringList tiposDeRegistro()
{
    return {QStringLiteral("A"),   QStringLiteral("AAAA"), QStringLiteral("CNAME"), QStringLiteral("MX"),
            QStringLiteral("TXT"), QStringLiteral("PTR"),  QStringLiteral("SRV"),   QStringLiteral("NS")};
}

QString dicaDoDado(const QString& tipo)
{
    if (tipo == QLatin1String("A"))
        return QStringLiteral("ex: 192.168.1.50");
    if (tipo == QLatin1String("AAAA"))
        return QStringLiteral("ex: 2001:db8::1");
    if (tipo == QLatin1String("MX"))
        return QStringLiteral("ex: 10 ") + kCorreioDeExemplo;
    if (tipo == QLatin1String("SRV"))
        return QStringLiteral("ex: 0 5 5060 ") + kSipDeExemplo;
    if (tipo == QLatin1String("TXT"))
        return QStringLiteral("texto livre");
    return QStringLiteral("ex: ") + kNomeDeExemplo;
}

QString validarNome(const QString& nome)
{
    const QString t = nome.trimmed();
    if (t.isEmpty())
        return QStringLiteral("Informe o nome.");
    if (t.size() > 253)
        return QStringLiteral("O nome é longo demais (máximo 253).");
    if (t.startsWith(QLatin1Char('-')) || t.endsWith(QLatin1Char('-')))
        return QStringLiteral("O nome não pode começar nem terminar com hífen.");
    if (t.contains(QLatin1String("..")))
        return QStringLiteral("O nome não pode ter dois pontos seguidos.");
    if (!soCom(t, QLatin1String("-_.")))
        return QStringLiteral("Use só letras sem acento, números, ponto, hífen e sublinhado no nome.");
    return {};
}

QString validarDominio(const QString& dominio)
{
    const QString t = dominio.trimmed();
    if (t.isEmpty())
        return {};
    if (t.size() > 253)
        return QStringLiteral("O domínio é longo demais (máximo 253).");
    if (t.startsWith(QLatin1Char('-')) || t.endsWith(QLatin1Char('-')))
        return QStringLiteral("O domínio não pode começar nem terminar com hífen.");
    if (t.contains(QLatin1String("..")))
        return QStringLiteral("O domínio não pode ter dois pontos seguidos.");
    if (!soCom(t, QLatin1String("-.")))
        return QStringLiteral("Use só letras sem acento, números, ponto e hífen no domínio.");
    return {};
}

QString validarServidor(const QString& endereco)
{
    const QString t = endereco.trimmed();
    if (t.isEmpty())
        return QStringLiteral("Informe o endereço do servidor.");
    if (ehIpv6(t))
        return {};
    if (!ip::validarIpv4(t).isEmpty())
        return QStringLiteral("\"%1\" não é um endereço válido (use IPv4 ou IPv6).").arg(t);
    return {};
}

QString validarDado(const QString& tipo, const QString& dado)
{
    const QString d = dado.trimmed();
    if (d.isEmpty())
        return QStringLiteral("Informe o destino do registro.");
    if (tipo == QLatin1String("A")) {
        const QString m = ip::validarIpv4(d);
        return m.isEmpty() ? QString() : QStringLiteral("Um registro A aponta para um endereço IPv4. %1").arg(m);
    }
    if (tipo == QLatin1String("AAAA"))
        return ehIpv6(d) ? QString()
                         : QStringLiteral("Um registro AAAA aponta para um endereço IPv6 (ex: 2001:db8::1).");
    if (tipo == QLatin1String("CNAME") || tipo == QLatin1String("NS") || tipo == QLatin1String("PTR")) {
        if (d.size() <= 253 && temFormaDeNome(semUmPontoFinal(d)))
            return {};
        return QStringLiteral("Um registro %1 aponta para um NOME (ex: %2).").arg(tipo, kNomeDeExemplo);
    }
    if (tipo == QLatin1String("MX"))
        return dadoMxValido(d) ? QString()
                               : QStringLiteral("Um registro MX é \"prioridade nome\" (ex: 10 %1) — e o nome precisa "
                                                "ter ponto.")
                                     .arg(kCorreioDeExemplo);
    if (tipo == QLatin1String("SRV"))
        return dadoSrvValido(d)
            ? QString()
            : QStringLiteral("Um registro SRV é \"prioridade peso porta nome\" (ex: 0 5 5060 %1).").arg(kSipDeExemplo);
    if (tipo == QLatin1String("TXT")) {
        const QString linha = validarLinhaUnica(QStringLiteral("Texto do registro"), d);
        if (!linha.isEmpty())
            return linha;
        return d.size() <= 1024 ? QString() : QStringLiteral("O texto é longo demais (máximo 1024).");
    }
    return QStringLiteral("Tipo de registro desconhecido: %1.").arg(tipo);
}

QString validarComentario(const QString& comentario)
{
    return validarLinhaUnica(QStringLiteral("Comentário"), comentario);
}

QString validarTtlMaximo(int segundos)
{
    if (segundos < 60 || segundos > 86400)
        return QStringLiteral("O tempo máximo de cache vai de 60 a 86400 segundos (1 minuto a 1 dia).");
    return {};
}

QString validarProcessos(int quantidade)
{
    if (quantidade < 1 || quantidade > 16)
        return QStringLiteral("O número de processos vai de 1 a 16.");
    return {};
}

QString validarMemoriaDoCache(int megabytes)
{
    if (megabytes < 1 || megabytes > 512)
        return QStringLiteral("A memória do cache vai de 1 a 512 MB.");
    return {};
}

} // namespace zuna::dominio::dns
