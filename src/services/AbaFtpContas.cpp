#include "services/AbaFtpContas.h"

#include "services/PecasDeServico.h"
#include "shell/BotaoCyber.h"
#include "shell/BotaoDeAcao.h"
#include "shell/CampoCyber.h"
#include "shell/Dialogo.h"
#include "shell/Rotulo.h"
#include "shell/Selo.h"
#include "shell/TabelaDeWidgets.h"
#include "shell/Tela.h"
#include "shell/TextoSeguro.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace zuna {

namespace ftp = dominio::ftp;

AbaFtpContas::AbaFtpContas(QWidget* pai) : PaginaDeAba(pai)
{
    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 8, 0, 0);
    coluna->setSpacing(8);

    auto* topo = new QHBoxLayout;
    topo->addStretch(1);
    botaoCriarConta = new BotaoCyber(QStringLiteral("CRIAR_CONTA"), BotaoCyber::Primaria, this);
    botaoCriarConta->definirCompacto(true);
    topo->addWidget(botaoCriarConta);
    coluna->addLayout(topo);

    tabelaContas = new TabelaDeWidgets(this);
    servicos::formatarTabela(tabelaContas,
                             {QString(), QStringLiteral("CONTA"), QStringLiteral("PASTA PESSOAL"),
                              QStringLiteral("ORIGEM"), QStringLiteral("AÇÕES")},
                             ColPasta);
    tabelaContas->setTextElideMode(Qt::ElideMiddle);
    tabelaContas->definirMensagemVazia(QStringLiteral("Nenhuma conta."));
    coluna->addWidget(tabelaContas, 1);

    coluna->addWidget(servicos::rotuloFixo(QStringLiteral("Estas são contas do equipamento. Criar uma aqui cria uma "
                                                          "conta de sistema — ela não entra no painel, só no FTP."),
                                           11, Rotulo::Fraco, this));

    connect(botaoCriarConta, &QAbstractButton::clicked, this, &AbaFtpContas::abrirConta);
}

bool AbaFtpContas::gerenciavel(const ftp::Conta& conta)
{
    return conta.is_zuna_ftp && !conta.protegido;
}

QString AbaFtpContas::motivoDaRecusa(const ftp::Conta& conta)
{
    if (gerenciavel(conta))
        return QString();
    if (conta.protegido && !conta.motivo.isEmpty())
        return conta.motivo;
    return QStringLiteral("Esta conta já existia no equipamento e não foi criada aqui.");
}

