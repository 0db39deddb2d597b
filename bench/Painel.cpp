// zuna-painel: what the client costs at rest on the dashboard, as a user runs
// it: the simulated appliance as a program of its own (zuna-equipamento, so
// its work is not counted here), the client logged in through the connect
// screen, the main window maximized with the dashboard open. After a few
// seconds of settling it reports the client's processor time over a period
// (percent of one core, user and system time of every thread of this
// process) and its resident memory.
//
//   zuna-painel [--tema neon|escuro|claro] [--segundos S] [--detalhes]
//   zuna-painel --memoria [--minutos M] [--acelerar MS]
//   zuna-painel --foto arquivo.png [--tema T] [--semente Painel=parado.json]
//
// --detalhes counts, during the period, the paint events per widget class
// and the layout requests (Qt's own events, seen through an event filter; the
// counting costs a little processor time of its own).
//
// --memoria: resident memory over a long stay on the dashboard and after a
// visit to every screen of the menu. With --acelerar MS the dashboard's
// 3000 ms refresh tick is also delivered every MS milliseconds (the screen
// still never has two summaries in flight), so M minutes stand for
// M * 3000 / MS minutes of summaries at the normal pace; the 1 s clock keeps
// its own pace.
//
// --foto: a picture of the main window on the dashboard, to compare two
// builds pixel by pixel. The animations are brought to a fixed state first:
// the background grid at its starting offset, every panel's sweep past its
// band, no bar easing. With --semente the appliance starts with that tool's
// state (e.g. a still summary: {"movimento": false, "resumo": {...}}), so the
// values shown stay the same from one run to the next; only the local uptime
// clock and the footer's pulse still differ.
//
// Run it under an X server (scripts/medir-painel starts a private Xvfb of
// 1600 x 1000) or with QT_QPA_PLATFORM=offscreen.
#include "apoio/ExecucaoIsolada.h"
#include "apoio_gui/UsuarioDeDialogos.h"
#include "app/ModoNormal.h"
#include "app/TemaInicial.h"
#include "core/Sessao.h"
#include "shell/BarraProgresso.h"
#include "shell/CampoCyber.h"
#include "shell/Compasso.h"
#include "shell/FundoCyber.h"
#include "shell/JanelaPrincipal.h"
#include "shell/Navegacao.h"
#include "shell/PainelCyber.h"
#include "shell/Tela.h"
#include "shell/TelaConexao.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QScreen>
#include <QFile>
#include <QHash>
#include <QPaintEvent>
#include <QProcess>
#include <QStackedWidget>
#include <QTimer>
#include <QTimerEvent>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <functional>

using namespace zuna;

namespace {

void linha(const QString& texto)
{
    std::printf("%s\n", qPrintable(texto));
    std::fflush(stdout);
}

// Runs the event loop for `ms` milliseconds, sleeping while nothing happens
// (processEvents with a time limit would spin).
void esperar(int ms)
{
    QEventLoop laco;
    QTimer::singleShot(qMax(0, ms), Qt::PreciseTimer, &laco, &QEventLoop::quit);
    laco.exec();
}

bool esperarAte(const std::function<bool()>& condicao, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!condicao() && t.elapsed() < ms)
        esperar(50);
    return condicao();
}

// Processor time of the whole process so far, in seconds.
double tempoDeCpu()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Resident memory now, in KiB.
qint64 residente()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& l : f.readAll().split('\n'))
        if (l.startsWith("VmRSS:"))
            return l.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// Counts paint events per class and layout requests.
class Contador : public QObject {
public:
    QHash<QByteArray, int> pinturas;
    QHash<QByteArray, qint64> area;
    int layouts = 0;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && o->isWidgetType()) {
            const QByteArray nome = o->metaObject()->className();
            ++pinturas[nome];
            const QRect r = static_cast<QPaintEvent*>(e)->rect();
            area[nome] += qint64(r.width()) * r.height();
        } else if (e->type() == QEvent::LayoutRequest) {
            ++layouts;
        }
        return false;
    }
    void relatar(double segundos) const
    {
        QList<QByteArray> nomes = pinturas.keys();
        std::sort(nomes.begin(), nomes.end(),
                  [this](const QByteArray& a, const QByteArray& b) { return pinturas[a] > pinturas[b]; });
        for (const QByteArray& n : nomes)
            linha(QStringLiteral("  pinturas %1: %2 por s (%3 mil px por s)")
                      .arg(QString::fromLatin1(n).leftJustified(28))
                      .arg(pinturas[n] / segundos, 0, 'f', 1)
                      .arg(area[n] / segundos / 1000, 0, 'f', 0));
        linha(QStringLiteral("  pedidos de layout: %1 por s").arg(layouts / segundos, 0, 'f', 1));
    }
};

