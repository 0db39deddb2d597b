#include "shell/JanelaPrincipal.h"

#include "core/Formatos.h"
#include "core/Html.h"
#include "core/Sessao.h"
#include "shell/BarraLateral.h"
#include "shell/BotaoCyber.h"
#include "shell/Dialogo.h"
#include "shell/FaixaRodape.h"
#include "shell/FaixaTopo.h"
#include "shell/Foco.h"
#include "shell/FundoCyber.h"
#include "shell/Tela.h"
#include "shell/TelaEmConstrucao.h"
#include "shell/Tema.h"
#include "shell/TextoSeguro.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QShowEvent>
#include <QStackedWidget>
#include <QTextEdit>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

#include <algorithm>

namespace zuna {

JanelaPrincipal::JanelaPrincipal(QWidget* pai, FabricaDeTelas fabricaDada)
    : QWidget(pai)
    , fabrica(std::move(fabricaDada))
{
    setMinimumSize(920, 560);
    foco::instalar();
    fundo = new FundoCyber(this);
    if (!fabrica) {
        fabrica = [](const EntradaDoMenu& e, QWidget* paiDaTela) -> Tela* {
            return new TelaEmConstrucao(e.id, e.titulo, e.secao, e.fase, paiDaTela);
        };
    }
    montar();
}

void JanelaPrincipal::montar()
{
    auto* externo = new QHBoxLayout(this);
    externo->setContentsMargins(0, 0, 0, 0);
    externo->setSpacing(0);

    barra = new BarraLateral(this);
    connect(barra, &BarraLateral::escolheu, this, &JanelaPrincipal::mostrar);
    externo->addWidget(barra, 0);

    auto* coluna = new QVBoxLayout();
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(0);

    topo = new FaixaTopo(this);
    connect(topo, &FaixaTopo::pediuRecolher, this, [this] { barra->definirRecolhida(!barra->estaRecolhida()); });
    connect(topo, &FaixaTopo::pediuTrocarTema, this, &JanelaPrincipal::trocarTema);
    connect(topo, &FaixaTopo::pediuSair, this, &JanelaPrincipal::perguntarAntesDeSair);
    connect(topo, &FaixaTopo::pediuIrPara, this, &JanelaPrincipal::mostrar);
    coluna->addWidget(topo, 0);

    auto* conteudo = new QWidget(this);
    auto* layoutConteudo = new QVBoxLayout(conteudo);
    layoutConteudo->setContentsMargins(18, 18, 18, 18);
    pilha = new QStackedWidget(conteudo);
    layoutConteudo->addWidget(pilha);
    coluna->addWidget(conteudo, 1);

    rodape = new FaixaRodape(this);
    coluna->addWidget(rodape, 0);

    externo->addLayout(coluna, 1);

    for (const auto& [tecla, paraTras] :
         {std::pair{QKeySequence(Qt::Key_F6), false}, std::pair{QKeySequence(Qt::SHIFT | Qt::Key_F6), true}}) {
        auto* atalho = new QShortcut(tecla, this);
        // The whole window: after a login the focus may be on none of its regions yet.
        atalho->setContext(Qt::WindowShortcut);
        connect(atalho, &QShortcut::activated, this, [this, paraTras] { focarProximaRegiao(paraTras); });
    }
}

namespace {

// Whether the user typed into `w` something no save or read has taken since.
bool guardaDigitacao(const QWidget* w)
{
    if (const auto* linha = qobject_cast<const QLineEdit*>(w)) {
        // A spin box's or a chooser's own editor holds a value, not typing.
        const QObject* pai = linha->parent();
        if (pai && (pai->inherits("QAbstractSpinBox") || pai->inherits("QComboBox")))
            return false;
        return !linha->isReadOnly() && linha->isModified() && !linha->text().isEmpty();
    }
    if (const auto* texto = qobject_cast<const QPlainTextEdit*>(w))
        return !texto->isReadOnly() && texto->document()->isModified();
    if (const auto* texto = qobject_cast<const QTextEdit*>(w))
        return !texto->isReadOnly() && texto->document()->isModified();
    return false;
}

} // namespace

QStringList JanelaPrincipal::trabalhosEmAndamento() const
{
    QStringList lista;
    QList<const Tela*> comTrabalho;
    for (const QString& id : ordemDasTelas)
        if (const Tela* tela = telas.value(id))
            if (const QString trabalho = tela->trabalhoEmPalavras(); !trabalho.isEmpty()) {
                lista << QStringLiteral("%1 (%2)").arg(textoIsolado(trabalho), tela->tituloDaTela());
                comTrabalho << tela;
            }
    // Every other change still waiting for its answer (a clock's sync, a
    // save): its outcome would never be shown either. A screen's job already
    // named stands for the changes it sends.
    if (Sessao* sessao = Sessao::seCriada())
        for (const Sessao::EmCurso& alteracao : sessao->alteracoesSemResposta()) {
            const Tela* tela = nullptr;
            for (const QObject* o = alteracao.contexto.data(); o && !tela; o = o->parent())
                tela = qobject_cast<const Tela*>(o);
            if (tela && comTrabalho.contains(tela))
                continue;
            // In the user's words: what it changes, as its domain function
            // named it; else the request's description.
            const QString descricao =
                textoIsolado(alteracao.mudanca.isEmpty() ? alteracao.descricao : alteracao.mudanca);
            lista << (tela ? QStringLiteral("%1 (%2)").arg(descricao, tela->tituloDaTela()) : descricao);
        }
    return lista;
}

QString JanelaPrincipal::telaDoPedido(const QObject* contexto) const
{
    const Tela* tela = nullptr;
    for (const QObject* o = contexto; o && !tela; o = o->parent())
        tela = qobject_cast<const Tela*>(o);
    for (auto it = telas.cbegin(); tela && it != telas.cend(); ++it)
        if (it.value() == tela)
            return it.key();
    return {};
}

QStringList JanelaPrincipal::digitacaoAPerder() const
{
    QStringList lista;
    // The dialogs first, the newest (the one in front) last.
    for (QDialog* aberto : Dialogo::dialogosAbertos()) {
        const auto* dialogo = qobject_cast<const Dialogo*>(aberto);
        if (!dialogo || !dialogo->temDigitacao())
            continue;
        const Tela* tela = nullptr;
        for (const QWidget* p = dialogo->parentWidget(); p && !tela; p = p->parentWidget())
            tela = qobject_cast<const Tela*>(p);
        if (!tela || !ordemDasTelas.contains(tela->idDaTela()) || telas.value(tela->idDaTela()) != tela)
            continue;
        lista << QStringLiteral("“%1” (%2)").arg(textoIsolado(dialogo->windowTitle()), tela->tituloDaTela());
    }
    // The screens' own fields (a dialog's are counted above).
    for (const QString& id : ordemDasTelas) {
        const Tela* tela = telas.value(id);
        if (!tela)
            continue;
        const auto campos = tela->findChildren<QWidget*>();
        if (std::any_of(campos.begin(), campos.end(),
                        [janela = tela->window()](const QWidget* w) { return w->window() == janela && guardaDigitacao(w); }))
            lista << tela->tituloDaTela();
    }
    return lista;
}

QStringList JanelaPrincipal::telasComTextoDigitado() const
{
    QStringList lista;
    for (const QString& id : ordemDasTelas) {
        const Tela* tela = telas.value(id);
        if (!tela)
            continue;
        const auto campos = tela->findChildren<QWidget*>();
        if (std::any_of(campos.begin(), campos.end(), guardaDigitacao))
            lista << tela->tituloDaTela();
    }
    return lista;
}

void JanelaPrincipal::perguntarAntesDeSair()
{
    const QStringList trabalhos = trabalhosEmAndamento();
    const QStringList digitados = telasComTextoDigitado();
    if (trabalhos.isEmpty() && digitados.isEmpty()) {
        emit pediuSair();
        return;
    }
    Dialogo d(QStringLiteral("Sair da sessão?"), this);
    d.acrescentarTexto(QStringLiteral("Sair encerra a sessão com o equipamento."), Rotulo::Texto);
    if (!trabalhos.isEmpty())
        d.acrescentarTexto(QStringLiteral("Ainda em andamento: %1. O equipamento segue com %2, mas o resultado não "
                                          "aparece mais aqui.")
                               .arg(escaparHtml(dominio::listaLimitada(trabalhos, QStringLiteral("; "))),
                                    trabalhos.size() > 1 ? QStringLiteral("eles") : QStringLiteral("ele")),
                           Rotulo::Atencao);
    if (!digitados.isEmpty())
        d.acrescentarTexto(QStringLiteral("O que foi digitado e não gravado se perde: %1.")
                               .arg(escaparHtml(dominio::listaLimitada(digitados, QStringLiteral(", ")))),
                           Rotulo::Atencao);
    d.definirBotoes(QStringLiteral("Sair"), BotaoCyber::Perigo, QStringLiteral("Cancelar"));
    if (d.exec() != QDialog::Accepted)
        return;
    emit pediuSair();
}

QList<QWidget*> JanelaPrincipal::regioes() const
{
    QList<QWidget*> lista{barra, topo};
    if (QWidget* tela = pilha->currentWidget())
        lista.append(tela);
    return lista;
}

void JanelaPrincipal::focarProximaRegiao(bool paraTras)
{
    const QList<QWidget*> lista = regioes();
    int aqui = -1;
    for (int i = 0; i < lista.size(); ++i)
        if (foco::temFoco(lista.at(i)))
            aqui = i;
    // The region left keeps where its focus was, for the next time F6 comes to it.
    if (aqui >= 0)
        ultimoFoco.insert(lista.at(aqui), QApplication::focusWidget());
    const int n = int(lista.size());
    // From outside every region (nothing focused yet), F6 starts at the menu.
    const int passo = paraTras ? -1 : 1;
    const int inicio = aqui < 0 ? (paraTras ? 0 : n - 1) : aqui;
    for (int k = 1; k <= n; ++k) {
        QWidget* regiao = lista.at(((inicio + passo * k) % n + n) % n);
        focarRegiao(regiao);
        if (foco::temFoco(regiao))
            return;
    }
}

void JanelaPrincipal::focarRegiao(QWidget* regiao)
{
    if (regiao == barra) {
        barra->focarMenu(Qt::ShortcutFocusReason);
        return;
    }
    QWidget* antes = ultimoFoco.value(regiao);
    if (antes && antes->isVisible() && antes->isEnabled() && (antes->focusPolicy() & Qt::TabFocus)
        && antes->window() == window()) {
        antes->setFocus(Qt::ShortcutFocusReason);
        return;
    }
    // The region's first control in reading order: top to bottom, and along
    // a line left to right, whatever order the controls were made in.
    QWidget* primeiro = nullptr;
    QRect ondePrimeiro;
    for (QWidget* w = regiao->nextInFocusChain(); w && w != regiao; w = w->nextInFocusChain()) {
        if (!regiao->isAncestorOf(w) || !w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus))
            continue;
        const QRect onde(w->mapTo(regiao, QPoint(0, 0)), w->size());
        if (!primeiro || lidoAntes(onde, ondePrimeiro)) {
            primeiro = w;
            ondePrimeiro = onde;
        }
    }
    if (primeiro)
        primeiro->setFocus(Qt::ShortcutFocusReason);
}

