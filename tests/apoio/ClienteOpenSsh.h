#pragma once

// OpenSSH's ssh (through sshpass, password in the environment) as a client
// nobody here wrote, for tests against the simulated appliance on loopback.
// The host key is checked against the one the server announces.
//
//   if (!zuna::teste::openSshDisponivel()) QSKIP("...");
//   const auto r = zuna::teste::rodarComOpenSsh({eq.porta(), eq.chavePublica(), "admin", senha},
//                                               "sh -c 'echo oi'");
//   r.saida == "oi\n"; r.status == 0;

#include <QByteArray>
#include <QProcess>
#include <QString>

namespace zuna::teste {

struct AcessoSsh {
    quint16 porta = 0;
    QString chavePublica;   // "ssh-ed25519 AAAA..."
    QString usuario;
    QString senha;
};

struct ResultadoSsh {
    QByteArray saida;
    QByteArray erro;
    int status = -1;   // ssh's exit status: the command's, or 255 when the connection failed
};

bool openSshDisponivel();

// Starts ssh for one exec request; the caller writes standard input and waits.
void iniciarOpenSsh(QProcess& p, const AcessoSsh& acesso, const QString& comando);

// Runs one exec request to its end (at most 30 s).
ResultadoSsh rodarComOpenSsh(const AcessoSsh& acesso, const QString& comando, const QByteArray& entrada = {});

} // namespace zuna::teste
