#pragma once

#include <QString>

namespace zuna {

// Who is logged in, as the strips show it. An empty one clears them.
struct Identificacao {
    QString equipamento;
    QString usuario;
    QString permissao;
    bool somenteLeitura = false;
};

} // namespace zuna
