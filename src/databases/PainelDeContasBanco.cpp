#include "databases/PainelDeContasBanco.h"

#include "core/Formatos.h"
#include "databases/ColunasDeBanco.h"
#include "databases/OrdensDeBanco.h"
#include "shell/BotaoCyber.h"
#include "shell/BotaoDeAcao.h"
#include "shell/CampoCyber.h"
#include "shell/ConferenciaDoEditor.h"
#include "shell/DerivadoPorLinha.h"
#include "shell/Dialogo.h"
#include "shell/LeituraDaTabela.h"
#include "shell/Rotulo.h"
#include "shell/Selo.h"
#include "shell/TabelaCyber.h"
#include "shell/TabelaEmLote.h"
#include "shell/Tela.h"
#include "shell/TextoSeguro.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include <utility>

namespace zuna {

namespace bancos = dominio::bancos;

namespace {

bool entraDeQualquerMaquina(const bancos::Conta& c)
{
    return c.host.contains(QLatin1Char('%'));
}

} // namespace

PainelDeContasBanco::PainelDeContasBanco(bancos::Motor motor, QWidget* pai)
    : PainelDoBanco(pai), motor(motor), nome(bancos::nomeDoServidor(motor))
{
    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 8, 0, 0);
    coluna->setSpacing(8);

    auto* linha = new QHBoxLayout;
    resumoDeContas = new Rotulo(QString(), 11, Rotulo::Fraco, this);
    // One line, cut when the window is narrow: counts never widen it.
    resumoDeContas->definirCorte(true);
    linha->addWidget(resumoDeContas, 1);
    botaoCriarConta = new BotaoCyber(QStringLiteral("CRIAR_CONTA"), BotaoCyber::Primaria, this);
    botaoCriarConta->definirCompacto(true);
    connect(botaoCriarConta, &QAbstractButton::clicked, this, [this] { abrirConta(); });
    linha->addWidget(botaoCriarConta);
    coluna->addLayout(linha);

    auto* nota = new Rotulo(QStringLiteral("Cada conta vale a partir de um lugar: \"localhost\" é só de dentro do "
                                           "equipamento; \"%\" é de qualquer máquina da rede."),
                            11, Rotulo::Fraco, this);
    nota->definirQuebraDeLinha(true);
    notaDeUmaLinhaNoMinimo(nota);
    coluna->addWidget(nota);

    tabelaDeContas = new TabelaCyber(this);
    tabelaDeContas->setColumnCount(NumColunas);
    tabelaDeContas->setHorizontalHeaderLabels(
        {QString(), QStringLiteral("CONTA"), QStringLiteral("ENTRA DE ONDE"), QStringLiteral("AÇÕES")});
    tabelaDeContas->definirTipoDaColuna(ColSelo, TipoDeColuna::Selos);
    tabelaDeContas->definirTipoDaColuna(ColOrigem, TipoDeColuna::Endereco);
    tabelaDeContas->verticalHeader()->setDefaultSectionSize(34);
    tabelaDeContas->definirColunaDoNome(ColConta);
    tabelaDeContas->definirMensagemVazia(QStringLiteral("Nenhuma conta."));
    tabelaDeContas->setMinimumHeight(240);
    coluna->addWidget(tabelaDeContas, 1);
    // The count speaks of the rows shown: none while none are.
    tabelaDeContas->definirResumo(resumoDeContas, [this](int linhas) {
        const QString contagem = contasAbertasMostradas > 0
            ? QStringLiteral("%1 conta(s) — %2 entram de qualquer máquina.").arg(linhas).arg(contasAbertasMostradas)
            : QStringLiteral("%1 conta(s), todas só de dentro do equipamento.").arg(linhas);
        return dominio::contagemComIlegiveis(contagem, ilegiveisMostradas, QStringLiteral("conta"),
                                             QStringLiteral("contas"), true);
    });
    // The engine's page reads the accounts again each time it is shown: a
    // long list goes whole while it is left, and a new account waits for
    // the next read (its name is checked against the list).
    tabelaDeContas->soltarAoSair(TabelaCyber::kListaLonga, TabelaCyber::Soltar::AoDeixarAAba);
    connect(tabelaDeContas, &TabelaCyber::listaSolta, this, [this] {
        ++preenchimentos;
        lidas = false;
        tabelaDeContas->soltarFuncoesDasLinhas();
        tabelaEmLote::soltarEmSegundoPlano(std::exchange(contas, {}));
    });
    connect(this, &PaginaDeAba::ordensMudaram, tabelaDeContas->viewport(), qOverload<>(&QWidget::update));
}

