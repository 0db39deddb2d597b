#pragma once

#include <QString>

// IPv4 checks shared by every network form: reading an address or a mask typed
// by the user, its canonical text, and the message a form shows when a value
// cannot be used. Pure text work: no state, no request, never blocks.
// Each `validar...` returns an empty text when the value is acceptable.
namespace zuna::dominio::ip {

// Four decimal numbers 0..255 (1 to 3 ASCII digits each, leading zeros read as
// decimal) joined by "."; blanks around are ignored. Anything else gives "".
QString ipv4Canonico(const QString& texto);

// The trimmed text cut before its first ":" when that stands at index 1 or later.
QString semPorta(const QString& texto);

// True only when both texts, without port, are the same IPv4 address.
bool mesmoEndereco(const QString& a, const QString& b);

QString validarIpv4(const QString& texto);
QString validarMascara(const QString& texto);

// A dotted mask, a prefix length ("24") or either after one "/", as the dotted
// canonical mask; "" when it is none of these or not contiguous.
QString normalizarMascara(const QString& texto);

// Whether `ip` may be given to a network card with `mascara` (an empty or
// unusable mask skips the network and broadcast tests).
QString validarEnderecoDePlaca(const QString& ip, const QString& mascara);

} // namespace zuna::dominio::ip
