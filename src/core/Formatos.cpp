#include "core/Formatos.h"

#include <QRegularExpression>

#include <algorithm>

#include <QLatin1String>
#include <QLocale>

#include <cmath>

namespace zuna::dominio {

namespace {

// NaN, infinities and negatives count as 0.
double positivoOuZero(double v)
{
    return std::isfinite(v) && v > 0 ? v : 0.0;
}

QString doisDigitos(qint64 n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

QString formatarBytes(qint64 bytes)
{
    if (bytes < 0)
        bytes = 0;
    if (bytes < 1024)
        return QStringLiteral("%1 B").arg(bytes);

    static const char* const unidades[] = {"KB", "MB", "GB", "TB", "PB"};
    double valor = static_cast<double>(bytes) / 1024.0;
    int unidade = 0;
    while (valor >= 1024.0 && unidade < 4) {
        valor /= 1024.0;
        ++unidade;
    }
    // What shows is rounded to one decimal: 1023.96 MB would read "1024.0 MB".
    if (unidade < 4 && std::round(valor * 10) >= 10240) {
        valor /= 1024.0;
        ++unidade;
    }
    return QStringLiteral("%1 %2").arg(QString::number(valor, 'f', 1), QLatin1String(unidades[unidade]));
}

std::optional<qint64> bytesDoTexto(const QString& texto)
{
    static const QRegularExpression tamanho(QStringLiteral(R"(^(\d+(?:[.,]\d+)?)\s*([KMGTPE]?)(?:i?B)?$)"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = tamanho.match(texto.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    bool ok = false;
    double valor = QString(m.captured(1)).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (!ok)
        return std::nullopt;
    const qsizetype potencia =
        m.captured(2).isEmpty() ? 0 : QStringLiteral("KMGTPE").indexOf(m.captured(2).toUpper()) + 1;
    for (qsizetype i = 0; i < potencia; ++i)
        valor *= 1024.0;
    if (!std::isfinite(valor) || valor >= 9.0e18)
        return std::nullopt;
    return qint64(valor + 0.5);
}

QString tamanhoComoOCliente(const QString& texto)
{
    const std::optional<qint64> bytes = bytesDoTexto(texto);
    return bytes ? formatarBytes(*bytes) : texto;
}

QString formatarTaxa(double kbPorSegundo)
{
    const double k = positivoOuZero(kbPorSegundo);
    if (k < 1024)
        return QStringLiteral("%1 KB/s").arg(formatarDecimal(k, 1));
    if (k < 1048576)
        return QStringLiteral("%1 MB/s").arg(formatarDecimal(k / 1024, 1));
    return QStringLiteral("%1 GB/s").arg(formatarDecimal(k / 1048576, 2));
}

QString formatarDuracao(qint64 s, EstiloDeDuracao estilo, qint64 minimo, const QString& abaixoDoMinimo)
{
    if (s < minimo || s < 0)
        return abaixoDoMinimo;
    const QString dias = QString::number(s / 86400);
    const qint64 horasDoDia = (s % 86400) / 3600;
    const qint64 minutosDaHora = (s % 3600) / 60;
    switch (estilo) {
    case EstiloDeDuracao::Relogio: {
        const QString relogio =
            QStringLiteral("%1:%2:%3").arg(doisDigitos(horasDoDia), doisDigitos(minutosDaHora), doisDigitos(s % 60));
        return s < 86400 ? relogio : QStringLiteral("%1d %2").arg(dias, relogio);
    }
    case EstiloDeDuracao::DiasEHoras:
        if (s >= 86400)
            return QStringLiteral("%1 dia(s) e %2 h").arg(dias, QString::number(horasDoDia));
        if (s < 3600)
            return QStringLiteral("%1 min").arg(minutosDaHora);
        return QStringLiteral("%1 h e %2 min").arg(QString::number(horasDoDia), QString::number(minutosDaHora));
    case EstiloDeDuracao::Unidades:
        if (s < 60)
            return QStringLiteral("%1 s").arg(s);
        if (s < 3600)
            return QStringLiteral("%1 min").arg(s / 60);
        if (s < 86400)
            return QStringLiteral("%1 h %2 min").arg(QString::number(s / 3600), QString::number(minutosDaHora));
        return QStringLiteral("%1 d %2 h").arg(dias, QString::number(horasDoDia));
    case EstiloDeDuracao::Compacto:
        if (s < 3600)
            return QStringLiteral("%1 min").arg(s / 60);
        if (s < 86400)
            return QStringLiteral("%1h %2m").arg(QString::number(s / 3600), doisDigitos(minutosDaHora));
        return QStringLiteral("%1d %2h").arg(dias, QString::number(horasDoDia));
    }
    return abaixoDoMinimo;
}

QString formatarDecimal(double valor, int casas)
{
    if (!std::isfinite(valor))
        return QStringLiteral("--");
    if (std::abs(valor) >= 1e15)
        return QString::number(valor, 'g', 4);
    return QString::number(valor, 'f', qBound(0, casas, 6));
}

QString formatarPercentual(double valor, int casas)
{
    return QStringLiteral("%1%").arg(formatarDecimal(positivoOuZero(valor), casas));
}

QString formatarInteiro(qint64 valor)
{
    static const QLocale portugues(QLocale::Portuguese, QLocale::Brazil);
    return portugues.toString(valor);
}

QString comDe(const QString& resto)
{
    // The words "de" contracts with, and what the pair becomes.
    static const char* const contracoes[][2] = {
        {"o", "do"},           {"a", "da"},           {"os", "dos"},           {"as", "das"},
        {"este", "deste"},     {"esta", "desta"},     {"estes", "destes"},     {"estas", "destas"},
        {"esse", "desse"},     {"essa", "dessa"},     {"esses", "desses"},     {"essas", "dessas"},
        {"aquele", "daquele"}, {"aquela", "daquela"}, {"aqueles", "daqueles"}, {"aquelas", "daquelas"},
        {"isto", "disto"},     {"isso", "disso"},     {"aquilo", "daquilo"},   {"ele", "dele"},
        {"ela", "dela"},       {"eles", "deles"},     {"elas", "delas"},
    };
    const qsizetype fim = resto.indexOf(QLatin1Char(' '));
    const QStringView primeira = fim < 0 ? QStringView(resto) : QStringView(resto).left(fim);
    for (const auto& par : contracoes) {
        if (primeira == QLatin1String(par[0]))
            return QLatin1String(par[1]) + resto.mid(primeira.size());
    }
    return QStringLiteral("de ") + resto;
}

QStringList itensLimitados(const QStringList& itens, int maximo)
{
    maximo = qMax(1, maximo);
    if (itens.size() <= maximo)
        return itens;
    QStringList curta = itens.mid(0, maximo);
    curta << QStringLiteral("+%1").arg(itens.size() - maximo);
    return curta;
}

QString listaLimitada(const QStringList& itens, const QString& separador, int maximo)
{
    maximo = qMax(1, maximo);
    const QStringList curta = itensLimitados(itens, maximo);
    if (curta.size() <= maximo)
        return curta.join(separador);
    return curta.mid(0, maximo).join(separador) + QLatin1Char(' ') + curta.last();
}

QString textoDeIlegiveis(qsizetype quantos, const QString& umNome, const QString& variosNomes, bool feminino)
{
    if (quantos <= 0)
        return {};
    if (quantos == 1)
        return QStringLiteral("1 %1 não pôde ser %2.")
            .arg(umNome, feminino ? QStringLiteral("lida") : QStringLiteral("lido"));
    return QStringLiteral("%1 %2 não puderam ser %3.")
        .arg(formatarInteiro(quantos), variosNomes, feminino ? QStringLiteral("lidas") : QStringLiteral("lidos"));
}

QString contagemComIlegiveis(const QString& contagem, qsizetype quantos, const QString& umNome,
                             const QString& variosNomes, bool feminino)
{
    const QString ilegiveis = textoDeIlegiveis(quantos, umNome, variosNomes, feminino);
    if (ilegiveis.isEmpty())
        return contagem;
    return contagem.isEmpty() ? ilegiveis : contagem + QStringLiteral("  ⚠ ") + ilegiveis;
}

QString textoLimitado(const QString& texto, int maximo)
{
    maximo = qMax(1, maximo);
    if (texto.size() <= maximo)
        return texto;
    qsizetype n = maximo - 1;
    if (n > 0 && texto.at(n - 1).isHighSurrogate())
        --n;
    return texto.left(n) + QChar(0x2026);
}

QString textoSemControles(const QString& texto, bool variasLinhas)
{
    const auto direcao = [](char16_t c) {
        return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0x200E || c == 0x200F
            || c == 0x061C;
    };
    // An isolate closed on its own line (U+2068 … U+2069) stays: it holds
    // its text apart and moves nothing around it, and it is how a value is
    // set among other words (textoEntreIsolantes), so cleaning a text again
    // keeps it. One left open would carry the words after it along: it goes.
    QList<qsizetype> fechados;
    QList<qsizetype> abertos;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const char16_t c = texto.at(i).unicode();
        if (c == 0x2068) {
            abertos.append(i);
        } else if (c == 0x2069 && !abertos.isEmpty()) {
            fechados << abertos.takeLast() << i;
        } else if (c == u'\n' || c == 0x2029 || c == 0x2028) {
            abertos.clear();
        }
    }
    QString saida;
    if (fechados.isEmpty()) {
        saida = texto;
        saida.removeIf([&](QChar c) { return direcao(c.unicode()); });
    } else {
        saida.reserve(texto.size());
        std::sort(fechados.begin(), fechados.end());
        qsizetype proximo = 0;
        for (qsizetype i = 0; i < texto.size(); ++i) {
            const bool guardado = proximo < fechados.size() && fechados.at(proximo) == i;
            if (guardado)
                ++proximo;
            if (guardado || !direcao(texto.at(i).unicode()))
                saida += texto.at(i);
        }
    }
    for (QChar& c : saida) {
        if (variasLinhas && c == QLatin1Char('\n'))
            continue;
        switch (c.category()) {
        case QChar::Other_Control:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph: c = QLatin1Char(' '); break;
        default: break;
        }
    }
    return saida;
}

QString textoEntreIsolantes(const QString& texto)
{
    const bool daDireita = std::any_of(texto.cbegin(), texto.cend(), [](QChar c) {
        const QChar::Direction d = c.direction();
        return d == QChar::DirR || d == QChar::DirAL || d == QChar::DirAN;
    });
    return daDireita ? QChar(0x2068) + texto + QChar(0x2069) : texto;
}

QString textoSemCodigosDeTerminal(const QString& texto)
{
    constexpr char16_t kEsc = 0x1b;
    if (!texto.contains(QChar(kEsc)) && !texto.contains(QChar(0x9b)))
        return texto;
    QString saida;
    saida.reserve(texto.size());
    const qsizetype n = texto.size();
    const auto em = [&](qsizetype i) { return i < n ? texto.at(i).unicode() : char16_t(0); };
    // Parameters and intermediates, then the final byte of a control sequence.
    const auto depoisDaSequencia = [&](qsizetype i) {
        while (i < n && em(i) >= 0x20 && em(i) <= 0x3f)
            ++i;
        if (i < n && em(i) >= 0x40 && em(i) <= 0x7e)
            ++i;
        return i;
    };
    qsizetype i = 0;
    while (i < n) {
        const char16_t c = em(i);
        if (c == 0x9b) { // the one-character form of ESC [
            i = depoisDaSequencia(i + 1);
            continue;
        }
        if (c != kEsc) {
            saida += texto.at(i++);
            continue;
        }
        const char16_t proximo = em(i + 1);
        if (proximo == u'[') {
            i = depoisDaSequencia(i + 2);
        } else if (proximo == u']' || proximo == u'P' || proximo == u'_' || proximo == u'^' || proximo == u'X') {
            i += 2;
            while (i < n && em(i) != 0x07 && !(em(i) == kEsc && em(i + 1) == u'\\'))
                ++i;
            i += i < n ? (em(i) == 0x07 ? 1 : 2) : 0;
        } else if (proximo >= 0x20 && proximo <= 0x7e) {
            // ESC, any intermediates (a character set's "ESC ( B"), a final.
            i += 1;
            while (i < n && em(i) >= 0x20 && em(i) <= 0x2f)
                ++i;
            if (i < n && em(i) >= 0x30 && em(i) <= 0x7e)
                ++i;
        } else {
            ++i;
        }
    }
    return saida;
}

} // namespace zuna::dominio
