// Every screen and tab against an appliance whose every text is hostile:
// each text value of every tool's reply (at any depth) is a direction
// override, line feeds, markup and thousands of characters of one word. On
// each stop, with every chooser opened once: no widget holds more of that
// word than the kit shows in one place, no accessible name either, and no
// direction control reaches a text shown among the client's own words; no
// word-wrapped label takes more than the kit's lines of the screen, and one
// that leaves lines out reads whole in its tooltip.
// And the same walk against the ordinary appliance, in the three themes: no
// word-wrapped label leaves out a line of what it says (the client's own
// notes and explanations, and the appliance's ordinary values, read whole).
#include "NaJanelaPrincipal.h"
#include "apoio/EquipamentoSimulado.h"
#include "apoio/ExecucaoIsolada.h"
#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "app/ModoNormal.h"
#include "core/Sessao.h"
#include "shell/BarraLateral.h"
#include "shell/JanelaPrincipal.h"
#include "shell/Navegacao.h"
#include "shell/Rotulo.h"
#include "shell/Tela.h"
#include "shell/Tema.h"
#include "shell/TextoSeguro.h"

#include "principal/RegistroDeTestes.h"
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolTip>

#include <algorithm>
#include <functional>

using namespace zuna;
using zuna::teste::EquipamentoSimulado;

namespace {

// The hostile word, longer than any one place shows.
constexpr int kLetrasDaPalavraHostil = 2500;
QString palavraHostil()
{
    return QString(kLetrasDaPalavraHostil, QLatin1Char('h'));
}
QString textoHostilDeCadaResposta()
{
    return QStringLiteral("hostil\u202E\n<b>x</b>\r\t") + palavraHostil() + QStringLiteral("\u2067\nfim\u202E");
}

// More of the hostile word than one place shows.
const QString& demaisDaPalavra()
{
    static const QString demais(kLetrasMostradas + 1, QLatin1Char('h'));
    return demais;
}

// A direction control that turns the words around it (the kit's own
// isolation, U+2068…U+2069, is not one).
bool viraOsDizeres(const QString& texto)
{
    return std::any_of(texto.cbegin(), texto.cend(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= 0x202A && u <= 0x202E) || u == 0x2066 || u == 0x2067 || u == 0x200E || u == 0x200F || u == 0x061C;
    });
}

QString nomeDoWidget(const QWidget* w)
{
    return QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(w->metaObject()->className()), w->objectName());
}

// The most a word-wrapped label may ask for: the kit's lines in the largest
// font a wrapped label uses, with its margin.
int alturaDasLinhasMaximas()
{
    return Rotulo::kLinhasMaximas * QFontMetrics(Tema::instancia()->fonteMono(14, true)).lineSpacing() + 8;
}

