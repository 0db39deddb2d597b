#pragma once

#include "databases/Bancos.h"
#include "shell/PaginaDeAba.h"

namespace zuna {

// A tab of an engine page of the database screen: the SQL console of the engine.
class AbaConsoleSqlBanco : public PaginaDeAba {
    Q_OBJECT

public:
    explicit AbaConsoleSqlBanco(dominio::bancos::Motor motor, QWidget* pai = nullptr);

private:
    const dominio::bancos::Motor motor;
};

} // namespace zuna
