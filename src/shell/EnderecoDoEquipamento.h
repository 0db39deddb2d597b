#pragma once

#include <QString>

namespace zuna {

// What the connect screen makes of the address the user typed.
struct EnderecoLimpo {
    QString endereco; // trimmed and cleaned
    QString nota;     // note of the first clean-up that changed something; empty when none did
    bool mudou = false;
};

// Trims the address and, in this order, each on the result of the one before:
// drops a leading "http://" or "https://" (any letter case), drops a path
// after the first "/", and drops a ":port" after an IPv4-like address.
EnderecoLimpo limparEndereco(const QString& digitado);

// The port field's text as a port: a base-10 integer above 0 that fits in
// 32 bits, else 22.
int portaDoCampo(const QString& texto);

} // namespace zuna
