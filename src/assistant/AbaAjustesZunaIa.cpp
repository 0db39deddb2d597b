#include "assistant/AbaAjustesZunaIa.h"

#include "assistant/AparenciaZunaIa.h"
#include "assistant/ModeloDeLiberados.h"
#include "shell/BotaoCyber.h"
#include "shell/CampoCyber.h"
#include "shell/EscolhaLonga.h"
#include "shell/LeituraDaTabela.h"
#include "shell/Rotulo.h"
#include "shell/Tela.h"
#include "shell/Tema.h"
#include "shell/TextoSeguro.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QListView>
#include <QSet>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace zuna {

namespace ia = dominio::zunaia;

namespace {

// The tab's orders (keys of the screen's, this tab's own).
const QString kOrdemGravar = QStringLiteral("ajustes:gravar");
const QString kOrdemTestar = QStringLiteral("ajustes:testar");
const QString kOrdemModelos = QStringLiteral("ajustes:modelos");
const QString kOrdemManual = QStringLiteral("ajustes:manual");

BotaoCyber* botaoCompactoIa(const QString& texto, BotaoCyber::Variante variante, QWidget* pai)
{
    auto* b = new BotaoCyber(texto, variante, pai);
    b->definirCompacto(true);
    return b;
}

} // namespace

AbaAjustesZunaIa::AbaAjustesZunaIa(QWidget* pai) : PaginaDeAba(pai)
{
    montar();
    connect(Tema::instancia(), &Tema::mudou, this, &AbaAjustesZunaIa::aplicarTema);
}

