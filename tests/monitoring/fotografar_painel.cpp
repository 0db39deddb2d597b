// Screenshots of the dashboard inside the main window, against the in-process
// simulated appliance, in the three themes, at 1280x760 and at a maximised
// 1920x1080. Not a test: a tool to look at the screen.
//
//   QT_QPA_PLATFORM=offscreen fotografar_painel <pasta>
//
// Writes <pasta>/painel-<tema>-1280x760.png and painel-<tema>-maximizada.png.
//
//   fotografar_painel --medir <segundos> --porta <p> --senha <s> [--tema neon] [--intervalo 60]
//
// Instead: connects to a simulated appliance running in another process
// (zuna-equipamento on 127.0.0.1, account "admin"), leaves the dashboard
// refreshing at 1280x760 and prints, every interval, the CPU used by this
// process over that interval (percent of one core) and its resident memory.
#include "apoio/EquipamentoSimulado.h"
#include "apoio/SessaoDeTeste.h"
#include "app/FabricaDeTelas.h"
#include "core/Sessao.h"
#include "shell/Identificacao.h"
#include "shell/BarraProgresso.h"
#include "shell/JanelaPrincipal.h"
#include "shell/PainelCyber.h"
#include "shell/Tela.h"
#include "shell/Tema.h"
#include "simulador/ferramentas/monitoring/Painel.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QHash>
#include <QDir>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QTest>

#include <cstdio>
#include <sys/resource.h>

namespace {

// Counts paint events by widget class (with ZUNA_CONTAR_PINTURAS set).
class ContadorDePinturas : public QObject {
public:
    QHash<QByteArray, int> contagem;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++contagem[o->metaObject()->className()];
        return false;
    }
};

double segundosDeCpu()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

QByteArray memoriaResidente()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray& l : f.readAll().split('\n'))
        if (l.startsWith("VmRSS:"))
            return l.mid(6).trimmed();
    return {};
}

