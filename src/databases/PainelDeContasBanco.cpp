#include "databases/PainelDeContasBanco.h"

#include <QVBoxLayout>

namespace zuna {

PainelDeContasBanco::PainelDeContasBanco(dominio::bancos::Motor motor, QWidget* pai) : QWidget(pai), motor(motor)
{
    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(8);
}

} // namespace zuna
