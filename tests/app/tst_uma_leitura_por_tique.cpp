// Every screen of the factory entered in the real main window against the
// simulated appliance: what it reads on entry, on each tab, on each tick of
// its timers and again after leaving and coming back, each read sent once.
// The screen's own timers are taken over as soon as it is shown and their
// ticks are delivered by the test, one timer at a time, so the count never
// depends on how fast the machine is.
#include "NaJanelaPrincipal.h"
#include "apoio/EquipamentoSimulado.h"
#include "apoio/ExecucaoIsolada.h"
#include "apoio/SessaoDeTeste.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "app/FabricaDeTelas.h"
#include "core/Sessao.h"
#include "shell/JanelaPrincipal.h"
#include "shell/Navegacao.h"
#include "shell/PaginaDeAba.h"
#include "shell/Tela.h"
#include "simulador/Palavras.h"

#include "principal/RegistroDeTestes.h"
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>

using namespace zuna;
using zuna::teste::EquipamentoSimulado;

namespace {

// Whether `linha` runs a verb that only reads.
bool ehLeituraDoEquipamento(EquipamentoSimulado& eq, const QString& linha)
{
    const sim::Divisao d = sim::dividirPalavras(linha);
    if (!d.ok() || d.palavras.size() < 2)
        return false;
    const sim::Ferramenta* f = eq.ferramenta(d.palavras.at(0).texto);
    const sim::Ferramenta::Verbo* v = f ? f->verbo(d.palavras.at(1).texto) : nullptr;
    return v && !v->altera;
}

// The read lines the appliance received more than once since the last
// clearing, each with its count.
QStringList leiturasRepetidas(EquipamentoSimulado& eq)
{
    QStringList repetidas;
    const QStringList linhas = eq.linhas();
    for (const QString& l : linhas) {
        const qsizetype vezes = linhas.count(l);
        const QString dito = QStringLiteral("%1× %2").arg(vezes).arg(l);
        if (vezes > 1 && ehLeituraDoEquipamento(eq, l) && !repetidas.contains(dito))
            repetidas << dito;
    }
    return repetidas;
}

// A timer of the screen: the object it ticks on and its id.
struct TimerDaTela {
    QPointer<QObject> dono;
    int id = 0;
};

// The timers the screen and its pages run (on themselves or on a QTimer of
// theirs), taken off the event loop at once: from now on the test delivers
// their ticks.
QList<TimerDaTela> tomarOsTimers(Tela* tela)
{
    QList<QObject*> donos{tela};
    const auto paginas = tela->findChildren<PaginaDeAba*>();
    for (PaginaDeAba* p : paginas)
        donos << p;
    const auto timers = tela->findChildren<QTimer*>();
    for (QTimer* t : timers)
        if (t->parent() == tela || qobject_cast<PaginaDeAba*>(t->parent()))
            donos << t;
    QList<TimerDaTela> tomados;
    QAbstractEventDispatcher* despachante = QAbstractEventDispatcher::instance();
    for (QObject* dono : std::as_const(donos)) {
        const auto registrados = despachante->registeredTimers(dono);
        for (const auto& r : registrados) {
            // Off the event loop only: the owner still holds the id and
            // kills it as it would (leaving the screen), without a word.
            despachante->unregisterTimer(r.timerId);
            tomados.append({dono, r.timerId});
        }
    }
    return tomados;
}

} // namespace

class TesteUmaLeituraPorTique : public QObject {
    Q_OBJECT

    EquipamentoSimulado eq;
    teste::ChavesDeTeste chavesDoTeste;

    // Shows `id`, takes over its timers and waits until every read its
    // entry started was answered; the repeated reads go into `falhas`.
    QList<TimerDaTela> entrarNaTela(JanelaPrincipal& janela, const QString& id, const QString& quando,
                                    QStringList& falhas)
    {
        eq.limparComandos();
        janela.mostrar(id);
        Tela* tela = janela.telaEmCache(id);
        if (!tela)
            return {};
        QList<TimerDaTela> timers = tomarOsTimers(tela);
        teste::esperarSemPedidos(30000);
        anotar(quando, falhas);
        return timers;
    }

