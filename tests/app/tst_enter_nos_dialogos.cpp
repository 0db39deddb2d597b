// Every dialog the screens of the factory open, in the main window against the
// simulated appliance, pressed from the keyboard: each focusable control that
// is not a text field nor a button of its own, on every page of a dialog with
// tabs, takes Enter and then Space.
// Only that control may change; every other value of the form stays as it
// was, the dialog stays open, and the appliance receives no change. The
// dialogs are reached as a user reaches them: each button of the screen and
// of each of its tabs (outside tables), and Enter on the first row of each
// table (the row's main action).
#include "NaJanelaPrincipal.h"
#include "apoio/EquipamentoSimulado.h"
#include "apoio/ExecucaoIsolada.h"
#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "app/FabricaDeTelas.h"
#include "core/Sessao.h"
#include "shell/Abas.h"
#include "shell/BotaoCyber.h"
#include "shell/BotaoDeAcao.h"
#include "shell/Dialogo.h"
#include "shell/JanelaPrincipal.h"
#include "shell/TabelaCyber.h"
#include "shell/Tela.h"
#include "simulador/Palavras.h"

#include "principal/RegistroDeTestes.h"
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>

#include <memory>

using namespace zuna;
using zuna::teste::DialogoAberto;
using zuna::teste::EquipamentoSimulado;
using zuna::teste::UsuarioDeDialogos;

namespace {

QStringList mudancasRecebidas(EquipamentoSimulado& eq)
{
    QStringList mudancas;
    const QStringList linhas = eq.linhas();
    for (const QString& l : linhas)
        if (eq.equipamento().alteraAlgo(l))
            mudancas << l;
    return mudancas;
}

QString nomeDoControle(const QWidget* w)
{
    QString nome = w->accessibleName();
    if (nome.isEmpty())
        if (auto* b = qobject_cast<const QAbstractButton*>(w))
            nome = b->text();
    if (nome.isEmpty())
        nome = w->objectName();
    return QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(w->metaObject()->className()), nome.simplified());
}

bool emTabelaDoDialogo(const QWidget* w, const QWidget* raiz)
{
    for (const QWidget* p = w->parentWidget(); p && p != raiz; p = p->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(p))
            return true;
    return false;
}

// Where a user types: Enter there confirms the dialog, as it should.
bool ehCampoDeTexto(const QWidget* w)
{
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w)
        || qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w))
        return true;
    auto* escolha = qobject_cast<const QComboBox*>(w);
    return escolha && escolha->isEditable();
}

// The values a user can set in the dialog, each under its widget.
QHash<QWidget*, QString> valoresDoFormulario(QDialog* dialogo)
{
    QHash<QWidget*, QString> valores;
    const auto todos = dialogo->findChildren<QWidget*>();
    for (QWidget* w : todos) {
        if (emTabelaDoDialogo(w, dialogo))
            continue;
        if (auto* e = qobject_cast<QComboBox*>(w))
            valores.insert(w, QStringLiteral("%1|%2").arg(e->currentIndex()).arg(e->currentText()));
        else if (auto* c = qobject_cast<QLineEdit*>(w))
            valores.insert(w, c->text());
        else if (auto* s = qobject_cast<QAbstractSpinBox*>(w))
            valores.insert(w, s->text());
        else if (auto* p = qobject_cast<QPlainTextEdit*>(w))
            valores.insert(w, p->toPlainText());
        else if (auto* t = qobject_cast<QTextEdit*>(w); t && !t->isReadOnly())
            valores.insert(w, t->toPlainText());
        else if (auto* b = qobject_cast<QAbstractButton*>(w); b && b->isCheckable())
            valores.insert(w, b->isChecked() ? QStringLiteral("marcado") : QStringLiteral("desmarcado"));
        else if (auto* r = qobject_cast<QAbstractSlider*>(w); r && !qobject_cast<QScrollBar*>(w))
            valores.insert(w, QString::number(r->value()));
    }
    return valores;
}

// Whether a change of `outro` comes with a key on `controle` itself: the
// editor inside a chooser, a radio button of the same group.
bool fazParteDe(const QWidget* outro, const QWidget* controle)
{
    if (outro == controle || controle->isAncestorOf(outro))
        return true;
    return qobject_cast<const QRadioButton*>(outro) && qobject_cast<const QRadioButton*>(controle)
        && outro->parentWidget() == controle->parentWidget();
}

