#pragma once

#include "shell/Navegacao.h"

class QWidget;

namespace zuna {

class Tela;

// The one place that maps each menu id to its screen class. An id whose screen
// does not exist yet gets the placeholder screen. Returns null for an entry
// that was not found in the catalogue.
Tela* criarTela(const EntradaDoMenu& entrada, QWidget* pai);

} // namespace zuna
