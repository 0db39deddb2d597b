#include "databases/CelulaDeAcoesBanco.h"

#include "shell/CelulaDeAcoes.h"

namespace zuna {

QWidget* montarCelulaDeAcoes(const QList<QWidget*>& botoes)
{
    return celulaDeAcoes(botoes);
}

} // namespace zuna
