#pragma once

#include "shell/Tela.h"

namespace zuna {

class Abas;
class AbaDiscos;
class AbaSaude;
class PainelZfs;

// The "discos" screen: one panel with the tabs "Discos" (disks, partitions and
// their changes), "ZFS" (the ZFS panel) and "S.M.A.R.T." (disk health), each a
// page on the screen's frame: one notice line for all three, the read-only
// refusal, and the reload of the tab shown after every change.
class TelaDiscos : public Tela {
    Q_OBJECT
    friend class TesteTelaDiscos;
    friend class TesteMudancasDeDisco;
    friend class TesteAbaSaude;
    friend class TestePainelZfs;
    friend class TesteDatasetsZfs;
    friend class TesteCopiasZfs;
    friend class TesteBesZfs;
    friend class TesteSemToqueDiscos;
    friend class TesteStorageListasLongas;

public:
    explicit TelaDiscos(QWidget* pai = nullptr);

    // Clears the notice line, sets the tabs' buttons for the session's
    // access, and loads the tab shown.
    void aoEntrar() override;

private:
    void montar();

    Abas* abas = nullptr;
    AbaDiscos* abaDiscos = nullptr;
    PainelZfs* painelZfs = nullptr;
    AbaSaude* abaSaude = nullptr;
};

} // namespace zuna
