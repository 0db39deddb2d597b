#pragma once

#include "shell/PaginaDeAba.h"
#include "storage/Zfs.h"

#include <QList>
#include <QString>

namespace zuna {

class TabelaDeWidgets;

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

    void aplicarSnapshots(const QList<dominio::zfs::Snapshot>& snapshots);
    void abrirCriarSnapshot();
    void voltarPara(const QString& snapshot, const QString& dataset);
    void destruirSnapshot(const QString& snapshot, const QString& dataset);

    // A list longer than this is cut, with a notice.
    static constexpr int kMaximoDeLinhas = 2000;

private:
    TabelaDeWidgets* tabelaDeSnapshots = nullptr;
    QList<dominio::zfs::Dataset> listaDeDatasets;
};

} // namespace zuna
