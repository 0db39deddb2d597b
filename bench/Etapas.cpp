// Where the time of one large reply goes, against sshd on loopback, with the
// worker's own steps run in sequence on one thread:
//   - the transport reading the reply (TransporteSsh::executarBruto), with
//     the processor time the thread spent in it: what is left of the wall
//     time went waiting for the appliance;
//   - the envelope parsed from its bytes (Trabalhador::envelopeDe);
//   - the caller reading the text out of the envelope.
// Each step is measured several times and the median is shown.
//
//   zuna-etapas [--mib M] [--repeticoes R]     (as root: it starts its own sshd)
#include "ServidorSshd.h"

#include "core/ChavesConhecidas.h"
#include "core/Envelope.h"
#include "core/Trabalhador.h"
#include "core/TransporteSsh.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

#include <sys/resource.h>

namespace {

// CPU time this thread has used, in milliseconds.
double cpuDaThread()
{
    rusage u{};
    getrusage(RUSAGE_THREAD, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser opcoes;
    opcoes.setApplicationDescription(QStringLiteral("Etapas de uma resposta grande no núcleo do Zuna"));
    opcoes.addHelpOption();
    opcoes.addOption({QStringLiteral("mib"), QStringLiteral("Tamanho da resposta em MiB (16)."), QStringLiteral("m"),
                      QStringLiteral("16")});
    opcoes.addOption({QStringLiteral("repeticoes"), QStringLiteral("Medidas; vale a mediana (5)."),
                      QStringLiteral("r"), QStringLiteral("5")});
    opcoes.process(app);
    const int mib = qMax(1, opcoes.value(QStringLiteral("mib")).toInt());
    const int repeticoes = qMax(1, opcoes.value(QStringLiteral("repeticoes")).toInt());
    const qint64 bytes = qint64(mib) * 1024 * 1024;

    QTemporaryDir pasta;
    zuna::chaves::definirArquivo(pasta.path() + QStringLiteral("/known_hosts"));
    ServidorSshd sshd(QStringLiteral("zuna_bench"));
    QString erro;
    if (!sshd.iniciar(&erro)) {
        std::printf("sshd | indisponível: %s\n", qPrintable(erro));
        return 1;
    }
    zuna::TransporteSsh t;
    const auto conectar = [&] {
        return t.conectar(QStringLiteral("127.0.0.1"), sshd.porta(), sshd.usuario(), sshd.senha(), &erro);
    };
    if (!conectar() && !(zuna::chaves::gravar(t.chaveApresentada(), &erro) && conectar())) {
        std::printf("sshd | não entrou: %s\n", qPrintable(erro));
        return 1;
    }

    const QString comando = QStringLiteral("printf '{\"ok\":true,\"dados\":{\"texto\":\"'; head -c %1 /dev/zero | "
                                           "tr '\\000' a; printf '\"}}\\n'")
                                .arg(bytes);
    std::vector<double> transporte, cpu, envelope, texto;
    bool incompleta = false;
    for (int i = 0; i <= repeticoes; ++i) { // the first run only warms up
        QElapsedTimer relogio;
        relogio.start();
        const double cpuAntes = cpuDaThread();
        const zuna::ResultadoBruto r = t.executarBruto(comando);
        const double tTransporte = relogio.nsecsElapsed() / 1e6;
        const double cpuTransporte = cpuDaThread() - cpuAntes;
        relogio.restart();
        const zuna::Envelope e = zuna::Trabalhador::envelopeDe(r);
        const double tEnvelope = relogio.nsecsElapsed() / 1e6;
        relogio.restart();
        const qsizetype tamanho = e.texto(QStringLiteral("texto")).size();
        const double tTexto = relogio.nsecsElapsed() / 1e6;
        incompleta = incompleta || tamanho != bytes;
        if (i > 0) {
            transporte.push_back(tTransporte);
            cpu.push_back(cpuTransporte);
            envelope.push_back(tEnvelope);
            texto.push_back(tTexto);
        }
    }
    const double tTransporte = mediana(transporte);
    std::printf("sshd | resposta de %d MiB | transporte %.0f ms (%.1f MiB/s, CPU %.0f ms) | envelope %.0f ms "
                "| leitura do texto %.0f ms | mediana de %d%s\n",
                mib, tTransporte, mib / (tTransporte / 1000), mediana(cpu), mediana(envelope), mediana(texto),
                repeticoes, incompleta ? " | RESPOSTA INCOMPLETA" : "");
    return incompleta ? 1 : 0;
}
