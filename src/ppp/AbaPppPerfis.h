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

// The sub-tab "Perfis" of one PPP server family ("psrv-profiles",
// "lsrv-profiles"): the access profiles (pool, addresses, DNS, speed and
// time limits of a group of dial-in clients), with the editor and removal.
// A profile names its pool: the table and the editor warn about a pool the
// family does not have; a removal warns about the users that name the
// profile, after a fresh read of them.
class AbaPppPerfis : public PaginaDeAba {
    Q_OBJECT
public:
    explicit AbaPppPerfis(ListasDaFamiliaPpp* listas, QWidget* pai = nullptr);

    enum Coluna { ColNome, ColFaixa, ColEnderecoLocal, ColDns, ColVelocidade, ColTempos, ColAcoes, NumColunas };

    void aoEntrar() override;
    // The pools (for the warnings), then the profiles.
    void recarregar() override;

    // The editor; `novo` for ADICIONAR_PERFIL (with an empty record).
    void abrir(const dominio::ppp::PerfilDeAcesso& perfil, bool novo);
    // Removal, after a fresh read of the users that may name the profile.
    void confirmarRemocao(const dominio::ppp::PerfilDeAcesso& perfil);

    TabelaCyber* tabelaPerfis = nullptr;
    Rotulo* contagemPerfis = nullptr;
    BotaoCyber* botaoNovoPerfil = nullptr;

private:
    // The editor on `mostrado`: the profile as read, or what was typed when
    // the appliance refused it (`recusa`, the reason shown).
    void editar(const dominio::ppp::PerfilDeAcesso& perfil, bool novo, const dominio::ppp::PerfilDeAcesso& mostrado,
                const dominio::ResultadoDeAlteracao& recusa);
    // Refills the table and the count line from the family's profiles.
    void preencher();
    void mostrar(const QList<dominio::ppp::PerfilDeAcesso>& lista, QList<LinhaDaTabela>& linhas);
    void removerConferido(const dominio::ppp::PerfilDeAcesso& perfil, bool lidos, const QString& erro);

    ListasDaFamiliaPpp* const listas;
    int geracaoDasLinhas = 0;
    QList<dominio::ppp::PerfilDeAcesso> mostrados; // what the table shows (its functions captured them)
};

} // namespace zuna