void PainelDeContasBanco::definirFonteDeBases(std::function<QList<bancos::Base>()> fonte, std::function<bool()> lidas,
                                              const TabelaCyber* tabela)
{
    basesDaPagina = std::move(fonte);
    basesProntas = std::move(lidas);
    tabelaDasBases = tabela;
}

QString PainelDeContasBanco::chaveDaConta(const QString& operacao, const bancos::Conta& conta) const
{
    return chaveDeOrdemDeBanco(motor, operacao, QStringLiteral("%1@%2").arg(conta.usuario, conta.host));
}

QString PainelDeContasBanco::textoDaOrigem(const QString& host)
{
    if (host.isEmpty())
        return QStringLiteral("—");
    if (!host.contains(QLatin1Char('%')))
        return host;
    return QStringLiteral("%1  (qualquer máquina)").arg(host);
}

void PainelDeContasBanco::mostrarContas(const QList<bancos::Conta>& lista, qsizetype ilegiveis)
{
    contas = lista;
    lidas = true;
    const bool pode = Tela::podeAlterar();
    liberarSeAltera(botaoCriarConta, pode, QStringLiteral("Criar conta"), QString());

    // Rows from a copy of the list, built off the GUI thread; a fill that a
    // newer one overtook is dropped.
    const quint64 este = ++preenchimentos;
    const QList<bancos::Conta> copia = contas;
    struct Linhas {
        QList<LinhaDaTabela> linhas;
        int abertas = 0;
    };
    tabelaEmLote::montarEmSegundoPlano<Linhas>(
        this,
        [copia] {
            Linhas feitas;
            feitas.linhas.reserve(copia.size());
            const QString dicaDeAberta = QStringLiteral("Qualquer máquina que alcance o equipamento pode tentar entrar "
                                                        "com esta conta.");
            for (const bancos::Conta& c : copia) {
                LinhaDaTabela l;
                l.textos = {QString(), c.usuario, textoDaOrigem(c.host), QString()};
                if (entraDeQualquerMaquina(c)) {
                    ++feitas.abertas;
                    l.definirTom(ColOrigem, Rotulo::Atencao);
                    l.dicas = {QString(), QString(), dicaDeAberta};
                }
                feitas.linhas.append(std::move(l));
            }
            return feitas;
        },
        [this, este, copia, pode, ilegiveis](Linhas& feitas) {
            if (este != preenchimentos)
                return;
            contasAbertasMostradas = feitas.abertas;
            ilegiveisMostradas = ilegiveis;
            preencherTabela(copia, pode, std::move(feitas.linhas));
        });
}

