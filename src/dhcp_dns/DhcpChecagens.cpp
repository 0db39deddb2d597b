// The DHCP checks: each returns an empty text when the value passes, else the
// one message the screen shows.
#include "dhcp_dns/Dhcp.h"

#include "core/LinhaUnica.h"
#include "network/Ip.h"

namespace zuna::dominio::dhcp {

namespace {

bool ehLetra(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

bool ehDigito(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The first character, from the left, that is neither a letter, a digit nor
// one of `extras`; a null QChar when there is none.
QChar primeiroForaDe(const QString& texto, QLatin1String extras)
{
    for (const QChar c : texto) {
        if (!ehLetra(c) && !ehDigito(c) && !QString(extras).contains(c))
            return c;
    }
    return QChar();
}

// The trimmed text as a whole decimal number within 32 bits.
bool lerNumero(const QString& texto, qint64& numero)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return false;
    for (int i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (!ehDigito(c) && !(i == 0 && (c == QLatin1Char('-') || c == QLatin1Char('+')) && t.size() > 1))
            return false;
    }
    bool ok = false;
    const int n = t.toInt(&ok, 10);
    if (!ok)
        return false;
    numero = n;
    return true;
}

// The trimmed text as an IPv4 number (first octet high); 0 when it is none.
quint32 enderecoComoNumero(const QString& texto)
{
    const QString canonico = ip::ipv4Canonico(texto.trimmed());
    if (canonico.isEmpty())
        return 0;
    quint32 n = 0;
    for (const QString& parte : canonico.split(QLatin1Char('.')))
        n = (n << 8) | parte.toUInt();
    return n;
}

QString numeroComoEndereco(quint32 n)
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(QString::number((n >> 24) & 0xFF), QString::number((n >> 16) & 0xFF), QString::number((n >> 8) & 0xFF),
             QString::number(n & 0xFF));
}

quint32 mascaraComoNumero(const QString& mascara)
{
    return enderecoComoNumero(ip::normalizarMascara(mascara));
}

} // namespace

int prefixoDaMascara(const QString& mascara)
{
    const quint32 m = mascaraComoNumero(mascara);
    int prefixo = 0;
    for (int bit = 31; bit >= 0 && (m >> bit) & 1u; --bit)
        ++prefixo;
    return prefixo;
}

QString validarPlaca(const QString& placa)
{
    const QString t = placa.trimmed();
    if (t.isEmpty())
        return QStringLiteral("Escolha a placa de rede.");
    const QChar ruim = primeiroForaDe(t, QLatin1String("_.-"));
    if (!ruim.isNull())
        return QStringLiteral("O nome da placa tem um caractere que não serve: \"%1\".").arg(ruim);
    if (!ehLetra(t.at(0)))
        return QStringLiteral("O nome da placa começa com \"%1\" — ele precisa começar com uma letra (ex.: vtnet0, "
                              "vm-nat).")
            .arg(t.at(0));
    return {};
}

QString validarNomeDaMaquina(const QString& nome)
{
    const QString t = nome.trimmed();
    if (t.isEmpty())
        return QStringLiteral("Informe o nome da máquina.");
    const QChar ruim = primeiroForaDe(t, QLatin1String("_-"));
    if (!ruim.isNull())
        return QStringLiteral("O nome só aceita letras, números, _ e -. Encontrei \"%1\".").arg(ruim);
    return {};
}

QString validarDominio(const QString& dominio)
{
    const QString t = dominio.trimmed();
    const QChar ruim = primeiroForaDe(t, QLatin1String("._-"));
    if (!ruim.isNull())
        return QStringLiteral("O domínio tem um caractere que não serve: \"%1\".").arg(ruim);
    return {};
}

QString validarDestinoDoRegistro(const QString& destino)
{
    const QString t = destino.trimmed();
    const QChar ruim = primeiroForaDe(t, QLatin1String(""));
    if (!ruim.isNull())
        return QStringLiteral("O destino do registro só aceita letras e números. Encontrei \"%1\".").arg(ruim);
    return {};
}

QString validarTempoDaFaixa(const QString& tempo)
{
    if (tempo.trimmed().isEmpty())
        return {};
    qint64 n = -1;
    if (!lerNumero(tempo, n) || n < 0 || n > kMaiorTempoDeAluguel)
        return QStringLiteral("O tempo de aluguel vai de 0 (usar o geral) a %1 segundos (um ano).")
            .arg(kMaiorTempoDeAluguel);
    return {};
}

QString validarTempoGeral(const QString& tempo)
{
    if (tempo.trimmed().isEmpty())
        return QStringLiteral("Informe o tempo de aluguel.");
    qint64 n = -1;
    if (!lerNumero(tempo, n) || n < 30 || n > kMaiorTempoDeAluguel)
        return QStringLiteral("O tempo de aluguel geral vai de %1 a %2 segundos (um ano).")
            .arg(QString::number(30), QString::number(kMaiorTempoDeAluguel));
    return {};
}

QString validarComentario(const QString& comentario)
{
    // The comment lands in the server's configuration file, beside the range it names.
    const QString linha = validarLinhaUnica(QStringLiteral("Comentário"), comentario);
    if (!linha.isEmpty())
        return linha;
    if (comentario.trimmed().size() > kMaiorComentario)
        return QStringLiteral("O comentário passa de %1 letras.").arg(kMaiorComentario);
    return {};
}

QString normalizarMac(const QString& mac)
{
    QString digitos;
    for (const QChar c : mac) {
        const bool hex = ehDigito(c) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
            || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
        if (!hex)
            continue;
        if (digitos.size() == 12)
            return {};
        digitos.append(c.toUpper());
    }
    if (digitos.size() != 12)
        return {};
    QStringList pares;
    for (int i = 0; i < 12; i += 2)
        pares << digitos.mid(i, 2);
    return pares.join(QLatin1Char(':'));
}

QString validarMac(const QString& mac)
{
    if (normalizarMac(mac).isEmpty())
        return QStringLiteral("Endereço físico inválido — use algo como AA:BB:CC:DD:EE:FF.");
    return {};
}

QString validarFaixa(const Faixa& f)
{
    QString m = ip::validarIpv4(f.network);
    if (!m.isEmpty())
        return QStringLiteral("Rede: %1").arg(m);
    m = ip::validarMascara(f.netmask);
    if (!m.isEmpty())
        return m;
    m = ip::validarIpv4(f.range_start);
    if (!m.isEmpty())
        return QStringLiteral("Primeiro endereço da faixa: %1").arg(m);
    m = ip::validarIpv4(f.range_end);
    if (!m.isEmpty())
        return QStringLiteral("Último endereço da faixa: %1").arg(m);
    m = ip::validarIpv4(f.gateway);
    if (!m.isEmpty())
        return QStringLiteral("Caminho padrão: %1").arg(m);
    const std::pair<const QString*, const char*> opcionais[] = {
        {&f.dns_primary, "DNS principal: %1"},
        {&f.dns_secondary, "DNS reserva: %1"},
        {&f.ntp_server, "Servidor de hora: %1"},
    };
    for (const auto& [valor, prefixo] : opcionais) {
        if (valor->trimmed().isEmpty())
            continue;
        m = ip::validarIpv4(*valor);
        if (!m.isEmpty())
            return QString::fromUtf8(prefixo).arg(m);
    }

    const quint32 S = enderecoComoNumero(f.range_start);
    const quint32 E = enderecoComoNumero(f.range_end);
    const quint32 N = enderecoComoNumero(f.network);
    const quint32 G = enderecoComoNumero(f.gateway);
    const quint32 M = mascaraComoNumero(f.netmask);
    const QString inicio = f.range_start.trimmed();
    const QString fim = f.range_end.trimmed();
    const QString rede = f.network.trimmed();
    const QString mascara = f.netmask.trimmed();
    const QString caminho = f.gateway.trimmed();

    if (S > E)
        return QStringLiteral("O primeiro endereço da faixa (%1) vem depois do último (%2).").arg(inicio, fim);
    if ((S & M) != (N & M) || (E & M) != (N & M))
        return QStringLiteral("A faixa %1 – %2 cai fora da rede %3/%4. Nenhuma máquina receberia esses endereços.")
            .arg(inicio, fim, rede, mascara);
    if ((G & M) != (S & M))
        return QStringLiteral("O caminho padrão %1 está fora da rede %2/%3. Quem recebesse esta configuração ficaria "
                              "sem saída para fora da rede local.")
            .arg(caminho, rede, mascara);
    if (N != (S & M))
        return QStringLiteral("%1 não é o endereço da rede para a máscara %2 — o servidor recusaria esta "
                              "configuração. Para esta faixa, o endereço da rede é %3.")
            .arg(rede, mascara, numeroComoEndereco(S & M));
    if (S <= G && G <= E)
        return QStringLiteral("O caminho padrão %1 está DENTRO da faixa %2 – %3. O endereço do roteador seria "
                              "entregue a alguma máquina da rede, e os dois passariam a responder pelo mesmo IP. "
                              "Ajuste a faixa para que ela não inclua o caminho padrão.")
            .arg(caminho, inicio, fim);
    if (prefixoDaMascara(f.netmask) <= 30) {
        if (S <= N && N <= E)
            return QStringLiteral("A faixa %1 – %2 inclui %3, que é o endereço DA REDE e não pode ser entregue a "
                                  "ninguém. Comece a faixa no endereço seguinte.")
                .arg(inicio, fim, rede);
        const quint32 B = N | ~M;
        if (S <= B && B <= E)
            return QStringLiteral("A faixa %1 – %2 inclui %3, que é o endereço de BROADCAST desta rede e não pode ser "
                                  "entregue a ninguém. Termine a faixa no endereço anterior.")
                .arg(inicio, fim, numeroComoEndereco(B));
    }
    return {};
}

QString avisoDePlacaComFaixa(const QList<Faixa>& faixas, const Faixa& faixa, const QString& placaAnterior)
{
    const QString a = faixa.interface.trimmed();
    if (a.compare(placaAnterior.trimmed(), Qt::CaseInsensitive) == 0)
        return {};
    for (const Faixa& r : faixas) {
        if (r.interface.compare(a, Qt::CaseInsensitive) == 0)
            return QStringLiteral("A placa %1 já tem uma faixa (%2 – %3). Salvar aqui SUBSTITUI aquela faixa — ela "
                                  "não é guardada em outro lugar.")
                .arg(a, r.range_start, r.range_end);
    }
    return {};
}

QString validarReservaDuplicada(const QList<Reserva>& reservas, const Reserva& reserva)
{
    const QString mac = normalizarMac(reserva.mac);
    const QString endereco = reserva.ip.trimmed();
    for (const Reserva& r : reservas) {
        if (reserva.id != 0 && r.id == reserva.id)
            continue;
        if (r.mac.compare(mac, Qt::CaseInsensitive) == 0)
            return QStringLiteral("O endereço físico %1 já está reservado para \"%2\".").arg(mac, r.hostname);
        if (r.ip == endereco)
            return QStringLiteral("O endereço %1 já está reservado para \"%2\".").arg(endereco, r.hostname);
    }
    return {};
}

RedesDasFaixas redesDasFaixas(const QList<Faixa>& faixas)
{
    RedesDasFaixas saida;
    saida.vazia = faixas.isEmpty();
    saida.redes.reserve(faixas.size());
    for (const Faixa& r : faixas) {
        const quint32 mr = mascaraComoNumero(r.netmask);
        const quint32 nr = enderecoComoNumero(r.network);
        if (mr != 0 && nr != 0)
            saida.redes.append({nr, mr});
    }
    return saida;
}

QString avisoDeReservaForaDasFaixas(const RedesDasFaixas& redes, const Reserva& reserva)
{
    const quint32 a = enderecoComoNumero(reserva.ip);
    if (a == 0 || redes.vazia)
        return {};
    for (const auto& [nr, mr] : redes.redes)
        if (((a ^ nr) & mr) == 0)
            return {};
    return QStringLiteral("O endereço %1 não pertence a nenhuma das faixas configuradas. A reserva é guardada, mas "
                          "nenhuma máquina vai recebê-la.")
        .arg(reserva.ip.trimmed());
}

QString avisoDeReservaForaDasFaixas(const QList<Faixa>& faixas, const Reserva& reserva)
{
    return avisoDeReservaForaDasFaixas(redesDasFaixas(faixas), reserva);
}

} // namespace zuna::dominio::dhcp
