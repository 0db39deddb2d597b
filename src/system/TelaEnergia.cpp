#include "system/TelaEnergia.h"

#include "core/Sessao.h"
#include "shell/BotaoCyber.h"
#include "shell/Dialogo.h"
#include "shell/Foco.h"
#include "shell/LinhaDeAviso.h"
#include "shell/PainelCyber.h"
#include "shell/Rotulo.h"
#include "shell/TextoSeguro.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace zuna {

namespace en = dominio::energia;

TelaEnergia::TelaEnergia(en::Acao acao, QWidget* pai)
    : Tela(acao == en::Acao::Desligar ? QStringLiteral("desligar") : QStringLiteral("reiniciar"),
           acao == en::Acao::Desligar ? QStringLiteral("Desligar") : QStringLiteral("Reiniciar"), pai),
      acao(acao)
{
    montar();
}

void TelaEnergia::montar()
{
    const bool desligar = acao == en::Acao::Desligar;
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    auto* painel = new PainelCyber(
        desligar ? QStringLiteral("DESLIGAR O EQUIPAMENTO") : QStringLiteral("REINICIAR O EQUIPAMENTO"), this);
    raiz->addWidget(painel, 1);
    auto* conteudo = new QWidget(painel);
    auto* coluna = new QVBoxLayout(conteudo);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(10);

    linhaDoEquipamento = new Rotulo(QString(), 12, Rotulo::Fraco, conteudo);
    linhaDoEquipamento->definirQuebraDeLinha(true);
    coluna->addWidget(linhaDoEquipamento);
    situacao = linhaDeAviso();
    coluna->addWidget(situacao);

    struct Texto {
        QString texto;
        int tamanho;
        Rotulo::Cor cor;
        bool negrito;
    };
    const QList<Texto> textos = desligar
        ? QList<Texto>{{QStringLiteral("O equipamento vai parar e NÃO volta sozinho."), 15, Rotulo::Perigo, true},
                       {QStringLiteral("Para religar, alguém precisa estar perto dele. Se este equipamento fica "
                                       "em outro lugar, pense duas vezes."),
                        12, Rotulo::Texto, false},
                       {QStringLiteral("Tudo que ele atende — rede, sites, VPN, compartilhamentos — para junto."), 11,
                        Rotulo::Fraco, false}}
        : QList<Texto>{{QStringLiteral("O equipamento vai parar e voltar sozinho."), 15, Rotulo::Atencao, true},
                       {QStringLiteral("Costuma levar alguns minutos. Enquanto isso, tudo que ele atende fica "
                                       "fora do ar — rede, sites, VPN, compartilhamentos."),
                        12, Rotulo::Texto, false},
                       {QStringLiteral("Sua conexão com ele vai cair e você precisará entrar de novo."), 11,
                        Rotulo::Fraco, false}};
    for (const Texto& t : textos) {
        auto* r = new Rotulo(t.texto, t.tamanho, t.cor, conteudo);
        r->definirNegrito(t.negrito);
        r->definirQuebraDeLinha(t.texto.size() > 48);
        coluna->addWidget(r);
    }

    auto* linha = new QHBoxLayout();
    botaoAcao = new BotaoCyber(desligar ? QStringLiteral("Desligar agora") : QStringLiteral("Reiniciar agora"),
                               desligar ? BotaoCyber::Perigo : BotaoCyber::Atencao, conteudo);
    connect(botaoAcao, &BotaoCyber::clicked, this, &TelaEnergia::confirmar);
    linha->addWidget(botaoAcao);
    linha->addStretch(1);
    coluna->addLayout(linha);
    coluna->addStretch(1);
    painel->definirConteudo(conteudo);
}

void TelaEnergia::aoEntrar()
{
    situacao->limpar();
    const bool podeAlterar = Tela::podeAlterar();
    // An order still unanswered keeps the button off, whichever way the
    // screen was left and shown again: one order at a time.
    foco::definirDisponivel(botaoAcao, podeAlterar && !ordemEmCurso);
    if (!podeAlterar)
        situacao->mostrar(dominio::kSomenteLeitura, Rotulo::Perigo);
    else if (ordemEmCurso)
        situacao->mostrar(textoDeOrdemEmCurso(), Rotulo::Atencao);
    en::pedirEstado(this, acao, [this](bool ok, const en::Estado& e, const QString&) {
        if (!ok) {
            linhaDoEquipamento->definirTexto(QString());
            return;
        }
        if (e.pendente) {
            linhaDoEquipamento->definirTexto(QStringLiteral("Já existe um pedido em andamento."));
            foco::definirDisponivel(botaoAcao, false);
        } else {
            linhaDoEquipamento->definirTexto(QStringLiteral("Equipamento: %1").arg(Sessao::instancia()->equipamento()));
        }
    });
}

QString TelaEnergia::textoDeOrdemEmCurso()
{
    return QStringLiteral("O pedido já foi enviado; aguardando a resposta do equipamento.");
}

void TelaEnergia::confirmar()
{
    if (recusarSeSomenteLeitura())
        return;
    if (ordemEmCurso) {
        situacao->mostrar(textoDeOrdemEmCurso(), Rotulo::Atencao);
        return;
    }
    const bool desligar = acao == en::Acao::Desligar;
    const QString equipamento = Sessao::instancia()->equipamento();
    Dialogo d(desligar ? QStringLiteral("Desligar %1?").arg(equipamento)
                       : QStringLiteral("Reiniciar %1?").arg(equipamento),
              this);
    if (desligar) {
        d.acrescentarTexto(QStringLiteral("O equipamento <b>%1</b> vai desligar e <b>não volta sozinho</b>.")
                               .arg(escaparHtml(equipamento)),
                           Rotulo::Texto);
        d.acrescentarTexto(QStringLiteral("Só religa com alguém perto dele. Não há como desfazer isto pela rede."),
                           Rotulo::Perigo);
        d.exigirDigitar(equipamento, QStringLiteral("DESLIGAR"));
        d.definirBotoes(QStringLiteral("Desligar"), BotaoCyber::Perigo, QStringLiteral("Cancelar"));
    } else {
        d.acrescentarTexto(QStringLiteral("O equipamento <b>%1</b> vai reiniciar e volta em alguns minutos.")
                               .arg(escaparHtml(equipamento)),
                           Rotulo::Texto);
        d.acrescentarTexto(QStringLiteral("Tudo que ele atende fica fora do ar nesse tempo."), Rotulo::Atencao);
        d.definirBotoes(QStringLiteral("Reiniciar"), BotaoCyber::Atencao, QStringLiteral("Cancelar"));
    }
    if (d.exec() != QDialog::Accepted || ordemEmCurso)
        return;
    foco::definirDisponivel(botaoAcao, false);
    ordemEmCurso = true;
    en::executar(
        this, acao,
        [this](bool ok, const QString& mensagem, const QString& erro) {
            ordemEmCurso = false;
            situacao->mostrar(ok ? mensagem : erro, ok ? Rotulo::Ok : Rotulo::Perigo);
            if (!ok)
                foco::definirDisponivel(botaoAcao, podeAlterar());
        },
        limiteDeSilencioMs);
}

} // namespace zuna
