#pragma once

#include "monitoring/Recursos.h"
#include "shell/PaginaDeAba.h"

namespace zuna {

class LinhaDeAviso;
class TabelaCyber;

// The "Rede" tab of the resources screen: every interface with its
// addresses, traffic and errors, read again each time the tab is entered.
class AbaRedeRecursos : public PaginaDeAba {
    Q_OBJECT
public:
    AbaRedeRecursos(LinhaDeAviso* aviso, QWidget* pai = nullptr);

    void aoEntrar() override;
    void aplicarRede(const QList<dominio::recursos::InterfaceRede>& interfaces);

private:
    friend class TesteTelaRecursos;

    LinhaDeAviso* aviso = nullptr;
    TabelaCyber* tabelaRede = nullptr;
};

} // namespace zuna
