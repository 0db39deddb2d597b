#include "databases/PainelDeConsultasBanco.h"

#include <QVBoxLayout>

namespace zuna {

PainelDeConsultasBanco::PainelDeConsultasBanco(dominio::bancos::Motor motor, QWidget* pai) : QWidget(pai), motor(motor)
{
    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(8);
}

void PainelDeConsultasBanco::preencherConsultas(const QList<dominio::bancos::Processo>& lista)
{
    processos = lista;
}

} // namespace zuna
