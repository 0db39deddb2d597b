#include "storage/AbaBesZfs.h"

#include "shell/Acessibilidade.h"
#include "shell/BotaoCyber.h"
#include "shell/BotaoDeAcao.h"
#include "shell/CampoCyber.h"
#include "shell/Dialogo.h"
#include "shell/Rotulo.h"
#include "shell/Selo.h"
#include "shell/TabelaDeWidgets.h"
#include "shell/Tela.h"
#include "shell/TextoSeguro.h"
#include "storage/PecasZfs.h"

#include <QRegularExpression>
#include <QVBoxLayout>

namespace zuna {

namespace zfs = dominio::zfs;
using namespace pecaszfs;

namespace {

bool montado(const zfs::Be& be)
{
    return !be.pontoDeMontagem.isEmpty() && be.pontoDeMontagem != QLatin1String("-");
}

} // namespace

AbaBesZfs::AbaBesZfs(QWidget* pai) : PaginaDeAba(pai)
{
    auto* caixa = new QVBoxLayout(this);
    caixa->setContentsMargins(0, 8, 0, 0);
    caixa->setSpacing(6);
    botaoNovoBe = new BotaoCyber(QStringLiteral("NOVO_BE"), BotaoCyber::Primaria, this);
    botaoNovoBe->definirCompacto(true);
    connect(botaoNovoBe, &QAbstractButton::clicked, this, &AbaBesZfs::abrirCriarBe);
    caixa->addWidget(montarCabecalho(QStringLiteral("AMBIENTES DE BOOT"), {botaoNovoBe}, this));

    rotuloSemBes = new Rotulo(QString(), 12, Rotulo::Atencao, this);
    // The appliance's text wraps instead of widening the window.
    rotuloSemBes->definirQuebraDeLinha(true);
    rotuloSemBes->hide();
    caixa->addWidget(rotuloSemBes);

    tabelaDeBes = criarTabela(this,
                              {QStringLiteral("Nome"), QStringLiteral("Estado"), QStringLiteral("Montado em"),
                               QStringLiteral("Espaço"), QStringLiteral("Criado em"), QStringLiteral("Ações")},
                              ColNome);
    tabelaDeBes->definirMensagemVazia(QStringLiteral("Nenhum ambiente de boot."));
    caixa->addWidget(tabelaDeBes, 1);
}

void AbaBesZfs::recarregar()
{
    // Lists are read on a pool thread: an older reading that ends after a
    // newer one is dropped.
    const quint64 vez = ++leituras;
    zfs::pedirBes(this, [this, vez](bool ok, const zfs::ListaBes& lista, const QString& erro) {
        if (vez != leituras)
            return;
        if (ok)
            aplicarBes(lista);
        else
            mostrarAviso(erro, Rotulo::Perigo);
    });
}

void AbaBesZfs::aplicarBes(const zfs::ListaBes& lista)
{
    rotuloSemBes->definirTexto(lista.mensagem);
    rotuloSemBes->setVisible(lista.naoSuportado && !lista.mensagem.isEmpty());
    tabelaDeBes->setEnabled(!lista.naoSuportado);
    const bool podeAlterar = Tela::podeAlterar() && !lista.naoSuportado;
    const QString semSuporte = QStringLiteral("este equipamento não tem ambientes de boot.");
    if (lista.naoSuportado) {
        desabilitarComMotivo(botaoNovoBe, QStringLiteral("Novo ambiente de boot"), semSuporte);
    } else if (!podeAlterar) {
        desabilitarComMotivo(botaoNovoBe, QStringLiteral("Novo ambiente de boot"),
                             QStringLiteral("sua sessão é somente leitura."));
    } else {
        botaoNovoBe->setEnabled(true);
        botaoNovoBe->setToolTip(QString());
        botaoNovoBe->setAccessibleDescription(QString());
    }
    // A row action disabled because the appliance has no boot environments
    // says so (to an administrator too), not that the session is read-only.
    const auto semAmbientes = [&lista, &semSuporte](QWidget* botao, const QString& acao) {
        if (lista.naoSuportado)
            desabilitarComMotivo(botao, acao, semSuporte);
    };

    QList<LinhaDaTabelaDeWidgets> linhas;
    linhas.reserve(lista.bes.size());
    for (const zfs::Be& be : lista.bes)
        linhas.append({{be.nome, QString(), be.pontoDeMontagem, be.espaco, be.criadoEm, QString()}, {}, {}, {}});
    tabelaDeBes->setRowCount(0);
    const int cortados = tabelaDeBes->preencherEmLote(linhas, kMaximoDeLinhas);
    for (int r = 0; r < tabelaDeBes->rowCount(); ++r) {
        const zfs::Be be = lista.bes.at(r);
        const QString nome = be.nome;
        const bool emUso = be.ativo.contains(QLatin1Char('N'));
        const bool proximo = be.ativo.contains(QLatin1Char('R'));
        for (int c : {ColNome, ColMontadoEm})
            if (QTableWidgetItem* item = tabelaDeBes->item(r, c))
                item->setToolTip(dicaEmTextoSimples(item->text()));

        QList<QWidget*> selos;
        if (emUso)
            selos << new Selo(QStringLiteral("EM USO"), Selo::Ok);
        if (proximo)
            selos << new Selo(QStringLiteral("PRÓXIMO BOOT"), Selo::Ciano);
        if (selos.isEmpty())
            selos << new Selo(QStringLiteral("INATIVO"), Selo::Fraco);
        tabelaDeBes->setCellWidget(r, ColEstado, montarCelulaDeAcoes(selos));

        QList<QWidget*> botoes;
        if (!proximo) {
            BotaoCyber* b = criarBotaoDeLinha(QStringLiteral("ATIVAR"), BotaoCyber::Atencao, podeAlterar,
                                              QStringLiteral("Passa a valer no próximo boot"));
            semAmbientes(b, QStringLiteral("Ativar"));
            connect(b, &QAbstractButton::clicked, this, [this, nome] { ativar(nome); });
            botoes << b;
        }
        if (!emUso) {
            BotaoCyber* b = criarBotaoDeLinha(QStringLiteral("DESTRUIR"), BotaoCyber::Perigo, podeAlterar);
            semAmbientes(b, QStringLiteral("Destruir"));
            connect(b, &QAbstractButton::clicked, this, [this, nome] { destruir(nome); });
            botoes << b;
        }
        if (!montado(be)) {
            BotaoCyber* b =
                criarBotaoDeLinha(QStringLiteral("MONTAR"), BotaoCyber::Neutra, podeAlterar,
                                  QStringLiteral("Abre os arquivos desta versão para leitura, sem reiniciar nada"));
            semAmbientes(b, QStringLiteral("Montar"));
            connect(b, &QAbstractButton::clicked, this, [this, nome] { montar(nome); });
            botoes << b;
        } else if (!emUso) {
            BotaoCyber* b =
                criarBotaoDeLinha(QStringLiteral("DESMONTAR"), BotaoCyber::Neutra, podeAlterar,
                                  QStringLiteral("Solta o disco desta versão — faça isto antes de destruí-la"));
            semAmbientes(b, QStringLiteral("Desmontar"));
            connect(b, &QAbstractButton::clicked, this, [this, nome] { desmontar(nome); });
            botoes << b;
        }
        BotaoDeAcao* nomeNovo =
            acaoDeLinha(QStringLiteral("editar"), QStringLiteral("o nome deste ambiente"), podeAlterar);
        if (!Tela::podeAlterar())
            desabilitarComMotivo(nomeNovo, QStringLiteral("Editar o nome deste ambiente"),
                                 QStringLiteral("sua sessão é somente leitura."));
        semAmbientes(nomeNovo, QStringLiteral("Editar o nome deste ambiente"));
        connect(nomeNovo, &QAbstractButton::clicked, this, [this, nome] { renomear(nome); });
        botoes << nomeNovo;
        tabelaDeBes->setCellWidget(r, ColAcoes, montarCelulaDeAcoes(botoes));
    }
    if (cortados > 0)
        mostrarInformacao(QStringLiteral("Mostrando os primeiros %1 ambientes; %2 ficaram de fora.")
                              .arg(QString::number(kMaximoDeLinhas), QString::number(cortados)),
                          Rotulo::Atencao);
    else
        limparInformacao();
}

void AbaBesZfs::abrirCriarBe()
{
    if (recusarSeSomenteLeitura())
        return;
    QString nome;
    {
        Dialogo d(QStringLiteral("Novo ambiente de boot"), this);
        d.acrescentarTexto(QStringLiteral("Guarda uma cópia do sistema como ele está agora. Se algo der errado depois, "
                                          "dá para reiniciar nesta cópia."),
                           Rotulo::Texto);
        d.acrescentarTexto(QStringLiteral("Use antes de uma atualização ou de uma mudança grande de configuração."),
                           Rotulo::Fraco);
        CampoCyber* campo =
            d.acrescentarCampoRotulado(QStringLiteral("Nome"), QStringLiteral("nome (ex: antes-da-atualizacao)"), false);
        d.definirConferencia([campo]() -> QString {
            if (campo->text().trimmed().isEmpty())
                return QStringLiteral("Dê um nome ao ambiente.");
            return zfs::validarUmaLinha(campo->text());
        });
        d.definirBotoes(QStringLiteral("Criar"), BotaoCyber::Primaria, QStringLiteral("Cancelar"));
        if (d.exec() != QDialog::Accepted)
            return;
        nome = campo->text().trimmed();
    }
    const QString chave = QStringLiteral("zfs:be-criar");
    if (!comecarOrdem(chave, botaoNovoBe))
        return;
    zfs::criarBe(this, nome, concluirOrdem(chave));
}

void AbaBesZfs::ativar(const QString& nome)
{
    if (recusarSeSomenteLeitura())
        return;
    {
        Dialogo d(QStringLiteral("Bootar em %1?").arg(nome), this);
        d.acrescentarTexto(
            QStringLiteral("No próximo reinício o equipamento vai subir no ambiente <b>%1</b>.").arg(escaparHtml(nome)),
            Rotulo::Texto);
        d.acrescentarTexto(
            QStringLiteral("O sistema de agora continua guardado — dá para voltar escolhendo o outro ambiente."),
            Rotulo::Fraco);
        d.definirBotoes(QStringLiteral("Ativar"), BotaoCyber::Atencao, QStringLiteral("Cancelar"));
        if (d.exec() != QDialog::Accepted)
            return;
    }
    const QString chave = QStringLiteral("zfs:be-ativar:") + nome;
    if (!comecarOrdem(chave))
        return;
    zfs::ativarBe(this, nome, concluirOrdem(chave));
}

void AbaBesZfs::destruir(const QString& nome)
{
    if (recusarSeSomenteLeitura())
        return;
    if (!confirmarDestruicao(this, QStringLiteral("Destruir o ambiente %1?").arg(nome),
                             QStringLiteral("O ambiente de boot <b>%1</b> será apagado. Você perde a possibilidade de "
                                            "voltar o sistema para esse estado.")
                                 .arg(escaparHtml(nome)),
                             nome))
        return;
    const QString chave = QStringLiteral("zfs:be-destruir:") + nome;
    if (!comecarOrdem(chave))
        return;
    zfs::destruirBe(this, nome, concluirOrdem(chave));
}

void AbaBesZfs::montar(const QString& nome)
{
    if (recusarSeSomenteLeitura())
        return;
    {
        Dialogo d(QStringLiteral("Montar a versão %1?").arg(nome), this);
        d.acrescentarTexto(QStringLiteral("Os arquivos de <b>%1</b> ficam acessíveis para leitura no equipamento.")
                               .arg(escaparHtml(nome)),
                           Rotulo::Texto);
        d.acrescentarTexto(QStringLiteral("Isto <b>não</b> troca o sistema em uso e <b>não</b> mexe no próximo boot — "
                                          "serve para pegar um arquivo de lá."),
                           Rotulo::Fraco);
        d.definirBotoes(QStringLiteral("Montar"), BotaoCyber::Primaria, QStringLiteral("Cancelar"));
        if (d.exec() != QDialog::Accepted)
            return;
    }
    const QString chave = QStringLiteral("zfs:be-montar:") + nome;
    if (!comecarOrdem(chave))
        return;
    zfs::montarBe(this, nome, concluirOrdem(chave));
}

void AbaBesZfs::desmontar(const QString& nome)
{
    const QString chave = QStringLiteral("zfs:be-desmontar:") + nome;
    if (recusarSeSomenteLeitura() || !comecarOrdem(chave))
        return;
    zfs::desmontarBe(this, nome, concluirOrdem(chave));
}

QString AbaBesZfs::conferirNomeNovo(const QString& texto)
{
    static const QRegularExpression forma(QStringLiteral("^[A-Za-z0-9_.:-]+$"));
    const QString nome = texto.trimmed();
    if (nome.isEmpty())
        return QStringLiteral("Escreva o nome novo.");
    if (!forma.match(nome).hasMatch())
        return QStringLiteral("Use só letras, números, _ - . e : — sem espaço e sem barra.");
    return QString();
}

void AbaBesZfs::renomear(const QString& nome)
{
    if (recusarSeSomenteLeitura())
        return;
    QString novo;
    {
        Dialogo d(QStringLiteral("Renomear o ambiente %1").arg(nome), this);
        d.acrescentarTexto(QStringLiteral("O nome novo é o que vai aparecer no menu de arranque do equipamento."),
                           Rotulo::Texto);
        CampoCyber* campo = d.acrescentarCampoRotulado(QStringLiteral("Nome novo"), nome, false);
        d.definirConferencia([campo] { return conferirNomeNovo(campo->text()); });
        d.definirBotoes(QStringLiteral("Renomear"), BotaoCyber::Primaria, QStringLiteral("Cancelar"));
        if (d.exec() != QDialog::Accepted)
            return;
        novo = campo->text().trimmed();
    }
    const QString chave = QStringLiteral("zfs:be-renomear:") + nome;
    if (!comecarOrdem(chave))
        return;
    zfs::renomearBe(this, nome, novo, concluirOrdem(chave));
}

} // namespace zuna
