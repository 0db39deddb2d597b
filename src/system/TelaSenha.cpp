#include "system/TelaSenha.h"

#include "core/Sessao.h"
#include "shell/BotaoCyber.h"
#include "shell/CampoCyber.h"
#include "shell/Dialogo.h"
#include "shell/Foco.h"
#include "shell/LinhaDeAviso.h"
#include "shell/PainelCyber.h"
#include "shell/Rotulo.h"
#include "shell/TextoSeguro.h"
#include "system/Usuarios.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace zuna {

TelaSenha::TelaSenha(QWidget* pai) : Tela(QStringLiteral("senha"), QStringLiteral("Senha"), pai)
{
    montar();
}

void TelaSenha::montar()
{
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    auto* painel = new PainelCyber(QStringLiteral("TROCAR A SENHA"), this);
    raiz->addWidget(painel, 1);

    auto* conteudo = new QWidget(painel);
    auto* coluna = new QVBoxLayout(conteudo);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(8);

    linhaDaConta = new Rotulo(QString(), 13, Rotulo::Ciano, conteudo);
    linhaDaConta->definirNegrito(true);
    // The account name comes from the appliance: cut, whole in the tooltip.
    linhaDaConta->definirCorte(true);
    coluna->addWidget(linhaDaConta);

    auto* explicacao = new Rotulo(QStringLiteral("Esta é a senha com que você entra neste equipamento — pelo Zuna BOX, "
                                                 "pelo painel web e pelo Zuna Terminal."),
                                  11, Rotulo::Fraco, conteudo);
    explicacao->definirQuebraDeLinha(true);
    coluna->addWidget(explicacao);

    situacao = linhaDeAviso();
    coluna->addWidget(situacao);

    campoSenha = new CampoCyber(QStringLiteral("senha nova (mínimo 6)"), conteudo);
    campoSenha->setEchoMode(QLineEdit::Password);
    campoSenha->setMaximumWidth(420);
    coluna->addWidget(campoSenha);

    campoRepetir = new CampoCyber(QStringLiteral("repita a senha nova"), conteudo);
    campoRepetir->setEchoMode(QLineEdit::Password);
    campoRepetir->setMaximumWidth(420);
    connect(campoRepetir, &QLineEdit::returnPressed, this, &TelaSenha::trocar);
    coluna->addWidget(campoRepetir);

    auto* linhaDoBotao = new QHBoxLayout();
    botaoTrocar = new BotaoCyber(QStringLiteral("Trocar minha senha"), BotaoCyber::Primaria, conteudo);
    connect(botaoTrocar, &BotaoCyber::clicked, this, &TelaSenha::trocar);
    linhaDoBotao->addWidget(botaoTrocar);
    linhaDoBotao->addStretch(1);
    coluna->addLayout(linhaDoBotao);

    auto* outras = new Rotulo(QStringLiteral("Para mexer na senha de OUTRAS contas, use Sistema > Usuários."), 11,
                              Rotulo::Fraco, conteudo);
    outras->definirQuebraDeLinha(true);
    coluna->addWidget(outras);
    coluna->addStretch(1);

    painel->definirConteudo(conteudo);
}

void TelaSenha::aoEntrar()
{
    // (An outcome not seen yet stays: the frame keeps it.)
    limparAviso();
    const Sessao* sessao = Sessao::instancia();
    const QString usuario = sessao->usuario();
    linhaDaConta->definirTexto(usuario.isEmpty() ? QStringLiteral("Conta deste equipamento")
                                                 : QStringLiteral("Conta: %1").arg(usuario));
    definirDicaSimples(linhaDaConta, linhaDaConta->texto());
    foco::definirDisponivel(botaoTrocar, !usuario.isEmpty() && sessao->podeAlterar());
    if (usuario.isEmpty())
        mostrarAviso(QStringLiteral("Este equipamento não informou com qual conta você entrou, então não dá "
                                    "para trocar a senha por aqui."),
                     Rotulo::Perigo);
    else if (sessao->somenteLeitura())
        mostrarAviso(dominio::kSomenteLeitura, Rotulo::Perigo);
}

void TelaSenha::aoSair()
{
    campoSenha->clear();
    campoRepetir->clear();
}

void TelaSenha::trocar()
{
    const Sessao* sessao = Sessao::instancia();
    const QString usuario = sessao->usuario();
    if (usuario.isEmpty() || sessao->somenteLeitura())
        return;
    const QString senha = campoSenha->text();
    const QString erro = dominio::usuarios::validarSenha(senha, campoRepetir->text());
    if (!erro.isEmpty()) {
        mostrarAviso(erro, Rotulo::Perigo);
        return;
    }

    Dialogo d(QStringLiteral("Trocar a sua senha?"), this);
    d.acrescentarTexto(QStringLiteral("A senha da conta <b>%1</b> vai mudar.").arg(escaparHtml(usuario)),
                       Rotulo::Texto);
    d.acrescentarTexto(QStringLiteral("Você continua nesta sessão, mas a senha nova é a que vale no <b>próximo "
                                      "login</b> — em todos os programas do Zuna."),
                       Rotulo::Atencao);
    d.definirBotoes(QStringLiteral("Trocar senha"), BotaoCyber::Primaria, QStringLiteral("Cancelar"));
    if (d.exec() != QDialog::Accepted || !comecarOrdem(QStringLiteral("trocar"), botaoTrocar))
        return;

    // The outcome is the frame's: it waits on the line until seen, and one
    // that comes while the user is elsewhere is said in the top strip. The
    // password is never kept past the screen: refused once it was left (its
    // fields emptied), it is asked again.
    const dominio::AoAlterar fim = concluirOrdem(
        QStringLiteral("trocar"),
        [this](const dominio::ResultadoDeAlteracao& r) {
            if (r.ok) {
                campoSenha->clear();
                campoRepetir->clear();
            }
        },
        Recarga::Nao);
    dominio::usuarios::trocarSenha(this, usuario, senha, [this, fim](const dominio::ResultadoDeAlteracao& r) {
        dominio::ResultadoDeAlteracao dito = r;
        if (r.ok && r.mensagem.trimmed().isEmpty())
            dito.mensagem = QStringLiteral("Senha trocada.");
        else if (!r.ok && !dominio::desfechoIncerto(r))
            dito.erro = (campoSenha->text().isEmpty() ? QStringLiteral("A senha não foi trocada: %1 Digite a senha "
                                                                       "nova de novo.")
                                                      : QStringLiteral("A senha não foi trocada: %1"))
                            .arg(r.erro);
        fim(dito);
    });
}

} // namespace zuna