struct Equipamento {
    QProcess processo;
    QString endereco, porta, usuario, senha;

    bool iniciar(const QString& programa, const QString& pasta, const QStringList& sementes, QString* erro)
    {
        processo.setProgram(programa);
        QStringList argumentos{QStringLiteral("--porta"), QStringLiteral("0"), QStringLiteral("--chaves"), pasta,
                               QStringLiteral("--conta"), QStringLiteral("admin:total")};
        for (const QString& s : sementes)
            argumentos << QStringLiteral("--semente") << s;
        processo.setArguments(argumentos);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("ZUNA_SENHA_ADMIN"));
        processo.setProcessEnvironment(env);
        processo.setProcessChannelMode(QProcess::SeparateChannels);
        processo.start();
        if (!processo.waitForStarted(5000)) {
            *erro = QStringLiteral("%1 não iniciou: %2").arg(programa, processo.errorString());
            return false;
        }
        QByteArray saida;
        QElapsedTimer t;
        t.start();
        while (!saida.contains("PRONTO\n") && t.elapsed() < 20000 && processo.state() == QProcess::Running) {
            processo.waitForReadyRead(200);
            saida += processo.readAllStandardOutput();
        }
        for (const QByteArray& l : saida.split('\n')) {
            const QString s = QString::fromUtf8(l);
            const auto valor = [&s](const char*) { return s.section(QLatin1Char('='), 1); };
            if (s.startsWith(QLatin1String("ENDERECO=")))
                endereco = valor("ENDERECO");
            else if (s.startsWith(QLatin1String("PORTA=")))
                porta = valor("PORTA");
            else if (s.startsWith(QLatin1String("USUARIO=")))
                usuario = valor("USUARIO");
            else if (s.startsWith(QLatin1String("SENHA=")))
                senha = valor("SENHA");
        }
        if (!saida.contains("PRONTO\n") || porta.isEmpty() || senha.isEmpty()) {
            *erro = QStringLiteral("o equipamento simulado não ficou pronto: %1 %2")
                        .arg(QString::fromUtf8(saida), QString::fromUtf8(processo.readAllStandardError()));
            return false;
        }
        return true;
    }
    ~Equipamento()
    {
        if (processo.state() != QProcess::NotRunning) {
            processo.terminate();
            if (!processo.waitForFinished(5000))
                processo.kill();
            processo.waitForFinished(2000);
        }
    }
};

// The id of `tela`'s timer of `intervalo` ms (0 when none runs).
int timerDe(QObject* tela, int intervalo)
{
    for (const QAbstractEventDispatcher::TimerInfo& t : QAbstractEventDispatcher::instance()->registeredTimers(tela))
        if (t.interval == intervalo)
            return t.timerId;
    return 0;
}

// Sends `objeto` its own timer's events until `pronto` holds (at most `maximo`
// of them). False when it has no timer of `intervalo` ms or never got there.
bool avancarAte(QObject* objeto, int intervalo, const std::function<bool()>& pronto, int maximo)
{
    const int id = timerDe(objeto, intervalo);
    for (int i = 0; id != 0 && i < maximo && !pronto(); ++i) {
        QTimerEvent e(id);
        QCoreApplication::sendEvent(objeto, &e);
    }
    return pronto();
}