void AbaAjustesZunaIa::montar()
{
    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 8, 0, 0);
    coluna->setSpacing(8);

    avisoSoAdministrador = zunaia::rotulo(
        QStringLiteral("Só o administrador configura o Zuna IA: a conta do equipamento, o modelo e quem pode usar."),
        12, Rotulo::Atencao, this, true);
    zunaia::quebrarLinhas(avisoSoAdministrador);
    coluna->addWidget(avisoSoAdministrador);

    formulario = new QWidget(this);
    auto* form = new QVBoxLayout(formulario);
    form->setContentsMargins(0, 0, 0, 0);
    form->setSpacing(8);
    coluna->addWidget(formulario, 1);

    auto* explicacao = zunaia::rotulo(
        QStringLiteral("A conta é UMA por equipamento e é criada no painel da %1; aqui só se digita o usuário e a "
                       "senha. A senha nunca volta do equipamento: em branco, fica a gravada.")
            .arg(zunaia::kNomeDoProvedor),
        11, Rotulo::Fraco, formulario);
    zunaia::quebrarLinhas(explicacao);
    form->addWidget(explicacao);

    linhaDeSituacao = zunaia::rotulo(QString(), 12, Rotulo::Perigo, formulario, true);
    zunaia::quebrarLinhas(linhaDeSituacao);
    linhaDeSituacao->hide();
    form->addWidget(linhaDeSituacao);

    auto* conta = new QHBoxLayout;
    conta->setSpacing(8);
    campoUsuario = new CampoCyber(QStringLiteral("conta da ") + zunaia::kNomeDoProvedor, formulario);
    campoSenha = new CampoCyber(QStringLiteral("em branco = mantém"), formulario);
    campoSenha->setEchoMode(QLineEdit::Password);
    botaoTestar = botaoCompactoIa(QStringLiteral("TESTAR"), BotaoCyber::Neutra, formulario);
    conta->addWidget(zunaia::rotulo(QStringLiteral("Usuário"), 11, Rotulo::Fraco, formulario));
    conta->addWidget(campoUsuario, 1);
    conta->addWidget(zunaia::rotulo(QStringLiteral("Senha"), 11, Rotulo::Fraco, formulario));
    conta->addWidget(campoSenha, 1);
    conta->addWidget(botaoTestar);
    form->addLayout(conta);

    auto* modelo = new QHBoxLayout;
    modelo->setSpacing(8);
    caixaModelo = new QComboBox(formulario);
    caixaModelo->setMinimumWidth(280);
    // A long model label must not widen the screen.
    caixaModelo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    botaoBuscarModelos = botaoCompactoIa(QStringLiteral("BUSCAR MODELOS"), BotaoCyber::Neutra, formulario);
    modelo->addWidget(zunaia::rotulo(QStringLiteral("Modelo"), 11, Rotulo::Fraco, formulario));
    modelo->addWidget(caixaModelo, 1);
    modelo->addWidget(botaoBuscarModelos);
    form->addLayout(modelo);

    linhaDeSaldo = zunaia::rotulo(QStringLiteral("Saldo da conta: —"), 11, Rotulo::Fraco, formulario);
    linhaDeSaldo->definirCorte(true);
    form->addWidget(linhaDeSaldo);

    auto* manual = new QHBoxLayout;
    manual->setSpacing(8);
    linhaDoConhecimento = zunaia::rotulo(QStringLiteral("Conhecimento da IA: —"), 11, Rotulo::Fraco, formulario);
    zunaia::quebrarLinhas(linhaDoConhecimento);
    botaoAtualizarConhecimento =
        botaoCompactoIa(QStringLiteral("ATUALIZAR CONHECIMENTO"), BotaoCyber::Neutra, formulario);
    manual->addWidget(linhaDoConhecimento, 1);
    manual->addWidget(botaoAtualizarConhecimento);
    form->addLayout(manual);

    auto* titulo = zunaia::rotulo(QStringLiteral("USUÁRIOS LIBERADOS — o administrador sempre pode usar; os marcados "
                                                 "aqui também podem, mas só para consultar"),
                                  12, Rotulo::Ciano, formulario, true);
    zunaia::quebrarLinhas(titulo);
    form->addWidget(titulo);

    listaDeLiberados = new ListaDeLiberados(formulario);
    listaDeLiberados->definirMensagem(QStringLiteral("Lendo…"));
    modeloDeLiberados = new ModeloDeLiberados(this);
    listaDeLiberados->setModel(modeloDeLiberados);
    listaDeLiberados->setUniformItemSizes(true);
    listaDeLiberados->setMinimumHeight(120);
    listaDeLiberados->setAccessibleName(QStringLiteral("Usuários liberados"));
    form->addWidget(listaDeLiberados, 1);

    auto* gravar = new QHBoxLayout;
    gravar->addStretch(1);
    botaoGravar = new BotaoCyber(QStringLiteral("GRAVAR"), BotaoCyber::Primaria, formulario);
    gravar->addWidget(botaoGravar);
    form->addLayout(gravar);

    aplicarTema();

    connect(botaoTestar, &BotaoCyber::clicked, this, &AbaAjustesZunaIa::testarConexao);
    connect(botaoBuscarModelos, &BotaoCyber::clicked, this, &AbaAjustesZunaIa::carregarModelos);
    connect(botaoAtualizarConhecimento, &BotaoCyber::clicked, this, &AbaAjustesZunaIa::atualizarConhecimento);
    connect(botaoGravar, &BotaoCyber::clicked, this, &AbaAjustesZunaIa::salvarAjustes);
    // The user's own pick (never a fill) is what a kept refusal holds now.
    connect(caixaModelo, &QComboBox::activated, this, [this] {
        if (!modeloMantido.isEmpty())
            modeloMantido = caixaModelo->currentData().toString();
    });
}

void AbaAjustesZunaIa::aplicarTema()
{
    const Tema* t = Tema::instancia();
    caixaModelo->setFont(t->fonteMono(12, false));
    caixaModelo->setStyleSheet(t->estiloSeletor());
    zunaia::estilizarCaixa(listaDeLiberados,
                           QStringLiteral("QListView::indicator { width: 13px; height: 13px; "
                                          "border: 1px solid %1; }QListView::indicator:checked "
                                          "{ background: %1; }")
                               .arg(zunaia::corEmQss(t->ciano())));
}

void AbaAjustesZunaIa::aplicarNivel()
{
    const bool administra = ia::podeAdministrar();
    formulario->setVisible(administra);
    avisoSoAdministrador->setVisible(!administra);
}

void AbaAjustesZunaIa::mostrarSituacao(const QString& texto, Rotulo::Cor cor)
{
    linhaDeSituacao->definirTexto(texto);
    linhaDeSituacao->definirCor(cor);
    corDaSituacao = cor;
    linhaDeSituacao->setVisible(!texto.isEmpty());
}

