#pragma once

#include "databases/Bancos.h"
#include "databases/PainelDoBanco.h"
#include "shell/TabelaCyber.h"

#include <QList>
#include <QPointer>
#include <QStringList>

#include <functional>

namespace zuna {

class BotaoCyber;
class Rotulo;

// The accounts of one engine (user and where it may log in from) with
// badges for the administration account, roles and internal accounts,
// "CRIAR_CONTA", and per row the permissions, password and remove actions.
// Shown by the Servidor tab's USUÁRIOS button inside a dialog; filled by
// every reload of the page.
class PainelDeContasBanco : public PainelDoBanco {
    Q_OBJECT
    friend class TesteTelaBancosPaineis;
    friend class TesteBancosListasLongas;

public:
    enum Coluna { ColSelo, ColConta, ColOrigem, ColAcoes, NumColunas };

    explicit PainelDeContasBanco(dominio::bancos::Motor motor, QWidget* pai = nullptr);
    // The list's table, for the read that fills it.
    TabelaCyber* tabela() const { return tabelaDeContas; }

    // The page's bases as last read (the permissions dialog offers them).
    // `lidas`: whether they are read now (the dialog waits for them if not);
    // `tabela`, the table they fill, says whether their read failed.
    void definirFonteDeBases(std::function<QList<dominio::bancos::Base>()> fonte, std::function<bool()> lidas = {},
                             const TabelaCyber* tabela = nullptr);

    // `ilegiveis`: the elements of the list read that no row shows, said
    // beside the count.
    void mostrarContas(const QList<dominio::bancos::Conta>& lista, qsizetype ilegiveis = 0);
    const QList<dominio::bancos::Conta>& contasLidas() const { return contas; }

    // The new account editor; after a refusal, on what the user typed
    // (`recusada`; the password is typed again).
    void abrirConta(const avisoNoCampo::EdicaoRecusada& recusada = {});
    void trocarSenhaDaConta(const dominio::bancos::Conta& conta, const avisoNoCampo::EdicaoRecusada& recusada = {});
    void confirmarRemocaoDaConta(const dominio::bancos::Conta& conta);
    void abrirPermissoes(const dominio::bancos::Conta& conta);
    // The permissions editor over the grants read (or the read's error);
    // after a refusal, on what the user chose (`recusada`).
    void montarPermissoes(const dominio::bancos::Conta& conta, const dominio::leitura::ListaLida<QString>& permissoes,
                          const QString& erro, const avisoNoCampo::EdicaoRecusada& recusada = {});

    // "—", the host, or "%1  (qualquer máquina)" for a host with "%".
    static QString textoDaOrigem(const QString& host);

private:
    // The key of an order on one account (user and host).
    QString chaveDaConta(const QString& operacao, const dominio::bancos::Conta& conta) const;
    void preencherTabela(const QList<dominio::bancos::Conta>& lista, bool pode, QList<LinhaDaTabela> linhas);
    const dominio::bancos::Motor motor;
    const QString nome;
    QList<dominio::bancos::Conta> contas;
    bool lidas = false;
    std::function<bool()> basesProntas;
    QPointer<const TabelaCyber> tabelaDasBases;
    std::function<QList<dominio::bancos::Base>()> basesDaPagina;
    Rotulo* resumoDeContas = nullptr;
    int contasAbertasMostradas = 0;   // what the summary counts beside the accounts shown
    qsizetype ilegiveisMostradas = 0; // elements of the list shown that no row shows
    BotaoCyber* botaoCriarConta = nullptr;
    TabelaCyber* tabelaDeContas = nullptr;
    quint64 preenchimentos = 0; // the fill whose rows the list waits for
};

} // namespace zuna