void PainelDeContasBanco::preencherTabela(const QList<bancos::Conta>& lista, bool pode, QList<LinhaDaTabela> linhas)
{
    const bancos::Motor m = motor;
    tabelaDeContas->definirChaveDaLinha([lista](int linha) {
        const bancos::Conta c = lista.value(linha);
        return c.usuario + QLatin1Char('@') + c.host;
    });
    // What each row's badge and actions ask of its account, made once for
    // this fill: whether it is the administration account, its orders' keys.
    struct DaConta {
        bool administrador = false;
        QString permissao;
        QString senha;
        QString remover;
    };
    const DerivadoPorLinha<DaConta> derivados(
        lista.size(), [painel = QPointer<PainelDeContasBanco>(this), lista, m](int linha) {
            const bancos::Conta& c = lista.at(linha);
            DaConta d;
            d.administrador = bancos::ehContaDeAdministrador(m, c.usuario);
            if (painel) {
                d.permissao = painel->chaveDaConta(QStringLiteral("permissao"), c);
                d.senha = painel->chaveDaConta(QStringLiteral("conta-senha"), c);
                d.remover = painel->chaveDaConta(QStringLiteral("conta-remover"), c);
            }
            return d;
        });
    tabelaDeContas->definirSelos(ColSelo, [lista, derivados, nome = nome](int linha) {
        if (linha < 0 || linha >= lista.size())
            return QList<SeloDaCelula>();
        const bancos::Conta& c = lista.at(linha);
        if (c.papel)
            return QList<SeloDaCelula>{{QStringLiteral("ROLE"), Selo::Fraco,
                                        QStringLiteral("É um papel (role) do servidor, não uma conta de acesso.")}};
        if (c.sistema)
            return QList<SeloDaCelula>{
                {QStringLiteral("SISTEMA"), Selo::Fraco,
                 QStringLiteral("Conta interna do %1 — o servidor precisa dela para funcionar.").arg(nome)}};
        if (derivados(linha).administrador)
            return QList<SeloDaCelula>{
                {QStringLiteral("ADMIN"), Selo::Atencao,
                 QStringLiteral("É a conta que administra o %1 — o painel usa ela para falar com o banco.").arg(nome)}};
        return QList<SeloDaCelula>();
    });
    // Each action acts on the row's own account, from this fill's copy. A
    // role or an internal account has none.
    tabelaDeContas->definirAcoes(
        ColAcoes, [painel = QPointer<PainelDeContasBanco>(this), lista, derivados, pode](int linha) {
            if (linha < 0 || linha >= lista.size())
                return QList<AcaoDaLinha>();
            const bancos::Conta conta = lista.at(linha);
            if (conta.papel || conta.sistema)
                return QList<AcaoDaLinha>();
            const DaConta& daConta = derivados(linha);
            const bool administrador = daConta.administrador;
            const auto emAndamento = [&painel](const QString& chave) {
                return painel && painel->ordemEmAndamento(chave);
            };
            const QString semPoder = motivoSomenteLeituraDeBanco();
            AcaoDaLinha permissoes = acaoDeLinhaDeBanco(QStringLiteral("editar"), QStringLiteral("Permissões"),
                                                        QStringLiteral("Ver e mudar as permissões desta conta"), pode,
                                                        semPoder, emAndamento(daConta.permissao), [painel, conta] {
                                                            if (painel)
                                                                painel->abrirPermissoes(conta);
                                                        });
            permissoes.principal = true;
            AcaoDaLinha senha = acaoDeLinhaDeBanco(QStringLiteral("senha"), QStringLiteral("Trocar a senha"),
                                                   QStringLiteral("Trocar a senha desta conta"), pode, semPoder,
                                                   emAndamento(daConta.senha), [painel, conta] {
                                                       if (painel)
                                                           painel->trocarSenhaDaConta(conta);
                                                   });
            AcaoDaLinha remover = acaoDeLinhaDeBanco(
                QStringLiteral("remover"), QStringLiteral("Remover"), QStringLiteral("Remover esta conta"),
                pode && !administrador,
                pode ? QStringLiteral(
                    "a conta de administração do banco não pode ser removida por aqui — sem ela o painel "
                    "para de falar com o banco.")
                     : semPoder,
                emAndamento(daConta.remover), [painel, conta] {
                    if (painel)
                        painel->confirmarRemocaoDaConta(conta);
                });
            return QList<AcaoDaLinha>{permissoes, senha, remover};
        });
    tabelaEmLote::preencher(tabelaDeContas, std::move(linhas), ColOrigem);
}

