#pragma once

#include "shell/PaginaDeAba.h"
#include "storage/Zfs.h"

#include <QList>
#include <QString>

namespace zuna {

class BotaoCyber;
class TabelaCyber;
struct LinhaDaTabela;

// The "pools" tab of the ZFS panel: the pools with their size, use, health
// and last scrub; scrubbing every pool now, the monthly scrub schedule,
// importing and creating a pool; per pool its health report, a scrub, the
// export and the destroy.
//
// Header buttons that change something refuse a read-only session on the
// frame's notice line; row buttons are built disabled there. The health
// report works in every session. Every change ends on the frame: its message
// or error, then the reload of the tab shown.
class AbaPoolsZfs : public PaginaDeAba {
    Q_OBJECT
    friend class TestePainelZfs;

public:
    enum Coluna { ColNome, ColTamanho, ColUsado, ColLivre, ColSaude, ColUso, ColAcoes, NumColunas };

    explicit AbaPoolsZfs(QWidget* pai = nullptr);

    void aoEntrar() override { recarregar(); }
    // The pools, then the monthly scrub state (its failure is ignored).
    void recarregar() override;

    // Refills the table (rows built here; the reload builds them on a pool thread).
    void aplicarPools(const QList<dominio::zfs::Pool>& pools);
    void aplicarPools(const QList<dominio::zfs::Pool>& pools, QList<LinhaDaTabela> linhas);
    void mostrarVerificacaoMensal(const dominio::zfs::EstadoScrub& estado);
    void verificacaoMensalDesconhecida();

    void alternarVerificacaoMensal();
    void verificarAgora();
    // The import editor; after a refusal, on what the user typed (`recusada`).
    void importarPool(const avisoNoCampo::EdicaoRecusada& recusada = {});
    void abrirCriarPool();
    void mostrarSaudeDoConjunto(const QString& nome);
    void verificarPool(const QString& nome);
    void exportarPool(const QString& nome);
    void destruirPool(const QString& nome);

    // The "Saúde / Scrub" cell: the health alone, or "health · scrub".
    static QString textoDeSaude(const dominio::zfs::Pool& pool);

    // The row of one pool (texts, tones, tooltips).
    static LinhaDaTabela linhaDoPool(const dominio::zfs::Pool& pool);

private:
    // The creation editor on the disks read; after a refusal, on what the
    // user typed and chose (`recusada`).
    void criarPoolCom(const QList<dominio::zfs::DiscoLivre>& discos, const avisoNoCampo::EdicaoRecusada& recusada = {});

    TabelaCyber* tabelaDePools = nullptr;
    BotaoCyber* botaoVerificacaoMensal = nullptr;
    BotaoCyber* botaoVerificarAgora = nullptr;
    BotaoCyber* botaoImportar = nullptr;
    BotaoCyber* botaoCriarPool = nullptr;
    QList<dominio::zfs::Pool> listaDePools;
    bool verificacaoMensalLigada = false;
    bool verificacaoMensalLida = false;
    bool leituraDoAgendamentoFalhou = false; // the last read failed (else one is under way)
    quint64 leituras = 0; // readings sent: only the newest one is shown
};

} // namespace zuna
