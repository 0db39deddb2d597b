#pragma once

#include <QJsonArray>
#include <QList>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <type_traits>

// Strict readers of a tool's JSON answer: a value is taken only when the key
// holds the JSON type the reading rule asks for; nothing is converted from
// text. Keys are Latin-1 C strings; a null key reads as "". `tem`, when given,
// says whether the key held a value the rule accepts (it is always written).
//
// The tolerant readers (numbers from text, yes/no words) stay in
// core/Leitores.h; each domain module uses the rule its reply calls for.
namespace zuna::dominio::leitura {

QJsonValue valor(const QJsonObject& o, const char* chave);

// A JSON string, unchanged; anything else reads as "".
QString texto(const QJsonObject& o, const char* chave, bool* tem = nullptr);

// JSON true or false; anything else (1, "true", null...) gives `padrao`.
bool booleano(const QJsonObject& o, const char* chave, bool padrao = false, bool* tem = nullptr);

// "As int": a whole JSON number within the signed 32-bit range. 12.5,
// 3000000000, text and the rest give `padrao`.
int inteiro(const QJsonValue& v, int padrao = 0);
int inteiro(const QJsonObject& o, const char* chave, int padrao = 0, bool* tem = nullptr);

// "As double, truncated": any JSON number truncated toward zero. Beyond the
// 64-bit range (infinities included) it saturates at the nearer limit; a
// value that is not a number (or NaN) reads as 0.
qint64 inteiroLongo(const QJsonValue& v);
qint64 inteiroLongo(const QJsonObject& o, const char* chave, bool* tem = nullptr);

// The same truncation saturating at the 32-bit limits; a value that is not a
// number gives `padrao`.
int inteiroTruncado(const QJsonObject& o, const char* chave, int padrao = 0, bool* tem = nullptr);

// Any JSON number as it is; anything else gives `padrao`.
double decimal(const QJsonValue& v, double padrao = 0.0);
double decimal(const QJsonObject& o, const char* chave, double padrao = 0.0, bool* tem = nullptr);

// A JSON object, or {} for anything else.
QJsonObject objeto(const QJsonObject& o, const char* chave);

// A JSON array, or [] for anything else.
QJsonArray lista(const QJsonObject& o, const char* chave);

// The JSON strings of an array, in order; other elements are skipped.
QStringList textos(const QJsonObject& o, const char* chave);

// A JSON string unchanged, or a JSON number as text: whole numbers without a
// decimal point (3000000000 reads "3000000000"), others in the shortest form
// that reads back the same (12.5). Anything else reads as "".
QString textoOuNumero(const QJsonObject& o, const char* chave, bool* tem = nullptr);
// The same for tools whose numbers are shown as "%g": a JSON number in the
// general format with at most `algarismos` significant digits (with 6:
// 1.5, 1234567 reads "1.23457e+06").
QString textoOuNumero(const QJsonObject& o, const char* chave, int algarismos, bool* tem = nullptr);

// What `objetos` does with an element that is not a JSON object: leave it
// out, or read it as an empty object (so every element gives a record).
enum class ForaDeObjeto { Pular, ComoVazio };

// The objects of the array under `chave`, each made by `ler(objeto)`, in
// order; elements that are not JSON objects are skipped (or read as {} with
// ForaDeObjeto::ComoVazio). `tem` says whether the key held an array (a
// missing key or another type reads as no element).
//   QList<Vlan> vlans = leitura::objetos(dados, "vlans", lerVlan);
template <typename Ler>
auto objetos(const QJsonObject& o, const char* chave, Ler&& ler, bool* tem = nullptr,
             ForaDeObjeto foraDeObjeto = ForaDeObjeto::Pular) -> QList<std::decay_t<decltype(ler(QJsonObject()))>>
{
    QList<std::decay_t<decltype(ler(QJsonObject()))>> saida;
    const QJsonValue v = valor(o, chave);
    if (tem)
        *tem = v.isArray();
    if (!v.isArray())
        return saida;
    const QJsonArray a = v.toArray();
    saida.reserve(a.size());
    for (const QJsonValue& e : a) {
        if (e.isObject())
            saida.append(ler(e.toObject()));
        else if (foraDeObjeto == ForaDeObjeto::ComoVazio)
            saida.append(ler(QJsonObject()));
    }
    return saida;
}

// The object as compact JSON (keys sorted, no spaces): one argument word.
QString jsonCompacto(const QJsonObject& o);

} // namespace zuna::dominio::leitura