bool JanelaPrincipal::lidoAntes(const QRect& a, const QRect& b)
{
    // Wholly above comes first; on one line (their heights overlap), the left one.
    if (a.bottom() < b.top())
        return true;
    if (b.bottom() < a.top())
        return false;
    return a.left() < b.left();
}

void JanelaPrincipal::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // Shown for a new session (after the connect screen): the focus starts
    // on the menu, never where the last session left it (SAIR, whose Enter
    // would end the session just begun).
    if (!evento->spontaneous())
        barra->focarMenu(Qt::OtherFocusReason);
}

void JanelaPrincipal::mostrar(const QString& id)
{
    const EntradaDoMenu e = navegacao::destino(id);
    if (!e.encontrado)
        return;
    Tela* tela = obterTela(id);
    if (!tela)
        return;
    if (id != atual) {
        // The screen left is no longer the current one as it is left: what
        // it leaves unseen goes to the top strip.
        Tela* anterior = telas.value(std::exchange(atual, id));
        if (anterior)
            anterior->sair();
        pilha->setCurrentWidget(tela);
        tela->entrar();
    }
    barra->marcarAtivo(id);
    rodape->definirCaminho(e.secao, e.titulo);
    // What ended on this screen while the user was away is on view now.
    topo->esquecerDesfecho(id);
}

