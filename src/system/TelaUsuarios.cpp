#include "system/TelaUsuarios.h"

#include "core/Sessao.h"
#include "shell/BotaoCyber.h"
#include "shell/CampoCyber.h"
#include "shell/CelulaDeAcoes.h"
#include "shell/Dialogo.h"
#include "shell/LinhaDeAviso.h"
#include "shell/PainelCyber.h"
#include "shell/Rotulo.h"
#include "shell/Selo.h"
#include "shell/TabelaDeWidgets.h"
#include "shell/Tema.h"
#include "shell/TextoSeguro.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

namespace zuna {

namespace us = dominio::usuarios;

namespace {

const QString kSemPermissao = QStringLiteral("Sem permissão.");

// Columns of the accounts table.
enum ColunaDeContas { ColConta, ColNome, ColSelos, ColPainel, ColArquivos, ColOndeEntra, ColAcoes, NumColunasDeContas };

BotaoCyber* botaoPequeno(const QString& texto, BotaoCyber::Variante tom, bool podeAlterar)
{
    auto* b = new BotaoCyber(texto, tom);
    b->definirCompacto(true);
    b->setEnabled(podeAlterar);
    if (!podeAlterar)
        b->setToolTip(dominio::kSomenteLeitura);
    return b;
}

Rotulo* rotuloFraco(const QString& texto)
{
    return new Rotulo(texto, 11, Rotulo::Fraco);
}

QString textoDoSelo(const QString& chave)
{
    if (chave == QLatin1String("web"))
        return QStringLiteral("Web");
    if (chave == QLatin1String("mobile"))
        return QStringLiteral("Celular");
    if (chave == QLatin1String("box"))
        return QStringLiteral("BOX");
    return QStringLiteral("Terminal");
}

// The badge of one channel: the known levels in their tones; a word the
// client does not know in the muted tone, named as it came.
Selo* seloDoCanal(const us::Acesso& acesso, const us::Canal& canal)
{
    bool desconhecida = false;
    const QString palavra = us::palavraDesconhecida(acesso, canal.chave, &desconhecida);
    if (desconhecida) {
        auto* selo = new Selo(textoDoSelo(canal.chave), Selo::Fraco);
        definirDicaSimples(selo, QStringLiteral("%1: %2").arg(canal.rotulo, palavra));
        return selo;
    }
    Selo::Tom tom = Selo::Ok;
    QString explicacao = QStringLiteral("entra e mexe");
    switch (us::nivelDoCanal(acesso, canal.chave)) {
    case us::Nivel::Leitura:
        tom = Selo::Atencao;
        explicacao = QStringLiteral("entra, mas só vê");
        break;
    case us::Nivel::Nenhum:
        tom = Selo::Fraco;
        explicacao = QStringLiteral("não entra por aqui");
        break;
    case us::Nivel::Total: break;
    }
    auto* selo = new Selo(textoDoSelo(canal.chave), tom);
    selo->setToolTip(QStringLiteral("%1: %2").arg(canal.rotulo, explicacao));
    return selo;
}

} // namespace

TelaUsuarios::TelaUsuarios(QWidget* pai) : Tela(QStringLiteral("usuarios"), QStringLiteral("Usuários"), pai)
{
    montar();
}

void TelaUsuarios::montar()
{
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    auto* painel = new PainelCyber(QStringLiteral("USUARIOS_DO_EQUIPAMENTO"), this);
    raiz->addWidget(painel);

    auto* conteudo = new QWidget(painel);
    auto* coluna = new QVBoxLayout(conteudo);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(10);

    auto* botoes = new QHBoxLayout();
    botoes->setSpacing(8);
    botoes->addStretch(1);
    auto* atualizar = new BotaoCyber(QStringLiteral("Atualizar"), BotaoCyber::Neutra, conteudo);
    atualizar->setObjectName(QStringLiteral("atualizar"));
    atualizar->setToolTip(QStringLiteral("Recarregar do equipamento"));
    connect(atualizar, &BotaoCyber::clicked, this, &TelaUsuarios::carregar);
    botoes->addWidget(atualizar);
    botaoNovaConta = new BotaoCyber(QStringLiteral("NOVA CONTA"), BotaoCyber::Primaria, conteudo);
    connect(botaoNovaConta, &BotaoCyber::clicked, this, &TelaUsuarios::abrirNovaConta);
    botoes->addWidget(botaoNovaConta);
    coluna->addLayout(botoes);

    for (const QString& texto :
         {QStringLiteral("Contas com que as pessoas entram no painel deste equipamento — funcionam mesmo quando o "
                         "cadastro central está fora de alcance."),
          QStringLiteral("Elas não têm acesso por linha de comando: servem só para o Zuna.")}) {
        auto* r = new Rotulo(texto, 12, Rotulo::Fraco, conteudo);
        r->definirQuebraDeLinha(true);
        coluna->addWidget(r);
    }

    avisoSomenteLeitura =
        new Rotulo(QStringLiteral("Sua sessão é somente leitura: dá para ver as contas, mas não alterar."), 12,
                   Rotulo::Atencao, conteudo);
    avisoSomenteLeitura->definirNegrito(true);
    avisoSomenteLeitura->definirQuebraDeLinha(true);
    avisoSomenteLeitura->hide();
    coluna->addWidget(avisoSomenteLeitura);

    situacao = linhaDeAviso();
    coluna->addWidget(situacao);

    tabela = new TabelaDeWidgets(conteudo);
    tabela->setColumnCount(NumColunasDeContas);
    tabela->setHorizontalHeaderLabels({QStringLiteral("USUÁRIO"), QStringLiteral("NOME"), QStringLiteral("SITUAÇÃO"),
                                       QStringLiteral("PAINEL"), QStringLiteral("ARQUIVOS"),
                                       QStringLiteral("ONDE ENTRA"), QStringLiteral("AÇÕES")});
    tabela->verticalHeader()->setDefaultSectionSize(34);
    QHeaderView* cabecalho = tabela->horizontalHeader();
    cabecalho->setStretchLastSection(false);
    for (int c = 0; c < 7; ++c)
        cabecalho->setSectionResizeMode(c, c == 1 ? QHeaderView::Stretch : QHeaderView::ResizeToContents);
    // Column widths from the rows in view and a few around them: measuring
    // all the rows' widgets again after every slice of them stalls a long table.
    cabecalho->setResizeContentsPrecision(TabelaDeWidgets::kLinhasDeUmaVez);
    tabela->definirMensagemVazia(QStringLiteral("Nenhuma conta neste equipamento."));
    coluna->addWidget(tabela, 1);

    avisoDeLimite = new LinhaDeAviso(conteudo);
    avisoDeLimite->guardarEspaco();
    coluna->addWidget(avisoDeLimite);

    for (const QString& texto :
         {QStringLiteral("ONDE ENTRA é a permissão por programa (painel web, celular, Zuna BOX, Terminal). Vale no "
                         "próximo login de cada um."),
          QStringLiteral("BLOQUEAR suspende a conta sem apagar nada — a senha continua lá e basta liberar para "
                         "voltar.")}) {
        auto* r = new Rotulo(texto, 11, Rotulo::Fraco, conteudo);
        r->definirQuebraDeLinha(true);
        coluna->addWidget(r);
    }

    painel->definirConteudo(conteudo);
}

void TelaUsuarios::aoEntrar()
{
    situacao->limpar();
    const bool podeAlterar = Tela::podeAlterar();
    avisoSomenteLeitura->setVisible(!podeAlterar);
    botaoNovaConta->setEnabled(podeAlterar);
    carregar();
}

void TelaUsuarios::carregar()
{
    if (carregando)
        return;
    carregando = true;
    us::pedirLista(this, [this](bool ok, const us::Lista& recebida, const QString& erro) {
        carregando = false;
        if (!ok) {
            situacao->mostrar(erro, Rotulo::Perigo);
            return;
        }
        lista = recebida;
        preencherTabela();
    });
}

void TelaUsuarios::preencherTabela()
{
    // Rows only for the accounts the table keeps: a list of thousands costs nothing more.
    const qsizetype mostradas = qMin<qsizetype>(lista.contas.size(), kMaximoDeLinhas);
    QList<LinhaDaTabelaDeWidgets> linhas;
    linhas.reserve(mostradas);
    for (qsizetype i = 0; i < mostradas; ++i) {
        const us::Conta& c = lista.contas.at(i);
        linhas.append(LinhaDaTabelaDeWidgets{{c.usuario, c.nome.isEmpty() ? c.usuario : c.nome}, {}, {}, {}});
    }
    tabela->preencherEmLote(linhas, kMaximoDeLinhas);
    const int deFora = int(lista.contas.size() - mostradas);
    // Each row carries a dozen widgets: built a slice at a time. Each row's
    // account is copied now, so a later read cannot change what a row acts on.
    const QList<us::Conta> contas = lista.contas.mid(0, tabela->rowCount());
    tabela->montarWidgetsDasLinhas([this, contas](int i) {
        if (i < contas.size())
            preencherLinha(i, contas.at(i));
    });
    if (deFora > 0)
        avisoDeLimite->mostrar(
            QStringLiteral("+%1 contas além das %2 mostradas na tabela.").arg(deFora).arg(kMaximoDeLinhas),
            Rotulo::Atencao);
    else
        avisoDeLimite->limpar();
}

void TelaUsuarios::preencherLinha(int linha, const us::Conta& conta)
{
    const bool podeAlterar = Tela::podeAlterar();
    const QString usuario = conta.usuario;

    // SITUAÇÃO
    QList<QWidget*> selos;
    if (conta.bloqueado)
        selos << new Selo(QStringLiteral("BLOQUEADA"), Selo::Perigo);
    else if (conta.semSenha)
        selos << new Selo(QStringLiteral("SEM SENHA"), Selo::Atencao);
    else
        selos << new Selo(QStringLiteral("ATIVA"), Selo::Ok);
    if (conta.protegida)
        selos << new Selo(QStringLiteral("DO SISTEMA"), Selo::Atencao);
    if (ehMinhaConta(usuario))
        selos << new Selo(QStringLiteral("VOCÊ"), Selo::Ciano);
    tabela->setCellWidget(linha, ColSelos, celulaDeAcoes(selos));

    // ARQUIVOS
    Rotulo* arquivos = nullptr;
    if (conta.samba) {
        arquivos = new Rotulo(QStringLiteral("✓"), 12, Rotulo::Ok);
        arquivos->setToolTip(QStringLiteral("Tem acesso ao compartilhamento"));
    } else {
        arquivos = rotuloFraco(QStringLiteral("—"));
    }
    tabela->setCellWidget(linha, ColArquivos, celulaDeAcoes({arquivos}, AlinhamentoDaCelula::Centro));

    // PAINEL and ONDE ENTRA
    QWidget* painel = nullptr;
    QList<QWidget*> ondeEntra;
    if (conta.sempre) {
        painel = rotuloFraco(QStringLiteral("sempre"));
        ondeEntra << rotuloFraco(QStringLiteral("todos (é o dono)"));
    } else if (conta.protegida) {
        painel = rotuloFraco(QStringLiteral("—"));
        ondeEntra << rotuloFraco(QStringLiteral("—"));
    } else {
        auto* caixa = new QCheckBox();
        caixa->setStyleSheet(Tema::instancia()->estiloCaixaDeSelecao());
        caixa->setChecked(conta.painel);
        caixa->setEnabled(podeAlterar);
        caixa->setToolTip(podeAlterar ? QStringLiteral("Pode entrar no painel") : dominio::kSomenteLeitura);
        connect(caixa, &QCheckBox::clicked, this, [this, caixa, usuario](bool marcada) {
            // The table keeps showing the stored state until the reload.
            caixa->setChecked(!marcada);
            alternarPainel(usuario, marcada);
        });
        painel = caixa;
        if (conta.painel) {
            for (const us::Canal& canal : us::canais())
                ondeEntra << seloDoCanal(conta.acesso, canal);
        } else {
            auto* desligado = new Selo(QStringLiteral("não entra (painel desligado)"), Selo::Perigo);
            desligado->setToolTip(QStringLiteral("Ligue o acesso na coluna PAINEL para estas permissões valerem"));
            ondeEntra << desligado;
        }
        BotaoCyber* alterar = botaoPequeno(conta.painel ? QStringLiteral("alterar") : QStringLiteral("ver"),
                                           BotaoCyber::Neutra, podeAlterar);
        connect(alterar, &BotaoCyber::clicked, this, [this, usuario] { abrirAcesso(usuario); });
        ondeEntra << alterar;
    }
    tabela->setCellWidget(linha, ColPainel, celulaDeAcoes({painel}, AlinhamentoDaCelula::Centro));
    tabela->setCellWidget(linha, ColOndeEntra, celulaDeAcoes(ondeEntra));

    // AÇÕES
    QList<QWidget*> acoes;
    if (conta.protegida && !conta.sempre) {
        acoes << rotuloFraco(QStringLiteral("conta do Zuna"));
    } else {
        BotaoCyber* senha = botaoPequeno(QStringLiteral("Senha"), BotaoCyber::Neutra, podeAlterar);
        connect(senha, &BotaoCyber::clicked, this, [this, usuario] { abrirTrocaDeSenha(usuario); });
        acoes << senha;
        if (!conta.protegida) {
            const QString nome = conta.nome;
            const bool bloquear = !conta.bloqueado;
            BotaoCyber* botaoNome = botaoPequeno(QStringLiteral("Nome"), BotaoCyber::Neutra, podeAlterar);
            connect(botaoNome, &BotaoCyber::clicked, this, [this, usuario, nome] { abrirNome(usuario, nome); });
            BotaoCyber* bloqueio = botaoPequeno(bloquear ? QStringLiteral("Bloquear") : QStringLiteral("Liberar"),
                                                BotaoCyber::Atencao, podeAlterar);
            connect(bloqueio, &BotaoCyber::clicked, this,
                    [this, usuario, bloquear] { confirmarBloqueio(usuario, bloquear); });
            BotaoCyber* remover = botaoPequeno(QStringLiteral("Remover"), BotaoCyber::Perigo, podeAlterar);
            connect(remover, &BotaoCyber::clicked, this, [this, usuario] { confirmarRemocao(usuario); });
            acoes << botaoNome << bloqueio << remover;
        }
    }
    tabela->setCellWidget(linha, ColAcoes, celulaDeAcoes(acoes, AlinhamentoDaCelula::Direita));
}

bool TelaUsuarios::ehMinhaConta(const QString& usuario) const
{
    const QString minha = Sessao::instancia()->usuario();
    return !minha.isEmpty() && minha == usuario;
}

void TelaUsuarios::abrirNovaConta()
{
    if (recusarSeSomenteLeitura(QStringLiteral("Sem permissão para criar contas.")))
        return;
    const bool comCompartilhamento = lista.sambaDisponivel;

    Dialogo d(QStringLiteral("Nova conta do equipamento"), this);
    CampoCyber* usuario = d.acrescentarCampo(QStringLiteral("usuário (ex: joana)"), false);
    CampoCyber* nome = d.acrescentarCampo(QStringLiteral("nome de exibição (opcional)"), false);
    CampoCyber* senha = d.acrescentarCampo(QStringLiteral("senha (mínimo 6)"), true);
    CampoCyber* repetir = d.acrescentarCampo(QStringLiteral("repita a senha"), true);
    QCheckBox* painel = d.acrescentarCaixa(QStringLiteral("Pode entrar no painel do Zuna"), true);
    QCheckBox* samba = comCompartilhamento
        ? d.acrescentarCaixa(QStringLiteral("Também liberar no compartilhamento de arquivos"), false)
        : nullptr;
    d.definirConferencia([=] {
        QString erro = us::validarUsuario(usuario->text().trimmed());
        if (erro.isEmpty())
            erro = us::validarNome(nome->text().trimmed());
        if (erro.isEmpty())
            erro = us::validarSenha(senha->text(), repetir->text());
        return erro;
    });
    d.definirBotoes(QStringLiteral("Criar conta"), BotaoCyber::Primaria, QStringLiteral("Cancelar"));
    if (d.exec() != QDialog::Accepted || !comecarOrdem(QStringLiteral("nova-conta"), botaoNovaConta))
        return;

    us::NovaConta nova;
    nova.usuario = usuario->text().trimmed();
    nova.nome = nome->text().trimmed();
    nova.senha = senha->text();
    nova.painel = painel->isChecked();
    nova.samba = samba && samba->isChecked();
    us::criar(this, nova, concluirOrdem(QStringLiteral("nova-conta")));
}

void TelaUsuarios::abrirTrocaDeSenha(const QString& usuario)
{
    if (recusarSeSomenteLeitura(kSemPermissao))
        return;
    Dialogo d(QStringLiteral("Trocar a senha de %1").arg(usuario), this);
    if (ehMinhaConta(usuario))
        d.acrescentarTexto(QStringLiteral("Esta é a <b>sua</b> conta: a senha nova passa a valer no próximo login."),
                           Rotulo::Atencao);
    CampoCyber* senha = d.acrescentarCampo(QStringLiteral("senha nova (mínimo 6)"), true);
    CampoCyber* repetir = d.acrescentarCampo(QStringLiteral("repita a senha"), true);
    d.definirConferencia([=] { return us::validarSenha(senha->text(), repetir->text()); });
    d.definirBotoes(QStringLiteral("Trocar senha"), BotaoCyber::Primaria, QStringLiteral("Cancelar"));
    if (d.exec() != QDialog::Accepted)
        return;
    us::trocarSenha(this, usuario, senha->text(), concluirAlteracao());
}

void TelaUsuarios::abrirNome(const QString& usuario, const QString& nome)
{
    if (recusarSeSomenteLeitura(kSemPermissao))
        return;
    Dialogo d(QStringLiteral("Nome de %1").arg(usuario), this);
    CampoCyber* campo = d.acrescentarCampo(QStringLiteral("como aparece nas telas"), false);
    campo->setText(nome);
    d.definirConferencia([=] { return us::validarNome(campo->text().trimmed()); });
    d.definirBotoes(QStringLiteral("Salvar"), BotaoCyber::Primaria, QStringLiteral("Cancelar"));
    // Untouched, the name stays exactly as stored (spaces and all): nothing is sent.
    if (d.exec() != QDialog::Accepted || campo->text() == nome)
        return;
    us::editar(this, usuario, campo->text().trimmed(), concluirAlteracao());
}

void TelaUsuarios::abrirAcesso(const QString& usuario)
{
    if (recusarSeSomenteLeitura(kSemPermissao))
        return;
    const us::Conta* achada = nullptr;
    for (const us::Conta& c : lista.contas)
        if (c.usuario == usuario) {
            achada = &c;
            break;
        }
    if (!achada) {
        situacao->mostrar(QStringLiteral("Recarregue a lista e tente de novo."), Rotulo::Perigo);
        return;
    }
    // A copy: reloads may replace the list while the dialog is open.
    const us::Conta conta = *achada;

    Dialogo d(QStringLiteral("Onde %1 pode entrar").arg(usuario), this);
    if (!conta.painel && !conta.sempre)
        d.acrescentarTexto(QStringLiteral("Esta conta está com o <b>acesso ao painel desligado</b> — ela não entra em "
                                          "nenhum programa, independente do que estiver aqui. Ligue na coluna "
                                          "<b>PAINEL</b> da tabela."),
                           Rotulo::Perigo);
    d.acrescentarTexto(
        QStringLiteral("Vale no próximo login de cada programa — quem já está dentro continua até sair."),
        Rotulo::Fraco);
    QList<QComboBox*> seletores;
    for (const us::Canal& canal : us::canais()) {
        // A word the appliance wrote that is none of these stays as the kit's "(atual)" item.
        const QList<std::pair<QString, QString>> opcoes{{QStringLiteral("total"), QStringLiteral("entra e mexe")},
                                                        {QStringLiteral("leitura"), QStringLiteral("entra, só vê")},
                                                        {QStringLiteral("nenhum"), QStringLiteral("não entra")}};
        seletores << d.acrescentarSeletor(canal.rotulo, opcoes, us::palavraDoCanal(conta.acesso, canal.chave));
    }
    d.definirConferencia([seletores] {
        for (QComboBox* s : seletores)
            if (s->currentData().toString() != QLatin1String("nenhum"))
                return QString();
        return QStringLiteral("Assim a conta não entra em lugar nenhum. Libere ao menos um.");
    });
    d.definirBotoes(QStringLiteral("Salvar"), BotaoCyber::Primaria, QStringLiteral("Cancelar"));
    if (d.exec() != QDialog::Accepted)
        return;

    us::Acesso novo;
    for (int i = 0; i < us::canais().size(); ++i)
        us::definirPalavraDoCanal(novo, us::canais().at(i).chave, seletores.at(i)->currentData().toString());
    if (us::mesmoAcesso(novo, conta.acesso))
        return;
    us::definirAcesso(this, usuario, novo, concluirAlteracao());
}

void TelaUsuarios::confirmarBloqueio(const QString& usuario, bool bloquear)
{
    if (recusarSeSomenteLeitura(kSemPermissao))
        return;
    Dialogo d(bloquear ? QStringLiteral("Bloquear %1?").arg(usuario) : QStringLiteral("Liberar %1?").arg(usuario),
              this);
    d.acrescentarTexto(bloquear ? QStringLiteral("A conta para de entrar no painel. <b>Nada é apagado</b> — a senha "
                                                 "continua lá e basta liberar para voltar.")
                                : QStringLiteral("A conta volta a entrar com a senha que já tinha."),
                       Rotulo::Texto);
    if (bloquear && ehMinhaConta(usuario)) {
        d.acrescentarTexto(QStringLiteral("<b>Esta é a conta com que você está no painel agora.</b>"), Rotulo::Perigo);
        d.acrescentarTexto(QStringLiteral("Você continua nesta sessão, mas <b>não conseguirá entrar de novo</b>. Para "
                                          "voltar, precisará do <b>root</b>, de outra conta liberada ou do <b>Zuna "
                                          "Terminal</b>."),
                           Rotulo::Atencao);
        d.exigirDigitar(QStringLiteral("BLOQUEAR"));
    }
    d.definirBotoes(bloquear ? QStringLiteral("Bloquear") : QStringLiteral("Liberar"),
                    bloquear ? BotaoCyber::Atencao : BotaoCyber::Primaria, QStringLiteral("Cancelar"));
    if (d.exec() != QDialog::Accepted)
        return;
    us::definirBloqueio(this, usuario, bloquear, concluirAlteracao());
}

void TelaUsuarios::confirmarRemocao(const QString& usuario)
{
    if (recusarSeSomenteLeitura(kSemPermissao))
        return;
    const bool minha = ehMinhaConta(usuario);
    Dialogo d(minha ? QStringLiteral("Remover a SUA própria conta?")
                    : QStringLiteral("Remover a conta %1?").arg(usuario),
              this);
    d.acrescentarTexto(QStringLiteral("A conta é apagada do equipamento. <b>Não tem como desfazer</b> — para voltar, é "
                                      "criar de novo."),
                       Rotulo::Perigo);
    if (minha)
        d.acrescentarTexto(
            QStringLiteral("É a conta com que você está no painel agora: você continua nesta sessão, mas "
                           "não entra mais com ela."),
            Rotulo::Perigo);
    d.acrescentarTexto(QStringLiteral("Se a ideia é só suspender por um tempo, use <b>Bloquear</b> — a senha fica "
                                      "guardada."),
                       Rotulo::Fraco);
    d.exigirDigitar(QStringLiteral("REMOVER"));
    d.definirBotoes(QStringLiteral("Remover conta"), BotaoCyber::Perigo, QStringLiteral("Cancelar"));
    if (d.exec() != QDialog::Accepted)
        return;
    us::remover(this, usuario, concluirAlteracao());
}

void TelaUsuarios::alternarPainel(const QString& usuario, bool liberar)
{
    if (recusarSeSomenteLeitura(kSemPermissao))
        return;
    if (!liberar && ehMinhaConta(usuario)) {
        Dialogo d(QStringLiteral("Tirar o SEU próprio acesso?"), this);
        d.acrescentarTexto(
            QStringLiteral("Você continua nesta sessão, mas <b>não conseguirá entrar de novo</b> com esta "
                           "conta."),
            Rotulo::Perigo);
        d.exigirDigitar(QStringLiteral("REMOVER"));
        d.definirBotoes(QStringLiteral("Remover mesmo assim"), BotaoCyber::Perigo, QStringLiteral("Cancelar"));
        if (d.exec() != QDialog::Accepted)
            return;
    }
    us::definirPainel(this, usuario, liberar, concluirAlteracao());
}

} // namespace zuna
