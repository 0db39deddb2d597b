// zuna-perda: how long a lost link takes to reach the screen. The main window
// shows a screen with a long list (the users screen, 100 000 accounts by
// default) and a form's dialog is open over it when the appliance goes away;
// the times are taken from the moment the appliance stopped:
//   perda     the session says the link is lost (the worker noticed it; it
//             looks at an idle link once a second)
//   dialogo   the dialog is hidden
//   conexao   the connect screen is the one shown
//   pintada   the connect screen is first painted
//   ocioso    the event loop waits again (what was drawn has gone out)
//   telas     the screens are destroyed
// and the accessibility events sent meanwhile (counted with --leitor).
//
//   zuna-perda [--contas N] [--repeticoes R] [--todas-as-telas]
//              [--foco-na-tabela] [--leitor]
//
// --todas-as-telas opens every screen of the menu first, as a long session
// does (all of them are kept until the session ends); --foco-na-tabela puts
// the focus on a row of the list before the dialog opens, as a keyboard user
// does. With --leitor an accessibility update handler reads every event's
// object as a screen reader does; it replaces the platform's bridge, and
// where the platform has no accessibility (offscreen) nothing is sent.
// With the platform's own bridge and a screen reader listening, under X:
//   dbus-run-session -- sh -c 'Xvfb :9 & export DISPLAY=:9;
//     /usr/libexec/at-spi-bus-launcher --launch-immediately & orca --replace &
//     sleep 5; QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 zuna-perda'
#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "app/ModoNormal.h"
#include "core/Sessao.h"
#include "shell/BotaoCyber.h"
#include "shell/JanelaPrincipal.h"
#include "shell/Navegacao.h"
#include "shell/TabelaCyber.h"
#include "shell/Tela.h"
#include "shell/TelaConexao.h"

#include <QAbstractEventDispatcher>
#include <QAccessible>
#include <QApplication>
#include <QCommandLineParser>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QStackedWidget>
#include <QTimer>

#include <cstdio>

namespace {

qint64 eventosDeAcessibilidade = 0;

// What a screen reader asks of each event's object.
void leitor(QAccessibleEvent* evento)
{
    ++eventosDeAcessibilidade;
    if (QAccessibleInterface* i = evento->accessibleInterface()) {
        (void)i->text(QAccessible::Name);
        (void)i->role();
        (void)i->state();
        (void)i->childCount();
        if (QAccessibleInterface* pai = i->parent())
            (void)pai->indexOfChild(i);
    }
}

QJsonArray contasDaPerda(int quantas)
{
    QJsonArray lista;
    for (int i = 0; i < quantas; ++i)
        lista.append(QJsonObject{{QStringLiteral("usuario"), QStringLiteral("conta%1").arg(i, 6, 10, QLatin1Char('0'))},
                                 {QStringLiteral("nome"), QStringLiteral("Pessoa número %1").arg(i)},
                                 {QStringLiteral("painel"), i % 3 != 0},
                                 {QStringLiteral("samba"), i % 2 == 0},
                                 {QStringLiteral("bloqueado"), i % 17 == 0}});
    return lista;
}

bool esperarProcessando(const std::function<bool()>& pronto, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!pronto()) {
        if (t.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// Runs an event loop that waits for events (as the application's own does)
// until `pronto` or `ms` pass.
bool esperarAte(const std::function<bool()>& pronto, int ms)
{
    QElapsedTimer t;
    t.start();
    QEventLoop laco;
    QTimer olhar;
    QObject::connect(&olhar, &QTimer::timeout, &laco, [&] {
        if (pronto() || t.elapsed() > ms)
            laco.quit();
    });
    olhar.start(10);
    laco.exec();
    return pronto();
}

// Watches the open dialog (when it is hidden) and the connect screen (when
// it is first painted after the loss).
class VigiaDoDialogo : public QObject {
public:
    qint64 escondidoEm = -1;
    qint64 pintadaEm = -1;
    const qint64* conexaoEm = nullptr;
    const QWidget* conexao = nullptr;
    const QElapsedTimer* relogio = nullptr;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Hide && qobject_cast<QDialog*>(o) && escondidoEm < 0)
            escondidoEm = relogio->elapsed();
        if (e->type() == QEvent::Paint && *conexaoEm >= 0 && pintadaEm < 0) {
            auto* w = qobject_cast<QWidget*>(o);
            if (w && (w == conexao || conexao->isAncestorOf(w)))
                pintadaEm = relogio->elapsed();
        }
        return false;
    }
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QCommandLineParser opcoes;
    opcoes.addHelpOption();
    opcoes.addOption(
        {QStringLiteral("contas"), QStringLiteral("Contas na lista."), QStringLiteral("N"), QStringLiteral("100000")});
    opcoes.addOption(
        {QStringLiteral("repeticoes"), QStringLiteral("Vezes."), QStringLiteral("R"), QStringLiteral("3")});
    opcoes.addOption({QStringLiteral("leitor"), QStringLiteral("Um leitor de tela lê cada evento.")});
    opcoes.addOption({QStringLiteral("todas-as-telas"),
                      QStringLiteral("Cada tela do menu é aberta antes (todas ficam guardadas).")});
    opcoes.addOption(
        {QStringLiteral("foco-na-tabela"), QStringLiteral("O foco está numa linha da tabela quando o diálogo abre.")});
    opcoes.process(app);
    const int contas = opcoes.value(QStringLiteral("contas")).toInt();
    const int repeticoes = opcoes.value(QStringLiteral("repeticoes")).toInt();
    if (opcoes.isSet(QStringLiteral("leitor"))) {
        QAccessible::installUpdateHandler(&leitor);
        QAccessible::setActive(true);
    }
    std::printf("acessibilidade ativa: %s\n", QAccessible::isActive() ? "sim" : "não");

    zuna::teste::ChavesDeTeste chaves;
    zuna::teste::EquipamentoSimulado eq;
    if (!zuna::teste::iniciarComAdministrador(eq, chaves))
        return 1;
    QJsonObject estado = eq.estado(QStringLiteral("Usuarios"));
    estado.insert(QStringLiteral("usuarios"), contasDaPerda(contas));
    eq.definirEstado(QStringLiteral("Usuarios"), estado);

    QStackedWidget janela;
    QElapsedTimer relogio;
    qint64 perdaEm = -1;
    bool ativaNaPerda = false;
    qint64 conexaoEm = -1;
    QObject::connect(zuna::Sessao::instancia(), &zuna::Sessao::conexaoPerdida, &janela, [&] {
        perdaEm = relogio.elapsed();
        ativaNaPerda = QAccessible::isActive();
    });
    const zuna::PaginasDoModoNormal paginas = zuna::montarModoNormal(janela);
    QObject::connect(&janela, &QStackedWidget::currentChanged, &janela, [&] {
        if (janela.currentWidget() == static_cast<QWidget*>(paginas.conexao) && conexaoEm < 0)
            conexaoEm = relogio.elapsed();
    });
    janela.resize(1280, 720);
    janela.show();
    VigiaDoDialogo vigia;
    vigia.relogio = &relogio;
    vigia.conexao = paginas.conexao;
    vigia.conexaoEm = &conexaoEm;
    // The first time the event loop waits again after the connect screen was
    // painted: what was drawn has reached the window system by then.
    qint64 ociosoEm = -1;
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &janela, [&] {
        if (vigia.pintadaEm >= 0 && ociosoEm < 0)
            ociosoEm = relogio.elapsed();
    });
    app.installEventFilter(&vigia);

