#pragma once

#include "shell/PaginaDeAba.h"
#include "storage/Zfs.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace zuna {

class BotaoCyber;
class TabelaCyber;
struct LinhaDaTabela;

// The "snapshots" tab of the ZFS panel: the snapshots kept, taking a new one
// of a dataset, rolling a dataset back to one, destroying one. Its reload
// reads the snapshots, then the datasets the creation dialog offers (that
// second read's failure is ignored).
class AbaSnapshotsZfs : public PaginaDeAba {
    Q_OBJECT
    friend class TesteDatasetsZfs;

public:
    enum Coluna { ColSnapshot, ColDataset, ColCriadoEm, ColUsado, ColAcoes, NumColunas };

    explicit AbaSnapshotsZfs(QWidget* pai = nullptr);

    void aoEntrar() override { recarregar(); }
    void recarregar() override;

    // Refills the table (rows built here; the reload builds them on a pool thread).
    void aplicarSnapshots(const QList<dominio::zfs::Snapshot>& snapshots);
    void aplicarSnapshots(const QList<dominio::zfs::Snapshot>& snapshots, QList<LinhaDaTabela> linhas);
    // The new snapshot editor; after a refusal, on what the user typed (`recusada`).
    void abrirCriarSnapshot(const avisoNoCampo::EdicaoRecusada& recusada = {});
    // The roll-back: its confirmation names `maisNovos`, the dataset's
    // snapshots newer than this one, which a roll-back destroys.
    void voltarPara(const QString& snapshot, const QString& dataset, const QStringList& maisNovos = {});
    void destruirSnapshot(const QString& snapshot, const QString& dataset);

    // The names of the snapshots of the same dataset listed after `indice`.
    static QStringList maisNovos(const QList<dominio::zfs::Snapshot>& snapshots, int indice);

    // The row of one snapshot.
    static LinhaDaTabela linhaDoSnapshot(const dominio::zfs::Snapshot& snapshot);

private:
    BotaoCyber* botaoCriarSnapshot = nullptr;
    TabelaCyber* tabelaDeSnapshots = nullptr;
    QList<dominio::zfs::Dataset> listaDeDatasets;
    bool datasetsLidos = false;
    bool leituraDosDatasetsFalhou = false; // the last read failed (else one is under way)
    quint64 leituras = 0; // readings sent: only the newest one is shown
};

} // namespace zuna
