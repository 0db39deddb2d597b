// zuna-grandes: the screens of an appliance that serves a real network. Each
// case opens one screen in the main window (1280 x 720) against the simulated
// appliance twice: with the default seed and with its large seed (thousands
// of leases, routes, rules, users...). For each it shows the longest stall of
// the GUI event loop from the opening to 300 ms after the last reply (and
// after the case's own action, when it has one), and the main window's
// minimum size. Goals: every stall at most 50 ms; no minimum size that grows
// with the data. With --detalhar it also shows what the GUI thread did in the
// worst stall and its longest run of its own work (processor time between
// two ticks of the watcher), which a loaded machine does not inflate, and
// when that run was on CLOCK_MONOTONIC: under `perf record -k
// CLOCK_MONOTONIC`, `perf script --time FROM,TO` shows what the run did.
//
//   zuna-grandes [--caso TEXTO] [--repeticoes R] [--detalhar] [--junto]
//                (QT_QPA_PLATFORM=offscreen or under X)
//
// The simulated appliance runs in a process of its own (this program again,
// with --servir), as a real one runs on its own machine: building a reply of
// 100 000 rules takes neither the client's processors nor its heap. With
// --junto it runs on the client's own threads, as in the tests.
//
// --passeio: the client's memory instead. The appliance holds every chosen
// case's large seed at once; one window visits each case's screen, twice
// over, and prints the client's resident memory after each visit, then after
// going back to the dashboard and idling past the client's own return of
// freed memory.
//
// The cases live in bench/grandes/Casos<Area>.cpp, one list per area.
#include "Vigia.h"
#include "grandes/Casos.h"

#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "app/FabricaDeTelas.h"
#include "core/Sessao.h"
#include "shell/JanelaPrincipal.h"
#include "shell/Tela.h"
#include "shell/Tema.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

using zuna::bancada::CasoGrande;
using zuna::bancada::Vigia;

namespace {

void linha(const QString& texto)
{
    std::printf("%s\n", qPrintable(texto));
    std::fflush(stdout);
}

void dormir(int ms)
{
    QEventLoop laco;
    QTimer::singleShot(ms, Qt::PreciseTimer, &laco, &QEventLoop::quit);
    laco.exec();
}

} // namespace

void zuna::bancada::deixarCorrer(int ms)
{
    dormir(ms);
}

namespace {

QList<CasoGrande> todosOsCasos()
{
    QList<CasoGrande> casos;
    casos += zuna::bancada::casosDeExemplo();
    casos += zuna::bancada::casosDePpp();
    casos += zuna::bancada::casosDeLinks();
    casos += zuna::bancada::casosDeSistema();
    casos += zuna::bancada::casosDeFirewall();
    casos += zuna::bancada::casosDeDhcpDns();
    casos += zuna::bancada::casosDeRede();
    casos += zuna::bancada::casosDeDiscos();
    casos += zuna::bancada::casosDeServicos();
    casos += zuna::bancada::casosDeFerramentas();
    casos += zuna::bancada::casosDoAssistente();
    casos += zuna::bancada::casosDeVirtualizacao();
    casos += zuna::bancada::casosDeBancos();
    casos += zuna::bancada::casosDeTextos();
    return casos;
}

struct Medida {
    bool ok = false;
    QString erro;
    double travaMs = 0;
    // The GUI thread's longest run of its own work (processor time between
    // two ticks): the stall its work causes whatever the machine's load. On
    // a busy machine the wall-clock stall also counts the time the thread
    // waited to be scheduled, which the default seed sees as well.
    double trabalhoMs = 0;
    double trabalhoDe = 0, trabalhoAte = 0; // when it ran (Vigia::trabalhoDe)
    QSize minimo;
    zuna::bancada::Uso uso; // the GUI thread's own use during the worst stall
};

QString tamanho(const QSize& s)
{
    return QStringLiteral("%1×%2").arg(s.width()).arg(s.height());
}

// The process's resident memory, in MiB.
double memoriaResidenteMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& l : status.readAll().split('\n')) {
        if (l.startsWith("VmRSS:"))
            return l.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return -1;
}