void AbaAjustesZunaIa::limparSituacao()
{
    mostrarSituacao(QString(), Rotulo::Ok);
}

bool AbaAjustesZunaIa::temAlerta() const
{
    return linhaDeSituacao->isVisibleTo(this) && corDaSituacao == Rotulo::Perigo;
}

void AbaAjustesZunaIa::mostrarSituacaoDaEntrada(const QString& texto, Rotulo::Cor cor)
{
    if (!temAlerta()) {
        mostrarSituacao(texto, cor);
        return;
    }
    // A warning already shown stays: a failure joins it, anything else waits.
    if (cor == Rotulo::Perigo && !linhaDeSituacao->texto().contains(texto))
        mostrarSituacao(linhaDeSituacao->texto() + QLatin1Char('\n') + texto, Rotulo::Perigo);
}

void AbaAjustesZunaIa::esquecerLeitura(const QString& erro)
{
    configuracao.valido = false;
    // The accounts are read after the settings: the list says why it is empty.
    if (modeloDeLiberados->rowCount() == 0)
        listaDeLiberados->definirMensagem(
            leituraDaTabela::listaNaoLida(QStringLiteral("a configuração do assistente"), erro));
}

void AbaAjustesZunaIa::aplicarConfiguracao(const ia::Configuracao& c)
{
    configuracao = c;
    campoUsuario->definirValor(c.usuario);
    campoSenha->clear();
    campoSenha->setPlaceholderText(c.senhaConfigurada ? QStringLiteral("já gravada — em branco mantém")
                                                      : QStringLiteral("senha da conta"));
    // A model a refused save held stays the choice over this read.
    const QString escolhido = modeloMantido.isEmpty() ? c.modelo : modeloMantido;
    if (!escolhido.isEmpty())
        escolherModelo(escolhido, escolhido);
    modeloDeLiberados->marcarSomente(c.liberados);
}

void AbaAjustesZunaIa::escolherModelo(const QString& modelo, const QString& seFaltar)
{
    const QSignalBlocker bloqueio(caixaModelo);
    int i = caixaModelo->findData(modelo);
    if (i < 0 && !modelo.isEmpty() && !seFaltar.isEmpty()) {
        acrescentarItem(caixaModelo, seFaltar, modelo);
        i = caixaModelo->count() - 1;
    }
    caixaModelo->setCurrentIndex(i);
}

void AbaAjustesZunaIa::limparSenha()
{
    campoSenha->clear();
}

void AbaAjustesZunaIa::carregarContas()
{
    ia::pedirContas(this, [this](bool ok, const QStringList& contas, const QString& erro) {
        contasLidas = ok;
        if (ok) {
            preencherContas(contas);
            return;
        }
        // The list says it too, instead of staying blank.
        listaDeLiberados->definirMensagem(leituraDaTabela::listaNaoLida(QStringLiteral("a lista de contas"), erro));
        mostrarSituacaoDaEntrada(QStringLiteral("Não consegui ler as contas (%1): a lista de liberados atual será "
                                                "mantida ao gravar.")
                                     .arg(erro),
                                 Rotulo::Perigo);
    });
}

void AbaAjustesZunaIa::preencherContas(const QStringList& contas)
{
    contasLidas = true;
    modeloDeLiberados->definirContas(contas, configuracao.liberados);
    listaDeLiberados->definirMensagem(QStringLiteral("Nenhuma conta neste equipamento."));
}

void AbaAjustesZunaIa::carregarSaldo()
{
    ia::pedirSaldo(this, [this](bool ok, const QString& texto, const QString&) {
        const QString linha = ok ? QStringLiteral("Saldo da conta: ") + texto
                                 : QStringLiteral("Saldo da conta: indisponível por enquanto.");
        linhaDeSaldo->definirTexto(linha);
        definirDicaSimples(linhaDeSaldo, linha);
    });
}

void AbaAjustesZunaIa::carregarManual()
{
    ia::pedirManual(this, [this](bool ok, const ia::EstadoDoManual& e, const QString& erro) {
        linhaDoConhecimento->definirTexto(QStringLiteral("Conhecimento da IA: ") + (ok ? ia::textoDoManual(e) : erro));
    });
}

