#pragma once

#include "core/Formatos.h"   // formatarBytes used to live here

#include <QJsonObject>
#include <QString>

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
// leading decimal digits; anything else gives `padrao`.
int lerInteiro(const QJsonObject& objeto, const char* chave, int padrao = 0);

// JSON booleans, numbers (non-zero is true) and yes/no words in Portuguese
// and English; anything else gives `padrao`.
bool lerBooleano(const QJsonObject& objeto, const char* chave, bool padrao = false);

} // namespace zuna::dominio
