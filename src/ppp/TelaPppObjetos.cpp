// Pools, access profiles and dial-in users of both server families.
#include "ppp/TelaPpp.h"

#include <QWidget>

namespace zuna {

using dominio::ppp::Familia;

QWidget* TelaPpp::montarAbaPools(Familia)
{
    return new QWidget;
}

QWidget* TelaPpp::montarAbaPerfis(Familia)
{
    return new QWidget;
}

QWidget* TelaPpp::montarAbaUsuarios(Familia)
{
    return new QWidget;
}

void TelaPpp::recarregarPools(Familia) {}

void TelaPpp::recarregarPerfis(Familia) {}

void TelaPpp::recarregarUsuarios(Familia) {}

} // namespace zuna