Tela* JanelaPrincipal::obterTela(const QString& id)
{
    if (Tela* tela = telas.value(id))
        return tela;
    const EntradaDoMenu e = navegacao::destino(id);
    if (!e.encontrado)
        return nullptr;
    const int nivel = QThread::currentThread()->loopLevel();
    Tela* tela = fabrica(e, pilha);
    if (!tela)
        return nullptr;
    nivelDasTelas = nivelDasTelas < 0 ? nivel : std::min(nivelDasTelas, nivel);
    telas.insert(id, tela);
    ordemDasTelas.append(id);
    // A job that ends there while the user is elsewhere is said here, with
    // the way back to it.
    connect(tela, &Tela::desfechoLonge, this, [this, id, titulo = e.titulo](const QString& texto, Rotulo::Cor cor) {
        if (id != atual)
            topo->avisarDesfecho(id, titulo, texto, cor);
    });
    connect(tela, &Tela::andamentoLongeAcabou, this, [this, id] { topo->esquecerAndamento(id); });
    pilha->addWidget(tela);
    return tela;
}

void JanelaPrincipal::definirIdentificacao(const Identificacao& identificacao)
{
    topo->definirSessao(identificacao);
    rodape->definirSessao(identificacao);
    if (identificacao.usuario.isEmpty())
        return;
    // The jobs the last session left running are said to the same account
    // on the same appliance, with the way to their screen: how they ended
    // is on the appliance. Any other account hears nothing of them.
    const QList<TrabalhoDeixado> anteriores = std::exchange(deixados, {});
    const bool mesma = identificacao.equipamento == donoDosDeixados.equipamento
                       && identificacao.usuario == donoDosDeixados.usuario;
    donoDosDeixados = identificacao;
    if (!mesma)
        return;
    for (const TrabalhoDeixado& t : anteriores)
        topo->avisarDesfecho(t.id, t.titulo,
                             !t.texto.isEmpty()
                                 ? t.texto
                                 : QStringLiteral("%1 ficou em andamento quando a sessão anterior terminou; confira "
                                                  "como terminou.")
                                       .arg(t.nomes.join(QStringLiteral(", "))),
                             Rotulo::Atencao);
}