int medir(const QCommandLineParser& p)
{
    zuna::Tema* tema = zuna::Tema::instancia();
    tema->definirVariante(zuna::Tema::varianteDoNome(p.value(QStringLiteral("tema"))));
    qApp->setStyleSheet(tema->folhaDeEstilo());
    if (!zuna::teste::entrarNaSessao(QStringLiteral("127.0.0.1"), int(p.value(QStringLiteral("porta")).toUInt()),
                                     QStringLiteral("admin"), p.value(QStringLiteral("senha")))) {
        std::fprintf(stderr, "sem conexão com o equipamento\n");
        return 1;
    }
    zuna::JanelaPrincipal janela(nullptr, &zuna::criarTela);
    janela.definirIdentificacao({QStringLiteral("127.0.0.1"), QStringLiteral("admin"), QStringLiteral("total"), false});
    janela.resize(1280, 760);
    janela.show();
    janela.mostrar(p.value(QStringLiteral("tela")));
    QTest::qWait(3000);   // first summary and the bars settle
    // Experiments, to tell the costs apart: no panel sweep, bars that jump.
    if (qEnvironmentVariableIsSet("ZUNA_SEM_VARREDURA"))
        for (auto* w : janela.findChildren<zuna::PainelCyber*>())
            w->definirAnimado(false);
    if (qEnvironmentVariableIsSet("ZUNA_BARRAS_FIXAS"))
        for (auto* w : janela.findChildren<zuna::BarraProgresso*>())
            w->congelarAnimacao();

    ContadorDePinturas contador;
    if (qEnvironmentVariableIsSet("ZUNA_CONTAR_PINTURAS"))
        qApp->installEventFilter(&contador);
    const int total = p.value(QStringLiteral("medir")).toInt();
    const int intervalo = p.value(QStringLiteral("intervalo")).toInt();
    std::printf("tema=%s tela=%s inicio rss=%s\n", qPrintable(tema->nomeDaVariante()),
                qPrintable(p.value(QStringLiteral("tela"))), memoriaResidente().constData());
    std::fflush(stdout);
    for (int decorrido = 0; decorrido < total; decorrido += intervalo) {
        const double antes = segundosDeCpu();
        QElapsedTimer relogio;
        relogio.start();
        QTest::qWait(intervalo * 1000);
        const double cpu = 100.0 * (segundosDeCpu() - antes) / (double(relogio.elapsed()) / 1000.0);
        std::printf("t=%ds cpu=%.2f%% rss=%s\n", decorrido + intervalo, cpu, memoriaResidente().constData());
        std::fflush(stdout);
    }
    for (auto it = contador.contagem.cbegin(); it != contador.contagem.cend(); ++it)
        std::printf("pinturas %s %d\n", it.key().constData(), it.value());
    janela.limparSessao();
    zuna::Sessao::instancia()->encerrar();
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    QCommandLineParser p;
    p.addOptions({{QStringLiteral("medir"), QStringLiteral("segundos"), QStringLiteral("s"), QStringLiteral("0")},
                  {QStringLiteral("intervalo"), QStringLiteral("segundos por leitura"), QStringLiteral("s"),
                   QStringLiteral("60")},
                  {QStringLiteral("porta"), QStringLiteral("porta"), QStringLiteral("p")},
                  {QStringLiteral("senha"), QStringLiteral("senha de admin"), QStringLiteral("s")},
                  {QStringLiteral("tema"), QStringLiteral("tema"), QStringLiteral("t"), QStringLiteral("neon")},
                  {QStringLiteral("tela"), QStringLiteral("id da tela (comparação)"), QStringLiteral("id"),
                   QStringLiteral("painel")}});
    p.addPositionalArgument(QStringLiteral("pasta"), QStringLiteral("onde gravar as imagens"));
    p.process(app);
    zuna::teste::ChavesDeTeste chavesDoTeste;
    if (p.value(QStringLiteral("medir")).toInt() > 0)
        return medir(p);
    const QString saida = p.positionalArguments().value(0, QStringLiteral("."));
    QDir().mkpath(saida);

    zuna::teste::EquipamentoSimulado eq;
    eq.acrescentarConta(QStringLiteral("admin"));
    if (!eq.iniciar()) {
        std::fprintf(stderr, "simulador: %s\n", qPrintable(eq.erro()));
        return 1;
    }
    zuna::Sessao* s = zuna::Sessao::instancia();
    if (!zuna::teste::entrarNaSessao(eq, QStringLiteral("admin"))) {
        std::fprintf(stderr, "sem conexão com o simulador\n");
        return 1;
    }

    zuna::Tema* tema = zuna::Tema::instancia();
    for (const auto variante : {zuna::Tema::Neon, zuna::Tema::Escuro, zuna::Tema::Claro}) {
        tema->definirVariante(variante);
        app.setStyleSheet(tema->folhaDeEstilo());

        zuna::JanelaPrincipal janela(nullptr, &zuna::criarTela);
        janela.setWindowTitle(QStringLiteral("Zuna — 127.0.0.1 (admin)"));
        janela.definirIdentificacao({QStringLiteral("127.0.0.1"), QStringLiteral("admin"), QStringLiteral("total"), false});
        janela.resize(1280, 760);
        janela.show();
        janela.mostrar(QStringLiteral("painel"));
        zuna::Tela* painel = janela.telaEmCache(QStringLiteral("painel"));
        // A few quick summaries so the charts have lines to draw.
        for (int i = 0; i < 12 && painel; ++i) {
            QTest::qWait(350);
            painel->aoEntrar();
        }
        QTest::qWait(900);
        const QString nome = tema->nomeDaVariante();
        janela.grab().save(QStringLiteral("%1/painel-%2-1280x760.png").arg(saida, nome));
        janela.resize(1920, 1080);
        QTest::qWait(900);
        janela.grab().save(QStringLiteral("%1/painel-%2-maximizada.png").arg(saida, nome));
        janela.limparSessao();
        std::printf("%s\n", qPrintable(nome));
    }
    s->encerrar();
    return 0;
}