void PainelDeContasBanco::abrirConta(const avisoNoCampo::EdicaoRecusada& recusada)
{
    const QString chave = chaveDeOrdemDeBanco(motor, QStringLiteral("conta-criar"));
    if (recusarSeSomenteLeitura() || recusarSeEmAndamento(chave))
        return;
    if (!lidas && !recusada.reaberta()) {
        mostrarStatus(leituraDaTabela::semALista(tabelaDeContas, QStringLiteral("a lista de contas"),
                                                 QStringLiteral("Espere a lista de contas ser lida.")),
                      false);
        return;
    }
    // The duplicate check uses the list as it was when the dialog opened.
    const QList<bancos::Conta> existentes = contas;
    Dialogo d(QStringLiteral("Nova conta no %1").arg(nome), janela());
    CampoCyber* campoConta =
        d.acrescentarCampoRotulado(QStringLiteral("Conta"), QStringLiteral("sistema_vendas"), false);
    QComboBox* origem =
        d.acrescentarSeletor(QStringLiteral("Entra de onde"),
                             {{QStringLiteral("localhost"), QStringLiteral("Só de dentro do equipamento")},
                              {QStringLiteral("%"), QStringLiteral("De qualquer máquina da rede")}},
                             QStringLiteral("localhost"));
    CampoCyber* senha = d.acrescentarCampoRotulado(QStringLiteral("Senha"), QStringLiteral("senha da conta"), true);
    CampoCyber* repetida =
        d.acrescentarCampoRotulado(QStringLiteral("Repita a senha"), QStringLiteral("a mesma senha"), true);
    d.acrescentarTexto(
        QStringLiteral("A conta nasce <b>sem permissão em base nenhuma</b>. Depois de criar, use o botão "
                       "de permissões para dizer o que ela pode fazer."),
        Rotulo::Fraco);
    avisoNoCampo::reabrirDialogo(
        d,
        {{QStringLiteral("user"), campoConta}, {QStringLiteral("host"), origem}, {QStringLiteral("password"), senha}},
        recusada);
    d.definirConferencia([campoConta, origem, senha, repetida, existentes] {
        QString erro = bancos::validarNomeDaConta(campoConta->text());
        if (erro.isEmpty())
            erro = bancos::validarSenha(senha->text());
        if (erro.isEmpty() && senha->text() != repetida->text())
            erro = QStringLiteral("As duas senhas não são iguais.");
        if (erro.isEmpty())
            erro = bancos::validarContaNova(existentes,
                                            {campoConta->text(), origem->currentData().toString(), false, false});
        return erro;
    });
    d.definirBotoes(QStringLiteral("Criar conta"), BotaoCyber::Primaria, QStringLiteral("Cancelar"));
    if (d.exec() != QDialog::Accepted)
        return;
    const bancos::Conta nova{campoConta->text().trimmed(), origem->currentData().toString(), false, false};
    const QString senhaDigitada = senha->text();
    const Dialogo::Digitacao digitada = d.digitacao();

    if (nova.host == QLatin1String("%")) {
        Dialogo outra(QStringLiteral("Esta conta poderá entrar de qualquer máquina"), janela());
        outra.acrescentarTexto(QStringLiteral("Qualquer máquina que alcance o equipamento vai poder tentar entrar com "
                                              "<b>%1</b> — inclusive tentando a senha muitas vezes.")
                                   .arg(escaparHtml(nova.usuario)),
                               Rotulo::Atencao);
        outra.acrescentarTexto(QStringLiteral("Se o programa que usa esta conta roda no próprio equipamento, escolha "
                                              "\"só de dentro\"."),
                               Rotulo::Fraco);
        outra.definirBotoes(QStringLiteral("Criar assim mesmo"), BotaoCyber::Atencao, QStringLiteral("Cancelar"));
        if (outra.exec() != QDialog::Accepted)
            return;
    }
    if (!comecarOrdem(chave, botaoCriarConta))
        return;
    // The panel shows in a dialog of its own: the editor opens again for
    // the screen, also once that dialog was closed.
    const auto reabrir = [this, digitada](const dominio::ResultadoDeAlteracao& r) { abrirConta({digitada, r}); };
    // A create whose answer never came is looked for in the accounts by its user and host.
    const Tela::ConferenciaDoEditor conferir = conferenciaPorLeitura<QList<bancos::Conta>>(
        [motor = motor](const QObject* contexto, dominio::AoLer<QList<bancos::Conta>> aoLer) {
            bancos::pedirContas(contexto, motor, std::move(aoLer));
        },
        [nova](const QList<bancos::Conta>& lista) { return bancos::contaNaLista(lista, nova); });
    enviarDoEditor(
        recusada, conferir,
        [this, nova, senhaDigitada, reabrir, chave, conferir] {
            bancos::criarConta(this, motor, nova, senhaDigitada, concluirEditorDaTela(reabrir, {}, chave, conferir));
        },
        reabrir, chave);
}

void PainelDeContasBanco::trocarSenhaDaConta(const bancos::Conta& recebida,
                                             const avisoNoCampo::EdicaoRecusada& recusada)
{
    const bancos::Conta conta = recebida;
    const QString chave = chaveDaConta(QStringLiteral("conta-senha"), conta);
    if (recusarSeSomenteLeitura() || recusarSeEmAndamento(chave))
        return;
    Dialogo d(QStringLiteral("Trocar a senha de %1").arg(conta.usuario), janela());
    d.acrescentarTexto(QStringLiteral("Todo programa que usa esta conta guarda a senha na configuração dele. Trocando "
                                      "aqui, <b>eles param até que a senha seja trocada lá também</b>."),
                       Rotulo::Perigo);
    if (bancos::ehContaDeAdministrador(motor, conta.usuario))
        d.acrescentarTexto(QStringLiteral("Esta é a conta que o <b>painel web</b> usa para falar com o banco. Trocá-la "
                                          "derruba as telas de banco do painel."),
                           Rotulo::Perigo);
    CampoCyber* nova = d.acrescentarCampoRotulado(QStringLiteral("Nova senha"), QStringLiteral("senha da conta"), true);
    CampoCyber* repetida =
        d.acrescentarCampoRotulado(QStringLiteral("Repita a senha"), QStringLiteral("a mesma senha"), true);
    // Opened again after a refusal: the reason (the password is typed again).
    avisoNoCampo::reabrirDialogo(d, {{QStringLiteral("password"), nova}}, recusada);
    d.definirConferencia([nova, repetida] {
        const QString erro = bancos::validarSenha(nova->text());
        if (!erro.isEmpty())
            return erro;
        if (nova->text() != repetida->text())
            return QStringLiteral("As duas senhas não são iguais.");
        return QString();
    });
    d.definirBotoes(QStringLiteral("Trocar senha"), BotaoCyber::Atencao, QStringLiteral("Cancelar"));
    if (d.exec() != QDialog::Accepted || !comecarOrdem(chave))
        return;
    bancos::trocarSenha(this, motor, conta, nova->text(),
                        concluirEditorDaTela(
                            [this, conta](const dominio::ResultadoDeAlteracao& r) {
                                trocarSenhaDaConta(conta, {{}, r});
                            },
                            {}, chave));
}

