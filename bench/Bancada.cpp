// Measures, against sshd on loopback and against the simulated appliance:
//   - 1000 sequential requests through zuna::Sessao (requests per second);
//   - one 16 MiB reply through zuna::Sessao (MiB/s), up to the moment the
//     continuation receives the envelope, and up to the moment the caller has
//     also read the text out of it;
// and the same work done by OpenSSH's client over one multiplexed connection
// (ControlMaster), one line per figure. The large reply is measured several
// times, the two clients taking turns, and the median is shown.
//
//   zuna-bancada [--pedidos N] [--mib M] [--repeticoes R]   (as root: it starts its own sshd)
#include "ServidorSshd.h"
#include "apoio/EquipamentoSimulado.h"

#include "core/ChavesConhecidas.h"
#include "core/Comando.h"
#include "core/Sessao.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

using zuna::ChaveDoEquipamento;
using zuna::Envelope;
using zuna::Sessao;

namespace {

struct Alvo {
    QString nome;
    quint16 porta = 0;
    QString usuario;
    QString senha;
    QString comandoCurto;    // answers a small JSON object
    QString comandoGrande;   // answers one JSON object of about `bytes`
};

void linha(const QString& texto)
{
    std::printf("%s\n", qPrintable(texto));
    std::fflush(stdout);
}

// Waits for a signal-driven condition with a bound, sleeping between events
// (processEvents with a time limit never sleeps: it would take a core from
// the worker on a loaded machine).
bool esperar(const std::function<bool()>& pronto, int ms)
{
    QElapsedTimer relogio;
    relogio.start();
    QTimer despertador;
    despertador.start(50);
    while (!pronto() && relogio.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return pronto();
}

bool entrar(const Alvo& a, QString* erro)
{
    Sessao* s = Sessao::instancia();
    std::optional<ChaveDoEquipamento> chave;
    std::optional<std::pair<bool, QString>> fim;
    QObject ctx;
    QObject::connect(s, &Sessao::chaveNaoConfirmada, &ctx, [&](const ChaveDoEquipamento& c) { chave = c; });
    QObject::connect(s, &Sessao::conexaoConcluida, &ctx, [&](bool ok, const QString& m) { fim = {ok, m}; });
    s->conectar(QStringLiteral("127.0.0.1"), a.porta, a.usuario, a.senha);
    if (!esperar([&] { return fim.has_value(); }, 20000))
        return false;
    if (!fim->first && chave) { // first time: trust the key, as the user would
        fim.reset();
        s->confiarNaChave(*chave, a.usuario, a.senha);
        esperar([&] { return fim.has_value(); }, 20000);
    }
    if (!fim || !fim->first) {
        *erro = fim ? fim->second : QStringLiteral("sem resposta");
        return false;
    }
    return true;
}

// Seconds for `n` sequential requests through the session.
double pedidosPelaSessao(const QString& comando, int n, int* falhas)
{
    Sessao* s = Sessao::instancia();
    QObject ctx;
    int feitos = 0;
    *falhas = 0;
    std::function<void()> proximo = [&] {
        s->executar(comando, &ctx, [&](Envelope e) {
            if (!e.ok)
                ++*falhas;
            if (++feitos < n)
                proximo();
        });
    };
    QElapsedTimer relogio;
    relogio.start();
    proximo();
    esperar([&] { return feitos >= n; }, 600000);
    return relogio.nsecsElapsed() / 1e9;
}

struct TempoGrande {
    double entrega = 0; // seconds until the continuation received the envelope
    double leitura = 0; // seconds until it had also read the text out of it
};

TempoGrande grandePelaSessao(const QString& comando, qint64* tamanho)
{
    Sessao* s = Sessao::instancia();
    QObject ctx;
    bool pronto = false;
    TempoGrande t;
    QElapsedTimer relogio;
    relogio.start();
    s->executar(comando, &ctx, [&](Envelope e) {
        t.entrega = relogio.nsecsElapsed() / 1e9;
        *tamanho = e.ok ? e.texto(QStringLiteral("texto")).size() : -1;
        t.leitura = relogio.nsecsElapsed() / 1e9;
        pronto = true;
    });
    esperar([&] { return pronto; }, 120000);
    return t;
}

double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// OpenSSH's client over one master connection.
class ClienteOpenSsh {
public:
    ClienteOpenSsh(const Alvo& a, const QString& conhecidos, const QString& pasta)
        : alvo(a)
    {
        base = {QStringLiteral("-e"), QStringLiteral("ssh"), QStringLiteral("-o"), QStringLiteral("ControlMaster=auto"),
                QStringLiteral("-o"), QStringLiteral("ControlPath=%1/cm-%%r-%%p").arg(pasta),
                QStringLiteral("-o"), QStringLiteral("ControlPersist=300"), QStringLiteral("-o"),
                QStringLiteral("UserKnownHostsFile=%1").arg(conhecidos), QStringLiteral("-o"),
                QStringLiteral("StrictHostKeyChecking=yes"), QStringLiteral("-o"),
                QStringLiteral("PubkeyAuthentication=no"), QStringLiteral("-o"),
                QStringLiteral("PreferredAuthentications=password"), QStringLiteral("-p"), QString::number(a.porta),
                QStringLiteral("%1@127.0.0.1").arg(a.usuario)};
    }
    ~ClienteOpenSsh()
    {
        QStringList args = base;
        args.insert(args.size() - 1, QStringLiteral("-O"));
        args.insert(args.size() - 1, QStringLiteral("exit"));
        QProcess p;
        configurar(p);
        p.start(QStringLiteral("sshpass"), args);
        p.waitForFinished(5000);
    }
    // Runs one command; returns the number of bytes of its output (-1 on failure).
    qint64 rodar(const QString& comando)
    {
        QProcess p;
        configurar(p);
        p.start(QStringLiteral("sshpass"), base + QStringList{comando});
        if (!p.waitForStarted(5000))
            return -1;
        p.closeWriteChannel();
        qint64 total = 0;
        while (p.state() != QProcess::NotRunning || p.bytesAvailable() > 0) {
            p.waitForReadyRead(100);
            total += p.readAllStandardOutput().size();
        }
        total += p.readAllStandardOutput().size();
        return p.exitCode() == 0 ? total : -1;
    }

private:
    void configurar(QProcess& p)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("SSHPASS"), alvo.senha);
        p.setProcessEnvironment(env);
        p.setStandardErrorFile(QProcess::nullDevice());
    }
    Alvo alvo;
    QStringList base;
};

