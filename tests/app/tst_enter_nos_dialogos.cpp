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
#include "virtualization/TelaVirtualizacao.h"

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
    void enterLogoAoAbrir_data();
    void enterLogoAoAbrir();
};

// Dialogs whose confirm creates something costly or drops data, as a user
// meets them: Enter pressed as soon as one opens (on the field it opens on)
// sends nothing, and neither does the Enter that follows a create made with
// the button, in the same dialog opened again with the new list. The
// appliance receives only what the button confirmed.
void TesteEnterNosDialogos::enterLogoAoAbrir_data()
{
    QTest::addColumn<QString>("dialogo");
    QTest::addColumn<bool>("depoisDeCriar"); // the button confirms first, then the dialog opens again
    QTest::addColumn<QStringList>("enviados");
    const QString criar =
        QStringLiteral(R"('/opt/zuna/bin/Virtualizacao' 'vm-snapshot-criar' '{"nome":"banco","snap":"antes"}')");
    QTest::newRow("retratos") << QStringLiteral("Retratos de banco") << false << QStringList();
    QTest::newRow("retratos de novo depois de tirar um") << QStringLiteral("Retratos de banco") << true
                                                         << QStringList{criar};
    QTest::newRow("ordem de arranque") << QStringLiteral("Ordem de arranque") << false << QStringList();
}

void TesteEnterNosDialogos::enterLogoAoAbrir()
{
    QFETCH(QString, dialogo);
    QFETCH(bool, depoisDeCriar);
    QFETCH(QStringList, enviados);

    EquipamentoSimulado eq;
    eq.acrescentarConta(QStringLiteral("admin"), QStringLiteral("total"));
    QVERIFY2(eq.iniciar(), qPrintable(eq.erro()));
    QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("admin")));
    JanelaPrincipal janela(nullptr, criarTela);
    janela.resize(1280, 720);
    janela.show();
    janela.mostrar(QStringLiteral("virtualizacao"));
    auto* tela = qobject_cast<TelaVirtualizacao*>(janela.telaEmCache(QStringLiteral("virtualizacao")));
    QVERIFY(tela);
    QVERIFY(teste::esperarSemPedidos(30000));
    eq.limparComandos();

    QStringList abertos;
    QList<bool> aceitosPorEnter;
    const auto enterLogo = [&](DialogoAberto& d) {
        abertos << d.titulo();
        QWidget* foco = d.dialogo()->focusWidget();
        QVERIFY2(foco && d.dialogo()->isAncestorOf(foco), qPrintable(d.titulo()));
        QTest::keyClick(foco, Qt::Key_Return);
        aceitosPorEnter << d.aceito();
        if (d.dialogo()->isVisible())
            d.cancelar();
    };
    UsuarioDeDialogos usuario;
    if (depoisDeCriar)
        usuario.responder([&](DialogoAberto& d) {
            abertos << d.titulo();
            d.preencher(QStringLiteral("Nome do retrato novo"), QStringLiteral("antes"));
            QVERIFY(d.confirmar());
        });
    usuario.responder(enterLogo);
    if (dialogo == QLatin1String("Ordem de arranque")) {
        tela->abrirOrdemDeArranque();
    } else {
        dominio::virtualizacao::Maquina banco;
        for (const dominio::virtualizacao::Maquina& m : tela->maquinas())
            if (m.nome == QLatin1String("banco"))
                banco = m;
        QCOMPARE(banco.nome, QStringLiteral("banco"));
        tela->abrirRetratos(banco);
    }
    QTRY_COMPARE_WITH_TIMEOUT(aceitosPorEnter.size(), 1, 30000);
    QVERIFY(teste::esperarSemPedidos(30000));
    QCOMPARE(abertos, QStringList(depoisDeCriar ? 2 : 1, dialogo));
    QCOMPARE(aceitosPorEnter, QList<bool>{false});
    QCOMPARE(mudancasRecebidas(eq), enviados);

    janela.limparSessao();
    Sessao::instancia()->desconectar();
}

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
