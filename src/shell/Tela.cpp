#include "shell/Tela.h"

namespace zuna {

Tela::Tela(const QString& id, const QString& titulo, QWidget* pai)
    : QWidget(pai)
    , id(id)
    , titulo(titulo)
{
}

void Tela::aoEntrar() {}

void Tela::aoSair() {}

void Tela::ativarModoVitrine() {}

} // namespace zuna
