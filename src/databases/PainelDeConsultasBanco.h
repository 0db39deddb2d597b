#pragma once

#include "databases/Bancos.h"

#include <QList>
#include <QWidget>

namespace zuna {

// What one engine's server is running right now; shown by the Servidor
// tab's PROCESSOS button inside a dialog.
class PainelDeConsultasBanco : public QWidget {
    Q_OBJECT

public:
    explicit PainelDeConsultasBanco(dominio::bancos::Motor motor, QWidget* pai = nullptr);

    // The running queries of the last reload.
    void preencherConsultas(const QList<dominio::bancos::Processo>& processos);
    const QList<dominio::bancos::Processo>& consultas() const { return processos; }

private:
    const dominio::bancos::Motor motor;
    QList<dominio::bancos::Processo> processos;
};

} // namespace zuna
