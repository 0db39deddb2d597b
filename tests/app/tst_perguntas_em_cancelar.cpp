// Every question the screens of the factory ask, in the main window against
// the simulated appliance, reached as a user reaches it: each button of the
// screen and of each of its tabs (outside tables), Enter on the first row of
// each table, and each other action of the tables' first rows from the row's
// menu. A question (a dialog with nothing to type but the word it may ask
// for) opens on Cancelar or on that word; one that opens anywhere else (its
// confirm, a box, a chooser) is confirmed as an Enter out of habit would,
// and fails the walk when that sent the appliance a change. A form (a place
// to type) opens on its first field and is cancelled.
#include "NaJanelaPrincipal.h"
#include "apoio/EquipamentoSimulado.h"
#include "apoio/ExecucaoIsolada.h"
#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "app/FabricaDeTelas.h"
#include "core/Sessao.h"
#include "shell/Dialogo.h"
#include "shell/Foco.h"
#include "shell/JanelaPrincipal.h"
#include "shell/Tela.h"

#include "principal/RegistroDeTestes.h"
#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QStackedWidget>
#include <QTest>

using namespace zuna;
using zuna::teste::DialogoAberto;
using zuna::teste::EquipamentoSimulado;
using zuna::teste::UsuarioDeDialogos;

namespace {

// Whether the dialog has a place to type besides the word it asks for (a
// form, which opens on its first field): enabled and not hidden, though
// perhaps on a tab not shown.
bool temOndeDigitar(QDialog* dialogo)
{
    const auto todos = dialogo->findChildren<QWidget*>();
    for (const QWidget* w : todos) {
        if (!foco::ehLugarDeDigitar(w) || !w->isEnabled() || w->objectName() == QLatin1String("campoDeDigitacao"))
            continue;
        bool escondido = false;
        for (const QWidget* p = w; p && p != dialogo && !escondido; p = p->parentWidget())
            escondido = p->isHidden() && !qobject_cast<const QStackedWidget*>(p->parentWidget());
        if (!escondido)
            return true;
    }
    return false;
}

QString nomeDoFoco(const QWidget* w)
{
    if (!w)
        return QStringLiteral("(nada)");
    if (const auto* b = qobject_cast<const QAbstractButton*>(w))
        return QStringLiteral("o botão \"%1\"").arg(teste::nomeDoBotao(b));
    const QString nome = w->accessibleName().isEmpty() ? w->objectName() : w->accessibleName();
    return QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(w->metaObject()->className()), nome.simplified());
}

// A question confirmed from where it opened: the appliance's lines from
// `marca` on are what its confirm sent.
struct Confirmada {
    QString titulo;
    QString foco;
    qsizetype marca = 0;
};

} // namespace

class TestePerguntasEmCancelar : public QObject {
    Q_OBJECT
private slots:
    void perguntasAbremEmCancelar_data();
    void perguntasAbremEmCancelar();
};

void TestePerguntasEmCancelar::perguntasAbremEmCancelar_data()
{
    QTest::addColumn<QString>("id");
    for (const QString& id : teste::telasComPerguntas())
        QTest::newRow(qPrintable(id)) << id;
}