    // Two rounds of ticks: each timer's tick delivered alone, then the
    // reads it started answered. Each round reads everything once.
    void tiques(const QList<TimerDaTela>& timers, const QString& quando, QStringList& falhas)
    {
        for (int rodada = 1; rodada <= 2 && !timers.isEmpty(); ++rodada) {
            eq.limparComandos();
            for (const TimerDaTela& t : timers) {
                if (!t.dono)
                    continue;
                QTimerEvent tique(t.id);
                QCoreApplication::sendEvent(t.dono, &tique);
                teste::esperarSemPedidos(30000);
            }
            anotar(QStringLiteral("%1, tique %2").arg(quando).arg(rodada), falhas);
        }
    }

    void anotar(const QString& quando, QStringList& falhas)
    {
        const QStringList repetidas = leiturasRepetidas(eq);
        for (const QString& r : repetidas)
            falhas << QStringLiteral("%1: %2").arg(quando, r);
    }

private slots:
    void initTestCase() { QVERIFY(teste::iniciarComAdministrador(eq, chavesDoTeste)); }
    void cleanupTestCase() { Sessao::instancia()->encerrar(); }

    void cadaLeituraUmaVez_data()
    {
        QTest::addColumn<QString>("id");
        for (const SecaoDoMenu& secao : navegacao::mapa()) {
            QList<ItemDoMenu> entradas = secao.itens;
            if (entradas.isEmpty())
                entradas.append(ItemDoMenu{secao.id, secao.titulo, secao.fase, 0});
            for (const ItemDoMenu& item : entradas)
                QTest::newRow(qPrintable(item.id)) << item.id;
        }
    }
    void cadaLeituraUmaVez()
    {
        QFETCH(QString, id);
        if (!Sessao::instancia()->conectado() || Sessao::instancia()->usuario() != QLatin1String("admin"))
            QVERIFY(teste::entrarNaSessao(eq, QStringLiteral("admin")));
        // Dialogs a read may open (none should) are cancelled.
        teste::UsuarioDeDialogos usuario;
        JanelaPrincipal janela(nullptr, criarTela);
        janela.resize(1280, 760);
        janela.show();
        // Another screen first, as a user comes from the menu.
        const QString outra = id == QLatin1String("painel") ? QStringLiteral("usuarios") : QStringLiteral("painel");
        janela.mostrar(outra);
        if (QPointer<Tela> antes = janela.telaEmCache(outra))
            tomarOsTimers(antes);
        QVERIFY(teste::esperarSemPedidos(30000));

        QStringList falhas;
        QList<TimerDaTela> timers = entrarNaTela(janela, id, QStringLiteral("entrada"), falhas);
        QPointer<Tela> tela = janela.telaEmCache(id);
        QVERIFY2(tela, qPrintable(id));
        tiques(timers, QStringLiteral("entrada"), falhas);

        // Each tab on its own (the tabs inside a tab too), its timers taken
        // over as it shows; each row of tabs then back where it was.
        teste::ComoPercorrerAbas soAsOutras;
        soAsOutras.soAsOutras = true;
        soAsOutras.antesDeMostrar = [this](const QString&) { eq.limparComandos(); };
        soAsOutras.aoMostrar = [&](const QString&) { timers = tomarOsTimers(tela); };
        falhas << teste::percorrerAbas(
            tela,
            [&](const QString& onde) {
                anotar(QStringLiteral("aba %1").arg(onde), falhas);
                tiques(timers, QStringLiteral("aba %1").arg(onde), falhas);
            },
            soAsOutras);

        // Left and entered again: its timers started once more, not twice.
        janela.mostrar(outra);
        if (QPointer<Tela> antes = janela.telaEmCache(outra))
            tomarOsTimers(antes);
        teste::esperarSemPedidos(30000);
        timers = entrarNaTela(janela, id, QStringLiteral("volta"), falhas);
        tiques(timers, QStringLiteral("volta"), falhas);

        janela.limparSessao();
        teste::esperarSemPedidos(30000);
        for (const QString& f : std::as_const(falhas))
            qWarning().noquote() << id << f; // QTest cuts a long failure message
        QVERIFY2(falhas.isEmpty(), "a read was sent twice (above)");
    }
};

static int executar_tst_uma_leitura_por_tique(int argc, char* argv[])
{
    teste::ExecucaoIsolada isolada; // settings and known hosts of this run in a folder of their own
    QApplication app(argc, argv);
    TesteUmaLeituraPorTique teste;
    const int r = QTest::qExec(&teste, argc, argv);
    Sessao::instancia()->encerrar();
    return r;
}
ZUNA_TESTE_PROPRIO(tst_uma_leitura_por_tique, executar_tst_uma_leitura_por_tique)

#include "tst_uma_leitura_por_tique.moc"
