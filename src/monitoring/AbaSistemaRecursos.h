#pragma once

#include "monitoring/Recursos.h"
#include "shell/PaginaDeAba.h"

#include <QString>

class QVBoxLayout;

namespace zuna {

// The "Sistema" tab of the resources screen: what the appliance is made of.
// The screen reads the hardware details once and hands them over; entering
// the tab asks nothing.
class AbaSistemaRecursos : public PaginaDeAba {
    Q_OBJECT
public:
    explicit AbaSistemaRecursos(QWidget* pai = nullptr);

    void aplicarDetalhes(const dominio::recursos::Detalhes& detalhes);

private:
    friend class TesteTelaRecursos;

    void acrescentarLinhaDeSistema(const QString& chave, const QString& valor);

    QVBoxLayout* caixaSistema = nullptr;
};

} // namespace zuna
