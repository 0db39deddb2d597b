#pragma once

#include "dhcp_dns/Dhcp.h"
#include "shell/PaginaDeAba.h"

#include <QSet>

namespace zuna {

class BotaoCyber;
class Rotulo;
class TabelaCyber;

// The DHCP screen's tab "faixas": one row per address range (one per card),
// its count line and ADICIONAR_FAIXA. The tab draws what the screen hands it
// and asks for the actions; each row's buttons ask with the row's own copy of
// its range, taken when the row was drawn.
class AbaFaixasDhcp : public PaginaDeAba {
    Q_OBJECT
public:
    enum Coluna { ColEstado, ColPlaca, ColRede, ColFaixa, ColCaminho, ColDns, ColAluguel, ColAcoes, NumColunas };

    explicit AbaFaixasDhcp(QWidget* pai = nullptr);

    // Rebuilds the table and the count line from `faixas`, in their order.
    // `gravadas`: the cards whose range was saved and waits for APLICAR.
    void preencher(const QList<dominio::dhcp::Faixa>& faixas, bool podeAlterar, const QSet<QString>& gravadas = {});
    // ADICIONAR_FAIXA is enabled exactly when the session may change things.
    void permitirAlteracoes(bool podeAlterar);

    // The network column: "—", the network alone, "rede/máscara como veio"
    // for a mask that is no contiguous mask, else "rede/prefixo".
    static QString textoDaRede(const dominio::dhcp::Faixa& faixa);

    TabelaCyber* tabela() const { return tabelaFaixas; }
    Rotulo* resumo() const { return resumoFaixas; }
    BotaoCyber* botaoAdicionar() const { return botaoAdicionarFaixa; }

signals:
    void pediuNova();
    void pediuAlternar(const dominio::dhcp::Faixa& faixa);
    void pediuEditar(const dominio::dhcp::Faixa& faixa);
    void pediuRemover(const dominio::dhcp::Faixa& faixa);

private:
    Rotulo* resumoFaixas = nullptr;
    BotaoCyber* botaoAdicionarFaixa = nullptr;
    TabelaCyber* tabelaFaixas = nullptr;
    int ligadasMostradas = 0; // of the rows the table shows
};

} // namespace zuna
