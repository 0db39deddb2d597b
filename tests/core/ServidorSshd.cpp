#include "ServidorSshd.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTcpServer>
#include <QThread>

#include <csignal>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

bool rodarUmaVez(const QString& programa, const QStringList& argumentos, const QByteArray& entrada,
                 QByteArray* saida)
{
    QProcess p;
    p.start(programa, argumentos);
    if (!p.waitForStarted(5000))
        return false;
    if (!entrada.isEmpty())
        p.write(entrada);
    p.closeWriteChannel();
    if (!p.waitForFinished(20000))
        return false;
    if (saida)
        *saida = p.readAllStandardOutput();
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool rodar(const QString& programa, const QStringList& argumentos, const QByteArray& entrada = {},
           QByteArray* saida = nullptr)
{
    return rodarUmaVez(programa, argumentos, entrada, saida);
}

// useradd, chpasswd and usermod fail when another process holds the account
// files' lock (tests run in parallel): try again for a while.
bool rodarComTrava(const QString& programa, const QStringList& argumentos, const QByteArray& entrada = {})
{
    for (int i = 0; i < 50; ++i) {
        if (rodarUmaVez(programa, argumentos, entrada, nullptr))
            return true;
        QThread::msleep(100);
    }
    return false;
}

QString senhaAleatoria()
{
    static const char alfabeto[] = "abcdefghijkmnopqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    QString s;
    for (int i = 0; i < 24; ++i)
        s += QLatin1Char(alfabeto[QRandomGenerator::system()->bounded(int(sizeof alfabeto) - 1)]);
    return s;
}

int portaLivre()
{
    QTcpServer s;
    if (!s.listen(QHostAddress(QStringLiteral("127.0.0.1")), 0))
        return 0;
    return s.serverPort();
}

} // namespace

ServidorSshd::ServidorSshd(const QString& conta_)
    : conta(conta_)
{
}

ServidorSshd::~ServidorSshd()
{
    parar();
    if (!senhaAtual.isEmpty()) // lock the account again: no password outlives the run
        rodarComTrava(QStringLiteral("usermod"), {QStringLiteral("-p"), QStringLiteral("!"), conta});
    if (trava >= 0)
        ::close(trava); // releases the flock
}

bool ServidorSshd::travarConta(QString* motivo)
{
    if (trava >= 0)
        return true;
    const QByteArray caminho = QFile::encodeName(QDir::tempPath() + QStringLiteral("/zuna-sshd-%1.trava").arg(conta));
    const int fd = ::open(caminho.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        *motivo = QStringLiteral("não consegui abrir %1").arg(QFile::decodeName(caminho));
        return false;
    }
    // The kernel drops the lock when its holder ends, also on a crash.
    QElapsedTimer espera;
    espera.start();
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (espera.elapsed() > 240000) {
            ::close(fd);
            *motivo = QStringLiteral("a conta %1 continua em uso por outro teste").arg(conta);
            return false;
        }
        QThread::msleep(200);
    }
    trava = fd;
    return true;
}

bool ServidorSshd::obrigatorio()
{
    return qEnvironmentVariable("CI") == QLatin1String("true");
}

QString ServidorSshd::gerarChave(const QString& pasta, const QString& nome, const QString& tipo)
{
    const QString caminho = pasta + QLatin1Char('/') + nome;
    QFile::remove(caminho);
    QFile::remove(caminho + QStringLiteral(".pub"));
    if (!rodar(QStringLiteral("ssh-keygen"), {QStringLiteral("-q"), QStringLiteral("-t"), tipo, QStringLiteral("-N"),
                                               QString(), QStringLiteral("-f"), caminho}))
        return {};
    return caminho + QStringLiteral(".pub");
}

QString ServidorSshd::impressaoDoArquivo(const QString& arquivoPub)
{
    QByteArray saida;
    if (!rodar(QStringLiteral("ssh-keygen"), {QStringLiteral("-l"), QStringLiteral("-E"), QStringLiteral("sha256"),
                                               QStringLiteral("-f"), arquivoPub},
               {}, &saida))
        return {};
    const QList<QByteArray> partes = saida.split(' ');
    return partes.size() > 1 ? QString::fromLatin1(partes.at(1)) : QString();
}

QString ServidorSshd::chavePublica() const
{
    return pasta() + QStringLiteral("/chave%1.pub").arg(geracao);
}

bool ServidorSshd::prepararConta(QString* motivo)
{
    if (::geteuid() != 0) {
        *motivo = QStringLiteral("precisa rodar como root");
        return false;
    }
    const QString sshd = QStringLiteral("/usr/sbin/sshd");
    if (!QFile::exists(sshd) || QStandardPaths::findExecutable(QStringLiteral("ssh-keygen")).isEmpty()) {
        *motivo = QStringLiteral("openssh-server não está instalado");
        return false;
    }
    if (!travarConta(motivo))
        return false;
    QByteArray ignorada;
    if (!rodar(QStringLiteral("id"), {conta}, {}, &ignorada)
        && !rodarComTrava(QStringLiteral("useradd"), {QStringLiteral("-m"), QStringLiteral("-s"), QStringLiteral("/bin/sh"),
                                               conta})) {
        *motivo = QStringLiteral("não consegui criar a conta %1").arg(conta);
        return false;
    }
    senhaAtual = senhaAleatoria();
    if (!rodarComTrava(QStringLiteral("chpasswd"), {}, (conta + QLatin1Char(':') + senhaAtual + QLatin1Char('\n')).toUtf8())) {
        *motivo = QStringLiteral("não consegui definir a senha de %1").arg(conta);
        senhaAtual.clear();
        return false;
    }
    QDir().mkpath(QStringLiteral("/run/sshd"));
    return true;
}

