// Every screen and tab of the factory, in the main window against the
// simulated appliance, used from the keyboard: Tab from the menu reaches
// every enabled control of the screen in the order it is shown (along a row
// of buttons, left to right) and comes back round; each control draws differently while it has the focus; the
// wheel over an unfocused chooser, spin box or slider changes nothing. And
// one walk with keys only: log in, open FireWall, open a rule's editor from
// its row and cancel it.
#include "NaJanelaPrincipal.h"
#include "apoio/EquipamentoSimulado.h"
#include "apoio/ExecucaoIsolada.h"
#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "app/ModoNormal.h"
#include "core/Sessao.h"
#include "firewall/Filtros.h"
#include "shell/BarraLateral.h"
#include "shell/CampoCyber.h"
#include "shell/JanelaPrincipal.h"
#include "shell/Navegacao.h"
#include "shell/TabelaCyber.h"
#include "shell/Tela.h"
#include "shell/TelaConexao.h"

#include "principal/RegistroDeTestes.h"
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QWheelEvent>

using namespace zuna;
using zuna::teste::DialogoAberto;
using zuna::teste::EquipamentoSimulado;
using zuna::teste::UsuarioDeDialogos;

namespace {

QString descreverControle(const QWidget* w)
{
    if (!w)
        return QStringLiteral("(nada)");
    QString nome = w->accessibleName();
    if (nome.isEmpty())
        if (auto* b = qobject_cast<const QAbstractButton*>(w))
            nome = b->text();
    if (nome.isEmpty())
        nome = w->objectName();
    return QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(w->metaObject()->className()), nome);
}

// A control that Tab stops at: shown, enabled, taking the focus by Tab, and
// not handing it to another (a spin box hands it to its editor).
bool paraNoTab(const QWidget* w)
{
    return w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy();
}

// The widget that draws the focus of `w`: a chooser or spin box for its editor.
QWidget* quemDesenha(QWidget* w)
{
    QWidget* pai = w->parentWidget();
    if (pai && (qobject_cast<QComboBox*>(pai) || qobject_cast<QAbstractSpinBox*>(pai)))
        return pai;
    return w;
}

// Whether Tab going from `a` to `b` goes forward in what the screen shows:
// down, or along the same line, or into a column to the right.
bool segueAOrdemVisual(const QWidget* a, const QWidget* b, const QWidget* tela)
{
    const QRect ra(a->mapTo(tela, QPoint(0, 0)), a->size());
    const QRect rb(b->mapTo(tela, QPoint(0, 0)), b->size());
    constexpr int folga = 6;
    if (rb.top() >= ra.top() - folga)
        return true;
    if (rb.left() >= ra.right() - folga)
        return true;
    // A control inside a panel that starts above (the row of tabs, then its page).
    return false;
}

// Whether Tab going from button `a` to button `b` of one row of buttons (a
// header's, a panel's) goes right to left: against the order it reads in.
bool voltaNaFileiraDeBotoes(const QWidget* a, const QWidget* b, const QWidget* tela)
{
    const auto botao = [](const QWidget* w) {
        return qobject_cast<const QAbstractButton*>(w) && !qobject_cast<const QCheckBox*>(w)
            && !qobject_cast<const QRadioButton*>(w);
    };
    if (!botao(a) || !botao(b))
        return false;
    const QRect ra(a->mapTo(tela, QPoint(0, 0)), a->size());
    const QRect rb(b->mapTo(tela, QPoint(0, 0)), b->size());
    const bool mesmaFileira = qAbs(ra.center().y() - rb.center().y()) < std::min(ra.height(), rb.height()) / 2;
    return mesmaFileira && rb.right() <= ra.left();
}

void rodarSobreControle(QWidget* w, int graus)
{
    const QPointF meio = QRectF(w->rect()).center();
    QWheelEvent roda(meio, w->mapToGlobal(meio), QPoint(), QPoint(0, graus), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &roda);
}

QString valorDe(QWidget* w)
{
    if (auto* c = qobject_cast<QComboBox*>(w))
        return QStringLiteral("%1|%2").arg(c->currentIndex()).arg(c->currentText());
    if (auto* s = qobject_cast<QAbstractSpinBox*>(w))
        return s->text();
    if (auto* r = qobject_cast<QAbstractSlider*>(w))
        return QString::number(r->value());
    return {};
}