void AbaFtpContas::aplicarContas(const QList<ftp::Conta>& contas)
{
    lidas = contas;
    listaLida = true;
    const bool pode = Tela::podeAlterar();
    botaoCriarConta->setEnabled(pode);

    QList<LinhaDaTabelaDeWidgets> linhas;
    linhas.reserve(contas.size());
    for (const ftp::Conta& c : contas) {
        LinhaDaTabelaDeWidgets l;
        l.textos = {QString(), c.username, servicos::ouTraco(c.home),
                    c.protegido         ? QStringLiteral("do SISTEMA")
                        : c.is_zuna_ftp ? QStringLiteral("criada aqui")
                                        : QStringLiteral("do equipamento"),
                    QString()};
        linhas.append(l);
    }
    const int deFora = tabelaContas->preencherEmLote(linhas, kLimiteDeLinhas);

    for (int r = 0; r < tabelaContas->rowCount(); ++r) {
        const ftp::Conta& c = contas.at(r);
        tabelaContas->item(r, ColConta)->setToolTip(dicaEmTextoSimples(c.username));
        if (!c.home.isEmpty())
            tabelaContas->item(r, ColPasta)->setToolTip(dicaEmTextoSimples(c.home));
        tabelaContas->setCellWidget(
            r, ColSelo,
            servicos::celula({new Selo(c.acessoSsh ? QStringLiteral("FTP+SSH") : QStringLiteral("SÓ FTP"),
                                       c.acessoSsh ? Selo::Atencao : Selo::Ok)}));
        const bool mexe = pode && gerenciavel(c);
        // The SSH switch: withdraw ("parar") or grant ("ligar").
        auto* ssh = acaoDeLinha(c.acessoSsh ? QStringLiteral("parar") : QStringLiteral("ligar"),
                                QStringLiteral("o acesso SSH desta conta"), mexe);
        auto* senha = acaoDeLinha(QStringLiteral("editar"), QStringLiteral("a senha desta conta"), mexe);
        auto* remover = acaoDeLinha(QStringLiteral("remover"), QStringLiteral("esta conta"), mexe);
        const QString recusa = motivoDaRecusa(c);
        if (!recusa.isEmpty())
            for (BotaoDeAcao* b : {ssh, senha, remover})
                b->setToolTip(dicaEmTextoSimples(recusa));
        connect(
            ssh, &QAbstractButton::clicked, this, [this, c] { confirmarAcessoSsh(c); }, Qt::QueuedConnection);
        connect(
            senha, &QAbstractButton::clicked, this, [this, c] { trocarSenhaDaConta(c); }, Qt::QueuedConnection);
        connect(
            remover, &QAbstractButton::clicked, this, [this, c] { confirmarRemocaoDaConta(c); }, Qt::QueuedConnection);
        tabelaContas->setCellWidget(r, ColAcoes, servicos::celula({ssh, senha, remover}));
    }
    if (deFora > 0)
        mostrarAviso(QStringLiteral("A tabela de contas mostra as primeiras %1 (+%2).")
                         .arg(QString::number(kLimiteDeLinhas), QString::number(deFora)),
                     Rotulo::Atencao);
}

bool AbaFtpContas::recusarConta(const ftp::Conta& conta)
{
    if (recusarSeSomenteLeitura())
        return true;
    const QString recusa = motivoDaRecusa(conta);
    if (recusa.isEmpty())
        return false;
    mostrarAviso(recusa, Rotulo::Perigo);
    return true;
}

void AbaFtpContas::abrirConta()
{
    if (recusarSeSomenteLeitura())
        return;
    if (!listaLida) {
        mostrarAviso(QStringLiteral("A lista de contas ainda não foi lida; espere a leitura e tente de novo."),
                     Rotulo::Perigo);
        return;
    }
    const QList<ftp::Conta> existentes = lidas;
    Dialogo d(QStringLiteral("Nova conta de FTP"), this);
    d.acrescentarTexto(QStringLiteral("A conta é criada <b>no equipamento</b> e serve para entrar pelo FTP. Ela não "
                                      "entra no painel."),
                       Rotulo::Texto);
    CampoCyber* nome = d.acrescentarCampoRotulado(QStringLiteral("Conta"), QStringLiteral("usuario"), false);
    CampoCyber* senha = d.acrescentarCampoRotulado(QStringLiteral("Senha"), QStringLiteral("senha da conta"), true);
    CampoCyber* repetida =
        d.acrescentarCampoRotulado(QStringLiteral("Repita a senha"), QStringLiteral("a mesma senha"), true);
    d.acrescentarTexto(QStringLiteral("O FTP <b>não protege a senha</b> enquanto ela atravessa a rede. Não use aqui a "
                                      "mesma senha de outras contas."),
                       Rotulo::Atencao);
    d.definirConferencia([&] {
        QString erro = ftp::validarNomeDaConta(nome->text());
        if (erro.isEmpty())
            erro = ftp::validarSenha(senha->text());
        if (erro.isEmpty() && senha->text() != repetida->text())
            erro = QStringLiteral("As duas senhas não são iguais.");
        if (erro.isEmpty()) {
            const QString aparado = nome->text().trimmed();
            for (const ftp::Conta& c : existentes)
                if (c.username == aparado)
                    return QStringLiteral("Já existe uma conta chamada \"%1\".").arg(aparado);
        }
        return erro;
    });
    d.definirBotoes(QStringLiteral("Criar conta"), BotaoCyber::Primaria, QStringLiteral("Cancelar"));
    if (d.exec() != QDialog::Accepted)
        return;
    ftp::adicionarConta(this, nome->text(), senha->text(), concluirAlteracao());
}

