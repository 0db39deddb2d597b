// Where the focus goes without the user choosing it, in the main window
// against the simulated appliance: a button disabled while its order runs
// gets the focus back and leaves it on no other control meanwhile; a service
// screen reads left to right and its questions open on Cancelar; a new login
// starts on the menu; a scrolled form shows the field that takes the focus;
// the wheel turns only a chooser the user focused; a drop-down list shows its
// items, with a scroll bar in the theme.
#include "NaJanelaPrincipal.h"
#include "apoio/EquipamentoSimulado.h"
#include "apoio/ExecucaoIsolada.h"
#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "app/FabricaDeTelas.h"
#include "app/ModoNormal.h"
#include "core/Sessao.h"
#include "databases/AbaConsoleSqlBanco.h"
#include "firewall/Filtros.h"
#include "shell/Abas.h"
#include "shell/BarraLateral.h"
#include "shell/BotaoCyber.h"
#include "shell/Dialogo.h"
#include "shell/FaixaTopo.h"
#include "shell/JanelaPrincipal.h"
#include "shell/PainelDeServico.h"
#include "shell/TabelaCyber.h"
#include "shell/Tela.h"
#include "shell/TelaConexao.h"
#include "shell/Tema.h"
#include "simulador/Cenario.h"

#include "principal/RegistroDeTestes.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QJsonArray>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QWheelEvent>

#include <memory>

using namespace zuna;
using zuna::teste::DialogoAberto;
using zuna::teste::EquipamentoSimulado;
using zuna::teste::UsuarioDeDialogos;

namespace {

QString nomeDoFocado()
{
    const QWidget* w = QApplication::focusWidget();
    if (!w)
        return QStringLiteral("(nada)");
    QString nome = w->accessibleName();
    if (nome.isEmpty())
        if (auto* b = qobject_cast<const QAbstractButton*>(w))
            nome = b->text();
    return QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(w->metaObject()->className()), nome);
}

BotaoCyber* botaoComTexto(QWidget* raiz, const QString& texto)
{
    const auto botoes = raiz->findChildren<BotaoCyber*>();
    for (BotaoCyber* b : botoes)
        if (b->text() == texto && b->isVisible())
            return b;
    return nullptr;
}

void girarRoda(QWidget* w, int graus)
{
    const QPointF meio = QRectF(w->rect()).center();
    QWheelEvent roda(meio, w->mapToGlobal(meio), QPoint(), QPoint(0, graus), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &roda);
}

// Whether `w` lies wholly inside the viewport of `area`.
bool inteiroNaVista(const QWidget* w, const QScrollArea* area)
{
    const QWidget* vista = area->viewport();
    return vista->rect().contains(QRect(w->mapTo(vista, QPoint(0, 0)), w->size()));
}

// The focusable controls of `regiao`, the first in reading order.
QWidget* primeiroNaLeitura(QWidget* regiao)
{
    QWidget* melhor = nullptr;
    QRect ondeMelhor;
    const auto todos = regiao->findChildren<QWidget*>();
    for (QWidget* w : todos) {
        if (!w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus) || w->focusProxy())
            continue;
        const QRect r(w->mapTo(regiao, QPoint(0, 0)), w->size());
        const bool antes = !melhor || r.bottom() < ondeMelhor.top()
            || (r.top() <= ondeMelhor.bottom() && r.left() < ondeMelhor.left());
        if (antes) {
            melhor = w;
            ondeMelhor = r;
        }
    }
    return melhor;
}

// The rows a drop-down list's popup shows whole.
int linhasVisiveisDaLista(const QComboBox* escolha)
{
    const QAbstractItemView* vista = escolha->view();
    int n = 0;
    for (int i = 0; i < escolha->count(); ++i) {
        const QRect r = vista->visualRect(escolha->model()->index(i, 0));
        if (!r.isEmpty() && vista->viewport()->rect().contains(r))
            ++n;
    }
    return n;
}

} // namespace

class TesteFocoEscolhido : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void editorDeRegraPeloTeclado();
    void botaoDaOrdemGuardaOFoco_data();
    void botaoDaOrdemGuardaOFoco();
    void pararAoVivoNaoDevolveATransmitir();
    void ordemMaisNovaLevaOFoco();
    void painelDeServicoNaOrdemDeLeitura_data();
    void painelDeServicoNaOrdemDeLeitura();
    void novoLoginComecaNoMenu();
    void formularioRoladoMostraOCampo_data();
    void formularioRoladoMostraOCampo();
    void rodaSoDepoisDeEscolherOSeletor();
    void listasAbremInteiras_data();
    void listasAbremInteiras();
    void barraDaListaNoTema();