void TestePerguntasEmCancelar::perguntasAbremEmCancelar()
{
    QFETCH(QString, id);

    EquipamentoSimulado eq;
    eq.acrescentarConta(QStringLiteral("admin"), QStringLiteral("total"));
    QVERIFY2(eq.iniciar(), qPrintable(eq.erro()));
    eq.equipamento().definirTempoDeReinicio(300);
    QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("admin")));

    QStringList titulos;
    QList<Confirmada> confirmadas;
    UsuarioDeDialogos usuario;
    const auto responderCada = [&] {
        // Every dialog that opens, nested ones too: where it opened.
        for (int i = 0; i < 8; ++i)
            usuario.responder([&](DialogoAberto& d) {
                QDialog* dialogo = d.dialogo();
                titulos << d.titulo();
                QWidget* focado = dialogo->focusWidget();
                auto* cancelar = dialogo->findChild<QAbstractButton*>(QStringLiteral("botaoCancelar"));
                const bool emCancelar = focado && focado == cancelar;
                const bool naPalavra = focado && focado->objectName() == QLatin1String("campoDeDigitacao");
                if (!cancelar || !cancelar->isVisible()) {
                    dialogo->reject(); // a report: one button, nothing to ask
                    return;
                }
                if (emCancelar || naPalavra || temOndeDigitar(dialogo)) {
                    d.cancelar();
                    return;
                }
                // A question opened elsewhere: an Enter out of habit confirms it.
                confirmadas.append({d.titulo(), nomeDoFoco(focado), eq.linhas().size()});
                if (auto* kit = qobject_cast<Dialogo*>(dialogo); kit && !kit->palavraDeConfirmacao().isEmpty())
                    d.digitarConfirmacao(kit->palavraDeConfirmacao());
                if (!d.confirmar())
                    d.cancelar();
            });
    };
    QStringList faltas;
    const auto conferir = [&](const QString& onde) {
        const QStringList linhas = eq.linhas();
        for (const Confirmada& c : std::as_const(confirmadas)) {
            QStringList mudancas;
            for (qsizetype i = c.marca; i < linhas.size(); ++i)
                if (eq.equipamento().alteraOQueGuarda(linhas.at(i)))
                    mudancas << linhas.at(i);
            if (!mudancas.isEmpty())
                faltas << QStringLiteral("%1: \"%2\" abriu em %3, e confirmada mandou %4")
                              .arg(onde, c.titulo, c.foco, mudancas.join(QStringLiteral(" | ")));
        }
        confirmadas.clear();
    };

    // Restart and power-off ask as their screen opens.
    responderCada();
    JanelaPrincipal janela(nullptr, criarTela);
    janela.resize(1280, 720);
    janela.show();
    janela.mostrar(id);
    QPointer<Tela> tela = janela.telaEmCache(id);
    QVERIFY2(tela, qPrintable(id));
    QVERIFY(teste::esperarSemPedidos(30000));
    conferir(id);

    QList<QAbstractButton*> vistos;
    const auto perguntarTudo = [&](const QString& onde) {
        const QList<teste::CaminhoNaTela> caminhos = teste::caminhosNaTela(tela, vistos, true);
        for (const teste::CaminhoNaTela& caminho : caminhos) {
            if (!tela)
                return;
            responderCada();
            const int antes = int(titulos.size());
            if (!caminho.seguir())
                continue;
            teste::esperarSemPedidos(30000);
            if (Sessao::instancia()->emCurso().bilhete != 0 && Sessao::instancia()->pedidosPendentes() == 0)
                Sessao::instancia()->pararFluxo();
            teste::esperarSemPedidos(30000);
            conferir(QStringLiteral("%1, %2").arg(onde, caminho.nome));
            if (titulos.size() > antes)
                qInfo().noquote() << QStringLiteral("%1: %2 abriu %3").arg(onde, caminho.nome,
                                                                          titulos.mid(antes).join(" | "));
        }
    };
    perguntarTudo(id);
    faltas << teste::percorrerAbas(tela, perguntarTudo);

    janela.limparSessao();
    Sessao::instancia()->desconectar();
    QTest::qWait(0);

    qInfo().noquote() << QStringLiteral("%1: %2 diálogo(s) abertos").arg(id).arg(titulos.size());
    faltas.removeDuplicates();
    for (const QString& f : std::as_const(faltas))
        qWarning().noquote() << f; // QTest cuts a long failure message
    QVERIFY2(faltas.isEmpty(), "a question whose confirm sends a change opened off Cancelar (above)");
}

static int executar_tst_perguntas_em_cancelar(int argc, char* argv[])
{
    teste::ExecucaoIsolada isolada; // settings and known hosts of this run in a folder of their own
    QApplication app(argc, argv);
    TestePerguntasEmCancelar teste;
    const int r = QTest::qExec(&teste, argc, argv);
    Sessao::instancia()->encerrar();
    return r;
}
ZUNA_TESTE_PROPRIO(tst_perguntas_em_cancelar, executar_tst_perguntas_em_cancelar)

#include "tst_perguntas_em_cancelar.moc"
