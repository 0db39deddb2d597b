#include "databases/ColunasDeBanco.h"

#include "shell/Rotulo.h"

namespace zuna {

void notaDeUmaLinhaNoMinimo(Rotulo* nota)
{
    nota->setMinimumHeight(nota->heightForWidth(100000));
}

} // namespace zuna
