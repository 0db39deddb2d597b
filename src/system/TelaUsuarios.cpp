#include "system/TelaUsuarios.h"

#include "core/Formatos.h"
#include "core/Sessao.h"
#include "shell/Acessibilidade.h"
#include "shell/BotaoCyber.h"
#include "shell/CampoCyber.h"
#include "shell/ConferenciaDoEditor.h"
#include "shell/DerivadoPorLinha.h"
#include "shell/Dialogo.h"
#include "shell/Foco.h"
#include "shell/LeituraDaTabela.h"
#include "shell/LinhaDeAviso.h"
#include "shell/PainelCyber.h"
#include "shell/Rotulo.h"
#include "shell/Selo.h"
#include "shell/TabelaCyber.h"
#include "shell/TabelaEmLote.h"
#include "shell/Tema.h"
#include "shell/TextoSeguro.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include <utility>

namespace zuna {

namespace us = dominio::usuarios;

namespace {

const QString kSemPermissao = QStringLiteral("Sem permissão.");
// The icon of a row's "where it enters" action: it opens the dialog that
// changes where the account enters.
const QString kChaveDoAcesso = QStringLiteral("editar");

// Columns of the accounts table.
enum ColunaDeContas { ColConta, ColNome, ColSelos, ColPainel, ColArquivos, ColOndeEntra, ColAcoes, NumColunasDeContas };

// A row's note where a button would be ("conta do Zuna", "sempre"): an
// action column shows actions only, so the note is a button that does nothing.
AcaoDaLinha notaDaLinha(const QString& texto, const QString& dica)
{
    AcaoDaLinha a;
    a.forma = AcaoDaLinha::Forma::Texto;
    a.chave = texto;
    a.texto = texto;
    a.variante = BotaoCyber::Neutra;
    a.habilitada = false;
    a.dica = dica;
    return a;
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
SeloDaCelula seloDoCanal(const us::Acesso& acesso, const us::Canal& canal)
{
    bool desconhecida = false;
    const QString palavra = us::palavraDesconhecida(acesso, canal.chave, &desconhecida);
    if (desconhecida)
        return {textoDoSelo(canal.chave), Selo::Fraco, QStringLiteral("%1: %2").arg(canal.rotulo, palavra)};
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
    return {textoDoSelo(canal.chave), tom, QStringLiteral("%1: %2").arg(canal.rotulo, explicacao)};
}

// The table's badges are compact: with two switch columns, the row's
// actions and up to four badges per program beside them, the names keep a
// readable width in a 1280×720 window.
QList<SeloDaCelula> compactos(QList<SeloDaCelula> selos)
{
    for (SeloDaCelula& s : selos)
        s.compacto = true;
    return selos;
}

// The texts of one account's row (the painted columns stay empty).
LinhaDaTabela linhaDaConta(const us::Conta& c)
{
    LinhaDaTabela l;
    l.textos = QStringList(NumColunasDeContas);
    l.textos[ColConta] = c.usuario;
    l.textos[ColNome] = c.nome.isEmpty() ? c.usuario : c.nome;
    l.textos[ColArquivos] = c.samba ? QStringLiteral("✓") : QStringLiteral("—");
    l.definirTom(ColArquivos, c.samba ? Rotulo::Ok : Rotulo::Fraco);
    if (c.samba) {
        l.dicas = QStringList(NumColunasDeContas);
        l.dicas[ColArquivos] = QStringLiteral("Tem acesso ao compartilhamento");
    }
    if (c.sempre)
        l.textos[ColOndeEntra] = QStringLiteral("todos (é o dono)");
    else if (c.protegida)
        l.textos[ColOndeEntra] = QStringLiteral("—");
    if (c.sempre || c.protegida)
        l.definirTom(ColOndeEntra, Rotulo::Fraco);
    return l;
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
    connect(botaoNovaConta, &BotaoCyber::clicked, this, [this] { abrirNovaConta(); });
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

    tabela = new TabelaCyber(conteudo);
    tabelaEmLote::formatar(tabela,
                           {QStringLiteral("USUÁRIO"), QStringLiteral("NOME"), QStringLiteral("SITUAÇÃO"),
                            QStringLiteral("PAINEL"), QStringLiteral("ARQUIVOS"), QStringLiteral("ONDE ENTRA"),
                            QStringLiteral("AÇÕES")},
                           ColNome, 34);
    tabela->definirColunaDoNome(ColConta);
    tabela->definirTipoDaColuna(ColNome, TipoDeColuna::Comentario);
    tabela->definirMensagemVazia(QStringLiteral("Nenhuma conta neste equipamento."));
    // Read again on each entry: a long list is let go while the screen is
    // left, with the accounts kept beside it; a read still on its way then
    // shows nothing (the next entry reads again).
    tabelaEmLote::soltarAoSair(tabela, this, geracao, contasMostradas, [this] {
        carregando = false;
        tabelaEmLote::soltarEmSegundoPlano(std::exchange(lista.contas, {}));
    });
    coluna->addWidget(tabela, 1);
    resumo = new Rotulo(QString(), 11, Rotulo::Atencao, conteudo);
    resumo->definirQuebraDeLinha(true);
    coluna->addWidget(resumo);
    tabela->definirResumo(resumo, [this](int) {
        return dominio::textoDeIlegiveis(lista.ilegiveis, QStringLiteral("conta"), QStringLiteral("contas"), true);
    });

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
    // (The frame empties the notice line on entering, of all but an outcome
    // the user has not seen yet.)
    const bool podeAlterar = Tela::podeAlterar();
    avisoSomenteLeitura->setVisible(!podeAlterar);
    foco::definirDisponivel(botaoNovaConta, podeAlterar);
    carregar();
}

void TelaUsuarios::carregar()
{
    if (carregando)
        return;
    carregando = true;
    const int esta = geracao;
    us::pedirLista(
        this,
        leituraDaTabela::dizerFalha(tabela, [this, esta](bool ok, const us::Lista& recebida, const QString& erro) {
            if (esta != geracao)
                return; // the list was let go meanwhile
            if (!ok) {
                carregando = false;
                mostrarErroDeLeitura(erro);
                return;
            }
            lista = recebida;
            // The rows are built on a pool thread; the load ends when they show.
            const QList<us::Conta> contas = recebida.contas;
            tabelaEmLote::montarEmSegundoPlano<QList<LinhaDaTabela>>(
                this,
                [contas] {
                    QList<LinhaDaTabela> linhas;
                    linhas.reserve(contas.size());
                    for (const us::Conta& c : contas)
                        linhas.append(linhaDaConta(c));
                    return linhas;
                },
                [this, esta, contas](QList<LinhaDaTabela>& linhas) {
                    if (esta != geracao)
                        return;
                    carregando = false;
                    preencherTabela(contas, linhas);
                });
        }));
}

void TelaUsuarios::preencherTabela(const QList<us::Conta>& contas, QList<LinhaDaTabela>& linhas)
{
    const bool podeAlterar = Tela::podeAlterar();
    const QString minha = Sessao::instancia()->usuario();
    // Each row acts on the account copied now, so a later read cannot change
    // what a row acts on; the list replaced is freed on a pool thread once
    // the old actions are gone.
    QList<us::Conta> velhas = std::exchange(contasMostradas, contas);
    tabela->definirChaveDaLinha([contas](int linha) { return contas.value(linha).usuario; });
    tabela->definirSelos(ColSelos, [contas, minha](int linha) -> QList<SeloDaCelula> {
        if (linha < 0 || linha >= contas.size())
            return {};
        const us::Conta& c = contas.at(linha);
        QList<SeloDaCelula> selos;
        if (c.bloqueado)
            selos << SeloDaCelula{QStringLiteral("BLOQUEADA"), Selo::Perigo, QString()};
        else if (c.semSenha)
            selos << SeloDaCelula{QStringLiteral("SEM SENHA"), Selo::Atencao, QString()};
        else
            selos << SeloDaCelula{QStringLiteral("ATIVA"), Selo::Ok, QString()};
        if (c.protegida)
            selos << SeloDaCelula{QStringLiteral("DO SISTEMA"), Selo::Atencao, QString()};
        if (!minha.isEmpty() && minha == c.usuario)
            selos << SeloDaCelula{QStringLiteral("VOCÊ"), Selo::Ciano, QString()};
        return compactos(selos);
    });
    // Where each account enters, in badges made once for this fill from the
    // words the appliance keeps (an unknown one is quoted in its hint).
    const DerivadoPorLinha<QList<SeloDaCelula>> ondeEntra(contas.size(), [contas](int linha) -> QList<SeloDaCelula> {
        const us::Conta& c = contas.at(linha);
        if (c.sempre || c.protegida)
            return {};
        if (!c.painel)
            return compactos({SeloDaCelula{QStringLiteral("não entra (painel desligado)"), Selo::Perigo,
                                           QStringLiteral("Ligue o acesso na coluna PAINEL para estas permissões "
                                                          "valerem")}});
        QList<SeloDaCelula> selos;
        for (const us::Canal& canal : us::canais())
            selos << seloDoCanal(c.acesso, canal);
        return compactos(selos);
    });
    tabela->definirSelos(ColOndeEntra, [ondeEntra](int linha) { return ondeEntra(linha); });
    tabela->definirAcoes(ColPainel, [this, contas, podeAlterar](int linha) -> QList<AcaoDaLinha> {
        if (linha < 0 || linha >= contas.size())
            return {};
        const us::Conta& c = contas.at(linha);
        if (c.sempre)
            return {notaDaLinha(QStringLiteral("sempre"), QStringLiteral("É o dono: entra sempre no painel."))};
        if (c.protegida)
            return {};
        const QString usuario = c.usuario;
        // The box keeps showing the stored state until the reload.
        AcaoDaLinha caixa = AcaoDaLinha::caixa(c.painel, QStringLiteral("Pode entrar no painel"), podeAlterar,
                                               [this, usuario](bool marcada) { alternarPainel(usuario, marcada); });
        // Where the account enters (its badges are in ONDE ENTRA), beside
        // the panel switch that gates it, in room the column's title already
        // takes: a pencil that says what it changes, in the row (its tooltip
        // and accessible name) and in the row's menu. The same editable
        // dialog whether the panel access is on or off.
        // While the panel access is off the dialog is where to look: the
        // icon that sees, not the pencil.
        AcaoDaLinha acesso = AcaoDaLinha::icone(c.painel ? kChaveDoAcesso : QStringLiteral("detalhes"), QString(),
                                                podeAlterar, [this, usuario] { abrirAcesso(usuario); });
        // The login as words show it (bounded): the row's actions are asked
        // for at every repaint.
        const QString quem = textoComPontas(usuario, kLetrasMostradas);
        acesso.texto = c.painel ? QStringLiteral("Alterar onde %1 entra").arg(quem)
                                : QStringLiteral("Ver onde %1 entra").arg(quem);
        // The menu entry says the same, also while unavailable.
        acesso.oQueFaz = acesso.texto;
        acesso.dica = podeAlterar ? acesso.texto : recusaSomenteLeitura(acesso.texto);
        acesso.principal = true;
        return {caixa, acesso};
    });
    tabela->definirAcoes(ColAcoes, [this, contas, podeAlterar](int linha) -> QList<AcaoDaLinha> {
        if (linha < 0 || linha >= contas.size())
            return {};
        const us::Conta& c = contas.at(linha);
        if (c.protegida && !c.sempre)
            return {notaDaLinha(QStringLiteral("conta do Zuna"),
                                QStringLiteral("Conta do próprio Zuna: não se altera por aqui."))};
        const QString usuario = c.usuario;
        QList<AcaoDaLinha> acoes;
        acoes << AcaoDaLinha::botao(QStringLiteral("Senha"), BotaoCyber::Neutra, podeAlterar,
                                    [this, usuario] { abrirTrocaDeSenha(usuario); });
        if (!c.protegida) {
            const QString nome = c.nome;
            const bool bloquear = !c.bloqueado;
            acoes << AcaoDaLinha::botao(QStringLiteral("Nome"), BotaoCyber::Neutra, podeAlterar,
                                        [this, usuario, nome] { abrirNome(usuario, nome); })
                  << AcaoDaLinha::botao(bloquear ? QStringLiteral("Bloquear") : QStringLiteral("Liberar"),
                                        BotaoCyber::Atencao, podeAlterar,
                                        [this, usuario, bloquear] { confirmarBloqueio(usuario, bloquear); })
                  // The kit's icon, as on the other account lists: the room
                  // of a fourth word is what the names need at 1280×720 to
                  // keep a part that reads.
                  << AcaoDaLinha::icone(QStringLiteral("remover"), QStringLiteral("esta conta"), podeAlterar,
                                        [this, usuario] { confirmarRemocao(usuario); });
        }
        return acoes;
    });
    tabelaEmLote::preencher(tabela, std::move(linhas), ColNome);
    tabelaEmLote::soltarEmSegundoPlano(std::move(velhas));
}

bool TelaUsuarios::ehMinhaConta(const QString& usuario) const
{
    const QString minha = Sessao::instancia()->usuario();
    return !minha.isEmpty() && minha == usuario;
}

void TelaUsuarios::abrirNovaConta(const avisoNoCampo::EdicaoRecusada& recusada)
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
    avisoNoCampo::reabrirDialogo(
        d, {{QStringLiteral("usuario"), usuario}, {QStringLiteral("nome"), nome}, {QStringLiteral("senha"), senha}},
        recusada);
    d.definirConferencia([=] {
        QString erro = us::validarUsuario(usuario->valor().trimmed());
        if (erro.isEmpty())
            erro = us::validarNome(nome->valor().trimmed());
        if (erro.isEmpty())
            erro = us::validarSenha(senha->valor(), repetir->valor());
        return erro;
    });
    d.definirBotoes(QStringLiteral("Criar conta"), BotaoCyber::Primaria, QStringLiteral("Cancelar"));
    const QString chave = QStringLiteral("nova-conta");
    if (d.exec() != QDialog::Accepted || !comecarOrdem(chave, botaoNovaConta))
        return;
    const Dialogo::Digitacao digitada = d.digitacao();

    us::NovaConta nova;
    nova.usuario = usuario->valor().trimmed();
    nova.nome = nome->valor().trimmed();
    nova.senha = senha->valor();
    nova.painel = painel->isChecked();
    nova.samba = samba && samba->isChecked();
    const auto reabrir = [this, digitada](const dominio::ResultadoDeAlteracao& r) { abrirNovaConta({digitada, r}); };
    // A create whose answer never came is looked for in the accounts by its login, as typed.
    const Tela::ConferenciaDoEditor conferir = conferenciaPorLeitura<us::Lista>(
        us::pedirLista, [nova](const us::Lista& l) { return us::criadaNaLista(l.contas, nova); });
    enviarDoEditor(
        recusada, conferir,
        [this, nova, reabrir, chave, conferir] { us::criar(this, nova, concluirEditor(reabrir, {}, chave, conferir)); },
        reabrir, chave);
}

void TelaUsuarios::abrirTrocaDeSenha(const QString& usuario, const avisoNoCampo::EdicaoRecusada& recusada)
{
    if (recusarSeSomenteLeitura(kSemPermissao))
        return;
    Dialogo d(QStringLiteral("Trocar a senha de %1").arg(usuario), this);
    if (ehMinhaConta(usuario))
        d.acrescentarTexto(QStringLiteral("Esta é a <b>sua</b> conta: a senha nova passa a valer no próximo login."),
                           Rotulo::Atencao);
    CampoCyber* senha = d.acrescentarCampo(QStringLiteral("senha nova (mínimo 6)"), true);
    CampoCyber* repetir = d.acrescentarCampo(QStringLiteral("repita a senha"), true);
    avisoNoCampo::reabrirDialogo(d, {{QStringLiteral("senha"), senha}}, recusada);
    d.definirConferencia([=] { return us::validarSenha(senha->valor(), repetir->valor()); });
    d.definirBotoes(QStringLiteral("Trocar senha"), BotaoCyber::Primaria, QStringLiteral("Cancelar"));
    if (d.exec() != QDialog::Accepted)
        return;
    us::trocarSenha(this, usuario, senha->valor(),
                    concluirEditor([this, usuario](const dominio::ResultadoDeAlteracao& r) {
                        abrirTrocaDeSenha(usuario, {{}, r});
                    }));
}

void TelaUsuarios::abrirNome(const QString& usuario, const QString& nome, const avisoNoCampo::EdicaoRecusada& recusada)
{
    if (recusarSeSomenteLeitura(kSemPermissao))
        return;
    Dialogo d(QStringLiteral("Nome de %1").arg(usuario), this);
    CampoCyber* campo = d.acrescentarCampo(QStringLiteral("como aparece nas telas"), false);
    campo->definirValor(nome);
    avisoNoCampo::reabrirDialogo(d, {{QStringLiteral("nome"), campo}}, recusada);
    d.definirConferencia([=] { return us::validarNome(campo->valor().trimmed()); });
    d.definirBotoes(QStringLiteral("Salvar"), BotaoCyber::Primaria, QStringLiteral("Cancelar"));
    if (d.exec() != QDialog::Accepted)
        return;
    // Untouched (or typed back), the name stays exactly as stored (spaces and all): nothing is sent.
    if (campo->valor() == nome || campo->valor().trimmed() == nome) {
        mostrarAviso(dominio::kNadaMudou, Rotulo::Ok);
        return;
    }
    const QString novo = campo->valor().trimmed();
    const auto reabrir = [this, usuario, nome, digitada = d.digitacao()](const dominio::ResultadoDeAlteracao& r) {
        abrirNome(usuario, nome, {digitada, r});
    };
    const Tela::ConferenciaDoEditor conferir = conferenciaPorLeitura<us::Lista>(
        us::pedirLista, [usuario, novo](const us::Lista& l) { return us::nomeNaLista(l.contas, usuario, novo); });
    enviarDoEditor(
        recusada, conferir,
        [this, usuario, novo, reabrir, conferir] {
            us::editar(this, usuario, novo, concluirEditor(reabrir, {}, QString(), conferir));
        },
        reabrir);
}

void TelaUsuarios::abrirAcesso(const QString& usuario, const avisoNoCampo::EdicaoRecusada& recusada)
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
        mostrarAviso(QStringLiteral("Recarregue a lista e tente de novo."), Rotulo::Perigo);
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
    avisoNoCampo::reabrirDialogo(d, {}, recusada);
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
    if (us::mesmoAcesso(novo, conta.acesso)) {
        mostrarAviso(dominio::kNadaMudou, Rotulo::Ok);
        return;
    }
    const auto reabrir = [this, usuario, digitada = d.digitacao()](const dominio::ResultadoDeAlteracao& r) {
        abrirAcesso(usuario, {digitada, r});
    };
    const Tela::ConferenciaDoEditor conferir = conferenciaPorLeitura<us::Lista>(
        us::pedirLista, [usuario, novo](const us::Lista& l) { return us::acessoNaLista(l.contas, usuario, novo); });
    enviarDoEditor(
        recusada, conferir,
        [this, usuario, novo, reabrir, conferir] {
            us::definirAcesso(this, usuario, novo, concluirEditor(reabrir, {}, QString(), conferir));
        },
        reabrir);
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
