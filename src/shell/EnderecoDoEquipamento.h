#pragma once

#include <QString>

namespace zuna {

// What the connect screen makes of the address the user typed.
struct EnderecoLimpo {
    QString endereco; // trimmed and cleaned
    QString nota;     // note of the first clean-up that changed something; empty when none did
    bool mudou = false;
    QString erro;     // not empty: the address cannot be used as it is; nothing must be sent
};

// Trims the address and, in this order, each on the result of the one before:
// drops a leading "http://" or "https://" (any letter case), drops a path
// after the first "/", and drops a ":port" after an IPv4-like address.
// An IPv6 zone ("fe80::1%eth0": the interface of this computer that reaches a
// link-local address) is accepted only after an IPv6 address and only as an
// interface name or number (letters, digits, "_", "-", ".", up to 15); any
// other "%" is refused with `erro`. The zone is kept exactly as typed
// (interface names tell letter case apart), so each zone is its own entry of
// the known hosts.
EnderecoLimpo limparEndereco(const QString& digitado);

// The port field's text as a port: a base-10 integer above 0 that fits in
// 32 bits, else 22.
int portaDoCampo(const QString& texto);

} // namespace zuna