// Everything wrong with the shown screen (and tab) from the keyboard.
QStringList faltasDoTeclado(JanelaPrincipal* principal, Tela* tela)
{
    QStringList faltas;
    BarraLateral* barra = principal->barraLateral();

    // The wheel first, with the focus on the menu: nothing of the form turns.
    barra->focarMenu();
    const auto todos = tela->findChildren<QWidget*>();
    for (QWidget* w : todos) {
        const bool gira = qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w)
            || (qobject_cast<QAbstractSlider*>(w) && !qobject_cast<QScrollBar*>(w));
        if (!gira || !w->isVisible() || !w->isEnabled())
            continue;
        // Each notch on its own: one down and one up would hide a change.
        const QString antes = valorDe(w);
        for (int graus : {-120, -120, 120, 120, 120}) {
            rodarSobreControle(w, graus);
            if (valorDe(w) != antes) {
                faltas << QStringLiteral("a roda mudou %1: %2 -> %3").arg(descreverControle(w), antes, valorDe(w));
                break;
            }
        }
    }

    // Tab from the menu's stop round the whole window.
    QSet<QWidget*> esperados;
    for (QWidget* w : todos)
        if (paraNoTab(w)
            && !qobject_cast<QAbstractItemView*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr))
            esperados.insert(w);
    QWidget* inicio = QApplication::focusWidget();
    if (!inicio || !barra->isAncestorOf(inicio))
        return faltas << QStringLiteral("o menu não tomou o foco");
    QList<QWidget*> naTela;
    QWidget* anterior = nullptr;
    QImage anteriorComFoco;
    bool voltou = false;
    for (int passo = 0; passo < 400; ++passo) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* agora = QApplication::focusWidget();
        if (anterior) {
            // The control just left, without the focus, against its picture with it.
            if (anteriorComFoco == quemDesenha(anterior)->grab().toImage())
                faltas << QStringLiteral("sem marca de foco: %1").arg(descreverControle(anterior));
            anterior = nullptr;
        }
        if (!agora) {
            faltas << QStringLiteral("Tab deixou o foco em nada");
            break;
        }
        if (agora == inicio) {
            voltou = true;
            break;
        }
        if (!tela->isAncestorOf(agora))
            continue;
        if (naTela.contains(agora)) {
            faltas << QStringLiteral("Tab preso em %1").arg(descreverControle(agora));
            break;
        }
        if (!naTela.isEmpty() && !segueAOrdemVisual(naTela.last(), agora, tela))
            faltas << QStringLiteral("Tab volta para cima: de %1 para %2")
                          .arg(descreverControle(naTela.last()), descreverControle(agora));
        if (!naTela.isEmpty() && voltaNaFileiraDeBotoes(naTela.last(), agora, tela))
            faltas << QStringLiteral("Tab volta para a esquerda: de %1 para %2")
                          .arg(descreverControle(naTela.last()), descreverControle(agora));
        naTela << agora;
        // Tables draw their own focus (the row and cell); the rest is checked here.
        if (!qobject_cast<QAbstractItemView*>(agora)) {
            anterior = agora;
            anteriorComFoco = quemDesenha(agora)->grab().toImage();
        }
    }
    if (!voltou)
        faltas << QStringLiteral("Tab não voltou ao menu");
    for (QWidget* w : std::as_const(esperados))
        if (!naTela.contains(w))
            faltas << QStringLiteral("Tab não chega a %1").arg(descreverControle(w));
    return faltas;
}

} // namespace

class TesteTeclado : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void cadaTelaPeloTeclado();
    void passeioSoComTeclas();

private:
    std::unique_ptr<EquipamentoSimulado> eq;
};

void TesteTeclado::initTestCase()
{
    eq = std::make_unique<EquipamentoSimulado>();
    eq->acrescentarConta(QStringLiteral("admin"), QStringLiteral("total"), QString(), QStringLiteral("ADMIN"));
    QVERIFY2(eq->iniciar(), qPrintable(eq->erro()));
}

void TesteTeclado::cleanup()
{
    Sessao::instancia()->desconectar();
}

