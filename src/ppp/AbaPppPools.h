#pragma once

#include "ppp/Ppp.h"
#include "shell/PaginaDeAba.h"

#include <QString>

namespace zuna {

class BotaoCyber;
class ListasDaFamiliaPpp;
class Rotulo;
class TabelaCyber;
struct LinhaDaTabela;

// The sub-tab "Pool IP" of one PPP server family ("psrv-pools",
// "lsrv-pools"): the address pools (ranges handed to whoever dials in), with
// the editor and removal. Profiles point to a pool by name, so a rename or
// a removal warns about the profiles it leaves without addresses, after a
// fresh read of the family's profiles. The lists are the family's
// (ListasDaFamiliaPpp); the table follows them, whoever reads them.
class AbaPppPools : public PaginaDeAba {
    Q_OBJECT
public:
    explicit AbaPppPools(ListasDaFamiliaPpp* listas, QWidget* pai = nullptr);

    enum Coluna { ColNome, ColInicio, ColFim, ColComentario, ColAcoes, NumColunas };

    void aoEntrar() override;
    void recarregar() override;

    // The editor; `novo` for ADICIONAR_FAIXA (with an empty record).
    void abrir(const dominio::ppp::PoolDeEnderecos& pool, bool novo);
    // Removal, after a fresh read of the profiles that may use the pool.
    void confirmarRemocao(const dominio::ppp::PoolDeEnderecos& pool);

    TabelaCyber* tabelaPools = nullptr;
    Rotulo* contagemPools = nullptr;
    BotaoCyber* botaoNovaPool = nullptr;

private:
    // Refills the table and the count line from the family's pools.
    void preencher();
    void mostrar(const QList<dominio::ppp::PoolDeEnderecos>& lista, QList<LinhaDaTabela>& linhas);
    // The editor on `mostrado`: the pool as read (`original`), or what was
    // typed when the appliance refused it (`recusa`, the reason shown).
    void editar(const dominio::ppp::PoolDeEnderecos& original, bool novo, const dominio::ppp::PoolDeEnderecos& mostrado,
                const dominio::ResultadoDeAlteracao& recusa);
    // The save of what the editor holds; a refusal opens it again.
    void gravar(const dominio::ppp::PoolDeEnderecos& original, bool novo, const dominio::ppp::PoolDeEnderecos& pool);
    void renomear(const dominio::ppp::PoolDeEnderecos& original, const dominio::ppp::PoolDeEnderecos& pool);
    // The question before a rename that leaves profiles pointing at a name
    // gone (or whose profiles could not be read).
    void confirmarRenomeacao(const dominio::ppp::PoolDeEnderecos& original, const dominio::ppp::PoolDeEnderecos& pool,
                             bool lidos, const QString& emUso, const QString& erro);
    void removerConferido(const dominio::ppp::PoolDeEnderecos& pool, bool lidos, const QString& erro);

    ListasDaFamiliaPpp* const listas;
    int geracaoDasLinhas = 0;
    QList<dominio::ppp::PoolDeEnderecos> mostrados; // what the table shows (its functions captured them)
};

} // namespace zuna
