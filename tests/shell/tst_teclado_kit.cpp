// The kit from the keyboard: the sidebar's keys, the tab strip's keys, Enter
// on the painted buttons, the dialog's first focus, Tab order, Escape and
// Enter, the focus mark of every focusable kit control in the three themes,
// F6 between the main window's regions, and the mouse wheel, which never
// turns an unfocused chooser, spin box or slider.
#include "apoio_gui/Captura.h"
#include "apoio_gui/UsuarioDeDialogos.h"

#include "shell/Abas.h"
#include "shell/Acessibilidade.h"
#include "shell/BarraLateral.h"
#include "shell/BotaoCyber.h"
#include "shell/BotaoDeAcao.h"
#include "shell/CampoCyber.h"
#include "shell/Dialogo.h"
#include "shell/FaixaTopo.h"
#include "shell/Foco.h"
#include "shell/JanelaPrincipal.h"
#include "shell/OrdensEmAndamento.h"
#include "shell/Rotulo.h"
#include "shell/Tela.h"
#include "shell/Tema.h"

#include "principal/RegistroDeTestes.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <functional>

using namespace zuna;
using zuna::teste::DialogoAberto;
using zuna::teste::UsuarioDeDialogos;

namespace {

// Presses `tecla` where the keyboard focus is, as a user does.
void teclarNoFoco(Qt::Key tecla, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QWidget* alvo = QApplication::focusWidget();
    QVERIFY2(alvo, "nothing has the focus");
    QTest::keyClick(alvo, tecla, mods);
}

QString nomeDoFoco()
{
    QWidget* w = QApplication::focusWidget();
    if (!w)
        return QStringLiteral("(nada)");
    if (auto* linha = qobject_cast<LinhaMenu*>(w))
        return linha->idDaLinha();
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// One notch of the wheel over the middle of `w`, sent to it as the window
// system sends it.
void rodarSobre(QWidget* w, int graus = -120)
{
    const QPointF meio = QRectF(w->rect()).center();
    QWheelEvent roda(meio, w->mapToGlobal(meio), QPoint(), QPoint(0, graus), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &roda);
}

bool ativar(QWidget& janela)
{
    janela.show();
    janela.activateWindow();
    return QTest::qWaitForWindowActive(&janela);
}

// A screen with one field, for the main window's regions.
class TelaDeUmCampo : public Tela {
public:
    TelaDeUmCampo(const EntradaDoMenu& e, QWidget* pai) : Tela(e.id, e.titulo, pai)
    {
        auto* caixa = new QVBoxLayout(this);
        campo = new CampoCyber(QStringLiteral("busca"), this);
        campo->setObjectName(QStringLiteral("campoDaTela"));
        caixa->addWidget(campo);
        outro = new BotaoCyber(QStringLiteral("OK"), this);
        outro->setObjectName(QStringLiteral("botaoDaTela"));
        caixa->addWidget(outro);
    }
    CampoCyber* campo = nullptr;
    BotaoCyber* outro = nullptr;
};

// A screen (where the focus waits) holding a strip with one button, and
// another button beside the strip, in `janela`.
struct TelaComFaixa {
    QWidget* tela = nullptr;
    QWidget* faixa = nullptr;
    BotaoCyber* naFaixa = nullptr;
    BotaoCyber* fora = nullptr;
};

TelaComFaixa montarTelaComFaixa(QWidget& janela, const QString& naFaixa, const QString& fora)
{
    TelaComFaixa t;
    auto* coluna = new QVBoxLayout(&janela);
    t.tela = new QWidget;
    foco::definirLugarDeEspera(t.tela);
    coluna->addWidget(t.tela);
    auto* linha = new QHBoxLayout(t.tela);
    t.faixa = new QWidget;
    auto* naLinhaDaFaixa = new QHBoxLayout(t.faixa);
    t.naFaixa = new BotaoCyber(naFaixa);
    t.naFaixa->setObjectName(naFaixa.toLower());
    naLinhaDaFaixa->addWidget(t.naFaixa);
    linha->addWidget(t.faixa);
    t.fora = new BotaoCyber(fora);
    t.fora->setObjectName(fora.toLower());
    linha->addWidget(t.fora);
    return t;
}

// One focusable kit control of kind `controle`, in `pai`. `foto` is what to
// picture when that is more than the control (the menu around its entry).
QWidget* criarControle(const QString& controle, QWidget* pai, QWidget** foto)
{
    const Tema* t = Tema::instancia();
    *foto = nullptr;
    if (controle == QLatin1String("BotaoCyber"))
        return new BotaoCyber(QStringLiteral("SALVAR"), pai);
    if (controle == QLatin1String("BotaoCyber neutro"))
        return new BotaoCyber(QStringLiteral("CANCELAR"), BotaoCyber::Neutra, pai);
    if (controle == QLatin1String("BotaoDeAcao"))
        return new BotaoDeAcao(QStringLiteral("editar"), QStringLiteral("Editar"), BotaoDeAcao::Normal, pai);
    if (controle == QLatin1String("BotaoIcone"))
        return new BotaoIcone(QStringLiteral("tema"), QStringLiteral("Tema"), pai);
    if (controle == QLatin1String("CampoCyber")) {
        auto* c = new CampoCyber(QStringLiteral("nome"), pai);
        c->setMinimumWidth(160);
        return c;
    }
    if (controle == QLatin1String("seletor")) {
        auto* s = new QComboBox(pai);
        s->addItems({QStringLiteral("só este equipamento"), QStringLiteral("outras máquinas")});
        s->setFont(t->fonteMono(12, false));
        s->setStyleSheet(t->estiloSeletor());
        return s;
    }
    if (controle.startsWith(QLatin1String("caixa"))) {
        auto* c = new QCheckBox(QStringLiteral("Ativa"), pai);
        c->setFont(t->fonteMono(12, false));
        c->setStyleSheet(t->estiloCaixaDeSelecao());
        c->setChecked(controle.endsWith(QLatin1String("marcada")));
        return c;
    }
    if (controle == QLatin1String("texto longo")) {
        auto* e = new QPlainTextEdit(QStringLiteral("SELECT 1;"), pai);
        e->setStyleSheet(QStringLiteral("QPlainTextEdit { background: %1; color: %2; border: 1px solid %3; }")
                             .arg(Tema::qss(t->fundo()), Tema::qss(t->texto()), Tema::qss(t->bordaGlow())));
        e->setFixedSize(220, 60);
        return e;
    }
    if (controle == QLatin1String("abas")) {
        auto* abas = new Abas(pai);
        abas->acrescentar(QStringLiteral("a"), QStringLiteral("GERAL"), new QWidget);
        abas->acrescentar(QStringLiteral("b"), QStringLiteral("AVANÇADO"), new QWidget);
        abas->setMinimumSize(300, 40);
        return abas;
    }
    auto* barra = new BarraLateral(pai);
    barra->setMinimumHeight(420);
    barra->marcarAtivo(QStringLiteral("firewall"));
    *foto = barra;
    return barra->paradaDeFoco();
}

const QStringList& tiposDeControle()
{
    static const QStringList tipos{
        "BotaoCyber", "BotaoCyber neutro", "BotaoDeAcao", "BotaoIcone", "CampoCyber",     "seletor",
        "caixa",      "caixa marcada",     "texto longo", "abas",       "entrada do menu"};
    return tipos;
}

} // namespace

class TesteTecladoKit : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { foco::instalar(); }
    void cleanup() { Tema::instancia()->definirVariante(Tema::Neon); }

