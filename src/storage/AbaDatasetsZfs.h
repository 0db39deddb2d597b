#pragma once

#include "shell/Dialogo.h"
#include "shell/PaginaDeAba.h"
#include "storage/Zfs.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <utility>

namespace zuna {

class BotaoCyber;
class TabelaCyber;
struct LinhaDaTabela;

// The "datasets" tab of the ZFS panel: the datasets with their use and
// properties; creating one, a snapshot of one, adjusting its properties and
// destroying it. Its reload reads the datasets, then the pools the creation
// dialog needs (that second read's failure is ignored).
//
// "Ajustar" sends only what the user changed, one property at a time, the
// next one only after the appliance accepted the previous; the first
// refusal stops the rest and the message says what was already applied.
class AbaDatasetsZfs : public PaginaDeAba {
    Q_OBJECT
    friend class TesteDatasetsZfs;

public:
    enum Coluna { ColNome, ColUsado, ColDisponivel, ColCompressao, ColRatio, ColMontadoEm, ColAcoes, NumColunas };

    // One property to change: its name and the new value.
    using Mudanca = std::pair<QString, QString>;

    explicit AbaDatasetsZfs(QWidget* pai = nullptr);

    void aoEntrar() override { recarregar(); }
    void recarregar() override;

    // Refills the table (rows built here; the reload builds them on a pool thread).
    void aplicarDatasets(const QList<dominio::zfs::Dataset>& datasets);
    void aplicarDatasets(const QList<dominio::zfs::Dataset>& datasets, QList<LinhaDaTabela> linhas);
    // The editors; after a refusal, on what the user typed (`recusada`).
    void abrirCriarDataset(const avisoNoCampo::EdicaoRecusada& recusada = {});
    void criarSnapshotDe(const QString& dataset, const avisoNoCampo::EdicaoRecusada& recusada = {});
    void ajustar(const dominio::zfs::Dataset& dataset, const avisoNoCampo::EdicaoRecusada& recusada = {});
    void destruirDataset(const QString& nome);

    // The row of one dataset.
    static LinhaDaTabela linhaDoDataset(const dominio::zfs::Dataset& dataset);

private:
    struct Ajuste {
        QString dataset;
        QList<Mudanca> mudancas;
        QStringList aplicadas;
        // The dataset as the editor showed it and what the user put in it:
        // a refusal opens the editor again on it.
        dominio::zfs::Dataset lido;
        Dialogo::Digitacao digitada;
    };
    void enviarAjuste(const std::shared_ptr<Ajuste>& ajuste);

    BotaoCyber* botaoCriarDataset = nullptr;
    TabelaCyber* tabelaDeDatasets = nullptr;
    QList<dominio::zfs::Dataset> listaDeDatasets;
    QList<dominio::zfs::Pool> listaDePools;
    quint64 leituras = 0; // readings sent: only the newest one is shown
};

} // namespace zuna
