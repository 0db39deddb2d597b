#pragma once

// Bytes the calling thread allocates while it does one thing, counted
// through the sanitizer's allocator hooks (the test runs are sanitized); a
// build without them has nothing to count with, and its tests skip.

#include <cstddef>
#include <functional>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define ZUNA_CONTA_ALOCACOES 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define ZUNA_CONTA_ALOCACOES 1
#endif
#endif
#ifdef ZUNA_CONTA_ALOCACOES
// The sanitizer runtime's allocator hooks (sanitizer/allocator_interface.h,
// which not every compiler ships).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*aoAlocar)(const volatile void*, std::size_t),
                                                         void (*aoSoltar)(const volatile void*));
#endif

namespace zuna::teste {

namespace detalhe {
inline thread_local bool contandoAlocacoes = false;
inline thread_local std::size_t bytesAlocados = 0;
inline void aoAlocar(const volatile void*, std::size_t bytes)
{
    if (contandoAlocacoes)
        bytesAlocados += bytes;
}
inline void aoSoltar(const volatile void*)
{
}
} // namespace detalhe

// Whether allocations can be counted here (the hooks installed once).
inline bool alocacoesContaveis()
{
#ifdef ZUNA_CONTA_ALOCACOES
    static const bool instalados =
        __sanitizer_install_malloc_and_free_hooks(&detalhe::aoAlocar, &detalhe::aoSoltar) != 0;
    return instalados;
#else
    return false;
#endif
}

// The bytes this thread allocated while running `fazer` (0 where they
// cannot be counted).
inline std::size_t bytesAlocadosEm(const std::function<void()>& fazer)
{
    detalhe::bytesAlocados = 0;
    detalhe::contandoAlocacoes = true;
    fazer();
    detalhe::contandoAlocacoes = false;
    return detalhe::bytesAlocados;
}

} // namespace zuna::teste
