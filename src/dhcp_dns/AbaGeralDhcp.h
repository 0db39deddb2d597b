#pragma once

#include "dhcp_dns/Dhcp.h"
#include "shell/PaginaDeAba.h"

class QCheckBox;

namespace zuna {

class BotaoCyber;
class CampoCyber;

// The DHCP screen's tab "geral": the server's global options as a form.
// The fields start empty (their numbers and "local7" are placeholders) until
// the first configuration read fills them. SALVAR_OPÇÕES asks the screen,
// which checks and sends what the form holds.
class AbaGeralDhcp : public PaginaDeAba {
    Q_OBJECT
public:
    explicit AbaGeralDhcp(QWidget* pai = nullptr);

    // What the form holds, the texts as typed.
    struct Formulario {
        bool entregar = false;
        bool autoritativo = false;
        QString aluguelPadrao;
        QString aluguelMaximo;
        QString registro;
    };
    Formulario formulario() const;

    // Writes the options read from the appliance; the five controls and
    // SALVAR_OPÇÕES are enabled exactly when the session may change things.
    void mostrar(const dominio::dhcp::OpcoesGerais& opcoes, bool podeAlterar);
    // SALVAR_OPÇÕES alone (off until the options were read).
    void permitirSalvar(bool pode);
    // The controls by the key of the option each one edits (a refusal that
    // names one shows beside it).
    CamposDoFormulario campos() const;

    QCheckBox* caixaDeEntregar() const { return caixaEntregar; }
    QCheckBox* caixaDeAutoritativo() const { return caixaAutoritativo; }
    CampoCyber* campoDoAluguelPadrao() const { return campoAluguelPadrao; }
    CampoCyber* campoDoAluguelMaximo() const { return campoAluguelMaximo; }
    CampoCyber* campoDoRegistro() const { return campoRegistro; }
    BotaoCyber* botaoDeSalvar() const { return botaoSalvarOpcoes; }

signals:
    void pediuSalvar();

private:
    QCheckBox* caixaEntregar = nullptr;
    QCheckBox* caixaAutoritativo = nullptr;
    CampoCyber* campoAluguelPadrao = nullptr;
    CampoCyber* campoAluguelMaximo = nullptr;
    CampoCyber* campoRegistro = nullptr;
    BotaoCyber* botaoSalvarOpcoes = nullptr;
};

} // namespace zuna
