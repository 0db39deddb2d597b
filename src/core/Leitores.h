#pragma once

#include "core/Formatos.h"   // formatarBytes used to live here

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

// Tolerant readers of a tool's JSON answer. Keys are Latin-1 C strings; a null
// key reads as "". The strict readers are in core/Leitura.h.
namespace zuna::dominio {

// A number a tool may leave out.
struct TalvezNumero {
    bool tem = false;
    double valor = 0;

    // `tem` only when the key holds a JSON number.
    static TalvezNumero doJson(const QJsonObject& objeto, const char* chave);
};

// Whole JSON numbers within 32 bits (other numbers give 0); strings by their
// leading decimal digits, the words after them let go ("12 MB" is 12), but a
// number written on in another form ("1e3", "0x10", "2.5", "1,5") gives
// `padrao`, never its first digits; anything else gives `padrao`.
int lerInteiro(const QJsonObject& objeto, const char* chave, int padrao = 0);

// JSON booleans, numbers (non-zero is true) and yes/no words in Portuguese
// and English; anything else gives `padrao`.
bool lerBooleano(const QJsonObject& objeto, const char* chave, bool padrao = false);

// One value as an appliance may write it in another type than the one its
// contract names, read whole (nothing left over, nothing guessed). Each gives
// nothing when the value does not say a thing of that type.
//   A finite JSON number, or a text that is a decimal number once trimmed
//   ("151", " -1 ", "2.5"; not "1G", "0x10", "1e3", "").
std::optional<double> numeroTolerante(const QJsonValue& valor);
//   numeroTolerante's value when it is whole and within 32 bits.
std::optional<int> inteiroTolerante(const QJsonValue& valor);
//   A JSON boolean, the numbers 1 and 0, or, trimmed and in any letter case,
//   true/false, on/off, yes/no, sim/não (nao), 1/0, enabled/disabled.
std::optional<bool> booleanoTolerante(const QJsonValue& valor);

// Whether `lido`, a value exactly as the appliance wrote it, read tolerantly
// says the same as `entendido`, the value a reader made of it in the type the
// contract names: "151" and 151, "OFF" and false, 1 and true, 22 and "22".
// Values of the same type must be equal.
bool lidoDizOMesmo(const QJsonValue& lido, const QJsonValue& entendido);

} // namespace zuna::dominio
