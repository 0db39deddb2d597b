#include "storage/AbaReplicacaoZfs.h"

#include "shell/BotaoCyber.h"
#include "shell/CampoCyber.h"
#include "shell/Dialogo.h"
#include "shell/TabelaDeWidgets.h"
#include "shell/Tela.h"
#include "shell/TextoSeguro.h"
#include "storage/PecasZfs.h"

#include <QCheckBox>
#include <QVBoxLayout>

namespace zuna {

namespace zfs = dominio::zfs;
using namespace pecaszfs;

AbaReplicacaoZfs::AbaReplicacaoZfs(QWidget* pai) : PaginaDeAba(pai)
{
    auto* caixa = new QVBoxLayout(this);
    caixa->setContentsMargins(0, 8, 0, 0);
    caixa->setSpacing(6);
    auto* novo = new BotaoCyber(QStringLiteral("NOVO_DESTINO"), BotaoCyber::Primaria, this);
    novo->definirCompacto(true);
    connect(novo, &QAbstractButton::clicked, this, [this] { abrirDestino(zfs::Destino{}, true); });
    caixa->addWidget(montarCabecalho(QStringLiteral("DESTINOS DE REPLICAÇÃO"), {novo}, this));

    tabelaDeDestinos =
        criarTabela(this,
                    {QStringLiteral("Nome"), QStringLiteral("Origem"), QStringLiteral("Destino"),
                     QStringLiteral("Última execução"), QStringLiteral("Situação"), QStringLiteral("Ações")},
                    ColDestino);
    tabelaDeDestinos->definirMensagemVazia(
        QStringLiteral("Nenhum destino. Replicação manda os snapshots para outro servidor — é backup fora daqui."));
    caixa->addWidget(tabelaDeDestinos, 1);
}

void AbaReplicacaoZfs::recarregar()
{
    zfs::pedirDestinos(this, [this](bool ok, const QList<zfs::Destino>& destinos, const QString& erro) {
        if (ok)
            aplicarDestinos(destinos);
        else
            mostrarAviso(erro, Rotulo::Perigo);
    });
}

bool AbaReplicacaoZfs::situacaoDeFalha(const QString& situacao)
{
    return situacao.startsWith(QLatin1String("err")) || situacao == QLatin1String("falha");
}

void AbaReplicacaoZfs::aplicarDestinos(const QList<zfs::Destino>& destinos)
{
    const bool podeAlterar = Tela::podeAlterar();
    QList<LinhaDaTabelaDeWidgets> linhas;
    linhas.reserve(destinos.size());
    for (const zfs::Destino& d : destinos) {
        LinhaDaTabelaDeWidgets l;
        l.textos = {d.nome,
                    d.datasetDeOrigem,
                    QStringLiteral("%1@%2:%3").arg(d.usuarioRemoto, d.servidorRemoto, d.datasetDeDestino),
                    d.ultimaExecucao.isEmpty() ? QStringLiteral("nunca") : d.ultimaExecucao,
                    d.ultimaSituacao.isEmpty() ? QStringLiteral("—") : d.ultimaSituacao,
                    QString()};
        if (situacaoDeFalha(d.ultimaSituacao))
            l.definirTom(ColSituacao, Rotulo::Perigo);
        linhas.append(l);
    }
    tabelaDeDestinos->setRowCount(0);
    const int cortados = tabelaDeDestinos->preencherEmLote(linhas, kMaximoDeLinhas);
    for (int r = 0; r < tabelaDeDestinos->rowCount(); ++r) {
        const zfs::Destino destino = destinos.at(r);
        for (int c : {ColNome, ColOrigem, ColDestino})
            if (QTableWidgetItem* item = tabelaDeDestinos->item(r, c))
                item->setToolTip(dicaEmTextoSimples(item->text()));
        if (!destino.ultimaMensagem.isEmpty())
            if (QTableWidgetItem* item = tabelaDeDestinos->item(r, ColSituacao))
                item->setToolTip(dicaEmTextoSimples(destino.ultimaMensagem));

        BotaoCyber* testar = criarBotaoDeLinha(QStringLiteral("TESTAR"), BotaoCyber::Neutra, podeAlterar);
        testar->setToolTip(QStringLiteral("Confere se o destino responde antes da primeira execução"));
        BotaoCyber* replicar = criarBotaoDeLinha(QStringLiteral("Replicar"), BotaoCyber::Primaria, podeAlterar);
        BotaoCyber* editar = criarBotaoDeLinha(QStringLiteral("Editar"), BotaoCyber::Neutra, podeAlterar);
        BotaoCyber* remover = criarBotaoDeLinha(QStringLiteral("Remover"), BotaoCyber::Perigo, podeAlterar);
        const int id = destino.id;
        connect(testar, &QAbstractButton::clicked, this, [this, id] { this->testar(id); });
        connect(replicar, &QAbstractButton::clicked, this, [this, id] { this->replicar(id); });
        connect(editar, &QAbstractButton::clicked, this, [this, destino] { abrirDestino(destino, false); });
        connect(remover, &QAbstractButton::clicked, this, [this, id] { this->remover(id); });
        tabelaDeDestinos->setCellWidget(r, ColAcoes, montarCelulaDeAcoes({testar, replicar, editar, remover}));
    }
    if (cortados > 0)
        mostrarAviso(QStringLiteral("Mostrando os primeiros %1 destinos; %2 ficaram de fora.")
                         .arg(QString::number(kMaximoDeLinhas), QString::number(cortados)),
                     Rotulo::Atencao);
}

void AbaReplicacaoZfs::testar(int id)
{
    if (recusarSeSomenteLeitura())
        return;
    mostrarAviso(QStringLiteral("Testando o destino…"), Rotulo::Ok);
    zfs::testarDestino(this, id, concluirAlteracao());
}

void AbaReplicacaoZfs::replicar(int id)
{
    if (recusarSeSomenteLeitura())
        return;
    zfs::executarReplicacao(this, id, concluirAlteracao());
}

void AbaReplicacaoZfs::remover(int id)
{
    if (recusarSeSomenteLeitura())
        return;
    {
        Dialogo d(QStringLiteral("Remover este destino de replicação?"), this);
        d.acrescentarTexto(QStringLiteral("Os snapshots <b>param de ser enviados</b> para fora deste equipamento."),
                           Rotulo::Perigo);
        d.acrescentarTexto(QStringLiteral("O que já foi enviado continua lá; o que para é o envio dos próximos — e é o "
                                          "backup que sobrevive a este equipamento."),
                           Rotulo::Fraco);
        d.definirBotoes(QStringLiteral("Remover o destino"), BotaoCyber::Perigo, QStringLiteral("Cancelar"));
        if (d.exec() != QDialog::Accepted)
            return;
    }
    zfs::removerDestino(this, id, concluirAlteracao());
}

void AbaReplicacaoZfs::abrirDestino(const zfs::Destino& destino, bool novo)
{
    if (recusarSeSomenteLeitura())
        return;
    zfs::Destino salvo = destino;
    {
        Dialogo d(novo ? QStringLiteral("Novo destino de replicação") : QStringLiteral("Destino %1").arg(destino.nome),
                  this);
        d.acrescentarTexto(
            QStringLiteral("Manda os snapshots para outro servidor. A primeira vez envia tudo; depois só o que mudou."),
            Rotulo::Texto);
        const auto campo = [&d](const QString& dica, const QString& texto, bool senha = false) {
            CampoCyber* c = d.acrescentarCampo(dica, senha);
            c->setText(texto);
            return c;
        };
        CampoCyber* nome = campo(QStringLiteral("nome deste destino"), destino.nome);
        CampoCyber* origem = campo(QStringLiteral("dataset daqui (ex: tank/dados)"), destino.datasetDeOrigem);
        CampoCyber* servidor = campo(QStringLiteral("endereço do servidor de destino"), destino.servidorRemoto);
        CampoCyber* porta = campo(QStringLiteral("porta (padrão 22)"),
                                  QString::number(destino.portaRemota < 1 ? 22 : destino.portaRemota));
        CampoCyber* usuario = campo(QStringLiteral("usuário no destino"), destino.usuarioRemoto);
        CampoCyber* senha = campo(novo ? QStringLiteral("senha no destino")
                                       : QStringLiteral("senha no destino (vazio = manter a atual)"),
                                  QString(), true);
        CampoCyber* alvo = campo(QStringLiteral("dataset no destino"), destino.datasetDeDestino);
        QCheckBox* filhos = d.acrescentarCaixa(QStringLiteral("Inclui os datasets filhos"), destino.recursivo);
        QCheckBox* ativo = d.acrescentarCaixa(QStringLiteral("Destino ativo"), novo || destino.ativo);
        d.acrescentarTexto(QStringLiteral("Use <b>TESTAR</b> antes da primeira replicação."), Rotulo::Fraco);
        d.definirConferencia([=]() -> QString {
            if (nome->text().trimmed().isEmpty())
                return QStringLiteral("Dê um nome ao destino.");
            if (origem->text().trimmed().isEmpty())
                return QStringLiteral("Informe o dataset daqui.");
            if (servidor->text().trimmed().isEmpty())
                return QStringLiteral("Informe o servidor de destino.");
            if (usuario->text().trimmed().isEmpty())
                return QStringLiteral("Informe o usuário no destino.");
            if (alvo->text().trimmed().isEmpty())
                return QStringLiteral("Informe o dataset no destino.");
            bool ok = false;
            const int numero = porta->text().trimmed().toInt(&ok, 10);
            if (!ok || numero < 1 || numero > 65535)
                return QStringLiteral("A porta precisa ser um número entre 1 e 65535.");
            if (novo && senha->text().isEmpty())
                return QStringLiteral("Informe a senha do destino.");
            for (CampoCyber* c : {nome, origem, servidor, usuario, senha, alvo}) {
                const QString problema = zfs::validarUmaLinha(c->text());
                if (!problema.isEmpty())
                    return problema;
            }
            return QString();
        });
        d.definirBotoes(QStringLiteral("Salvar"), BotaoCyber::Primaria, QStringLiteral("Cancelar"));
        if (d.exec() != QDialog::Accepted)
            return;
        salvo.nome = nome->text().trimmed();
        salvo.datasetDeOrigem = origem->text().trimmed();
        salvo.servidorRemoto = servidor->text().trimmed();
        salvo.usuarioRemoto = usuario->text().trimmed();
        salvo.datasetDeDestino = alvo->text().trimmed();
        salvo.portaRemota = porta->text().trimmed().toInt(nullptr, 10);
        salvo.recursivo = filhos->isChecked();
        salvo.ativo = ativo->isChecked();
        if (!senha->text().isEmpty())
            salvo.senhaRemota = senha->text();
        senha->clear();
    }
    zfs::salvarDestino(this, salvo, concluirAlteracao());
}

} // namespace zuna
