#include "storage/AbaSnapshotsZfs.h"

#include "core/Formatos.h"
#include "shell/BotaoCyber.h"
#include "shell/CampoCyber.h"
#include "shell/ColunaDeDatas.h"
#include "shell/ConferenciaDoEditor.h"
#include "shell/Dialogo.h"
#include "shell/LeituraDaTabela.h"
#include "shell/TabelaCyber.h"
#include "shell/TabelaEmLote.h"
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
    botaoCriarSnapshot = new BotaoCyber(QStringLiteral("CRIAR SNAPSHOT"), BotaoCyber::Primaria, this);
    botaoCriarSnapshot->definirCompacto(true);
    connect(botaoCriarSnapshot, &QAbstractButton::clicked, this, [this] { abrirCriarSnapshot(); });
    caixa->addWidget(montarCabecalho(QStringLiteral("SNAPSHOTS_ZFS"), {botaoCriarSnapshot}, this));

    tabelaDeSnapshots = criarTabela(this,
                                    {QStringLiteral("Snapshot"), QStringLiteral("Dataset"), QStringLiteral("Criado em"),
                                     QStringLiteral("Usado"), QStringLiteral("Ações")});
    tabelaDeSnapshots->definirMensagemVazia(QStringLiteral("Nenhum snapshot guardado."));
    tabelaDeSnapshots->definirColunaDoNome(ColSnapshot);
    tabelaDeSnapshots->definirTipoDaColuna(ColSnapshot, TipoDeColuna::Caminho);
    tabelaDeSnapshots->definirTipoDaColuna(ColDataset, TipoDeColuna::Caminho);
    tabelaDeSnapshots->definirTipoDaColuna(ColUsado, TipoDeColuna::Numero);
    soltarAoDeixar(tabelaDeSnapshots, this, [this] {
        ++leituras;
        datasetsLidos = false;
        tabelaEmLote::soltarEmSegundoPlano(std::exchange(listaDeDatasets, {}));
    });
    caixa->addWidget(tabelaDeSnapshots, 1);
}

void AbaSnapshotsZfs::recarregar()
{
    indisponiveisSeSomenteLeitura({botaoCriarSnapshot});
    // Lists are read, and their rows built, on a pool thread: an older
    // reading that ends after a newer one is dropped.
    const quint64 vez = ++leituras;
    auto linhas = std::make_shared<QList<LinhaDaTabela>>();
    zfs::pedirSnapshots(
        this,
        [this, vez, linhas](bool ok, const dominio::leitura::ListaLida<zfs::Snapshot>& snapshots, const QString& erro) {
            if (vez != leituras)
                return;
            if (!ok) {
                mostrarAviso(erro, Rotulo::Perigo);
                tabelaDeSnapshots->marcarFalhaDeLeitura(erro);
                return;
            }
            aplicarSnapshots(snapshots, std::move(*linhas));
            // Beside the table: what the list held that it cannot show.
            mostrarInformacao(dominio::textoDeIlegiveis(snapshots.ilegiveis, QStringLiteral("snapshot"),
                                                        QStringLiteral("snapshots"), false),
                              Rotulo::Atencao);
        },
        [linhas](const QList<zfs::Snapshot>& snapshots) {
            *linhas = tabelaEmLote::linhasDe<zfs::Snapshot>(snapshots, &AbaSnapshotsZfs::linhaDoSnapshot);
            tabelaEmLote::datasNumaForma(*linhas, ColCriadoEm);
        });
    leituraDosDatasetsFalhou = false;
    zfs::pedirDatasets(this, [this, vez](bool ok, const QList<zfs::Dataset>& datasets, const QString&) {
        if (vez != leituras)
            return;
        leituraDosDatasetsFalhou = !ok;
        if (!ok)
            return;
        tabelaEmLote::soltarEmSegundoPlano(std::exchange(listaDeDatasets, datasets));
        datasetsLidos = true;
    });
}