void TesteTeclado::cadaTelaPeloTeclado()
{
    QStackedWidget janela;
    const PaginasDoModoNormal paginas = montarModoNormal(janela);
    janela.resize(1280, 720);
    janela.show();
    janela.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&janela));
    UsuarioDeDialogos dialogos;
    dialogos.confirmar(); // trust the simulator's key when asked
    QSignalSpy conectou(paginas.conexao, &TelaConexao::conectou);
    teste::preencherConexao(paginas, *eq);
    paginas.conexao->tentarConectar();
    QVERIFY(conectou.wait(8000));
    // The key question was a window of its own: the main window is active again
    // once it closed, as a window manager makes it.
    janela.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&janela));

    QStringList faltas;
    for (const SecaoDoMenu& secao : navegacao::mapa()) {
        QList<ItemDoMenu> entradas = secao.itens;
        if (entradas.isEmpty())
            entradas.append(ItemDoMenu{secao.id, secao.titulo, secao.fase, 0});
        for (const ItemDoMenu& item : entradas) {
            if (item.acao != 0)
                continue; // restart and power-off ask at once; their screens hold no form
            emit paginas.principal->barraLateral()->escolheu(item.id);
            QPointer<Tela> tela = paginas.principal->telaEmCache(item.id);
            QVERIFY2(tela && tela->isVisible(), qPrintable(item.id));
            QVERIFY(zuna::teste::esperarSemPedidos());
            QVERIFY2(tela, qPrintable(zuna::teste::telaQueSumiu(paginas, item.id)));
            for (const QString& falta : faltasDoTeclado(paginas.principal, tela))
                faltas.append(item.id + QStringLiteral(": ") + falta);
            // Every other tab (the tabs inside a tab too), each row of tabs
            // then back where it was.
            zuna::teste::ComoPercorrerAbas soAsOutras;
            soAsOutras.soAsOutras = true;
            faltas << zuna::teste::percorrerAbas(
                tela,
                [&](const QString& onde) {
                    for (const QString& falta : faltasDoTeclado(paginas.principal, tela))
                        faltas.append(QStringLiteral("%1: %2").arg(onde, falta));
                },
                soAsOutras);
        }
    }
    faltas.removeDuplicates();
    for (const QString& falta : std::as_const(faltas))
        qWarning().noquote() << falta; // QTest cuts a long failure message
    QVERIFY2(faltas.isEmpty(), "the screens above fail the keyboard");
}

