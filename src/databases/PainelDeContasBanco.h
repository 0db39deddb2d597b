#pragma once

#include "databases/Bancos.h"

#include <QWidget>

namespace zuna {

// The accounts of one engine and what each may do; shown by the Servidor
// tab's USUÁRIOS button inside a dialog.
class PainelDeContasBanco : public QWidget {
    Q_OBJECT

public:
    explicit PainelDeContasBanco(dominio::bancos::Motor motor, QWidget* pai = nullptr);

private:
    const dominio::bancos::Motor motor;
};

} // namespace zuna
