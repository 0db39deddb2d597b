#include "services/AbaArquivosContas.h"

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

namespace arquivos = dominio::arquivos;

AbaArquivosContas::AbaArquivosContas(QWidget* pai) : PaginaDeAba(pai)
{
    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 8, 0, 0);
    coluna->setSpacing(8);

    auto* topo = new QHBoxLayout;
    rotuloResumoDasContas = new Rotulo(QString(), 12, Rotulo::Texto, this);
    botaoCriarConta = new BotaoCyber(QStringLiteral("CRIAR_CONTA"), BotaoCyber::Primaria, this);
    botaoCriarConta->definirCompacto(true);
    topo->addWidget(rotuloResumoDasContas, 1);
    topo->addWidget(botaoCriarConta);
    coluna->addLayout(topo);

    coluna->addWidget(servicos::rotuloFixo(QStringLiteral("Estas contas servem só para abrir as pastas pela rede. "
                                                          "Elas não entram no painel nem no equipamento."),
                                           11, Rotulo::Fraco, this));

    tabelaContas = new TabelaDeWidgets(this);
    servicos::formatarTabela(
        tabelaContas,
        {QString(), QStringLiteral("CONTA"), QStringLiteral("NOME"), QStringLiteral("ORIGEM"), QStringLiteral("AÇÕES")},
        ColNome);
    tabelaContas->definirMensagemVazia(
        QStringLiteral("Nenhuma conta criada aqui.\n\nSem conta, só dá para abrir as pastas que aceitam visitante."));
    coluna->addWidget(tabelaContas, 1);

    connect(botaoCriarConta, &QAbstractButton::clicked, this, &AbaArquivosContas::abrirConta);
}

void AbaArquivosContas::aplicarContas(const QList<arquivos::Conta>& contas)
{
    lidas = contas;
    listaLida = true;
    const bool pode = Tela::podeAlterar();
    botaoCriarConta->setEnabled(pode);

    QList<LinhaDaTabelaDeWidgets> linhas;
    linhas.reserve(contas.size());
    int criadasAqui = 0;
    for (const arquivos::Conta& c : contas) {
        if (c.is_zuna_smb)
            ++criadasAqui;
        LinhaDaTabelaDeWidgets l;
        l.textos = {QString(), c.username, servicos::ouTraco(c.full_name),
                    c.is_zuna_smb ? QStringLiteral("criada aqui") : QStringLiteral("do equipamento"), QString()};
        if (!c.enabled)
            for (int col : {ColConta, ColNome, ColOrigem})
                l.definirTom(col, Rotulo::Fraco);
        linhas.append(l);
    }
    const int deFora = tabelaContas->preencherEmLote(linhas, kLimiteDeLinhas);

    for (int r = 0; r < tabelaContas->rowCount(); ++r) {
        const arquivos::Conta& c = contas.at(r);
        tabelaContas->item(r, ColConta)->setToolTip(dicaEmTextoSimples(c.username));
        if (!c.full_name.trimmed().isEmpty())
            tabelaContas->item(r, ColNome)->setToolTip(dicaEmTextoSimples(c.full_name));
        tabelaContas->setCellWidget(
            r, ColSelo,
            servicos::celula({new Selo(c.enabled ? QStringLiteral("LIBERADA") : QStringLiteral("BLOQUEADA"),
                                       c.enabled ? Selo::Ok : Selo::Atencao)}));

        const QString recusa = arquivos::validarContaPropria(c);
        const bool mexe = pode && recusa.isEmpty();
        auto* alternar = acaoDeLinha(c.enabled ? QStringLiteral("parar") : QStringLiteral("ligar"),
                                     QStringLiteral("esta conta"), mexe);
        auto* senha = acaoDeLinha(QStringLiteral("editar"), QStringLiteral("a senha desta conta"), mexe);
        auto* nome = acaoDeLinha(QStringLiteral("configurar"), QStringLiteral("o nome completo desta conta"), mexe);
        auto* remover = acaoDeLinha(QStringLiteral("remover"), QStringLiteral("esta conta"), mexe);
        if (!recusa.isEmpty())
            for (QWidget* b : {static_cast<QWidget*>(alternar), static_cast<QWidget*>(senha),
                               static_cast<QWidget*>(nome), static_cast<QWidget*>(remover)})
                b->setToolTip(recusa);
        connect(
            alternar, &QAbstractButton::clicked, this, [this, c] { alternarConta(c); }, Qt::QueuedConnection);
        connect(
            senha, &QAbstractButton::clicked, this, [this, c] { trocarSenha(c); }, Qt::QueuedConnection);
        connect(
            nome, &QAbstractButton::clicked, this, [this, c] { editarNomeCompleto(c); }, Qt::QueuedConnection);
        connect(
            remover, &QAbstractButton::clicked, this, [this, c] { confirmarRemocaoDaConta(c); }, Qt::QueuedConnection);
        tabelaContas->setCellWidget(r, ColAcoes, servicos::celula({alternar, senha, nome, remover}));
    }

    QString resumo = QStringLiteral("%1 conta(s), %2 criada(s) aqui.")
                         .arg(QString::number(contas.size()), QString::number(criadasAqui));
    if (deFora > 0)
        resumo += QStringLiteral(" A tabela mostra as primeiras %1 (+%2).")
                      .arg(QString::number(kLimiteDeLinhas), QString::number(deFora));
    rotuloResumoDasContas->definirTexto(resumo);
}

