#pragma once

#include "databases/Bancos.h"
#include "shell/PaginaDeAba.h"

namespace zuna {

// A tab of an engine page of the database screen: table maintenance of a base.
class AbaManutencaoBanco : public PaginaDeAba {
    Q_OBJECT

public:
    explicit AbaManutencaoBanco(dominio::bancos::Motor motor, QWidget* pai = nullptr);

private:
    const dominio::bancos::Motor motor;
};

} // namespace zuna
