#pragma once

#include "shell/PaginaDeAba.h"
#include "storage/Zfs.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace zuna {

class BotaoCyber;
class TabelaCyber;
struct LinhaDaTabela;

// The "autosnap" tab of the ZFS panel: the automatic snapshot policies (one
// per dataset: how many snapshots of each period the appliance keeps), the
// policy dialog for a new or a listed policy, removal, and the two schedule
// buttons (reinstall the appliance's schedule, run it once).
//
// A new policy is offered only for a dataset without one: saving is
// "create or change" on the appliance, so the dialog refuses a dataset that
// already has a listed policy instead of replacing it silently. Editing a
// policy sends nothing when no field was changed; a field left alone goes
// back as it was read.
class AbaAutoSnapZfs : public PaginaDeAba {
    Q_OBJECT
    friend class TesteCopiasZfs;

public:
    enum Coluna { ColDataset, ColAtiva, ColFrequente, ColHora, ColDia, ColSemana, ColMes, ColAcoes, NumColunas };

    explicit AbaAutoSnapZfs(QWidget* pai = nullptr);

    void aoEntrar() override { recarregar(); }
    void recarregar() override;

    // The policies and the dataset names that came with them.
    // Refills the table (rows built here; the reload builds them on a pool thread).
    void aplicarPoliticas(const QList<dominio::zfs::Politica>& politicas, const QStringList& datasets);
    void aplicarPoliticas(const QList<dominio::zfs::Politica>& politicas, const QStringList& datasets,
                          QList<LinhaDaTabela> linhas);
    // The policy editor; after a refusal, on what the user typed (`recusada`).
    void abrirPolitica(const dominio::zfs::Politica& politica, bool nova,
                       const avisoNoCampo::EdicaoRecusada& recusada = {});
    void removerPolitica(const QString& dataset);
    void aplicarCron();
    void executarAgora();

    // A count field's text as the policy keeps it: a whole number from 0,
    // blanks around it allowed; false for anything else.
    static bool lerQuantidade(const QString& texto, int* valor);

    // The row of one policy.
    static LinhaDaTabela linhaDaPolitica(const dominio::zfs::Politica& politica);

private:
    BotaoCyber* botaoAplicarCron = nullptr;
    BotaoCyber* botaoExecutarAgora = nullptr;
    BotaoCyber* botaoNovaPolitica = nullptr;
    TabelaCyber* tabelaDePoliticas = nullptr;
    QList<dominio::zfs::Politica> listaDePoliticas;
    QStringList datasetsDasPoliticas;
    bool politicasLidas = false;
    quint64 leituras = 0; // readings sent: only the newest one is shown
};

} // namespace zuna