void PainelDeContasBanco::confirmarRemocaoDaConta(const bancos::Conta& recebida)
{
    const bancos::Conta conta = recebida;
    const QString chave = chaveDaConta(QStringLiteral("conta-remover"), conta);
    if (recusarSeSomenteLeitura() || recusarSeEmAndamento(chave))
        return;
    if (bancos::ehContaDeAdministrador(motor, conta.usuario)) {
        mostrarStatus(QStringLiteral("A conta de administração do %1 não pode ser removida por aqui.").arg(nome),
                      false);
        return;
    }
    Dialogo d(QStringLiteral("Remover a conta %1?").arg(conta.usuario), janela());
    d.acrescentarTexto(QStringLiteral("A conta <b>%1</b> deixa de existir, e todo programa que entra com ela para de "
                                      "conectar.")
                           .arg(escaparHtml(conta.usuario)),
                       Rotulo::Perigo);
    d.acrescentarTexto(QStringLiteral("As bases e os dados <b>não são apagados</b> — o que sai é o acesso."),
                       Rotulo::Fraco);
    d.exigirDigitar(conta.usuario);
    d.definirBotoes(QStringLiteral("Remover conta"), BotaoCyber::Perigo, QStringLiteral("Cancelar"));
    if (d.exec() != QDialog::Accepted || !comecarOrdem(chave))
        return;
    bancos::removerConta(this, motor, conta, concluirOrdem(chave));
}

void PainelDeContasBanco::abrirPermissoes(const bancos::Conta& recebida)
{
    const bancos::Conta conta = recebida;
    // From the click until the dialog opens, the read is the account's
    // order: a second click asks nothing again.
    const QString chave = chaveDaConta(QStringLiteral("ler-permissoes"), conta);
    if (recusarSeSomenteLeitura() || recusarSeEmAndamento(chaveDaConta(QStringLiteral("permissao"), conta))
        || !comecarOrdem(chave))
        return;
    bancos::pedirPermissoes(
        this, motor, conta,
        [this, conta, chave](bool ok, const dominio::leitura::ListaLida<QString>& permissoes, const QString& erro) {
            // The panel is shown in a dialog of its own: only the screen counts.
            abrirDialogoDaOrdemDaTela(chave,
                                      [this, conta, lidas = ok ? permissoes : dominio::leitura::ListaLida<QString>(),
                                       motivo = ok ? QString() : erro] { montarPermissoes(conta, lidas, motivo); });
        });
}

