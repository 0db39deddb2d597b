#include "shell/PaginaDeAba.h"

namespace zuna {

PaginaDeAba::PaginaDeAba(QWidget* pai) : QWidget(pai) {}

void PaginaDeAba::aoEntrar() {}

void PaginaDeAba::aoSair() {}

} // namespace zuna
