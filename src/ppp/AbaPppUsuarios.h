#pragma once

#include "ppp/Ppp.h"
#include "shell/PaginaDeAba.h"

namespace zuna {

class BotaoCyber;
class ListasDaFamiliaPpp;
class Rotulo;
class TabelaCyber;
struct LinhaDaTabela;

// The sub-tab "Usuários" of one PPP server family ("psrv-secrets",
// "lsrv-secrets"): who may dial in, with what password and under which
// profile, with the editor, blocking and removal. Passwords are only typed,
// never shown. A user names their profile: the table warns about a profile
// the family does not have.
class AbaPppUsuarios : public PaginaDeAba {
    Q_OBJECT
public:
    explicit AbaPppUsuarios(ListasDaFamiliaPpp* listas, QWidget* pai = nullptr);

    enum Coluna {
        ColSelo,
        ColUsuario,
        ColPerfil,
        ColEnderecoFixo,
        ColIdentificador,
        ColComentario,
        ColAcoes,
        NumColunas
    };

    void aoEntrar() override;
    // The profiles (for the warnings and the editor), then the users.
    void recarregar() override;

    // The editor; `novo` for ADICIONAR_USUÁRIO (with an empty record).
    void abrir(const dominio::ppp::UsuarioQueDisca& usuario, bool novo);
    void confirmarRemocao(const dominio::ppp::UsuarioQueDisca& usuario);

    TabelaCyber* tabelaUsuarios = nullptr;
    Rotulo* contagemUsuarios = nullptr;
    int liberadosMostrados = 0; // what the summary counts beside the users shown
    BotaoCyber* botaoNovoUsuario = nullptr;

private:
    // The editor on `mostrado`: the user as read, or what was typed when the
    // appliance refused it (`recusa`, the reason shown).
    void editar(const dominio::ppp::UsuarioQueDisca& usuario, bool novo, const dominio::ppp::UsuarioQueDisca& mostrado,
                const dominio::ResultadoDeAlteracao& recusa);
    // Refills the table and the count line from the family's users.
    void preencher();
    void mostrar(const QList<dominio::ppp::UsuarioQueDisca>& lista, QList<LinhaDaTabela>& linhas);

    ListasDaFamiliaPpp* const listas;
    int geracaoDasLinhas = 0;
    QList<dominio::ppp::UsuarioQueDisca> mostrados; // what the table shows (its functions captured them)
};

} // namespace zuna
