// zuna-responsividade: how long the GUI thread stops answering while large
// replies arrive, measured as the worst lateness of a 1 ms timer (the longest
// stall of the event loop), against sshd on loopback through zuna::Sessao:
//   - one 16 MiB reply, the continuation reading its text; and the same reply
//     with its text read on a pool thread, as modules read long replies;
//   - a process table of 2000 processes: the reply read as the resources
//     module reads it (off the GUI thread) and filled into a table as the
//     process tab does;
//   - 100 000 log lines: read as the logs module reads a saved copy (off the
//     GUI thread, the newest 5000 as records, all of them counted), and
//     filled into a table as the log viewer does.
// Each case runs several times (a stall of the whole case, the window from
// the request to 300 ms after its continuation); the median and the worst
// of the runs are shown. The goal is at most 50 ms each.
//
//   zuna-responsividade [--repeticoes R] [--cada]   (as root: it starts its own
//                               sshd; QT_QPA_PLATFORM=offscreen or under X)
//
// For the worst run of each case it also shows when the stall began and what
// the GUI thread did in it: its processor time, page faults and context
// switches. --cada shows every run, with the C library's heap before it.
#include "ServidorSshd.h"
#include "Vigia.h"

#include "core/ChavesConhecidas.h"
#include "core/Pedidos.h"
#include "core/Sessao.h"
#include "monitoring/Logs.h"
#include "monitoring/Processos.h"
#include "shell/TabelaCyber.h"
#include "shell/Tema.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHeaderView>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <optional>
#include <vector>

#include <malloc.h>
#include <sys/resource.h>

using zuna::Envelope;
using zuna::LinhaDaTabela;
using zuna::Rotulo;
using zuna::Sessao;
using zuna::TabelaCyber;
using zuna::bancada::Uso;
using zuna::bancada::Vigia;

