#include "core/Datas.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QTime>
#include <QTimeZone>

#include <optional>

namespace zuna::dominio {

namespace {

// How a column writes day and month between slashes.
enum class OrdemDaBarra { Nenhuma, DiaMes, MesDia, Ambas };

const QRegularExpression& dataComBarras()
{
    static const QRegularExpression re(
        QStringLiteral(R"(^(\d{1,2})/(\d{1,2})/(\d{4})(?:[ T,]+(\d{1,2}):(\d{2})(?::(\d{2}))?)?$)"));
    return re;
}

QString formaDoCliente(const QDateTime& quando, bool temHora)
{
    return quando.toString(temHora ? QStringLiteral("dd/MM/yyyy HH:mm") : QStringLiteral("dd/MM/yyyy"));
}

// What the slashes of `texto` say by themselves.
OrdemDaBarra ordemDe(const QString& texto)
{
    const QRegularExpressionMatch m = dataComBarras().match(texto.trimmed());
    if (!m.hasMatch())
        return OrdemDaBarra::Nenhuma;
    const int a = m.captured(1).toInt();
    const int b = m.captured(2).toInt();
    if (a > 12 && b <= 12)
        return OrdemDaBarra::DiaMes;
    if (b > 12 && a <= 12)
        return OrdemDaBarra::MesDia;
    return OrdemDaBarra::Nenhuma;
}

std::optional<QTime> horaDe(const QString& h, const QString& m, const QString& s)
{
    if (h.isEmpty())
        return QTime();
    const QTime t(h.toInt(), m.toInt(), s.isEmpty() ? 0 : s.toInt());
    if (!t.isValid())
        return std::nullopt;
    return t;
}

QString dataNaForma(const QString& escrito, OrdemDaBarra ordemDaColuna)
{
    const QString t = escrito.trimmed();
    if (t.isEmpty())
        return escrito;

    // Seconds or milliseconds since 1970.
    static const QRegularExpression epoca(QStringLiteral(R"(^\d{9,10}$|^\d{12,13}$)"));
    if (epoca.match(t).hasMatch()) {
        const qint64 n = t.toLongLong();
        const QDateTime quando = t.size() <= 10 ? QDateTime::fromSecsSinceEpoch(n) : QDateTime::fromMSecsSinceEpoch(n);
        return formaDoCliente(quando.toLocalTime(), true);
    }

    // ISO 8601, the T or a space between date and time, a zone or none.
    static const QRegularExpression iso(QStringLiteral(
        R"(^(\d{4})-(\d{2})-(\d{2})(?:[T ](\d{2}):(\d{2})(?::(\d{2})(?:[.,]\d+)?)?\s*(Z|[+-]\d{2}(?::?\d{2})?)?)?$)"));
    if (const QRegularExpressionMatch m = iso.match(t); m.hasMatch()) {
        const QDate dia(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        const std::optional<QTime> hora = horaDe(m.captured(4), m.captured(5), m.captured(6));
        if (!dia.isValid() || !hora)
            return escrito;
        if (!hora->isValid())
            return formaDoCliente(QDateTime(dia, QTime(0, 0)), false);
        const QString zona = m.captured(7);
        if (zona.isEmpty())
            return formaDoCliente(QDateTime(dia, *hora), true);
        int desvio = 0;
        if (zona != QLatin1String("Z")) {
            const QString digitos = zona.mid(1).remove(QLatin1Char(':'));
            desvio = (digitos.left(2).toInt() * 60 + digitos.mid(2).toInt()) * 60;
            if (zona.startsWith(QLatin1Char('-')))
                desvio = -desvio;
        }
        return formaDoCliente(QDateTime(dia, *hora, QTimeZone(desvio)).toLocalTime(), true);
    }

    // Day and month between slashes, in the order the text or its column says.
    if (const QRegularExpressionMatch m = dataComBarras().match(t); m.hasMatch()) {
        OrdemDaBarra ordem = ordemDe(t);
        if (ordem == OrdemDaBarra::Nenhuma)
            ordem = ordemDaColuna;
        if (ordem != OrdemDaBarra::DiaMes && ordem != OrdemDaBarra::MesDia)
            return escrito;
        const int a = m.captured(1).toInt();
        const int b = m.captured(2).toInt();
        const QDate dia =
            ordem == OrdemDaBarra::DiaMes ? QDate(m.captured(3).toInt(), b, a) : QDate(m.captured(3).toInt(), a, b);
        const std::optional<QTime> hora = horaDe(m.captured(4), m.captured(5), m.captured(6));
        if (!dia.isValid() || !hora)
            return escrito;
        return hora->isValid() ? formaDoCliente(QDateTime(dia, *hora), true)
                               : formaDoCliente(QDateTime(dia, QTime(0, 0)), false);
    }

    // ctime and zfs: "Thu Dec 17 22:07 2026", "Thu Dec 17 22:07:44 2026".
    static const QRegularExpression ctime(
        QStringLiteral(R"(^[A-Za-z]{3}\s+([A-Za-z]{3})\s+(\d{1,2})\s+(\d{1,2}):(\d{2})(?::(\d{2}))?\s+(\d{4})$)"));
    if (const QRegularExpressionMatch m = ctime.match(t); m.hasMatch()) {
        static const QStringList meses = {QStringLiteral("jan"), QStringLiteral("feb"), QStringLiteral("mar"),
                                          QStringLiteral("apr"), QStringLiteral("may"), QStringLiteral("jun"),
                                          QStringLiteral("jul"), QStringLiteral("aug"), QStringLiteral("sep"),
                                          QStringLiteral("oct"), QStringLiteral("nov"), QStringLiteral("dec")};
        const qsizetype mes = meses.indexOf(m.captured(1).toLower());
        const QDate dia(m.captured(6).toInt(), int(mes) + 1, m.captured(2).toInt());
        const std::optional<QTime> hora = horaDe(m.captured(3), m.captured(4), m.captured(5));
        if (mes < 0 || !dia.isValid() || !hora || !hora->isValid())
            return escrito;
        return formaDoCliente(QDateTime(dia, *hora), true);
    }

    // RFC 2822: "Thu, 17 Dec 2026 22:07:44 +0000".
    static const QRegularExpression rfc(QStringLiteral(
        R"(^(?:[A-Za-z]{3},\s*)?\d{1,2}\s+[A-Za-z]{3}\s+\d{4}\s+\d{1,2}:\d{2}(?::\d{2})?\s+[+-]\d{4}$)"));
    if (rfc.match(t).hasMatch()) {
        const QDateTime quando = QDateTime::fromString(t, Qt::RFC2822Date);
        if (quando.isValid())
            return formaDoCliente(quando.toLocalTime(), true);
    }
    return escrito;
}

} // namespace

QStringList datasComoOCliente(const QStringList& textos)
{
    // One tool writes its slashes one way: a date whose day is past 12 says
    // which, for the dates of the column that cannot say it themselves.
    OrdemDaBarra daColuna = OrdemDaBarra::Nenhuma;
    for (const QString& t : textos) {
        const OrdemDaBarra o = ordemDe(t);
        if (o == OrdemDaBarra::Nenhuma || o == daColuna)
            continue;
        daColuna = daColuna == OrdemDaBarra::Nenhuma ? o : OrdemDaBarra::Ambas;
    }
    QStringList saida;
    saida.reserve(textos.size());
    for (const QString& t : textos)
        saida << dataNaForma(t, daColuna);
    return saida;
}

QString dataComoOCliente(const QString& texto)
{
    return dataNaForma(texto, OrdemDaBarra::Nenhuma);
}

} // namespace zuna::dominio
