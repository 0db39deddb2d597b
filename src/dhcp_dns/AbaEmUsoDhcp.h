#pragma once

#include "dhcp_dns/Dhcp.h"
#include "shell/PaginaDeAba.h"

namespace zuna {

class BotaoCyber;
class Rotulo;
class TabelaCyber;

// The DHCP screen's tab "emuso": the addresses handed out now and the usage
// summary per range. The lease list can be long: its rows are built on a
// pool thread and the table takes them in one batch.
class AbaEmUsoDhcp : public PaginaDeAba {
    Q_OBJECT
public:
    enum Coluna { ColEndereco, ColMac, ColMaquina, ColDesde, ColAte, ColSituacao, NumColunas };

    explicit AbaEmUsoDhcp(QWidget* pai = nullptr);

    void preencher(const QList<dominio::dhcp::Aluguel>& alugueis, const dominio::dhcp::ResumoDeAlugueis& resumo);

    // The summary sentences joined by "  •  ".
    static QString textoDoResumo(int alugueis, const dominio::dhcp::ResumoDeAlugueis& resumo);

    TabelaCyber* tabela() const { return tabelaEmUso; }
    Rotulo* resumo() const { return resumoEmUso; }
    BotaoCyber* botaoDeAtualizar() const { return botaoAtualizar; }

signals:
    // ATUALIZAR.
    void pediuAtualizar();

private:
    Rotulo* resumoEmUso = nullptr;
    QString resumoMostrado; // the summary of the rows shown
    BotaoCyber* botaoAtualizar = nullptr;
    TabelaCyber* tabelaEmUso = nullptr;
    int geracao = 0; // of the newest fill asked for
};

} // namespace zuna
