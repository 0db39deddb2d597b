#pragma once

#include "dhcp_dns/Dhcp.h"
#include "shell/PaginaDeAba.h"

namespace zuna {

class BotaoCyber;
class Rotulo;
class TabelaDeWidgets;

// The DHCP screen's tab "emuso": the addresses handed out now and the usage
// summary per range. The lease list can be long: it fills in one batch and
// keeps at most kLimite rows, saying how many were left out.
class AbaEmUsoDhcp : public PaginaDeAba {
    Q_OBJECT
public:
    enum Coluna { ColEndereco, ColMac, ColMaquina, ColDesde, ColAte, ColSituacao, NumColunas };

    explicit AbaEmUsoDhcp(QWidget* pai = nullptr);

    void preencher(const QList<dominio::dhcp::Aluguel>& alugueis, const dominio::dhcp::ResumoDeAlugueis& resumo);

    // The summary sentences joined by "  •  ".
    static QString textoDoResumo(int alugueis, const dominio::dhcp::ResumoDeAlugueis& resumo);

    static constexpr int kLimite = 500;

    TabelaDeWidgets* tabela() const { return tabelaEmUso; }
    Rotulo* resumo() const { return resumoEmUso; }
    BotaoCyber* botaoDeAtualizar() const { return botaoAtualizar; }

signals:
    // ATUALIZAR.
    void pediuAtualizar();

private:
    Rotulo* resumoEmUso = nullptr;
    BotaoCyber* botaoAtualizar = nullptr;
    TabelaDeWidgets* tabelaEmUso = nullptr;
};

} // namespace zuna