// What the program's heap holds in live blocks, as opposed to what the
// system counts as resident (freed blocks the C library has not given back).
double memoriaEmUsoMiB()
{
#if defined(__GLIBC__)
    const struct mallinfo2 m = mallinfo2();
    return double(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
#else
    return -1;
#endif
}

QString memoria()
{
    return QStringLiteral("%1 (em uso: %2)").arg(memoriaResidenteMiB(), 0, 'f', 0).arg(memoriaEmUsoMiB(), 0, 'f', 0);
}

// A case is chosen when its name contains one of the filter's texts,
// separated by "|".
bool escolhido(const CasoGrande& caso, const QString& filtro)
{
    if (filtro.isEmpty())
        return true;
    const QStringList textos = filtro.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    return std::any_of(textos.cbegin(), textos.cend(),
                       [&](const QString& t) { return caso.nome.contains(t, Qt::CaseInsensitive); });
}

QList<CasoGrande> casosEscolhidos(const QString& filtro)
{
    QList<CasoGrande> escolhidos;
    for (const CasoGrande& caso : todosOsCasos()) {
        if (escolhido(caso, filtro))
            escolhidos.append(caso);
    }
    return escolhidos;
}

// --servir: the appliance with the seeds of the cases the filter chooses
// (every case's when it is empty), or of the one case named `exato`, or with
// none (`semSementes`); prints "porta senha" and serves until its standard
// input closes.
int servir(const QString& filtro, const QString& exato, bool semSementes)
{
    QList<CasoGrande> casos;
    if (!exato.isEmpty()) {
        for (const CasoGrande& caso : todosOsCasos()) {
            if (caso.nome == exato)
                casos.append(caso);
        }
    } else if (!semSementes) {
        casos = casosEscolhidos(filtro);
    }
    zuna::teste::EquipamentoSimulado eq;
    const QString senha = eq.acrescentarConta(QStringLiteral("admin"));
    for (const CasoGrande& caso : std::as_const(casos)) {
        if (caso.semear)
            caso.semear(eq);
    }
    if (!eq.iniciar()) {
        std::fprintf(stderr, "%s\n", qPrintable(eq.erro()));
        return 1;
    }
    std::printf("%d %s\n", eq.porta(), qPrintable(senha));
    std::fflush(stdout);
    // Blocks this thread only: the server runs on threads of its own.
    while (std::fgetc(stdin) != EOF) {
    }
    return 0;
}

// The simulated appliance in a process of its own (this program again, with
// --servir), as a real appliance is: its own work on a large list (building
// a reply of 100 000 rules) does not run on the client's threads nor take
// the client's heap. Started with the seeds of the cases `filtro` names, or
// of the one case named `exato`, or with none.
class EquipamentoAParte {
public:
    bool iniciar(const QString& programa, const QStringList& argumentos)
    {
        processo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        processo.start(programa, QStringList{QStringLiteral("--servir")} + argumentos);
        if (!processo.waitForStarted(30000))
            return false;
        // Seeding 100 000-element lists takes a while.
        while (!processo.canReadLine()) {
            if (!processo.waitForReadyRead(600000))
                return false;
        }
        const QStringList linha = QString::fromLatin1(processo.readLine()).trimmed().split(QLatin1Char(' '));
        if (linha.size() != 2)
            return false;
        porta = linha.at(0).toInt();
        senha = linha.at(1);
        return porta > 0;
    }
    bool entrar() const
    {
        return zuna::teste::entrarNaSessao(QStringLiteral("127.0.0.1"), porta, QStringLiteral("admin"), senha);
    }
    ~EquipamentoAParte()
    {
        if (processo.state() == QProcess::NotRunning)
            return;
        processo.closeWriteChannel();
        if (!processo.waitForFinished(30000))
            processo.kill();
        processo.waitForFinished(10000);
    }
    QProcess processo;

private:
    int porta = 0;
    QString senha;
};

// One opening of the case's screen, with the large seed or without it.
Medida medir(const CasoGrande& caso, bool grande, bool junto)
{
    Medida m;
    std::optional<zuna::teste::EquipamentoSimulado> eq;
    EquipamentoAParte aParte;
    zuna::teste::ChavesDeTeste chaves;
    if (junto) {
        eq.emplace();
        if (!zuna::teste::iniciarComAdministrador(*eq, chaves)) {
            m.erro = QStringLiteral("o equipamento simulado não iniciou");
            return m;
        }
        if (grande && caso.semear)
            caso.semear(*eq);
    } else {
        const QStringList argumentos =
            grande ? QStringList{QStringLiteral("--exato"), caso.nome} : QStringList{QStringLiteral("--sem-sementes")};
        if (!aParte.iniciar(QCoreApplication::applicationFilePath(), argumentos) || !aParte.entrar()) {
            m.erro = QStringLiteral("o equipamento simulado não iniciou");
            return m;
        }
    }
    {
        zuna::JanelaPrincipal janela(
            nullptr, [](const zuna::EntradaDoMenu& e, QWidget* pai) { return zuna::criarTela(e, pai); });
        janela.resize(1280, 720);
        janela.show();
        dormir(200);
        Vigia vigia;
        vigia.comecar();
        janela.mostrar(caso.tela);
        m.ok = zuna::teste::esperarSemPedidos(120000);
        if (m.ok && caso.agir) {
            caso.agir(janela.telaEmCache(caso.tela));
            m.ok = zuna::teste::esperarSemPedidos(120000);
        }
        dormir(300);
        m.travaMs = vigia.parar();
        m.uso = vigia.usoNaTrava();
        m.trabalhoMs = vigia.trabalhoMs();
        m.trabalhoDe = vigia.trabalhoDe();
        m.trabalhoAte = vigia.trabalhoAte();
        m.minimo = janela.minimumSizeHint().expandedTo(janela.minimumSize());
        if (!m.ok)
            m.erro = QStringLiteral("um pedido ficou sem resposta");
        janela.limparSessao();
    }
    zuna::Sessao::instancia()->desconectar();
    zuna::teste::esperarSemPedidos(10000);
    return m;
}

int passear(const QString& programa, const QString& filtro, int voltas, bool pararNoPainel)
{
    // Every case's seed at once: the whole tour sees one large appliance.
    EquipamentoAParte equipamento;
    if (!equipamento.iniciar(programa,
                             filtro.isEmpty() ? QStringList{} : QStringList{QStringLiteral("--caso"), filtro})) {
        linha(QStringLiteral("o equipamento simulado não iniciou"));
        return 1;
    }
    zuna::teste::ChavesDeTeste chaves;
    linha(QStringLiteral("memória residente do cliente antes de entrar: %1 MiB").arg(memoriaResidenteMiB(), 0, 'f', 0));
    if (!equipamento.entrar()) {
        linha(QStringLiteral("a entrada no equipamento simulado falhou"));
        return 1;
    }
    int falhas = 0;
    {
        zuna::JanelaPrincipal janela(
            nullptr, [](const zuna::EntradaDoMenu& e, QWidget* pai) { return zuna::criarTela(e, pai); });
        janela.resize(1280, 720);
        janela.show();
        janela.mostrar(QStringLiteral("painel"));
        zuna::teste::esperarSemPedidos(120000);
        dormir(300);
        linha(QStringLiteral("depois de entrar (painel): %1 MiB").arg(memoria()));
        // The worst stall of each visit too: here every screen sees every
        // seed at once (the dashboard's cards are the VLANs' too, say), and
        // the screen left before lets go of its lists meanwhile.
        linha(QStringLiteral(
            "volta | caso | memória residente (MiB) | maior trava (ms; o processador do fio da janela nela)"));
        const QList<CasoGrande> casos = casosEscolhidos(filtro);
        for (int volta = 1; volta <= voltas; ++volta) {
            for (const CasoGrande& caso : casos) {
                Vigia vigia;
                vigia.comecar();
                janela.mostrar(caso.tela);
                bool ok = zuna::teste::esperarSemPedidos(120000);
                if (ok && caso.agir) {
                    caso.agir(janela.telaEmCache(caso.tela));
                    ok = zuna::teste::esperarSemPedidos(120000);
                }
                dormir(300);
                const double trava = vigia.parar();
                falhas += ok ? 0 : 1;
                linha(QStringLiteral("%1 | %2 | %3 | %4 (processador: %5, faltas de página: %6)%7")
                          .arg(volta)
                          .arg(caso.nome)
                          .arg(memoria())
                          .arg(trava, 0, 'f', 1)
                          .arg(vigia.usoNaTrava().cpuMs, 0, 'f', 1)
                          .arg(vigia.usoNaTrava().faltas)
                          .arg(ok ? QString() : QStringLiteral(" (um pedido ficou sem resposta)")));
            }
        }
        janela.mostrar(QStringLiteral("painel"));
        zuna::teste::esperarSemPedidos(120000);
        dormir(300);
        linha(QStringLiteral("de volta ao painel: %1 MiB").arg(memoria()));
        // The client gives freed memory back after a while without large
        // replies. The dashboard's own reads keep coming meanwhile (with the
        // tour's seeds its summary is tens of MiB), so one figure taken at
        // the end may land on one of them: the lowest and highest resident
        // figures of the wait are shown too.
        Vigia vigia;
        vigia.comecar();
        double menor = memoriaResidenteMiB(), maior = menor;
        QTimer amostra;
        QObject::connect(&amostra, &QTimer::timeout, [&] {
            const double agora = memoriaResidenteMiB();
            menor = std::min(menor, agora);
            maior = std::max(maior, agora);
        });
        amostra.start(250);
        dormir(12000);
        amostra.stop();
        const double trava = vigia.parar();
        linha(QStringLiteral("de volta ao painel, 12 s depois: %1 MiB | residente nesses 12 s: de %2 a %3 MiB "
                             "| maior trava %4 ms")
                  .arg(memoria())
                  .arg(menor, 0, 'f', 0)
                  .arg(maior, 0, 'f', 0)
                  .arg(trava, 0, 'f', 1));
        if (pararNoPainel) {
            // What the client still holds is left for a heap profiler to
            // report as never freed.
            equipamento.processo.kill();
            equipamento.processo.waitForFinished(10000);
            std::fflush(stdout);
            std::_Exit(falhas == 0 ? 0 : 1);
        }
        janela.limparSessao();
    }
    zuna::Sessao::instancia()->desconectar();
    zuna::teste::esperarSemPedidos(10000);
    return falhas == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QCommandLineParser opcoes;
    opcoes.addHelpOption();
    opcoes.addOption({QStringLiteral("caso"), QStringLiteral("Só os casos cujo nome contém TEXTO (vários: A|B)."),
                      QStringLiteral("TEXTO")});
    opcoes.addOption({QStringLiteral("repeticoes"), QStringLiteral("Aberturas por caso (a pior conta)."),
                      QStringLiteral("R"), QStringLiteral("2")});
    opcoes.addOption(
        {QStringLiteral("passeio"),
         QStringLiteral("A memória do cliente: cada tela, duas vezes, com o equipamento em outro processo.")});
    opcoes.addOption({QStringLiteral("detalhar"),
                      QStringLiteral("Diz o que o fio da janela fez na pior trava (processador, faltas, esperas).")});
    opcoes.addOption({QStringLiteral("voltas"), QStringLiteral("Com --passeio: quantas vezes cada tela é visitada."),
                      QStringLiteral("N"), QStringLiteral("2")});
    opcoes.addOption({QStringLiteral("parar-no-painel"),
                      QStringLiteral("Com --passeio: sai depois da última medida sem desfazer a janela, para um "
                                     "perfilador de memória mostrar o que o cliente ainda guardava.")});
    opcoes.addOption({QStringLiteral("junto"),
                      QStringLiteral("O equipamento simulado nas linhas do próprio cliente, como nos testes (mede "
                                     "também o trabalho dele).")});
    opcoes.addOption({QStringLiteral("servir"), QStringLiteral("(interno) O equipamento simulado, à parte.")});
    opcoes.addOption({QStringLiteral("exato"), QStringLiteral("(interno) Com --servir: a semente só deste caso."),
                      QStringLiteral("NOME")});
    opcoes.addOption({QStringLiteral("sem-sementes"), QStringLiteral("(interno) Com --servir: sem semente grande.")});
    opcoes.process(app);
    const QString filtro = opcoes.value(QStringLiteral("caso"));
    if (opcoes.isSet(QStringLiteral("servir")))
        return servir(filtro, opcoes.value(QStringLiteral("exato")), opcoes.isSet(QStringLiteral("sem-sementes")));
    if (opcoes.isSet(QStringLiteral("passeio")))
        return passear(QCoreApplication::applicationFilePath(), filtro,
                       std::max(1, opcoes.value(QStringLiteral("voltas")).toInt()),
                       opcoes.isSet(QStringLiteral("parar-no-painel")));
    const int repeticoes = std::max(1, opcoes.value(QStringLiteral("repeticoes")).toInt());
    const bool detalhar = opcoes.isSet(QStringLiteral("detalhar"));
    const bool junto = opcoes.isSet(QStringLiteral("junto"));

    linha(QStringLiteral("caso | pior trava padrão (ms) | pior trava grande (ms) | mínimo padrão | mínimo grande"));
    int acima = 0;
    for (const CasoGrande& caso : todosOsCasos()) {
        if (!escolhido(caso, filtro))
            continue;
        Medida padrao, grande;
        for (int r = 0; r < repeticoes; ++r) {
            const Medida p = medir(caso, false, junto);
            const Medida g = medir(caso, true, junto);
            if (!p.ok || !g.ok) {
                linha(QStringLiteral("%1 | falhou: %2").arg(caso.nome, p.ok ? g.erro : p.erro));
                padrao.ok = false;
                break;
            }
            padrao.ok = grande.ok = true;
            padrao.travaMs = std::max(padrao.travaMs, p.travaMs);
            for (const auto& [total, uma] : {std::pair{&padrao, &p}, std::pair{&grande, &g}})
                if (uma->trabalhoMs >= total->trabalhoMs) {
                    total->trabalhoMs = uma->trabalhoMs;
                    total->trabalhoDe = uma->trabalhoDe;
                    total->trabalhoAte = uma->trabalhoAte;
                }
            if (g.travaMs >= grande.travaMs)
                grande.uso = g.uso;
            grande.travaMs = std::max(grande.travaMs, g.travaMs);
            padrao.minimo = p.minimo;
            grande.minimo = g.minimo;
        }
        if (!padrao.ok)
            continue;
        const bool cresceu =
            grande.minimo.width() > padrao.minimo.width() + 4 || grande.minimo.height() > padrao.minimo.height() + 4;
        if (grande.travaMs > 50 || cresceu)
            ++acima;
        linha(QStringLiteral("%1 | %2 | %3 | %4 | %5%6")
                  .arg(caso.nome)
                  .arg(padrao.travaMs, 0, 'f', 1)
                  .arg(grande.travaMs, 0, 'f', 1)
                  .arg(tamanho(padrao.minimo), tamanho(grande.minimo),
                       cresceu ? QStringLiteral(" (cresceu)") : QString()));
        if (detalhar) {
            linha(
                QStringLiteral("    na pior trava grande, o fio da janela: %1 ms de processador, %2 faltas de página, "
                               "%3 esperas, %4 preempções")
                    .arg(grande.uso.cpuMs, 0, 'f', 1)
                    .arg(grande.uso.faltas)
                    .arg(grande.uso.voluntarias)
                    .arg(grande.uso.involuntarias));
            linha(
                QStringLiteral("    maior trabalho seguido do fio da janela (processador entre dois tiques): padrão %1 "
                               "ms, grande %2 ms")
                    .arg(padrao.trabalhoMs, 0, 'f', 1)
                    .arg(grande.trabalhoMs, 0, 'f', 1));
            // To cut a profile (perf record -k CLOCK_MONOTONIC) to those runs.
            linha(QStringLiteral("    quando (CLOCK_MONOTONIC, s): padrão %1–%2, grande %3–%4")
                      .arg(padrao.trabalhoDe, 0, 'f', 6)
                      .arg(padrao.trabalhoAte, 0, 'f', 6)
                      .arg(grande.trabalhoDe, 0, 'f', 6)
                      .arg(grande.trabalhoAte, 0, 'f', 6));
        }
    }
    linha(QStringLiteral("casos acima da meta: %1").arg(acima));
    return 0;
}