void AbaAjustesZunaIa::atualizarConhecimento()
{
    if (!comecarOrdem(kOrdemManual, botaoAtualizarConhecimento))
        return;
    linhaDoConhecimento->definirTexto(QStringLiteral("Conferindo o site do Zuna…"));
    ia::atualizarManual(this, [this](bool ok, const ia::EstadoDoManual& e, const QString& erro) {
        terminarOrdem(kOrdemManual);
        linhaDoConhecimento->definirTexto(ok ? e.mensagem + QStringLiteral(" — ") + ia::textoDoManual(e) : erro);
    });
}

void AbaAjustesZunaIa::carregarModelos()
{
    carregarModelosAo(false);
}

void AbaAjustesZunaIa::carregarModelosAoEntrar()
{
    carregarModelosAo(true);
}

void AbaAjustesZunaIa::carregarModelosAo(bool entrada)
{
    if (!comecarOrdem(kOrdemModelos, botaoBuscarModelos))
        return;
    // The waiting text and the count are notes about the list, on the
    // informational line; a failure is this tab's, and on entry it never
    // covers a warning of the entry (the accounts not read).
    const auto falha = [this, entrada](const QString& texto) {
        if (entrada)
            mostrarSituacaoDaEntrada(texto, Rotulo::Perigo);
        else
            mostrarSituacao(texto, Rotulo::Perigo);
    };
    mostrarInformacao(QStringLiteral("Perguntando à %1 quais modelos a conta tem…").arg(zunaia::kNomeDoProvedor),
                      Rotulo::Fraco);
    ia::pedirModelos(this, campoUsuario->valor(), campoSenha->valor(),
                     [this, falha](bool ok, const QList<ia::Modelo>& modelos, const QString& erro) {
                         terminarOrdem(kOrdemModelos);
                         limparInformacao();
                         if (!ok) {
                             falha(erro);
                             return;
                         }
                         QString escolhido = !modeloMantido.isEmpty() ? modeloMantido
                                                                      : caixaModelo->currentData().toString();
                         if (escolhido.isEmpty())
                             escolhido = configuracao.modelo;
                         {
                             const QSignalBlocker bloqueio(caixaModelo);
                             caixaModelo->clear();
                             for (const ia::Modelo& m : modelos) {
                                 acrescentarItem(caixaModelo, ia::textoDeModelo(m), m.id);
                                 caixaModelo->setItemData(caixaModelo->count() - 1, dicaEmTextoSimples(m.descricao),
                                                          Qt::ToolTipRole);
                             }
                         }
                         // The model in use stays chosen, also when the
                         // account no longer lists it: nothing changes unless
                         // the user picks another one. No model chosen nor
                         // stored (or one stored in a form the combo cannot
                         // show): none is picked for the user.
                         escolherModelo(escolhido,
                                        modelos.isEmpty() ? QString() : escolhido + QStringLiteral(" (atual)"));
                         if (modelos.isEmpty())
                             falha(QStringLiteral("A conta não tem nenhum modelo liberado."));
                         else
                             mostrarInformacao(
                                 QStringLiteral("%1 modelo(s) liberado(s) para esta conta.").arg(modelos.size()),
                                 Rotulo::Fraco);
                     });
}

void AbaAjustesZunaIa::testarConexao()
{
    QString problema = ia::validarUsuarioDaConta(campoUsuario->valor());
    if (problema.isEmpty())
        problema = ia::validarSenhaDaConta(campoSenha->valor());
    if (!problema.isEmpty()) {
        mostrarSituacao(problema, Rotulo::Perigo);
        return;
    }
    if (!comecarOrdem(kOrdemTestar, botaoTestar))
        return;
    mostrarSituacao(QStringLiteral("Testando…"), Rotulo::Ok);
    ia::testar(this, campoUsuario->valor(), campoSenha->valor(), [this](bool ok, int modelos, const QString& erro) {
        terminarOrdem(kOrdemTestar);
        if (ok)
            mostrarSituacao(QStringLiteral("Conectado: conta aceita, %1 modelo(s) liberado(s).").arg(modelos),
                            Rotulo::Ok);
        else
            mostrarSituacao(erro, Rotulo::Perigo);
    });
}

