#include "storage/AbaAutoSnapZfs.h"

#include "shell/BotaoCyber.h"
#include "shell/CampoCyber.h"
#include "shell/Dialogo.h"
#include "shell/Selo.h"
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

AbaAutoSnapZfs::AbaAutoSnapZfs(QWidget* pai) : PaginaDeAba(pai)
{
    auto* caixa = new QVBoxLayout(this);
    caixa->setContentsMargins(0, 8, 0, 0);
    caixa->setSpacing(6);

    auto* aplicar = new BotaoCyber(QStringLiteral("APLICAR_CRON"), BotaoCyber::Atencao, this);
    aplicar->definirCompacto(true);
    aplicar->setToolTip(QStringLiteral("Reinstala o agendamento com base nas políticas ativas"));
    auto* executar = new BotaoCyber(QStringLiteral("EXECUTAR_AGORA"), BotaoCyber::Neutra, this);
    executar->definirCompacto(true);
    executar->setToolTip(QStringLiteral("Executa o agendamento agora (teste)"));
    auto* nova = new BotaoCyber(QStringLiteral("NOVA_POLICY"), BotaoCyber::Primaria, this);
    nova->definirCompacto(true);
    connect(aplicar, &QAbstractButton::clicked, this, &AbaAutoSnapZfs::aplicarCron);
    connect(executar, &QAbstractButton::clicked, this, &AbaAutoSnapZfs::executarAgora);
    connect(nova, &QAbstractButton::clicked, this, [this] { abrirPolitica(zfs::Politica{}, true); });
    caixa->addWidget(
        montarCabecalho(QStringLiteral("POLÍTICAS DE SNAPSHOT AUTOMÁTICO"), {aplicar, executar, nova}, this));

    tabelaDePoliticas = criarTabela(this,
                                    {QStringLiteral("Dataset"), QStringLiteral("Ativa"), QStringLiteral("Frequente"),
                                     QStringLiteral("Hora"), QStringLiteral("Dia"), QStringLiteral("Semana"),
                                     QStringLiteral("Mês"), QStringLiteral("Ações")},
                                    ColDataset);
    tabelaDePoliticas->definirMensagemVazia(
        QStringLiteral("Nenhuma política. Com uma, o equipamento tira snapshots sozinho e apaga os antigos."));
    caixa->addWidget(tabelaDePoliticas, 1);
}

void AbaAutoSnapZfs::recarregar()
{
    zfs::pedirPoliticas(
        this,
        [this](bool ok, const QList<zfs::Politica>& politicas, const QList<QString>& datasets, const QString& erro) {
            if (ok)
                aplicarPoliticas(politicas, QStringList(datasets));
            else
                mostrarAviso(erro, Rotulo::Perigo);
        });
}

void AbaAutoSnapZfs::aplicarPoliticas(const QList<zfs::Politica>& politicas, const QStringList& datasets)
{
    datasetsDasPoliticas = datasets;
    listaDePoliticas = politicas;
    const bool podeAlterar = Tela::podeAlterar();
    QList<LinhaDaTabelaDeWidgets> linhas;
    linhas.reserve(politicas.size());
    for (const zfs::Politica& p : politicas)
        linhas.append({{p.dataset, QString(), QString::number(p.manterFrequentes), QString::number(p.manterPorHora),
                        QString::number(p.manterPorDia), QString::number(p.manterPorSemana),
                        QString::number(p.manterPorMes), QString()},
                       {},
                       {},
                       {}});
    tabelaDePoliticas->setRowCount(0);
    const int cortadas = tabelaDePoliticas->preencherEmLote(linhas, kMaximoDeLinhas);
    for (int r = 0; r < tabelaDePoliticas->rowCount(); ++r) {
        const zfs::Politica politica = politicas.at(r);
        if (QTableWidgetItem* item = tabelaDePoliticas->item(r, ColDataset))
            item->setToolTip(dicaEmTextoSimples(item->text()));
        tabelaDePoliticas->setCellWidget(
            r, ColAtiva,
            montarCelulaDeAcoes({politica.ativa ? new Selo(QStringLiteral("SIM"), Selo::Ok)
                                                : new Selo(QStringLiteral("NÃO"), Selo::Fraco)}));
        BotaoCyber* editar = criarBotaoDeLinha(QStringLiteral("Editar"), BotaoCyber::Neutra, podeAlterar);
        BotaoCyber* remover = criarBotaoDeLinha(QStringLiteral("Remover"), BotaoCyber::Perigo, podeAlterar);
        connect(editar, &QAbstractButton::clicked, this, [this, politica] { abrirPolitica(politica, false); });
        connect(remover, &QAbstractButton::clicked, this,
                [this, dataset = politica.dataset] { removerPolitica(dataset); });
        tabelaDePoliticas->setCellWidget(r, ColAcoes, montarCelulaDeAcoes({editar, remover}));
    }
    if (cortadas > 0)
        mostrarAviso(QStringLiteral("Mostrando as primeiras %1 políticas; %2 ficaram de fora.")
                         .arg(QString::number(kMaximoDeLinhas), QString::number(cortadas)),
                     Rotulo::Atencao);
}

bool AbaAutoSnapZfs::lerQuantidade(const QString& texto, int* valor)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok, 10);
    if (!ok || n < 0)
        return false;
    if (valor)
        *valor = n;
    return true;
}

