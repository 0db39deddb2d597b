#pragma once

#include "dhcp_dns/Dhcp.h"
#include "shell/PaginaDeAba.h"

#include <functional>

namespace zuna {

class BotaoCyber;
class Rotulo;
class TabelaCyber;

// The DHCP screen's tab "reservas": one row per fixed-address reservation,
// its count line and ADICIONAR_RESERVA. A reserved address outside every
// range's network is marked in the warning colour with the warning as tooltip.
class AbaReservasDhcp : public PaginaDeAba {
    Q_OBJECT
public:
    explicit AbaReservasDhcp(QWidget* pai = nullptr);

    using AcaoDaReserva = std::function<void(const dominio::dhcp::Reserva&)>;
    AcaoDaReserva aoAlternar;
    AcaoDaReserva aoEditar;
    AcaoDaReserva aoRemover;

    void preencher(const QList<dominio::dhcp::Reserva>& reservas, const QList<dominio::dhcp::Faixa>& faixas,
                   bool podeAlterar);

    static constexpr int kLimite = 500;

    Rotulo* resumoReservas = nullptr;
    BotaoCyber* botaoAdicionarReserva = nullptr;
    TabelaCyber* tabelaReservas = nullptr;
};

} // namespace zuna