// The controls that take a key and are neither a text field nor a button
// that only acts (its action is the user's choice): check boxes, radio
// buttons, choosers, sliders, tab strips.
QList<QPointer<QWidget>> controlesAExperimentar(QDialog* dialogo)
{
    QList<QPointer<QWidget>> controles;
    const auto todos = dialogo->findChildren<QWidget*>();
    for (QWidget* w : todos) {
        if (!w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus) || w->focusProxy())
            continue;
        if (emTabelaDoDialogo(w, dialogo) || qobject_cast<QAbstractItemView*>(w) || ehCampoDeTexto(w))
            continue;
        if (qobject_cast<QComboBox*>(w->parentWidget()) || qobject_cast<QAbstractSpinBox*>(w->parentWidget()))
            continue;
        if (auto* b = qobject_cast<QAbstractButton*>(w); b && !b->isCheckable())
            continue;
        controles << w;
    }
    return controles;
}

// Everything wrong with Enter and Space in the dialog open now.
QStringList faltasDoDialogo(QDialog* dialogo, EquipamentoSimulado& eq)
{
    QStringList faltas;
    const QString titulo = dialogo->windowTitle();
    // No push button may be the one Enter presses from elsewhere.
    const auto empurraveis = dialogo->findChildren<QPushButton*>();
    for (QPushButton* b : empurraveis)
        if (b->isDefault() || b->autoDefault())
            faltas << QStringLiteral("%1: %2 é botão padrão").arg(titulo, nomeDoControle(b));

    teste::esperarSemPedidos(30000);
    const int mudancasAntes = int(mudancasRecebidas(eq).size());
    // Every page of a dialog with tabs, each shown in turn.
    QList<std::pair<QPointer<Abas>, QString>> paginas{{nullptr, QString()}};
    const auto abasDoDialogo = dialogo->findChildren<Abas*>();
    for (Abas* abas : abasDoDialogo)
        for (int k = 0; k < abas->quantidade(); ++k)
            paginas.append({abas, abas->idDa(k)});
    QList<QPointer<QWidget>> controles;
    for (const auto& [abas, pagina] : std::as_const(paginas)) {
        if (abas)
            abas->mostrar(pagina);
        QCoreApplication::processEvents();
        const auto destaPagina = controlesAExperimentar(dialogo);
        for (const QPointer<QWidget>& c : destaPagina)
            if (!controles.contains(c))
                controles << c;
    }
    for (const QPointer<QWidget>& controle : std::as_const(controles)) {
        // The control's page shown, as a user would have it.
        for (Abas* abas : abasDoDialogo)
            for (int k = 0; controle && !controle->isVisible() && k < abas->quantidade(); ++k)
                abas->mostrar(abas->idDa(k));
        for (const Qt::Key tecla : {Qt::Key_Return, Qt::Key_Space}) {
            if (!controle || !controle->isVisible() || !controle->isEnabled())
                break;
            if (!dialogo->isVisible())
                return faltas;
            const QString nome = nomeDoControle(controle);
            const QString nomeDaTecla = tecla == Qt::Key_Return ? QStringLiteral("Enter") : QStringLiteral("Espaço");
            controle->setFocus(Qt::TabFocusReason);
            const QHash<QWidget*, QString> antes = valoresDoFormulario(dialogo);
            QTest::keyClick(controle, tecla);
            // A chooser opens its list on Space: closed as Escape would.
            for (int i = 0; i < 4 && QApplication::activePopupWidget(); ++i)
                QApplication::activePopupWidget()->close();
            QCoreApplication::processEvents();
            if (!dialogo->isVisible()) {
                faltas << QStringLiteral("%1: %2 em %3 fechou o diálogo").arg(titulo, nomeDaTecla, nome);
                return faltas;
            }
            const QHash<QWidget*, QString> depois = valoresDoFormulario(dialogo);
            for (auto it = antes.constBegin(); it != antes.constEnd(); ++it) {
                if (fazParteDe(it.key(), controle))
                    continue;
                if (depois.contains(it.key()) && depois.value(it.key()) != it.value())
                    faltas << QStringLiteral("%1: %2 em %3 mudou %4 (%5 -> %6)")
                                  .arg(titulo, nomeDaTecla, nome, nomeDoControle(it.key()), it.value(),
                                       depois.value(it.key()));
            }
        }
    }
    teste::esperarSemPedidos(30000);
    const QStringList mudancas = mudancasRecebidas(eq);
    for (qsizetype i = mudancasAntes; i < mudancas.size(); ++i)
        faltas << QStringLiteral("%1: as teclas mandaram %2").arg(titulo, mudancas.at(i));
    return faltas;
}

} // namespace

