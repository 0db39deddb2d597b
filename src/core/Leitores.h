#pragma once

#include <QJsonObject>
#include <QString>

// Tolerant readers of a tool's JSON answer, and the one byte formatter of the
// user interface. Keys are Latin-1 C strings; a null key reads as "".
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

// "512 B", "1.5 KB", "3.2 GB"... stepping by 1024; negative counts as 0.
QString formatarBytes(qint64 bytes);

} // namespace zuna::dominio
