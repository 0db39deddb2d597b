#pragma once

#include "dhcp_dns/Dhcp.h"
#include "shell/PaginaDeAba.h"

#include <functional>

namespace zuna {

class BotaoCyber;
class Rotulo;
class TabelaCyber;

// The DHCP screen's tab "faixas": one row per address range (one per card),
// its count line and ADICIONAR_FAIXA. Each row's buttons act on the row's
// own copy of its range, through the screen's handlers.
class AbaFaixasDhcp : public PaginaDeAba {
    Q_OBJECT
public:
    explicit AbaFaixasDhcp(QWidget* pai = nullptr);

    using AcaoDaFaixa = std::function<void(const dominio::dhcp::Faixa&)>;
    AcaoDaFaixa aoAlternar;
    AcaoDaFaixa aoEditar;
    AcaoDaFaixa aoRemover;

    // Rebuilds the table and the count line from `faixas`, in their order.
    void preencher(const QList<dominio::dhcp::Faixa>& faixas, bool podeAlterar);

    // The network column: "—", the network alone, "rede/máscara como veio"
    // for a mask that is no contiguous mask, else "rede/prefixo".
    static QString textoDaRede(const dominio::dhcp::Faixa& faixa);

    static constexpr int kLimite = 500;

    Rotulo* resumoFaixas = nullptr;
    BotaoCyber* botaoAdicionarFaixa = nullptr;
    TabelaCyber* tabelaFaixas = nullptr;
};

} // namespace zuna
