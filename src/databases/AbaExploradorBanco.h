#pragma once

#include "databases/Bancos.h"
#include "shell/PaginaDeAba.h"

class QScrollArea;

namespace zuna {

class PainelDeBasesBanco;
class PainelDoExploradorBanco;

// The "Explorador" tab of an engine page: the bases panel at the top left,
// beside the explorer's controls, and the explorer's list of a base's
// structure under both.
class AbaExploradorBanco : public PaginaDeAba {
    Q_OBJECT

public:
    explicit AbaExploradorBanco(dominio::bancos::Motor motor, QWidget* pai = nullptr);

    PainelDeBasesBanco* painelDeBases = nullptr;
    PainelDoExploradorBanco* explorador = nullptr;

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    const dominio::bancos::Motor motor;
    QScrollArea* rolagem = nullptr;
};

} // namespace zuna
