#pragma once

#include "monitoring/Recursos.h"
#include "shell/PaginaDeAba.h"

namespace zuna {

class TabelaCyber;

// The "Rede" tab of the resources screen: every interface with its
// addresses, traffic and errors, read again each time the tab is entered.
class AbaRedeRecursos : public PaginaDeAba {
    Q_OBJECT
public:
    explicit AbaRedeRecursos(QWidget* pai = nullptr);

    void aoEntrar() override;
    void aplicarRede(const QList<dominio::recursos::InterfaceRede>& interfaces);

private:
    friend class TesteTelaRecursos;

    TabelaCyber* tabelaRede = nullptr;
    int geracaoDasLinhas = 0; // a build of rows that a later read overtook is dropped
    int solturas = 0;         // long lists let go; a read asked before one shows nothing
};

} // namespace zuna
