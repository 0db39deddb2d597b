#pragma once

#include "shell/PaginaDeAba.h"
#include "shell/TabelaCyber.h"
#include "virtualization/Virtualizacao.h"

#include <QList>
#include <QString>

namespace zuna {

class BotaoCyber;
class Rotulo;

// The "Redes virtuais" tab of the virtual machines screen: the networks the
// machines' cards plug into, with the appliance's card each one is bridged
// to and whether it leaves through the appliance (NAT).
class AbaRedesVirtuais : public PaginaDeAba {
    Q_OBJECT
    friend class TesteTelaVirtualizacao;
    friend class TesteDialogosDeImagensERedes;

public:
    enum Coluna { ColRede, ColTipo, ColPlaca, ColFaixa, ColSaiPeloEquipamento, ColAcoes, NumColunas };

    explicit AbaRedesVirtuais(QWidget* pai = nullptr);

    // A good list reply: the lists, "CRIAR_REDE", the table (every network a
    // row) and its summary.
    // `ilegiveis`: the networks the list held that it could not read.
    void preencher(const QList<dominio::virtualizacao::RedeVirtual>& redes, const QList<QString>& placas,
                   qsizetype ilegiveis = 0);
    const QList<dominio::virtualizacao::RedeVirtual>& redes() const { return lista; }
    const QList<QString>& placasDoHospedeiro() const { return placas; }
    // The list's table, for the read that fills it.
    TabelaCyber* tabelaDasRedes() const { return tabela; }

    // The dialogs of "CRIAR_REDE" and of a row's "remover".
    // The new network editor; after a refusal, on what the user typed.
    void abrirRede(const avisoNoCampo::EdicaoRecusada& recusada = {});
    void confirmarRemocaoDaRede(const dominio::virtualizacao::RedeVirtual& rede);

signals:
    // A long list was let go while the screen was left.
    void redesSoltas();

private:
    Rotulo* resumo = nullptr;
    BotaoCyber* botaoCriar = nullptr;
    TabelaCyber* tabela = nullptr;
    QList<dominio::virtualizacao::RedeVirtual> lista;
    QList<QString> placas;
    bool redesLidas = false;
    qsizetype ilegiveisMostradas = 0; // of the list whose rows show
    int geracaoDasLinhas = 0;
};

} // namespace zuna
