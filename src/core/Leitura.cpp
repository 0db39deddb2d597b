#include "core/Leitura.h"

#include "core/Leitores.h"

#include <QJsonDocument>
#include <QLatin1StringView>
#include <QLocale>

#include <cmath>
#include <limits>

namespace zuna::dominio::leitura {

namespace {

void marcar(bool* tem, bool valor)
{
    if (tem)
        *tem = valor;
}

// 2^63 is exactly representable as a double; every double at or past it (and
// below -2^63) falls outside qint64.
constexpr double k2a63 = 9223372036854775808.0;

} // namespace

QJsonValue valor(const QJsonObject& o, const char* chave)
{
    const QLatin1StringView k(chave ? chave : "");
    const auto exata = o.constFind(k);
    if (exata != o.constEnd())
        return exata.value();
    for (auto i = o.constBegin(); i != o.constEnd(); ++i) {
        if (i.key().compare(k, Qt::CaseInsensitive) == 0)
            return i.value();
    }
    return QJsonValue(QJsonValue::Undefined);
}

bool contem(const QJsonObject& o, const char* chave)
{
    return !valor(o, chave).isUndefined();
}

QString texto(const QJsonObject& o, const char* chave, bool* tem)
{
    const QJsonValue v = valor(o, chave);
    marcar(tem, v.isString());
    return v.isString() ? v.toString() : QString();
}

QString textoOuNumero(const QJsonObject& o, const char* chave, bool* tem)
{
    const QJsonValue v = valor(o, chave);
    marcar(tem, v.isString() || v.isDouble());
    if (v.isString())
        return v.toString();
    if (!v.isDouble())
        return QString();
    const double d = v.toDouble();
    // Whole numbers that a 64-bit integer holds exactly print as integers;
    // the rest (fractions, huge values) in the shortest exact form.
    if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9007199254740992.0)
        return QString::number(static_cast<qint64>(d));
    return QString::number(d, 'g', QLocale::FloatingPointShortest);
}

QString textoOuNumero(const QJsonObject& o, const char* chave, int algarismos, bool* tem)
{
    const QJsonValue v = valor(o, chave);
    marcar(tem, v.isString() || v.isDouble());
    if (v.isString())
        return v.toString();
    if (!v.isDouble())
        return QString();
    return QString::number(v.toDouble(), 'g', algarismos);
}

bool booleano(const QJsonObject& o, const char* chave, bool padrao, bool* tem)
{
    const std::optional<bool> b = booleanoTolerante(valor(o, chave));
    marcar(tem, b.has_value());
    return b.value_or(padrao);
}

bool booleanoIlegivel(const QJsonObject& o, const char* chave)
{
    const QJsonValue v = valor(o, chave);
    return !v.isUndefined() && !v.isNull() && !booleanoTolerante(v).has_value();
}

bool algumBooleanoIlegivel(const QJsonObject& o, std::initializer_list<const char*> chaves)
{
    for (const char* chave : chaves) {
        if (booleanoIlegivel(o, chave))
            return true;
    }
    return false;
}

namespace {

bool inteiroDe32Bits(const QJsonValue& v, int* saida)
{
    if (!v.isDouble())
        return false;
    const double d = v.toDouble();
    // NaN fails every comparison, so it is refused with the fractions.
    if (!(std::trunc(d) == d) || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
        return false;
    *saida = static_cast<int>(d);
    return true;
}

} // namespace

int inteiro(const QJsonValue& v, int padrao)
{
    int n = 0;
    return inteiroDe32Bits(v, &n) ? n : padrao;
}

int inteiro(const QJsonObject& o, const char* chave, int padrao, bool* tem)
{
    int n = 0;
    const bool achou = inteiroDe32Bits(valor(o, chave), &n);
    marcar(tem, achou);
    return achou ? n : padrao;
}

qint64 inteiroLongo(const QJsonValue& v)
{
    if (!v.isDouble())
        return 0;
    const double d = std::trunc(v.toDouble());
    if (std::isnan(d))
        return 0;
    if (d >= k2a63)
        return std::numeric_limits<qint64>::max();
    if (d < -k2a63)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(d);
}

qint64 inteiroLongo(const QJsonObject& o, const char* chave, bool* tem)
{
    const QJsonValue v = valor(o, chave);
    marcar(tem, v.isDouble());
    return inteiroLongo(v);
}

int inteiroTruncado(const QJsonObject& o, const char* chave, int padrao, bool* tem)
{
    const QJsonValue v = valor(o, chave);
    marcar(tem, v.isDouble());
    if (!v.isDouble())
        return padrao;
    const qint64 n = inteiroLongo(v);
    if (n > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (n < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(n);
}

double decimal(const QJsonValue& v, double padrao)
{
    return v.isDouble() ? v.toDouble() : padrao;
}

double decimal(const QJsonObject& o, const char* chave, double padrao, bool* tem)
{
    const QJsonValue v = valor(o, chave);
    marcar(tem, v.isDouble());
    return decimal(v, padrao);
}

QJsonObject objeto(const QJsonObject& o, const char* chave)
{
    return valor(o, chave).toObject();
}

QJsonArray lista(const QJsonObject& o, ChaveDaLista chave, bool* tem)
{
    const QJsonValue v = valor(o, chave.lista);
    if (v.isArray()) {
        marcar(tem, true);
        return v.toArray();
    }
    if (!v.isObject()) {
        marcar(tem, false);
        return {};
    }
    // Records keyed by their ids: every value must be a record.
    const QJsonObject porId = v.toObject();
    QJsonArray saida;
    for (auto i = porId.constBegin(); i != porId.constEnd(); ++i) {
        if (!i.value().isObject()) {
            marcar(tem, false);
            return {};
        }
        QJsonObject registro = i.value().toObject();
        if (chave.id && !contem(registro, chave.id))
            registro.insert(QLatin1StringView(chave.id), i.key());
        saida.append(registro);
    }
    marcar(tem, true);
    return saida;
}

QJsonArray elementosContados(const QJsonObject& o, ChaveDaLista chave, ContagemDaLista& contagem, SemAChave semAChave)
{
    bool eLista = false;
    QJsonArray saida = lista(o, chave, &eLista);
    const QJsonValue v = valor(o, chave.lista);
    const bool semValor = v.isUndefined() || v.isNull();
    if (!eLista && (!semValor || semAChave == SemAChave::Falha))
        contagem.contar(false);
    return saida;
}

bool ehLista(const QJsonObject& o, ChaveDaLista chave)
{
    bool tem = false;
    lista(o, chave, &tem);
    return tem;
}

QJsonValue valorDeLista(const QJsonObject& o, ChaveDaLista chave)
{
    bool tem = false;
    const QJsonArray a = lista(o, chave, &tem);
    return tem ? QJsonValue(a) : valor(o, chave.lista);
}

QStringList textos(const QJsonObject& o, const char* chave)
{
    QStringList saida;
    const QJsonArray a = lista(o, chave);
    saida.reserve(a.size());
    for (const QJsonValue& v : a) {
        if (v.isString())
            saida.append(v.toString());
    }
    return saida;
}

QString jsonCompacto(const QJsonObject& o)
{
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

} // namespace zuna::dominio::leitura
