#pragma once

#include <QJsonArray>
#include <QList>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <type_traits>
#include <utility>

// Strict readers of a tool's JSON answer: a value is taken only when the key
// holds the JSON type the reading rule asks for; nothing is converted from
// text, but for flags (a tool writes them as words as often as booleans).
// Keys are Latin-1 C strings; a null key reads as "". A key is found in any
// letter case ("Nome", "NOME" for "nome") when the object has it in none
// exactly. `tem`, when given, says whether the key held a value the rule
// accepts (it is always written).
//
// The tolerant readers (numbers from text) stay in core/Leitores.h; each
// domain module uses the rule its reply calls for.
namespace zuna::dominio::leitura {

QJsonValue valor(const QJsonObject& o, const char* chave);
// Whether the object holds the key (in any letter case, as `valor` finds it).
bool contem(const QJsonObject& o, const char* chave);

// A JSON string, unchanged; anything else reads as "".
QString texto(const QJsonObject& o, const char* chave, bool* tem = nullptr);

// A flag as booleanoTolerante (core/Leitores.h) reads it: JSON true or
// false, 1 or 0, or a word (true/false, sim/não, yes/no, on/off, "1"/"0", in
// any letter case); anything else gives `padrao`.
bool booleano(const QJsonObject& o, const char* chave, bool padrao = false, bool* tem = nullptr);
// The key holds a value (not null) that no flag word reads ("talvez", 2):
// the record's flag is unknown, never `false`; the reader counts it.
bool booleanoIlegivel(const QJsonObject& o, const char* chave);
// Whether any of the keys holds such a flag: a record read from it is not
// to be trusted (counted in a list, a failed read for a single record).
bool algumBooleanoIlegivel(const QJsonObject& o, std::initializer_list<const char*> chaves);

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

// Where a reply keeps a list: the key holding it and, for a list a tool may
// write as an object keyed by its records' ids ({"m1": {...}, "m2": {...}}),
// the record's id field, which such a record lacking it takes from its key.
// A plain key converts to it: lista(o, "vlans").
struct ChaveDaLista {
    ChaveDaLista(const char* lista, const char* id = nullptr) : lista(lista), id(id) {}
    const char* lista;
    const char* id;
};

// The elements of the list under `chave`: a JSON array as it is, or an
// object whose values are all objects (the records keyed by id) as those
// records in key order, each given its key under `chave.id` when it lacks
// that field. Anything else (a missing key, a text, an object holding
// anything but records) reads as no element, and `tem` says it was no list.
QJsonArray lista(const QJsonObject& o, ChaveDaLista chave, bool* tem = nullptr);

// Whether the key holds a list as `lista` reads one.
bool ehLista(const QJsonObject& o, ChaveDaLista chave);
// The value under the key, with a list as `lista` reads it put as an
// array ({"a": {...}} becomes [{...}]); anything else as it came.
QJsonValue valorDeLista(const QJsonObject& o, ChaveDaLista chave);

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

// How a list reader fared with one list of a reply: how many elements came
// and how many it could not read (not an object, or an object without what
// its record needs, such as an id that is no number). A list is never shown
// short without a word: the screen says the unreadable ones beside its table
// (textoDeIlegiveis, core/Formatos.h), and a list whose elements none could
// be read is a failed read, never an empty list.
struct ContagemDaLista {
    qsizetype elementos = 0;
    qsizetype ilegiveis = 0;