private:
    // The main window on `id`, logged in as admin, active and settled.
    void abrir(const QString& id);

    std::unique_ptr<EquipamentoSimulado> eq;
    std::unique_ptr<JanelaPrincipal> janela;
};

void TesteFocoEscolhido::initTestCase()
{
    eq = std::make_unique<EquipamentoSimulado>();
    eq->acrescentarConta(QStringLiteral("admin"), QStringLiteral("total"), QString(), QStringLiteral("ADMIN"));
    QVERIFY2(eq->iniciar(), qPrintable(eq->erro()));
}

void TesteFocoEscolhido::init()
{
    Tema::instancia()->definirVariante(Tema::Neon);
}

void TesteFocoEscolhido::cleanup()
{
    if (janela)
        janela->limparSessao();
    janela.reset();
    eq->limparFalhas();
    Sessao::instancia()->desconectar();
}

void TesteFocoEscolhido::abrir(const QString& id)
{
    QVERIFY(teste::entrarNaSessao(*eq, QStringLiteral("admin")));
    janela = std::make_unique<JanelaPrincipal>(nullptr, criarTela);
    janela->resize(1280, 720);
    janela->show();
    janela->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(janela.get()));
    janela->mostrar(id);
    QVERIFY(janela->telaEmCache(id));
    QVERIFY(teste::esperarSemPedidos());
    teste::assentarJanela();
}

// A scheduled filter rule edited from the keyboard, as a user goes: Enter on
// its row opens the editor; Ctrl+Tab to "Avançado"; Tab to "Manter estado da
// conexão"; Enter; Tab to "Só pacotes fragmentados"; Enter; Escape. No other
// box changes (the days stay Mon–Sat), the editor stays open until Escape,
// and the appliance receives no change.
void TesteFocoEscolhido::editorDeRegraPeloTeclado()
{
    namespace fil = dominio::filtros;
    fil::Regra r;
    r.id = 7;
    r.order = 7;
    r.name = QStringLiteral("Filial_arquivos_horario");
    r.chain = QStringLiteral("input");
    r.action = QStringLiteral("allow");
    r.protocol = QStringLiteral("tcp");
    r.enabled = true;
    r.days_mask = 63;
    r.time_start = QStringLiteral("07:30");
    r.time_end = QStringLiteral("19:00");
    eq->definirEstado(QStringLiteral("firewall_filtros"),
                      QJsonObject{{QStringLiteral("config_aplicada"), true},
                                  {QStringLiteral("regras"), QJsonArray{fil::objetoDaRegra(r)}},
                                  {QStringLiteral("externas"), QJsonArray()}});
    abrir(QStringLiteral("firewall"));
    Tela* tela = janela->telaEmCache(QStringLiteral("firewall"));
    TabelaCyber* regras = nullptr;
    for (TabelaCyber* t : tela->findChildren<TabelaCyber*>())
        if (t->isVisible() && t->model()->rowCount() > 0)
            regras = t;
    QVERIFY(regras);
    eq->limparComandos();

    QStringList teclas;
    auto teclar = [&teclas](Qt::Key tecla, Qt::KeyboardModifiers mods, const QString& nome) {
        teclas << QStringLiteral("%1 (em %2)").arg(nome, nomeDoFocado());
        QTest::keyClick(QApplication::focusWidget(), tecla, mods);
    };
    auto irPorTabAte = [&](const QString& inicio) {
        for (int i = 0; i < 40; ++i) {
            auto* caixa = qobject_cast<QCheckBox*>(QApplication::focusWidget());
            if (caixa && caixa->text().startsWith(inicio))
                return true;
            teclar(Qt::Key_Tab, Qt::NoModifier, QStringLiteral("Tab"));
        }
        return false;
    };
    UsuarioDeDialogos usuario;
    QStringList caixasAntes;
    QStringList caixasDepois;
    bool abertoAteOEsc = false;
    usuario.responder([&](DialogoAberto& d) {
        QTRY_VERIFY(QApplication::activeWindow() == d.dialogo());
        auto estados = [&d] {
            QStringList e;
            for (QCheckBox* c : d.dialogo()->findChildren<QCheckBox*>())
                e << QStringLiteral("%1=%2").arg(c->text().left(12)).arg(c->isChecked());
            return e;
        };
        caixasAntes = estados();
        teclar(Qt::Key_Tab, Qt::ControlModifier, QStringLiteral("Ctrl+Tab"));
        QVERIFY(irPorTabAte(QStringLiteral("Manter estado")));
        teclar(Qt::Key_Return, Qt::NoModifier, QStringLiteral("Enter"));
        QVERIFY(irPorTabAte(QStringLiteral("Só pacotes fragmentados")));
        teclar(Qt::Key_Return, Qt::NoModifier, QStringLiteral("Enter"));
        caixasDepois = estados();
        abertoAteOEsc = d.dialogo()->isVisible();
        teclar(Qt::Key_Escape, Qt::NoModifier, QStringLiteral("Esc"));
    });
    regras->setFocus(Qt::TabFocusReason);
    regras->setCurrentIndex(regras->model()->index(0, 0));
    teclas << QStringLiteral("Enter (na linha Filial_arquivos_horario)");
    QTest::keyClick(regras, Qt::Key_Return);
    QTRY_COMPARE(usuario.vistos().size(), 1);
    QVERIFY(teste::esperarSemPedidos());
    qInfo().noquote() << "teclas:" << teclas.join(QStringLiteral(", "));
    qInfo().noquote() << "o equipamento recebeu:" << eq->linhas().join(QStringLiteral("; "));
    QVERIFY(usuario.vistos().first().titulo.contains(QStringLiteral("Filial_arquivos_horario")));
    QVERIFY(abertoAteOEsc);
    QCOMPARE(caixasDepois, caixasAntes);
    for (const QString& linha : eq->linhas())
        QVERIFY2(!linha.contains(QStringLiteral("salvar")), qPrintable(linha));
}