// The main window with its animations in a fixed state, as a PNG.
bool fotografar(QWidget* janela, const QString& arquivo)
{
    // No bar still easing (a refresh may start one meanwhile: wait for calm).
    const auto calmas = [janela] {
        for (const BarraProgresso* b : janela->findChildren<BarraProgresso*>())
            if (b->animando())
                return false;
        return true;
    };
    if (!esperarAte(calmas, 10000))
        linha(QStringLiteral("aviso: barras ainda em movimento"));
    for (FundoCyber* f : janela->findChildren<FundoCyber*>()) {
        if (!esperarAte([f] { return f->gradeEmDia(); }, 10000))
            linha(QStringLiteral("aviso: a grade do fundo não ficou pronta"));
        if (f->animacaoRodando() && !avancarAte(f, 500, [f] { return f->deslocamento() < 0.5; }, 40))
            linha(QStringLiteral("aviso: a grade do fundo não voltou ao início"));
    }
    const QList<PainelCyber*> paineis = janela->findChildren<PainelCyber*>();
    const auto semFaixa = [&paineis] {
        for (const PainelCyber* p : paineis)
            if (p->isVisible() && p->animacaoRodando() && (p->fase() <= 0.25 || p->fase() >= 0.95))
                return false;
        return true;
    };
    if (!avancarAte(Compasso::de("PainelCyber", 60), 60, semFaixa, 200))
        linha(QStringLiteral("aviso: alguma faixa de brilho ainda passa"));
    if (!calmas())
        linha(QStringLiteral("aviso: barras ainda em movimento"));
    return janela->grab().save(arquivo);
}

} // namespace

