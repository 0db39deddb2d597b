#pragma once

#include "ppp/ServidoresPppoe.h"
#include "shell/PaginaDeAba.h"

#include <QList>

namespace zuna {

class BotaoCyber;
class ListasDaFamiliaPpp;
class Rotulo;
class TabelaCyber;
struct LinhaDaTabela;

// The PPPoE server page's sub-tab "Servidores" ("psrv-servers"): one server
// per card on which the appliance answers whoever dials in, with the editor
// (its checks and warnings), switching on and off, applying again, removal
// and the removal of a broken server's files. The list is the PPPoE family's
// (ListasDaFamiliaPpp), which the sessions sub-tab reads too; the editor
// chooses among the family's profiles.
class AbaPppServidoresPppoe : public PaginaDeAba {
    Q_OBJECT
public:
    explicit AbaPppServidoresPppoe(ListasDaFamiliaPpp* listas, QWidget* pai = nullptr);

    enum Coluna { ColSelo, ColPlaca, ColServico, ColPerfil, ColMaximo, ColSenha, ColAcoes, NumColunas };

    void aoEntrar() override;
    // The PPPoE profiles (the editor's choices), then the servers.
    void recarregar() override;

    // The editor; `novo` for ADICIONAR_SERVIDOR (with the default record).
    // Saves after its checks and warnings. A new server, or one moved to
    // another card, waits for a good read of the servers: the list is read
    // again right before the "this card already has a server" question.
    void abrir(const dominio::ppp::ServidorPppoe& servidor, bool novo);
    void confirmarLimpar(const dominio::ppp::ServidorPppoe& servidor);
    void confirmarRemocao(const dominio::ppp::ServidorPppoe& servidor);
    // Switch on or off, apply again: no confirmation.
    void alternar(const dominio::ppp::ServidorPppoe& servidor);
    void reaplicar(const dominio::ppp::ServidorPppoe& servidor);

    TabelaCyber* tabelaServidores = nullptr;
    Rotulo* contagemServidores = nullptr;
    int ligadosMostrados = 0; // what the summary counts beside the servers shown
    BotaoCyber* botaoNovoServidor = nullptr;

private:
    // Refills the table and the count line from the family's servers.
    void preencher();
    void mostrar(const QList<dominio::ppp::ServidorPppoe>& servidores, QList<LinhaDaTabela>& linhas);
    // The editor on `mostrado`: the server as read, or what was typed when
    // the appliance refused it (`recusa`, the reason shown).
    void editar(const dominio::ppp::ServidorPppoe& servidor, bool novo, const dominio::ppp::ServidorPppoe& mostrado,
                const dominio::ResultadoDeAlteracao& recusa);
    // What the editor holds goes: at once on the same card, else after the
    // replacement question on the servers read again (salvarConferido).
    void enviar(const dominio::ppp::ServidorPppoe& servidor, bool novo, const dominio::ppp::ServidorPppoe& salvar);
    // The save of what the editor holds; a refusal opens it again.
    // `chave`: the order the save ends, if any.
    void gravar(const dominio::ppp::ServidorPppoe& original, bool novo, const dominio::ppp::ServidorPppoe& salvar,
                const QString& chave = QString());
    // After the editor and its warnings: the replacement question on the
    // list just read, then the save.
    void salvarConferido(const dominio::ppp::ServidorPppoe& original, bool novo,
                         const dominio::ppp::ServidorPppoe& salvar, bool lidos, const QString& erro,
                         const QString& chave);

    ListasDaFamiliaPpp* const listas;
    int geracaoDasLinhas = 0;
    QList<dominio::ppp::ServidorPppoe> mostrados; // what the table shows (its functions captured them)
};

} // namespace zuna