// Hora: "Aplicar fuso" by Enter. While its order runs the focus rests on no
// control (the next one, "Ligar/Desligar agora", would stop the NTP service
// on the next Enter); at the end it is on "Aplicar fuso" again, unless the
// user moved it meanwhile.
void TesteFocoEscolhido::botaoDaOrdemGuardaOFoco_data()
{
    QTest::addColumn<bool>("usuarioMove");
    QTest::newRow("volta ao botao") << false;
    QTest::newRow("fica onde o usuario pos") << true;
}

void TesteFocoEscolhido::botaoDaOrdemGuardaOFoco()
{
    QFETCH(bool, usuarioMove);
    abrir(QStringLiteral("hora"));
    Tela* tela = janela->telaEmCache(QStringLiteral("hora"));
    BotaoCyber* aplicar = botaoComTexto(tela, QStringLiteral("Aplicar fuso"));
    QVERIFY(aplicar);
    QComboBox* fusos = nullptr;
    for (QComboBox* c : tela->findChildren<QComboBox*>())
        if (c->isVisible() && c->count() > 1)
            fusos = c;
    QVERIFY(fusos);
    fusos->setCurrentIndex(fusos->currentIndex() == 0 ? 1 : 0);
    eq->definirFalha(QStringLiteral("Hora"), QStringLiteral("timezone-definir"), sim::Falha::retida());
    eq->limparComandos();

    aplicar->setFocus(Qt::TabFocusReason);
    QTest::keyClick(aplicar, Qt::Key_Return);
    QVERIFY(!aplicar->isEnabled());
    QWidget* espera = QApplication::focusWidget();
    QVERIFY2(espera && !(espera->focusPolicy() & Qt::TabFocus), qPrintable(nomeDoFocado()));
    // Enter and Space while the order runs change nothing.
    QTest::keyClick(espera, Qt::Key_Return);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QWidget* ondeOUsuarioPos = nullptr;
    if (usuarioMove) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ondeOUsuarioPos = QApplication::focusWidget();
        QVERIFY(ondeOUsuarioPos && ondeOUsuarioPos != espera);
    }
    eq->limparFalhas();   // the order answers only now
    QVERIFY(teste::esperarSemPedidos());
    QTRY_VERIFY(aplicar->isEnabled());
    if (usuarioMove) {
        QCOMPARE(QApplication::focusWidget(), ondeOUsuarioPos);
    } else {
        QVERIFY2(QApplication::focusWidget() == aplicar, qPrintable(nomeDoFocado()));
        // The next Enter is "Aplicar fuso" again: the zone is already set, nothing is sent.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(teste::esperarSemPedidos());
    }
    const QStringList linhas = eq->linhas();
    qInfo().noquote() << "o equipamento recebeu:" << linhas.filter(QStringLiteral("Hora")).join(QStringLiteral("; "));
    QCOMPARE(linhas.filter(QStringLiteral("timezone-definir")).size(), 1);
    QVERIFY2(linhas.filter(QStringLiteral("ntp")).isEmpty(), qPrintable(linhas.join(QLatin1Char('\n'))));
}