int main(int argc, char* argv[])
{
    teste::ExecucaoIsolada isolada;   // settings and known hosts of this run in a folder of their own
    QApplication app(argc, argv);
    QCommandLineParser opcoes;
    opcoes.setApplicationDescription(QStringLiteral("Custo do cliente parado no painel"));
    opcoes.addHelpOption();
    opcoes.addOption({QStringLiteral("tema"), QStringLiteral("neon, escuro ou claro."), QStringLiteral("nome"),
                      QStringLiteral("neon")});
    opcoes.addOption({QStringLiteral("segundos"), QStringLiteral("Período medido (20)."), QStringLiteral("s"),
                      QStringLiteral("20")});
    opcoes.addOption({QStringLiteral("assentar"), QStringLiteral("Segundos antes da medida (3)."),
                      QStringLiteral("s"), QStringLiteral("3")});
    opcoes.addOption({QStringLiteral("detalhes"), QStringLiteral("Conta pinturas e pedidos de layout.")});
    opcoes.addOption({QStringLiteral("memoria"), QStringLiteral("Memória residente numa longa estada e após "
                                                                "visitar todas as telas.")});
    opcoes.addOption({QStringLiteral("minutos"), QStringLiteral("Minutos no painel com --memoria (10)."),
                      QStringLiteral("m"), QStringLiteral("10")});
    opcoes.addOption({QStringLiteral("acelerar"),
                      QStringLiteral("Com --memoria: o tique de 3000 ms do painel também a cada MS ms (0: não)."),
                      QStringLiteral("ms"), QStringLiteral("0")});
    opcoes.addOption({QStringLiteral("foto"), QStringLiteral("Grava a janela no painel, animações paradas."),
                      QStringLiteral("arquivo.png")});
    opcoes.addOption({QStringLiteral("semente"),
                      QStringLiteral("Estado inicial de uma ferramenta do equipamento (FERRAMENTA=arquivo.json)."),
                      QStringLiteral("semente")});
    opcoes.addOption({QStringLiteral("equipamento"), QStringLiteral("O programa zuna-equipamento."),
                      QStringLiteral("caminho"),
                      QCoreApplication::applicationDirPath() + QStringLiteral("/../simulador/zuna-equipamento")});
    opcoes.process(app);
    const QString nomeDoTema = opcoes.value(QStringLiteral("tema"));
    const int segundos = qMax(1, opcoes.value(QStringLiteral("segundos")).toInt());

    prepararTema(app, nomeDoTema);

    Equipamento eq;
    QString erro;
    if (!eq.iniciar(opcoes.value(QStringLiteral("equipamento")), isolada.pasta() + QStringLiteral("/equipamento"),
                    opcoes.values(QStringLiteral("semente")), &erro)) {
        linha(erro);
        return 1;
    }

    QStackedWidget janela;
    const PaginasDoModoNormal paginas = montarModoNormal(janela);
    // As the application opens it (maximized), also without a window manager.
    janela.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    janela.showMaximized();
    paginas.conexao->findChild<CampoCyber*>("campoEquipamento")->setText(eq.endereco);
    paginas.conexao->findChild<CampoCyber*>("campoUsuario")->setText(eq.usuario);
    paginas.conexao->findChild<CampoCyber*>("campoPorta")->setText(eq.porta);
    paginas.conexao->findChild<CampoCyber*>("campoSenha")->setText(eq.senha);
    {
        teste::UsuarioDeDialogos usuario;
        usuario.confirmar();   // trust the appliance's key, as the user would
        paginas.conexao->tentarConectar();
        if (!esperarAte([&] { return janela.currentWidget() == paginas.principal; }, 30000)) {
            linha(QStringLiteral("o login não terminou: %1").arg(paginas.conexao->textoDoAviso()));
            return 1;
        }
    }
    JanelaPrincipal* principal = paginas.principal;
    Tela* painel = principal->telaEmCache(QStringLiteral("painel"));
    if (principal->idAtual() != QLatin1String("painel") || !painel) {
        linha(QStringLiteral("a tela inicial não é o painel"));
        return 1;
    }
    esperar(opcoes.value(QStringLiteral("assentar")).toInt() * 1000);

    if (opcoes.isSet(QStringLiteral("foto"))) {
        const QString arquivo = opcoes.value(QStringLiteral("foto"));
        if (!fotografar(&janela, arquivo)) {
            linha(QStringLiteral("não gravou %1").arg(arquivo));
            return 1;
        }
        linha(QStringLiteral("foto | %1 | %2").arg(nomeDoTema, arquivo));
    } else if (!opcoes.isSet(QStringLiteral("memoria"))) {
        Contador contador;
        if (opcoes.isSet(QStringLiteral("detalhes")))
            app.installEventFilter(&contador);
        const qint64 memoriaAntes = residente();
        const double antes = tempoDeCpu();
        QElapsedTimer relogio;
        relogio.start();
        esperar(segundos * 1000);
        const double cpu = tempoDeCpu() - antes;
        const double decorrido = relogio.nsecsElapsed() / 1e9;
        app.removeEventFilter(&contador);
        linha(QStringLiteral("painel | %1 | %2x%3 | %4% de um núcleo em %5 s | memória residente %6 MiB (%7 MiB antes)")
                  .arg(nomeDoTema.leftJustified(6))
                  .arg(janela.width()).arg(janela.height())
                  .arg(100 * cpu / decorrido, 0, 'f', 2).arg(decorrido, 0, 'f', 0)
                  .arg(residente() / 1024.0, 0, 'f', 1).arg(memoriaAntes / 1024.0, 0, 'f', 1));
        if (opcoes.isSet(QStringLiteral("detalhes")))
            contador.relatar(decorrido);
    } else {
        const int minutos = qMax(2, opcoes.value(QStringLiteral("minutos")).toInt());
        const int acelerar = opcoes.value(QStringLiteral("acelerar")).toInt();
        QTimer tique;
        if (acelerar > 0) {
            QObject::connect(&tique, &QTimer::timeout, painel, [painel] {
                if (const int id = timerDe(painel, 3000)) {
                    QTimerEvent e(id);
                    QCoreApplication::sendEvent(painel, &e);
                }
            });
            tique.start(acelerar);
        }
        QElapsedTimer relogio;
        relogio.start();
        qint64 primeiroMinuto = 0;
        for (int m = 1; m <= minutos; ++m) {
            esperar(int(60000 * m - relogio.elapsed()));
            const qint64 r = residente();
            if (m == 1)
                primeiroMinuto = r;
            linha(QStringLiteral("memória | minuto %1 no painel | %2 MiB | %3% do primeiro minuto")
                      .arg(m).arg(r / 1024.0, 0, 'f', 1).arg(100.0 * r / primeiroMinuto, 0, 'f', 1));
        }
        tique.stop();
        int visitadas = 0;
        for (const SecaoDoMenu& s : navegacao::mapa()) {
            QStringList ids;
            if (s.itens.isEmpty())
                ids << s.id;
            for (const ItemDoMenu& i : s.itens)
                if (i.acao == 0)
                    ids << i.id;
            for (const QString& id : ids) {
                principal->mostrar(id);
                esperar(2000);
                ++visitadas;
            }
        }
        principal->mostrar(QStringLiteral("painel"));
        esperar(10000);
        const qint64 r = residente();
        linha(QStringLiteral("memória | após visitar %1 telas e voltar ao painel | %2 MiB | %3% do primeiro minuto")
                  .arg(visitadas).arg(r / 1024.0, 0, 'f', 1).arg(100.0 * r / primeiroMinuto, 0, 'f', 1));
    }
    Sessao::instancia()->encerrar();
    return 0;
}
