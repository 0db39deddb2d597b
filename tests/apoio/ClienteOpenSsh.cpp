#include "apoio/ClienteOpenSsh.h"

#include <QStandardPaths>

namespace zuna::teste {

bool openSshDisponivel()
{
    return !QStandardPaths::findExecutable(QStringLiteral("ssh")).isEmpty()
        && !QStandardPaths::findExecutable(QStringLiteral("sshpass")).isEmpty();
}

void iniciarOpenSsh(QProcess& p, const AcessoSsh& acesso, const QString& comando)
{
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("SSHPASS"), acesso.senha);
    p.setProcessEnvironment(ambiente);
    QStringList args{QStringLiteral("-e"), QStringLiteral("ssh"), QStringLiteral("-F"), QStringLiteral("/dev/null"),
                     QStringLiteral("-T"), QStringLiteral("-p"), QString::number(acesso.porta)};
    for (const char* opcao : {"GlobalKnownHostsFile=/dev/null", "StrictHostKeyChecking=yes",
                              "HostKeyAlgorithms=ssh-ed25519", "PubkeyAuthentication=no",
                              "PreferredAuthentications=password", "NumberOfPasswordPrompts=1", "LogLevel=ERROR",
                              "ConnectTimeout=10"})
        args << QStringLiteral("-o") << QString::fromLatin1(opcao);
    // The server's key is the only known one (echoed, so no file is left behind).
    args << QStringLiteral("-o") << QStringLiteral("UserKnownHostsFile=/dev/null") << QStringLiteral("-o")
         << QStringLiteral("KnownHostsCommand=/bin/echo [127.0.0.1]:%1 %2").arg(acesso.porta).arg(acesso.chavePublica)
         << acesso.usuario + QStringLiteral("@127.0.0.1") << comando;
    p.start(QStringLiteral("sshpass"), args);
}

ResultadoSsh rodarComOpenSsh(const AcessoSsh& acesso, const QString& comando, const QByteArray& entrada)
{
    QProcess p;
    iniciarOpenSsh(p, acesso, comando);
    if (!p.waitForStarted(10000))
        return {{}, "ssh não começou", -1};
    p.write(entrada);
    p.closeWriteChannel();
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished(5000);
        return {{}, "ssh não terminou", -2};
    }
    return {p.readAllStandardOutput(), p.readAllStandardError(), p.exitCode()};
}

} // namespace zuna::teste