class TesteEnterNosDialogos : public QObject {
    Q_OBJECT
private slots:
    void teclasSoMudamOControle_data();
    void teclasSoMudamOControle();
};

void TesteEnterNosDialogos::teclasSoMudamOControle_data()
{
    QTest::addColumn<QString>("id");
    for (const QString& id : teste::telasComPerguntas())
        QTest::newRow(qPrintable(id)) << id;
}

void TesteEnterNosDialogos::teclasSoMudamOControle()
{
    QFETCH(QString, id);

    EquipamentoSimulado eq;
    eq.acrescentarConta(QStringLiteral("admin"), QStringLiteral("total"));
    QVERIFY2(eq.iniciar(), qPrintable(eq.erro()));
    eq.equipamento().definirTempoDeReinicio(300);
    QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("admin")));

    QStringList faltas;
    QStringList titulos;
    UsuarioDeDialogos usuario;
    const auto experimentarCada = [&] {
        // Every dialog that opens, nested ones too, is walked and cancelled.
        for (int i = 0; i < 8; ++i)
            usuario.responder([&](DialogoAberto& d) {
                titulos << d.titulo();
                faltas << faltasDoDialogo(d.dialogo(), eq);
                if (d.dialogo()->isVisible())
                    d.dialogo()->reject();
            });
    };

    // Restart and power-off ask as their screen opens.
    experimentarCada();
    JanelaPrincipal janela(nullptr, criarTela);
    janela.resize(1280, 720);
    janela.show();
    janela.mostrar(id);
    QPointer<Tela> tela = janela.telaEmCache(id);
    QVERIFY2(tela, qPrintable(id));
    QVERIFY(teste::esperarSemPedidos(30000));

    QList<QAbstractButton*> vistos;
    const auto abrirOsDialogos = [&](const QString& onde) {
        // Each button of the screen, then the main action of each table's
        // first row, by Enter as a user runs it.
        const QList<teste::CaminhoNaTela> caminhos = teste::caminhosNaTela(tela, vistos);
        for (const teste::CaminhoNaTela& caminho : caminhos) {
            if (!tela)
                return;
            experimentarCada();
            const int antes = int(titulos.size());
            if (!caminho.seguir())
                continue;
            teste::esperarSemPedidos(30000);
            if (titulos.size() > antes)
                qInfo().noquote() << QStringLiteral("%1: %2 abriu %3")
                                         .arg(onde,
                                              caminho.botao ? QStringLiteral("\"%1\"").arg(caminho.nome)
                                                            : QStringLiteral("Enter na primeira linha"),
                                              titulos.mid(antes).join(" | "));
            if (!caminho.botao)
                continue;
            if (Sessao::instancia()->emCurso().bilhete != 0 && Sessao::instancia()->pedidosPendentes() == 0)
                Sessao::instancia()->pararFluxo();
            teste::esperarSemPedidos(30000);
        }
    };

    abrirOsDialogos(id);
    faltas << teste::percorrerAbas(tela, abrirOsDialogos);

    janela.limparSessao();
    Sessao::instancia()->desconectar();
    QTest::qWait(0);

    qInfo().noquote() << QStringLiteral("%1: %2 diálogo(s) percorridos").arg(id).arg(titulos.size());
    faltas.removeDuplicates();
    for (const QString& f : std::as_const(faltas))
        qWarning().noquote() << f; // QTest cuts a long failure message
    QVERIFY2(faltas.isEmpty(), "a key in a dialog changed what the user did not choose (above)");
}

static int executar_tst_enter_nos_dialogos(int argc, char* argv[])
{
    teste::ExecucaoIsolada isolada; // settings and known hosts of this run in a folder of their own
    QApplication app(argc, argv);
    TesteEnterNosDialogos teste;
    const int r = QTest::qExec(&teste, argc, argv);
    Sessao::instancia()->encerrar();
    return r;
}
ZUNA_TESTE_PROPRIO(tst_enter_nos_dialogos, executar_tst_enter_nos_dialogos)

#include "tst_enter_nos_dialogos.moc"
