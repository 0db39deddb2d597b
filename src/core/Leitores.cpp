#include "core/Leitores.h"

#include "core/Leitura.h"

#include <QJsonValue>
#include <QLocale>

#include <cctype>
#include <cmath>
#include <limits>

namespace zuna::dominio {

namespace {

QJsonValue valorDe(const QJsonObject& objeto, const char* chave)
{
    return leitura::valor(objeto, chave);
}

// A decimal number written whole: an optional sign, digits, and an optional
// fraction after a point.
bool textoDeNumero(const QString& t)
{
    qsizetype i = 0;
    if (i < t.size() && (t.at(i) == QLatin1Char('-') || t.at(i) == QLatin1Char('+')))
        ++i;
    qsizetype digitos = 0;
    while (i < t.size() && t.at(i) >= QLatin1Char('0') && t.at(i) <= QLatin1Char('9')) {
        ++i;
        ++digitos;
    }
    if (i < t.size() && t.at(i) == QLatin1Char('.')) {
        ++i;
        qsizetype fracao = 0;
        while (i < t.size() && t.at(i) >= QLatin1Char('0') && t.at(i) <= QLatin1Char('9')) {
            ++i;
            ++fracao;
        }
        if (fracao == 0)
            return false;
        digitos += fracao;
    }
    return digitos > 0 && i == t.size();
}

} // namespace

TalvezNumero TalvezNumero::doJson(const QJsonObject& objeto, const char* chave)
{
    const QJsonValue v = valorDe(objeto, chave);
    if (!v.isDouble())
        return {};
    return {true, v.toDouble()};
}

int lerInteiro(const QJsonObject& objeto, const char* chave, int padrao)
{
    const QJsonValue v = valorDe(objeto, chave);
    if (v.isUndefined() || v.isNull())
        return padrao;
    if (v.isDouble())
        return leitura::inteiro(v, 0);   // a fraction or a number beyond 32 bits reads as 0
    if (!v.isString())
        return padrao;

    const QString t = v.toString().trimmed();
    if (t.isEmpty())
        return padrao;
    const QChar primeiro = t.front();
    if (!(primeiro == QLatin1Char('-') || (primeiro >= QLatin1Char('0') && primeiro <= QLatin1Char('9'))))
        return padrao;
    qsizetype fim = 1;
    while (fim < t.size() && t.at(fim) >= QLatin1Char('0') && t.at(fim) <= QLatin1Char('9'))
        ++fim;
    bool ok = false;
    const int valor = t.left(fim).toInt(&ok, 10);
    if (!ok)
        return padrao;
    // The words after the digits are let go ("12 MB"); a number that goes on
    // in a form this reader does not take whole ("1e3", "0x10", "1,5", "2.5")
    // is no number of its digits: read as 1, 0, 1 or 2 it would be a wrong
    // one. A fraction of zeros ("10.000000") is the whole number it writes.
    const auto digito = [&t](qsizetype i) {
        return i < t.size() && t.at(i) >= QLatin1Char('0') && t.at(i) <= QLatin1Char('9');
    };
    if (fim < t.size()) {
        const QChar seguinte = t.at(fim);
        if ((seguinte == QLatin1Char('e') || seguinte == QLatin1Char('E'))
            && (digito(fim + 1)
                || ((fim + 1 < t.size() && (t.at(fim + 1) == QLatin1Char('+') || t.at(fim + 1) == QLatin1Char('-')))
                    && digito(fim + 2))))
            return padrao;
        if ((seguinte == QLatin1Char('x') || seguinte == QLatin1Char('X')) && t.left(fim).endsWith(QLatin1Char('0'))
            && fim + 1 < t.size() && isxdigit(t.at(fim + 1).toLatin1()))
            return padrao;
        if (seguinte == QLatin1Char(',') && digito(fim + 1))
            return padrao;
        if (seguinte == QLatin1Char('.') && digito(fim + 1)) {
            qsizetype depois = fim + 1;
            bool zeros = true;
            while (digito(depois)) {
                zeros = zeros && t.at(depois) == QLatin1Char('0');
                ++depois;
            }
            const bool expoente =
                depois < t.size() && (t.at(depois) == QLatin1Char('e') || t.at(depois) == QLatin1Char('E'));
            if (!zeros || expoente)
                return padrao;
        }
    }
    return valor;
}

bool lerBooleano(const QJsonObject& objeto, const char* chave, bool padrao)
{
    const QJsonValue v = valorDe(objeto, chave);
    if (v.isDouble())
        return v.toDouble() != 0.0;
    const std::optional<bool> b = booleanoTolerante(v);
    return b ? *b : padrao;
}

std::optional<double> numeroTolerante(const QJsonValue& valor)
{
    if (valor.isDouble()) {
        const double d = valor.toDouble();
        return std::isfinite(d) ? std::optional<double>(d) : std::nullopt;
    }
    if (!valor.isString())
        return std::nullopt;
    const QString t = valor.toString().trimmed();
    if (!textoDeNumero(t))
        return std::nullopt;
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}

std::optional<int> inteiroTolerante(const QJsonValue& valor)
{
    const std::optional<double> d = numeroTolerante(valor);
    if (!d || *d != std::trunc(*d) || *d < std::numeric_limits<int>::min() || *d > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(*d);
}

std::optional<bool> booleanoTolerante(const QJsonValue& valor)
{
    if (valor.isBool())
        return valor.toBool();
    if (valor.isDouble()) {
        if (valor.toDouble() == 1.0)
            return true;
        if (valor.toDouble() == 0.0)
            return false;
        return std::nullopt;
    }
    if (!valor.isString())
        return std::nullopt;
    const QString t = valor.toString().trimmed().toLower();
    static const QStringList verdadeiros = {QStringLiteral("1"),   QStringLiteral("on"),   QStringLiteral("yes"),
                                            QStringLiteral("sim"), QStringLiteral("true"), QStringLiteral("enabled")};
    static const QStringList falsos = {QStringLiteral("0"),     QStringLiteral("no"),    QStringLiteral("off"),
                                       QStringLiteral("nao"),   QStringLiteral("não"),   QStringLiteral("false"),
                                       QStringLiteral("disabled")};
    if (verdadeiros.contains(t))
        return true;
    if (falsos.contains(t))
        return false;
    return std::nullopt;
}

bool lidoDizOMesmo(const QJsonValue& lido, const QJsonValue& entendido)
{
    if (lido.type() == entendido.type())
        return lido == entendido;
    if (entendido.isBool()) {
        const std::optional<bool> b = booleanoTolerante(lido);
        return b && *b == entendido.toBool();
    }
    if (entendido.isDouble()) {
        if (lido.isBool())
            return false;
        const std::optional<double> d = numeroTolerante(lido);
        return d && *d == entendido.toDouble();
    }
    if (entendido.isString() && lido.isDouble()) {
        // A number read into a text field: the field's text is the number's
        // own shortest decimal writing, not another form of it ("0664" for 664).
        return QString::number(lido.toDouble(), 'g', QLocale::FloatingPointShortest) == entendido.toString();
    }
    return false;
}

} // namespace zuna::dominio
