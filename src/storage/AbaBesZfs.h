#pragma once

#include "shell/PaginaDeAba.h"
#include "storage/Zfs.h"

#include <QSet>
#include <QString>

namespace zuna {

class BotaoCyber;
class Rotulo;
class TabelaCyber;
struct LinhaDaTabela;

// The "be" tab of the ZFS panel: the boot environments (saved copies of the
// system the appliance can boot into) with their state badges; creating one
// from the running system, marking one for the next boot, mounting and
// unmounting, renaming and destroying. A row offers only what the
// environment's state allows: the running one is never destroyed nor
// unmounted, the next boot's is not activated again.
//
// An appliance without boot environments says so: its message is shown and
// the table and NOVO_BE are disabled.
class AbaBesZfs : public PaginaDeAba {
    Q_OBJECT
    friend class TesteBesZfs;

public:
    enum Coluna { ColNome, ColEstado, ColMontadoEm, ColEspaco, ColCriadoEm, ColAcoes, NumColunas };

    explicit AbaBesZfs(QWidget* pai = nullptr);

    void aoEntrar() override { recarregar(); }
    void recarregar() override;

    // Refills the tab (rows built here; the reload builds them on a pool thread).
    void aplicarBes(const dominio::zfs::ListaBes& lista);
    void aplicarBes(const dominio::zfs::ListaBes& lista, QList<LinhaDaTabela> linhas);
    // The editors; after a refusal, on what the user typed (`recusada`).
    void abrirCriarBe(const avisoNoCampo::EdicaoRecusada& recusada = {});
    void ativar(const QString& nome);
    void destruir(const QString& nome);
    void montar(const QString& nome);
    void desmontar(const QString& nome);
    void renomear(const QString& nome, const avisoNoCampo::EdicaoRecusada& recusada = {});

    // The check of a new name for renaming: "" when it is good.
    static QString conferirNomeNovo(const QString& texto);

    // The row of one boot environment.
    static LinhaDaTabela linhaDoBe(const dominio::zfs::Be& be);

private:
    BotaoCyber* botaoNovoBe = nullptr;
    Rotulo* rotuloSemBes = nullptr;
    TabelaCyber* tabelaDeBes = nullptr;
    // The names the tab shows: a creation whose answer never came is looked
    // for only under a name that was not there already.
    QSet<QString> nomesMostrados;
    quint64 leituras = 0; // readings sent: only the newest one is shown
};

} // namespace zuna
