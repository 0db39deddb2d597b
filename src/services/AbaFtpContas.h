#pragma once

#include "services/Ftp.h"
#include "shell/PaginaDeAba.h"

#include <QList>

namespace zuna {

class BotaoCyber;
class TabelaCyber;
struct LinhaDaTabela;

// The FTP server's "Contas" tab: the appliance accounts the FTP server knows,
// with their home folder, their origin and whether they also enter over SSH.
// Only an account created here and not protected can be changed (password,
// SSH access, removal); every other one is listed with the reason.
class AbaFtpContas : public PaginaDeAba {
    Q_OBJECT
public:
    enum Coluna { ColSelo, ColConta, ColPasta, ColOrigem, ColAcoes, NumColunas };

    explicit AbaFtpContas(QWidget* pai = nullptr);

    void aplicarContas(const QList<dominio::ftp::Conta>& contas);
    // The editors; after a refusal, on what the user typed (`recusada`;
    // passwords are typed again).
    void abrirConta(const avisoNoCampo::EdicaoRecusada& recusada = {});
    void trocarSenhaDaConta(dominio::ftp::Conta conta, const avisoNoCampo::EdicaoRecusada& recusada = {});
    void confirmarAcessoSsh(dominio::ftp::Conta conta);
    void confirmarRemocaoDaConta(dominio::ftp::Conta conta);

    // Created here and not protected.
    static bool gerenciavel(const dominio::ftp::Conta& conta);
    // Why an account cannot be changed here (empty for one that can).
    static QString motivoDaRecusa(const dominio::ftp::Conta& conta);

    BotaoCyber* botaoCriarConta = nullptr;
    TabelaCyber* tabelaContas = nullptr;

private:
    // The read-only refusal, then the refusal of an account that is not ours.
    bool recusarConta(const dominio::ftp::Conta& conta);
    // The key of the orders on one account.
    static QString chaveDaConta(const dominio::ftp::Conta& conta);
    // The rows built for `contas`.
    void mostrarContas(const QList<dominio::ftp::Conta>& contas, QList<LinhaDaTabela>& linhas);
    int geracaoDasLinhas = 0;

    QList<dominio::ftp::Conta> lidas;
    bool listaLida = false;
};

} // namespace zuna
