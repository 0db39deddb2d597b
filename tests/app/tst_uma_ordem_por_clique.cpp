// Every screen of the factory, against the simulated appliance with every
// change verb delayed: each enabled button of the screen and of each of its
// tabs (outside tables) is pressed from the keyboard (focused, Enter), with
// the screen's and the dialogs' empty fields filled and the dialogs
// accepted, and clicked again while the first order is still running. The
// appliance must receive each order once. When the order, its question and
// its report have ended, the keyboard focus is on the button again once the
// button is available (where the kit parked it only while it is not), never
// on another button (one Enter away) nor out of the screen; and no screen
// disabled a button outside the kit.
#include "NaJanelaPrincipal.h"
#include "apoio/EquipamentoSimulado.h"
#include "apoio/ExecucaoIsolada.h"
#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "app/FabricaDeTelas.h"
#include "core/Sessao.h"
#include "shell/BotaoCyber.h"
#include "shell/BotaoDeAcao.h"
#include "shell/Dialogo.h"
#include "shell/Foco.h"
#include "shell/JanelaPrincipal.h"
#include "shell/Navegacao.h"
#include "shell/Tela.h"
#include "simulador/Palavras.h"

#include "principal/RegistroDeTestes.h"
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>
#include <QThreadPool>
#include <QToolButton>
#include <QValidator>

#include <memory>

using namespace zuna;
using zuna::teste::EquipamentoSimulado;
using zuna::teste::UsuarioDeDialogos;