// Ping "Sem parar" by keys: Enter on TRANSMITIR, Tab to PARAR, Enter. The
// run ends and the focus goes back to no control but PARAR, the one pressed
// last: the next Enter sends nothing (on TRANSMITIR it would start the
// endless ping again).
void TesteFocoEscolhido::pararAoVivoNaoDevolveATransmitir()
{
    abrir(QStringLiteral("ping"));
    Tela* tela = janela->telaEmCache(QStringLiteral("ping"));
    QLineEdit* destino = nullptr;
    for (QLineEdit* l : tela->findChildren<QLineEdit*>())
        if (l->accessibleName() == QLatin1String("Destino"))
            destino = l;
    QCheckBox* semParar = nullptr;
    for (QCheckBox* c : tela->findChildren<QCheckBox*>())
        if (c->text().startsWith(QLatin1String("Sem parar")))
            semParar = c;
    QVERIFY(destino && semParar);
    destino->setText(QStringLiteral("10.0.0.1"));
    semParar->setChecked(true);
    BotaoCyber* transmitir = botaoComTexto(tela, QStringLiteral("TRANSMITIR"));
    BotaoCyber* parar = botaoComTexto(tela, QStringLiteral("PARAR"));
    QVERIFY(transmitir && parar);
    eq->limparComandos();

    QStringList teclas;
    auto teclar = [&teclas](Qt::Key tecla) {
        teclas << QStringLiteral("%1 (em %2)").arg(QKeySequence(tecla).toString(), nomeDoFocado());
        QTest::keyClick(QApplication::focusWidget(), tecla);
    };
    transmitir->setFocus(Qt::TabFocusReason);
    teclar(Qt::Key_Return);
    QTRY_VERIFY(parar->isEnabled());
    for (int i = 0; i < 12 && QApplication::focusWidget() != parar; ++i)
        teclar(Qt::Key_Tab);
    QVERIFY2(QApplication::focusWidget() == parar, qPrintable(teclas.join(QStringLiteral(", "))));
    teclar(Qt::Key_Return);
    QTRY_VERIFY(transmitir->isEnabled());
    QVERIFY(teste::esperarSemPedidos());
    const qsizetype antes = eq->linhas().size();
    teclar(Qt::Key_Return);
    QVERIFY(teste::esperarSemPedidos());
    qInfo().noquote() << "teclas:" << teclas.join(QStringLiteral(", "));
    qInfo().noquote() << "o equipamento recebeu:" << eq->linhas().join(QStringLiteral("; "));
    QVERIFY2(QApplication::focusWidget() != transmitir, qPrintable(nomeDoFocado()));
    QCOMPARE(eq->linhas().mid(antes), QStringList());
    QCOMPARE(eq->linhas().filter(QStringLiteral("transmitir")).size(), 1);
}

