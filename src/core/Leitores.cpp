#include "core/Leitores.h"

#include "core/Leitura.h"

#include <QJsonValue>

namespace zuna::dominio {

namespace {

QJsonValue valorDe(const QJsonObject& objeto, const char* chave)
{
    return leitura::valor(objeto, chave);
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
    return ok ? valor : padrao;
}

bool lerBooleano(const QJsonObject& objeto, const char* chave, bool padrao)
{
    const QJsonValue v = valorDe(objeto, chave);
    if (v.isBool())
        return v.toBool();
    if (v.isDouble())
        return v.toDouble() != 0.0;
    if (!v.isString())
        return padrao;

    const QString t = v.toString().trimmed().toLower();
    static const QStringList verdadeiros = {QStringLiteral("1"),   QStringLiteral("on"),   QStringLiteral("yes"),
                                            QStringLiteral("sim"), QStringLiteral("true"), QStringLiteral("enabled")};
    static const QStringList falsos = {QStringLiteral("0"),     QStringLiteral("no"),    QStringLiteral("off"),
                                       QStringLiteral("nao"),   QStringLiteral("não"),   QStringLiteral("false"),
                                       QStringLiteral("disabled")};
    if (verdadeiros.contains(t))
        return true;
    if (falsos.contains(t))
        return false;
    return padrao;
}

} // namespace zuna::dominio