// From the connect screen to a rule's editor and back, with keys only:
//   (connect screen, password field focused) type the password, Enter;
//   (host key question, confirm focused) Enter;
//   F6 (menu, on PAINEL); Down Down (REDE); Enter (opens the group);
//   Right, then Down until FireWall (9 entries: Interfaces … FireWall); Enter;
//   F6 F6 (top strip, then the screen); Tab until the rules table;
//   Down until the rule's row; Enter (its main action: Editar); Escape.
void TesteTeclado::passeioSoComTeclas()
{
    namespace fil = dominio::filtros;
    auto regra = [](int id, const QString& nome) {
        fil::Regra r;
        r.id = id;
        r.order = id;
        r.name = nome;
        r.chain = QStringLiteral("input");
        r.action = QStringLiteral("allow");
        r.protocol = QStringLiteral("tcp");
        r.enabled = true;
        return fil::objetoDaRegra(r);
    };
    eq->definirEstado(QStringLiteral("firewall_filtros"),
                      QJsonObject{{QStringLiteral("config_aplicada"), true},
                                  {QStringLiteral("regras"),
                                   QJsonArray{regra(1, QStringLiteral("Administração pela LAN")),
                                              regra(2, QStringLiteral("Libera_loopback")),
                                              regra(3, QStringLiteral("Bloqueia_telnet"))}},
                                  {QStringLiteral("externas"), QJsonArray()}});

    QStackedWidget janela;
    const PaginasDoModoNormal paginas = montarModoNormal(janela);
    janela.resize(1280, 720);
    janela.show();
    janela.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&janela));
    auto teclar = [](Qt::Key tecla, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QWidget* alvo = QApplication::focusWidget();
        QVERIFY2(alvo, "nothing has the focus");
        QTest::keyClick(alvo, tecla, mods);
    };

    // Every dialog is answered with keys: the rule's editor with Escape, any
    // other (the key question, the first time this appliance is seen) with
    // Enter on the button it opens on.
    UsuarioDeDialogos dialogos;
    QString titulo;
    bool editorAberto = false;
    const auto responderComTeclas = [&](DialogoAberto& d) {
        QTRY_VERIFY(QApplication::activeWindow() == d.dialogo());
        if (d.titulo().contains(QStringLiteral("Libera_loopback"))) {
            titulo = d.titulo();
            editorAberto = true;
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        } else {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
    };
    dialogos.responder(responderComTeclas);
    dialogos.responder(responderComTeclas);
    QSignalSpy conectou(paginas.conexao, &TelaConexao::conectou);
    // What the connect screen was opened with (address, user, port), as the demo fills it.
    teste::preencherConexao(paginas, *eq);
    auto* senha = paginas.conexao->findChild<CampoCyber*>("campoSenha");
    senha->clear();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(senha));
    QTest::keyClicks(senha, eq->senhaDe(QStringLiteral("admin")));
    teclar(Qt::Key_Return);
    QVERIFY(conectou.wait(8000));
    QVERIFY(zuna::teste::esperarSemPedidos());
    janela.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&janela));

    JanelaPrincipal* principal = paginas.principal;
    BarraLateral* barra = principal->barraLateral();
    // F6 from wherever the login left the focus, until the menu has it.
    int f6 = 0;
    for (; f6 < 3 && !barra->isAncestorOf(QApplication::focusWidget()); ++f6)
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &janela, Qt::Key_F6);
    qInfo("F6 pressed %d time(s) to reach the menu", f6);
    QVERIFY2(barra->isAncestorOf(QApplication::focusWidget()),
             qPrintable(descreverControle(QApplication::focusWidget())));
    auto entradaFocada = [] {
        auto* l = qobject_cast<LinhaMenu*>(QApplication::focusWidget());
        return l ? l->idDaLinha() : QString();
    };
    QCOMPARE(entradaFocada(), QStringLiteral("painel"));
    teclar(Qt::Key_Down);
    teclar(Qt::Key_Down);
    QCOMPARE(entradaFocada(), QStringLiteral("rede"));
    teclar(Qt::Key_Return);
    teclar(Qt::Key_Right);
    QCOMPARE(entradaFocada(), QStringLiteral("interfaces"));
    for (int i = 0; i < 12 && entradaFocada() != QLatin1String("firewall"); ++i)
        teclar(Qt::Key_Down);
    QCOMPARE(entradaFocada(), QStringLiteral("firewall"));
    teclar(Qt::Key_Return);
    Tela* tela = principal->telaEmCache(QStringLiteral("firewall"));
    QVERIFY(tela && tela->isVisible());
    QVERIFY(zuna::teste::esperarSemPedidos());

    teclar(Qt::Key_F6);
    teclar(Qt::Key_F6);
    QVERIFY(tela->isAncestorOf(QApplication::focusWidget()));
    TabelaCyber* tabela = nullptr;
    int tabs = 0;
    for (; tabs < 60 && !tabela; ++tabs) {
        tabela = qobject_cast<TabelaCyber*>(QApplication::focusWidget());
        if (!tabela)
            teclar(Qt::Key_Tab);
    }
    qInfo("Tab pressed %d time(s) to reach the rules table", tabs - 1);
    QVERIFY2(tabela, "Tab never reached the rules table");
    auto linhaAtual = [&] { return tabela->currentIndex().row(); };
    int alvo = -1;
    for (int l = 0; l < tabela->model()->rowCount(); ++l)
        if (tabela->model()->index(l, 1).data().toString() == QLatin1String("Libera_loopback"))
            alvo = l;
    QVERIFY(alvo >= 0);
    qInfo("the table's current row: %d, the rule's row: %d", linhaAtual(), alvo);
    for (int i = 0; i < 10 && linhaAtual() != alvo; ++i)
        teclar(linhaAtual() < alvo ? Qt::Key_Down : Qt::Key_Up);
    QCOMPARE(linhaAtual(), alvo);

    eq->limparComandos();
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(tabela));
    teclar(Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(editorAberto, 15000);
    QVERIFY2(titulo.contains(QStringLiteral("Libera_loopback")), qPrintable(titulo));
    QVERIFY(!dialogos.vistos().last().aceito);
    QCOMPARE(dialogos.vistos().last().titulo, titulo);
    QVERIFY(zuna::teste::esperarSemPedidos());
    for (const QString& linha : eq->linhas())
        QVERIFY2(!linha.contains(QStringLiteral("salvar")), qPrintable(linha));
}

static int executar_tst_teclado(int argc, char* argv[])
{
    teste::ExecucaoIsolada isolada; // settings and known hosts of this run in a folder of their own
    QApplication app(argc, argv);
    TesteTeclado teste;
    const int r = QTest::qExec(&teste, argc, argv);
    Sessao::instancia()->encerrar();
    return r;
}
ZUNA_TESTE_PROPRIO(tst_teclado, executar_tst_teclado)

#include "tst_teclado.moc"