    std::printf("%d contas; ms desde a parada do equipamento: perda, diálogo escondido, tela de conexão, "
                "pintada, laço ocioso, telas destruídas; eventos de acessibilidade\n",
                contas);
    std::fflush(stdout);
    for (int vez = 0; vez < repeticoes; ++vez) {
        if (vez > 0 && !eq.iniciar(eq.porta()))
            return 1;
        if (!zuna::teste::entrarNaSessao(eq, QStringLiteral("admin")))
            return 1;
        janela.setCurrentWidget(paginas.principal);
        if (opcoes.isSet(QStringLiteral("todas-as-telas"))) {
            for (const zuna::SecaoDoMenu& secao : zuna::navegacao::mapa()) {
                QStringList ids;
                if (secao.itens.isEmpty())
                    ids.append(secao.id);
                for (const zuna::ItemDoMenu& item : secao.itens)
                    if (item.acao == 0)
                        ids.append(item.id);
                for (const QString& id : ids) {
                    paginas.principal->mostrar(id);
                    zuna::teste::esperarSemPedidos();
                }
            }
        }
        paginas.principal->mostrar(QStringLiteral("usuarios"));
        if (!zuna::teste::esperarSemPedidos())
            return 1;
        QPointer<zuna::Tela> tela = paginas.principal->telaEmCache(QStringLiteral("usuarios"));
        zuna::BotaoCyber* novaConta = nullptr;
        for (zuna::BotaoCyber* b : tela->findChildren<zuna::BotaoCyber*>())
            if (b->text() == QStringLiteral("NOVA CONTA"))
                novaConta = b;
        if (!novaConta)
            return 1;
        qint64 telasEm = -1;
        const QMetaObject::Connection aoDestruir =
            QObject::connect(tela, &QObject::destroyed, &janela, [&] { telasEm = relogio.elapsed(); });
        perdaEm = conexaoEm = vigia.escondidoEm = vigia.pintadaEm = ociosoEm = -1;
        if (opcoes.isSet(QStringLiteral("foco-na-tabela"))) {
            if (auto* tabela = tela->findChild<zuna::TabelaCyber*>()) {
                tabela->setFocus(Qt::TabFocusReason);
                tabela->setCurrentIndex(tabela->model()->index(contas / 2, 0));
            }
        }
        QTimer::singleShot(0, novaConta, [novaConta] { novaConta->click(); });
        QTimer::singleShot(300, &janela, [&] {
            eventosDeAcessibilidade = 0;
            relogio.start();
            eq.parar();
        });
        // The screens are let go from the outermost loop only (as in the
        // application, whose own loop is that one).
        if (!esperarAte([&] { return ociosoEm >= 0; }, 120000)
            || !esperarProcessando([&] { return tela.isNull(); }, 120000)) {
            std::printf("sem fim: %lld %lld %lld %lld %lld %lld\n", perdaEm, vigia.escondidoEm, conexaoEm,
                        vigia.pintadaEm, ociosoEm, telasEm);
            QObject::disconnect(aoDestruir);
            return 1;
        }
        std::printf("%6lld %8lld %8lld %8lld %8lld %8lld %10lld  (acessibilidade %s)\n", perdaEm, vigia.escondidoEm,
                    conexaoEm, vigia.pintadaEm, ociosoEm, telasEm, static_cast<long long>(eventosDeAcessibilidade),
                    ativaNaPerda ? "ativa" : "inativa");
        std::fflush(stdout);
    }
    zuna::Sessao::instancia()->encerrar();
    return 0;
}
