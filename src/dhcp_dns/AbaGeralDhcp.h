#pragma once

#include "dhcp_dns/Dhcp.h"
#include "shell/PaginaDeAba.h"

class QCheckBox;

namespace zuna {

class BotaoCyber;
class CampoCyber;

// The DHCP screen's tab "geral": the server's global options as a form.
// The fields start empty (their numbers and "local7" are placeholders) until
// the first configuration read fills them.
class AbaGeralDhcp : public PaginaDeAba {
    Q_OBJECT
public:
    explicit AbaGeralDhcp(QWidget* pai = nullptr);

    // Writes the options read from the appliance; the five controls are
    // enabled exactly when the session may change things.
    void mostrar(const dominio::dhcp::OpcoesGerais& opcoes, bool podeAlterar);

    QCheckBox* caixaEntregar = nullptr;
    QCheckBox* caixaAutoritativo = nullptr;
    CampoCyber* campoAluguelPadrao = nullptr;
    CampoCyber* campoAluguelMaximo = nullptr;
    CampoCyber* campoRegistro = nullptr;
    BotaoCyber* botaoSalvarOpcoes = nullptr;
};

} // namespace zuna