// Two orders by keys: EXECUTAR in the SQL console on a statement that takes
// its time, then the strip's boot switch while it runs. The statement's end
// gives the focus to no control (the switch, pressed last, waits for it): the
// next Enter never runs the statement a second time.
void TesteFocoEscolhido::ordemMaisNovaLevaOFoco()
{
    abrir(QStringLiteral("sgdb"));
    Tela* tela = janela->telaEmCache(QStringLiteral("sgdb"));
    for (Abas* abas : tela->findChildren<Abas*>())
        if (abas->isVisible())
            for (int i = 0; i < abas->quantidade(); ++i)
                if (abas->idDa(i) == QLatin1String("sql"))
                    abas->mostrar(QStringLiteral("sql"));
    QVERIFY(teste::esperarSemPedidos());
    teste::assentarJanela();
    AbaConsoleSqlBanco* console = nullptr;
    for (AbaConsoleSqlBanco* c : tela->findChildren<AbaConsoleSqlBanco*>())
        if (c->isVisible())
            console = c;
    QVERIFY(console);
    QComboBox* bases = console->findChild<QComboBox*>();
    QPlainTextEdit* editor = console->findChild<QPlainTextEdit*>();
    BotaoCyber* executar = botaoComTexto(console, QStringLiteral("EXECUTAR"));
    BotaoCyber* boot = botaoComTexto(tela, QStringLiteral("NÃO SUBIR NO BOOT"));
    if (!boot)
        boot = botaoComTexto(tela, QStringLiteral("SUBIR NO BOOT"));
    QVERIFY(bases && editor && executar && boot);
    QVERIFY(bases->findData(QStringLiteral("loja")) >= 0);
    bases->setCurrentIndex(bases->findData(QStringLiteral("loja")));
    editor->setPlainText(QStringLiteral("SELECT 1"));
    eq->definirFalha(QStringLiteral("ServidorMariaDB"), QStringLiteral("sql-executar"), sim::Falha::retida());
    eq->definirFalha(QStringLiteral("ServidorMariaDB"), QStringLiteral("boot"), sim::Falha::retida());
    eq->limparComandos();

    executar->setFocus(Qt::TabFocusReason);
    QTest::keyClick(executar, Qt::Key_Return);
    QTRY_COMPARE(eq->retidas(), 1);
    QVERIFY(!executar->isEnabled());
    boot->setFocus(Qt::TabFocusReason);
    // The statement's answer goes now; the switch, pressed before the window
    // hears of that answer, waits for its own: the statement ends first.
    eq->liberarRetidas();
    QTest::keyClick(boot, Qt::Key_Return);
    QTRY_COMPARE(eq->retidas(), 1);
    QTRY_VERIFY(executar->isEnabled());
    teste::assentarJanela();
    QVERIFY2(QApplication::focusWidget() != executar, qPrintable(nomeDoFocado()));
    const QWidget* focado = QApplication::focusWidget();
    QVERIFY2(focado && !(focado->focusPolicy() & Qt::TabFocus), qPrintable(nomeDoFocado()));
    // Enter meanwhile sends nothing.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    eq->limparFalhas();
    QVERIFY(teste::esperarSemPedidos());
    // The switch's answer came: the focus is back on it (the one pressed last).
    QTRY_VERIFY2(QApplication::focusWidget() == botaoComTexto(tela, QStringLiteral("SUBIR NO BOOT")),
                 qPrintable(nomeDoFocado()));
    const QStringList linhas = eq->linhas();
    qInfo().noquote() << "o equipamento recebeu:" << linhas.join(QStringLiteral("; "));
    QCOMPARE(linhas.filter(QStringLiteral("sql-executar")).size(), 1);
}

// The service screens: F6 lands on the first control in reading order, Tab
// runs the panel's buttons left to right, the questions of REINICIAR and
// PARAR open on Cancelar (Enter there sends nothing), and a restart
// confirmed gives the focus back to REINICIAR.
void TesteFocoEscolhido::painelDeServicoNaOrdemDeLeitura_data()
{
    QTest::addColumn<QString>("id");
    for (const char* id : {"samba", "sgdb", "ftp", "dhcp", "webserver"})
        QTest::newRow(id) << QString::fromLatin1(id);
}

