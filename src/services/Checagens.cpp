#include "services/Checagens.h"

#include "core/Leitores.h"
#include "core/Leitura.h"

#include <QStringList>

#include <cmath>
#include <limits>

namespace zuna::dominio::servicos {

QString resolverCaminho(const QString& caminho)
{
    if (caminho.isEmpty())
        return QString();
    const bool absoluto = caminho.startsWith(QLatin1Char('/'));
    QStringList partes;
    int subidasPresas = 0; // ".." of a relative path that nothing before it can take back
    for (const QString& parte : caminho.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (parte == QLatin1String("."))
            continue;
        if (parte == QLatin1String("..")) {
            if (!partes.isEmpty())
                partes.removeLast();
            else if (!absoluto)
                ++subidasPresas;
            continue;
        }
        partes.append(parte);
    }
    for (int i = 0; i < subidasPresas; ++i)
        partes.prepend(QStringLiteral(".."));
    const QString juntas = partes.join(QLatin1Char('/'));
    if (absoluto)
        return QLatin1Char('/') + juntas;
    return juntas.isEmpty() ? QStringLiteral(".") : juntas;
}

namespace {

// The flag a value says, when it says one (booleanoTolerante's words).
bool flagDoValor(const QJsonValue& v, bool* valor)
{
    const std::optional<bool> b = booleanoTolerante(v);
    if (b)
        *valor = *b;
    return b.has_value();
}

// A text that is only a decimal integer within 32 bits.
bool numeroDoTexto(const QString& texto, int* valor)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return false;
    for (int i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        const bool sinal = i == 0 && (c == QLatin1Char('-') || c == QLatin1Char('+')) && t.size() > 1;
        if (!sinal && (c < QLatin1Char('0') || c > QLatin1Char('9')))
            return false;
    }
    bool ok = false;
    const int n = t.toInt(&ok, 10);
    if (ok)
        *valor = n;
    return ok;
}

bool numeroInteiro(double d)
{
    return std::isfinite(d) && std::trunc(d) == d && d >= double(std::numeric_limits<int>::min())
        && d <= double(std::numeric_limits<int>::max());
}

} // namespace

bool lerFlag(const QJsonObject& o, const char* chave, bool padrao, bool* entendido)
{
    bool valor = padrao;
    const bool ok = flagDoValor(leitura::valor(o, chave), &valor);
    if (entendido)
        *entendido = ok;
    return ok ? valor : padrao;
}

int lerNumero(const QJsonObject& o, const char* chave, int padrao, bool* entendido)
{
    const QJsonValue v = leitura::valor(o, chave);
    bool ok = false;
    int valor = padrao;
    if (v.isDouble()) {
        const double d = v.toDouble();
        ok = numeroInteiro(d);
        valor = ok ? int(d) : leitura::inteiroTruncado(o, chave, padrao);
    } else if (v.isString()) {
        ok = numeroDoTexto(v.toString(), &valor);
        if (!ok)
            valor = padrao;
    }
    if (entendido)
        *entendido = ok;
    return valor;
}

QString lerTextoOuNumero(const QJsonObject& o, const char* chave)
{
    const QJsonValue v = leitura::valor(o, chave);
    if (v.isString())
        return v.toString();
    if (v.isDouble() && numeroInteiro(v.toDouble()))
        return QString::number(int(v.toDouble()));
    return QString();
}

bool mesmoValor(const QJsonValue& comoLido, const QJsonValue& escrito)
{
    if (comoLido == escrito)
        return true;
    if (escrito.isBool()) {
        bool valor = false;
        return flagDoValor(comoLido, &valor) && valor == escrito.toBool();
    }
    if (escrito.isDouble()) {
        int valor = 0;
        if (comoLido.isString())
            return numeroDoTexto(comoLido.toString(), &valor) && double(valor) == escrito.toDouble();
        return false;
    }
    if (escrito.isString() && comoLido.isDouble() && numeroInteiro(comoLido.toDouble()))
        return QString::number(int(comoLido.toDouble())) == escrito.toString();
    return false;
}

QJsonObject conservarIntocados(QJsonObject enviado, const QJsonObject& lido, const QJsonObject& semEdicao)
{
    for (auto it = enviado.begin(); it != enviado.end(); ++it) {
        const QJsonValue comoLido = lido.value(it.key());
        if (comoLido.isUndefined() || it.value() != semEdicao.value(it.key()))
            continue;
        if (!mesmoValor(comoLido, it.value()))
            it.value() = comoLido;
    }
    return enviado;
}

} // namespace zuna::dominio::servicos
