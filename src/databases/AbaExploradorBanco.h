#pragma once

#include "databases/Bancos.h"
#include "shell/PaginaDeAba.h"

namespace zuna {

// A tab of an engine page of the database screen: the bases panel above the explorer of a base's structure.
class AbaExploradorBanco : public PaginaDeAba {
    Q_OBJECT

public:
    explicit AbaExploradorBanco(dominio::bancos::Motor motor, QWidget* pai = nullptr);

private:
    const dominio::bancos::Motor motor;
};

} // namespace zuna
