#include "shell/PainelDeServico.h"

#include "shell/BotaoCyber.h"
#include "shell/Dialogo.h"
#include "shell/DialogoAjuda.h"
#include "shell/Foco.h"
#include "shell/Rotulo.h"
#include "shell/Selo.h"
#include "shell/TextoSeguro.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace zuna {

PainelDeServico::PainelDeServico(const QString& nomeDoServico, const QString& oQueServe, QWidget* pai)
    : QWidget(pai), nome(nomeDoServico), serve(oQueServe)
{
    selo = new Selo(QStringLiteral("—"), Selo::Fraco, this);
    selo->setObjectName(QStringLiteral("selo"));
    selo->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    linhaDeEstado = new Rotulo(QString(), 12, Rotulo::Texto, this);
    linhaDeEstado->setObjectName(QStringLiteral("linhaDeEstado"));
    linhaDeEstado->definirQuebraDeLinha(true);

    linhaDeAviso = new Rotulo(QString(), 11, Rotulo::Atencao, this);
    linhaDeAviso->setObjectName(QStringLiteral("linhaDeAviso"));
    linhaDeAviso->definirQuebraDeLinha(true);
    linhaDeAviso->hide();

    // Made in the order they are laid out, left to right: Tab follows it.
    botaoAjuda = new BotaoCyber(QStringLiteral("AJUDA"), BotaoCyber::Neutra, this);
    botaoAjuda->setObjectName(QStringLiteral("botaoAjuda"));
    botaoBoot = new BotaoCyber(QStringLiteral("—"), BotaoCyber::Neutra, this);
    botaoBoot->setObjectName(QStringLiteral("botaoBoot"));
    botaoReiniciar = new BotaoCyber(QStringLiteral("REINICIAR"), BotaoCyber::Atencao, this);
    botaoReiniciar->setObjectName(QStringLiteral("botaoReiniciar"));
    botaoIniciarParar = new BotaoCyber(QStringLiteral("—"), BotaoCyber::Primaria, this);
    botaoIniciarParar->setObjectName(QStringLiteral("botaoIniciarParar"));
    for (BotaoCyber* b : {botaoIniciarParar, botaoReiniciar, botaoBoot, botaoAjuda})
        b->definirCompacto(true);
    botaoAjuda->hide();

    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(6);
    auto* linha = new QHBoxLayout();
    linha->setSpacing(8);
    linha->addWidget(selo);
    linha->addWidget(linhaDeEstado, 1);
    linha->addWidget(botaoAjuda);
    linha->addWidget(botaoBoot);
    linha->addWidget(botaoReiniciar);
    linha->addWidget(botaoIniciarParar);
    raiz->addLayout(linha);
    raiz->addWidget(linhaDeAviso);

    connect(botaoAjuda, &QAbstractButton::clicked, this, &PainelDeServico::aoClicarAjuda);
    connect(botaoBoot, &QAbstractButton::clicked, this, &PainelDeServico::aoClicarBoot);
    connect(botaoReiniciar, &QAbstractButton::clicked, this, &PainelDeServico::aoClicarReiniciar);
    connect(botaoIniciarParar, &QAbstractButton::clicked, this, &PainelDeServico::aoClicarIniciarParar);

    // Until the first state arrives the panel is "consulting": a click now
    // would start or stop a service whose state nobody has seen.
    aplicar(ultimo);
}

void PainelDeServico::definirAjuda(const QString& titulo, const QString& html)
{
    tituloDaAjuda = titulo;
    textoDaAjuda = html;
    corpoDaAjuda = nullptr;
    botaoAjuda->setVisible(!html.isEmpty());
}

void PainelDeServico::definirAjuda(const QString& titulo, QString (*corpo)())
{
    tituloDaAjuda = titulo;
    textoDaAjuda.clear();
    corpoDaAjuda = corpo;
    botaoAjuda->setVisible(corpo != nullptr);
}

void PainelDeServico::definirTemBoot(bool tem)
{
    temBoot = tem;
    botaoBoot->setVisible(tem);
    aplicar(ultimo);
}

void PainelDeServico::definirPodeAlterar(bool pode)
{
    podeAlterar = pode;
    aplicar(ultimo);
}