bool ServidorSshd::iniciar(QString* motivo)
{
    if (processo)
        return true;
    if (!prepararConta(motivo))
        return false;
    dir = std::make_unique<QTemporaryDir>();
    if (!dir->isValid()) {
        *motivo = QStringLiteral("sem pasta temporária");
        return false;
    }
    QFile::setPermissions(dir->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    geracao = 1;
    if (gerarChave(dir->path(), QStringLiteral("chave1"), QStringLiteral("ed25519")).isEmpty()) {
        *motivo = QStringLiteral("ssh-keygen falhou");
        return false;
    }
    return subir(motivo);
}

bool ServidorSshd::trocarChave(QString* motivo)
{
    parar();
    ++geracao;
    if (gerarChave(pasta(), QStringLiteral("chave%1").arg(geracao), QStringLiteral("ed25519")).isEmpty()) {
        *motivo = QStringLiteral("ssh-keygen falhou");
        return false;
    }
    return subir(motivo);
}

bool ServidorSshd::subir(QString* motivo)
{
    if (!avisoDeManutencao.isEmpty()) {
        QFile aviso(pasta() + QStringLiteral("/nologin"));
        if (!aviso.open(QIODevice::WriteOnly | QIODevice::Truncate) || aviso.write(avisoDeManutencao) < 0) {
            *motivo = QStringLiteral("não consegui escrever o aviso de manutenção");
            return false;
        }
    }
    for (int tentativa = 0; tentativa < 5; ++tentativa) {
        portaAtual = portaLivre();
        const QString cfg = pasta() + QStringLiteral("/sshd_config");
        QFile f(cfg);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            *motivo = QStringLiteral("não consegui escrever a configuração");
            return false;
        }
        const QString chave = pasta() + QStringLiteral("/chave%1").arg(geracao);
        if (!linhasExtras.isEmpty())
            f.write((linhasExtras + QLatin1Char('\n')).toUtf8());
        f.write(QStringLiteral("Port %1\nListenAddress 127.0.0.1\nHostKey %2\nPidFile %3/sshd.pid\n"
                               "UsePAM no\nPasswordAuthentication yes\nKbdInteractiveAuthentication no\n"
                               "PubkeyAuthentication no\nPermitRootLogin no\nAllowUsers %4\nStrictModes no\n"
                               "AuthorizedKeysFile none\nLogLevel VERBOSE\nMaxStartups 200\nMaxSessions 200\n"
                               "PrintMotd no\nPrintLastLog no\nUseDNS no\nSubsystem sftp internal-sftp\n")
                    .arg(QString::number(portaAtual), chave, pasta(), conta)
                    .toUtf8());
        f.close();
        // The port was free a moment ago, but any other process may take it
        // before sshd binds it: only sshd's own "listening" line in its log
        // (written after listen()) says the port is this server's. A probe
        // connection would also reach whoever took the port, and the test
        // would then log in to the wrong server.
        const qint64 inicioDoRegistro = QFileInfo(arquivoDoRegistro()).size();
        const QByteArray ouvindo = QStringLiteral("Server listening on 127.0.0.1 port %1.").arg(portaAtual).toLatin1();
        processo = std::make_unique<QProcess>();
        // The server goes with the test process, even when that one aborts.
        processo->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
        processo->setStandardOutputFile(QProcess::nullDevice());
        processo->setStandardErrorFile(QProcess::nullDevice());
        const QStringList argumentos{QStringLiteral("-D"), QStringLiteral("-E"), arquivoDoRegistro(),
                                     QStringLiteral("-f"), cfg};
        if (avisoDeManutencao.isEmpty()) {
            processo->start(QStringLiteral("/usr/sbin/sshd"), argumentos);
        } else {
            // unshare makes the namespace's mounts private: the overlay is
            // seen by this sshd and its sessions only.
            const QString roteiro = QStringLiteral(
                "d=$1; shift; mkdir -p \"$d/etc-sobre\" \"$d/etc-trabalho\" && "
                "mount -t overlay overlay -o \"lowerdir=/etc,upperdir=$d/etc-sobre,workdir=$d/etc-trabalho\" /etc && "
                "cp \"$d/nologin\" /etc/nologin && exec /usr/sbin/sshd \"$@\"");
            processo->start(QStringLiteral("unshare"),
                            QStringList{QStringLiteral("-m"), QStringLiteral("sh"), QStringLiteral("-c"), roteiro,
                                        QStringLiteral("sh"), pasta()}
                                + argumentos);
        }
        if (!processo->waitForStarted(-1)) {
            *motivo = QStringLiteral("sshd não iniciou");
            processo.reset();
            return false;
        }
        // However late a loaded machine starts it: it either listens or exits
        // (a port taken in between: try another one).
        while (processo->state() == QProcess::Running) {
            QFile log(arquivoDoRegistro());
            if (log.open(QIODevice::ReadOnly) && log.seek(inicioDoRegistro) && log.readAll().contains(ouvindo))
                return true;
            processo->waitForFinished(20);
        }
        parar();
    }
    *motivo = QStringLiteral("sshd não aceitou conexões: ") + registro().right(400);
    return false;
}

bool ServidorSshd::reconfigurar(const QString& linhas, QString* motivo)
{
    parar();
    linhasExtras = linhas;
    return subir(motivo);
}

void ServidorSshd::parar()
{
    if (!processo)
        return;
    processo->terminate();
    if (!processo->waitForFinished(3000))
        processo->kill();
    processo->waitForFinished(1000);
    processo.reset();
}

QString ServidorSshd::registro()
{
    QFile f(arquivoDoRegistro());
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}