QStringList AbaAjustesZunaIa::liberadosMarcados() const
{
    // The checked rows in the list's order, then the stored accounts the
    // accounts read did not list (removed from the appliance, or left out by
    // the tool): they are not the list's to drop.
    QStringList liberados = modeloDeLiberados->marcadas();
    for (const QString& nome : configuracao.liberados)
        if (!modeloDeLiberados->listada(nome) && !liberados.contains(nome))
            liberados << nome;
    return liberados;
}

void AbaAjustesZunaIa::salvarAjustes()
{
    if (!ia::podeAdministrar()) {
        mostrarSituacao(QStringLiteral("Só o administrador configura o Zuna IA."), Rotulo::Perigo);
        return;
    }
    if (!Tela::podeAlterar()) {
        mostrarSituacao(dominio::kSomenteLeitura, Rotulo::Perigo);
        return;
    }
    const QString usuario = campoUsuario->valor();
    const QString senha = campoSenha->valor();
    const bool mesmoUsuario = usuario == configuracao.usuario || usuario.trimmed() == configuracao.usuario;
    QString problema = ia::validarUsuarioDaConta(usuario);
    if (problema.isEmpty())
        problema = ia::validarSenhaDaConta(senha);
    if (problema.isEmpty() && senha.isEmpty() && !(configuracao.senhaConfigurada && mesmoUsuario))
        problema = QStringLiteral("Informe a senha da conta.");
    const QString modelo = caixaModelo->currentData().toString();
    if (problema.isEmpty() && modelo.isEmpty())
        problema = QStringLiteral("Escolha um modelo (BUSCAR MODELOS).");
    if (problema.isEmpty() && !configuracao.valido)
        problema = QStringLiteral("A configuração atual não foi lida; volte à tela e tente de novo.");
    if (!problema.isEmpty()) {
        mostrarSituacao(problema, Rotulo::Perigo);
        return;
    }
    const QStringList liberados = liberadosMarcados();
    // Without a good accounts read the list is not the form's to send; with
    // one, it goes only when a check mark changed it, so a stored list the
    // form cannot show whole stays as it is.
    const auto conjunto = [](const QStringList& l) { return QSet<QString>(l.cbegin(), l.cend()); };
    const bool enviarLiberados = contasLidas && conjunto(liberados) != conjunto(configuracao.liberados);
    if (usuario == configuracao.usuario && senha.isEmpty() && modelo == configuracao.modelo && !enviarLiberados) {
        mostrarSituacao(QStringLiteral("Nada mudou: os ajustes continuam como estavam."), Rotulo::Ok);
        return;
    }
    if (!comecarOrdem(kOrdemGravar, botaoGravar))
        return;
    // The save is a settings form's like every page's: its outcome is the
    // frame's (on the notice line until seen, in the top strip while the user
    // is elsewhere); a refusal keeps the account typed over the frame's
    // reads, and one that comes once the password was forgotten (the screen
    // was left) asks for it again; an answer that never came may have been
    // made: it asks to check, and the settings are read again. One that went
    // through gives back the settings kept now: nothing is read again.
    const CamposDoFormulario campos{{QStringLiteral("usuario"), campoUsuario}, {QStringLiteral("senha"), campoSenha}};
    const auto depois = [this, modelo](const dominio::ResultadoDeAlteracao& r) {
        // The model chosen stays over the reads after a refusal, as the
        // account typed does.
        modeloMantido = r.ok ? QString() : modelo;
        // The tab's own line says it too, in the frame's words.
        mostrarSituacao(Tela::textoDoDesfecho(r), Tela::corDoDesfecho(r));
    };
    const dominio::AoAlterar gravou = concluirOrdem(
        kOrdemGravar,
        [campos, depois](const dominio::ResultadoDeAlteracao& r) {
            avisoNoCampo::aplicar(campos, r);
            depois(r);
        },
        Tela::Recarga::Nao);
    const dominio::AoAlterar naoGravou = concluirGravacao(kOrdemGravar, campos, depois);
    ia::salvarConfiguracao(
        this, usuario, senha, modelo, liberados, enviarLiberados,
        [this, gravou, naoGravou](const dominio::ResultadoDeAlteracao& r, const ia::Configuracao& c) {
            (r.ok ? gravou : naoGravou)(r);
            if (r.ok && c.valido)
                emit configuracaoGravada(c);
        });
}

} // namespace zuna