void PainelDeContasBanco::montarPermissoes(const bancos::Conta& recebida,
                                           const dominio::leitura::ListaLida<QString>& permissoes, const QString& erro,
                                           const avisoNoCampo::EdicaoRecusada& recusada)
{
    const bancos::Conta conta = recebida;
    // The bases as they are when the grants arrive; only bases of use.
    if (basesProntas && !basesProntas()) {
        mostrarStatus(leituraDaTabela::semALista(tabelaDasBases, QStringLiteral("a lista de bases"),
                                                 QStringLiteral("Espere a lista de bases ser lida.")),
                      false);
        return;
    }
    bancos::OpcoesDeTexto deUso;
    if (basesDaPagina)
        for (const bancos::Base& b : basesDaPagina())
            if (!bancos::ehBaseDoSistema(motor, b.nome))
                deUso.append({b.nome, b.nome});
    if (deUso.isEmpty()) {
        mostrarStatus(QStringLiteral("Não há nenhuma base de uso no %1 para dar permissão.").arg(nome), false);
        return;
    }

    Dialogo d(QStringLiteral("Permissões de %1").arg(conta.usuario), janela());
    if (!erro.isEmpty()) {
        d.acrescentarTexto(QStringLiteral("Não consegui ler as permissões atuais: %1").arg(escaparHtml(erro)),
                           Rotulo::Atencao);
    } else if (permissoes.isEmpty()) {
        d.acrescentarTexto(QStringLiteral("Hoje esta conta <b>não tem permissão em base nenhuma</b>."), Rotulo::Fraco);
    } else {
        d.acrescentarTexto(QStringLiteral("<b>Hoje esta conta já pode:</b>"), Rotulo::Texto);
        bool todas = false;
        for (const QString& p : permissoes)
            todas = todas || p.contains(QLatin1String("*.*"));
        // The engine's own words, shown as written (never as markup); a long
        // list shows its first grants and how many more there are.
        for (const QString& p : dominio::itensLimitados(permissoes))
            d.acrescentarTexto(escaparHtml(p), Rotulo::Fraco);
        if (todas)
            d.acrescentarTexto(
                QStringLiteral("⚠️ Esta conta já alcança <b>todas as bases</b> (`*.*`). Dar ou tirar "
                               "permissão numa base só não muda isso."),
                Rotulo::Perigo);
    }
    // Grants the reply held that say nothing readable are said, never dropped.
    if (erro.isEmpty() && permissoes.ilegiveis > 0)
        d.acrescentarTexto(dominio::textoDeIlegiveis(permissoes.ilegiveis, QStringLiteral("permissão"),
                                                     QStringLiteral("permissões"), true),
                           Rotulo::Atencao);
    d.acrescentarTexto(QStringLiteral("Diga em qual base esta conta pode mexer, e o quanto."), Rotulo::Texto);
    QComboBox* base = d.acrescentarSeletor(QStringLiteral("Base"), deUso, deUso.first().first);
    QComboBox* privilegios = d.acrescentarSeletor(QStringLiteral("O que pode fazer"), bancos::privilegiosPredefinidos(),
                                                  QStringLiteral("SELECT, INSERT, UPDATE, DELETE"));
    QCheckBox* retirar = d.acrescentarCaixa(QStringLiteral("Retirar a permissão desta conta nesta base"), false);
    d.acrescentarTexto(QStringLiteral("Marcando \"retirar\", o que estiver escolhido acima é ignorado: a conta perde o "
                                      "acesso à base."),
                       Rotulo::Fraco);
    // Opened again after a refusal: what the user chose, and why (over the
    // grants as they were read for the first opening).
    avisoNoCampo::reabrirDialogo(d, {{QStringLiteral("database"), base}, {QStringLiteral("privileges"), privilegios}},
                                 recusada);
    d.definirBotoes(QStringLiteral("Aplicar"), BotaoCyber::Primaria, QStringLiteral("Cancelar"));
    const QString chave = chaveDaConta(QStringLiteral("permissao"), conta);
    if (d.exec() != QDialog::Accepted || !comecarOrdem(chave))
        return;
    const Dialogo::Digitacao digitada = d.digitacao();
    const QString baseEscolhida = base->currentData().toString();
    dominio::AoAlterar fim = concluirEditorDaTela(
        [this, conta, permissoes, erro, digitada](const dominio::ResultadoDeAlteracao& r) {
            if (!dominio::desfechoIncerto(r)) {
                montarPermissoes(conta, permissoes, erro, {digitada, r});
                return;
            }
            // The grant may have been made: what the account may do today
            // is read again before the editor says it (a read of the order:
            // leaving the screen does not drop it; the editor then opens
            // when the user is back).
            bancos::pedirPermissoes(
                contextoDaOrdem(), motor, conta,
                [this, conta, digitada, r](bool ok, const dominio::leitura::ListaLida<QString>& lidas,
                                           const QString& falha) {
                    reabrirEditorDaTela([this, conta, digitada, r,
                                         novas = ok ? lidas : dominio::leitura::ListaLida<QString>(),
                                         motivo = ok ? QString() : falha] {
                        montarPermissoes(conta, novas, motivo, {digitada, r});
                    });
                });
        },
        {}, chave);
    if (retirar->isChecked())
        bancos::revogarPermissao(this, motor, conta, baseEscolhida, std::move(fim));
    else
        bancos::concederPermissao(this, motor, conta, baseEscolhida, privilegios->currentData().toString(),
                                  std::move(fim));
}

} // namespace zuna