namespace {

// Whether `w` was opened from inside `janela` (its parent chain leads there,
// across dialog windows).
bool abertoDe(const QWidget* w, const QWidget* janela)
{
    for (const QWidget* p = w ? w->parentWidget() : nullptr; p; p = p->parentWidget()) {
        if (p == janela)
            return true;
    }
    return false;
}

} // namespace

void JanelaPrincipal::fecharDialogos()
{
    // Popups first (a menu or a list open over a dialog), then the dialogs:
    // a rejected dialog leaves its exec() as soon as its event loop runs again.
    for (int i = 0; i < 16; ++i) {
        QWidget* popup = QApplication::activePopupWidget();
        if (!popup || !abertoDe(popup, this))
            break;
        popup->close();
    }
    const QWidgetList janelas = QApplication::topLevelWidgets();
    for (QWidget* w : janelas) {
        auto* dialogo = qobject_cast<QDialog*>(w);
        if (dialogo && dialogo->isVisible() && abertoDe(dialogo, this))
            dialogo->reject();
    }
}

void JanelaPrincipal::limparSessao()
{
    // What the user is looking at goes first: the dialogs close before any
    // screen is left or taken down (a screen of long lists takes a while,
    // more so with assistive technology following every widget).
    fecharDialogos();
    if (Tela* tela = telas.value(atual))
        tela->sair();
    // The shown screen is taken out last: taking out the shown page of a
    // stack shows another one, and each screen shown on the way would be
    // laid out and, with a screen reader, told widget by widget while the
    // window waits.
    QList<Tela*> aTirar;
    for (const QString& id : std::as_const(ordemDasTelas)) {
        if (Tela* tela = telas.value(id))
            aTirar.append(tela);
    }
    std::stable_partition(aTirar.begin(), aTirar.end(),
                          [mostrada = pilha->currentWidget()](const Tela* t) { return t != mostrada; });
    // What the screens of the session that ends still hear (their requests'
    // late answers) reaches the window no more; the jobs they had running
    // are kept for the next session of the same account.
    if (!ordemDasTelas.isEmpty())
        deixados.clear();
    for (const QString& id : std::as_const(ordemDasTelas)) {
        Tela* tela = telas.value(id);
        if (!tela)
            continue;
        disconnect(tela, nullptr, this, nullptr);
        const QStringList nomes = tela->trabalhosDeixados();
        if (!nomes.isEmpty())
            deixados.append({id, navegacao::destino(id).titulo, nomes, QString()});
    }
    // A change the appliance had been sent when the link was lost, and
    // whose answer never came, is told to the same account's next session
    // too, with the way to its screen: it may have been made.
    // So is the one the appliance was running when the user left (SAIR):
    // its screen's job, when it has one, already stands for it.
    if (Sessao* sessao = Sessao::seCriada(); sessao && !ordemDasTelas.isEmpty()) {
        const Sessao::AlteracaoSemResposta naQueda = sessao->alteracaoSemRespostaNaQueda();
        const Sessao::AlteracaoSemResposta aoSair = sessao->alteracaoSemRespostaAoSair();
        const bool caiu = !naQueda.oQue.isEmpty();
        const Sessao::AlteracaoSemResposta& semResposta = caiu ? naQueda : aoSair;
        const QString id = telaDoPedido(semResposta.contexto);
        const bool jaDito =
            std::any_of(deixados.cbegin(), deixados.cend(), [&](const TrabalhoDeixado& t) { return t.id == id; });
        if (!semResposta.oQue.isEmpty() && !id.isEmpty() && (caiu || !jaDito))
            deixados.append(
                {id,
                 navegacao::destino(id).titulo,
                 {},
                 (caiu ? QStringLiteral("A alteração «%1» chegou ao equipamento quando a conexão caiu, mas a "
                                        "resposta dele não veio: ela pode ter sido feita; confira.")
                       : QStringLiteral("A alteração «%1» chegou ao equipamento antes de a sessão ser encerrada, mas "
                                        "a resposta dele não veio: ela pode ter sido feita; confira."))
                     .arg(textoIsolado(semResposta.oQue))});
    }
    for (Tela* tela : std::as_const(aTirar)) {
        pilha->removeWidget(tela);
        tela->hide();
        aSoltar.append(tela);
    }
    telas.clear();
    ordemDasTelas.clear();
    ultimoFoco.clear();
    atual.clear();
    const Identificacao vazia;
    topo->esquecerDesfechos();
    topo->definirSessao(vazia);
    rodape->definirSessao(vazia);
    if (!soltaMarcada)
        soltarTelas();
}

