#pragma once

#include "monitoring/Recursos.h"
#include "shell/PaginaDeAba.h"

#include <QList>
#include <QString>

class QVBoxLayout;

namespace zuna {

// The "Sensores" tab of the resources screen: the processor's and the
// board's temperatures, read again each time the tab is entered.
class AbaSensores : public PaginaDeAba {
    Q_OBJECT
public:
    explicit AbaSensores(QWidget* pai = nullptr);

    void aoEntrar() override;
    void aplicarSensores(const dominio::recursos::Sensores& sensores);

private:
    friend class TesteTelaRecursos;

    void acrescentarGrupoDeSensores(const QString& titulo, const QList<dominio::recursos::Temperatura>& lista);

    QVBoxLayout* caixaSensores = nullptr;
};

} // namespace zuna
