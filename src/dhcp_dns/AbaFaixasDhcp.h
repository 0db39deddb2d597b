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
    // `pendente`: the appliance says saved changes wait for APLICAR, and not
    // which: no row and no count says a range is in force, each says what is
    // saved; those whose key (chaveDaFaixa) is in `mudadas`, changed here,
    // say PENDENTE as well.
    void preencher(const QList<dominio::dhcp::Faixa>& faixas, bool podeAlterar, bool pendente = false,
                   const QSet<QString>& mudadas = {});
    static QString chaveDaFaixa(const QString& placa) { return QStringLiteral("faixa:") + placa; }
    // The ranges the list held that could not be read, said in the count
    // line from the next fill on.
    void definirIlegiveis(qsizetype quantas) { ilegiveisMostradas = quantas; }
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
    int ligadasMostradas = 0;      // of the rows the table shows
    qsizetype ilegiveisMostradas = 0; // elements of the list read that no row shows
    bool pendenteMostrado = false; // the rows shown are what is saved, not known to be in force
};

} // namespace zuna
