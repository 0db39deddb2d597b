// The "Conexões" (active sessions) sub-tabs of both server families.
#include "ppp/TelaPpp.h"

#include <QWidget>

namespace zuna {

using dominio::ppp::Familia;

QWidget* TelaPpp::montarAbaSessoes(Familia)
{
    return new QWidget;
}

void TelaPpp::mostrarErroDeSessoes(Familia, const QString& erro)
{
    mostrarStatus(erro, Rotulo::Perigo);
}

} // namespace zuna