    // Up and Down move between the entries in view, Enter and Space open one,
    // Right opens a group and goes in, Left closes it and goes back to it.
    void barraLateralPeloTeclado()
    {
        QWidget janela;
        auto* caixa = new QHBoxLayout(&janela);
        auto* barra = new BarraLateral(&janela);
        auto* depois = new CampoCyber(QStringLiteral("depois"), &janela);
        depois->setObjectName(QStringLiteral("depois"));
        caixa->addWidget(barra);
        caixa->addWidget(depois);
        janela.resize(600, 900);
        QVERIFY(ativar(janela));
        QSignalSpy escolheu(barra, &BarraLateral::escolheu);

        // Tab from the field comes round to the menu's one stop, and leaves it.
        depois->setFocus();
        teclarNoFoco(Qt::Key_Tab);
        QCOMPARE(nomeDoFoco(), QStringLiteral("painel"));
        teclarNoFoco(Qt::Key_Down);
        QCOMPARE(nomeDoFoco(), QStringLiteral("sistema"));
        teclarNoFoco(Qt::Key_Return);
        QCOMPARE(barra->secaoAberta(), QStringLiteral("sistema"));
        QCOMPARE(nomeDoFoco(), QStringLiteral("sistema"));
        teclarNoFoco(Qt::Key_Down);
        QCOMPARE(nomeDoFoco(), QStringLiteral("hora"));
        teclarNoFoco(Qt::Key_Down);
        QCOMPARE(nomeDoFoco(), QStringLiteral("senha"));
        teclarNoFoco(Qt::Key_Space);
        QCOMPARE(escolheu.count(), 1);
        QCOMPARE(escolheu.at(0).at(0).toString(), QStringLiteral("senha"));
        teclarNoFoco(Qt::Key_Enter);
        QCOMPARE(escolheu.count(), 2);
        teclarNoFoco(Qt::Key_Left);
        QCOMPARE(nomeDoFoco(), QStringLiteral("sistema"));
        QCOMPARE(barra->secaoAberta(), QString());
        teclarNoFoco(Qt::Key_Right);
        QCOMPARE(barra->secaoAberta(), QStringLiteral("sistema"));
        QCOMPARE(nomeDoFoco(), QStringLiteral("sistema"));
        teclarNoFoco(Qt::Key_Right);
        QCOMPARE(nomeDoFoco(), QStringLiteral("hora"));
        teclarNoFoco(Qt::Key_Up);
        teclarNoFoco(Qt::Key_Left);
        QCOMPARE(barra->secaoAberta(), QString());
        teclarNoFoco(Qt::Key_Home);
        QCOMPARE(nomeDoFoco(), QStringLiteral("painel"));
        teclarNoFoco(Qt::Key_Up);
        QCOMPARE(nomeDoFoco(), QStringLiteral("painel"));
        teclarNoFoco(Qt::Key_End);
        QCOMPARE(nomeDoFoco(), QStringLiteral("configuracoes"));
        teclarNoFoco(Qt::Key_Tab);
        QCOMPARE(nomeDoFoco(), QStringLiteral("depois"));

        // The entry of the screen shown is where Tab comes back to.
        barra->marcarAtivo(QStringLiteral("firewall"));
        teclarNoFoco(Qt::Key_Tab);
        QCOMPARE(nomeDoFoco(), QStringLiteral("firewall"));
        // Closing its group from the inside leaves the focus on the group.
        teclarNoFoco(Qt::Key_Left);
        QCOMPARE(nomeDoFoco(), QStringLiteral("rede"));
        QCOMPARE(escolheu.count(), 2);
    }

