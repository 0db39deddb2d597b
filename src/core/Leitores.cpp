#include "core/Leitores.h"

#include <QJsonValue>
#include <QLatin1StringView>

#include <cmath>
#include <limits>

namespace zuna::dominio {

namespace {

QJsonValue valorDe(const QJsonObject& objeto, const char* chave)
{
    return objeto.value(QLatin1StringView(chave ? chave : ""));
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
    if (v.isDouble()) {
        const double d = v.toDouble();
        if (std::trunc(d) != d || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
            return 0;
        return static_cast<int>(d);
    }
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
    return QStringLiteral("%1 %2").arg(valor, 0, 'f', 1).arg(QLatin1String(unidades[unidade]));
}

} // namespace zuna::dominio
