#pragma once

#include "shell/PaginaDeAba.h"

#include <QPointer>

namespace zuna {

class Abas;
class AbaPoolsZfs;
class AbaDatasetsZfs;
class AbaSnapshotsZfs;
class AbaAutoSnapZfs;
class AbaReplicacaoZfs;
class AbaBesZfs;

// The page of the disks screen's "zfs" tab: the ZFS storage of the
// appliance. A title row with the help, then six tabs, each a page of its
// own: pools, datasets, snapshots, automatic snapshot policies, replication
// targets and boot environments. The pages reach the screen's frame (notice
// line, read-only refusal, change completion) through PaginaDeAba; every
// change ends in the reload of the screen's tab shown, which for this panel
// is the reload of its own current tab.
//
// The panel reads nothing on its own initiative: only when it is shown
// (aoEntrar), when its tab changes, and when the frame reloads it.
class PainelZfs : public PaginaDeAba {
    Q_OBJECT
    friend class TestePainelZfs;
    friend class TesteDatasetsZfs;
    friend class TesteCopiasZfs;
    friend class TesteBesZfs;
    friend class TesteSemToqueDiscos;
    friend class TesteStorageListasLongas;

public:
    explicit PainelZfs(QWidget* pai = nullptr);

    // The screen shows the panel: its current tab is read again.
    void aoEntrar() override;
    void aoSair() override;
    // Reads again what the current tab shows (nothing for an unknown tab).
    void recarregar() override;

private:
    void trocouDeAba();
    PaginaDeAba* paginaAtual() const;

    Abas* abas = nullptr;
    AbaPoolsZfs* abaPools = nullptr;
    AbaDatasetsZfs* abaDatasets = nullptr;
    AbaSnapshotsZfs* abaSnapshots = nullptr;
    AbaAutoSnapZfs* abaAutoSnap = nullptr;
    AbaReplicacaoZfs* abaReplicacao = nullptr;
    AbaBesZfs* abaBes = nullptr;
    QPointer<PaginaDeAba> paginaMostrada;
};

} // namespace zuna