    // The keys of Qt's own tab widget: the arrows, Home and End on the row,
    // Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+PgDown and Ctrl+PgUp from anywhere inside.
    void abasPeloTeclado_data()
    {
        QTest::addColumn<bool>("naFaixa");
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("mods");
        QTest::addColumn<int>("de");
        QTest::addColumn<int>("para");
        const int ctrl = int(Qt::ControlModifier);
        const int ctrlShift = int(Qt::ControlModifier | Qt::ShiftModifier);
        QTest::newRow("direita") << true << int(Qt::Key_Right) << 0 << 0 << 1;
        QTest::newRow("esquerda") << true << int(Qt::Key_Left) << 0 << 1 << 0;
        QTest::newRow("direita no fim fica") << true << int(Qt::Key_Right) << 0 << 2 << 2;
        QTest::newRow("esquerda no começo fica") << true << int(Qt::Key_Left) << 0 << 0 << 0;
        QTest::newRow("end") << true << int(Qt::Key_End) << 0 << 0 << 2;
        QTest::newRow("home") << true << int(Qt::Key_Home) << 0 << 2 << 0;
        QTest::newRow("ctrl+tab na faixa") << true << int(Qt::Key_Tab) << ctrl << 0 << 1;
        QTest::newRow("ctrl+tab na página") << false << int(Qt::Key_Tab) << ctrl << 0 << 1;
        QTest::newRow("ctrl+tab dá a volta") << false << int(Qt::Key_Tab) << ctrl << 2 << 0;
        QTest::newRow("ctrl+shift+tab") << false << int(Qt::Key_Backtab) << ctrlShift << 1 << 0;
        QTest::newRow("ctrl+shift+tab dá a volta") << false << int(Qt::Key_Backtab) << ctrlShift << 0 << 2;
        QTest::newRow("ctrl+pgdown") << false << int(Qt::Key_PageDown) << ctrl << 1 << 2;
        QTest::newRow("ctrl+pgup") << false << int(Qt::Key_PageUp) << ctrl << 1 << 0;
        QTest::newRow("seta na página não troca") << false << int(Qt::Key_Right) << 0 << 1 << 1;
    }
    void abasPeloTeclado()
    {
        QFETCH(bool, naFaixa);
        QFETCH(int, tecla);
        QFETCH(int, mods);
        QFETCH(int, de);
        QFETCH(int, para);

        QWidget janela;
        auto* caixa = new QVBoxLayout(&janela);
        auto* antes = new BotaoCyber(QStringLiteral("ANTES"), &janela);
        antes->setObjectName(QStringLiteral("antes"));
        caixa->addWidget(antes);
        auto* abas = new Abas(&janela);
        caixa->addWidget(abas);
        QList<CampoCyber*> campos;
        for (const char* id : {"a", "b", "c"}) {
            auto* pagina = new QWidget;
            auto* c = new CampoCyber(QString(), pagina);
            c->setObjectName(QLatin1String(id));
            new QVBoxLayout(pagina);
            pagina->layout()->addWidget(c);
            campos << c;
            abas->acrescentar(QLatin1String(id), QString::fromLatin1(id).toUpper(), pagina);
        }
        janela.resize(400, 300);
        QVERIFY(ativar(janela));
        abas->mostrar(abas->idDa(de));

        // Tab reaches the row right after what comes before it.
        antes->setFocus();
        teclarNoFoco(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), abas);
        if (!naFaixa)
            campos.at(de)->setFocus();
        teclarNoFoco(Qt::Key(tecla), Qt::KeyboardModifiers(mods));
        QCOMPARE(abas->abaAtual(), abas->idDa(para));
        QCOMPARE(abas->paginaAtual()->isVisible(), true);
        // The focus is never left on a page that went out of view.
        QWidget* focado = QApplication::focusWidget();
        QVERIFY(focado && focado->isVisible());
    }

    // The tab keys reach the strip from any control in a page, before the
    // control: a chooser or a spin box keeps its value, the tab changes and
    // the focus goes to the strip. Outside any strip they turn nothing.
    void teclasDeAbaNaoMudamValores_data()
    {
        QTest::addColumn<QString>("controle");
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("mods");
        QTest::addColumn<bool>("comFaixa");
        const int ctrl = int(Qt::ControlModifier);
        const int ctrlShift = int(Qt::ControlModifier | Qt::ShiftModifier);
        for (const char* controle : {"seletor", "número", "texto longo"}) {
            const QString c = QLatin1String(controle);
            QTest::addRow("%s, ctrl+pgdown", controle) << c << int(Qt::Key_PageDown) << ctrl << true;
            QTest::addRow("%s, ctrl+pgup", controle) << c << int(Qt::Key_PageUp) << ctrl << true;
            QTest::addRow("%s, ctrl+tab", controle) << c << int(Qt::Key_Tab) << ctrl << true;
            QTest::addRow("%s, ctrl+shift+tab", controle) << c << int(Qt::Key_Backtab) << ctrlShift << true;
        }
        QTest::addRow("seletor sem faixa, ctrl+pgdown") << "seletor" << int(Qt::Key_PageDown) << ctrl << false;
        QTest::addRow("seletor sem faixa, ctrl+pgup") << "seletor" << int(Qt::Key_PageUp) << ctrl << false;
        QTest::addRow("número sem faixa, ctrl+pgup") << "número" << int(Qt::Key_PageUp) << ctrl << false;
    }
    void teclasDeAbaNaoMudamValores()
    {
        QFETCH(QString, controle);
        QFETCH(int, tecla);
        QFETCH(int, mods);
        QFETCH(bool, comFaixa);

        QWidget janela;
        auto* caixa = new QVBoxLayout(&janela);
        auto* pagina = new QWidget;
        auto* form = new QVBoxLayout(pagina);
        auto* seletor = new QComboBox;
        seletor->addItems({QStringLiteral("(nenhum)"), QStringLiteral("vpn-padrao"), QStringLiteral("outro")});
        seletor->setCurrentIndex(1);
        auto* numero = new QSpinBox;
        numero->setRange(0, 100);
        numero->setValue(50);
        auto* texto = new QPlainTextEdit(QStringLiteral("linha"));
        for (QWidget* w : {static_cast<QWidget*>(seletor), static_cast<QWidget*>(numero), static_cast<QWidget*>(texto)})
            form->addWidget(w);
        Abas* abas = nullptr;
        if (comFaixa) {
            abas = new Abas(&janela);
            abas->acrescentar(QStringLiteral("a"), QStringLiteral("A"), new QWidget);
            abas->acrescentar(QStringLiteral("b"), QStringLiteral("B"), pagina);
            abas->acrescentar(QStringLiteral("c"), QStringLiteral("C"), new QWidget);
            caixa->addWidget(abas);
            abas->mostrar(QStringLiteral("b"));
        } else {
            caixa->addWidget(pagina);
        }
        janela.resize(400, 400);
        QVERIFY(ativar(janela));
        QWidget* alvo = controle == QLatin1String("seletor") ? static_cast<QWidget*>(seletor)
            : controle == QStringLiteral("número")            ? static_cast<QWidget*>(numero)
                                                             : static_cast<QWidget*>(texto);
        alvo->setFocus(Qt::TabFocusReason);
        const auto valores = [&] { return QStringList{seletor->currentText(), numero->text(), texto->toPlainText()}; };
        const QStringList antes = valores();
        teclarNoFoco(Qt::Key(tecla), Qt::KeyboardModifiers(mods));
        QCOMPARE(valores(), antes);
        if (!comFaixa)
            return;
        const bool paraTras = tecla == Qt::Key_PageUp || tecla == Qt::Key_Backtab;
        QCOMPARE(abas->abaAtual(), paraTras ? QStringLiteral("a") : QStringLiteral("c"));
        QCOMPARE(QApplication::focusWidget(), abas);
    }

    // A shortcut (F6 between regions, a label's mnemonic) brings a chooser
    // into view but does not choose it: only a click or Tab lets the wheel
    // turn it.
    void rodaSoDepoisDeEscolha_data()
    {
        QTest::addColumn<int>("motivo");
        QTest::addColumn<bool>("gira");
        QTest::newRow("atalho") << int(Qt::ShortcutFocusReason) << false;
        QTest::newRow("programa") << int(Qt::OtherFocusReason) << false;
        QTest::newRow("tab") << int(Qt::TabFocusReason) << true;
        QTest::newRow("shift+tab") << int(Qt::BacktabFocusReason) << true;
        QTest::newRow("clique") << int(Qt::MouseFocusReason) << true;
    }
    void rodaSoDepoisDeEscolha()
    {
        QFETCH(int, motivo);
        QFETCH(bool, gira);
        QWidget janela;
        auto* caixa = new QVBoxLayout(&janela);
        auto* campo = new CampoCyber(QStringLiteral("outro"));
        auto* fuso = new QComboBox;
        fuso->addItems(
            {QStringLiteral("America/Sao_Paulo"), QStringLiteral("America/Manaus"), QStringLiteral("America/Recife")});
        caixa->addWidget(campo);
        caixa->addWidget(fuso);
        QVERIFY(ativar(janela));
        campo->setFocus();
        fuso->setFocus(Qt::FocusReason(motivo));
        QVERIFY(fuso->hasFocus());
        rodarSobre(fuso);
        QCOMPARE(fuso->currentIndex() != 0, gira);
    }

    // A button made unavailable while it holds the focus hands it to no
    // other control (the next button in the row is one Enter away): the
    // focus waits on the screen and comes back once the button is free,
    // whatever made it unavailable, also behind a dialog.
    void botaoIndisponivelNaoPassaOFoco_data()
    {
        QTest::addColumn<QString>("como");
        QTest::addColumn<bool>("atrasDeDialogo");
        for (bool atras : {false, true}) {
            const char* onde = atras ? "atrás de um diálogo" : "na janela";
            QTest::addRow("pelo kit, %s", onde) << "kit" << atras;
            QTest::addRow("por setEnabled, %s", onde) << "setEnabled" << atras;
            QTest::addRow("pelo painel em volta, %s", onde) << "pai" << atras;
        }
    }
    void botaoIndisponivelNaoPassaOFoco()
    {
        QFETCH(QString, como);
        QFETCH(bool, atrasDeDialogo);
        QWidget janela;
        const auto [tela, painel, testar, aplicar] =
            montarTelaComFaixa(janela, QStringLiteral("TESTAR"), QStringLiteral("APLICAR"));
        QVERIFY(ativar(janela));
        testar->setFocus(Qt::TabFocusReason);

        QDialog relatorio(&janela);
        if (atrasDeDialogo) {
            relatorio.show();
            relatorio.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&relatorio));
        }
        auto disponivel = [&](bool sim) {
            if (como == QLatin1String("kit"))
                foco::definirDisponivel(testar, sim);
            else if (como == QLatin1String("setEnabled"))
                testar->setEnabled(sim);
            else
                foco::definirDisponivel(painel, sim);
        };
        disponivel(false);
        if (atrasDeDialogo) {
            relatorio.hide();
            janela.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&janela));
        }
        QCOMPARE(QApplication::focusWidget(), tela);
        QTest::keyClick(tela, Qt::Key_Return);
        QTest::keyClick(tela, Qt::Key_Space);
        disponivel(true);
        QCOMPARE(QApplication::focusWidget(), testar);

        // Moved by the user meanwhile, the focus stays where the user put it.
        disponivel(false);
        aplicar->setFocus(Qt::TabFocusReason);
        disponivel(true);
        QCOMPARE(QApplication::focusWidget(), aplicar);
    }

    // The focus a pressed button had comes back to it after its order,
    // however the button comes back: at the order's end, later when the
    // screen's own reason lets it go (as a run button once the run is over),
    // behind the report the order's answer opened. An order that holds a
    // whole strip gives the focus back to the button pressed in it, not to
    // the strip. Moved by the user meanwhile, the focus stays put.
    void focoVoltaAoBotaoDaOrdem_data()
    {
        QTest::addColumn<QString>("volta");
        QTest::addColumn<bool>("faixaInteira");
        QTest::addColumn<bool>("relatorio");
        QTest::addColumn<bool>("usuarioMoveu");
        for (const char* volta : {"no fim", "depois, pelo kit", "depois, por setEnabled"})
            for (bool faixa : {false, true})
                for (bool relatorio : {false, true})
                    QTest::addRow("%s%s%s", volta, faixa ? ", faixa inteira" : "", relatorio ? ", relatório" : "")
                        << volta << faixa << relatorio << false;
        QTest::newRow("usuário moveu") << "depois, pelo kit" << true << false << true;
    }
    void focoVoltaAoBotaoDaOrdem()
    {
        QFETCH(QString, volta);
        QFETCH(bool, faixaInteira);
        QFETCH(bool, relatorio);
        QFETCH(bool, usuarioMoveu);
        QWidget janela;
        const auto [tela, faixa, executar, outro] =
            montarTelaComFaixa(janela, QStringLiteral("EXECUTAR"), QStringLiteral("APLICAR"));
        OrdensEmAndamento ordens(tela);
        QVERIFY(ativar(janela));
        executar->setFocus(Qt::TabFocusReason);

        QVERIFY(ordens.comecar(QStringLiteral("executar"), faixaInteira ? faixa : executar));
        QCOMPARE(nomeDoFoco(), QString::fromLatin1(tela->metaObject()->className()));
        const bool depois = volta != QLatin1String("no fim");
        // A run screen says the button waits for the run, which outlasts the order.
        if (depois)
            desabilitarComMotivo(executar, QStringLiteral("EXECUTAR"), QStringLiteral("espere a execução terminar."));
        if (usuarioMoveu)
            outro->setFocus(Qt::TabFocusReason);

        QDialog relato(&janela);
        ordens.terminar(QStringLiteral("executar"));
        if (relatorio) {
            relato.show();
            relato.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&relato));
        }
        if (volta == QLatin1String("depois, pelo kit"))
            foco::definirDisponivel(executar, true);
        else if (volta == QLatin1String("depois, por setEnabled"))
            executar->setEnabled(true);
        if (relatorio) {
            relato.hide();
            janela.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&janela));
        }
        QVERIFY(executar->isEnabled());
        QTRY_COMPARE(nomeDoFoco(), usuarioMoveu ? QStringLiteral("aplicar") : QStringLiteral("executar"));
    }

    // A push button disabled outside the kit is noted as a fault; the kit's
    // own way, a check box and a field are not.
    void desabilitadoForaDoKitAnotado()
    {
        QWidget janela;
        janela.setWindowTitle(QStringLiteral("janela de teste"));
        auto* caixa = new QVBoxLayout(&janela);
        auto* pelaTela = new BotaoCyber(QStringLiteral("PELA TELA"));
        auto* peloKit = new BotaoCyber(QStringLiteral("PELO KIT"));
        auto* marca = new QCheckBox(QStringLiteral("marca"));
        auto* campo = new CampoCyber(QStringLiteral("campo"));
        for (QWidget* w : {static_cast<QWidget*>(pelaTela), static_cast<QWidget*>(peloKit),
                           static_cast<QWidget*>(marca), static_cast<QWidget*>(campo)})
            caixa->addWidget(w);
        const QStringList antes = foco::desabilitadosForaDoKit();
        foco::definirDisponivel(peloKit, false);
        marca->setEnabled(false);
        campo->setEnabled(false);
        QCOMPARE(foco::desabilitadosForaDoKit(), antes);
        QTest::ignoreMessage(QtWarningMsg, "botão desabilitado fora do kit: janela de teste: PELA TELA");
        pelaTela->setEnabled(false);
        QCOMPARE(foco::desabilitadosForaDoKit(), antes + QStringList{QStringLiteral("janela de teste: PELA TELA")});
    }

    // Enter, Return (and Space, as before) press a focused painted button;
    // a disabled one does nothing.
    void enterPressionaBotao_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("tecla");
        QTest::addColumn<bool>("habilitado");
        for (const auto& [nome, tipo] :
             {std::pair{"BotaoCyber", 0}, std::pair{"BotaoDeAcao", 1}, std::pair{"BotaoIcone", 2}}) {
            QTest::addRow("%s enter", nome) << tipo << int(Qt::Key_Return) << true;
            QTest::addRow("%s enter do teclado numérico", nome) << tipo << int(Qt::Key_Enter) << true;
            QTest::addRow("%s espaço", nome) << tipo << int(Qt::Key_Space) << true;
            QTest::addRow("%s desabilitado", nome) << tipo << int(Qt::Key_Return) << false;
        }
    }
    void enterPressionaBotao()
    {
        QFETCH(int, tipo);
        QFETCH(int, tecla);
        QFETCH(bool, habilitado);
        QWidget janela;
        auto* caixa = new QHBoxLayout(&janela);
        QAbstractButton* botao = nullptr;
        if (tipo == 0)
            botao = new BotaoCyber(QStringLiteral("SALVAR"), &janela);
        else if (tipo == 1)
            botao = new BotaoDeAcao(QStringLiteral("editar"), QStringLiteral("Editar"), BotaoDeAcao::Normal, &janela);
        else
            botao = new BotaoIcone(QStringLiteral("tema"), QStringLiteral("Tema"), &janela);
        caixa->addWidget(botao);
        QVERIFY(ativar(janela));
        botao->setFocus(Qt::TabFocusReason);
        QVERIFY(botao->hasFocus());
        botao->setEnabled(habilitado);
        QSignalSpy clicou(botao, &QAbstractButton::clicked);
        QTest::keyClick(botao, Qt::Key(tecla));
        QCOMPARE(clicou.count(), habilitado ? 1 : 0);
    }

    // Every focusable kit control draws differently with the focus, in the
    // three themes.
    void marcaDeFoco_data()
    {
        QTest::addColumn<int>("variante");
        QTest::addColumn<QString>("controle");
        const QStringList controles{"BotaoCyber", "BotaoCyber neutro", "BotaoDeAcao", "BotaoIcone",
                                    "CampoCyber", "seletor",           "caixa",       "caixa marcada",
                                    "abas",       "entrada do menu"};
        for (const auto& [nome, v] :
             {std::pair{"neon", Tema::Neon}, std::pair{"escuro", Tema::Escuro}, std::pair{"claro", Tema::Claro}})
            for (const QString& c : controles)
                QTest::addRow("%s %s", nome, qPrintable(c)) << int(v) << c;
    }
    void marcaDeFoco()
    {
        QFETCH(int, variante);
        QFETCH(QString, controle);
        Tema* t = Tema::instancia();
        t->definirVariante(Tema::Variante(variante));
        QWidget janela;
        janela.setStyleSheet(t->folhaDeEstilo());
        janela.setAutoFillBackground(true);
        QPalette paleta = janela.palette();
        paleta.setColor(QPalette::Window, t->fundo());
        janela.setPalette(paleta);
        auto* caixa = new QHBoxLayout(&janela);
        auto* outro = new CampoCyber(QStringLiteral("outro"), &janela);
        caixa->addWidget(outro);
        QWidget* foto = nullptr;
        QWidget* alvo = criarControle(controle, &janela, &foto);
        caixa->addWidget(foto ? foto : alvo);
        QVERIFY(ativar(janela));
        outro->setFocus();
        QVERIFY(!foco::temFoco(alvo));
        const QImage sem = (foto ? foto : alvo)->grab().toImage();
        alvo->setFocus(Qt::TabFocusReason);
        QVERIFY(alvo->hasFocus());
        const QImage com = (foto ? foto : alvo)->grab().toImage();
        QVERIFY2(sem != com, "the focused control looks the same as without the focus");
    }

    // A dialog opens on its first field; Tab goes through the fields in the
    // order they are shown, then the buttons, and round; Shift+Tab back.
    void dialogoTabNaOrdemVisual()
    {
        UsuarioDeDialogos usuario;
        QStringList ordem;
        QStringList volta;
        QString primeiro;
        usuario.responder([&](DialogoAberto& d) {
            QTRY_VERIFY(QApplication::activeWindow() == d.dialogo());
            primeiro = nomeDoFoco();
            for (int i = 0; i < 6; ++i) {
                teclarNoFoco(Qt::Key_Tab);
                ordem << nomeDoFoco();
            }
            for (int i = 0; i < 6; ++i) {
                teclarNoFoco(Qt::Key_Backtab, Qt::ShiftModifier);
                volta << nomeDoFoco();
            }
            d.cancelar();
        });
        Dialogo d(QStringLiteral("Nova conta"), nullptr);
        d.acrescentarTexto(QStringLiteral("Crie a conta."), Rotulo::Texto);
        d.acrescentarCampoRotulado(QStringLiteral("Usuário"), QString(), false)
            ->setObjectName(QStringLiteral("usuario"));
        d.acrescentarSeletor(QStringLiteral("Nível"), {{QStringLiteral("total"), QStringLiteral("Total")}}, QString())
            ->setObjectName(QStringLiteral("nivel"));
        d.acrescentarCaixa(QStringLiteral("Ativa"), true)->setObjectName(QStringLiteral("ativa"));
        d.acrescentarCampo(QStringLiteral("senha"), true)->setObjectName(QStringLiteral("senha"));
        d.definirBotoes(QStringLiteral("Criar"), BotaoCyber::Primaria, QStringLiteral("Cancelar"));
        QCOMPARE(d.exec(), int(QDialog::Rejected));
        QCOMPARE(primeiro, QStringLiteral("usuario"));
        QCOMPARE(ordem, (QStringList{"nivel", "ativa", "senha", "botaoCancelar", "botaoConfirmar", "usuario"}));
        QCOMPARE(volta, (QStringList{"botaoConfirmar", "botaoCancelar", "senha", "ativa", "nivel", "usuario"}));
    }

    // In a dialog with tabs, the row of tabs comes first, then the page shown.
    void dialogoComAbas()
    {
        UsuarioDeDialogos usuario;
        QStringList ordem;
        usuario.responder([&](DialogoAberto& d) {
            QTRY_VERIFY(QApplication::activeWindow() == d.dialogo());
            ordem << nomeDoFoco();
            for (int i = 0; i < 4; ++i) {
                teclarNoFoco(Qt::Key_Tab);
                ordem << nomeDoFoco();
            }
            d.cancelar();
        });
        Dialogo d(QStringLiteral("Máquina"), nullptr);
        d.abrirAba(QStringLiteral("geral"), QStringLiteral("GERAL"));
        d.acrescentarCampoRotulado(QStringLiteral("Nome"), QString(), false)->setObjectName(QStringLiteral("nome"));
        d.abrirAba(QStringLiteral("disco"), QStringLiteral("DISCO"));
        d.acrescentarCampoRotulado(QStringLiteral("Tamanho"), QString(), false)
            ->setObjectName(QStringLiteral("tamanho"));
        d.definirBotoes(QStringLiteral("Salvar"), BotaoCyber::Primaria, QStringLiteral("Cancelar"));
        d.exec();
        QCOMPARE(ordem, (QStringList{"nome", "botaoCancelar", "botaoConfirmar", "zuna::Abas", "nome"}));
    }

    // Where a dialog opens is its own rule, whatever its confirm's colour
    // or word: a question (texts, boxes, choices; nothing to type) on
    // Cancelar, its typed word first when it asks for one; a form on its
    // first field; a report (one button) on that button.
    void dialogoAbreOndeOTipoManda_data()
    {
        QTest::addColumn<QStringList>("conteudo");
        QTest::addColumn<int>("variante");
        QTest::addColumn<QString>("cancelar");
        QTest::addColumn<QString>("focado");
        const QString c = QStringLiteral("Cancelar");
        for (const auto& [nome, variante] : {std::pair{"primária", int(BotaoCyber::Primaria)},
                                             std::pair{"atenção", int(BotaoCyber::Atencao)},
                                             std::pair{"perigo", int(BotaoCyber::Perigo)},
                                             std::pair{"ok", int(BotaoCyber::Ok)}})
            QTest::addRow("pergunta só de texto, %s", nome) << QStringList{"texto"} << variante << c << "botaoCancelar";
        QTest::newRow("pergunta com caixa") << QStringList{"texto", "caixa"} << int(BotaoCyber::Atencao) << c
                                            << "botaoCancelar";
        QTest::newRow("pergunta com escolha") << QStringList{"texto", "seletor"} << int(BotaoCyber::Atencao) << c
                                              << "botaoCancelar";
        QTest::newRow("pergunta com texto só de ler")
            << QStringList{"texto", "leitura"} << int(BotaoCyber::Primaria) << c << "botaoCancelar";
        QTest::newRow("pergunta com campo escondido")
            << QStringList{"texto", "campo escondido"} << int(BotaoCyber::Primaria) << c << "botaoCancelar";
        QTest::newRow("pergunta com palavra") << QStringList{"texto", "palavra"} << int(BotaoCyber::Perigo) << c
                                              << "campoDeDigitacao";
        QTest::newRow("formulário") << QStringList{"caixa", "campo"} << int(BotaoCyber::Primaria) << c << "caixa";
        QTest::newRow("formulário de números") << QStringList{"texto", "número"} << int(BotaoCyber::Atencao) << c
                                               << "número";
        QTest::newRow("formulário com campo noutra aba")
            << QStringList{"aba", "caixa", "aba", "campo"} << int(BotaoCyber::Primaria) << c << "caixa";
        QTest::newRow("relatório") << QStringList{"texto"} << int(BotaoCyber::Neutra) << QString() << "botaoConfirmar";
    }
    void dialogoAbreOndeOTipoManda()
    {
        QFETCH(QStringList, conteudo);
        QFETCH(int, variante);
        QFETCH(QString, cancelar);
        QFETCH(QString, focado);
        UsuarioDeDialogos usuario;
        QString visto;
        usuario.responder([&](DialogoAberto& d) {
            QTRY_VERIFY(QApplication::activeWindow() == d.dialogo());
            visto = nomeDoFoco();
            d.apertarEsc();
        });
        Dialogo d(QStringLiteral("Reiniciar?"), nullptr);
        int abas = 0;
        for (const QString& parte : std::as_const(conteudo)) {
            if (parte == QLatin1String("texto")) {
                d.acrescentarTexto(QStringLiteral("O equipamento reinicia."), Rotulo::Texto);
            } else if (parte == QLatin1String("aba")) {
                ++abas;
                d.abrirAba(QString::number(abas), QStringLiteral("ABA %1").arg(abas));
            } else if (parte == QLatin1String("caixa")) {
                d.acrescentarCaixa(QStringLiteral("Avisar antes"), true)->setObjectName(parte);
            } else if (parte == QLatin1String("seletor")) {
                d.acrescentarSeletor(QStringLiteral("Quando"), {{QStringLiteral("ja"), QStringLiteral("Já")}}, {})
                    ->setObjectName(parte);
            } else if (parte == QLatin1String("leitura")) {
                d.acrescentarCampoDeVariasLinhas(QStringLiteral("Afetados"), QStringLiteral("web\nftp"), 60)
                    ->setReadOnly(true);
            } else if (parte == QLatin1String("campo escondido")) {
                Dialogo::mostrarLinhaDe(d.acrescentarCampoRotulado(QStringLiteral("Motivo"), {}, false), false);
            } else if (parte == QLatin1String("palavra")) {
                d.exigirDigitar(QStringLiteral("REINICIAR"));
            } else if (parte == QLatin1String("campo")) {
                d.acrescentarCampoRotulado(QStringLiteral("Nome"), {}, false)->setObjectName(parte);
            } else if (parte == QStringLiteral("número")) {
                auto* numero = new QSpinBox;
                numero->setObjectName(parte);
                d.acrescentarWidget(numero);
            }
        }
        d.definirBotoes(QStringLiteral("Reiniciar"), variante, cancelar);
        QCOMPARE(d.exec(), int(QDialog::Rejected));
        QCOMPARE(visto, focado);
        QCOMPARE(d.ehPergunta(), focado == QLatin1String("botaoCancelar") || focado == QLatin1String("campoDeDigitacao")
                                     || focado == QLatin1String("botaoConfirmar"));
    }

    // The tab keys change a dialog's tab from its own buttons too, which lie
    // outside the strip; the focus stays on the button. A dialog without
    // tabs takes them for nothing.
    void teclasDeAbaNosBotoesDoDialogo_data()
    {
        QTest::addColumn<QString>("botao");
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("mods");
        QTest::addColumn<QString>("aba");
        const int ctrl = int(Qt::ControlModifier);
        for (const char* botao : {"botaoCancelar", "botaoConfirmar"}) {
            QTest::addRow("%s, ctrl+tab", botao) << botao << int(Qt::Key_Tab) << ctrl << "disco";
            QTest::addRow("%s, ctrl+pgdown", botao) << botao << int(Qt::Key_PageDown) << ctrl << "disco";
            QTest::addRow("%s, ctrl+pgup", botao) << botao << int(Qt::Key_PageUp) << ctrl << "rede";
            QTest::addRow("%s, ctrl+shift+tab", botao)
                << botao << int(Qt::Key_Backtab) << int(Qt::ControlModifier | Qt::ShiftModifier) << "rede";
        }
    }
    void teclasDeAbaNosBotoesDoDialogo()
    {
        QFETCH(QString, botao);
        QFETCH(int, tecla);
        QFETCH(int, mods);
        QFETCH(QString, aba);
        UsuarioDeDialogos usuario;
        QString mostrada;
        QString focado;
        usuario.responder([&](DialogoAberto& d) {
            QTRY_VERIFY(QApplication::activeWindow() == d.dialogo());
            d.dialogo()->findChild<QWidget*>(botao)->setFocus(Qt::TabFocusReason);
            teclarNoFoco(Qt::Key(tecla), Qt::KeyboardModifiers(mods));
            mostrada = d.dialogo()->findChild<Abas*>()->abaAtual();
            focado = nomeDoFoco();
            d.cancelar();
        });
        Dialogo d(QStringLiteral("Máquina"), nullptr);
        d.abrirAba(QStringLiteral("geral"), QStringLiteral("GERAL"));
        d.acrescentarCampoRotulado(QStringLiteral("Nome"), QString(), false);
        d.abrirAba(QStringLiteral("disco"), QStringLiteral("DISCO"));
        d.acrescentarCampoRotulado(QStringLiteral("Tamanho"), QString(), false);
        d.abrirAba(QStringLiteral("rede"), QStringLiteral("REDE"));
        d.acrescentarCampoRotulado(QStringLiteral("Placa"), QString(), false);
        d.definirBotoes(QStringLiteral("Salvar"), BotaoCyber::Primaria, QStringLiteral("Cancelar"));
        QCOMPARE(d.exec(), int(QDialog::Rejected));
        QCOMPARE(mostrada, aba);
        QCOMPARE(focado, botao);

        // Without a strip the keys leave the dialog as it is.
        UsuarioDeDialogos outro;
        outro.responder([&](DialogoAberto& d) {
            QTRY_VERIFY(QApplication::activeWindow() == d.dialogo());
            d.dialogo()->findChild<QWidget*>(botao)->setFocus(Qt::TabFocusReason);
            teclarNoFoco(Qt::Key(tecla), Qt::KeyboardModifiers(mods));
            focado = nomeDoFoco();
            QVERIFY(d.dialogo()->isVisible());
            d.cancelar();
        });
        Dialogo semAbas(QStringLiteral("Nova conta"), nullptr);
        semAbas.acrescentarCampoRotulado(QStringLiteral("Usuário"), QString(), false);
        semAbas.definirBotoes(QStringLiteral("Criar"), BotaoCyber::Primaria, QStringLiteral("Cancelar"));
        QCOMPARE(semAbas.exec(), int(QDialog::Rejected));
        QCOMPARE(focado, botao);
    }

    // Escape cancels from anywhere in the dialog.
    void escapeCancela()
    {
        UsuarioDeDialogos usuario;
        usuario.responder([&](DialogoAberto& d) {
            QTRY_VERIFY(QApplication::activeWindow() == d.dialogo());
            teclarNoFoco(Qt::Key_Tab);
            teclarNoFoco(Qt::Key_Escape);
        });
        Dialogo d(QStringLiteral("Nova conta"), nullptr);
        d.acrescentarCampoRotulado(QStringLiteral("Usuário"), QString(), false);
        d.definirBotoes(QStringLiteral("Criar"), BotaoCyber::Primaria, QStringLiteral("Cancelar"));
        QCOMPARE(d.exec(), int(QDialog::Rejected));
        QCOMPARE(usuario.vistos().size(), 1);
        QVERIFY(!usuario.vistos().at(0).aceito);
    }

    // Enter, on the typed-word field or on the confirm button, never confirms
    // a destructive question before the word is typed; with the word it does.
    void enterExigeAPalavra_data()
    {
        QTest::addColumn<QString>("onde");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<bool>("aceito");
        QTest::newRow("campo vazio") << "campoDeDigitacao"
                                     << "" << false;
        QTest::newRow("campo errado") << "campoDeDigitacao"
                                      << "remove" << false;
        QTest::newRow("botão sem palavra") << "botaoConfirmar"
                                           << "" << false;
        QTest::newRow("campo com a palavra") << "campoDeDigitacao"
                                             << "remover" << true;
        QTest::newRow("botão com a palavra") << "botaoConfirmar"
                                             << "REMOVER" << true;
    }
    void enterExigeAPalavra()
    {
        QFETCH(QString, onde);
        QFETCH(QString, digitado);
        QFETCH(bool, aceito);
        UsuarioDeDialogos usuario;
        QString primeiro;
        usuario.responder([&](DialogoAberto& d) {
            QTRY_VERIFY(QApplication::activeWindow() == d.dialogo());
            primeiro = nomeDoFoco();
            QTest::keyClicks(QApplication::focusWidget(), digitado);
            d.dialogo()->findChild<QWidget*>(onde)->setFocus(Qt::TabFocusReason);
            teclarNoFoco(Qt::Key_Return);
            if (d.dialogo()->isVisible())
                d.cancelar();
        });
        Dialogo d(QStringLiteral("Remover a regra?"), nullptr);
        d.acrescentarTexto(QStringLiteral("Remove a regra."), Rotulo::Texto);
        d.exigirDigitar(QStringLiteral("REMOVER"));
        d.definirBotoes(QStringLiteral("Remover"), BotaoCyber::Perigo, QStringLiteral("Cancelar"));
        QCOMPARE(d.exec() == QDialog::Accepted, aceito);
        QCOMPARE(primeiro, QStringLiteral("campoDeDigitacao"));
    }

    // The wheel over an unfocused chooser, spin box or slider scrolls the form
    // and changes nothing; once focused, the wheel is the control's own.
    void rodaNaoEditaOFormulario_data()
    {
        QTest::addColumn<QString>("controle");
        QTest::newRow("seletor") << "seletor";
        QTest::newRow("número") << "numero";
        QTest::newRow("régua") << "regua";
    }
    void rodaNaoEditaOFormulario()
    {
        QFETCH(QString, controle);
        QScrollArea area;
        auto* miolo = new QWidget;
        auto* caixa = new QVBoxLayout(miolo);
        caixa->addSpacing(400);
        auto* seletor = new QComboBox;
        seletor->addItems({QStringLiteral("desligado"), QStringLiteral("ON"), QStringLiteral("DEMAND")});
        auto* numero = new QSpinBox;
        numero->setRange(0, 100);
        numero->setValue(50);
        auto* regua = new QSlider(Qt::Horizontal);
        regua->setRange(0, 100);
        regua->setValue(50);
        auto* campo = new CampoCyber(QStringLiteral("outro"));
        for (QWidget* w : {static_cast<QWidget*>(seletor), static_cast<QWidget*>(numero), static_cast<QWidget*>(regua),
                           static_cast<QWidget*>(campo)})
            caixa->addWidget(w);
        caixa->addSpacing(1200);
        area.setWidget(miolo);
        area.setWidgetResizable(true);
        area.resize(300, 500);
        QVERIFY(ativar(area));
        QWidget* alvo = controle == QLatin1String("seletor") ? static_cast<QWidget*>(seletor)
            : controle == QLatin1String("numero")            ? static_cast<QWidget*>(numero)
                                                             : static_cast<QWidget*>(regua);
        auto valor = [&] {
            return controle == QLatin1String("seletor") ? seletor->currentIndex()
                : controle == QLatin1String("numero")   ? numero->value()
                                                        : regua->value();
        };
        // The wheel never gives these the focus.
        QCOMPARE(alvo->focusPolicy(), Qt::StrongFocus);
        campo->setFocus();
        const int antes = valor();
        const int rolagemAntes = area.verticalScrollBar()->value();
        rodarSobre(alvo);
        rodarSobre(alvo);
        QCOMPARE(valor(), antes);
        QVERIFY(!alvo->hasFocus());
        QVERIFY2(area.verticalScrollBar()->value() > rolagemAntes, "the form did not scroll");

        alvo->setFocus(Qt::TabFocusReason);
        rodarSobre(alvo);
        QVERIFY(valor() != antes);

        // A scroll bar is no value of the form: it always scrolls.
        campo->setFocus();
        const int barraAntes = area.verticalScrollBar()->value();
        rodarSobre(area.verticalScrollBar());
        QVERIFY(area.verticalScrollBar()->value() != barraAntes);
    }

    // A control laid out above a row of tabs but made after it comes before
    // it for Tab.
    void porAntesNaOrdem_data()
    {
        QTest::addColumn<bool>("comAntes");
        QTest::newRow("depois de um botão") << true;
    }
    void porAntesNaOrdem()
    {
        QFETCH(bool, comAntes);
        QWidget janela;
        auto* coluna = new QVBoxLayout(&janela);
        auto* grupo = new QWidget;
        auto* dentro = new QVBoxLayout(grupo);
        if (comAntes) {
            auto* antes = new BotaoCyber(QStringLiteral("ANTES"));
            antes->setObjectName(QStringLiteral("antes"));
            dentro->addWidget(antes);
            dentro->addWidget(new Rotulo(QStringLiteral("texto"), 12, Rotulo::Texto));
        }
        auto* abas = new Abas;
        dentro->addWidget(abas, 1);
        auto* linha = new QHBoxLayout;
        auto* ajuda = new BotaoCyber(QStringLiteral("AJUDA"));
        ajuda->setObjectName(QStringLiteral("ajuda"));
        linha->addWidget(ajuda);
        dentro->insertLayout(0, linha);
        foco::porAntes(ajuda, abas);
        auto* pagina = new QWidget;
        auto* campo = new CampoCyber(QString(), pagina);
        campo->setObjectName(QStringLiteral("campo"));
        abas->acrescentar(QStringLiteral("a"), QStringLiteral("A"), pagina);
        coluna->addWidget(grupo);
        QVERIFY(ativar(janela));
        ajuda->setFocus();
        QStringList ordem;
        for (int i = 0; i < 3; ++i) {
            teclarNoFoco(Qt::Key_Tab);
            ordem << nomeDoFoco();
        }
        QCOMPARE(ordem.mid(0, 2), (QStringList{"zuna::Abas", "campo"}));
    }

    // F6 and Shift+F6 go round the window's regions: menu, top strip,
    // screen; each is entered where its focus last was.
    void f6EntreAsRegioes()
    {
        JanelaPrincipal janela(nullptr,
                               [](const EntradaDoMenu& e, QWidget* pai) -> Tela* { return new TelaDeUmCampo(e, pai); });
        janela.resize(1280, 720);
        janela.mostrar(QStringLiteral("firewall"));
        QVERIFY(ativar(janela));
        auto* tela = static_cast<TelaDeUmCampo*>(janela.telaEmCache(QStringLiteral("firewall")));
        tela->outro->setFocus();

        auto regiao = [&] {
            QWidget* w = QApplication::focusWidget();
            if (janela.barraLateral()->isAncestorOf(w))
                return QStringLiteral("menu:") + nomeDoFoco();
            if (janela.faixaTopo()->isAncestorOf(w))
                return QStringLiteral("topo");
            if (tela->isAncestorOf(w))
                return QStringLiteral("tela:") + nomeDoFoco();
            return QStringLiteral("fora");
        };
        QStringList visitadas;
        for (int i = 0; i < 4; ++i) {
            teclarNoFoco(Qt::Key_F6);
            visitadas << regiao();
        }
        QCOMPARE(visitadas, (QStringList{"menu:firewall", "topo", "tela:botaoDaTela", "menu:firewall"}));
        teclarNoFoco(Qt::Key_F6, Qt::ShiftModifier);
        QCOMPARE(regiao(), QStringLiteral("tela:botaoDaTela"));

        // Tab from the screen's last control goes round to the menu.
        teclarNoFoco(Qt::Key_Tab);
        QCOMPARE(regiao(), QStringLiteral("menu:firewall"));
        // ...and from the menu on to the screen, through the top strip.
        for (int i = 0; i < 20 && !regiao().startsWith(QLatin1String("tela")); ++i)
            teclarNoFoco(Qt::Key_Tab);
        QCOMPARE(regiao(), QStringLiteral("tela:campoDaTela"));
    }

    void capturas_data() { teste::Captura::temas(); }

    // Writes, when ZUNA_CAPTURAS names a folder, each kit control without and
    // with the focus side by side, one picture per theme (foco-<tema>.png).
    void capturas()
    {
        if (teste::Captura::pasta().isEmpty())
            QSKIP("ZUNA_CAPTURAS não definida");
        QFETCH(int, variante);
        const teste::Captura captura(variante);
        const Tema* t = Tema::instancia();
        QWidget janela;
        janela.setAutoFillBackground(true);
        QPalette paleta = janela.palette();
        paleta.setColor(QPalette::Window, t->fundo());
        janela.setPalette(paleta);
        auto* grade = new QGridLayout(&janela);
        grade->setSpacing(14);
        QList<std::pair<QWidget*, QWidget*>> comFoco; // the control, and what shows it
        int linha = 0;
        for (const QString& tipo : tiposDeControle()) {
            for (int coluna = 0; coluna < 2; ++coluna) {
                QWidget* foto = nullptr;
                QWidget* alvo = criarControle(tipo, &janela, &foto);
                grade->addWidget(foto ? foto : alvo, linha, coluna, Qt::AlignLeft | Qt::AlignVCenter);
                if (coluna == 1)
                    comFoco.append(std::pair<QWidget*, QWidget*>(alvo, foto ? foto : alvo));
            }
            ++linha;
        }
        QVERIFY(ativar(janela));
        QImage imagem = janela.grab().toImage();
        QPainter p(&imagem);
        for (const auto& [alvo, quadro] : std::as_const(comFoco)) {
            alvo->setFocus(Qt::TabFocusReason);
            // The whole window, so the control lies on its own background.
            const QRect onde(quadro->mapTo(&janela, QPoint(0, 0)), quadro->size());
            p.drawImage(onde.topLeft(), janela.grab(onde).toImage());
        }
        p.end();
        QVERIFY(imagem.save(captura.arquivo(QStringLiteral("foco"))));
    }
};

ZUNA_TESTE_MAIN(tst_teclado_kit, TesteTecladoKit)

#include "tst_teclado_kit.moc"
