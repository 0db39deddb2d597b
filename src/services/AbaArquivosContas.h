#pragma once

#include "services/Arquivos.h"
#include "shell/PaginaDeAba.h"

#include <QList>

namespace zuna {

class BotaoCyber;
class Rotulo;
class TabelaCyber;
struct LinhaDaTabela;

// The file server's "Contas" tab: the accounts that may open the shares,
// with creation, block and release, password, full name and removal.
// Accounts the appliance already had are listed but never changed.
class AbaArquivosContas : public PaginaDeAba {
    Q_OBJECT
public:
    enum Coluna { ColSelo, ColConta, ColNome, ColOrigem, ColAcoes, NumColunas };

    explicit AbaArquivosContas(QWidget* pai = nullptr);

    // `ilegiveis`: the elements of the list read that no row shows, said
    // beside the count.
    void aplicarContas(const QList<dominio::arquivos::Conta>& contas, qsizetype ilegiveis = 0);
    // The new account editor; after a refusal, on what the user typed
    // (`recusada`; the password is typed again).
    void abrirConta(const avisoNoCampo::EdicaoRecusada& recusada = {});
    void alternarConta(dominio::arquivos::Conta conta);
    // The password editor; refused, it opens again with the reason (a
    // password is never given back: the user types it again).
    void trocarSenha(dominio::arquivos::Conta conta, const avisoNoCampo::EdicaoRecusada& recusada = {});
    void editarNomeCompleto(dominio::arquivos::Conta conta, const avisoNoCampo::EdicaoRecusada& recusada = {});
    void confirmarRemocaoDaConta(dominio::arquivos::Conta conta);

    Rotulo* rotuloResumoDasContas = nullptr;
    int criadasAquiMostradas = 0;     // what the summary counts beside the rows shown
    qsizetype ilegiveisMostradas = 0; // elements of the list shown that no row shows
    BotaoCyber* botaoCriarConta = nullptr;
    TabelaCyber* tabelaContas = nullptr;

signals:
    void mudancaGravada();

private:
    // The read-only refusal, then the refusal of an account not created here.
    bool recusarConta(const dominio::arquivos::Conta& conta);
    // The reply of the order `chave`: its outcome, and mudancaGravada on success.
    dominio::AoAlterar resposta(const QString& chave);
    static QString chaveDaConta(const dominio::arquivos::Conta& conta);
    // The count line and the rows built for `contas`.
    void mostrarContas(const QList<dominio::arquivos::Conta>& contas, QList<LinhaDaTabela>& linhas, int criadasAqui);
    int geracaoDasLinhas = 0;

    QList<dominio::arquivos::Conta> lidas;
    bool listaLida = false;
};

} // namespace zuna