void AbaFtpContas::trocarSenhaDaConta(ftp::Conta conta)
{
    if (recusarConta(conta))
        return;
    Dialogo d(QStringLiteral("Trocar a senha de %1").arg(conta.username), this);
    CampoCyber* senha =
        d.acrescentarCampoRotulado(QStringLiteral("Nova senha"), QStringLiteral("senha da conta"), true);
    CampoCyber* repetida =
        d.acrescentarCampoRotulado(QStringLiteral("Repita a senha"), QStringLiteral("a mesma senha"), true);
    d.acrescentarTexto(QStringLiteral("Quem estiver conectado agora continua até desconectar."), Rotulo::Fraco);
    d.definirConferencia([&] {
        const QString erro = ftp::validarSenha(senha->text());
        if (!erro.isEmpty())
            return erro;
        if (senha->text() != repetida->text())
            return QStringLiteral("As duas senhas não são iguais.");
        return QString();
    });
    d.definirBotoes(QStringLiteral("Trocar senha"), BotaoCyber::Atencao, QStringLiteral("Cancelar"));
    if (d.exec() != QDialog::Accepted)
        return;
    ftp::trocarSenha(this, conta.username, senha->text(), concluirAlteracao());
}

void AbaFtpContas::confirmarAcessoSsh(ftp::Conta conta)
{
    if (recusarConta(conta))
        return;
    // Withdrawing needs no question; granting always asks.
    if (conta.acessoSsh) {
        ftp::alternarAcessoSsh(this, conta.username, false, concluirAlteracao());
        return;
    }
    Dialogo d(QStringLiteral("Dar acesso SSH a %1?").arg(conta.username), this);
    d.acrescentarTexto(QStringLiteral("A conta <b>%1</b> passa a <b>entrar no equipamento por SSH</b>, com a mesma "
                                      "senha que usa no FTP.")
                           .arg(escaparHtml(conta.username)),
                       Rotulo::Perigo);
    d.acrescentarTexto(QStringLiteral("De lá ela enxerga a configuração do Zuna. Faça isto apenas para quem administra "
                                      "o equipamento."),
                       Rotulo::Fraco);
    d.definirBotoes(QStringLiteral("Dar acesso SSH"), BotaoCyber::Perigo, QStringLiteral("Cancelar"));
    if (d.exec() != QDialog::Accepted)
        return;
    ftp::alternarAcessoSsh(this, conta.username, true, concluirAlteracao());
}

void AbaFtpContas::confirmarRemocaoDaConta(ftp::Conta conta)
{
    if (recusarConta(conta))
        return;
    Dialogo d(QStringLiteral("Remover a conta %1?").arg(conta.username), this);
    d.acrescentarTexto(
        QStringLiteral("A conta <b>%1</b> deixa de existir no equipamento.").arg(escaparHtml(conta.username)),
        Rotulo::Perigo);
    d.acrescentarTexto(
        QStringLiteral("A <b>pasta pessoal e todos os arquivos dela são apagados</b> junto com a conta."),
        Rotulo::Perigo);
    d.acrescentarTexto(QStringLiteral("Se a pessoa estiver conectada neste momento, a sessão dela é encerrada."),
                       Rotulo::Fraco);
    d.exigirDigitar(conta.username);
    d.definirBotoes(QStringLiteral("Remover conta"), BotaoCyber::Perigo, QStringLiteral("Cancelar"));
    if (d.exec() != QDialog::Accepted)
        return;
    ftp::removerConta(this, conta.username, concluirAlteracao());
}

} // namespace zuna