// What the tooltip of `r` shows when the pointer rests on it ("" for none).
QString dicaDoRotulo(Rotulo* r)
{
    QHelpEvent pedido(QEvent::ToolTip, QPoint(2, 2), r->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(r, &pedido);
    // Asked only of a label that must show one: the wait is long only when
    // it fails.
    const bool vista = QTest::qWaitFor([] { return QToolTip::isVisible(); }, 30000);
    const QString dica = vista ? QToolTip::text() : QString();
    QToolTip::hideText();
    return dica;
}

// A word-wrapped label in view: no taller than the kit's lines, and when it
// leaves some out, whole in its tooltip (unless its screen gave it one).
QStringList faltasDoRotuloQuebrado(Rotulo* r)
{
    QStringList faltas;
    if (r->width() <= 0)
        return faltas;
    const int altura = r->heightForWidth(r->width());
    if (altura > alturaDasLinhasMaximas())
        faltas << QStringLiteral("%1: pede %2 px de altura a %3 px de largura (no máximo %4 px)")
                      .arg(nomeDoWidget(r))
                      .arg(altura)
                      .arg(r->width())
                      .arg(alturaDasLinhasMaximas());
    if (r->deixaLinhas() && r->toolTip().isEmpty() && dicaDoRotulo(r) != dicaEmTextoSimples(r->texto()))
        faltas << QStringLiteral("%1: corta o texto e a dica não o traz inteiro").arg(nomeDoWidget(r));
    return faltas;
}

// What is wrong with the texts the window's widgets in view hold, one line each.
QStringList faltasDeTexto(QWidget* janela)
{
    QStringList faltas;
    const auto conferir = [&faltas](const QWidget* w, const QString& onde, const QString& texto, bool umaLinha) {
        if (texto.contains(demaisDaPalavra()))
            faltas << QStringLiteral("%1 %2: texto de %3 caracteres").arg(nomeDoWidget(w), onde).arg(texto.size());
        if (viraOsDizeres(texto))
            faltas << QStringLiteral("%1 %2: controle de direção").arg(nomeDoWidget(w), onde);
        if (umaLinha && texto.contains(QLatin1Char('\n')))
            faltas << QStringLiteral("%1 %2: quebra de linha numa linha só").arg(nomeDoWidget(w), onde);
    };
    const auto todos = janela->findChildren<QWidget*>();
    for (QWidget* w : todos) {
        if (!w->isVisible())
            continue;
        conferir(w, QStringLiteral("nome acessível"), w->accessibleName(), false);
        if (auto* r = qobject_cast<Rotulo*>(w)) {
            conferir(w, QStringLiteral("texto"), r->textoDesenhado(), !r->hasHeightForWidth());
            if (r->hasHeightForWidth())
                faltas << faltasDoRotuloQuebrado(r);
        }
        else if (const auto* l = qobject_cast<const QLabel*>(w))
            conferir(w, QStringLiteral("texto"), l->text(), false);
        else if (const auto* b = qobject_cast<const QAbstractButton*>(w))
            conferir(w, QStringLiteral("texto"), b->text(), true);
        else if (const auto* p = qobject_cast<const QPlainTextEdit*>(w))
            conferir(w, QStringLiteral("caixa"), p->toPlainText(), false);
        else if (const auto* e = qobject_cast<const QTextEdit*>(w))
            conferir(w, QStringLiteral("caixa"), e->toPlainText(), false);
        else if (const auto* c = qobject_cast<const QComboBox*>(w))
            for (int i = 0; i < std::min(c->count(), 200); ++i)
                conferir(w, QStringLiteral("item %1").arg(i), c->itemText(i), true);
    }
    if (viraOsDizeres(janela->windowTitle()))
        faltas << QStringLiteral("título da janela: controle de direção");
    return faltas;
}

// Opens and closes every chooser in view: none measures more than it shows.
void abrirEscolhas(QWidget* janela)
{
    const auto escolhas = janela->findChildren<QComboBox*>();
    for (QComboBox* c : escolhas) {
        if (!c->isVisible() || !c->isEnabled() || c->count() == 0)
            continue;
        c->showPopup();
        QCoreApplication::processEvents();
        c->hidePopup();
    }
}

// The word-wrapped labels in view that leave out lines of what they say.
QStringList rotulosCortados(QWidget* janela)
{
    QStringList cortados;
    const auto rotulos = janela->findChildren<Rotulo*>();
    for (const Rotulo* r : rotulos)
        if (r->isVisible() && r->deixaLinhas())
            cortados << QStringLiteral("%1 corta \"%2\" a %3 px de largura")
                            .arg(nomeDoWidget(r), r->texto().simplified().left(100))
                            .arg(r->width());
    return cortados;
}

// Logs in on a 1280×720 main window, runs `antes` (the appliance's faults for
// the walk), then stops on every screen and tab of the menu once its reads
// were answered and runs `medir` there; what `medir` finds goes in `faltas`.
void passearPorCadaTela(EquipamentoSimulado& eq, const std::function<void()>& antes,
                        const std::function<QStringList(QWidget* janela)>& medir, QStringList& faltas)
{
    eq.acrescentarConta(QStringLiteral("admin"));
    QVERIFY2(eq.iniciar(), qPrintable(eq.erro()));
    QStackedWidget janela;
    PaginasDoModoNormal paginas = montarModoNormal(janela);
    janela.resize(1280, 720);
    janela.show();
    // Trusts the simulator's key when asked; a dialog opened later is
    // closed unchanged.
    teste::UsuarioDeDialogos dialogos;
    dialogos.confirmar();
    QVERIFY(teste::entrarPelaConexao(paginas, eq));
    QVERIFY(teste::esperarSemPedidos());
    antes();

    const auto medirAqui = [&](const QString& onde) {
        for (const QString& f : medir(&janela))
            faltas << QStringLiteral("%1: %2").arg(onde, f);
    };
    for (const ItemDoMenu& item : teste::entradasDoMenu()) {
        emit paginas.principal->barraLateral()->escolheu(item.id);
        QPointer<Tela> tela = paginas.principal->telaEmCache(item.id);
        QVERIFY2(tela, qPrintable(item.id));
        QVERIFY(teste::esperarSemPedidos(60000));
        QVERIFY2(tela, qPrintable(teste::telaQueSumiu(paginas, item.id)));
        teste::assentarJanela();
        medirAqui(item.id);
        faltas << teste::percorrerAbas(tela, medirAqui);
    }
    eq.limparFalhas();
    faltas.removeDuplicates();
    for (const QString& f : std::as_const(faltas))
        qWarning().noquote() << f; // QTest cuts a long failure message
    if (paginas.principal)
        paginas.principal->limparSessao();
    Sessao::instancia()->desconectar();
}

} // namespace