namespace {

// Whether `linha` runs a verb that changes the appliance: an order, as
// opposed to a read.
bool ehOrdem(EquipamentoSimulado& eq, const QString& linha)
{
    const sim::Divisao d = sim::dividirPalavras(linha);
    if (!d.ok() || d.palavras.size() < 2)
        return false;
    const sim::Ferramenta* f = eq.ferramenta(d.palavras.at(0).texto);
    const sim::Ferramenta::Verbo* v = f ? f->verbo(d.palavras.at(1).texto) : nullptr;
    return v && v->altera;
}

QStringList ordensRecebidas(EquipamentoSimulado& eq)
{
    QStringList ordens;
    const QStringList linhas = eq.linhas();
    for (const QString& l : linhas)
        if (ehOrdem(eq, l))
            ordens << l;
    return ordens;
}

// An order the screen itself sends again while it follows (the traffic
// capture keeps its capture alive at every tick of the chosen interval): how
// often it comes depends on how long the walk takes, not on the clicks.
bool seguidaPelaTela(const QString& linha)
{
    return linha.startsWith(QLatin1String("'/opt/zuna/bin/ZunaTraf' 'monitor' "));
}

// Every change waits on the appliance until the test lets it go: the
// second click comes while the first order runs, however slow the machine.
void reterCadaOrdem(EquipamentoSimulado& eq)
{
    const QStringList caminhos = eq.equipamento().caminhos();
    for (const QString& caminho : caminhos) {
        const sim::Ferramenta* f = eq.ferramenta(caminho);
        if (!f)
            continue;
        const QStringList verbos = f->verbos();
        for (const QString& verbo : verbos)
            if (const sim::Ferramenta::Verbo* v = f->verbo(verbo); v && v->altera)
                eq.definirFalha(caminho, verbo, sim::Falha::retida());
    }
}

// A plausible value for an empty field, so that a form can be sent: what
// its validator accepts, else what its hint suggests.
QString valorPlausivel(const QLineEdit* campo)
{
    if (campo->echoMode() != QLineEdit::Normal)
        return QStringLiteral("S3nha@Forte2024!");
    const QString dica = campo->placeholderText() + QLatin1Char(' ') + campo->accessibleName();
    QStringList candidatos;
    if (dica.contains(QLatin1String("porta"), Qt::CaseInsensitive))
        candidatos << QStringLiteral("8080");
    if (dica.contains(QLatin1String("pacotes"), Qt::CaseInsensitive))
        candidatos << QStringLiteral("1");
    if (dica.contains(QStringLiteral("domínio"), Qt::CaseInsensitive))
        candidatos << QStringLiteral("exemplo.com.br");
    if (dica.contains(QLatin1String("IP")) || dica.contains(QLatin1String("endere"), Qt::CaseInsensitive)
        || dica.contains(QRegularExpression(QStringLiteral("\\d+\\.\\d+\\.\\d+"))))
        candidatos << QStringLiteral("10.9.8.7");
    candidatos << QStringLiteral("zteste") << QStringLiteral("1") << QStringLiteral("10.9.8.7")
               << QStringLiteral("10.9.8.0/24");
    if (const QValidator* v = campo->validator()) {
        for (QString c : std::as_const(candidatos)) {
            int pos = 0;
            if (v->validate(c, pos) == QValidator::Acceptable)
                return c;
        }
    }
    return candidatos.first();
}

// Fills the empty fields a user can type in under `raiz` (outside tables).
void preencherCamposVazios(QWidget* raiz)
{
    const auto campos = raiz->findChildren<QLineEdit*>();
    for (QLineEdit* campo : campos) {
        if (!campo->text().isEmpty() || campo->isReadOnly() || !campo->isVisible() || !campo->isEnabled())
            continue;
        if (qobject_cast<QComboBox*>(campo->parentWidget()) || qobject_cast<QAbstractSpinBox*>(campo->parentWidget()))
            continue;
        if (campo->objectName() == QLatin1String("campoDeDigitacao"))
            continue;
        bool emTabela = false;
        for (const QWidget* p = campo->parentWidget(); p && p != raiz; p = p->parentWidget())
            emTabela = emTabela || qobject_cast<const QAbstractItemView*>(p);
        if (!emTabela)
            campo->setText(valorPlausivel(campo));
    }
}

// Accepts whatever dialog opens: its empty fields filled, the word it asks
// for typed. An editor the appliance refused opens again on the typing: the
// user gives up there (else a refusal would be sent again and again).
void aceitarDialogos(UsuarioDeDialogos& usuario, int quantos)
{
    auto titulos = std::make_shared<QStringList>();
    for (int i = 0; i < quantos; ++i)
        usuario.responder([titulos](teste::DialogoAberto& d) {
            if (titulos->contains(d.titulo())) {
                d.cancelar();
                return;
            }
            titulos->append(d.titulo());
            preencherCamposVazios(d.dialogo());
            if (auto* dialogo = qobject_cast<Dialogo*>(d.dialogo());
                dialogo && !dialogo->palavraDeConfirmacao().isEmpty())
                d.digitarConfirmacao(dialogo->palavraDeConfirmacao());
            QWidget* pai = d.dialogo()->parentWidget() ? d.dialogo()->parentWidget()->window() : nullptr;
            d.confirmar();
            // The window under it is active again as its exec() returns, as on
            // a desktop: what the confirm starts finds the focus back there.
            if (pai && pai->isVisible() && !d.dialogo()->isVisible()) {
                pai->activateWindow();
                if (!QTest::qWaitForWindowActive(pai))
                    qWarning("A janela sob o diálogo não voltou a ficar ativa.");
            }
        });
}

// Stops a live stream a click left running, so the next click's requests
// are not queued behind it.
void pararFluxoQueFicou()
{
    Sessao* s = Sessao::instancia();
    if (s->emCurso().bilhete != 0 && s->pedidosPendentes() == 0)
        s->pararFluxo();
    if (!QTest::qWaitFor([s] { return s->emCurso().bilhete == 0; }, 10000))
        qWarning("a live stream did not stop");
}

// A button Enter presses (not a check box, a radio button or Qt's own arrows).
bool apertaComEnter(const QWidget* w)
{
    return qobject_cast<const QAbstractButton*>(w) && !qobject_cast<const QCheckBox*>(w)
        && !qobject_cast<const QRadioButton*>(w) && !qobject_cast<const QToolButton*>(w);
}

QString descreverFoco(const QWidget* w)
{
    if (!w)
        return QStringLiteral("(nada)");
    if (const auto* b = qobject_cast<const QAbstractButton*>(w))
        return QStringLiteral("o botão \"%1\"").arg(teste::nomeDoBotao(b));
    return QString::fromLatin1(w->metaObject()->className());
}

} // namespace

