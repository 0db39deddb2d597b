#pragma once

#include "dhcp_dns/Dhcp.h"
#include "shell/PaginaDeAba.h"
#include "shell/TabelaCyber.h"

#include <QSet>

namespace zuna {

class BotaoCyber;
class Rotulo;
class TabelaCyber;

// The DHCP screen's tab "reservas": one row per fixed-address reservation,
// its count line and ADICIONAR_RESERVA. A reserved address outside every
// range's network is marked in the warning colour with the warning as
// tooltip. Each row's buttons ask with the row's own copy of its reservation.
class AbaReservasDhcp : public PaginaDeAba {
    Q_OBJECT
public:
    enum Coluna { ColEstado, ColMaquina, ColMac, ColEndereco, ColPlaca, ColComentario, ColAcoes, NumColunas };

    explicit AbaReservasDhcp(QWidget* pai = nullptr);

    // The rows of `reservas` (any thread).
    static QList<LinhaDaTabela> montarLinhas(const QList<dominio::dhcp::Reserva>& reservas,
                                             const QList<dominio::dhcp::Faixa>& faixas);

    // Rebuilds the table and the count line; `faixas` are the ranges the
    // reserved addresses are checked against. The rows are built on a pool
    // thread: the table shows them a moment later (the newest call wins).
    // `pendente`: the appliance says saved changes wait for APLICAR, and not
    // which: no row and no count says a reservation is in force; those whose
    // key (chaveDaReserva) is in `mudadas`, changed here, say PENDENTE.
    void preencher(const QList<dominio::dhcp::Reserva>& reservas, const QList<dominio::dhcp::Faixa>& faixas,
                   bool podeAlterar, bool pendente = false, const QSet<QString>& mudadas = {});
    // A reservation's key by its MAC, which names one machine (its id is
    // the appliance's to give, unknown to a save that creates it).
    static QString chaveDaReserva(const QString& mac) { return QStringLiteral("reserva:") + mac.trimmed().toLower(); }
    // The list could not be read again: a fill still being built from the
    // list read before is dropped, so the table does not show it as current.
    void descartarPreenchimento() { ++geracao; }
    // The reservations the list held that could not be read, said in the
    // count line from the next fill on.
    void definirIlegiveis(qsizetype quantas) { ilegiveisMostradas = quantas; }
    // ADICIONAR_RESERVA is enabled exactly when the session may change things.
    void permitirAlteracoes(bool podeAlterar);

    TabelaCyber* tabela() const { return tabelaReservas; }
    Rotulo* resumo() const { return resumoReservas; }
    BotaoCyber* botaoAdicionar() const { return botaoAdicionarReserva; }

signals:
    void pediuNova();
    void pediuAlternar(const dominio::dhcp::Reserva& reserva);
    void pediuEditar(const dominio::dhcp::Reserva& reserva);
    void pediuRemover(const dominio::dhcp::Reserva& reserva);

private:
    Rotulo* resumoReservas = nullptr;
    bool pendenteMostrado = false; // the rows shown are what is saved, not known to be in force
    qsizetype ilegiveisMostradas = 0; // elements of the list read that no row shows
    BotaoCyber* botaoAdicionarReserva = nullptr;
    TabelaCyber* tabelaReservas = nullptr;
    QList<dominio::dhcp::Reserva> mostradas; // what the rows show (their actions act on these copies)
    int geracao = 0;                         // of the newest fill asked for
};

} // namespace zuna