void medir(const Alvo& a, const QString& conhecidos, const QString& pasta, int pedidos, int mib, int repeticoes)
{
    QString erro;
    if (!entrar(a, &erro)) {
        linha(QStringLiteral("%1: não entrou: %2").arg(a.nome, erro));
        return;
    }
    int falhas = 0;
    pedidosPelaSessao(a.comandoCurto, 20, &falhas); // warm-up
    const double tZuna = pedidosPelaSessao(a.comandoCurto, pedidos, &falhas);
    linha(QStringLiteral("%1 | zuna::Sessao | %2 pedidos em sequência | %3 pedidos/s | %4 ms por pedido | falhas %5")
              .arg(a.nome).arg(pedidos).arg(pedidos / tZuna, 0, 'f', 1).arg(tZuna * 1000 / pedidos, 0, 'f', 3)
              .arg(falhas));

    std::optional<ClienteOpenSsh> ssh;
    if (QStandardPaths::findExecutable(QStringLiteral("sshpass")).isEmpty()) {
        linha(QStringLiteral("%1 | OpenSSH | sshpass não está instalado; comparação pulada").arg(a.nome));
    } else {
        ssh.emplace(a, conhecidos, pasta);
        if (ssh->rodar(a.comandoCurto) < 0) {
            linha(QStringLiteral("%1 | OpenSSH | o cliente não conectou; comparação pulada").arg(a.nome));
            ssh.reset();
        }
    }
    double tSsh = 0;
    if (ssh) {
        int falhasSsh = 0;
        QElapsedTimer relogio;
        relogio.start();
        for (int i = 0; i < pedidos; ++i)
            falhasSsh += ssh->rodar(a.comandoCurto) < 0;
        tSsh = relogio.nsecsElapsed() / 1e9;
        linha(QStringLiteral("%1 | OpenSSH ControlMaster | %2 pedidos em sequência | %3 pedidos/s | %4 ms por pedido "
                             "| falhas %5")
                  .arg(a.nome).arg(pedidos).arg(pedidos / tSsh, 0, 'f', 1).arg(tSsh * 1000 / pedidos, 0, 'f', 3)
                  .arg(falhasSsh));
    }

    // The large reply: one warm-up each, then the two clients take turns.
    const qint64 esperado = qint64(mib) * 1024 * 1024;
    qint64 tamanho = 0;
    bool incompletoZuna = false, incompletoSsh = false;
    grandePelaSessao(a.comandoGrande, &tamanho);
    if (ssh)
        ssh->rodar(a.comandoGrande);
    std::vector<double> entregas, leituras, grandesSsh;
    for (int i = 0; i < repeticoes; ++i) {
        const TempoGrande t = grandePelaSessao(a.comandoGrande, &tamanho);
        incompletoZuna = incompletoZuna || tamanho < esperado - 200;
        entregas.push_back(t.entrega);
        leituras.push_back(t.leitura);
        if (ssh) {
            QElapsedTimer relogio;
            relogio.start();
            incompletoSsh = incompletoSsh || ssh->rodar(a.comandoGrande) < esperado;
            grandesSsh.push_back(relogio.nsecsElapsed() / 1e9);
        }
    }
    const QString incompleta = QStringLiteral(" | RESPOSTA INCOMPLETA");
    const double entrega = mediana(entregas), leitura = mediana(leituras);
    linha(QStringLiteral("%1 | zuna::Sessao | resposta de %2 MiB | %3 MiB/s até a continuação | %4 MiB/s com a "
                         "leitura do texto | mediana de %5%6")
              .arg(a.nome).arg(mib).arg(mib / entrega, 0, 'f', 1).arg(mib / leitura, 0, 'f', 1).arg(repeticoes)
              .arg(incompletoZuna ? incompleta : QString()));
    if (!ssh)
        return;
    const double grandeSsh = mediana(grandesSsh);
    linha(QStringLiteral("%1 | OpenSSH ControlMaster | resposta de %2 MiB | %3 MiB/s | mediana de %4%5")
              .arg(a.nome).arg(mib).arg(mib / grandeSsh, 0, 'f', 1).arg(repeticoes)
              .arg(incompletoSsh ? incompleta : QString()));
    linha(QStringLiteral("%1 | razão | tempo por pedido zuna/OpenSSH %2 (meta <= 1.5) | vazão zuna/OpenSSH %3 "
                         "(meta >= 0.8) | com a leitura do texto %4")
              .arg(a.nome).arg(tZuna / tSsh, 0, 'f', 2).arg(grandeSsh / entrega, 0, 'f', 2)
              .arg(grandeSsh / leitura, 0, 'f', 2));
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser opcoes;
    opcoes.setApplicationDescription(QStringLiteral("Bancada de medidas do núcleo do Zuna"));
    opcoes.addHelpOption();
    opcoes.addOption({QStringLiteral("pedidos"), QStringLiteral("Pedidos em sequência (1000)."), QStringLiteral("n"),
                      QStringLiteral("1000")});
    opcoes.addOption({QStringLiteral("mib"), QStringLiteral("Tamanho da resposta grande em MiB (16)."),
                      QStringLiteral("m"), QStringLiteral("16")});
    opcoes.addOption({QStringLiteral("repeticoes"),
                      QStringLiteral("Medidas da resposta grande; vale a mediana (5)."), QStringLiteral("r"),
                      QStringLiteral("5")});
    opcoes.process(app);
    const int pedidos = qMax(1, opcoes.value(QStringLiteral("pedidos")).toInt());
    const int mib = qMax(1, opcoes.value(QStringLiteral("mib")).toInt());
    const int repeticoes = qMax(1, opcoes.value(QStringLiteral("repeticoes")).toInt());
    const qint64 bytes = qint64(mib) * 1024 * 1024;

    QTemporaryDir pasta;
    const QString conhecidos = pasta.path() + QStringLiteral("/known_hosts");
    zuna::chaves::definirArquivo(conhecidos);
    const QString respostaCurta = QStringLiteral("echo '{\"ok\":true,\"dados\":{\"n\":1}}'");

    ServidorSshd sshd(QStringLiteral("zuna_bench"));
    QString motivo;
    if (sshd.iniciar(&motivo)) {
        Alvo a;
        a.nome = QStringLiteral("sshd");
        a.porta = quint16(sshd.porta());
        a.usuario = sshd.usuario();
        a.senha = sshd.senha();
        a.comandoCurto = respostaCurta;
        a.comandoGrande = QStringLiteral("printf '{\"ok\":true,\"dados\":{\"texto\":\"'; head -c %1 /dev/zero | "
                                         "tr '\\000' a; printf '\"}}\\n'")
                              .arg(bytes);
        medir(a, conhecidos, pasta.path(), pedidos, mib, repeticoes);
    } else {
        linha(QStringLiteral("sshd | indisponível: %1").arg(motivo));
    }

    zuna::teste::EquipamentoSimulado eq;
    const QString senha = eq.acrescentarConta(QStringLiteral("admin"));
    if (eq.iniciar()) {
        Alvo a;
        a.nome = QStringLiteral("simulador");
        a.porta = eq.porta();
        a.usuario = QStringLiteral("admin");
        a.senha = senha;
        a.comandoCurto = respostaCurta;
        a.comandoGrande = zuna::comando::montar(QStringLiteral("/opt/zuna/bin/TesteDeTransporte"),
                                                QStringLiteral("grande"), QStringLiteral("{\"bytes\":%1}").arg(bytes));
        medir(a, conhecidos, pasta.path(), pedidos, mib, repeticoes);
    } else {
        linha(QStringLiteral("simulador | não iniciou: %1").arg(eq.erro()));
    }
    Sessao::instancia()->encerrar();
    return 0;
}