bool AbaArquivosContas::recusarConta(const arquivos::Conta& conta)
{
    if (recusarSeSomenteLeitura())
        return true;
    const QString recusa = arquivos::validarContaPropria(conta);
    if (recusa.isEmpty())
        return false;
    mostrarAviso(recusa, Rotulo::Perigo);
    return true;
}

void AbaArquivosContas::abrirConta()
{
    if (recusarSeSomenteLeitura())
        return;
    if (!listaLida) {
        mostrarAviso(QStringLiteral("A lista de contas ainda não foi lida; espere a leitura e tente de novo."),
                     Rotulo::Perigo);
        return;
    }
    const QList<arquivos::Conta> existentes = lidas;
    Dialogo d(QStringLiteral("Nova conta de compartilhamento"), this);
    d.acrescentarTexto(QStringLiteral("Esta conta serve <b>só para abrir as pastas pela rede</b>. Ela não entra no "
                                      "painel nem no equipamento."),
                       Rotulo::Texto);
    CampoCyber* conta = d.acrescentarCampoRotulado(QStringLiteral("Conta"), QStringLiteral("usuario"), false);
    CampoCyber* nome = d.acrescentarCampoRotulado(QStringLiteral("Nome da pessoa"), QStringLiteral("opcional"), false);
    CampoCyber* senha = d.acrescentarCampoRotulado(QStringLiteral("Senha"), QStringLiteral("senha da conta"), true);
    CampoCyber* repetida =
        d.acrescentarCampoRotulado(QStringLiteral("Repita a senha"), QStringLiteral("a mesma senha"), true);
    d.definirConferencia([&] {
        QString erro = arquivos::validarNomeDaConta(conta->text());
        if (erro.isEmpty())
            erro = arquivos::validarSenha(senha->text());
        if (erro.isEmpty() && senha->text() != repetida->text())
            erro = QStringLiteral("As duas senhas não são iguais.");
        if (erro.isEmpty())
            erro = arquivos::validarContaNova(existentes, conta->text());
        return erro;
    });
    d.definirBotoes(QStringLiteral("Criar conta"), BotaoCyber::Primaria, QStringLiteral("Cancelar"));
    if (d.exec() != QDialog::Accepted)
        return;
    arquivos::adicionarConta(this, conta->text(), nome->text(), senha->text(), resposta());
}

