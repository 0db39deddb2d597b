#pragma once

#include "network/Interfaces.h"
#include "shell/PaginaDeAba.h"

#include <QList>

#include <functional>

namespace zuna {

class TabelaCyber;
struct LinhaDaTabela;

// The cards tab of the interfaces screen: one row per card with its on/off
// switch, addresses, traffic and the details and configure buttons. The page
// only shows; what a click asks for goes to the screen through the signals,
// always with the row's own card as it was drawn.
class AbaPlacas : public PaginaDeAba {
    Q_OBJECT
public:
    explicit AbaPlacas(QWidget* pai = nullptr);

    // Refills the table with every card. `equipamento` is the session's
    // appliance address.
    void preencher(const QList<dominio::interfaces::Placa>& placas, bool podeAlterar, const QString& equipamento);

    TabelaCyber* tabela() const { return tabelaPlacas; }

    enum Coluna { ColChave, ColNome, ColTipo, ColMtu, ColMac, ColEndereco, ColTx, ColRx, ColAcoes, NumColunas };

signals:
    void pediuAlternar(const zuna::dominio::interfaces::Placa& placa);
    void pediuDetalhes(const zuna::dominio::interfaces::Placa& placa);
    void pediuConfiguracao(const zuna::dominio::interfaces::Placa& placa);

private:
    void pedirDepois(std::function<void()> pedido);
    void mostrarLinhas(const QList<dominio::interfaces::Placa>& placas, bool podeAlterar, QList<LinhaDaTabela>& linhas);

    TabelaCyber* tabelaPlacas = nullptr;
    int geracaoDasLinhas = 0; // a build of rows that a later read overtook is dropped
};

} // namespace zuna
