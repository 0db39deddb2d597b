#include "network/Ip.h"

#include <QStringList>

namespace zuna::dominio::ip {

namespace {

// The 32-bit value of a canonical address (the first number in the top byte).
quint32 valorDe(const QString& canonico)
{
    quint32 valor = 0;
    const QStringList partes = canonico.split(QLatin1Char('.'));
    for (const QString& parte : partes)
        valor = (valor << 8) | (parte.toUInt() & 0xFFu);
    return valor;
}

bool contigua(quint32 valor)
{
    return (valor | (valor - 1u)) == 0xFFFFFFFFu;
}

QString mascaraDoPrefixo(int bits)
{
    const quint32 valor = bits == 0 ? 0u : (0xFFFFFFFFu << (32 - bits));
    return QStringLiteral("%1.%2.%3.%4")
        .arg(valor >> 24)
        .arg((valor >> 16) & 0xFFu)
        .arg((valor >> 8) & 0xFFu)
        .arg(valor & 0xFFu);
}

} // namespace

QString ipv4Canonico(const QString& texto)
{
    const QStringList partes = texto.trimmed().split(QLatin1Char('.'), Qt::KeepEmptyParts);
    if (partes.size() != 4)
        return QString();
    QStringList numeros;
    for (const QString& parte : partes) {
        if (parte.isEmpty() || parte.size() > 3)
            return QString();
        int numero = 0;
        for (const QChar c : parte) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return QString();
            numero = numero * 10 + (c.unicode() - '0');
        }
        if (numero > 255)
            return QString();
        numeros << QString::number(numero);
    }
    return numeros.join(QLatin1Char('.'));
}

QString semPorta(const QString& texto)
{
    const QString limpo = texto.trimmed();
    const qsizetype doisPontos = limpo.indexOf(QLatin1Char(':'));
    return doisPontos >= 1 ? limpo.left(doisPontos) : limpo;
}

bool mesmoEndereco(const QString& a, const QString& b)
{
    const QString ca = ipv4Canonico(semPorta(a));
    return !ca.isEmpty() && ca == ipv4Canonico(semPorta(b));
}

QString validarIpv4(const QString& texto)
{
    if (texto.trimmed().isEmpty())
        return QStringLiteral("Informe o endereço.");
    if (ipv4Canonico(texto).isEmpty())
        return QStringLiteral("\"%1\" não é um endereço IPv4 válido (use algo como 192.168.1.10).").arg(texto);
    return QString();
}

QString validarMascara(const QString& texto)
{
    if (texto.trimmed().isEmpty())
        return QStringLiteral("Informe a máscara.");
    const QString canonico = ipv4Canonico(texto);
    if (canonico.isEmpty())
        return QStringLiteral("\"%1\" não é uma máscara válida (use algo como 255.255.255.0).").arg(texto);
    if (!contigua(valorDe(canonico)))
        return QStringLiteral("\"%1\" não é uma máscara contígua (algo como 255.255.255.0).").arg(texto);
    return QString();
}

QString normalizarMascara(const QString& texto)
{
    QString resto = texto.trimmed();
    if (resto.isEmpty())
        return QString();
    if (resto.startsWith(QLatin1Char('/')))
        resto.remove(0, 1);
    if (!resto.contains(QLatin1Char('.'))) {
        bool ok = false;
        const int bits = resto.toInt(&ok, 10);
        if (!ok || bits < 0 || bits > 32)
            return QString();
        return mascaraDoPrefixo(bits);
    }
    const QString canonico = ipv4Canonico(resto);
    if (canonico.isEmpty() || !contigua(valorDe(canonico)))
        return QString();
    return canonico;
}

QString validarEnderecoDePlaca(const QString& ip, const QString& mascara)
{
    const QString erro = validarIpv4(ip);
    if (!erro.isEmpty())
        return erro;
    const QString canonico = ipv4Canonico(ip);
    const quint32 a = valorDe(canonico);
    const quint32 primeiro = a >> 24;
    if (a == 0)
        return QStringLiteral("0.0.0.0 não é um endereço de placa — no sistema ele significa REMOVER o endereço.");
    if (primeiro == 127)
        return QStringLiteral("%1 é um endereço de loopback (127.x.x.x): ele só existe dentro do próprio equipamento.")
            .arg(canonico);
    if (primeiro >= 240)
        return QStringLiteral("%1 está numa faixa reservada (240 em diante) e não pode ser usado numa placa.")
            .arg(canonico);
    if (primeiro >= 224)
        return QStringLiteral("%1 é um endereço de multicast (224 a 239): identifica um grupo, não um equipamento.")
            .arg(canonico);
    const QString m = normalizarMascara(mascara);
    if (m.isEmpty())
        return QString();
    const quint32 k = valorDe(m);
    if (k == 0xFFFFFFFFu || k == 0xFFFFFFFEu)
        return QString();
    if ((a & ~k) == 0)
        return QStringLiteral("%1 é o endereço da REDE (o primeiro da faixa) e não pode ser usado numa placa. "
                              "Use um endereço entre o primeiro e o último.")
            .arg(canonico);
    if ((a | k) == 0xFFFFFFFFu)
        return QStringLiteral("%1 é o endereço de BROADCAST (o último da faixa) e não pode ser usado numa placa.")
            .arg(canonico);
    return QString();
}

} // namespace zuna::dominio::ip