class TesteTextosHostisEmCadaTela : public QObject {
    Q_OBJECT

private slots:
    void cadaTelaComTextosHostis()
    {
        EquipamentoSimulado eq;
        QStringList faltas;
        // Every tool but the login answers with hostile texts once logged in.
        const auto hostil = [&eq] {
            for (const QString& caminho : eq.equipamento().caminhos())
                if (!caminho.contains(QLatin1String("Autenticacao")))
                    eq.definirFalha(caminho, QString(), sim::Falha::hostil(textoHostilDeCadaResposta().toUtf8()));
        };
        passearPorCadaTela(eq, hostil, [](QWidget* janela) {
            abrirEscolhas(janela);
            return faltasDeTexto(janela);
        }, faltas);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(faltas.isEmpty(), "the widgets above hold a hostile text unbounded or uncleaned");
    }

    // The bound on a wrapped label's lines cuts nothing the client says
    // itself, nor the ordinary appliance's values, in any theme.
    void textosInteirosEm1280()
    {
        // The window as the client shows it: its style sheet sizes the
        // scroll bars, and with them the room the labels have.
        qApp->setStyleSheet(Tema::instancia()->folhaDeEstilo());
        const auto semFolha = qScopeGuard([] { qApp->setStyleSheet(QString()); });
        EquipamentoSimulado eq;
        QStringList faltas;
        passearPorCadaTela(eq, [] {}, [](QWidget* janela) {
            QStringList cortados;
            for (const Tema::Variante v : {Tema::Neon, Tema::Escuro, Tema::Claro}) {
                Tema::instancia()->definirVariante(v);
                teste::assentarJanela();
                cortados << rotulosCortados(janela);
            }
            Tema::instancia()->definirVariante(Tema::Neon);
            teste::assentarJanela();
            return cortados;
        }, faltas);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(faltas.isEmpty(), "the labels above leave out lines of an ordinary text");
    }
};

static int executar_tst_textos_hostis_em_cada_tela(int argc, char* argv[])
{
    teste::ExecucaoIsolada isolada;
    QApplication app(argc, argv);
    TesteTextosHostisEmCadaTela teste;
    const int r = QTest::qExec(&teste, argc, argv);
    Sessao::instancia()->encerrar();
    return r;
}
ZUNA_TESTE_PROPRIO(tst_textos_hostis_em_cada_tela, executar_tst_textos_hostis_em_cada_tela)

#include "tst_textos_hostis_em_cada_tela.moc"
