#pragma once

#include "services/ServidorWeb.h"
#include "services/TelaDeServico.h"

namespace zuna {

class AbaWebGeral;
class AbaWebSites;
class BotaoCyber;

// "webserver": the appliance's web server. The service frame with two fixed
// warnings (the same server may serve the administration panel), TESTAR and
// APLICAR, the status line and the pending-changes warning (set by changes
// and by the tool's own pending flag), over the "Sites" and "Opções gerais"
// tabs. TESTAR works in every session and reloads nothing.
class TelaServidorWeb : public TelaDeServico {
    Q_OBJECT
public:
    explicit TelaServidorWeb(QWidget* pai = nullptr);

    void aoEntrar() override;
    void aplicarConfig(const dominio::servidorweb::Config& config);
    void pedirTestar();

    BotaoCyber* botaoTestar = nullptr;
    // The last configuration read (the defaults until then).
    dominio::servidorweb::Config configLida;

    AbaWebSites* abaSites = nullptr;
    AbaWebGeral* abaGeral = nullptr;

protected:
    void lerEstado() override;
    void lerDados() override;
    void enviarAplicar(dominio::AoAlterar aoAlterar) override;
};

} // namespace zuna