    // One more element: read (true) or left out.
    void contar(bool lido)
    {
        ++elementos;
        if (!lido)
            ++ilegiveis;
    }
    // Elements came and none could be read.
    bool nenhumLegivel() const { return elementos > 0 && ilegiveis >= elementos; }
};

// A list as read, with the count of its elements the reader left out: a
// screen that shows it says them (textoDeIlegiveis). Used wherever a
// QList<T> is, so a callback that takes the plain list still takes it.
template <typename T> struct ListaLida : QList<T> {
    qsizetype ilegiveis = 0;

    // Elements came and none could be read: a failed read, never an empty list.
    bool nenhumLegivel() const { return ilegiveis > 0 && this->isEmpty(); }
};

// What a counted read makes of a reply without the list's key (or with it
// null): no element, for a list the reply may leave out; or one element it
// could not read, so the read fails, for a list the reply must hold.
enum class SemAChave { Vazia, Falha };

// The elements of the list under `chave` (as `lista` reads them) for a
// reader that counts what it reads into `contagem`: a key that holds
// something that is no list is counted as one element it could not read,
// so the read fails (nenhumLegivel) instead of showing none; a missing key
// as `semAChave` says.
QJsonArray elementosContados(const QJsonObject& o, ChaveDaLista chave, ContagemDaLista& contagem,
                             SemAChave semAChave = SemAChave::Vazia);

// What `objetos` does with an element that is not a JSON object: leave it
// out, or read it as an empty object (so every element gives a record).
enum class ForaDeObjeto { Pular, ComoVazio };

// The objects of the list under `chave` (as `lista` reads it), each made
// by `ler(objeto)`, in order; elements that are not JSON objects are skipped
// (or read as {} with ForaDeObjeto::ComoVazio). `tem` says whether the key
// held a list (a missing key or another type reads as no element);
// `contagem`, when given, counts the elements and the skipped ones.
//   QList<Vlan> vlans = leitura::objetos(dados, "vlans", lerVlan);
template <typename Ler>
auto objetos(const QJsonObject& o, ChaveDaLista chave, Ler&& ler, bool* tem = nullptr,
             ForaDeObjeto foraDeObjeto = ForaDeObjeto::Pular, ContagemDaLista* contagem = nullptr)
    -> QList<std::decay_t<decltype(ler(QJsonObject()))>>
{
    QList<std::decay_t<decltype(ler(QJsonObject()))>> saida;
    bool eLista = false;
    const QJsonArray a = lista(o, chave, &eLista);
    if (tem)
        *tem = eLista;
    if (!eLista)
        return saida;
    saida.reserve(a.size());
    for (const QJsonValue& e : a) {
        if (e.isObject())
            saida.append(ler(e.toObject()));
        else if (foraDeObjeto == ForaDeObjeto::ComoVazio)
            saida.append(ler(QJsonObject()));
        if (contagem)
            contagem->contar(e.isObject() || foraDeObjeto == ForaDeObjeto::ComoVazio);
    }
    return saida;
}

// The objects of the list under `chave` (as `lista` reads it), each made
// by `ler(objeto)`, into `saida`; an element that is not an object, or whose
// record `aceita` refuses, is left out and counted in `saida.ilegiveis`.
// `aceita` takes the record, or the record and the object it was read from
// (for a check of what the record keeps no trace of, such as a flag that
// reads as neither word).
// False when the key holds no list, or when it holds elements and none could
// be read.
//   return leitura::lerLista(dados, "vlans", lerVlan, [](const Vlan& v) { return !v.nome.isEmpty(); }, lista);
template <typename T, typename Ler, typename Aceita>
bool lerLista(const QJsonObject& o, ChaveDaLista chave, Ler&& ler, Aceita&& aceita, ListaLida<T>& saida)
{
    ContagemDaLista contagem;
    bool eLista = false;
    const QJsonArray a = lista(o, chave, &eLista);
    if (!eLista)
        return false;
    saida.reserve(a.size());
    for (const QJsonValue& e : a) {
        bool lido = false;
        if (e.isObject()) {
            const QJsonObject objeto = e.toObject();
            T registro = ler(objeto);
            if constexpr (std::is_invocable_v<Aceita&, const T&, const QJsonObject&>)
                lido = aceita(registro, objeto);
            else
                lido = aceita(registro);
            if (lido)
                saida.append(std::move(registro));
        }
        contagem.contar(lido);
    }
    saida.ilegiveis = contagem.ilegiveis;
    return !contagem.nenhumLegivel();
}

// lerLista for a list a reply may leave out: a missing (or null) key is a
// good read of no element; a key that holds no list is counted as one
// element that could not be read, and the read fails.
template <typename T, typename Ler, typename Aceita>
bool lerListaOpcional(const QJsonObject& o, ChaveDaLista chave, Ler&& ler, Aceita&& aceita, ListaLida<T>& saida)
{
    const QJsonValue v = valor(o, chave.lista);
    if (v.isUndefined() || v.isNull())
        return true;
    if (!ehLista(o, chave)) {
        saida.ilegiveis = 1;
        return false;
    }
    return lerLista(o, chave, std::forward<Ler>(ler), std::forward<Aceita>(aceita), saida);
}

// The object as compact JSON (keys sorted, no spaces): one argument word.
QString jsonCompacto(const QJsonObject& o);

} // namespace zuna::dominio::leitura
