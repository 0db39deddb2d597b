// Scratch: stage timings of one large reply.
#include "ServidorSshd.h"
#include "core/ChavesConhecidas.h"
#include "core/Envelope.h"
#include "core/Trabalhador.h"
#include "core/TransporteSsh.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const qint64 bytes = 16 * 1024 * 1024;
    QTemporaryDir pasta;
    zuna::chaves::definirArquivo(pasta.path() + "/kh");
    ServidorSshd sshd(QStringLiteral("zuna_bench"));
    QString motivo;
    if (!sshd.iniciar(&motivo)) { std::printf("sshd: %s\n", qPrintable(motivo)); return 1; }
    zuna::TransporteSsh t;
    QString erro;
    if (!t.conectar("127.0.0.1", sshd.porta(), sshd.usuario(), sshd.senha(), &erro)) {
        zuna::chaves::gravar(t.chaveApresentada(), &erro);
        if (!t.conectar("127.0.0.1", sshd.porta(), sshd.usuario(), sshd.senha(), &erro)) { std::printf("%s\n", qPrintable(erro)); return 1; }
    }
    std::printf("%s\n", qPrintable(sshd.registro().right(3000)));
    const QString grande = QStringLiteral("printf '{\"ok\":true,\"dados\":{\"texto\":\"'; head -c %1 /dev/zero | "
                                         "tr '\\000' a; printf '\"}}\\n'").arg(bytes);
    const QString local = QStringLiteral("head -c %1 /dev/zero | tr '\\000' a >/tmp/zuna-etapas.txt").arg(bytes);
    t.executar(local);
    for (int i = 0; i < 4; ++i) {
        QElapsedTimer c; c.start();
        zuna::Resultado r = t.executar(i % 2 ? grande : QStringLiteral("cat /tmp/zuna-etapas.txt"));
        const double tt = c.nsecsElapsed() / 1e6; c.restart();
        zuna::Envelope e = zuna::Trabalhador::envelopeDe(r);
        const double te = c.nsecsElapsed() / 1e6; c.restart();
        const qsizetype n = e.texto("texto").size();
        const double tx = c.nsecsElapsed() / 1e6;
        std::printf("%s transporte %.0f ms (%.1f MiB/s) envelope %.0f ms texto %.0f ms  [%lld %lld]\n", i % 2 ? "json" : "cat ", tt, 16 / (tt / 1000), te, tx,
                    (long long)r.saida.size(), (long long)n);
    }
    return 0;
}