void AbaArquivosContas::alternarConta(arquivos::Conta conta)
{
    if (recusarConta(conta))
        return;
    arquivos::alternarConta(this, conta.username, !conta.enabled, resposta());
}

void AbaArquivosContas::trocarSenha(arquivos::Conta conta)
{
    if (recusarConta(conta))
        return;
    Dialogo d(QStringLiteral("Trocar a senha de %1").arg(conta.username), this);
    d.acrescentarTexto(QStringLiteral("Quem estiver com a pasta aberta agora <b>continua</b> até fechar; a senha nova "
                                      "vale na próxima vez que a pessoa se conectar."),
                       Rotulo::Fraco);
    CampoCyber* senha =
        d.acrescentarCampoRotulado(QStringLiteral("Nova senha"), QStringLiteral("senha da conta"), true);
    CampoCyber* repetida =
        d.acrescentarCampoRotulado(QStringLiteral("Repita a senha"), QStringLiteral("a mesma senha"), true);
    d.definirConferencia([&] {
        const QString erro = arquivos::validarSenha(senha->text());
        if (!erro.isEmpty())
            return erro;
        if (senha->text() != repetida->text())
            return QStringLiteral("As duas senhas não são iguais.");
        return QString();
    });
    d.definirBotoes(QStringLiteral("Trocar senha"), BotaoCyber::Atencao, QStringLiteral("Cancelar"));
    if (d.exec() != QDialog::Accepted)
        return;
    arquivos::trocarSenha(this, conta.username, senha->text(), resposta());
}

void AbaArquivosContas::editarNomeCompleto(arquivos::Conta conta)
{
    if (recusarConta(conta))
        return;
    Dialogo d(QStringLiteral("Nome completo de %1").arg(conta.username), this);
    d.acrescentarTexto(QStringLiteral("Muda só a descrição que aparece na lista. O nome de entrada continua <b>%1</b>.")
                           .arg(escaparHtml(conta.username)),
                       Rotulo::Fraco);
    CampoCyber* nome = d.acrescentarCampoRotulado(QStringLiteral("Nome completo"),
                                                  QStringLiteral("ex.: Maria Aparecida Souza"), false);
    nome->setText(conta.full_name);
    d.definirBotoes(QStringLiteral("Gravar"), BotaoCyber::Primaria, QStringLiteral("Cancelar"));
    if (d.exec() != QDialog::Accepted)
        return;
    arquivos::definirNomeCompleto(this, conta.username, nome->text().trimmed(), resposta());
}

void AbaArquivosContas::confirmarRemocaoDaConta(arquivos::Conta conta)
{
    if (recusarConta(conta))
        return;
    Dialogo d(QStringLiteral("Remover a conta %1?").arg(conta.username), this);
    d.acrescentarTexto(QStringLiteral("A conta <b>%1</b> deixa de existir e quem a usava perde o acesso às pastas.")
                           .arg(escaparHtml(conta.username)),
                       Rotulo::Texto);
    d.acrescentarTexto(QStringLiteral("Esta conta foi criada pelo Zuna: remover apaga também a conta do sistema e a "
                                      "<b>pasta pessoal (home)</b> — os arquivos dentro dela se perdem."),
                       Rotulo::Atencao);
    d.acrescentarTexto(QStringLiteral("Se for por um tempo, <b>bloquear</b> a conta guarda o nome e a senha e faz o "
                                      "mesmo efeito."),
                       Rotulo::Fraco);
    d.exigirDigitar(conta.username.trimmed());
    d.definirBotoes(QStringLiteral("Remover conta"), BotaoCyber::Perigo, QStringLiteral("Cancelar"));
    if (d.exec() != QDialog::Accepted)
        return;
    arquivos::removerConta(this, conta.username, resposta());
}

dominio::AoAlterar AbaArquivosContas::resposta()
{
    return concluirAlteracao([this](const dominio::ResultadoDeAlteracao& r) {
        if (r.ok)
            emit mudancaGravada();
    });
}

} // namespace zuna