void PainelDeServico::aplicar(const dominio::servico::Estado& e)
{
    ultimo = e;

    if (!e.valido) {
        selo->definirTexto(QStringLiteral("—"));
        selo->definirTom(Selo::Fraco);
        linhaDeEstado->definirTexto(QStringLiteral("Consultando o %1…").arg(nome));
        botaoIniciarParar->setText(QStringLiteral("INICIAR"));
        foco::definirDisponivel(botaoIniciarParar, false);
        foco::definirDisponivel(botaoReiniciar, false);
        botaoBoot->setText(QStringLiteral("SUBIR NO BOOT"));
        foco::definirDisponivel(botaoBoot, false);
        linhaDeAviso->hide();
        return;
    }

    if (!e.instalado) {
        selo->definirTexto(QStringLiteral("NÃO INSTALADO"));
        selo->definirTom(Selo::Fraco);
        linhaDeEstado->definirTexto(QStringLiteral("O programa do %1 não está instalado neste equipamento.").arg(nome));
        botaoIniciarParar->setText(QStringLiteral("INICIAR"));
        foco::definirDisponivel(botaoIniciarParar, false);
        foco::definirDisponivel(botaoReiniciar, false);
        botaoBoot->setText(QStringLiteral("SUBIR NO BOOT"));
        foco::definirDisponivel(botaoBoot, false);
        linhaDeAviso->definirTexto(
            QStringLiteral("Sem o programa instalado não há o que ligar. A instalação é feita fora desta tela."));
        linhaDeAviso->definirCor(Rotulo::Fraco);
        linhaDeAviso->show();
        return;
    }

    selo->definirTexto(e.rodando ? QStringLiteral("NO AR") : QStringLiteral("PARADO"));
    selo->definirTom(e.rodando ? Selo::Ok : Selo::Fraco);

    QString estado = e.rodando ? QStringLiteral("O %1 está atendendo.").arg(nome)
                               : QStringLiteral("O %1 está parado.").arg(nome);
    if (!e.versao.isEmpty())
        estado += QStringLiteral("   ") + e.versao;
    const QString tempo = e.tempoNoAr();
    if (e.rodando && !tempo.isEmpty())
        estado += QStringLiteral("   no ar há ") + tempo;
    linhaDeEstado->definirTexto(estado);

    botaoIniciarParar->setText(e.rodando ? QStringLiteral("PARAR") : QStringLiteral("INICIAR"));
    botaoIniciarParar->definirVariante(e.rodando ? BotaoCyber::Perigo : BotaoCyber::Primaria);
    foco::definirDisponivel(botaoIniciarParar, podeAlterar);

    botaoBoot->setText(e.sobeNoBoot ? QStringLiteral("NÃO SUBIR NO BOOT") : QStringLiteral("SUBIR NO BOOT"));
    foco::definirDisponivel(botaoBoot, podeAlterar && temBoot);

    foco::definirDisponivel(botaoReiniciar, e.rodando && podeAlterar);

    // The warning describes the appliance's state, so it shows even where the
    // screen offers no boot switch: the user still learns the service will not
    // come back after a reboot.
    if (e.rodando && !e.sobeNoBoot) {
        linhaDeAviso->definirTexto(QStringLiteral("Está no ar AGORA, mas não sobe no boot: no próximo reinício do "
                                                  "equipamento ele volta desligado."));
        linhaDeAviso->definirCor(Rotulo::Atencao);
        linhaDeAviso->show();
    } else if (!e.rodando && e.sobeNoBoot) {
        linhaDeAviso->definirTexto(QStringLiteral("Está marcado para subir no boot, mas NÃO está no ar agora — "
                                                  "provavelmente caiu ou foi parado à mão."));
        linhaDeAviso->definirCor(Rotulo::Perigo);
        linhaDeAviso->show();
    } else {
        linhaDeAviso->hide();
    }
}

bool PainelDeServico::acoesLiberadas() const
{
    return podeAlterar && ultimo.valido && ultimo.instalado;
}

void PainelDeServico::aoClicarAjuda()
{
    DialogoAjuda::mostrar(this, tituloDaAjuda, corpoDaAjuda ? corpoDaAjuda() : textoDaAjuda);
}

void PainelDeServico::aoClicarBoot()
{
    if (!acoesLiberadas() || !temBoot)
        return;
    emit pediuBoot(!ultimo.sobeNoBoot);
}

void PainelDeServico::aoClicarReiniciar()
{
    if (!acoesLiberadas() || !ultimo.rodando)
        return;
    Dialogo dialogo(QStringLiteral("Reiniciar o %1?").arg(nome), this);
    dialogo.acrescentarTexto(QStringLiteral("Quem estiver usando %1 <b>cai agora</b> e precisa conectar de novo.")
                                 .arg(escaparHtml(serve)),
                             Rotulo::Texto);
    dialogo.definirBotoes(QStringLiteral("Reiniciar"), BotaoCyber::Atencao, QStringLiteral("Cancelar"));
    if (dialogo.exec() == QDialog::Accepted)
        emit pediuReiniciar();
}

void PainelDeServico::aoClicarIniciarParar()
{
    if (!acoesLiberadas())
        return;
    if (!ultimo.rodando) {
        emit pediuIniciar();
        return;
    }
    // Copy what the dialog needs: the host may apply a new state while it is open.
    const bool sobeNoBoot = ultimo.sobeNoBoot;
    Dialogo dialogo(QStringLiteral("Parar o %1?").arg(nome), this);
    dialogo.acrescentarTexto(QStringLiteral("O equipamento deixa de atender %1.").arg(escaparHtml(serve)),
                             Rotulo::Texto);
    dialogo.acrescentarTexto(QStringLiteral("Quem estiver usando cai na hora."), Rotulo::Atencao);
    if (sobeNoBoot)
        dialogo.acrescentarTexto(QStringLiteral("Ele está marcado para subir no boot: vai voltar sozinho no próximo "
                                                "reinício do equipamento."),
                                 Rotulo::Fraco);
    dialogo.definirBotoes(QStringLiteral("Parar"), BotaoCyber::Perigo, QStringLiteral("Cancelar"));
    if (dialogo.exec() == QDialog::Accepted)
        emit pediuParar();
}

QWidget* PainelDeServico::botaoDeIniciarOuParar() const
{
    return botaoIniciarParar;
}

QWidget* PainelDeServico::botaoDeReiniciar() const
{
    return botaoReiniciar;
}

QWidget* PainelDeServico::botaoDeBoot() const
{
    return botaoBoot;
}

} // namespace zuna