void AbaAutoSnapZfs::abrirPolitica(const zfs::Politica& politica, bool nova)
{
    if (recusarSeSomenteLeitura())
        return;
    // Copied: the dialog runs a nested loop while a reload may refill the lists.
    const QStringList nomes = datasetsDasPoliticas;
    QStringList comPolitica;
    for (const zfs::Politica& p : listaDePoliticas)
        comPolitica << p.dataset;

    zfs::Politica salva = politica;
    {
        Dialogo d(nova ? QStringLiteral("Nova política de snapshot")
                       : QStringLiteral("Política de %1").arg(politica.dataset),
                  this);
        d.acrescentarTexto(QStringLiteral("O equipamento tira snapshots sozinho e guarda os últimos de cada período. "
                                          "Diga <b>quantos manter</b> em cada um."),
                           Rotulo::Texto);
        QComboBox* escolha = nullptr;
        CampoCyber* campoDataset = nullptr;
        if (nova && !nomes.isEmpty()) {
            QList<std::pair<QString, QString>> opcoes;
            for (const QString& n : nomes)
                opcoes.append({n, n});
            escolha = d.acrescentarSeletor(QStringLiteral("Dataset"), opcoes, nomes.first());
        } else if (nova) {
            campoDataset = d.acrescentarCampo(QStringLiteral("dataset"), false);
        }
        QCheckBox* ativa = d.acrescentarCaixa(QStringLiteral("Política ativa"), nova || politica.ativa);
        QCheckBox* filhos = d.acrescentarCaixa(QStringLiteral("Inclui os datasets filhos"), politica.recursiva);
        const QList<std::pair<QString, int>> periodos{
            {QStringLiteral("a cada 15 minutos — quantos manter"), politica.manterFrequentes},
            {QStringLiteral("por hora — quantos manter"), politica.manterPorHora},
            {QStringLiteral("por dia — quantos manter"), politica.manterPorDia},
            {QStringLiteral("por semana — quantos manter"), politica.manterPorSemana},
            {QStringLiteral("por mês — quantos manter"), politica.manterPorMes}};
        QList<CampoCyber*> contagens;
        for (const auto& [dica, valor] : periodos) {
            CampoCyber* campo = d.acrescentarCampo(dica, false);
            campo->setText(QString::number(valor));
            contagens << campo;
        }
        CampoCyber* nota = d.acrescentarCampo(QStringLiteral("observação (opcional)"), false);
        nota->setText(politica.comentario);
        d.acrescentarTexto(
            QStringLiteral(
                "Depois de salvar, use <b>APLICAR_CRON</b> para o equipamento passar a seguir as políticas."),
            Rotulo::Fraco);
        d.definirConferencia([contagens, campoDataset, escolha, nota, comPolitica, nova]() -> QString {
            for (CampoCyber* c : contagens)
                if (!lerQuantidade(c->text(), nullptr))
                    return QStringLiteral("Os períodos precisam ser números (0 = não guardar).");
            if (campoDataset && campoDataset->text().trimmed().isEmpty())
                return QStringLiteral("Informe o dataset.");
            if (nova) {
                const QString dataset = escolha ? escolha->currentData().toString() : campoDataset->text().trimmed();
                if (comPolitica.contains(dataset))
                    return QStringLiteral("Este dataset já tem uma política — use Editar na linha dele.");
            }
            for (CampoCyber* c : {campoDataset, nota}) {
                const QString problema = c ? zfs::validarUmaLinha(c->text()) : QString();
                if (!problema.isEmpty())
                    return problema;
            }
            return QString();
        });
        d.definirBotoes(QStringLiteral("Salvar"), BotaoCyber::Primaria, QStringLiteral("Cancelar"));
        if (d.exec() != QDialog::Accepted)
            return;

        if (escolha)
            salva.dataset = escolha->currentData().toString();
        else if (campoDataset)
            salva.dataset = campoDataset->text().trimmed();
        salva.ativa = ativa->isChecked();
        salva.recursiva = filhos->isChecked();
        lerQuantidade(contagens.at(0)->text(), &salva.manterFrequentes);
        lerQuantidade(contagens.at(1)->text(), &salva.manterPorHora);
        lerQuantidade(contagens.at(2)->text(), &salva.manterPorDia);
        lerQuantidade(contagens.at(3)->text(), &salva.manterPorSemana);
        lerQuantidade(contagens.at(4)->text(), &salva.manterPorMes);
        salva.comentario = nota->text().trimmed();
    }
    zfs::salvarPolitica(this, salva, concluirAlteracao());
}

void AbaAutoSnapZfs::removerPolitica(const QString& dataset)
{
    if (recusarSeSomenteLeitura())
        return;
    {
        Dialogo d(QStringLiteral("Remover a política de %1?").arg(dataset), this);
        d.acrescentarTexto(
            QStringLiteral("O equipamento <b>para de tirar snapshots sozinho</b> de %1.").arg(escaparHtml(dataset)),
            Rotulo::Perigo);
        d.acrescentarTexto(QStringLiteral("Os snapshots que já existem continuam guardados — o que para é a criação "
                                          "automática dos próximos."),
                           Rotulo::Fraco);
        d.definirBotoes(QStringLiteral("Remover a política"), BotaoCyber::Perigo, QStringLiteral("Cancelar"));
        if (d.exec() != QDialog::Accepted)
            return;
    }
    zfs::removerPolitica(this, dataset, concluirAlteracao());
}

void AbaAutoSnapZfs::aplicarCron()
{
    if (recusarSeSomenteLeitura())
        return;
    zfs::aplicarAgendamento(this, concluirAlteracao());
}

void AbaAutoSnapZfs::executarAgora()
{
    if (recusarSeSomenteLeitura())
        return;
    zfs::executarAgendamento(this, concluirAlteracao());
}

} // namespace zuna
