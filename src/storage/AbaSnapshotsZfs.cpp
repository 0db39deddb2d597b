#include "storage/AbaSnapshotsZfs.h"

#include "shell/BotaoCyber.h"
#include "shell/CampoCyber.h"
#include "shell/Dialogo.h"
#include "shell/TabelaDeWidgets.h"
#include "shell/Tela.h"
#include "shell/TextoSeguro.h"
#include "storage/PecasZfs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QVBoxLayout>

namespace zuna {

namespace zfs = dominio::zfs;
using namespace pecaszfs;

AbaSnapshotsZfs::AbaSnapshotsZfs(QWidget* pai) : PaginaDeAba(pai)
{
    auto* caixa = new QVBoxLayout(this);
    caixa->setContentsMargins(0, 8, 0, 0);
    caixa->setSpacing(6);
    auto* criar = new BotaoCyber(QStringLiteral("CRIAR SNAPSHOT"), BotaoCyber::Primaria, this);
    criar->definirCompacto(true);
    connect(criar, &QAbstractButton::clicked, this, &AbaSnapshotsZfs::abrirCriarSnapshot);
    caixa->addWidget(montarCabecalho(QStringLiteral("SNAPSHOTS_ZFS"), {criar}, this));

    tabelaDeSnapshots = criarTabela(this,
                                    {QStringLiteral("Snapshot"), QStringLiteral("Dataset"), QStringLiteral("Criado em"),
                                     QStringLiteral("Usado"), QStringLiteral("Ações")},
                                    ColSnapshot);
    tabelaDeSnapshots->definirMensagemVazia(QStringLiteral("Nenhum snapshot guardado."));
    caixa->addWidget(tabelaDeSnapshots, 1);
}

void AbaSnapshotsZfs::recarregar()
{
    zfs::pedirSnapshots(this, [this](bool ok, const QList<zfs::Snapshot>& snapshots, const QString& erro) {
        if (ok)
            aplicarSnapshots(snapshots);
        else
            mostrarAviso(erro, Rotulo::Perigo);
    });
    zfs::pedirDatasets(this, [this](bool ok, const QList<zfs::Dataset>& datasets, const QString&) {
        if (ok)
            listaDeDatasets = datasets;
    });
}

void AbaSnapshotsZfs::aplicarSnapshots(const QList<zfs::Snapshot>& snapshots)
{
    const bool podeAlterar = Tela::podeAlterar();
    QList<LinhaDaTabelaDeWidgets> linhas;
    linhas.reserve(snapshots.size());
    for (const zfs::Snapshot& s : snapshots)
        linhas.append({{s.nome, s.dataset, s.criadoEm, formatarTamanho(s.usado), QString()}, {}, {}, {}});
    tabelaDeSnapshots->setRowCount(0);
    const int cortados = tabelaDeSnapshots->preencherEmLote(linhas, kMaximoDeLinhas);
    for (int r = 0; r < tabelaDeSnapshots->rowCount(); ++r) {
        const QString nome = snapshots.at(r).nome;
        const QString dataset = snapshots.at(r).dataset;
        for (int c : {ColSnapshot, ColDataset})
            if (QTableWidgetItem* item = tabelaDeSnapshots->item(r, c))
                item->setToolTip(dicaEmTextoSimples(item->text()));
        BotaoCyber* voltar = criarBotaoDeLinha(QStringLiteral("Voltar para cá"), BotaoCyber::Atencao, podeAlterar);
        BotaoCyber* destruir = criarBotaoDeLinha(QStringLiteral("Destruir"), BotaoCyber::Perigo, podeAlterar);
        connect(voltar, &QAbstractButton::clicked, this, [this, nome, dataset] { voltarPara(nome, dataset); });
        connect(destruir, &QAbstractButton::clicked, this, [this, nome, dataset] { destruirSnapshot(nome, dataset); });
        tabelaDeSnapshots->setCellWidget(r, ColAcoes, montarCelulaDeAcoes({voltar, destruir}));
    }
    if (cortados > 0)
        mostrarAviso(QStringLiteral("Mostrando os primeiros %1 snapshots; %2 ficaram de fora.")
                         .arg(QString::number(kMaximoDeLinhas), QString::number(cortados)),
                     Rotulo::Atencao);
}

void AbaSnapshotsZfs::abrirCriarSnapshot()
{
    if (recusarSeSomenteLeitura())
        return;
    if (listaDeDatasets.isEmpty()) {
        mostrarAviso(QStringLiteral("Não há dataset neste equipamento para fotografar."), Rotulo::Perigo);
        return;
    }
    QString dataset;
    QString nome;
    bool recursivo = true;
    {
        Dialogo d(QStringLiteral("Criar snapshot"), this);
        d.acrescentarTexto(QStringLiteral("Uma \"foto\" do dataset agora. É instantânea e ocupa só o que mudar daqui "
                                          "para a frente."),
                           Rotulo::Texto);
        QList<std::pair<QString, QString>> opcoes;
        for (const zfs::Dataset& ds : listaDeDatasets)
            opcoes.append({ds.nome, ds.nome});
        QComboBox* escolha = d.acrescentarSeletor(QStringLiteral("Dataset"), opcoes, listaDeDatasets.first().nome);
        CampoCyber* campo = d.acrescentarCampo(QStringLiteral("nome do snapshot"), false);
        QCheckBox* tudo = d.acrescentarCaixa(QStringLiteral("Incluir tudo que está dentro dele"), true);
        d.definirConferencia([campo]() -> QString {
            if (campo->text().trimmed().isEmpty())
                return QStringLiteral("Dê um nome ao snapshot.");
            return zfs::validarUmaLinha(campo->text());
        });
        d.definirBotoes(QStringLiteral("Criar"), BotaoCyber::Primaria, QStringLiteral("Cancelar"));
        if (d.exec() != QDialog::Accepted)
            return;
        dataset = escolha->currentData().toString();
        nome = campo->text().trimmed();
        recursivo = tudo->isChecked();
    }
    zfs::criarSnapshot(this, dataset, nome, recursivo, concluirAlteracao());
}

void AbaSnapshotsZfs::voltarPara(const QString& snapshot, const QString& dataset)
{
    if (recusarSeSomenteLeitura())
        return;
    const QString texto = QStringLiteral("O dataset <b>%1</b> volta ao estado de <b>%2</b>.<br><br><b>Tudo que mudou "
                                         "depois desse snapshot é descartado</b> — arquivos criados, alterados e "
                                         "apagados desde então.")
                              .arg(escaparHtml(dataset), escaparHtml(snapshot));
    if (!confirmarDestruicao(this, QStringLiteral("Voltar %1 para este snapshot?").arg(dataset), texto, dataset))
        return;
    zfs::voltarAoSnapshot(this, snapshot, concluirAlteracao());
}

void AbaSnapshotsZfs::destruirSnapshot(const QString& snapshot, const QString& dataset)
{
    if (recusarSeSomenteLeitura())
        return;
    const QString texto = QStringLiteral("O snapshot <b>%1</b> deixa de existir, e com ele a possibilidade de voltar "
                                         "<b>%2</b> para este ponto.<br><br>Os arquivos de agora continuam onde estão "
                                         "— o que se perde é o retorno.")
                              .arg(escaparHtml(snapshot), escaparHtml(dataset));
    if (!confirmarDestruicao(this, QStringLiteral("Destruir o snapshot %1?").arg(snapshot), texto, snapshot))
        return;
    zfs::destruirSnapshot(this, snapshot, concluirAlteracao());
}

} // namespace zuna