void JanelaPrincipal::soltarTelas()
{
    soltaMarcada = false;
    if (aSoltar.isEmpty())
        return;
    // A loop nested since the screens were made (a dialog's exec) still
    // runs: one of them may have that dialog, and the handler that opened
    // it, on the stack. Looked at again shortly; the dialogs were closed, so
    // those loops are returning.
    if (nivelDasTelas >= 0 && QThread::currentThread()->loopLevel() > nivelDasTelas) {
        soltaMarcada = true;
        QTimer::singleShot(10, this, &JanelaPrincipal::soltarTelas);
        return;
    }
    const QList<QPointer<Tela>> soltas = std::exchange(aSoltar, {});
    for (const QPointer<Tela>& tela : soltas) {
        if (tela)
            tela->deleteLater();
    }
    if (telas.isEmpty())
        nivelDasTelas = -1;
}

int JanelaPrincipal::telasPorSoltar() const
{
    int n = 0;
    for (const QPointer<Tela>& tela : aSoltar)
        n += tela ? 1 : 0;
    return n;
}

void JanelaPrincipal::trocarTema()
{
    Tema* tema = Tema::instancia();
    switch (tema->varianteAtual()) {
    case Tema::Neon:
        tema->definirVariante(Tema::Escuro);
        break;
    case Tema::Escuro:
        tema->definirVariante(Tema::Claro);
        break;
    case Tema::Claro:
        tema->definirVariante(Tema::Neon);
        break;
    }
    topo->atualizarBotaoTema();
}

void JanelaPrincipal::resizeEvent(QResizeEvent* evento)
{
    QWidget::resizeEvent(evento);
    fundo->setGeometry(0, 0, width(), height());
    fundo->lower();
}

} // namespace zuna