LinhaDaTabela AbaSnapshotsZfs::linhaDoSnapshot(const zfs::Snapshot& s)
{
    LinhaDaTabela l;
    l.textos = {s.nome, s.dataset, s.criadoEm, formatarTamanho(s.usado), QString()};
    return l;
}

void AbaSnapshotsZfs::aplicarSnapshots(const QList<zfs::Snapshot>& snapshots)
{
    QList<LinhaDaTabela> linhas = tabelaEmLote::linhasDe<zfs::Snapshot>(snapshots, &AbaSnapshotsZfs::linhaDoSnapshot);
    tabelaEmLote::datasNumaForma(linhas, ColCriadoEm);
    aplicarSnapshots(snapshots, std::move(linhas));
}

void AbaSnapshotsZfs::aplicarSnapshots(const QList<zfs::Snapshot>& snapshots, QList<LinhaDaTabela> linhas)
{
    const bool podeAlterar = Tela::podeAlterar();
    // The row's actions act on the snapshot the row showed; the roll-back
    // names the snapshots of its dataset listed after it (the list as read).
    tabelaDeSnapshots->definirAcoes(ColAcoes, [this, snapshots, podeAlterar](int r) {
        const QString nome = snapshots.value(r).nome;
        const QString dataset = snapshots.value(r).dataset;
        return QList<AcaoDaLinha>{
            acaoDeTexto(QStringLiteral("Voltar para cá"), BotaoCyber::Atencao, podeAlterar,
                        [this, snapshots, r, nome, dataset] { voltarPara(nome, dataset, maisNovos(snapshots, r)); }),
            acaoDeTexto(QStringLiteral("Destruir"), BotaoCyber::Perigo, podeAlterar,
                        [this, nome, dataset] { destruirSnapshot(nome, dataset); })};
    });
    tabelaDeSnapshots->preencherEmLote(std::move(linhas));
}

void AbaSnapshotsZfs::abrirCriarSnapshot(const avisoNoCampo::EdicaoRecusada& recusada)
{
    if (recusarSeSomenteLeitura())
        return;
    if (!datasetsLidos && !recusada.reaberta()) {
        mostrarAviso(leituraDaTabela::semALeitura(leituraDosDatasetsFalhou, QStringLiteral("a lista de datasets"),
                                                  QStringLiteral("Espere a lista de datasets ser lida.")),
                     Rotulo::Atencao);
        return;
    }
    if (listaDeDatasets.isEmpty()) {
        mostrarAviso(QStringLiteral("Não há dataset neste equipamento para fotografar."), Rotulo::Perigo);
        return;
    }
    QString dataset;
    QString nome;
    bool recursivo = true;
    Dialogo::Digitacao digitada;
    {
        Dialogo d(QStringLiteral("Criar snapshot"), this);
        d.acrescentarTexto(QStringLiteral("Uma \"foto\" do dataset agora. É instantânea e ocupa só o que mudar daqui "
                                          "para a frente."),
                           Rotulo::Texto);
        QList<std::pair<QString, QString>> opcoes;
        for (const zfs::Dataset& ds : listaDeDatasets)
            opcoes.append({ds.nome, ds.nome});
        QComboBox* escolha = d.acrescentarSeletor(QStringLiteral("Dataset"), opcoes, listaDeDatasets.first().nome);
        CampoCyber* campo =
            d.acrescentarCampoRotulado(QStringLiteral("Snapshot"), QStringLiteral("nome do snapshot"), false);
        QCheckBox* tudo = d.acrescentarCaixa(QStringLiteral("Incluir tudo que está dentro dele"), true);
        // Opened again after a refusal: what the user typed, and why.
        avisoNoCampo::reabrirDialogo(d, {{QStringLiteral("dataset"), escolha}, {QStringLiteral("name"), campo}},
                                     recusada);
        d.definirConferencia([campo]() -> QString {
            if (campo->text().trimmed().isEmpty())
                return QStringLiteral("Dê um nome ao snapshot.");
            return zfs::validarUmaLinha(campo->text());
        });
        d.definirBotoes(QStringLiteral("Criar"), BotaoCyber::Primaria, QStringLiteral("Cancelar"));
        if (d.exec() != QDialog::Accepted)
            return;
        digitada = d.digitacao();
        dataset = escolha->currentData().toString();
        nome = campo->text().trimmed();
        recursivo = tudo->isChecked();
    }
    const QString chave = QStringLiteral("zfs:snapshot-criar");
    if (!comecarOrdem(chave, botaoCriarSnapshot))
        return;
    const auto reabrir = [this, digitada](const dominio::ResultadoDeAlteracao& r) {
        abrirCriarSnapshot({digitada, r});
    };
    // A snapshot of that name shown already says nothing of this creation.
    const Tela::ConferenciaDoEditor conferir = pecaszfs::conferenciaDoSnapshot(dataset, nome);
    enviarDoEditor(
        recusada, conferir,
        [this, dataset, nome, recursivo, reabrir, chave, conferir] {
            zfs::criarSnapshot(this, dataset, nome, recursivo, concluirEditor(reabrir, {}, chave, conferir));
        },
        reabrir, chave);
}