class TesteUmaOrdemPorClique : public QObject {
    Q_OBJECT
private slots:
    void cliqueDuploEnviaUmaOrdem_data();
    void cliqueDuploEnviaUmaOrdem();

private:
    // Clicks `botao`; when that sent an order, clicks it again while the
    // order runs. Adds a line to `falhas` when the appliance received an
    // order twice; `exercitados` counts the buttons that sent one.
    void experimentar(EquipamentoSimulado& eq, const QString& onde, QPointer<QAbstractButton> botao,
                      QStringList& falhas, QStringList& exercitados);
};

// The walk runs as two tests that CTest runs side by side, each over every
// other entry of the menu (so the long screens fall to both).
void TesteUmaOrdemPorClique::cliqueDuploEnviaUmaOrdem_data()
{
    teste::linhasDaMetadeDoMenu(false);
}

void TesteUmaOrdemPorClique::experimentar(EquipamentoSimulado& eq, const QString& onde, QPointer<QAbstractButton> botao,
                                          QStringList& falhas, QStringList& exercitados)
{
    if (!botao || !botao->isVisible() || !botao->isEnabled())
        return;
    const QString nome = teste::nomeDoBotao(botao);
    Sessao* sessao = Sessao::instancia();
    if (!sessao->conectado())
        return;
    UsuarioDeDialogos usuario;
    aceitarDialogos(usuario, 40);
    eq.limparComandos();
    reterCadaOrdem(eq);
    // Whatever way this ends, no order stays held for the next button.
    const auto soltar = qScopeGuard([&eq] { eq.limparFalhas(); });

    // From the keyboard: the button focused, then Enter.
    QWidget* janela = botao->window();
    botao->setFocus(Qt::TabFocusReason);
    if (janela->focusWidget() == botao && (qobject_cast<BotaoCyber*>(botao) || qobject_cast<BotaoDeAcao*>(botao)))
        QTest::keyClick(botao, Qt::Key_Return);
    else
        botao->click();
    // Where the focus is once the order, its question and its report ended.
    const auto conferirOFoco = [&] {
        if (!botao || !botao->isVisible())
            return;
        QWidget* tela = botao->parentWidget();
        while (tela && !qobject_cast<Tela*>(tela))
            tela = tela->parentWidget();
        QWidget* focado = janela->focusWidget();
        if (focado == botao || !focado)
            return;
        if (apertaComEnter(focado) || (tela && !tela->isAncestorOf(focado) && focado != tela))
            falhas << QStringLiteral("%1: depois de \"%2\" o foco ficou em %3").arg(onde, nome, descreverFoco(focado));
        // Parked while the button was busy (on the screen, the strip around
        // the button), the focus comes back once the button is available.
        else if (botao->isEnabled() && focado->isAncestorOf(botao))
            falhas << QStringLiteral("%1: depois de \"%2\" o foco não voltou ao botão: ficou em %3")
                          .arg(onde, nome, descreverFoco(focado));
    };
    // Until an order reaches the appliance, or everything the click asked was
    // answered: a reply still read on a pool thread, or posted back, is not
    // (a click that reads before it asks and sends has its order after that).
    const auto ocioso = [sessao] {
        return sessao->pedidosPendentes() == 0 && QThreadPool::globalInstance()->activeThreadCount() == 0;
    };
    const bool chegou = QTest::qWaitFor(
        [&] {
            if (!ordensRecebidas(eq).isEmpty())
                return true;
            if (!ocioso())
                return false;
            QCoreApplication::sendPostedEvents();
            return !ordensRecebidas(eq).isEmpty() || ocioso();
        },
        15000);
    if (!chegou || ordensRecebidas(eq).isEmpty()) {
        teste::esperarSemPedidos(30000);
        if (ordensRecebidas(eq).isEmpty()) {
            eq.limparFalhas();
            pararFluxoQueFicou();
            teste::esperarSemPedidos(30000);
            conferirOFoco();
            return;
        }
    }

    // The first order runs on the appliance: the second click; then the
    // orders answer, and any the second click sent reaches the appliance.
    if (botao && botao->isVisible())
        botao->click();
    eq.limparFalhas();
    teste::esperarSemPedidos(60000);
    pararFluxoQueFicou();
    teste::esperarSemPedidos(30000);
    conferirOFoco();

    const QStringList ordens = ordensRecebidas(eq);
    exercitados << QStringLiteral("%1: %2").arg(onde, nome);
    QStringList repetidas;
    for (const QString& o : ordens)
        if (ordens.count(o) > 1 && !repetidas.contains(o) && !seguidaPelaTela(o))
            repetidas << o;
    for (const QString& o : std::as_const(repetidas))
        falhas << QStringLiteral("%1: \"%2\" enviou %3 vezes: %4").arg(onde, nome).arg(ordens.count(o)).arg(o);
}