namespace {

void linha(const QString& texto)
{
    std::printf("%s\n", qPrintable(texto));
    std::fflush(stdout);
}

// Runs the event loop (sleeping between events) until `pronto` or `ms`.
bool esperar(const std::function<bool()>& pronto, int ms)
{
    QElapsedTimer relogio;
    relogio.start();
    QTimer despertador;
    despertador.start(20);
    while (!pronto() && relogio.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return pronto();
}

void dormir(int ms)
{
    QEventLoop laco;
    QTimer::singleShot(ms, Qt::PreciseTimer, &laco, &QEventLoop::quit);
    laco.exec();
}

bool entrar(const ServidorSshd& sshd, QString* erro)
{
    Sessao* s = Sessao::instancia();
    std::optional<zuna::ChaveDoEquipamento> chave;
    std::optional<std::pair<bool, QString>> fim;
    QObject ctx;
    QObject::connect(s, &Sessao::chaveNaoConfirmada, &ctx, [&](const zuna::ChaveDoEquipamento& c) { chave = c; });
    QObject::connect(s, &Sessao::conexaoConcluida, &ctx, [&](bool ok, const QString& m) { fim = {ok, m}; });
    s->conectar(QStringLiteral("127.0.0.1"), sshd.porta(), sshd.usuario(), sshd.senha());
    esperar([&] { return fim.has_value(); }, 30000);
    if (fim && !fim->first && chave) {
        fim.reset();
        s->confiarNaChave(*chave, sshd.usuario(), sshd.senha());
        esperar([&] { return fim.has_value(); }, 30000);
    }
    if (!fim || !fim->first) {
        *erro = fim ? fim->second : QStringLiteral("sem resposta");
        return false;
    }
    return true;
}

TabelaCyber* novaTabela(const QStringList& colunas)
{
    auto* t = new TabelaCyber;
    t->setColumnCount(int(colunas.size()));
    t->setHorizontalHeaderLabels(colunas);
    for (int c = 0; c + 1 < colunas.size(); ++c)
        t->horizontalHeader()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    t->horizontalHeader()->setSectionResizeMode(int(colunas.size()) - 1, QHeaderView::Stretch);
    t->resize(1200, 700);
    t->show();
    return t;
}

// One run: the request, its continuation `aoResponder` (which returns the
// size read, for the check), and 300 ms more for the paints it caused.
struct Medida {
    double travaMs = 0;
    double totalMs = 0;
    qint64 tamanho = -1;
    double inicioDaTravaMs = 0; // since the request
    double continuacaoMs = -1;  // when the continuation began, since the request
    double trabalhoMs = 0;      // the GUI thread's longest run of work
    Uso usoNaTrava;
};

// `pedir` sends the request with `ctx` and calls `concluir` with the size
// read (-1 on failure) when its continuation is done.
using Pedir = std::function<void(const QObject* ctx, std::function<void(qint64)> concluir)>;

// When the running case's continuation began (ms since its request); set by
// the continuations through comecouContinuacao().
QElapsedTimer relogioDoPedido;
double continuacaoComecou = -1;
void comecouContinuacao()
{
    continuacaoComecou = relogioDoPedido.nsecsElapsed() / 1e6;
}

Medida rodarPedido(const Pedir& pedir)
{
    Vigia vigia;
    QObject ctx;
    bool pronto = false;
    Medida m;
    QElapsedTimer relogio;
    dormir(100);
    vigia.comecar();
    relogio.start();
    relogioDoPedido.start();
    continuacaoComecou = -1;
    pedir(&ctx, [&](qint64 tamanho) {
        m.tamanho = tamanho;
        pronto = true;
    });
    esperar([&] { return pronto; }, 300000);
    m.totalMs = relogio.nsecsElapsed() / 1e6;
    dormir(300);
    m.travaMs = vigia.parar();
    m.inicioDaTravaMs = vigia.inicioDaTrava();
    m.usoNaTrava = vigia.usoNaTrava();
    m.trabalhoMs = vigia.trabalhoMs();
    m.continuacaoMs = continuacaoComecou;
    return m;
}

Medida rodar(const QString& comando, const std::function<qint64(const Envelope&)>& aoResponder)
{
    return rodarPedido([&](const QObject* ctx, std::function<void(qint64)> concluir) {
        Sessao::instancia()->executar(
            comando, ctx,
            [&, concluir](Envelope e) {
                comecouContinuacao();
                concluir(e.ok ? aoResponder(e) : -1);
            },
            zuna::kSilencioPadraoMs, 300000);
    });
}

// Resident memory now, in KiB.
qint64 residenteKiB()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& l : f.readAll().split('\n'))
        if (l.startsWith("VmRSS:"))
            return l.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

bool cadaMedida = false; // --cada: one line per run

void relatar(const QString& nome, int repeticoes, qint64 esperado, const std::function<Medida()>& passo)
{
    passo(); // warm-up
    std::vector<double> travas, totais, trabalhos;
    Medida pior;
    bool incompleta = false;
    for (int i = 0; i < repeticoes; ++i) {
        const struct mallinfo2 mi = mallinfo2();
        if (cadaMedida)
            linha(QStringLiteral("  antes: heap %1 MiB (%2 MiB em uso, %3 MiB livres, %4 MiB no topo), mmap %5 MiB")
                      .arg(mi.arena >> 20)
                      .arg(mi.uordblks >> 20)
                      .arg(mi.fordblks >> 20)
                      .arg(mi.keepcost >> 20)
                      .arg(mi.hblkhd >> 20));
        const Medida m = passo();
        travas.push_back(m.travaMs);
        totais.push_back(m.totalMs);
        trabalhos.push_back(m.trabalhoMs);
        if (i == 0 || m.travaMs > pior.travaMs)
            pior = m;
        incompleta = incompleta || m.tamanho != esperado;
        if (cadaMedida)
            linha(QStringLiteral("  %1: trava %2 ms, início %3 ms, continuação %4 ms, processador %5 ms, %6 faltas")
                      .arg(i + 1)
                      .arg(m.travaMs, 0, 'f', 1)
                      .arg(m.inicioDaTravaMs, 0, 'f', 0)
                      .arg(m.continuacaoMs, 0, 'f', 0)
                      .arg(m.usoNaTrava.cpuMs, 0, 'f', 1)
                      .arg(m.usoNaTrava.faltas));
    }
    std::sort(travas.begin(), travas.end());
    std::sort(totais.begin(), totais.end());
    std::sort(trabalhos.begin(), trabalhos.end());
    linha(QStringLiteral(
              "%1 | maior trava do laço de eventos: mediana %2 ms, pior %3 ms (meta <= 50) | resposta em %4 ms "
              "| %5 repetições%6")
              .arg(nome.leftJustified(30))
              .arg(travas[travas.size() / 2], 0, 'f', 1)
              .arg(travas.back(), 0, 'f', 1)
              .arg(totais[totais.size() / 2], 0, 'f', 0)
              .arg(repeticoes)
              .arg(incompleta ? QStringLiteral(" | RESPOSTA INCOMPLETA") : QString()));
    // What the worst stall was: work on the GUI thread (its processor time
    // near the stall), page faults, or waiting (blocked or preempted).
    const Uso& u = pior.usoNaTrava;
    linha(QStringLiteral("%1 |   a pior: de %2 ms a %3 ms após o pedido (continuação em %4 ms) | fio da interface: "
                         "%5 ms de processador, %6 faltas de página, %7 esperas, %8 preempções")
              .arg(QString().leftJustified(30))
              .arg(pior.inicioDaTravaMs, 0, 'f', 0)
              .arg(pior.inicioDaTravaMs + pior.travaMs + 1, 0, 'f', 0)
              .arg(pior.continuacaoMs, 0, 'f', 0)
              .arg(u.cpuMs, 0, 'f', 1)
              .arg(u.faltas)
              .arg(u.voluntarias)
              .arg(u.involuntarias));
    linha(QStringLiteral(
              "%1 |   maior trecho de trabalho do fio da interface entre dois tiques: mediana %2 ms, pior %3 ms")
              .arg(QString().leftJustified(30))
              .arg(trabalhos[trabalhos.size() / 2], 0, 'f', 1)
              .arg(trabalhos.back(), 0, 'f', 1));
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QCommandLineParser opcoes;
    opcoes.setApplicationDescription(QStringLiteral("Travas do laço de eventos com respostas grandes"));
    opcoes.addHelpOption();
    opcoes.addOption({QStringLiteral("repeticoes"), QStringLiteral("Medidas de cada caso (5)."), QStringLiteral("r"),
                      QStringLiteral("5")});
    opcoes.addOption({QStringLiteral("cada"), QStringLiteral("Uma linha por medida.")});
    opcoes.process(app);
    cadaMedida = opcoes.isSet(QStringLiteral("cada"));
    const int repeticoes = qMax(1, opcoes.value(QStringLiteral("repeticoes")).toInt());
    zuna::Tema::instancia();

    QTemporaryDir pasta;
    zuna::chaves::definirArquivo(pasta.path() + QStringLiteral("/known_hosts"));
    ServidorSshd sshd(QStringLiteral("zuna_bench"));
    QString erro;
    if (!sshd.iniciar(&erro)) {
        linha(QStringLiteral("sshd | indisponível: %1").arg(erro));
        return 1;
    }
    if (!entrar(sshd, &erro)) {
        linha(QStringLiteral("sshd | não entrou: %1").arg(erro));
        return 1;
    }

    // 1. One 16 MiB reply; the continuation holds its text.
    const qint64 bytes = qint64(16) * 1024 * 1024;
    const QString grande = QStringLiteral("printf '{\"ok\":true,\"dados\":{\"texto\":\"'; head -c %1 /dev/zero | "
                                          "tr '\\000' a; printf '\"}}\\n'")
                               .arg(bytes);
    relatar(QStringLiteral("resposta de 16 MiB"), repeticoes, bytes,
            [&] { return rodar(grande, [](const Envelope& e) { return e.texto(QStringLiteral("texto")).size(); }); });

    // The same reply read as a module reads a long reply: the text taken
    // from the document on a pool thread, the continuation only holding it.
    relatar(QStringLiteral("resposta de 16 MiB (em 2º plano)"), repeticoes, bytes, [&] {
        return rodarPedido([&](const QObject* ctx, std::function<void(qint64)> concluir) {
            zuna::dominio::pedirLeituraEmSegundoPlano<QString>(
                grande, ctx,
                [](const QJsonObject& dados, QString& texto) {
                    texto = dados.value(QLatin1String("texto")).toString();
                    return true;
                },
                [concluir](bool ok, const QString& texto, const QString&) {
                    comecouContinuacao();
                    concluir(ok ? texto.size() : -1);
                },
                QString(), zuna::kSilencioPadraoMs);
        });
    });

    // After the large replies the C library keeps their freed heap (the
    // transport's thresholds). What giving it back would cost: malloc_trim(0)
    // on a pool thread while the GUI thread runs, its time, the GUI's stall,
    // and the resident memory before and after.
    if (cadaMedida) {
        // The transport gives the heap back by itself after 10 s without a
        // large reply.
        const qint64 logoApos = residenteKiB();
        Vigia ocioso;
        ocioso.comecar();
        dormir(12000);
        const double travaOciosa = ocioso.parar();
        linha(QStringLiteral("12 s sem respostas grandes | residente %1 -> %2 MiB | maior trava %3 ms")
                  .arg(logoApos / 1024.0, 0, 'f', 1)
                  .arg(residenteKiB() / 1024.0, 0, 'f', 1)
                  .arg(travaOciosa, 0, 'f', 1));
        const qint64 antes = residenteKiB();
        Vigia vigia;
        std::atomic<qint64> duracao{-1};
        vigia.comecar();
        QThreadPool::globalInstance()->start([&duracao] {
            QElapsedTimer t;
            t.start();
            malloc_trim(0);
            duracao = t.nsecsElapsed() / 1000;
        });
        esperar([&] { return duracao >= 0; }, 30000);
        dormir(100);
        const double trava = vigia.parar();
        linha(QStringLiteral("devolver o heap livre | malloc_trim(0) em %1 ms | trava %2 ms | residente %3 -> %4 MiB")
                  .arg(duracao / 1000.0, 0, 'f', 1)
                  .arg(trava, 0, 'f', 1)
                  .arg(antes / 1024.0, 0, 'f', 1)
                  .arg(residenteKiB() / 1024.0, 0, 'f', 1));
    }

    // 2. A process table of 2000 processes, filled as the process tab does.
    namespace rec = zuna::dominio::recursos;
    const QString processos = QStringLiteral(
        "awk 'BEGIN { printf \"{\\\"ok\\\":true,\\\"dados\\\":{\\\"processos\\\":[\"; for (i = 1; i <= 2000; i++) "
        "printf "
        "\"%s{\\\"pid\\\":%d,\\\"ppid\\\":1,\\\"usuario\\\":\\\"root\\\",\\\"estado\\\":\\\"S\\\",\\\"tty\\\":\\\"?"
        "\\\","
        "\\\"comando\\\":\\\"processo%d\\\",\\\"args\\\":\\\"/usr/sbin/processo%d --opcao %d\\\",\\\"cpu\\\":%d.%d,"
        "\\\"mem\\\":%d.%d,\\\"rss\\\":%d,\\\"vsz\\\":%d,\\\"tempo\\\":%d,\\\"nice\\\":0}\", (i > 1 ? \",\" : \"\"), "
        "i + 100, i, i, i, i % 100, i % 10, i % 50, i % 10, i * 4096, i * 8192, i; print \"]}}\" }'");
    TabelaCyber* tabelaProcessos =
        novaTabela({QStringLiteral("PID"), QStringLiteral("USUÁRIO"), QStringLiteral("CPU%"), QStringLiteral("MEM%"),
                    QStringLiteral("RSS"), QStringLiteral("COMANDO")});
    relatar(QStringLiteral("tabela de 2000 processos"), repeticoes, 2000, [&] {
        return rodarPedido([&](const QObject* ctx, std::function<void(qint64)> concluir) {
            // As the resources module reads the list: off the GUI thread.
            zuna::dominio::pedirLeituraEmSegundoPlano<rec::ListaProcessos>(
                processos, ctx,
                [](const QJsonObject& dados, rec::ListaProcessos& lista) {
                    lista = rec::ListaProcessos::doJson(dados);
                    return lista.valido;
                },
                [&, concluir](bool ok, const rec::ListaProcessos& lista, const QString&) {
                    comecouContinuacao();
                    if (!ok) {
                        concluir(-1);
                        return;
                    }
                    // As the process tab fills its table.
                    QList<LinhaDaTabela> linhas;
                    linhas.reserve(lista.processos.size());
                    for (const rec::Processo& p : lista.processos) {
                        LinhaDaTabela l;
                        l.textos = {QString::number(p.pid),
                                    p.usuario,
                                    QString::number(p.cpuPct, 'f', 1),
                                    QString::number(p.memPct, 'f', 1),
                                    zuna::dominio::formatarBytes(p.rssBytes),
                                    p.args.isEmpty() ? p.comando : p.args};
                        linhas.append(l);
                    }
                    tabelaProcessos->preencherEmLote(std::move(linhas));
                    concluir(qint64(tabelaProcessos->rowCount()));
                });
        });
    });

    // 3. 100 000 log lines: all counted, the newest 5000 read and shown.
    namespace lg = zuna::dominio::logs;
    const QString logs = QStringLiteral(
        "awk 'BEGIN { printf \"{\\\"ok\\\":true,\\\"dados\\\":{\\\"entries\\\":[\"; for (i = 0; i < 100000; i++) "
        "printf \"%s{\\\"ts\\\":\\\"Dec 13 12:%02d:%02d\\\",\\\"topic\\\":\\\"sshd\\\",\\\"severity\\\":\\\"%s\\\","
        "\\\"msg\\\":\\\"Accepted publickey for admin from 10.0.0.%d port %d ssh2\\\",\\\"source\\\":\\\"auth\\\"}\", "
        "(i > 0 ? \",\" : \"\"), i / 60 % 60, i % 60, (i % 7 == 0 ? \"err\" : \"info\"), i % 250, 40000 + i; "
        "print \"]}}\" }'");
    TabelaCyber* tabelaLogs = novaTabela({QStringLiteral("QUANDO"), QStringLiteral("ORIGEM"), QStringLiteral("ASSUNTO"),
                                          QStringLiteral("GRAVIDADE"), QStringLiteral("MENSAGEM")});
    relatar(QStringLiteral("100 000 linhas de log"), repeticoes, 100000, [&] {
        return rodarPedido([&](const QObject* ctx, std::function<void(qint64)> concluir) {
            constexpr qsizetype kMaximo = 5000;
            // As the logs module reads a saved copy: off the GUI thread.
            zuna::dominio::pedirLeituraEmSegundoPlano<lg::Linhas>(
                logs, ctx,
                [](const QJsonObject& dados, lg::Linhas& lidas) {
                    lidas = lg::lerLinhas(dados.value(QLatin1String("entries")).toArray(), kMaximo);
                    return true;
                },
                [&, concluir](bool ok, const lg::Linhas& lidas, const QString&) {
                    comecouContinuacao();
                    if (!ok) {
                        concluir(-1);
                        return;
                    }
                    const QList<lg::Entrada>& entradas = lidas.entradas;
                    QList<LinhaDaTabela> linhas;
                    linhas.reserve(entradas.size());
                    for (const lg::Entrada& en : entradas) {
                        LinhaDaTabela l;
                        l.textos = {en.quando, en.fonte, en.assunto, en.gravidade, en.mensagem};
                        const int nivel = lg::nivelDaGravidade(en.gravidade);
                        if (nivel == 1) {
                            l.definirTom(3, Rotulo::Atencao);
                        } else if (nivel == 2) {
                            l.definirTom(3, Rotulo::Perigo);
                            l.definirTom(4, Rotulo::Perigo);
                        }
                        linhas.append(l);
                    }
                    tabelaLogs->preencherEmLote(linhas, int(kMaximo), TabelaCyber::Manter::Ultimas);
                    tabelaLogs->scrollToBottom();
                    concluir(lidas.total);
                });
        });
    });

    delete tabelaProcessos;
    delete tabelaLogs;
    Sessao::instancia()->encerrar();
    return 0;
}
