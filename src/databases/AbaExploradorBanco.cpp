#include "databases/AbaExploradorBanco.h"

#include "databases/PainelDeBasesBanco.h"
#include "databases/PainelDoExploradorBanco.h"

#include <QVBoxLayout>

namespace zuna {

AbaExploradorBanco::AbaExploradorBanco(dominio::bancos::Motor motor, QWidget* pai) : PaginaDeAba(pai), motor(motor)
{
    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(10);
    painelDeBases = new PainelDeBasesBanco(motor, this);
    coluna->addWidget(painelDeBases, 1);
    explorador = new PainelDoExploradorBanco(motor, this);
    coluna->addWidget(explorador, 2);
    connect(explorador, &PainelDoExploradorBanco::pediuCriarBase, painelDeBases, &PainelDeBasesBanco::abrirBase);
}

} // namespace zuna
