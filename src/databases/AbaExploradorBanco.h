#pragma once

#include "databases/Bancos.h"
#include "shell/PaginaDeAba.h"

namespace zuna {

class PainelDeBasesBanco;
class PainelDoExploradorBanco;

// The "Explorador" tab of an engine page: the bases panel on top, above the
// explorer of a base's structure.
class AbaExploradorBanco : public PaginaDeAba {
    Q_OBJECT

public:
    explicit AbaExploradorBanco(dominio::bancos::Motor motor, QWidget* pai = nullptr);

    PainelDeBasesBanco* painelDeBases = nullptr;
    PainelDoExploradorBanco* explorador = nullptr;

private:
    const dominio::bancos::Motor motor;
};

} // namespace zuna