QStringList AbaSnapshotsZfs::maisNovos(const QList<zfs::Snapshot>& snapshots, int indice)
{
    // The tool lists a dataset's snapshots from the oldest to the newest.
    QStringList nomes;
    if (indice < 0 || indice >= snapshots.size())
        return nomes;
    const QString dataset = snapshots.at(indice).dataset;
    for (qsizetype i = indice + 1; i < snapshots.size(); ++i)
        if (snapshots.at(i).dataset == dataset)
            nomes << snapshots.at(i).nome;
    return nomes;
}

void AbaSnapshotsZfs::voltarPara(const QString& snapshot, const QString& dataset, const QStringList& maisNovos)
{
    if (recusarSeSomenteLeitura())
        return;
    QString texto = QStringLiteral("O dataset <b>%1</b> volta ao estado de <b>%2</b>.<br><br><b>Tudo que mudou "
                                   "depois desse snapshot é descartado</b> — arquivos criados, alterados e "
                                   "apagados desde então.")
                        .arg(escaparHtml(dataset), escaparHtml(snapshot));
    if (!maisNovos.isEmpty())
        texto += QStringLiteral("<br><br>Os snapshots mais novos de <b>%1</b> são destruídos junto (%2): <b>%3</b>.")
                     .arg(escaparHtml(dataset), QString::number(maisNovos.size()),
                          escaparHtml(dominio::listaLimitada(maisNovos, QStringLiteral(", "))));
    if (!confirmarDestruicao(this, QStringLiteral("Voltar %1 para este snapshot?").arg(dataset), texto, dataset,
                             QStringLiteral("Voltar")))
        return;
    const QString chave = QStringLiteral("zfs:snapshot-rollback:") + snapshot;
    if (!comecarOrdem(chave))
        return;
    zfs::voltarAoSnapshot(this, snapshot, concluirOrdem(chave));
}

void AbaSnapshotsZfs::destruirSnapshot(const QString& snapshot, const QString& dataset)
{
    if (recusarSeSomenteLeitura())
        return;
    const QString texto = QStringLiteral("O snapshot <b>%1</b> deixa de existir, e com ele a possibilidade de voltar "
                                         "<b>%2</b> para este ponto.<br><br>Os arquivos de agora continuam onde estão "
                                         "— o que se perde é o retorno.")
                              .arg(escaparHtml(snapshot), escaparHtml(dataset));
    if (!confirmarDestruicao(this, QStringLiteral("Destruir o snapshot %1?").arg(snapshot), texto, snapshot,
                             QStringLiteral("Destruir o snapshot")))
        return;
    const QString chave = QStringLiteral("zfs:snapshot-destruir:") + snapshot;
    if (!comecarOrdem(chave))
        return;
    zfs::destruirSnapshot(this, snapshot, concluirOrdem(chave));
}

} // namespace zuna