void TesteFocoEscolhido::painelDeServicoNaOrdemDeLeitura()
{
    QFETCH(QString, id);
    abrir(id);
    Tela* tela = janela->telaEmCache(id);
    PainelDeServico* painel = nullptr;
    for (PainelDeServico* p : tela->findChildren<PainelDeServico*>())
        if (p->isVisible())
            painel = p; // the database screen has one per engine, the one shown
    QVERIFY(painel);

    janela->barraLateral()->focarMenu(Qt::OtherFocusReason);
    janela->focarProximaRegiao(); // the top strip
    janela->focarProximaRegiao(); // the screen
    QWidget* primeiro = primeiroNaLeitura(tela);
    const QString aoEntrar = nomeDoFocado();
    QVERIFY2(QApplication::focusWidget() == primeiro, qPrintable(aoEntrar));

    // Tab along the panel's line, left to right.
    QList<QWidget*> naLinha;
    const auto botoes = painel->findChildren<BotaoCyber*>();
    for (BotaoCyber* b : botoes)
        if (b->isVisible() && b->isEnabled())
            naLinha << b;
    QVERIFY(naLinha.size() >= 2);
    std::sort(naLinha.begin(), naLinha.end(), [painel](QWidget* a, QWidget* b) {
        return a->mapTo(painel, QPoint(0, 0)).x() < b->mapTo(painel, QPoint(0, 0)).x();
    });
    naLinha.first()->setFocus(Qt::TabFocusReason);
    for (int i = 1; i < naLinha.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY2(QApplication::focusWidget() == naLinha.at(i), qPrintable(nomeDoFocado()));
    }

    // The questions that stop or restart the service open on Cancelar (it is
    // started first where it is stopped).
    auto* iniciarParar = qobject_cast<BotaoCyber*>(painel->botaoDeIniciarOuParar());
    if (iniciarParar->isEnabled() && iniciarParar->text() == QLatin1String("INICIAR")) {
        iniciarParar->click();
        QVERIFY(teste::esperarSemPedidos());
        QTRY_COMPARE(iniciarParar->text(), QStringLiteral("PARAR"));
    }
    eq->limparComandos();
    UsuarioDeDialogos usuario;
    QStringList focoAoAbrir;
    for (int i = 0; i < 2; ++i)
        usuario.responder([&](DialogoAberto& d) {
            QTRY_VERIFY(QApplication::activeWindow() == d.dialogo());
            focoAoAbrir << QStringLiteral("%1: %2").arg(d.titulo(), nomeDoFocado());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
    int perguntas = 0;
    for (QWidget* w : {painel->botaoDeReiniciar(), painel->botaoDeIniciarOuParar()}) {
        auto* b = qobject_cast<BotaoCyber*>(w);
        if (!b->isEnabled() || b->text() == QLatin1String("INICIAR"))
            continue;
        ++perguntas;
        b->setFocus(Qt::TabFocusReason);
        QTest::keyClick(b, Qt::Key_Return);
    }
    QVERIFY2(perguntas > 0, "the service is not running");
    QCOMPARE(usuario.vistos().size(), perguntas);
    for (int i = 0; i < perguntas; ++i) {
        QVERIFY2(focoAoAbrir.at(i).endsWith(QStringLiteral("\"Cancelar\"")), qPrintable(focoAoAbrir.at(i)));
        QVERIFY(!usuario.vistos().at(i).aceito);
    }
    QVERIFY(teste::esperarSemPedidos());
    qInfo().noquote() << "F6 F6 a partir do menu:" << aoEntrar
                      << "| perguntas:" << focoAoAbrir.join(QStringLiteral("; "))
                      << "| o equipamento recebeu:" << eq->linhas().join(QStringLiteral("; "));
    for (const QString& linha : eq->linhas())
        QVERIFY2(!linha.contains(QStringLiteral("parar")) && !linha.contains(QStringLiteral("reiniciar")),
                 qPrintable(linha));

    // REINICIAR by Enter and its question confirmed by Enter on Reiniciar:
    // once the restart is answered the focus is on REINICIAR again, not on
    // the strip the order held.
    auto* reiniciar = qobject_cast<BotaoCyber*>(painel->botaoDeReiniciar());
    QVERIFY(reiniciar->isEnabled());
    usuario.responder([&](DialogoAberto& d) {
        QTRY_VERIFY(QApplication::activeWindow() == d.dialogo());
        d.dialogo()->findChild<QWidget*>(QStringLiteral("botaoConfirmar"))->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // The window is active again as the question's exec() returns, as
        // on a desktop: the focus is back on REINICIAR when the order starts.
        janela->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(janela.get()));
    });
    const qsizetype antes = eq->linhas().size();
    reiniciar->setFocus(Qt::TabFocusReason);
    QTest::keyClick(reiniciar, Qt::Key_Return);
    QVERIFY(usuario.vistos().constLast().aceito);
    QVERIFY(teste::esperarSemPedidos());
    QTRY_VERIFY(reiniciar->isEnabled());
    QTRY_VERIFY2(QApplication::focusWidget() == reiniciar, qPrintable(nomeDoFocado()));
    QStringList ordens;
    for (const QString& linha : eq->linhas().mid(antes))
        if (eq->equipamento().alteraAlgo(linha))
            ordens << linha;
    QCOMPARE(ordens.size(), 1);
}

// SAIR by Enter, a new login: the focus is on the menu, and Enter there does
// not end the session just begun.
void TesteFocoEscolhido::novoLoginComecaNoMenu()
{
    QStackedWidget raiz;
    const PaginasDoModoNormal paginas = montarModoNormal(raiz);
    raiz.resize(1280, 720);
    raiz.show();
    raiz.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&raiz));
    UsuarioDeDialogos dialogos;
    dialogos.confirmar(); // trust the simulator's key when asked
    QVERIFY(teste::entrarPelaConexao(paginas, *eq));
    QVERIFY(teste::esperarSemPedidos());
    raiz.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&raiz));

    BotaoCyber* sair = botaoComTexto(paginas.principal->faixaTopo(), QStringLiteral("SAIR"));
    QVERIFY(sair);
    sair->setFocus(Qt::TabFocusReason);
    QSignalSpy saiu(Sessao::instancia(), &Sessao::desconectou);
    QTest::keyClick(sair, Qt::Key_Return);
    QTRY_COMPARE(saiu.size(), 1);
    QCOMPARE(raiz.currentWidget(), static_cast<QWidget*>(paginas.conexao));

    QVERIFY(teste::entrarPelaConexao(paginas, *eq));
    QVERIFY(teste::esperarSemPedidos());
    QCOMPARE(raiz.currentWidget(), static_cast<QWidget*>(paginas.principal));
    QVERIFY2(paginas.principal->barraLateral()->isAncestorOf(QApplication::focusWidget()), qPrintable(nomeDoFocado()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(teste::esperarSemPedidos());
    QCOMPARE(saiu.size(), 1);
    QVERIFY(Sessao::instancia()->conectado());
    paginas.principal->limparSessao();
}

// FTP settings scrolled to the bottom, then the focus on its first field:
// by Tab from the tab strip, or moved there by the program. The field is in view.
void TesteFocoEscolhido::formularioRoladoMostraOCampo_data()
{
    QTest::addColumn<bool>("peloTab");
    QTest::newRow("Tab da faixa de abas") << true;
    QTest::newRow("foco dado pelo programa") << false;
}

void TesteFocoEscolhido::formularioRoladoMostraOCampo()
{
    QFETCH(bool, peloTab);
    abrir(QStringLiteral("ftp"));
    Tela* tela = janela->telaEmCache(QStringLiteral("ftp"));
    Abas* abas = tela->findChild<Abas*>();
    QVERIFY(abas);
    abas->mostrar(QStringLiteral("config"));
    QVERIFY(teste::esperarSemPedidos());
    teste::assentarJanela();
    QScrollArea* area = nullptr;
    for (QScrollArea* a : tela->findChildren<QScrollArea*>())
        if (a->isVisible() && a->verticalScrollBar()->maximum() > 0)
            area = a;
    QVERIFY2(area, "the FTP settings do not scroll at 1280x720");
    QWidget* primeiro = nullptr;
    for (QWidget* w = area->widget()->nextInFocusChain(); w && w != area->widget(); w = w->nextInFocusChain())
        if (area->widget()->isAncestorOf(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
            primeiro = w;
            break;
        }
    QVERIFY(primeiro);
    // Scrolled to the bottom as the wheel leaves it.
    for (int i = 0; i < 40 && area->verticalScrollBar()->value() < area->verticalScrollBar()->maximum(); ++i)
        girarRoda(area->viewport(), -120);
    QCOMPARE(area->verticalScrollBar()->value(), area->verticalScrollBar()->maximum());
    QVERIFY(!inteiroNaVista(primeiro, area));

    if (peloTab) {
        abas->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    } else {
        primeiro->setFocus(Qt::OtherFocusReason);
    }
    QVERIFY2(QApplication::focusWidget() == primeiro, qPrintable(nomeDoFocado()));
    QVERIFY(inteiroNaVista(primeiro, area));
}

// ZFS › Auto-Snap › NOVA_POLICY opens on "Dataset": a notch of the wheel
// over it changes nothing until the user clicks it.
void TesteFocoEscolhido::rodaSoDepoisDeEscolherOSeletor()
{
    abrir(QStringLiteral("discos"));
    Tela* tela = janela->telaEmCache(QStringLiteral("discos"));
    for (Abas* abas : tela->findChildren<Abas*>()) {
        if (abas->isVisible() && abas->idDa(1) == QLatin1String("zfs"))
            abas->mostrar(QStringLiteral("zfs"));
    }
    QVERIFY(teste::esperarSemPedidos());
    for (Abas* abas : tela->findChildren<Abas*>()) {
        if (abas->isVisible() && abas->quantidade() > 3 && abas->idDa(3) == QLatin1String("autosnap"))
            abas->mostrar(QStringLiteral("autosnap"));
    }
    QVERIFY(teste::esperarSemPedidos());
    BotaoCyber* nova = botaoComTexto(tela, QStringLiteral("NOVA_POLICY"));
    QVERIFY(nova && nova->isEnabled());

    UsuarioDeDialogos usuario;
    QString antes;
    QString depoisDaRoda;
    QString depoisDoClique;
    QString focado;
    usuario.responder([&](DialogoAberto& d) {
        QTRY_VERIFY(QApplication::activeWindow() == d.dialogo());
        QComboBox* dataset = d.seletor(QStringLiteral("Dataset"));
        QVERIFY(dataset && dataset->count() > 1);
        focado = nomeDoFocado();
        QVERIFY(dataset->hasFocus());
        antes = dataset->currentText();
        girarRoda(dataset, -120);
        depoisDaRoda = dataset->currentText();
        // Clicked: the user chose it, and the wheel turns it.
        QTest::mouseClick(dataset, Qt::LeftButton, Qt::NoModifier, dataset->rect().center());
        if (QApplication::activePopupWidget())
            QApplication::activePopupWidget()->close();
        QVERIFY(dataset->hasFocus());
        girarRoda(dataset, -120);
        depoisDoClique = dataset->currentText();
        d.cancelar();
    });
    nova->click();
    QCOMPARE(usuario.vistos().size(), 1);
    QCOMPARE(depoisDaRoda, antes);
    QVERIFY2(depoisDoClique != antes, qPrintable(depoisDoClique));
}

// A list up to the screen's height opens whole: the filter editor's "Onde
// age (chain)" (3 items), DNS "Tipo" (8).
void TesteFocoEscolhido::listasAbremInteiras_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("aba");
    QTest::addColumn<QString>("botao");
    QTest::addColumn<QString>("seletor");
    QTest::newRow("filtro: Onde age") << "firewall"
                                      << "filtros"
                                      << "NOVA REGRA"
                                      << "Onde age (chain)";
    QTest::newRow("DNS: Tipo") << "dns"
                               << "estaticos"
                               << "NOVO REGISTRO"
                               << "Tipo";
}

void TesteFocoEscolhido::listasAbremInteiras()
{
    QFETCH(QString, id);
    QFETCH(QString, aba);
    QFETCH(QString, botao);
    QFETCH(QString, seletor);
    abrir(id);
    Tela* tela = janela->telaEmCache(id);
    tela->findChild<Abas*>()->mostrar(aba);
    QVERIFY(teste::esperarSemPedidos());
    BotaoCyber* b = botaoComTexto(tela, botao);
    QVERIFY(b && b->isEnabled());
    UsuarioDeDialogos usuario;
    int itens = 0;
    int vistas = 0;
    usuario.responder([&](DialogoAberto& d) {
        QComboBox* escolha = d.seletor(seletor);
        QVERIFY(escolha);
        itens = escolha->count();
        escolha->showPopup();
        QTRY_VERIFY(escolha->view()->isVisible());
        teste::assentarJanela();
        vistas = linhasVisiveisDaLista(escolha);
        escolha->hidePopup();
        d.cancelar();
    });
    b->click();
    QCOMPARE(usuario.vistos().size(), 1);
    QVERIFY(itens >= 3);
    QCOMPARE(vistas, itens);
}

// A list longer than the screen scrolls with the theme's scroll bar: its
// groove is the theme's ground, not a light grey.
void TesteFocoEscolhido::barraDaListaNoTema()
{
    abrir(QStringLiteral("hora"));
    QList<std::pair<QString, QString>> opcoes;
    for (int i = 0; i < 300; ++i)
        opcoes.append({QString::number(i), QStringLiteral("opção %1").arg(i)});
    UsuarioDeDialogos usuario;
    bool barraVisivel = false;
    QColor sulco;
    usuario.responder([&](DialogoAberto& d) {
        QComboBox* escolha = d.seletor(QStringLiteral("Muitas"));
        QVERIFY(escolha);
        escolha->showPopup();
        QTRY_VERIFY(escolha->view()->isVisible());
        teste::assentarJanela();
        QScrollBar* barra = escolha->view()->verticalScrollBar();
        barraVisivel = barra->isVisible();
        const QImage imagem = barra->grab().toImage();
        // Far from the handle (at the top): the groove.
        sulco = imagem.pixelColor(imagem.width() / 2, imagem.height() - 4);
        escolha->hidePopup();
        d.cancelar();
    });
    Dialogo d(QStringLiteral("Lista longa"), janela.get());
    d.acrescentarSeletor(QStringLiteral("Muitas"), opcoes, QString());
    d.definirBotoes(QStringLiteral("OK"), BotaoCyber::Primaria, QStringLiteral("Cancelar"));
    d.exec();
    QCOMPARE(usuario.vistos().size(), 1);
    QVERIFY2(barraVisivel, "the long list shows no scroll bar");
    const QColor fundo = Tema::instancia()->fundo();
    QVERIFY2(qAbs(sulco.red() - fundo.red()) < 24 && qAbs(sulco.green() - fundo.green()) < 24
                 && qAbs(sulco.blue() - fundo.blue()) < 24,
             qPrintable(QStringLiteral("%1 against the theme's %2").arg(sulco.name(), fundo.name())));
}

static int executar_tst_foco_escolhido(int argc, char* argv[])
{
    teste::ExecucaoIsolada isolada; // settings and known hosts of this run in a folder of their own
    QApplication app(argc, argv);
    TesteFocoEscolhido teste;
    const int r = QTest::qExec(&teste, argc, argv);
    Sessao::instancia()->encerrar();
    return r;
}
ZUNA_TESTE_PROPRIO(tst_foco_escolhido, executar_tst_foco_escolhido)

#include "tst_foco_escolhido.moc"
