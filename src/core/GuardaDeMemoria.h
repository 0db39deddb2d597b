// The memory the replies pass through: how much free memory the heaps keep
// for the next large reply, and when it goes back to the system.
#pragma once

#include <QtGlobal>

#include <cstddef>

namespace zuna {

// The program let go of a long list (a screen was left): the freed memory
// goes back to the system once no large reply has come for a while, as it
// does after large replies. Any thread may call it.
void devolverMemoriaQuandoOcioso();

// How much free memory the top of each heap keeps for the next reply now:
// more while replies of 6 MiB and more keep coming, 32 MiB at rest.
std::size_t memoriaLivreGuardada();

// For the transport.
namespace memoria {
// Once per process, before the first reply: how the C library places and
// keeps large blocks (see GuardaDeMemoria.cpp).
void guardarMemoriaDeRespostas();
// A reply of `bytes` came: a large one keeps the heaps for the next.
void lembrarRespostaGrande(qsizetype bytes);
// Whether the freed memory went back since the last call: the connection
// then lets go of its read buffers too.
bool tomarReservasOciosas();
// From this size on a reply counts as large.
constexpr qsizetype kRespostaGrande = 1024 * 1024;
} // namespace memoria

} // namespace zuna
