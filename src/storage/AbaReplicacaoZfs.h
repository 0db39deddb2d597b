#pragma once

#include "shell/PaginaDeAba.h"
#include "storage/Zfs.h"

#include <QList>
#include <QString>

namespace zuna {

class BotaoCyber;
class TabelaCyber;
struct LinhaDaTabela;

// The "repl" tab of the ZFS panel: the replication targets (a local
// dataset's snapshots sent to another server over SSH) with their last run;
// testing a target, starting a run, the target dialog, removal.
//
// The remote password is the appliance's secret: its field starts empty
// (empty when editing keeps the stored one), and it travels only in the
// standard-input document of salvarDestino, never on a command line.
//
// Editing a target sends nothing when no field was changed; a field left
// alone goes back as it was read.
class AbaReplicacaoZfs : public PaginaDeAba {
    Q_OBJECT
    friend class TesteCopiasZfs;

public:
    enum Coluna { ColNome, ColOrigem, ColDestino, ColUltimaExecucao, ColSituacao, ColAcoes, NumColunas };

    explicit AbaReplicacaoZfs(QWidget* pai = nullptr);

    void aoEntrar() override { recarregar(); }
    void recarregar() override;

    // Refills the table (rows built here; the reload builds them on a pool thread).
    void aplicarDestinos(const QList<dominio::zfs::Destino>& destinos);
    void aplicarDestinos(const QList<dominio::zfs::Destino>& destinos, QList<LinhaDaTabela> linhas);
    // The target editor; after a refusal, on what the user typed (`recusada`;
    // the password is typed again).
    void abrirDestino(const dominio::zfs::Destino& destino, bool novo,
                      const avisoNoCampo::EdicaoRecusada& recusada = {});
    void testar(int id);
    void replicar(int id);
    void remover(int id);

    // Whether a last status is a failure: it begins with "err" or is "falha".
    static bool situacaoDeFalha(const QString& situacao);

    // The row of one target.
    static LinhaDaTabela linhaDoDestino(const dominio::zfs::Destino& destino);

private:
    BotaoCyber* botaoNovoDestino = nullptr;
    TabelaCyber* tabelaDeDestinos = nullptr;
    quint64 leituras = 0; // readings sent: only the newest one is shown
};

} // namespace zuna