void TesteUmaOrdemPorClique::cliqueDuploEnviaUmaOrdem()
{
    QFETCH(QString, id);

    EquipamentoSimulado eq;
    eq.acrescentarConta(QStringLiteral("admin"), QStringLiteral("total"));
    QVERIFY2(eq.iniciar(), qPrintable(eq.erro()));
    eq.equipamento().definirTempoDeReinicio(300);
    QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("admin")));

    JanelaPrincipal janela(nullptr, criarTela);
    janela.resize(1280, 760);
    janela.show();
    janela.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&janela));
    janela.mostrar(id);
    const qsizetype desabilitadosAntes = foco::desabilitadosForaDoKit().size();
    QPointer<Tela> tela = janela.telaEmCache(id);
    QVERIFY2(tela, qPrintable(id));
    QVERIFY(teste::esperarSemPedidos(30000));

    QStringList falhas;
    QStringList exercitados;
    QList<QAbstractButton*> vistos;
    auto experimentarOsBotoes = [&](const QString& onde) {
        if (!tela)
            return;
        preencherCamposVazios(tela);
        const auto botoes = teste::botoesAoAlcance(tela);
        for (const QPointer<QAbstractButton>& b : botoes) {
            if (!b || vistos.contains(b.data()))
                continue;
            vistos << b.data();
            experimentar(eq, onde, b, falhas, exercitados);
            if (!tela || !Sessao::instancia()->conectado())
                return;
        }
    };

    experimentarOsBotoes(id);
    falhas << teste::percorrerAbas(tela, experimentarOsBotoes);

    for (const QString& b : foco::desabilitadosForaDoKit().mid(desabilitadosAntes))
        falhas << QStringLiteral("%1: botão desabilitado fora do kit: %2").arg(id, b);

    janela.limparSessao();
    Sessao::instancia()->desconectar();
    QTest::qWait(0);

    qInfo().noquote() << QStringLiteral("%1: %2 botão(ões) enviaram ordens").arg(id).arg(exercitados.size());
    for (const QString& e : std::as_const(exercitados))
        qInfo().noquote() << "  " << e;
    for (const QString& f : std::as_const(falhas))
        qWarning().noquote() << f; // QTest cuts a long failure message
    QVERIFY2(falhas.isEmpty(), "a second click sent a second order, or the focus moved on (above)");
}

static int executar_tst_uma_ordem_por_clique(int argc, char* argv[])
{
    return teste::executarMetadeDoPasseio<TesteUmaOrdemPorClique>(0, argc, argv);
}
static int executar_tst_uma_ordem_por_clique_2(int argc, char* argv[])
{
    return teste::executarMetadeDoPasseio<TesteUmaOrdemPorClique>(1, argc, argv);
}
ZUNA_TESTE_PROPRIO(tst_uma_ordem_por_clique, executar_tst_uma_ordem_por_clique)
ZUNA_TESTE_PROPRIO(tst_uma_ordem_por_clique_2, executar_tst_uma_ordem_por_clique_2)

#include "tst_uma_ordem_por_clique.moc"
